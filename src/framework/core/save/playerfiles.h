#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/types.h"

/// The list of players and high scores, as the game writes it.
inline constexpr const char* kPlayerListFileName = "globalvalues.dat";

/// The name of a player's file of a number, as the game spells it: "user00.dat", "user01.dat"...
TString PlayerFileName(uint32_t number);
/// Whether the name is a player's file as the game spells it, in any capitals.
bool IsPlayerFileName(const TString& name);
/// The name beside a damaged file that comes after every one set aside there, in any capitals, so that no earlier copy
/// is written over and the latest is always the one just made, whichever earlier ones were removed since.
TString SetAsideName(const TString& fileName);
/// Whether `aside` is a name that SetAsideName gives a damaged file of this name: "user01.dat.damaged",
/// "user01.dat.damaged2"...
bool IsSetAsideNameOf(const TString& aside, const TString& fileName);

/// One look at the data folder, which answers for the list's rebuild, deletions and saves which file a name means.
/// The disk tells capitals apart, while the game reads a name in other capitals where its own spelling is missing:
/// "user00.dat" is the file of that spelling where it is there, and otherwise one that differs only in capitals. A
/// file beside one of the game's spelling that differs from it only in capitals is never read, written, renamed or
/// deleted for it.
class mtCPlayerFiles {
 public:
  /// Lists the folder once.
  static mtCPlayerFiles Look();

  /// Whether the folder holds a file of exactly this plain name, a pipe or a link to nothing included.
  bool HasExactly(const TString& name) const;
  /// Whether the folder holds a file of this plain name in any capitals.
  bool HasInAnyCapitals(const TString& name) const;
  /// The highest numbered of the names that SetAsideName gives beside a file of this name that is there, whichever
  /// lower ones are missing; empty where none is there.
  TString LatestSetAside(const TString& fileName) const;
  /// The name as the disk spells the file that the game takes for it; the name itself where none is there.
  TString SpeltOnDisk(const TString& name) const;

  /// The player files that are there, in the order of their numbers and as the game spells them, but for those whose
  /// names in `deleted` are spelt as the disk spells them.
  std::vector<TString> PlayerFiles(const std::set<TString>& deleted) const;
  /// A player file that the game never reads, as another whose name differs from it only in capitals is read for it.
  struct Passed {
    TString fileName;     ///< As the disk spells it.
    TString readInstead;  ///< As the disk spells the one that the game reads.
  };
  /// Every player file, and the list, but the one that the game reads for its name, in any capitals: the game leaves
  /// them as they are.
  std::vector<Passed> OtherCapitals() const;

 private:
  /// Whether the game reads this file, as the disk spells it, for its name in any capitals.
  bool IsTheOneRead(const TString& name) const;
  static TString GameSpelling(const TString& name);

  std::vector<TString> names_;  ///< As the disk spells them, sorted by their bytes.
  std::set<TString> exact_;
  std::map<TString, std::vector<TString>> spellings_;  ///< Every spelling of a name in small letters, in that order.
  std::map<std::string, int> highestSetAside_;  ///< By the name in small letters that copies were set aside from.
};

/// Deletes the file of exactly this plain name in the data folder, and never one whose name differs from it only in
/// capitals. True when it is gone.
bool DeleteExactly(const TString& name);
