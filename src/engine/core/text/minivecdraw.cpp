#include "engine/core/text/minivecdraw.h"

#include <algorithm>

#include "engine/core/math/convert.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"

namespace FH50 {
namespace {

std::unique_ptr<TQmMiniVecDraw> instance;

uint8_t ToByte(float component) { return SaturateTo<uint8_t>(component * 255); }

}  // namespace

TQmMiniVecDraw::TQmMiniVecDraw() { vertices_.fill({{0, 0, 0.1f}, 0.5f, {}, {}}); }

TQmMiniVecDraw& TQmMiniVecDraw::Instance() {
  if (!instance) {
    instance.reset(new TQmMiniVecDraw);
    instance->Calibrate();
  }
  return *instance;
}

void TQmMiniVecDraw::Destroy() { instance.reset(); }

void TQmMiniVecDraw::Begin(float x, float y, const std::shared_ptr<TTexture>& target) {
  penX_ = TruncateToInt(x * kSubPixels);
  penY_ = TruncateToInt(y * kSubPixels);
  cache_.Trim();
  if (target != target_) {
    End();
    if (target) LockTarget(target, LockMode::kReadWrite);
  }
  if (!target) TRenderer::Instance().Get2dEffect()->SetTexture(nullptr);
}

void TQmMiniVecDraw::End() {
  Flush();
  if (targetPixels_) target_->Unlock();
  target_.reset();
  targetPixels_ = {};
}

void TQmMiniVecDraw::LockTarget(const std::shared_ptr<TTexture>& target, LockMode mode) {
  target_ = target;
  targetWidth_ = target->GetWidth();
  targetHeight_ = target->GetHeight();
  targetPixels_ = target->Lock(mode);
}

void TQmMiniVecDraw::SetColour(uint8_t slot, const TColor& colour, float alphaFactor) {
  constexpr int kSamples = kSubPixels * kSubPixels;
  const int alpha = ToByte(colour.a * alphaFactor);
  TColor32 shade(ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 0);
  for (int level = 0; level < kCoverageLevels; ++level) {
    const int weight = level < kSamples ? (level + 1) * 256 / kSamples : 255;
    shade.SetA(static_cast<uint8_t>(alpha * weight / 256));
    ramps_[BufferOfSlot(slot)][level] = shade;
  }
}

void TQmMiniVecDraw::DrawGlyph(TByteSpan outline, const TShapeTransform& transform, int x, int y) {
  DrawShape(cache_.Get(outline, transform, (penX_ + x) & 3, (penY_ + y) & 3), (penX_ + x) >> 2, (penY_ + y) >> 2);
}

void TQmMiniVecDraw::DrawOutline(TByteSpan outline, const TShapeTransform& transform, int x, int y) {
  DrawShape(cache_.Rasterise(outline, transform, (penX_ + x) & 3, (penY_ + y) & 3), (penX_ + x) >> 2, (penY_ + y) >> 2);
}

void TQmMiniVecDraw::DrawShape(const TGlyphShape& shape, int64_t x, int64_t y) {
  // Unless the shape defines its further fills, they are transparent. They all have the same buffer.
  ramps_[BufferOfSlot(kTransparentSlot)].fill({});
  uint8_t slot = kFillSlot;
  for (const TColor& colour : shape.colours) SetColour(slot++, colour, 1);

  const float left = static_cast<float>(x);
  const float top = static_cast<float>(y);
  for (const TSpan& span : shape.spans) {
    const TColor32 colour = ramps_[span.buffer][span.level];
    if (colour.GetA() == 0) continue;
    if (target_) {
      BlendIntoTarget(x + span.start, x + span.end, y + span.row, colour);
    } else {
      AddLine(left + span.start, left + span.end, top + span.row, colour);
    }
  }
}

void TQmMiniVecDraw::AddLine(float start, float end, float row, TColor32 colour) {
  TScreenVertex& from = vertices_[vertexCount_];
  TScreenVertex& to = vertices_[vertexCount_ + 1];
  from.position.x = start + offsets_.startX;
  to.position.x = end + offsets_.endX;
  from.position.y = to.position.y = row + offsets_.y;
  from.colour = to.colour = colour;
  vertexCount_ += 2;
  if (vertexCount_ >= vertexCapacity_) Flush();
}

void TQmMiniVecDraw::Flush() {
  if (vertexCount_ == 0) return;
  TRenderer::Instance().DrawVertices(Primitive::kLineList, TVertexArrayRef::FromType3(vertices_.data(), vertexCount_));
  vertexCount_ = 0;
}

void TQmMiniVecDraw::BlendIntoTarget(int64_t start, int64_t end, int64_t row, TColor32 colour) {
  if (!targetPixels_ || row < 0 || row >= targetHeight_) return;
  const int alpha = colour.GetA();
  const auto mix = [alpha](int under, int over) {
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha) / 255);
  };
  TColor32* const pixels = targetPixels_.Row(static_cast<int>(row));
  for (int64_t x = std::max<int64_t>(start, 0); x < std::min<int64_t>(end, targetWidth_); ++x) {
    const TColor32 under = pixels[x];
    pixels[x] = TColor32(mix(under.GetR(), colour.GetR()), mix(under.GetG(), colour.GetG()),
                         mix(under.GetB(), colour.GetB()), under.GetA());
  }
}

}  // namespace FH50
