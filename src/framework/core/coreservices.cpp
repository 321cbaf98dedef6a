#include "framework/core/coreservices.h"

#include "framework/core/input/gameinputmanager.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/display/displaycontroller.h"

namespace {

void CreateGlobalSavedData() { gGlobalData.Create<mtCHOGGlobalSavedData>().Reset(); }

void CreateProfileManager() { gProfileManager.Create(*gGlobalData, *gProfileData).Init(); }

}  // namespace

void CreateCoreServices() {
  CreateGlobalSavedData();
  CreateProfileManager();
  gDisplayController->StartDisplay();
  gKeyInputHandler.Create();
}

void DestroyCoreServices() {
  gKeyInputHandler.Destroy();
  gProfileManager.Destroy();
  gProfileData.Destroy();
  gGlobalData.Destroy();
  gGameInputManager.Destroy();
}
