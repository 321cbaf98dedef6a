#include "framework/core/coreservices.h"

#include "framework/core/input/gameinputmanager.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/display/displaycontroller.h"

void CreateCoreServices() {
  gGlobalData.Create<mtCHOGGlobalSavedData>().Reset();
  gProfileManager.Create(*gGlobalData, *gProfileData).Init();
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
