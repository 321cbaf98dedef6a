#include "framework/entities/entitymanager.h"

#include <algorithm>

#include "framework/core/gui/screenfade.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/collectiontrailcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/scenechecks.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/hud/collectedentity.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/sceneplaythrough.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/publisher.h"

namespace {

// The HUD hangs under the level's sprite at order 0, between these two.
constexpr int kSceneDrawOrder = -1;
constexpr int kOverlayDrawOrder = 1;

/// Longer than any flight.
constexpr int kLandingStepMs = 60000;

std::shared_ptr<mtIEmptySprite> CreateLayer(mtISpriteBase& parent, int drawOrder) {
  auto layer = CreateEmptySprite();
  layer->Init();
  layer->SetDrawOrder(drawOrder);
  parent.AddEmptySpriteChild(layer);
  return layer;
}

}  // namespace

mtCEntityManager::mtCEntityManager(const TString& sceneName, const mtEntityManagerParams& params)
    : sceneName_(sceneName),
      params_(params),
      scene_(CreateLayer(params.levelSprite, kSceneDrawOrder)),
      overlay_(CreateLayer(params.levelSprite, kOverlayDrawOrder)),
      miniGameLogic_(*this),
      inventory_(*this),
      tutorialManager_(*this),
      sequence_(*this),
      placeBeingRead_{params.sceneFile} {
  current_ = this;
  inventory_.Load();
  if (params_.sceneSource) {
    int firstMissing = 0;
    while (GetSceneTable().contains(TStringFormat::Format("object%d", firstMissing))) ++firstMissing;
    unreadFinds_ = CountFindsAfterGap(GetSceneTable(), *params_.sceneSource, firstMissing);
  }
}

FH50::TContentPlace mtCEntityManager::GetPlaceOfEntry(const TString& key) const {
  return params_.sceneSource ? params_.sceneSource->PlaceOf(key) : FH50::TContentPlace{GetSceneFile()};
}

FH50::TContentPlace mtCEntityManager::GetPlaceOfObject(const mtCHOGEntity& entity) const {
  // Objects of one name in one group keep the order of their entries in the group, in a restored scene too, so the
  // entity that comes after n others of its name is made by the entry that comes after n others.
  const TString& name = GetEntityName(entity);
  const int groupId = entity.Name().GetGroupId();
  int earlier = 0;
  if (const mtCEntityGroup* group = FindGroup(groupId)) {
    for (const auto& other : group->GetOriginalOrder()) {
      if (other.get() == &entity) break;
      if (GetEntityName(*other) == name) ++earlier;
    }
  }
  for (int index = 0;; ++index) {
    const TString key = TStringFormat::Format("object%d", index);
    const auto entry = GetSceneTable().find(key);
    if (entry == GetSceneTable().end()) return {GetSceneFile()};
    TString fields = entry->second;
    TString entryName = TakeField(fields);
    mtCNameComponent::TakeFlags(entryName);
    for (int skipped = 0; skipped < 2; ++skipped) TakeField(fields);
    if (entryName == name && TakeField(fields).ToInt() == groupId && earlier-- == 0) return GetPlaceOfEntry(key);
  }
}

mtCEntityManager::~mtCEntityManager() {
  miniGameLogic_.ResetAll();
  mtCHintLocater::Instance().Clear();
  params_.cursorManager.ClearHover();
  GetGUI().GetFindList().Clear();
  GetGUI().GetBonusList().Clear();
  current_ = nullptr;
}

TString mtCEntityManager::SceneFolderOf(const TString& sceneName) { return "scenes/" + sceneName + "/"; }

TString mtCEntityManager::GetNextLevelForAct() const {
  return GetTableString(GetSceneTable(), TStringFormat::Format("ACT%dNextLev", act_));
}

mtCEntityGroup* mtCEntityManager::FindGroup(int id) const {
  const auto found = std::ranges::find(groups_, id, &mtCEntityGroup::GetId);
  return found == groups_.end() ? nullptr : found->get();
}

mtCEntityGroup& mtCEntityManager::FindOrAddGroup(int id) {
  if (mtCEntityGroup* group = FindGroup(id)) return *group;
  const auto place = std::ranges::upper_bound(groups_, id, {}, &mtCEntityGroup::GetId);
  return **groups_.insert(place, std::make_unique<mtCEntityGroup>(id, *scene_));
}

void mtCEntityManager::SetCurrentGroup(int id) {
  if (!FindGroup(id)) return;
  currentGroupId_ = id;
  mtCHintLocater::Instance().StopTrail();
  params_.cursorManager.ClearHover();
  ShowCurrentGroup();
}

void mtCEntityManager::ShowCurrentGroup() {
  for (const auto& group : groups_) group->GetRootSprite()->SetVisible(group->GetId() == currentGroupId_);
  ApplyZoom();
}

void mtCEntityManager::ForEachEntity(const std::function<void(mtCHOGEntity&)>& action) const {
  for (const auto& group : groups_) group->ForEach(action);
}

void mtCEntityManager::AddEntityToCurrentGroup(mtCHOGEntity& entity) {
  if (mtCEntityGroup* group = GetCurrentGroup()) group->MoveToBack(entity);
}

void mtCEntityManager::RemoveEntityFromCurrentGroup(mtCHOGEntity& entity) {
  if (mtCEntityGroup* group = GetCurrentGroup()) group->MoveToFront(entity);
}

void mtCEntityManager::RefreshEntities() {
  ShowCurrentGroup();
  ForEachEntity([this](mtCHOGEntity& entity) { RefreshEntity(entity, act_); });
  inventory_.RefreshBar();
}

void mtCEntityManager::SortGroupEntities() {
  for (const auto& group : groups_) group->RestoreOriginalOrder();
}

void mtCEntityManager::ApplyZoom() {
  const mtCEntityGroup* group = GetCurrentGroup();
  if (!group) return;
  group->GetRootSprite()->SetScale(scroller_.zoom);
  group->GetRootSprite()->SetPosition(scroller_.offset);
}

void mtCEntityManager::Update(int elapsedMs) {
  ForEachEntity([elapsedMs](mtCHOGEntity& entity) {
    for (const auto& entry : entity.GetComponents()) entry.second->Update(elapsedMs);
  });
  UpdateFlights(elapsedMs);
  params_.cursorManager.Update(elapsedMs);
  mtCHintLocater::Instance().Update(elapsedMs, GetGUI().FindControl(mtCHintLocater::kButtonName));
  UpdateProgress();
  tutorialManager_.Update();
  sequence_.Update(elapsedMs);
  OnUpdate(elapsedMs);
}

void mtCEntityManager::UpdateProgress() {
  if (leaving_) {
    if (!IsScreenFading()) miniGameLogic_.SetUpGroup(GetSceneTable(), false);
    return;
  }
  const mtCEntityGroup* group = GetCurrentGroup();
  const bool inEmptiedSubScene = currentGroupId_ != kMainGroup && !HasFlights() && group && !HoldsThePlayer(*group);
  if (inEmptiedSubScene) SetCurrentGroup(kMainGroup);
  CheckListComplete();
}

void mtCEntityManager::StartFlight(mtCHOGEntity& entity, mtCGUI& gui) {
  const bool isExtra = entity.GetComponent<mtCBonusComponent>() && !gui.GetFindList().Contains(entity);
  flights_.push_back(mtCCollectedEntity::Create(entity, isExtra ? gui.GetBonusList() : gui.GetFindList()));
  flights_.back()->Start();
}

void mtCEntityManager::UpdateFlights(int elapsedMs) {
  for (auto& flight : flights_) {
    if (flight->Update(elapsedMs)) flight.reset();
  }
  std::erase(flights_, nullptr);
}

void mtCEntityManager::FinishFlights() {
  while (HasFlights()) UpdateFlights(kLandingStepMs);
  ForEachEntity([](mtCHOGEntity& entity) {
    if (auto* trail = entity.GetComponent<mtCCollectionTrailComponent>()) trail->Arrive();
  });
}

bool mtCEntityManager::BlocksCompletion(const mtCHOGEntity& entity) const {
  if (!IsEntityInPlay(entity, act_)) return false;
  if (std::ranges::find(extrasToFind_, &entity) != extrasToFind_.end()) return IsEntityCollectableNow(entity, act_);
  if (const auto* subScene = entity.GetComponent<mtCSubSceneComponent>()) return subScene->IsUnfinished();
  if (entity.GetComponent<mtCCollectionListComponent>()) return IsLeftToFind(entity);
  const auto* piece = entity.FindComponent<mtIBoomerangComponent>();
  return piece && !piece->IsSolved() && piece->CanBeSolved();
}

bool mtCEntityManager::WouldStrandThePlayer(const mtCHOGEntity& lock) const {
  const auto isListed = [this](const mtCHOGEntity& entity) { return GetGUI().GetFindList().Contains(entity); };
  lockPlay_.Play(groups_, act_, isListed);
  std::vector<const mtCHOGEntity*> reached;
  ForEachEntity([&](const mtCHOGEntity& entity) {
    if (&entity != &lock && isListed(entity) && !lockPlay_.IsNeverHad(entity)) reached.push_back(&entity);
  });
  lockPlay_.Play(groups_, act_, isListed, &lock);
  return std::ranges::any_of(reached, [this](const mtCHOGEntity* entity) { return lockPlay_.IsNeverHad(*entity); });
}

mtCEntityManager::LockAnswer mtCEntityManager::AnswerOfLock(const mtCHOGEntity& lock) const {
  const auto* component = lock.GetComponent<mtCLockComponent>();
  // What the find list leaves out is what the play never opens: the item held would be needed elsewhere, or none is
  // left for it, and to find one would be in vain.
  if (component && !GetGUI().GetFindList().Contains(lock)) return LockAnswer::kStaysShut;
  if (!component || !inventory_.HasItem(component->GetItemName())) return LockAnswer::kLacksItem;
  return WouldStrandThePlayer(lock) ? LockAnswer::kKeepsOff : LockAnswer::kTakes;
}

mtCHOGEntity* mtCEntityManager::FindLastWithinReach(const mtCEntityGroup& group,
                                                    const std::function<bool(const mtCHOGEntity&)>& isCandidate) const {
  lockPlay_.Play(groups_, act_, [this](const mtCHOGEntity& entity) { return GetGUI().GetFindList().Contains(entity); });
  // A lock's question plays on from another moment.
  const std::set<const mtCHOGEntity*> outOfReach = lockPlay_.GetOutOfReach();
  return group.FindLast([&](mtCHOGEntity& entity) { return !outOfReach.contains(&entity) && isCandidate(entity); });
}

TString mtCEntityManager::LabelOfRefusal(const mtCHOGEntity& lock, LockAnswer answer) {
  switch (answer) {
    case LockAnswer::kKeepsOff: return mtCLockComponent::kNeededElsewhere;
    case LockAnswer::kStaysShut: return mtCLockComponent::kStaysShut;
    case LockAnswer::kTakes:
    case LockAnswer::kLacksItem: break;
  }
  return "need-" + lock.GetComponent<mtCLockComponent>()->GetItemName();
}

bool mtCEntityManager::HasWayOut(const mtCEntityGroup& group) const {
  std::set<int> reached = {group.GetId()};
  std::vector<const mtCEntityGroup*> toVisit = {&group};
  while (!toVisit.empty()) {
    const mtCEntityGroup* next = toVisit.back();
    toVisit.pop_back();
    for (const mtCHOGEntity* entity : next->GetEntitiesWith<mtCSubSceneComponent>()) {
      if (entity->Name().HasFlag(mtCNameComponent::kConcealed)) continue;
      const int target = entity->GetComponent<mtCSubSceneComponent>()->GetTargetGroup();
      if (target == kMainGroup) return true;
      const mtCEntityGroup* inside = FindGroup(target);
      if (inside && reached.insert(target).second) toVisit.push_back(inside);
    }
  }
  return false;
}

bool mtCEntityManager::GivesItem(const mtCEntityGroup& group, const TString& item) {
  return group.FindFirst([&item](mtCHOGEntity& entity) {
    const auto* giver = entity.GetComponent<mtCInventoryComponent>();
    return giver && !giver->IsCollected() && giver->GetItemName() == item;
  });
}

bool mtCEntityManager::IsLeftToFind(const mtCHOGEntity& entity) const {
  return IsEntityCollectableNow(entity, act_) && GetGUI().GetFindList().Contains(entity);
}

bool mtCEntityManager::KeepsThePlayerIn(const mtCEntityGroup& shown, const mtCHOGEntity& entity) const {
  if (entity.FindComponent<mtIBoomerangComponent>()) {
    return entity.Name().GetGroupId() == shown.GetId() && BlocksCompletion(entity);
  }
  if (!IsLeftToFind(entity)) return false;
  const auto* lock = entity.GetComponent<mtCLockComponent>();
  const mtCEntityGroup* group = FindGroup(entity.Name().GetGroupId());
  if (!lock || !group || HasWayOut(*group)) return true;
  return inventory_.HasItem(lock->GetItemName()) || GivesItem(*group, lock->GetItemName());
}

bool mtCEntityManager::HoldsThePlayer(const mtCEntityGroup& group) const {
  return HasLeftIn(group.GetId(), act_, [&](const mtCHOGEntity& entity) { return KeepsThePlayerIn(group, entity); });
}

bool mtCEntityManager::HasObjectsLeft(int groupId) const {
  return HasLeftIn(groupId, act_, [this](const mtCHOGEntity& entity) { return IsLeftToFind(entity); });
}

bool mtCEntityManager::HasLeftIn(int groupId, int act, const std::function<bool(const mtCHOGEntity&)>& isLeft) const {
  std::set<int> seen;
  std::vector<int> toVisit = {groupId};
  while (!toVisit.empty()) {
    const mtCEntityGroup* group = FindGroup(toVisit.back());
    toVisit.pop_back();
    if (!group || !seen.insert(group->GetId()).second) continue;
    const bool left = group->FindFirst([&](mtCHOGEntity& entity) {
      if (!IsEntityInPlay(entity, act)) return false;
      const auto* way = entity.GetComponent<mtCSubSceneComponent>();
      if (!way) return isLeft(entity);
      if (way->GetTargetGroup() != kMainGroup) toVisit.push_back(way->GetTargetGroup());
      return false;
    });
    if (left) return true;
  }
  return false;
}

bool mtCEntityManager::HasObjectives() const {
  // Where the whole list is lost to mistakes in the file, the scene is done at once rather than never.
  return !GetGUI().GetFindList().IsEmpty() || HasMiniGame() || unreadFinds_ + unshownFinds_ > 0;
}

bool mtCEntityManager::HasMiniGame() const {
  const mtCEntityGroup* group = GetCurrentGroup();
  return group && group->FindFirst([this](mtCHOGEntity& entity) { return IsMiniGameEntityInAct(act_, entity); });
}

void mtCEntityManager::CompleteEmptyPuzzle() {
  const TString hud = GetTableString(GetSceneTable(), "miniGameGUI");
  if (hud.IsEmpty() || HasObjectives()) return;
  FH50::ReportContentMistake(
      FH50::ContentMistake::kError, GetPlaceOfEntry("miniGameGUI"),
      TStringFormat::Format("the scene shows the HUD of a mini-game, %s, but holds no piece of a puzzle (DIF-, PRS-, "
                            "ROT-, JIG-, JTD-, FLP- or a JGC- cutter) nor anything to find, so it is complete at once",
                            hud));
  ++unshownFinds_;
}

void mtCEntityManager::CheckListComplete() {
  if (listComplete_ || !sequence_.IsIdle() || currentGroupId_ != kMainGroup || inventory_.GetHeldPiece()) return;
  if (!groups_.empty()) {
    const mtCEntityGroup* group = GetCurrentGroup();
    if (!group || group->FindLast([this](mtCHOGEntity& entity) { return BlocksCompletion(entity); })) return;
    if (!HasObjectives()) return;
  }
  AnnounceSceneComplete();
  sequence_.Start(HasFlights());
}

void mtCEntityManager::AnnounceSceneComplete() {
  if (listComplete_) return;
  listComplete_ = true;
  inventory_.ReleaseHeldItem();
  mtCHintLocater::Instance().StopTrail();
  params_.cursorManager.ClearHover();
  OnSceneComplete(GetCurrentGroup());
}

void mtCEntityManager::OnSceneComplete(mtCEntityGroup* /*group*/) {
  if (HasMiniGame()) {
    gPublisher->OnMiniGameCompleted(sceneName_);
  } else {
    gPublisher->OnLevelCompleted(sceneName_);
  }
}

void mtCEntityManager::LeaveForNextLevel() {
  const TString key = TStringFormat::Format("ACT%dNextLev", act_);
  const TString namedLevel = GetNextLevelForAct();
  // A missing entry is named with the scene file, and the map offers a stop in its place.
  const FH50::TContentPlace place = namedLevel.IsEmpty() ? FH50::TContentPlace{GetSceneFile()} : GetPlaceOfEntry(key);
  const TString nextLevel = mtCHOGMap::CheckNextLevel(namedLevel, place, key, sceneName_, true);
  ++act_;
  leaving_ = true;
  if (nextLevel.IsEmpty()) {
    mtCHOGCore::Instance().ReturnToMenu();
    return;
  }
  const TString scene = mtCHOGMap::EnterNextLevel(nextLevel);
  // A player who quits during the fade has still finished this scene.
  if (FindSceneFile(scene).HasText()) gProfileData->SetCurrentLocation(scene);
  mtCHOGCore::Instance().GoToScene(scene);
}

void mtCEntityManager::Settle() {
  EmptyHand();
  FinishFlights();
  OnSettle();
}

void mtCEntityManager::OnLevelClose() {
  Settle();
  const bool objectsLeft =
      std::ranges::any_of(groups_, [this](const auto& group) { return HasObjectsLeft(group->GetId()); });
  if (!objectsLeft && sequence_.GetState() == mtCLevelCompleteSequence::State::kLeave) miniGameLogic_.ResetAll();
}
