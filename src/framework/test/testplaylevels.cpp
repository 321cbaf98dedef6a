#include "framework/test/testplaylevels.h"

#include <algorithm>

#include "framework/core/gui/widgets/button.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/random.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hud/hoggui.h"

namespace {

constexpr int kLingerMs = 3000;

constexpr const char* kContinueButton = "wellDonwWindowContinueButton";
constexpr const char* kSkipButton = "GUIMinigameSkipButton";

/// The buttons that lead on, in the order in which they are tried.
constexpr const char* kButtonNames[] = {
    "GUIMapContinueButton",       kContinueButton,           "ConversatoinPanleDoneButton", kSkipButton,
    "HighScoresCloseButton",      "GUIEndScreenPauseButton", "SkillGameStopButton",         "MoviePanelSkipMovieButton",
    "CollectInventoryDoneButton",
};

mtCEntityManager& Manager() { return *mtCEntityManager::Current(); }

int DrawWait(int shortestMs, uint32_t spreadMs) {
  return shortestMs + static_cast<int>(GameRandomGenerator::DrawBelow(spreadMs));
}

TString GetHistoryKey() { return "navHistory" + Manager().GetSceneName(); }

bool IsSkipOrContinue(const mtCButton& button) {
  return button.GetName() == kSkipButton || button.GetName() == kContinueButton;
}

mtCButton* FindInTopModal(const char* name) { return gWindowManager->GetTopModalWindow()->FindChild<mtCButton>(name); }

bool TopModalHasListedButton() { return std::ranges::any_of(kButtonNames, FindInTopModal); }

bool IsListed(const mtCHOGEntity& entity) {
  const auto* hud = dynamic_cast<mtCHOGGUI*>(Manager().GetGUI().GetWindow());
  return !hud || hud->IsEntityListed(entity);
}

template <typename Collectable>
bool IsWaiting(const mtCHOGEntity& entity) {
  const auto* component = entity.GetComponent<Collectable>();
  return component && !component->IsCollected() && IsEntityInAct(entity, Manager().GetAct());
}

bool ClickEntity(mtCHOGEntity& entity) {
  CollectEntity(entity, Manager().GetGUI());
  Manager().CheckListComplete();
  return true;
}

// Each of these four acts on the entity if it qualifies, and answers whether it did.

bool ClickTutorialTarget(mtCHOGEntity& entity) {
  mtCTutorialManager& tutorial = Manager().GetTutorialManager();
  if (!tutorial.IsCurrentTarget(entity) || tutorial.AllowClick(entity)) return false;
  CollectEntity(entity, Manager().GetGUI());
  tutorial.PromptOnClick();
  return true;
}

bool ClickHotItem(mtCHOGEntity& entity) { return IsWaiting<mtCHotComponent>(entity) && ClickEntity(entity); }

/// A scene of extras alone is done once they are found, whether a list shows them or not.
bool ClickBonusItem(mtCHOGEntity& entity) {
  return (IsListed(entity) || Manager().BlocksCompletion(entity)) && IsWaiting<mtCBonusComponent>(entity) &&
         ClickEntity(entity);
}

bool ClickCollectable(mtCHOGEntity& entity) {
  return IsEntityCollectableNow(entity, Manager().GetAct()) && IsListed(entity) && ClickEntity(entity);
}

}  // namespace

mtCTestPlayLevels::mtCTestPlayLevels() : mtCTestRoundTrip(kTypeName, kLingerMs) {}

int mtCTestPlayLevels::ChooseNextWait() const { return DrawWait(300, 200); }

int mtCTestRatings::ChooseNextWait() const { return DrawWait(2000, 1000); }

void mtCTestPlayLevels::StartGame() {
  if (!IsMainMenuOpen()) return;
  RequestScene(mtCHOGCore::Instance().EnterFirstScene());
  SetState(State::kRun);
  SetWait(ChooseNextWait());
}

void mtCTestPlayLevels::Run() {
  if (IsMainMenuOpen()) {
    Finish();
    return;
  }
  if (chosenButton_) {
    PressChosenButton();
    return;
  }
  chosenButton_ = FindButtonToPress();
  if (chosenButton_ || ChooseSceneAction()) SetWait(ChooseNextWait());
}

mtCButton* mtCTestPlayLevels::FindButtonToPress() const {
  for (const char* name : kButtonNames) {
    mtCButton* button = FindInTopModal(name);
    if (button && button->IsVisibleInTree() && !(skipPressed_ && IsSkipOrContinue(*button))) return button;
  }
  return nullptr;
}

void mtCTestPlayLevels::PressChosenButton() {
  const mtCButton& button = *std::exchange(chosenButton_, {}).Get();
  if (IsSkipOrContinue(button)) skipPressed_ = true;
  button.RunAction();
  SetWait(ChooseNextWait());
}

/// Answers whether it has acted, or has to wait for a dialog.
bool mtCTestPlayLevels::ChooseSceneAction() {
  if (skipPressed_ || TopModalHasListedButton() || !mtCEntityManager::Current() || Manager().IsLeaving()) return false;
  if (Manager().GetLevelCompleteSequence().GetState() >= mtCLevelCompleteSequence::State::kFlights) return false;

  for (const auto& group : Manager().GetGroups()) {
    if (IsOtherModalOpen()) return true;
    for (const auto action : {ClickTutorialTarget, ClickHotItem, ClickBonusItem, ClickCollectable}) {
      if (group->FindFirst(action)) return true;
    }
    if (TakeExit(*group)) return true;
  }
  return false;
}

/// The first exit that has never been used, else the one that has been used least.
bool mtCTestPlayLevels::TakeExit(const mtCEntityGroup& group) {
  EntityList exits = group.GetEntitiesWith<mtCNavigationComponent>();
  std::erase_if(exits, [](const mtCHOGEntity* exit) {
    return !exit->Sprite().IsVisible() || !IsEntityInAct(*exit, Manager().GetAct());
  });
  if (exits.empty()) return false;

  mtCHOGEntity& exit = **std::ranges::min_element(exits, {}, [this](const mtCHOGEntity* entity) {
    const ExitRecord* record = FindRecord(GetEntityName(*entity));
    return record ? record->uses : 0u;
  });
  if (!FindRecord(GetEntityName(exit))) history_.push_back({GetEntityName(exit)});
  ++FindRecord(GetEntityName(exit))->uses;
  return TryCollectEntity(exit, Manager().GetMiniGameLogic());
}

mtCTestPlayLevels::ExitRecord* mtCTestPlayLevels::FindRecord(const TString& name) {
  const auto found = std::ranges::find(history_, name, &ExitRecord::name);
  return found == history_.end() ? nullptr : &*found;
}

void mtCTestPlayLevels::OnLevelStart() {
  chosenButton_ = {};
  skipPressed_ = false;
  SetWait(ChooseNextWait());
}

void mtCTestPlayLevels::RestoreLevelData() {
  for (TString text = gProfileData->GetString(GetHistoryKey()); text.HasText();) {
    const TString name = TakeField(text);
    const uint32_t uses = TakeLine(text).ToUnsigned();
    if (!FindRecord(name)) history_.push_back({name, uses});
  }
}

void mtCTestPlayLevels::StoreLevelData() {
  TString text;
  for (const ExitRecord& record : history_) AppendLine(text, record.name, record.uses);
  gProfileData->SetString(GetHistoryKey(), text);
}
