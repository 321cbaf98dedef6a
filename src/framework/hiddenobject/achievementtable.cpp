#include "framework/hiddenobject/achievementtable.h"

#include <algorithm>

#include "framework/core/save/hogsaveddata.h"

namespace {

TString IdOf(const TString& path) { return path.Substring(path.FindLastChar('/') + 1); }

}  // namespace

void mtCAchievementTable::LoadTexts(const TString& fileName) {
  KeyValueTable added;
  LoadKeyValueTable(added, fileName);
  MergeTable(texts_, added);
}

const mtCAchievementTable::Entry* mtCAchievementTable::FindEntry(const TString& id) const {
  const auto found = std::ranges::find(entries_, id, &Entry::id);
  return found == entries_.end() ? nullptr : &*found;
}

bool mtCAchievementTable::IsUnlocked(const TString& path) const {
  const TString id = IdOf(path);
  return id.HasText() && gProfileData->GetString(ProfileKey::kAchievements).Contains(id);
}

void mtCAchievementTable::TryUnlock(const TString& path) {
  const TString id = IdOf(path);
  if (const Entry* entry = FindEntry(id)) {
    if (gProfileData->GetInt(entry->counterKey) != entry->target || IsUnlocked(id)) return;
  } else {
    AddEntry({id});
  }
  gProfileData->AddAchievement(id);
  onUnlock_(path);
}
