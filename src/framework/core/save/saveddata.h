#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "framework/platform/service.h"
#include "framework/platform/types.h"

struct mtCSavedDataEntry {
  TString value;
  bool isDefault = false;  ///< A declared setting, as opposed to progress.
};

enum class SavedDataLoadState { kNeverLoaded = 0, kMissing = 1, kReadFailed = 2, kChecksumMismatch = 3, kLoaded = 4 };

/// A store of texts by key that is kept in a file of the user data folder, as "checksum,key=value<tab>key=value<tab>".
/// An absent key reads as empty, 0 or false.
class mtISavedData {
 public:
  using Entries = std::map<TString, mtCSavedDataEntry>;
  /// A file that is longer is no saved data, whatever it holds: damaged, as by a fault of its disk, or not made by the
  /// game. A list of ten thousand players, or a player who has saved every scene, takes less than a tenth of it.
  static constexpr int64_t kMostBytes = 64 << 20;

  virtual ~mtISavedData() = default;

  bool Has(const TString& key) const { return entries_.contains(key); }
  TString GetString(const TString& key) const;
  int GetInt(const TString& key) const;
  /// True for "1" only.
  bool GetBool(const TString& key) const;
  const Entries& GetEntries() const { return entries_; }

  /// Tabs in the value become blanks. A key with a tab or "=" is refused and logged.
  void SetString(const TString& key, const TString& value);
  void SetInt(const TString& key, int value);
  /// Raises a counter or a score. The sum stops at the ends of the range.
  void AddInt(const TString& key, int amount);
  void SetBool(const TString& key, bool value);

  /// Declares a setting, unless the key is present. Settings survive RemoveNonDefaults with their current values.
  void SetDefault(const TString& key, const TString& value);

  void Remove(const TString& key);
  void RemoveNonDefaults();
  void RemoveKeysContaining(const TString& text);
  /// Leaves only what SetDefaults gives.
  void Reset();

  /// Replaces the entries with the defaults and then the file's. A missing or bad file leaves the defaults. A file
  /// longer than kMostBytes counts as damaged.
  void Load(const TString& fileName);
  SavedDataLoadState GetLoadState() const { return loadState_; }
  /// The file exists but was unreadable or damaged.
  bool LoadFailed() const;

  /// Writes the store if it has changed. The old file stays whole until the new one is. A file that this store last
  /// failed to read is left alone.
  ///
  /// After a failed write the store stays dirty and remembers what it meant to write, even when it is loaded from
  /// another file: every later Save tries again, and until one succeeds a Load of that name gives the remembered state.
  /// False when a write failed.
  bool Save(const TString& fileName);
  /// Writes the store to another file, changed or not, as a file of the game's own: a link in its place is replaced
  /// itself. It does not count as saving it.
  void SaveCopy(const TString& fileName) const;
  /// Removes the file, and gives up a failed write of it. False when the file is still there.
  bool DeleteFile(const TString& fileName);
  bool IsDirty() const { return dirty_; }

  /// Draws anew the values that belong to one sitting.
  virtual void RenewSessionValues() {}
  /// Takes the player back from the map to where they were.
  virtual void RestorePreviousLocation() {}

 protected:
  /// Fills an emptied store. An override calls its base first.
  virtual void SetDefaults() {}
  /// Whether a file that Load found damaged is kept from being written over while it is there, so that only its
  /// setting aside makes room for a fresh one.
  virtual bool KeepsDamagedFiles() const { return false; }
  /// Runs after the entries of a sound file were read, before OnLoaded. An override calls its base first.
  virtual void LimitValues() {}
  /// Runs after the entries of a sound file were read.
  virtual void OnLoaded() {}

  /// Brings a number that a file gave out of its range to the nearer end of it, which the next Save writes, and logs
  /// that once in a run. An absent key stays so.
  void Limit(const TString& key, int lowest, int highest);
  /// Puts in the value that a file gave for the key, brought into its range by a rule of the caller's, which the next
  /// Save writes, and logs that once in a run. `given` and `taken` show the log what was out of range and what it
  /// became.
  void SetLimited(const TString& key, const TString& value, const TString& given, const TString& taken);

 private:
  SavedDataLoadState ReadFile(const TString& fileName);
  void ParseEntries(std::string_view body);
  bool MayOverwrite(const TString& fileName);

  Entries entries_;
  std::set<TString> unreadableFiles_;
  std::set<TString> damagedFiles_;
  std::map<TString, TString> unwrittenFiles_;  ///< By file name, the text whose write failed.
  TString loadingFile_;
  bool limited_ = false;
  std::set<TString> limitsLogged_;  ///< File name and key.
  SavedDataLoadState loadState_ = SavedDataLoadState::kNeverLoaded;
  bool dirty_ = false;
};

/// One player's store, with the settings that every game has.
class mtCProfileSavedData : public mtISavedData {
 protected:
  /// A player's damaged file holds what is left of their progress.
  bool KeepsDamagedFiles() const override { return true; }
  void SetDefaults() override;
  void LimitValues() override;
};

/// The store that all players share: the list of players and the high scores.
class mtCGlobalSavedData : public mtISavedData {};

inline Service<mtCGlobalSavedData> gGlobalData;

/// A size as a player reads it: "300 bytes", "1.5 MiB", "4.0 GiB".
TString ShownSize(int64_t bytes);

// A volume setting, as a number from 0 to 1.
float GetProfileVolume(const mtISavedData& profile, const TString& key);
void SetProfileVolume(mtISavedData& profile, const TString& key, float volume);

/// Sets the volumes of the two sound groups from the player's settings.
void ApplyProfileVolumes(const mtISavedData& profile);
