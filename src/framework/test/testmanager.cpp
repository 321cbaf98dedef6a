#include "framework/test/testmanager.h"

#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/files/file.h"
#include "framework/test/testloadlevels.h"
#include "framework/test/testplaylevels.h"

namespace {

struct ReservedName {
  const char* playerName;
  const char* testName;
};

constexpr ReservedName kReservedNames[] = {
    {"mtXKW", mtCTestLoadLevels::kTypeName},
    {"mtQZB", mtCTestPlayLevels::kTypeName},
    {"mtJWD", mtCTestRatings::kTypeName},
};

}  // namespace

mtCTestLogicFactory::mtCTestLogicFactory() {
  Register<mtCTestExitGracefully, mtCTestLoadLevels, mtCTestPlayLevels, mtCTestRatings>();
}

mtCTestManager::mtCTestManager() { WriteLog({}); }

void mtCTestManager::StartAutoTest() {
  const TString name = GetTableString(mtCHOGCore::Instance().GetDebugSettings(), "autoTest");
  if (name.IsEmpty()) return;
  logic_ = factory_.CreateByName(name);
  if (!logic_) {
    LogFormat("ERROR: debugSettings.txt: there is no test named %s", name);
  } else if (gProfileManager->CountProfiles() > 0) {
    gProfileData->RemoveNonDefaults();
    gProfileManager->SaveAsync(false);
  }
}

bool mtCTestManager::StartNamedTest(const TString& playerName) {
  for (const ReservedName& reserved : kReservedNames) {
    if (playerName != reserved.playerName) continue;
    logic_ = factory_.CreateByName(reserved.testName);
    logic_->quitWhenDone = false;
    return true;
  }
  return false;
}

void mtCTestManager::Update(int stepMs) {
  if (logic_) logic_->Update(stepMs);
  if (logic_ && logic_->IsFinished()) StopTest();
}

void mtCTestManager::WriteLog(const TString& text) {
  // A test that hangs is killed, and its log is all that tells where, so the file is never left open.
  log_ += text;
  const auto file = CreateFileObject();
  if (file->Open("autoTestLog.txt", FileMode::kWriteUser)) file->WriteString(log_);
}

void CreateTestManager() { gTestManager.Create().StartAutoTest(); }

mtITestLogic* GetRunningTest() { return gTestManager ? gTestManager->GetLogic() : nullptr; }

void WriteTestLog(const TString& text) {
  if (gTestManager) gTestManager->WriteLog(text);
}
