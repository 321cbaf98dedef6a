#include "framework/hiddenobject/levelcompletesequence.h"

#include <algorithm>
#include <utility>

#include "framework/core/gui/windowmanager.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/roundscorewindow.h"
#include "framework/minigames/sparklecomponent.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/system/publisher.h"

namespace {

using State = mtCLevelCompleteSequence::State;

/// How long the player gets to look at a solved mini-game, at the least.
constexpr int kLookMs = 1500;
constexpr int kSweepMs = 2000;
/// A sparkle that never finishes must not hold the game up.
constexpr int kSweepLimitMs = 5000;

State After(State state) {
  return state < State::kSparkles ? State::kSparkles : static_cast<State>(static_cast<int>(state) + 1);
}

mtCWindow* OpenUnlessNone(const TString& layout, bool modal) {
  return layout.IsEmpty() || layout == "none" ? nullptr : LoadLayout(layout, modal, GetRootWindow());
}

}  // namespace

void mtCLevelCompleteSequence::Start(bool withFinalFlight) {
  const State first = withFinalFlight ? State::kFlights : State::kSparkles;
  if (state_ < first) Enter(first);
  manager_.GetMiniGameLogic().LockRotatePieces();
}

void mtCLevelCompleteSequence::StartAfterSkip() {
  if (!IsIdle()) return;
  gPublisher->OnMiniGameSkipped(manager_.GetSceneName());
  Enter(State::kSkipDelay);
  manager_.GetMiniGameLogic().SolveAll();
}

void mtCLevelCompleteSequence::Reset() {
  state_ = State::kIdle;
  resumePending_ = false;
  sparkles_.clear();
  gWindowManager->CloseWindow(window_.Get());
}

void mtCLevelCompleteSequence::Restore(State state, const TString& roundScoreLine) {
  state_ = state;
  savedRoundScore_ = roundScoreLine;
  resumePending_ = !IsIdle();
}

void mtCLevelCompleteSequence::SaveRoundScore(TString& text) const {
  const auto* window = dynamic_cast<mtCHOGRoundScoreWindow*>(window_.Get());
  if (window && state_ == State::kRoundScore) {
    window->SaveState(text);
  } else {
    text += (resumePending_ ? savedRoundScore_ : TString()) + "\n";
  }
}

void mtCLevelCompleteSequence::Update(int elapsedMs) {
  if (IsIdle() || state_ == State::kLeave) return;
  if (resumePending_) {
    Enter(state_);
    resumePending_ = false;
  }
  // No step needs to count further than the sweep does.
  if (!gMovieList->GetExclusiveMovie()) elapsedMs_ += std::min(elapsedMs, kSweepLimitMs - elapsedMs_);
  if (!RunStep() || IsOtherModalOpen()) return;
  manager_.AnnounceSceneComplete();
  Enter(After(state_));
}

void mtCLevelCompleteSequence::Enter(State state) {
  state_ = state;
  elapsedMs_ = 0;
  mtCHOGGameLevel* level = mtCHOGGameLevel::Find();
  if (std::exchange(soundsStopped_, false) && level) level->RestartSceneSounds();

  const bool skipped = manager_.WasMiniGameSkipped();
  if (state == State::kSparkles) BeginSweep();
  if (state == State::kReward && !skipped) OpenRewardScreen();
  if (state == State::kRoundScore && !skipped) OpenRoundScore();
  if (state == State::kOutro) BeginOutro();
  if (state == State::kLeave) manager_.LeaveForNextLevel();
}

/// Answers whether the present state has done its work.
bool mtCLevelCompleteSequence::RunStep() {
  switch (state_) {
    case State::kSkipDelay: return elapsedMs_ >= kLookMs;
    case State::kFlights: return !manager_.HasFlights();
    case State::kSparkles: return UpdateSweep();
    case State::kOutro: return RunOutro();
    default: return !window_;
  }
}

void mtCLevelCompleteSequence::BeginSweep() {
  sparkles_.clear();
  const int64_t width = gDisplayController->GetSceneSize().x;
  manager_.ForEachEntity([&](mtCHOGEntity& entity) {
    auto* sparkle = entity.GetComponent<mtCMinigameSparkleComponent>();
    if (!sparkle || entity.GetComponent<mtCCollectionListComponent>()) return;
    sparkle->Rewind();
    const int64_t fromLeft = std::clamp<int64_t>(GetEntityPosition(entity).x + width / 2, 0, width);
    sparkles_.push_back({sparkle, static_cast<int>(fromLeft * kSweepMs / width)});
  });
}

bool mtCLevelCompleteSequence::UpdateSweep() {
  using SparkleState = mtCMinigameSparkleComponent::State;
  // Some pieces have no sparkles to take the time. After a skip the player has had a look already.
  bool finished = elapsedMs_ >= kLookMs || !manager_.HasMiniGame() || manager_.WasMiniGameSkipped();
  for (const auto& [sparkle, startMs] : sparkles_) {
    if (sparkle->GetState() == SparkleState::kIdle && elapsedMs_ >= startMs) sparkle->Start();
    if (elapsedMs_ >= kSweepLimitMs) sparkle->Stop();
    finished = finished && sparkle->GetState() == SparkleState::kEnded;
  }
  return finished;
}

void mtCLevelCompleteSequence::OpenRewardScreen() {
  const char* key = "rewardLayoutFile";
  const TString usual = GetTableString(mtCHOGCore::Instance().GetAppSettings(), key);
  window_ = OpenUnlessNone(GetTableText(manager_.GetSceneTable(), key, usual), true);
  soundsStopped_ = static_cast<bool>(window_);
}

void mtCLevelCompleteSequence::OpenRoundScore() {
  // A scene that was saved after its round score had been closed has had its points.
  if (resumePending_ && savedRoundScore_.IsEmpty()) return;
  window_ = OpenUnlessNone(GetTableString(manager_.GetSceneTable(), "roundScoreLayoutFile"), resumePending_);
  auto* window = dynamic_cast<mtCHOGRoundScoreWindow*>(window_.Get());
  if (!window) return;
  if (resumePending_) {
    window->LoadState(savedRoundScore_ + "\n");
  } else {
    window->FillScores();
  }
}

void mtCLevelCompleteSequence::BeginOutro() {
  outroMoviePending_ = true;
  const TString conversation = manager_.GetSceneName() + "Outro";
  if (ConversationExists(conversation)) OpenConversation(conversation);
}

bool mtCLevelCompleteSequence::RunOutro() {
  if (IsOtherModalOpen()) return false;
  mtCHOGGameLevel* level = mtCHOGGameLevel::Find();
  if (std::exchange(outroMoviePending_, false) && level) {
    level->OpenMoviePanel(GetTableString(manager_.GetSceneTable(), "outroMovie"));
  }
  return true;
}
