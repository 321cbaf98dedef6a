#include "host/graphics/gldevice.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/window/window.h"

namespace host {
namespace {

constexpr uint32_t kLargestScratchSide = 32768;

bool IsLightIndex(int index) { return index >= 0 && index < kMaxLights; }

Rect Intersection(const Rect& a, const Rect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  return {x, y, static_cast<int>(std::max<int64_t>(right - x, 0)), static_cast<int>(std::max<int64_t>(bottom - y, 0))};
}

/// As ARGB; empty when the texture cannot be read.
std::vector<uint32_t> CopyPixels(Texture& texture) {
  const TextureDesc& desc = texture.Desc();
  LockedPixels locked;
  if (!GlTexture::Supports(desc.format) || Failed(texture.Lock(LockMode::kRead, locked))) return {};
  const size_t width = desc.width;
  std::vector<uint32_t> pixels(width * desc.height);
  for (int row = 0; row < desc.height; ++row) {
    std::memcpy(&pixels[row * width], locked.bits + ptrdiff_t{row} * locked.pitch, width * sizeof(uint32_t));
  }
  texture.Unlock();
  if (desc.format == Format::kX8R8G8B8) {
    for (uint32_t& pixel : pixels) pixel |= kAlphaBits;
  }
  return pixels;
}

}  // namespace

GlDevice::GlDevice(Window& window, std::unique_ptr<Surface> surface, Caps caps)
    : window_(window),
      surface_(std::move(surface)),
      caps_(std::move(caps)),
      pool_(std::make_shared<GlTexturePool>([this] { Flush(); })) {}

GlDevice::~GlDevice() { pool_->Close(); }

Result GlDevice::Reset(PresentParameters& parameters) {
  PresentParameters wanted = parameters;
  if (wanted.format == Format::kUnknown) wanted.format = Format::kX8R8G8B8;
  if (wanted.format != Format::kX8R8G8B8 || wanted.multisampleType != 0) return Result::kNotAvailable;
  if (wanted.windowed) {
    window_.SetFullScreen(std::nullopt);
    if (wanted.width == 0) wanted.width = window_.ClientSize().width;
    if (wanted.height == 0) wanted.height = window_.ClientSize().height;
  }
  const TextureDesc desc = {wanted.width, wanted.height, wanted.format, TextureKind::kRenderTarget};
  if (!Fits(desc)) return Result::kInvalidCall;
  if (!wanted.windowed) window_.SetFullScreen(Size{wanted.width, wanted.height});

  Flush();
  parameters_ = parameters = wanted;
  backBuffer_ = GlTexture::Create(pool_, desc);
  state_ = {};
  inScene_ = false;
  return SetRenderTarget(nullptr);
}

Result GlDevice::Present() {
  Flush();
  if (surface_->IsSeen()) {
    pipeline_.Show(*backBuffer_, surface_->DrawableSize());
  } else {
    glFlush();
  }
  surface_->Swap(parameters_.interval != PresentInterval::kImmediate);
  pool_->EndFrame();
  return Result::kOk;
}

Result GlDevice::SetCursorImage(Texture& image, Point hotSpot) {
  const std::vector<uint32_t> pixels = CopyPixels(image);
  if (pixels.empty()) return Result::kInvalidCall;
  window_.SetCursor({{image.Desc().width, image.Desc().height}, pixels}, hotSpot);
  return Result::kOk;
}

bool GlDevice::Fits(const TextureDesc& desc) const {
  const int64_t limit = desc.kind == TextureKind::kScratch ? kLargestScratchSide : caps_.maxTextureWidth;
  if (desc.kind == TextureKind::kCubeMap && desc.width != desc.height) return false;
  return desc.width > 0 && desc.height > 0 && desc.width <= limit && desc.height <= limit;
}

Result GlDevice::CreateTexture(const TextureDesc& desc, std::shared_ptr<Texture>& texture) {
  if (!GlTexture::Supports(desc.format) || !Fits(desc)) return Result::kInvalidCall;
  texture = GlTexture::Create(pool_, desc);
  return texture ? Result::kOk : Result::kOutOfMemory;
}

bool GlDevice::Owns(const Texture* texture) const {
  const auto* own = dynamic_cast<const GlTexture*>(texture);
  return own && own->BelongsTo(*pool_);
}

bool GlDevice::CanSample(const Texture* texture) const {
  if (!texture) return true;
  const TextureKind kind = texture->Desc().kind;
  return Owns(texture) && kind != TextureKind::kScratch && kind != TextureKind::kCubeMap;
}

Result GlDevice::SetRenderTarget(std::shared_ptr<Texture> target) {
  if (target && (!Owns(target.get()) || target->Desc().kind != TextureKind::kRenderTarget)) return Result::kInvalidCall;
  Flush();
  target_ = target ? std::static_pointer_cast<GlTexture>(target) : backBuffer_;
  const Size size = TargetSize();
  state_.viewport = {0, 0, size.width, size.height};
  if (state_.output.scissor) state_.output.scissor = Rect{0, 0, size.width, size.height};
  return Result::kOk;
}

std::vector<uint32_t> GlDevice::ReadBackBuffer() { return CopyPixels(*backBuffer_); }

Result GlDevice::BeginScene() {
  Flush();
  // Now, so that the pictures of a new screen can have the room of the old one's.
  pool_->DeleteReleased();
  return std::exchange(inScene_, true) ? Result::kInvalidCall : Result::kOk;
}

Result GlDevice::EndScene() {
  Flush();
  return std::exchange(inScene_, false) ? Result::kOk : Result::kInvalidCall;
}

Rect GlDevice::OpenArea() const {
  const Viewport& viewport = state_.viewport;
  const Rect whole = {0, 0, TargetSize().width, TargetSize().height};
  return Intersection(Intersection(whole, {viewport.x, viewport.y, viewport.width, viewport.height}),
                      state_.output.scissor.value_or(whole));
}

Result GlDevice::ClearColour(uint32_t argb) {
  Flush();
  pipeline_.ClearColour(*target_, OpenArea(), argb);
  return Result::kOk;
}

Result GlDevice::ClearDepth(float depth) {
  Flush();
  pipeline_.ClearDepth(*target_, OpenArea(), depth);
  return Result::kOk;
}

bool GlDevice::CanDraw(const Geometry& geometry) const {
  if (!inScene_ || (!geometry.vertices && geometry.vertexCount > 0)) return false;
  if (geometry.primitive < Primitive::kPointList || geometry.primitive > Primitive::kTriangleFan) return false;
  uint16_t highest = 0;
  for (const uint16_t index : geometry.indices) highest = std::max(highest, index);
  return geometry.indices.empty() || highest < geometry.vertexCount;
}

bool GlDevice::DrawsNothing(const Geometry& geometry) const {
  return geometry.vertexCount == 0 || state_.viewport.width == 0 || state_.viewport.height == 0;
}

Result GlDevice::Draw(const Geometry& geometry) {
  if (!CanDraw(geometry)) return Result::kInvalidCall;
  if (DrawsNothing(geometry)) return Result::kOk;
  if (geometry.layout == VertexLayout::kScreen) return DrawInPixels(geometry);
  Flush();
  return pipeline_.Draw(*target_, state_, geometry);
}

Result GlDevice::DrawInPixels(const Geometry& geometry) {
  // These vertices bypass the viewport, so the scissor test has to keep them inside it.
  OutputState output = state_.output;
  output.scissor = OpenArea();
  if (!state_.texture) {
    if (spanOutput_ != output) Flush();
    spanOutput_ = output;
    if (spans_.Add(geometry, TargetSize())) return Result::kOk;
  }
  Flush();
  PipelineState state = state_;
  state.output = output;
  return pipeline_.Draw(*target_, state, geometry);
}

Result GlDevice::DrawToon(const Geometry& geometry, const ToonShading& shading) {
  const Texture* normals = shading.normals.get();
  if (!CanDraw(geometry) || geometry.layout != VertexLayout::kLit || !CanSample(shading.texture.get()) ||
      !CanSample(shading.ramp.get()) ||
      (normals && (!Owns(normals) || normals->Desc().kind != TextureKind::kCubeMap))) {
    return Result::kInvalidCall;
  }
  if (DrawsNothing(geometry)) return Result::kOk;
  Flush();
  return pipeline_.DrawToon(*target_, state_, geometry, shading);
}

void GlDevice::Flush() {
  surface_->MakeCurrent();
  if (!spans_.IsEmpty()) pipeline_.DrawSpans(*target_, spanOutput_, spans_);
}

Result GlDevice::SetViewport(const Viewport& viewport) {
  if (std::min({viewport.x, viewport.y, viewport.width, viewport.height}) < 0) return Result::kInvalidCall;
  state_.viewport = viewport;
  return Result::kOk;
}

void GlDevice::SetTransform(Transform which, const Matrix& matrix) {
  state_.transforms[static_cast<size_t>(which)] = matrix;
}

Result GlDevice::SetTexture(std::shared_ptr<Texture> texture) {
  const bool usable = CanSample(texture.get());
  state_.texture = usable ? std::static_pointer_cast<GlTexture>(std::move(texture)) : nullptr;
  return usable ? Result::kOk : Result::kInvalidCall;
}

void GlDevice::SetAddressModes(int stage, AddressMode u, AddressMode v) {
  if (stage == kMainStage) state_.mainAddressing = {u, v};
  if (stage == kRampStage) state_.rampAddressing = {u, v};
}

Result GlDevice::SetLight(int index, const Light& light) {
  if (!IsLightIndex(index) || light.type == LightType::kInvalid) return Result::kInvalidCall;
  state_.lighting.lights[index] = light;
  return Result::kOk;
}

Result GlDevice::EnableLight(int index, bool on) {
  if (!IsLightIndex(index)) return Result::kInvalidCall;
  state_.lighting.enabled[index] = on;
  return Result::kOk;
}

}  // namespace host
