#include "framework/platform/platformservices.h"

#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/display/displaycontrollerqm.h"
#include "framework/platform/display/rendererqm.h"
#include "framework/platform/input/rawinputmanagerqm.h"
#include "framework/platform/system/advertmanager.h"
#include "framework/platform/system/platformqm.h"
#include "framework/platform/system/publishernull.h"
#include "framework/platform/system/threadmanager.h"

void CreatePlatformServices() {
  gPlatform.Create<mtCPlatformQM>();
  gDisplayController.Create<mtCDisplayControllerQM>();
  gRawInputManager.Create<mtCRawInputManagerQM>();
  gRenderer.Create<mtCRendererQM>();
  gPublisher.Create<mtCPublisherNULL>().OnStartUp();
  CreateAudioManager();
  gThreadManager.Create();
}

void DestroyPlatformServices() {
  gAdvertManager.Destroy();
  gThreadManager.Destroy();
  gRenderer.Destroy();
  gRawInputManager.Destroy();
  gAudioManager.Destroy();
  if (gPublisher) gPublisher->OnShutDown();
  gPublisher.Destroy();
  gDisplayController.Destroy();
  gPlatform.Destroy();
}
