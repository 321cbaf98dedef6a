#pragma once

#include <functional>
#include <vector>

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/service.h"

/// A title's achievements: what unlocks each of them, and which control of a screen shows which. What a player has
/// unlocked is kept in the profile, never here.
///
/// An achievement is named by a path, "gui/achievements/ecoCub", whose last part is its id. The profile is searched by
/// substring, so no id may be part of another.
class mtCAchievementTable {
 public:
  struct Entry {
    TString id;
    /// The profile's counter that must equal `target`. Without one, the achievement unlocks when it is first tried.
    TString counterKey = {};
    int target = 0;
  };

  using UnlockCallback = std::function<void(const TString& path)>;

  explicit mtCAchievementTable(UnlockCallback onUnlock) : onUnlock_(std::move(onUnlock)) {}

  /// Adds the entries of a key/value file, in place of those with the same keys. A missing file adds nothing.
  void LoadTexts(const TString& fileName);
  /// Empty for an absent key.
  TString GetText(const TString& key) const { return GetTableString(texts_, key); }

  void AddEntry(Entry entry) { entries_.push_back(std::move(entry)); }
  /// Null when there is none. Good until the next entry is added.
  const Entry* FindEntry(const TString& id) const;

  /// Takes a path or a bare id.
  bool IsUnlocked(const TString& path) const;
  /// Records the achievement in the profile and tells the callback, if it is still locked and its counter is exactly at
  /// the target. An id without an entry gets one, and unlocks at once.
  void TryUnlock(const TString& path);

 private:
  UnlockCallback onUnlock_;
  KeyValueTable texts_;
  std::vector<Entry> entries_;
};

/// Lives as long as the title's game object; null in a game without achievements.
inline Service<mtCAchievementTable> gAchievementTable;
