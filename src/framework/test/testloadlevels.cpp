#include "framework/test/testloadlevels.h"

#include <cstdio>

#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/test/runningorder.h"

namespace {

constexpr int kFirstSceneMs = 2000;
constexpr int kSceneMs = 600;
constexpr int kLingerMs = 2000;

}  // namespace

mtCTestLoadLevels::mtCTestLoadLevels() : mtCTestRoundTrip(kTypeName, kLingerMs), levels_(BuildTestLevelList("")) {
  if (levels_.empty()) SetState(State::kFinish);
}

bool mtCTestLoadLevels::IsHeldUp() const { return IsScreenFading(); }

void mtCTestLoadLevels::StartGame() {
  if (next_ > 0) {
    SetState(State::kRun);
  } else if (IsFadeClear() && IsMainMenuOpen()) {
    RequestScene(levels_[next_++]);
    SetWait(kFirstSceneMs);
  }
}

void mtCTestLoadLevels::Run() {
  if (mtCHOGCore::Instance().TakeNextScene().HasText() || !IsFadeClear()) return;
  SetWait(kSceneMs);
  if (next_ == levels_.size()) {
    // A last scene that could not be loaded has led back to the main menu already.
    if (!IsMainMenuOpen()) mtCHOGCore::Instance().ReturnToMenu();
    SetState(State::kFinish);
    return;
  }
  CloseWindowNamed(mtCHOGConversationPanel::kWindowName);
  const TString& scene = levels_[next_++];
  RequestScene(scene);
  std::fputs(scene.CStr(), stdout);
}
