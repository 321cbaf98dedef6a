#include "host/graphics/gldevice.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/window/window.h"

namespace host {
namespace {

constexpr uint32_t kLargestScratchSide = 32768;
/// Beyond this a frame's steps are no longer copied, and the next frame is not compared with it.
constexpr size_t kMostCopiedBytes = size_t{8} << 20;
/// While frames go on differing, at most this many in a row are not copied. A still screen is found at most so many
/// frames after it begins, and a busy one copies one frame in one more than this.
constexpr int kMostFramesBetweenCopies = 15;

bool IsLightIndex(int index) { return index >= 0 && index < kMaxLights; }

Rect Intersection(const Rect& a, const Rect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  return {x, y, static_cast<int>(std::max<int64_t>(right - x, 0)), static_cast<int>(std::max<int64_t>(bottom - y, 0))};
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.width == 0 || inner.height == 0 ||
         (inner.x >= outer.x && inner.y >= outer.y &&
          int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
          int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height);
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
  ForgetFrames();
  ChangeSettings() = {};
  inScene_ = false;
  return SetRenderTarget(nullptr);
}

bool GlDevice::Step::Matches(Kind otherKind, const GlTexture* otherTexture, const Geometry& geometry,
                             uint32_t otherArgb, float otherDepth) const {
  const size_t bytes = geometry.vertexCount * VertexSize(geometry.layout);
  return kind == otherKind && textureId == (otherTexture ? otherTexture->Id() : 0) &&
         textureVersion == (otherTexture ? otherTexture->Version() : 0) && primitive == geometry.primitive &&
         layout == geometry.layout && vertexCount == geometry.vertexCount && argb == otherArgb && depth == otherDepth &&
         std::ranges::equal(indices, geometry.indices) &&
         (bytes == 0 || std::memcmp(vertices.data(), geometry.vertices, bytes) == 0);
}

Result GlDevice::Present() {
  surface_->MakeCurrent();
  const bool repeated = keeping_ == Keeping::kMatching && stepsComplete_ && stepCount_ == lastStepCount_;
  if (keeping_ == Keeping::kMatching && !repeated) StopMatching();
  DrawHeldSpans();
  KeepFrame(repeated);
  const bool synchronised = parameters_.interval != PresentInterval::kImmediate;
  if (repeated && surface_->Keep(synchronised)) {
    pool_->EndFrame();
    return Result::kOk;
  }

  if (surface_->IsSeen()) {
    pipeline_.Show(*backBuffer_, surface_->DrawableSize());
  } else {
    glFlush();
  }
  surface_->Swap(synchronised);
  pool_->EndFrame();
  return Result::kOk;
}

void GlDevice::KeepFrame(bool repeated) {
  if (repeated) {
    // The textures may go: what they were is all that the next frame is compared with.
    for (size_t i = 0; i < stepCount_; ++i) steps_[i].texture.reset();
    framesBetweenCopies_ = framesUntilCopy_ = 0;
  } else if (stepCount_ > 0 || !stepsComplete_) {
    lastStepCount_ = stepCount_;
    lastStepsKnown_ = stepsComplete_;
    if (lastStepsKnown_) {
      framesBetweenCopies_ = std::min(2 * framesBetweenCopies_ + 1, kMostFramesBetweenCopies);
      framesUntilCopy_ = framesBetweenCopies_;
    } else if (framesUntilCopy_ > 0) {
      --framesUntilCopy_;
    }
  }
  stepCount_ = copiedBytes_ = 0;
  stepsComplete_ = true;
  frameCleared_ = false;
  BeginFrame();
}

void GlDevice::BeginFrame() {
  if (lastStepsKnown_) {
    keeping_ = Keeping::kMatching;
  } else {
    keeping_ = framesUntilCopy_ == 0 ? Keeping::kCopying : Keeping::kDrawing;
  }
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
  PipelineState& settings = ChangeSettings();
  settings.viewport = {0, 0, size.width, size.height};
  if (settings.output.scissor) settings.output.scissor = Rect{0, 0, size.width, size.height};
  return Result::kOk;
}

std::vector<uint32_t> GlDevice::ReadBackBuffer() { return CopyPixels(*backBuffer_); }

Result GlDevice::BeginScene() {
  surface_->MakeCurrent();
  // Now, so that the pictures of a new screen can have the room of the old one's.
  pool_->DeleteReleased();
  return std::exchange(inScene_, true) ? Result::kInvalidCall : Result::kOk;
}

Result GlDevice::EndScene() { return std::exchange(inScene_, false) ? Result::kOk : Result::kInvalidCall; }

Rect GlDevice::OpenArea(const PipelineState& state) const {
  const Viewport& viewport = state.viewport;
  const Rect whole = {0, 0, TargetSize().width, TargetSize().height};
  return Intersection(Intersection(whole, {viewport.x, viewport.y, viewport.width, viewport.height}),
                      state.output.scissor.value_or(whole));
}

Result GlDevice::ClearColour(uint32_t argb) { return Hold(Step::Kind::kClearColour, {}, argb, 0); }

Result GlDevice::ClearDepth(float depth) { return Hold(Step::Kind::kClearDepth, {}, 0, depth); }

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
  return Hold(Step::Kind::kDraw, geometry, 0, 0);
}

Result GlDevice::Hold(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth) {
  if (target_ != backBuffer_) {
    Flush();
    target_->NoteDrawnInto();
    return DrawNow(kind, state_, geometry, argb, depth, UINT64_MAX);
  }
  // Where the back buffer is discarded at each presenting, no frame rests on what the one before left.
  const bool startsAfresh = parameters_.swapEffect == SwapEffect::kDiscard;
  // A step that matches draws a texture at the version that the frame before drew, which OpenGL holds still: the
  // texture cannot have been uploaded since without its version moving on.
  if (keeping_ == Keeping::kMatching && MatchesNextStep(kind, geometry, argb, depth)) {
    Step& step = steps_[stepCount_++];
    step.texture = state_.texture;
    if (!startsAfresh) CheckStartsAfresh(kind);
    return TakeHeldFailure(kind);
  }
  if (keeping_ == Keeping::kMatching) StopMatching();
  // Taken before the texture is drawn: should it change meanwhile, the next frame differs.
  const uint64_t textureVersion = state_.texture ? state_.texture->Version() : 0;
  const Result result = DrawNow(kind, state_, geometry, argb, depth, UINT64_MAX);
  if (Failed(result)) {
    // The back buffer lacks this step, so the next frame cannot be taken as one that it already shows.
    keeping_ = Keeping::kDrawing;
    stepsComplete_ = false;
    return result;
  }
  if (keeping_ == Keeping::kCopying) {
    if (!startsAfresh) CheckStartsAfresh(kind);
    Copy(kind, geometry, argb, depth, textureVersion);
  } else {
    stepsComplete_ = false;
  }
  return TakeHeldFailure(kind);
}

Result GlDevice::TakeHeldFailure(Step::Kind kind) {
  return kind == Step::Kind::kDraw ? std::exchange(heldFailure_, Result::kOk) : Result::kOk;
}

bool GlDevice::MatchesNextStep(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth) {
  if (stepCount_ >= lastStepCount_) return false;
  const Step& step = steps_[stepCount_];
  return step.Matches(kind, state_.texture.get(), geometry, argb, depth) && SettingsAre(step.state);
}

bool GlDevice::SettingsAre(const std::shared_ptr<const PipelineState>& settings) {
  if (settings == heldState_ && heldSettingsVersion_ == settingsVersion_) return true;
  std::shared_ptr<GlTexture> texture = std::exchange(state_.texture, nullptr);
  const bool same = *settings == state_;
  state_.texture = std::move(texture);
  if (same) {
    heldState_ = settings;
    heldSettingsVersion_ = settingsVersion_;
  }
  return same;
}

void GlDevice::StopMatching() {
  bool drawn = true;
  for (size_t i = 0; i < stepCount_; ++i) {
    const Result result = DrawStep(steps_[i]);
    if (Failed(result)) {
      drawn = false;
      if (heldFailure_ == Result::kOk) heldFailure_ = result;
    }
    steps_[i].texture.reset();
  }
  keeping_ = drawn && framesUntilCopy_ == 0 ? Keeping::kCopying : Keeping::kDrawing;
  if (!drawn) stepsComplete_ = false;
}

void GlDevice::Copy(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth, uint64_t textureVersion) {
  if (stepCount_ == steps_.size()) steps_.emplace_back();
  Step& step = steps_[stepCount_++];
  const auto* vertices = static_cast<const uint8_t*>(geometry.vertices);
  step.kind = kind;
  step.state = CurrentSettings();
  step.textureId = state_.texture ? state_.texture->Id() : 0;
  step.textureVersion = textureVersion;
  step.primitive = geometry.primitive;
  step.layout = geometry.layout;
  step.vertices.assign(vertices, vertices + geometry.vertexCount * VertexSize(geometry.layout));
  step.vertexCount = geometry.vertexCount;
  step.indices.assign(geometry.indices.begin(), geometry.indices.end());
  step.argb = argb;
  step.depth = depth;
  copiedBytes_ += sizeof(Step) + step.vertices.size() + step.indices.size() * sizeof(uint16_t);
  if (copiedBytes_ > kMostCopiedBytes) {
    keeping_ = Keeping::kDrawing;
    stepsComplete_ = false;
  }
}

const std::shared_ptr<const PipelineState>& GlDevice::CurrentSettings() {
  if (heldState_ && heldSettingsVersion_ == settingsVersion_) return heldState_;
  std::shared_ptr<GlTexture> texture = std::exchange(state_.texture, nullptr);
  if (!heldState_ || *heldState_ != state_) heldState_ = std::make_shared<const PipelineState>(state_);
  state_.texture = std::move(texture);
  heldSettingsVersion_ = settingsVersion_;
  return heldState_;
}

void GlDevice::CheckStartsAfresh(Step::Kind kind) {
  const Rect area = OpenArea(state_);
  if (!frameCleared_) {
    frameCleared_ = kind == Step::Kind::kClearColour;
    clearedArea_ = area;
    if (kind == Step::Kind::kDraw) stepsComplete_ = false;
  } else if (!Contains(clearedArea_, area)) {
    stepsComplete_ = false;
  }
}

Result GlDevice::DrawStep(const Step& step) {
  PipelineState state = *step.state;
  state.texture = step.texture;
  return DrawNow(step.kind, state, step.GetGeometry(), step.argb, step.depth, step.textureVersion);
}

Result GlDevice::DrawNow(Step::Kind kind, const PipelineState& state, const Geometry& geometry, uint32_t argb,
                         float depth, uint64_t textureVersion) {
  switch (kind) {
    case Step::Kind::kClearColour:
      DrawHeldSpans();
      pipeline_.ClearColour(*target_, OpenArea(state), argb);
      return Result::kOk;
    case Step::Kind::kClearDepth:
      DrawHeldSpans();
      pipeline_.ClearDepth(*target_, OpenArea(state), depth);
      return Result::kOk;
    case Step::Kind::kDraw: break;
  }
  if (geometry.layout == VertexLayout::kScreen) return DrawInPixels(state, geometry, textureVersion);
  DrawHeldSpans();
  return pipeline_.Draw(*target_, state, geometry, textureVersion);
}

void GlDevice::DrawHeldSpans() {
  surface_->MakeCurrent();
  if (!spans_.IsEmpty()) pipeline_.DrawSpans(*target_, spanOutput_, spans_);
}

void GlDevice::ForgetFrames() {
  for (Step& step : steps_) step.texture.reset();
  stepCount_ = lastStepCount_ = copiedBytes_ = 0;
  framesBetweenCopies_ = framesUntilCopy_ = 0;
  lastStepsKnown_ = frameCleared_ = false;
  stepsComplete_ = true;
  BeginFrame();
}

Result GlDevice::DrawInPixels(const PipelineState& state, const Geometry& geometry, uint64_t textureVersion) {
  // These vertices bypass the viewport, so the scissor test has to keep them inside it.
  OutputState output = state.output;
  output.scissor = OpenArea(state);
  if (!state.texture) {
    if (spanOutput_ != output) DrawHeldSpans();
    spanOutput_ = output;
    if (spans_.Add(geometry, TargetSize())) return Result::kOk;
  }
  DrawHeldSpans();
  PipelineState drawState = state;
  drawState.output = output;
  return pipeline_.Draw(*target_, drawState, geometry, textureVersion);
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
  if (target_ == backBuffer_) {
    keeping_ = Keeping::kDrawing;
    stepsComplete_ = false;
  } else {
    target_->NoteDrawnInto();
  }
  return pipeline_.DrawToon(*target_, state_, geometry, shading);
}

void GlDevice::Flush() {
  surface_->MakeCurrent();
  if (keeping_ == Keeping::kMatching && stepCount_ > 0) StopMatching();
  DrawHeldSpans();
}

Result GlDevice::SetViewport(const Viewport& viewport) {
  if (std::min({viewport.x, viewport.y, viewport.width, viewport.height}) < 0) return Result::kInvalidCall;
  ChangeSettings().viewport = viewport;
  return Result::kOk;
}

void GlDevice::SetTransform(Transform which, const Matrix& matrix) {
  ChangeSettings().transforms[static_cast<size_t>(which)] = matrix;
}

Result GlDevice::SetTexture(std::shared_ptr<Texture> texture) {
  const bool usable = CanSample(texture.get());
  state_.texture = usable ? std::static_pointer_cast<GlTexture>(std::move(texture)) : nullptr;
  return usable ? Result::kOk : Result::kInvalidCall;
}

void GlDevice::SetAddressModes(int stage, AddressMode u, AddressMode v) {
  if (stage == kMainStage) ChangeSettings().mainAddressing = {u, v};
  if (stage == kRampStage) ChangeSettings().rampAddressing = {u, v};
}

Result GlDevice::SetLight(int index, const Light& light) {
  if (!IsLightIndex(index) || light.type == LightType::kInvalid) return Result::kInvalidCall;
  ChangeSettings().lighting.lights[index] = light;
  return Result::kOk;
}

Result GlDevice::EnableLight(int index, bool on) {
  if (!IsLightIndex(index)) return Result::kInvalidCall;
  ChangeSettings().lighting.enabled[index] = on;
  return Result::kOk;
}

}  // namespace host
