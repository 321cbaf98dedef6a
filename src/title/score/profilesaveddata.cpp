#include "title/score/profilesaveddata.h"

#include <limits>
#include <utility>
#include <vector>

#include "framework/hiddenobject/hogcore.h"

namespace {

void AddTally(CItemTally& sum, const CItemTally& tally) {
  sum.total += tally.total;
  sum.collected += tally.collected;
  sum.best += tally.best;
}

}  // namespace

CGameSpecificProfileSavedData& CGameSpecificProfileSavedData::Instance() {
  return static_cast<CGameSpecificProfileSavedData&>(*gProfileData);
}

void CGameSpecificProfileSavedData::LimitValues() {
  mtCHOGProfileSavedData::LimitValues();
  using namespace ProfileKey;
  for (const char* count : {kRunningTime, kTrashCount, kAnimalCount, kInsectCount, kBirdCount, kMiniGameCount,
                            kLevelCount, kNoHintLevelCount}) {
    Limit(count, 0, std::numeric_limits<int32_t>::max());
  }
  Limit(kShortSighted, 0, 1);
  LimitSceneRecords();
}

void CGameSpecificProfileSavedData::LimitSceneRecords() {
  std::vector<std::pair<TString, TString>> states;
  for (const auto& [key, entry] : GetEntries()) {
    if (key.Contains(".txt")) states.emplace_back(key, entry.value);
  }
  for (auto& [key, rest] : states) {
    CSceneRecord record = CSceneRecord::Take(rest);
    const TString given = record.Figures();
    if (!record.Limit()) continue;
    TString state;
    record.AppendTo(state);
    SetLimited(key, state + rest, key + " with the figures " + given, record.Figures());
  }
}

CSceneRecord CGameSpecificProfileSavedData::GetSceneRecord(const TString& sceneName) const {
  TString state = GetString(GetSceneStateKey(sceneName));
  return CSceneRecord::Take(state);
}

TString CGameSpecificProfileSavedData::GetSceneMedal(const TString& sceneName) const {
  if (GetString(GetSceneStateKey(sceneName)).IsEmpty()) return "bronze";
  const CSceneRecord record = GetSceneRecord(sceneName);
  if (record.trash.IsComplete() != record.lostAndFound.IsComplete()) return "silver";
  return record.trash.IsComplete() ? "gold" : "bronze";
}

CCollectionTotals CGameSpecificProfileSavedData::GetCollectionTotals() const {
  CCollectionTotals totals;
  for (const auto& [key, entry] : GetEntries()) {
    if (!key.Contains(".txt")) continue;
    TString state = entry.value;
    const CSceneRecord record = CSceneRecord::Take(state);
    AddTally(totals.trash, record.trash);
    AddTally(totals.lostAndFound, record.lostAndFound);
  }
  return totals;
}

void CreateProfileSavedData() { gProfileData.Create<CGameSpecificProfileSavedData>(); }

bool IsCollectionPerfect() {
  const auto [trash, lostAndFound] = CGameSpecificProfileSavedData::Instance().GetCollectionTotals();
  return trash.total != 0 && trash.IsComplete() && lostAndFound.total != 0 && lostAndFound.IsComplete();
}
