#include "framework/hiddenobject/tutorialmanager.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/sceneplaythrough.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/hiddenobject/menus/inplay/tutorialdialogue.h"

namespace {

/// The targets of the steps that the player has done, each followed by a line feed.
constexpr const char* kTutorialsSeen = "tutorialsSeen";

bool WasSeen(const TString& target) {
  return ("\n" + gProfileData->GetString(kTutorialsSeen)).Contains("\n" + target + "\n");
}

}  // namespace

mtCTutorialManager::~mtCTutorialManager() { gWindowManager->CloseWindow(dialogue_.Get()); }

mtCTutorialManager* mtCTutorialManager::Current() {
  mtCEntityManager* manager = mtCEntityManager::Current();
  return manager ? &manager->GetTutorialManager() : nullptr;
}

void mtCTutorialManager::CollectTutorials(const EntityGroups& groups) {
  HideStep();
  steps_.clear();
  for (const auto& group : groups) {
    group->ForEach([this](mtCHOGEntity& entity) {
      auto* step = entity.GetComponent<mtCTutorialComponent>();
      if (step && IsEntityInAct(entity, manager_.GetAct()) && !WasSeen(step->GetTarget())) steps_.push_back(step);
    });
  }
  if (gProfileData->GetBool(ProfileKey::kTutorialSkipped)) steps_.clear();
  state_ = steps_.empty() ? State::kIdle : State::kWaiting;
}

void mtCTutorialManager::Update() {
  if (!IsActive()) return;
  if (!manager_.GetLevelCompleteSequence().IsIdle()) {
    HideStep();
  } else if (IsTargetCollected(*steps_.front())) {
    FinishStep();
  } else if (state_ == State::kWaiting && !IsOtherModalOpen()) {
    ShowStep();
  }
}

bool mtCTutorialManager::HasTarget(const mtCTutorialComponent& step) const {
  for (const auto& group : manager_.GetGroups()) {
    if (group->FindFirst(FncEntityNameMatch{step.GetTarget()})) return true;
  }
  return FindWindow(step.GetTarget()) != nullptr;
}

bool mtCTutorialManager::IsTargetCollected(const mtCTutorialComponent& step) const {
  for (const auto& group : manager_.GetGroups()) {
    const mtCHOGEntity* target = group->FindFirst(FncEntityNameMatch{step.GetTarget()});
    const auto* collectable = target ? target->FindComponent<mtICollectableComponent>() : nullptr;
    if (collectable) return collectable->IsCollected();
  }
  return false;
}

TString mtCTutorialManager::WhyMaskHoldsThePlayer(const mtCTutorialComponent& step) const {
  if (!step.IsMask()) return {};
  for (const auto& group : manager_.GetGroups()) {
    const mtCHOGEntity* target = group->FindFirst(FncEntityNameMatch{step.GetTarget()});
    if (!target) continue;
    // The scene check leaves off the find list what no click can reach.
    if (target->GetComponent<mtCCollectionListComponent>() && !manager_.GetGUI().GetFindList().Contains(*target)) {
      return TStringFormat::Format("its target %s is left off the find list, as no click can reach it",
                                   step.GetTarget());
    }
    if (group.get() != manager_.GetCurrentGroup()) {
      return TStringFormat::Format("its target %s lies in group %d, and the mask keeps every click from the way there",
                                   step.GetTarget(), group->GetId());
    }
    const auto* collectable = target->FindComponent<mtICollectableComponent>();
    if (collectable && collectable->IsCollected()) return {};
    // A lock asks its one rule: the item would have to be found first, or the lock keeps its hands off it, and the
    // mask keeps every click from what else the player could do.
    if (const auto* lock = target->GetComponent<mtCLockComponent>()) {
      switch (manager_.AnswerOfLock(*target)) {
        case mtCEntityManager::LockAnswer::kLacksItem:
          return TStringFormat::Format("its target %s needs the item %s, which the player does not hold yet",
                                       step.GetTarget(), lock->GetItemName());
        case mtCEntityManager::LockAnswer::kKeepsOff:
          return TStringFormat::Format(
              "its target %s keeps its hands off the item %s, which the player needs "
              "elsewhere first to find the rest",
              step.GetTarget(), lock->GetItemName());
        case mtCEntityManager::LockAnswer::kStaysShut:
          return TStringFormat::Format("its target %s is left off the find list, and never opens", step.GetTarget());
        case mtCEntityManager::LockAnswer::kTakes: break;
      }
    }
    // Whatever its kind, a target that the pointer's rule finds nowhere keeps the player in the step.
    if (mtCScenePlaythrough::TakesAClickNow(*target)) return {};
    return TStringFormat::Format("no click reaches its target %s where it lies now", step.GetTarget());
  }
  return {};
}

void mtCTutorialManager::ShowStep() {
  if (!HasTarget(*steps_.front())) {
    LeaveOutStep();
    return;
  }
  if (const TString why = WhyMaskHoldsThePlayer(*steps_.front()); why.HasText()) {
    const mtCTutorialComponent& step = *steps_.front();
    FH50::ReportContentMistake(FH50::ContentMistake::kError, manager_.GetPlaceOfObject(step.GetOwner()),
                               TStringFormat::Format("%s: with mask=1 the scene takes no other click during the step, "
                                                     "but %s, so the step is left out",
                                                     GetEntityName(step.GetOwner()), why));
    DropStep();
    return;
  }
  state_ = State::kShowing;
  SetEntityVisible(steps_.front()->GetOwner(), true);
  dialogue_ = LoadLayout(mtCHOGTutorialDialogue::kLayout, false, mtCHOGGameLevel::Find());
  if (auto* dialogue = dynamic_cast<mtCHOGTutorialDialogue*>(dialogue_.Get())) {
    dialogue->ShowStep(*this, "tut-" + steps_.front()->GetTarget());
  }
}

void mtCTutorialManager::LeaveOutStep() {
  const mtCTutorialComponent& step = *steps_.front();
  FH50::ReportContentMistake(FH50::ContentMistake::kError, manager_.GetPlaceOfObject(step.GetOwner()),
                             TStringFormat::Format("%s: the scene has no object %s, and no window of that name is "
                                                   "open, so the step is left out",
                                                   GetEntityName(step.GetOwner()), step.GetTarget()));
  DropStep();
}

void mtCTutorialManager::DropStep() {
  steps_.erase(steps_.begin());
  if (steps_.empty()) state_ = State::kIdle;
}

void mtCTutorialManager::HideStep() {
  if (!IsShowingStep()) return;
  state_ = State::kWaiting;
  SetEntityVisible(steps_.front()->GetOwner(), false);
  gWindowManager->CloseWindow(dialogue_.Get());
}

void mtCTutorialManager::FinishStep() {
  HideStep();
  mtCTutorialComponent& step = *steps_.front();
  step.Collect();
  gProfileData->SetString(kTutorialsSeen, gProfileData->GetString(kTutorialsSeen) + step.GetTarget() + "\n");
  steps_.erase(steps_.begin());
  if (steps_.empty()) state_ = State::kIdle;
}

bool mtCTutorialManager::IsCurrentTarget(const mtCHOGEntity& entity) const {
  return IsShowingStep() && steps_.front()->GetTarget() == GetEntityName(entity);
}

bool mtCTutorialManager::AllowClick(const mtCHOGEntity& entity) const {
  return !IsShowingStep() || !(steps_.front()->IsMask() || IsCurrentTarget(entity));
}

void mtCTutorialManager::PromptOnClick() {
  if (IsShowingStep()) FinishStep();
}

void mtCTutorialManager::NotifyButtonClick(const TString& buttonName) {
  if (IsShowingStep() && buttonName.HasText() && steps_.front()->GetTarget().Contains(buttonName)) FinishStep();
}

void mtCTutorialManager::SkipTutorials() {
  if (IsShowingStep()) FinishStep();
  gProfileData->SetBool(ProfileKey::kTutorialSkipped, true);
  steps_.clear();
  state_ = State::kIdle;
}
