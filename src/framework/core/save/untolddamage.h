#pragma once

#include <map>
#include <vector>

#include "framework/platform/types.h"

/// The record, in the data folder, of the damaged files that a start set aside and that the player has not yet been
/// told of. An entry is written before its file's rename is tried, and a file is set aside only once its entry is
/// written; the record goes once the player has closed the box that tells it, so that a start that ends before then
/// (killed, by a signal or with its window closed) leaves it for the next start to tell again. It is at most a hint:
/// an entry counts only where the disk and the list bear it out, and it never makes a player.
class mtCUntoldDamage {
 public:
  static constexpr const char* kFileName = "untold.txt";

  struct Entry {
    TString fileName;  ///< As the disk spelt it.
    TString aside;     ///< The name that it is kept under.
    TString player;    ///< The name that the list gave its player; empty for the list or a file that none named.
  };

  /// Reads what an earlier start left, keeping the entries whose files were really set aside beside a player file or
  /// the list, each once, under the player that `players` (the listed file names in small letters, and their players)
  /// gives that file. Every other line is named in the log and left out of the record from then on.
  void Load(const std::map<TString, TString>& players);
  const std::vector<Entry>& GetEntries() const { return entries_; }
  /// Adds an entry and writes the record. False when it cannot be written, and then the entry is not kept.
  bool Add(const Entry& entry);
  /// Takes back the entry of a file that was not set aside after all.
  void Remove(const TString& aside);
  /// Forgets every entry, once the player has seen them.
  void Clear();
  /// Keeps just these entries, written at once, so that no moment leaves the record without them.
  void Replace(const std::vector<Entry>& entries);

 private:
  bool Write() const;

  std::vector<Entry> entries_;
};
