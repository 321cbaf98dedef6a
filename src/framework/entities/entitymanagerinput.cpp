#include "framework/entities/components/collectables.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/menus/inplay/hintdialogue.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/minigames/jointhedotscomponent.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"

// The entity manager's answers to the pointer and to the HUD's buttons.

bool mtCEntityManager::AcceptsInput() const {
  return sequence_.IsIdle() && !listComplete_ && !leaving_ && !inputBlocked_;
}

mtCHOGEntity* mtCEntityManager::GetEntityAt(const mtPoint& point) const {
  const mtCEntityGroup* group = GetCurrentGroup();
  return group ? GetEntityAt(*group, point) : nullptr;
}

mtCHOGEntity* mtCEntityManager::GetEntityAt(const mtCEntityGroup& group, const mtPoint& point,
                                            const std::function<bool(const mtCHOGEntity&)>& passOver) {
  return group.FindLast([&](mtCHOGEntity& entity) {
    const auto* component = entity.FindComponent<mtIMouseOverComponent>();
    return component && component->HitTest(point) && !(passOver && passOver(entity));
  });
}

void mtCEntityManager::OnPointerMove(const mtPoint& point) {
  if (inventory_.IsHolding()) {
    inventory_.MoveHeldTo(point);
    params_.cursorManager.ShowHolding();
  } else {
    params_.cursorManager.SetHover(AcceptsInput() ? GetEntityAt(point) : nullptr);
  }
}

bool mtCEntityManager::OnClick(const mtPoint& point) {
  CloseHintDialogue();
  if (!AcceptsInput()) return false;
  if (inventory_.IsHolding()) {
    if (DragItemOverScene(point)) return true;
  } else if (gPlatform->UsesClickToTake() && PickUpAt(point, true)) {
    return true;
  }

  if (mtCHOGEntity* entity = GetEntityAt(point)) return TurnPiece(*entity) || ClickEntity(*entity);
  miniGameLogic_.OnSpotTheDiffMiss(point);
  if (HasObjectives()) params_.cursorManager.CountMissedClick();
  return false;
}

bool mtCEntityManager::TurnPiece(mtCHOGEntity& entity) {
  if (!miniGameLogic_.RotateJigsawPiece(entity)) return false;
  CheckListComplete();
  return true;
}

bool mtCEntityManager::ClickEntity(mtCHOGEntity& entity) {
  const bool isTutorialTarget = tutorialManager_.IsCurrentTarget(entity);
  if (!isTutorialTarget && !tutorialManager_.AllowClick(entity)) return false;
  if (!TryCollectEntity(entity, miniGameLogic_)) return false;
  if (isTutorialTarget) tutorialManager_.PromptOnClick();
  CheckListComplete();
  return true;
}

bool mtCEntityManager::PickUpAt(const mtPoint& point, bool turn) {
  if (!AcceptsInput() || inventory_.IsHolding()) return false;
  if (inventory_.TakeItemAt(point)) return true;

  mtCHOGEntity* entity = GetEntityAt(point);
  if (!entity) return false;
  if (turn && TurnPiece(*entity)) return true;
  if (!miniGameLogic_.PickUpJigsawPiece(*entity)) return false;
  inventory_.HoldPiece(*entity, point);
  return true;
}

bool mtCEntityManager::DragItemOverScene(const mtPoint& point) {
  if (!inventory_.IsHolding()) return false;
  inventory_.MoveHeldTo(point);
  mtCHOGEntity* piece = inventory_.GetHeldPiece();
  const TString item = inventory_.GetHeldItem();
  inventory_.ReleaseHeldItem();

  if (piece) {
    miniGameLogic_.DropJigsawPiece(*piece, false);
    CheckListComplete();
    return true;
  }
  mtCHOGEntity* target = GetEntityAt(point);
  const auto* lock = target ? target->GetComponent<mtCLockComponent>() : nullptr;
  if (!lock || lock->GetItemName() != item) return false;
  CloseHintDialogue();
  // The item stays in the hand's way no longer: a lock that does not take it says why, by a drag as by a click, from
  // the one answer.
  const LockAnswer answer = AnswerOfLock(*target);
  if (answer == LockAnswer::kTakes) return CollectEntity(*target, GetGUI());
  if (answer == LockAnswer::kLacksItem) return false;
  ShowHintDialogue(gStringTable->GetString(LabelOfRefusal(*target, answer)));
  return true;
}

void mtCEntityManager::EmptyHand() {
  mtCHOGEntity* piece = inventory_.GetHeldPiece();
  inventory_.ReleaseHeldItem();
  if (piece) miniGameLogic_.DropJigsawPiece(*piece, true);
}

void mtCEntityManager::RequestHint() {
  const mtCWindow* button = GetGUI().FindControl(mtCHintLocater::kButtonName);
  if (!button || !AcceptsInput() || !mtCHintLocater::Instance().Locate(*this, *button)) return;
  CloseHintDialogue();
  gAudioManager->PlayEffect("audio/sfx/hint.ogg");
}

bool mtCEntityManager::CanSkipMiniGame() const { return !listComplete_ && sequence_.IsIdle(); }

void mtCEntityManager::SkipMiniGame() {
  if (!CanSkipMiniGame()) return;
  EmptyHand();
  miniGameSkipped_ = true;
  sequence_.StartAfterSkip();
  mtCHintLocater::Instance().StopTrail();
  scroller_.Reset();
  ApplyZoom();
}

bool CollectEntity(mtCHOGEntity& entity, mtCGUI& gui) {
  mtCEntityManager& manager = *mtCEntityManager::Current();
  auto* collectable = entity.FindComponent<mtICollectableComponent>();
  if (!collectable) return TryCollectEntity(entity, manager.GetMiniGameLogic());

  if (const auto* hot = entity.GetComponent<mtCHotComponent>()) {
    collectable->Collect();
    hot->StartConversation();
    return true;
  }
  if (entity.GetComponent<mtCLockComponent>() && manager.AnswerOfLock(entity) != mtCEntityManager::LockAnswer::kTakes) {
    return false;
  }
  if (!collectable->Collect()) return false;

  if (collectable->IsTakenAway() && !manager.GetInventory().IsHoldingTool(entity)) manager.StartFlight(entity, gui);
  manager.CheckListComplete();
  return true;
}

namespace {

/// The scene that an exit leads to. One that would hold the player, as its scene cannot be played or is this one, is
/// named with the line of the exit, and leads where the map offers in its place, as a next stop does.
TString FollowExit(const mtCHOGEntity& entity, const mtCNavigationComponent& exit) {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  const TString target = exit.GetTargetScene(manager.GetAct());
  if (target.IsEmpty()) return target;
  return mtCHOGMap::EnterNextLevel(mtCHOGMap::CheckNextLevel(target, manager.GetPlaceOfObject(entity),
                                                             GetEntityName(entity), manager.GetSceneName()));
}

}  // namespace

bool TryCollectEntity(mtCHOGEntity& entity, mtCMiniGameLogic& logic) {
  auto* component = entity.FindComponent<mtIMouseOverComponent>();
  if (!component) return false;
  const bool used = component->OnClick();

  if (entity.FindComponent<mtISelectableMiniGameComponent>()) {
    if (used || !entity.GetComponent<mtCJoinTheDotsComponent>()) logic.SetSelectedEntity(used ? &entity : nullptr);
    return true;
  }
  const auto* exit = entity.GetComponent<mtCNavigationComponent>();
  if (used || !exit) return used;
  mtCHOGCore::Instance().GoToScene(FollowExit(entity, *exit));
  return true;
}
