#include "framework/platform/platformservices.h"

#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/display/displaycontrollerqm.h"
#include "framework/platform/display/rendererqm.h"
#include "framework/platform/input/rawinputmanagerqm.h"
#include "framework/platform/scene3d/3ddata.h"
#include "framework/platform/system/advertmanager.h"
#include "framework/platform/system/platformqm.h"
#include "framework/platform/system/publishernull.h"
#include "framework/platform/system/threadmanager.h"

void CreatePlatformServices() {
  gPlatform.Create<mtCPlatformQM>();
  gDisplayController.Create<mtCDisplayControllerQM>();
  gRawInputManager.Create<mtCRawInputManagerQM>();
  gRenderer.Create<mtCRendererQM>();
  g3dModelDataManager.Create();
  g3dAnimDataManager.Create();
  gPublisher.Create<mtCPublisherNULL>().OnStartUp();
  CreateAudioManager();
  gThreadManager.Create();
}

void DestroyPlatformServices() {
  gAdvertManager.Destroy();
  gThreadManager.Destroy();
  g3dAnimDataManager.Destroy();
  g3dModelDataManager.Destroy();
  gRenderer.Destroy();
  gRawInputManager.Destroy();
  gAudioManager.Destroy();
  if (gPublisher) gPublisher->OnShutDown();
  gPublisher.Destroy();
  gDisplayController.Destroy();
  gPlatform.Destroy();
}
