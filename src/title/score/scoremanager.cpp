#include "title/score/scoremanager.h"

#include <algorithm>

#include "framework/entities/components/collectables.h"
#include "framework/entities/entity.h"
#include "title/scene/bonusitems.h"

namespace {

constexpr int kUsualNoHintsBonus = 500;
constexpr int kUsualTrashItemScore = 100;
constexpr int kUsualLostAndFoundScore = 1000;

bool IsRewardedItem(const mtCHOGEntity& entity) {
  constexpr const char* kMarkers[] = {"BNS", "PCK-", "REQ-", "TSK-", "HDN-"};
  const TString& name = GetEntityName(entity);
  return !entity.GetComponent<mtCTutorialComponent>() &&
         std::ranges::any_of(kMarkers, [&name](const char* marker) { return name.Contains(marker); });
}

}  // namespace

const CGameSpecificScoreManager& CGameSpecificScoreManager::Instance() {
  return static_cast<const CGameSpecificScoreManager&>(*gScoreManager);
}

std::optional<int> CGameSpecificScoreManager::GetRewardAmount(const mtCHOGEntity& entity) const {
  if (!IsRewardedItem(entity)) return std::nullopt;
  if (IsTrashItem(entity)) return trashItemScore_;
  if (GetEntityName(entity).Contains(kBonusPrefix)) return lostAndFoundScore_;
  return GetEntityName(entity).Contains("TSK-") ? GetTaskItemScore() : GetHogItemScore();
}

void CGameSpecificScoreManager::LoadScoreSettings(const KeyValueTable& settings) {
  noHintsBonus_ = GetTableInt(settings, "scoreNoHints", kUsualNoHintsBonus);
  trashItemScore_ = GetTableInt(settings, "scoreTrashItem", kUsualTrashItemScore);
  lostAndFoundScore_ = GetTableInt(settings, "scoreLostFound", kUsualLostAndFoundScore);
}
