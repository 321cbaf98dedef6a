#include "engine/core/text/glyphcache.h"

#include <algorithm>
#include <bit>

#include "engine/core/text/mvecformat.h"

namespace FH50 {
namespace {

constexpr size_t kMostCachedBytes = 32 << 20;

/// Turns the commands of an outline into edges and strokes.
class OutlineDecoder {
 public:
  OutlineDecoder(TByteSpan outline, TSpanRasteriser& rasteriser, std::vector<TColor>& colours)
      : reader_(outline), rasteriser_(rasteriser), colours_(colours) {}

  void Run() {
    while (RunCommand()) {
    }
  }

 private:
  static constexpr size_t kMostColours = StrokeSlot(kStrokeCount) - kFillSlot;

  bool RunCommand() {
    switch (static_cast<mvec::Command>(reader_.ReadU8())) {
      case mvec::Command::kNewLayer: StartLayer(); return true;
      case mvec::Command::kFillA: fillA_ = ReadFill(); return true;
      case mvec::Command::kFillB: fillB_ = ReadFill(); return true;
      case mvec::Command::kMoveTo: pen_ = ReadPoint(); return true;
      case mvec::Command::kLineTo: LineTo(ReadPoint()); return true;
      case mvec::Command::kCurveTo: ReadCurve(); return true;
      case mvec::Command::kDefineColour: ReadColour(); return true;
      default: return false;
    }
  }

  void StartLayer() {
    if (layer_ < UINT8_MAX) ++layer_;
    colourBase_ = colours_.size();
    fillA_ = fillB_ = kTransparentSlot;
  }

  uint8_t ReadFill() {
    const uint8_t number = reader_.ReadU8();
    return number == 0 ? kTransparentSlot : static_cast<uint8_t>(number + colourBase_);
  }

  void ReadColour() {
    const TByteSpan rgb = reader_.ReadBytes(3);
    if (reader_.Ok() && colours_.size() < kMostColours) colours_.emplace_back(rgb[0], rgb[1], rgb[2], 255);
  }

  TVec2 ReadPoint() {
    const float x = reader_.ReadI16();
    const float y = reader_.ReadI16();
    return TVec2(x, y) / mvec::kStepsPerUnit;
  }

  void ReadCurve() {
    const TVec2 start = pen_;
    const TVec2 control = ReadPoint();
    const TVec2 end = ReadPoint();
    for (int step = 1; step < mvec::kLinesPerCurve; ++step) {
      const float t = static_cast<float>(step) / mvec::kLinesPerCurve;
      LineTo(start + 2 * t * (control - start) + t * t * (end - 2 * control + start));
    }
    LineTo(end);
  }

  void LineTo(TVec2 to) {
    if (!reader_.Ok()) return;
    for (int stroke = 0; stroke < kStrokeCount; ++stroke) rasteriser_.AddStroke(pen_, to, stroke);
    rasteriser_.AddEdge(pen_, to, fillA_ != kTransparentSlot ? fillA_ : fillB_, layer_);
    pen_ = to;
  }

  TByteReader reader_;
  TSpanRasteriser& rasteriser_;
  std::vector<TColor>& colours_;
  TVec2 pen_;
  uint8_t layer_ = kFirstFillLayer;
  uint8_t fillA_ = kTransparentSlot;
  uint8_t fillB_ = kTransparentSlot;
  size_t colourBase_ = 0;
};

}  // namespace

size_t TGlyphCache::KeyHash::operator()(const TGlyphKey& key) const {
  constexpr size_t kMultiplier = 1000003;
  size_t hash = (reinterpret_cast<uintptr_t>(key.outline) * kSubPixels + key.phaseX) * kSubPixels + key.phaseY;
  // Adding 0 makes the two zeros, which compare equal, hash alike.
  for (float value : {key.transform.scaleY, key.transform.sin}) {
    hash = hash * kMultiplier + std::bit_cast<uint32_t>(value + 0.0f);
  }
  return hash;
}

const TGlyphShape& TGlyphCache::Get(TByteSpan outline, const TShapeTransform& transform, int phaseX, int phaseY) {
  const auto [entry, isNew] = shapes_.try_emplace({outline.data(), phaseX, phaseY, transform});
  if (isNew) {
    entry->second = Rasterise(outline, transform, phaseX, phaseY);
    bytes_ += sizeof(*entry) + entry->second.spans.capacity() * sizeof(TSpan);
  }
  return entry->second;
}

TGlyphShape TGlyphCache::Rasterise(TByteSpan outline, const TShapeTransform& transform, int phaseX, int phaseY) {
  TGlyphShape shape;
  rasteriser_.BeginShape(transform, phaseX, phaseY);
  OutlineDecoder(outline, rasteriser_, shape.colours).Run();
  rasteriser_.Rasterise(shape.spans);
  return shape;
}

void TGlyphCache::Trim() {
  if (bytes_ <= kMostCachedBytes) return;
  shapes_.clear();
  bytes_ = 0;
}

}  // namespace FH50
