// The device's life as the renderer sees it. Drawing is in rendererimplscenes.cpp; the viewport, the transforms and
// the cursor are in rendererimplspace.cpp.

#include "engine/platform/graphics/rendererimpl.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/devicestates.h"
#include "engine/platform/graphics/toonshading.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

TRendererImpl* instance = nullptr;

std::optional<host::ResourceStats> ReadResourceStats() {
  const host::Device* device = GetD3D9Device();
  return device ? device->GetResourceStats() : std::nullopt;
}

}  // namespace

TRendererImpl* TRendererImpl::Instance() { return instance; }

TRendererImpl::TRendererImpl(TRenderer& renderer)
    : renderer_(renderer),
      deviceStates_(std::make_unique<TDeviceStates>()),
      toonShading_(std::make_unique<TToonShading>()) {
  instance = this;
  InitDeviceFramework(/*showMessageBoxes=*/true);
  SetHotkeyHandling(/*escapeQuits=*/false, /*pauseKeyPauses=*/true);
}

TRendererImpl::~TRendererImpl() {
  ShutdownDeviceFramework(/*exitCode=*/0);
  ResumeLoader();
  instance = nullptr;
}

void TRendererImpl::CreateDeviceObjects(DeviceStage stage) {
  const DeviceStage previous = std::exchange(lastStage_, stage);
  switch (stage) {
    case DeviceStage::kCreated: break;
    case DeviceStage::kResetting:
      ResumeLoader();
      RestartDevice();
      break;
    case DeviceStage::kReady:
      if (host::Device* device = GetD3D9Device(); device && previous == DeviceStage::kResetting) {
        toonShading_->CreateDeviceObjects(*device);
      }
      break;
    case DeviceStage::kLost: ReleaseDeviceObjects(); break;
    case DeviceStage::kDestroyed:
      PauseLoader();
      ReleaseDeviceObjects();
      break;
  }
}

void TRendererImpl::RestartDevice() {
  deviceLost_ = false;
  SetViewport(targetRect_);
  if (host::Device* device = GetD3D9Device()) {
    for (size_t i = 0; i < requested_.lights.size(); ++i) {
      CheckDeviceCall(device->EnableLight(static_cast<int>(i), false));
    }
  }
  InvalidateStateCaches();
}

void TRendererImpl::ReleaseDeviceObjects() {
  collectingResourceStats_ = false;
  toonShading_->ReleaseDeviceObjects();
  // The texture that is still bound may be of a kind that must not outlive a reset.
  InvalidateStateCaches();
  if (host::Device* device = GetD3D9Device()) device->SetTexture(nullptr);
}

void TRendererImpl::PauseLoader() {
  TLoader* loader = TLoader::Instance();
  if (!loader || std::exchange(loaderPaused_, true)) return;
  // The asset in hand may need the mutex to finish.
  const TMutexUnlocker unlocker(renderer_.GetMutex());
  loader->Pause();
}

void TRendererImpl::ResumeLoader() {
  TLoader* loader = TLoader::Instance();
  if (std::exchange(loaderPaused_, false) && loader) loader->Resume();
}

void TRendererImpl::InvalidateStateCaches() { deviceStates_->Invalidate(); }

void TRendererImpl::SetOption(const TString& key, const TString& value) {
  if (key == "failure") LogFormat("DirectX Failure: %s", value);
}

TString TRendererImpl::QueryStatus(const TString& key) {
  if (key != "gfxnull") return {};
  const bool hasGraphics = GetD3D9Device() || GetD3D9Object();
  return hasGraphics && GetSetting("shutdown") != "1" ? "0" : "1";
}

void TRendererImpl::EnableResourceQuery(bool on) {
  collectingResourceStats_ = on && ReadResourceStats();
  if (on && !collectingResourceStats_) {
    LogMessage(
        "Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that you're running the debug DX libs.");
  }
}

void TRendererImpl::DumpResourceStats() {
  const std::optional<host::ResourceStats> stats = collectingResourceStats_ ? ReadResourceStats() : std::nullopt;
  if (!stats) return;
  // The device never evicts a texture, so it never thrashes either.
  LogFormat(
      "This frame:\n"
      "Thrashing                           %9s\n"
      "Approx bytes downloaded by DX       %9d\n"
      "Number of objects evicted           %9d\n"
      "Number of objects created in VRAM   %9d\n"
      "Priority of last object evicted     %9d\n"
      "Number of objects on device         %9d\n"
      "Number of objects on device in VRAM %9d\n"
      "Persistent data:\n"
      "Number of objects in video memory   %9d\n"
      "Number of bytes in video memory     %9d\n"
      "Total managed objects               %9d\n"
      "Total bytes of managed objects      %9d\n",
      "false", stats->bytesUploadedThisFrame, 0, stats->createdInVideoMemoryThisFrame, 0, stats->textures,
      stats->texturesInVideoMemory, stats->texturesInVideoMemory, stats->bytesInVideoMemory, stats->textures,
      stats->bytes);
}

bool TRendererImpl::RequiresSquareTextures() { return GetD3D9DeviceCaps().squareTexturesOnly; }
bool TRendererImpl::RequiresPowerOfTwoTextures() { return GetD3D9DeviceCaps().powerOfTwoTexturesOnly; }
uint32_t TRendererImpl::GetMaxPrimitiveCount() { return GetD3D9DeviceCaps().maxPrimitiveCount; }

int64_t TRendererImpl::AdjustTextureMemory(int64_t delta) {
  int64_t before = textureMemory_;
  int64_t after = 0;
  do {
    after = std::max<int64_t>(before + delta, 0);
  } while (!textureMemory_.compare_exchange_weak(before, after));
  return after;
}

}  // namespace FH50
