#include "title/scene/entitymanager.h"

#include <algorithm>
#include <utility>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/particlecomponent.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/platform/system/publisher.h"
#include "framework/test/testmanager.h"
#include "title/achievements/achievements.h"
#include "title/scene/bonusitems.h"
#include "title/scene/collectionlistbuilder.h"
#include "title/score/profilesaveddata.h"
#include "title/screens/gui.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;

void CountBonusItem(const mtCHOGEntity& entity, CSceneRecord& record) {
  const auto* bonus = entity.GetComponent<mtCBonusComponent>();
  if (!bonus) return;
  if (IsTrashItem(entity)) {
    ++record.trash.total;
    if (bonus->IsCollected()) ++record.trash.collected;
  } else {
    const auto* listed = entity.GetComponent<mtCCollectionListComponent>();
    ++record.lostAndFound.total;
    if (listed && listed->FirstEntryFlag()) ++record.lostAndFound.collected;
  }
}

void ResetEntity(mtCHOGEntity& entity) {
  if (!entity.GetComponent<mtCTutorialComponent>()) {
    for (auto* collectable : entity.GetComponentsImplementing<mtICollectableComponent>()) collectable->Uncollect();
  }
  if (auto* particles = entity.GetComponent<mtCParticleComponent>()) particles->Activate();
  mtCNameComponent& name = entity.Name();
  name.SetFlag(mtCNameComponent::kPicked, false);
  name.SetName(name.GetTag());
}

}  // namespace

CGameSpecificEntityManager::~CGameSpecificEntityManager() {
  WriteTestLog("completed level : " + GetSceneName() + "\r\n");
}

void CGameSpecificEntityManager::RecountBonusItems() {
  for (CItemTally* tally : {&record_.trash, &record_.lostAndFound}) tally->total = tally->collected = 0;
  if (const mtCEntityGroup* group = GetCurrentGroup()) {
    group->ForEach([this](mtCHOGEntity& entity) { CountBonusItem(entity, record_); });
  }
}

void CGameSpecificEntityManager::ReplayScene() {
  UpdateBestCounts();
  SetCurrentGroup(kMainGroup);
  GetLevelCompleteSequence().Reset();
  RefreshEntities();
  ResetCollectables();
  SetNewLevel();
  GetMiniGameLogic().ResetAll();
  record_.lostAndFound.collected = 0;
  UpdateLostAndFoundCount();
  SortGroupEntities();
  StartLevel();
  gProfileData->SetInt(ProfileKey::kHints, 0);
  gProfileData->SetInt(ProfileKey::kShortSighted, 1);
}

void CGameSpecificEntityManager::RattleRecycleBin() {
  if (recycleBin_) recycleBin_->Rattle();
}

std::unique_ptr<mtCCollectionListBuilder> CGameSpecificEntityManager::CreateCollectionListBuilder() const {
  return std::make_unique<CGameSpecificCollectionListBuilder>();
}

void CGameSpecificEntityManager::OnSceneComplete(mtCEntityGroup* group) {
  if (group) CheckFindAchievements();
}

void CGameSpecificEntityManager::CheckFindAchievements() {
  CheckGameEndAchievements(GetNextLevelForAct());
  if (!HasMiniGame()) {
    // Trash that is still on its way to the bin has been collected too.
    RecountBonusItems();
    CheckLevelAchievements(record_.trash.collected);
    gPublisher->OnLevelCompleted(GetSceneName());
  } else if (!WasMiniGameSkipped()) {
    CheckPuzzleAchievements(sceneTimeMs_);
    gPublisher->OnMiniGameCompleted(GetSceneName());
  }
}

void CGameSpecificEntityManager::OnUpdate(int elapsedMs) {
  UpdateLostAndFoundCount();
  if (recycleBin_) recycleBin_->Update(elapsedMs);
  sceneTimeMs_ += elapsedMs;
}

void CGameSpecificEntityManager::OnSettle() {
  // A find is saved as collected, so it must be saved with its points.
  if (auto* hud = dynamic_cast<CGameSpecificGUI*>(GetGUI().GetWindow())) hud->PayRewardsInFlight();
}

void CGameSpecificEntityManager::SaveLevelData(TString& text) {
  UpdateBestCounts();
  CSceneRecord saved = record_;
  if (GetAct() != kFirstAct) {
    // The entities are saved after this, and so as they are in the replayed scene.
    ReplayScene();
    SetAct(kFirstAct);
    record_.bankedScore += std::exchange(record_.roundScore, 0);
    saved.bankedScore = record_.bankedScore;
    saved.roundScore = record_.roundScore;
  }
  saved.AppendTo(text);
  gProfileData->SetInt(ProfileKey::kRoundScore, static_cast<int>(record_.roundScore));
  CheckCollectionAchievement();
}

void CGameSpecificEntityManager::LoadLevelData(TString& reader) {
  record_ = CSceneRecord::Take(reader);
  gProfileData->SetInt(ProfileKey::kRoundScore, static_cast<int>(record_.roundScore));
  restored_ = true;
}

void CGameSpecificEntityManager::PrepareLevel() {
  RecountBonusItems();
  UpdateLostAndFoundCount();
  const mtCEntityGroup* group = GetCurrentGroup();
  if (mtCHOGEntity* bin = group ? group->FindFirst(IsRecycleBinEntity) : nullptr) recycleBin_.emplace(*bin);
  CheckLitterHasABin();
  if (!restored_) {
    gProfileData->SetInt(ProfileKey::kRoundScore, 0);
    gProfileData->SetInt(ProfileKey::kHints, 0);
  }
  gProfileData->SetInt(ProfileKey::kShortSighted, 1);
}

void CGameSpecificEntityManager::CheckLitterHasABin() const {
  // Litter of a close-up flies to the bin as well, so a close-up's litter is looked for too.
  if (recycleBin_) return;
  const mtCHOGEntity* litter = nullptr;
  for (const auto& group : GetGroups()) {
    if (mtCHOGEntity* found = group->FindFirst(IsTrashItem); found && !litter) litter = found;
  }
  if (!litter) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, GetPlaceOfObject(*litter),
                             TStringFormat::Format("%s is litter, which flies into MASK-recycleBin, but the scene has "
                                                   "none, so it flies to the middle of the scene",
                                                   GetEntityName(*litter)));
}

void CGameSpecificEntityManager::UpdateLostAndFoundCount() {
  if (auto* counter = dynamic_cast<mtCTextBox*>(GetGUI().FindControl("lostAndFoundCount"))) {
    const TString text = TStringFormat::Format("%d / %d", record_.lostAndFound.collected, record_.lostAndFound.total);
    if (text != counter->GetText()) counter->SetText(text);
  }
  if (mtCWindow* complete = GetGUI().FindControl("lostAndFoundComplete")) complete->SetVisible(false);
}

void CGameSpecificEntityManager::UpdateBestCounts() {
  for (CItemTally* tally : {&record_.trash, &record_.lostAndFound}) {
    tally->best = std::max(tally->best, tally->collected);
  }
  record_.roundScore = static_cast<uint32_t>(gProfileData->GetInt(ProfileKey::kRoundScore));

  const int64_t seconds = sceneTimeMs_ / kMillisecondsPerSecond;
  gProfileData->AddInt(ProfileKey::kRunningTime, static_cast<int>(seconds - std::exchange(countedSeconds_, seconds)));
}

void CGameSpecificEntityManager::ResetCollectables() {
  if (const mtCEntityGroup* group = GetCurrentGroup()) group->ForEach(ResetEntity);
}
