#include "framework/hiddenobject/lifecycle.h"

#include "framework/core/coreservices.h"
#include "framework/core/game.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/inputmanager.h"
#include "framework/hiddenobject/shop/purchasemanager.h"
#include "framework/platform/platformservices.h"
#include "framework/platform/system/advertmanager.h"
#include "framework/platform/system/platform.h"
#include "framework/test/testinputmanager.h"
#include "framework/test/testmanager.h"

void StartUpFramework() {
  CreatePlatformServices();
  CreateInputManager();
  gPurchaseManager.Create();
  CreateCoreServices();
}

void PostInitFramework() {
  gGame->OnPostInit();
  CreateTestManager();
  InitTestInput();
  CreateAdvertManager();
  gGame->Init();
  if (!gPlatform->StartUpSucceeded()) mtCHOGCore::Instance().RequestQuit("it could not start");
}

void ShutDownFramework() {
  if (gGame) {
    gGame->ReleaseGameObjects();
    gGame.Destroy();
  }
  gTestManager.Destroy();
  gTestInputManager.Destroy();
  DestroyCoreServices();
  gPurchaseManager.Destroy();
  DestroyPlatformServices();
  mtCHOGCore::Destroy();
}
