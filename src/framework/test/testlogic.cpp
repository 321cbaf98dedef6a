#include "framework/test/testlogic.h"

#include <algorithm>

#include "framework/core/game.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/test/testmanager.h"

mtCTestRoundTrip::mtCTestRoundTrip(const char* logName, int lingerMs)
    : logName_(logName), lingerMs_(lingerMs), startTime_(gGame->GetRunningTime()) {
  WriteTestLog(TString("\r\nLoaded : ") + logName + "\r\n\r\n");
}

bool mtCTestRoundTrip::IsFadeClear() {
  const mtCHOGScreenFade* fade = mtCHOGScreenFade::Find();
  return !fade || fade->IsFullyClear();
}

bool mtCTestRoundTrip::IsMainMenuOpen() { return FindWindow(mtCHOGMainMenu::kWindowName) != nullptr; }

void mtCTestRoundTrip::RequestScene(const TString& scene) {
  mtCHOGCore::Instance().GoToScene(scene);
  WriteTestLog("auto loading : " + scene + "\r\n");
  CloseWindowNamed(mtCHOGMainMenu::kWindowName, true);
}

void mtCTestRoundTrip::Update(int stepMs) {
  if (IsHeldUp()) return;
  waitMs_ = std::max(waitMs_ - stepMs, 0);
  if (waitMs_ > 0) return;
  switch (state_) {
    case State::kStart: StartGame(); break;
    case State::kRun: Run(); break;
    case State::kFinish: Finish(); break;
    case State::kQuit:
      if (quitWhenDone) mtCHOGCore::Instance().RequestQuit("the automated test is done");
      state_ = State::kDone;
      break;
    case State::kDone: break;
  }
}

void mtCTestRoundTrip::Finish() {
  if (!IsFadeClear() || !IsMainMenuOpen()) return;
  const int64_t seconds = (gGame->GetRunningTime() - startTime_) / 1000;
  WriteTestLog(TStringFormat::Format("\r\nFinished %s after %d seconds\r\n", logName_, seconds));
  state_ = State::kQuit;
  waitMs_ = lingerMs_;
}

void mtCTestExitGracefully::Update(int /*stepMs*/) {
  if (!IsScreenFading() && FindWindow(mtCHOGMainMenu::kWindowName)) {
    mtCHOGCore::Instance().RequestQuit("the automated tests are done");
  }
}
