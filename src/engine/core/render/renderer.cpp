// The renderer's frames, blocks and draw calls. Its viewport, transforms and lights are in rendererspace.cpp.

#include "engine/core/render/renderer.h"

#include <utility>

#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/framestatistics.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/core/textures/texturetracker.h"
#include "engine/platform/graphics/rendererimpl.h"

namespace FH50 {
namespace {

constexpr float kNearDepth = 0;
constexpr float kFarDepth = 1;

TRenderer* instance = nullptr;

/// Comparing first spares every draw the two atomic operations of assigning a shared pointer to itself.
void AssignIfOther(std::shared_ptr<TTexture>& slot, const std::shared_ptr<TTexture>& texture) {
  if (slot != texture) slot = texture;
}

}  // namespace

TRenderer& TRenderer::Instance() {
  if (!instance) instance = new TRenderer();
  return *instance;
}

void TRenderer::DestroyInstance() {
  delete instance;
  instance = nullptr;
}

TRenderer::TRenderer()
    : implementation_(std::make_unique<TRendererImpl>(*this)),
      drawCache_(*implementation_),
      statistics_(std::make_unique<TFrameStatistics>()),
      effect2d_(MakeT2dEffect()) {
  TLoader::SetRendererLink({&mutex_, [this] { return QueryStatus("gfxnull") == "1"; }});
}

TRenderer::~TRenderer() {
  TLoader::SetRendererLink({});
  TTextureTracker::Instance().Clear();
  // The device's last callbacks still find the rest of the renderer whole.
  implementation_.reset();
}

bool TRenderer::BeginDraw() {
  if (drawing_) return false;
  TTextureTracker::Instance().BeginFrame();
  mutex_.Lock();
  drawing_ = implementation_->BeginScene();
  if (!drawing_) mutex_.Unlock();
  return drawing_;
}

void TRenderer::EndDraw() {
  if (!drawing_ || inRenderTarget_) return;
  drawCache_.Flush();
  statistics_->AddFrame(GetEngineTime(), TTextureTracker::Instance().GetFrameBytes());
  if (overlayVisible_) {
    statistics_->DrawOverlay(*this);
    drawCache_.Flush();
  }
  implementation_->EndScene();
  drawing_ = false;
  mutex_.Unlock();
}

bool TRenderer::BeginRenderTarget(const std::shared_ptr<TTexture>& target) {
  drawCache_.Flush();
  if (drawing_ || !target) return false;
  mutex_.Lock();
  if (!implementation_->BeginRenderTarget(*target)) {
    mutex_.Unlock();
    return false;
  }
  drawing_ = inRenderTarget_ = true;
  projectionSetBy2d_ = false;
  ClearDepth(kFarDepth);
  return true;
}

void TRenderer::EndRenderTarget() {
  if (!inRenderTarget_) return;
  drawCache_.Flush();
  implementation_->EndRenderTarget();
  drawing_ = inRenderTarget_ = false;
  projectionSetBy2d_ = false;
  mutex_.Unlock();
}

bool TRenderer::MayBeginBlock(const char* name) const {
  if (in2d_ || in3d_) {
    LogFormat("%s called when already in %s state", name, in2d_ ? "Begin2d" : "Begin3d");
    return false;
  }
  if (!drawing_) LogFormat("ERROR: Calling %s outside of a BeginDraw or BeginRenderTarget block!", name);
  return drawing_;
}

bool TRenderer::Begin2d() {
  if (!MayBeginBlock("Begin2d")) return false;
  SetEffect(effect2d_);
  Reset2dEffect();
  Restore2dTransforms();
  viewSetBy2d_ = worldSetBy2d_ = true;
  if (!device2dReady_) device2dReady_ = implementation_->Set2dDeviceStates();
  in2d_ = device2dReady_;
  if (!projectionSetBy2d_) {
    SetOrthoProjection(kNearDepth, kFarDepth);
    projectionSetBy2d_ = true;
  }
  return in2d_;
}

void TRenderer::End2d() {
  if (!in2d_) return LogMessage("End2d called when not in Begin2d state");
  if (!drawing_) LogMessage("ERROR: Calling End2d after EndDraw or EndRenderTarget!");
  Restore2dTransforms();
  in2d_ = false;
}

void TRenderer::Reset2dEffect() {
  effect2d_->SetColourWrite(true);
  effect2d_->SetAlphaWrite(true);
  effect2d_->SetAddressModes(AddressMode::kClamp, AddressMode::kClamp);
  effect2d_->SetBlendMode(BlendMode::kBlendNormal);
  effect2d_->SetFilter(TextureFilter::kLinear);
  effect2d_->SetDepthTest(false);
  effect2d_->SetDepthWrite(false);
  effect2d_->SetCullMode(CullMode::kNone);
}

void TRenderer::Restore2dTransforms() {
  if (!viewSetBy2d_) SetViewTransform(kIdentityMat4);
  if (!worldSetBy2d_) SetWorldTransform(kIdentityMat4);
}

bool TRenderer::Begin3d() {
  if (!MayBeginBlock("Begin3d")) return false;
  device2dReady_ = false;
  SetViewTransform(kIdentityMat4);
  SetWorldTransform(kIdentityMat4);
  SetProjectionTransform(kIdentityMat4);
  in3d_ = implementation_->Set3dDeviceStates();
  return in3d_;
}

void TRenderer::End3d() {
  if (!in3d_) return LogMessage("End3d called when not in Begin3d state");
  if (!drawing_) LogMessage("Calling End3d after EndDraw or EndRenderTarget!");
  SetWorldTransform(kIdentityMat4);
  SetViewTransform(kIdentityMat4);
  in3d_ = false;
}

void TRenderer::SetEffect(const std::shared_ptr<TEffect>& effect) {
  if (in2d_ || effect == currentEffect_) return;
  drawCache_.Flush();
  currentEffect_ = effect;
}

const std::shared_ptr<TTexture>& TRenderer::SetTexture(const std::shared_ptr<TTexture>& texture) {
  if (texture) {
    texture->EnsureLoaded();
    if (texture != boundTexture_) {
      if (auto* animation = ClassCast<TAnimatedTexture>(texture.get())) {
        return SetTexture(ClassCast<TProxyTexture>(animation->GetCurrentFrame()));
      }
      if (texture->IsCpuOnly()) return SetTexture(nullptr);
    }
  }
  if (texture == boundTexture_) return boundTexture_;

  // Pictures that share a page share a batch.
  const auto* proxy = ClassCast<TProxyTexture>(texture.get());
  const std::shared_ptr<TTexture>& page = proxy ? proxy->GetTarget() : texture;
  if (page != boundPageTexture_) {
    drawCache_.Flush();
    boundPageTexture_ = page;
    if (auto* surface = ClassCast<TSurfaceTexture>(page.get())) surface->RecoverPixels();
  }
  return boundTexture_ = texture;
}

template <typename AddToCache>
void TRenderer::DrawPasses(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices,
                           AddToCache addToCache) {
  TRendererState& state = implementation_->GetState();
  // A sprite with a blend mode of its own changes the 2-D effect and changes it back. A run of them is one batch.
  if (currentEffect_ && currentEffect_->HasChanged() && !(in2d_ && effect2d_->IsAppliedTo(state))) drawCache_.Flush();
  for (TEffect* pass = currentEffect_.get(); pass; pass = pass->GetNextEffect().get()) {
    // In a chain even the first pass differs from the one before it: the last of the previous draw.
    if (currentEffect_->GetNextEffect()) drawCache_.Flush();
    AssignIfOther(state.texture, SetTexture(pass->GetTexture()));
    if (pass->Apply(state, *this)) {
      addToCache();
    } else {
      pass->Draw(*this, primitive, vertices, indices);
    }
  }
}

void TRenderer::DrawVertices(Primitive primitive, const TVertexArrayRef& vertices) {
  if (!in2d_ && !in3d_) return LogMessage("DrawVertices called when not in Begin2d or Begin3d state");
  DrawPasses(primitive, vertices, {}, [&] { drawCache_.Add(primitive, vertices); });
}

void TRenderer::DrawIndexedVertices(Primitive primitive, const TVertexArrayRef& vertices,
                                    std::span<const uint16_t> indices) {
  if (!in2d_ && !in3d_) return LogMessage("DrawIndexedVertices called when not in Begin2d or Begin3d state");
  DrawPasses(primitive, vertices, indices, [&] { drawCache_.AddIndexed(primitive, vertices, indices); });
}

void TRenderer::FillRect(const TRect& rect, const TColor& colour, const std::shared_ptr<TTexture>& target) {
  drawCache_.Flush();
  if (!target) {
    FillCurrentTarget(rect, colour);
  } else if (target->IsRenderTarget()) {
    FillRenderTarget(rect, colour, target);
  } else {
    implementation_->FillRect(TRect::Intersection(rect, target->GetBounds()), colour, target.get());
  }
  projectionSetBy2d_ = false;
}

void TRenderer::FillCurrentTarget(const TRect& rect, const TColor& colour) {
  const TRect viewport = GetViewport();
  const TRect local = TRect::Intersection(rect, {0, 0, viewport.Width(), viewport.Height()});
  if (local.IsEmpty()) return;
  const TRect bounds = inRenderTarget_ ? implementation_->GetTargetRect() : TRect(0, 0, screenWidth_, screenHeight_);
  implementation_->FillRect(TRect::Intersection(local.Moved(viewport.left, viewport.top), bounds), colour, nullptr);
}

void TRenderer::FillRenderTarget(const TRect& rect, const TColor& colour, const std::shared_ptr<TTexture>& target) {
  // A render target starts with all of itself as viewport and clip rectangle, so neither needs a push.
  if (!BeginRenderTarget(target)) {
    return LogMessage("Attempt to draw to a render target texture with FillRect, and BeginRenderTarget() failed");
  }
  FillCurrentTarget(rect, colour);
  EndRenderTarget();
}

void TRenderer::ClearDepth(float z) {
  drawCache_.Flush();
  implementation_->ClearDepth(z);
}

void TRenderer::SetOption(const TString& key, const TString& value) {
  if (key == "initcache") {
    drawCache_.Init();
    // This follows every reset and change of mode, after which the device has forgotten the 2-D set-up.
    viewSetBy2d_ = worldSetBy2d_ = projectionSetBy2d_ = device2dReady_ = false;
    boundTexture_ = boundPageTexture_ = nullptr;
    return;
  }
  if (key == "width") screenWidth_ = value.ToInt();
  if (key == "height") screenHeight_ = value.ToInt();
  if (key == "fps") overlayVisible_ = value.ToInt() != 0;
  implementation_->SetOption(key, value);
}

TString TRenderer::QueryStatus(const TString& key) const { return TRendererImpl::QueryStatus(key); }

bool TRenderer::ToggleStatsOverlay() { return std::exchange(overlayVisible_, !overlayVisible_); }

}  // namespace FH50
