#include "engine/platform/app/enginecallbacks.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/task.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "engine/platform/graphics/textureformats.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

/// Logs the lack, if it is one.
bool Require(bool supported, const char* feature) {
  if (!supported) LogFormat("Device failed: No support for %s", feature);
  return supported;
}

/// Decides which devices the engine can run on.
class TAcceptanceTest {
 public:
  bool operator()(const host::Caps& caps, const TDeviceCandidate& candidate) {
    if (!HasDrawingFeatures(caps, candidate)) return false;
    if (loggedShaderVersion_ != caps.pixelShaderVersion) {
      loggedShaderVersion_ = caps.pixelShaderVersion;
      LogFormat("Pixel Shader Version: %x", loggedShaderVersion_);
    }
    if (GetSettingBool("needshaders") && !HasShaders(caps)) return false;
    return candidate.backBufferFormat == host::Format::kX8R8G8B8;
  }

 private:
  static bool HasDrawingFeatures(const host::Caps& caps, const TDeviceCandidate& candidate) {
    const auto supports = [&candidate](host::FormatUse use) {
      return GetAdapter(candidate.adapterOrdinal)
          ->SupportsFormat(candidate.deviceType, candidate.adapterFormat, use, candidate.backBufferFormat);
    };
    return Require(caps.alphaTest || GetSettingBool("disablealphatest"), "alpha test D3DCMP_GREATEREQUAL") &&
           ChooseTextureFormats(candidate.adapterOrdinal, candidate.deviceType, candidate.adapterFormat) &&
           Require(supports(host::FormatUse::kBlending), "alpha blending.") &&
           Require(supports(host::FormatUse::kWrapAndMipmaps), "texture wrapping and mipmapping.") &&
           Require(supports(host::FormatUse::kRenderTarget), "render target textures.") &&
           Require(caps.dynamicTextures, "dynamic textures.");
  }

  static bool HasShaders(const host::Caps& caps) {
    return Require(caps.pixelShaderVersion >= host::PixelShaderVersion(1, 4), "pixel shader 1.4.") &&
           Require(caps.vertexShaderVersion >= host::VertexShaderVersion(1, 1), "vertex shader 1.1.");
  }

  uint32_t loggedShaderVersion_ = 0;
};

bool OnModifyDeviceSettings(TDeviceSettings& settings) {
  settings.behaviour.multithreaded = true;  // The loader thread makes textures.
  if (settings.present.multisampleType == 0) settings.present.lockableBackBuffer = true;
  return true;
}

void ChooseFormatsForCurrentDevice() {
  const TDeviceSettings settings = GetDeviceSettings();
  ChooseTextureFormats(settings.adapterOrdinal, settings.deviceType, settings.adapterFormat);
}

void TellRenderer(DeviceStage stage) {
  if (TRendererImpl* renderer = TRendererImpl::Instance()) renderer->CreateDeviceObjects(stage);
}

DeviceResult OnDeviceCreated() {
  ChooseFormatsForCurrentDevice();
  TellRenderer(DeviceStage::kCreated);
  return DeviceResult::kOk;
}

void OnFrameMove(TPlatformData& data, float elapsedSeconds) {
  data.DrainEvents();
  if (data.callbacks.poll) data.callbacks.poll(elapsedSeconds);
  TSoundManager::OnMoveStep();
}

/// Blackens the whole back buffer, for the sake of the borders that the game never draws on.
void ClearBorders(host::Device& device) {
  const host::Viewport gameViewport = device.GetViewport();
  const host::Size size = GetWindowClientSize();
  device.SetViewport({0, 0, size.width, size.height, gameViewport.minDepth, gameViewport.maxDepth});
  device.SetScissor({});
  CheckDeviceCall(device.ClearColour(0), "platformdata");
  device.SetViewport(gameViewport);
  TRendererImpl::Instance()->SetScissorRect(TRenderer::Instance().GetClipRect());
}

void OnFrameRender(TPlatformData& data, host::Device& device) {
  if (data.keepAspect && data.IsFullScreen()) ClearBorders(device);
  if (data.callbacks.frame) data.callbacks.frame();
}

}  // namespace

void TPlatformData::OnDeviceReset() {
  TLoader::Instance()->Hold();
  TellRenderer(DeviceStage::kResetting);
  TRenderer& renderer = TRenderer::Instance();
  const TMutexLock lock(renderer.GetMutex());
  SetActive(true);
  ChooseFormatsForCurrentDevice();
  assetManager->RestoreAll();
  TPlatform::Instance()->GetDeviceResetTasks().DoAll(TTaskPass::kTimed);
  TellRenderer(DeviceStage::kReady);
  renderer.SetOption("initcache", "1");
  TQmMiniVecDraw::Instance().Calibrate();
  SetCursorTexture(cursorTexture, cursorHotSpot.x, cursorHotSpot.y);
}

void TPlatformData::OnDeviceLost() {
  SetSoundSuspended(false);
  TellRenderer(DeviceStage::kLost);
  assetManager->ReleaseAll();
}

void TPlatformData::OnDeviceDestroyed() {
  TellRenderer(DeviceStage::kDestroyed);
  assetManager->ReleaseAll();
}

TDeviceCallbacks MakeEngineCallbacks(TPlatformData& data) {
  return {.isDeviceAcceptable = TAcceptanceTest(),
          .modifyDeviceSettings = OnModifyDeviceSettings,
          .deviceCreated = OnDeviceCreated,
          .deviceReset =
              [&data] {
                data.OnDeviceReset();
                return DeviceResult::kOk;
              },
          .deviceLost = [&data] { data.OnDeviceLost(); },
          .deviceDestroyed = [&data] { data.OnDeviceDestroyed(); },
          .frameMove = [&data](float elapsedSeconds) { OnFrameMove(data, elapsedSeconds); },
          .frameRender = [&data](host::Device& device) { OnFrameRender(data, device); },
          .message = [&data](const host::Message& message) { return data.HandleWindowMessage(message); }};
}

}  // namespace FH50
