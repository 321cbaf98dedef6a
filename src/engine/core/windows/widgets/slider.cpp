#include "engine/core/windows/widgets/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/math/convert.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/widgets/image.h"
#include "engine/core/windows/windowstyle.h"

namespace FH50 {
namespace {

constexpr float kRailDepth = 0.1f;
constexpr TColor32 kRailColor(0xFFFFFFFF);
constexpr std::array<TVec2, 6> kQuadAsTriangles = {{{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}}};

TPoint SizeOf(const TWindow* window) { return window ? TPoint{window->GetWidth(), window->GetHeight()} : TPoint{}; }

float NaturalLength(const std::shared_ptr<TTexture>& piece) {
  return piece ? static_cast<float>(piece->GetHeight()) : 0;
}

}  // namespace

TSlider::TSlider() {
  auto thumb = std::make_unique<TImage>();
  thumb_ = thumb.get();
  TWindow::AddChild(std::move(thumb), true);
}

TImage* TSlider::GetThumb() const { return ClassCast<TImage>(thumb_.Get()); }

void TSlider::Init(const TWindowStyle& style) {
  TWindow::Init(style);
  if (std::exchange(initialised_, true)) return;

  const bool orientationGiven = style.GetNumber("hslider", -1) >= 0;
  horizontal_ = orientationGiven ? style.GetBool("hslider") : style.GetInt("w", 0) > style.GetInt("h", 0);
  scale_ = static_cast<float>(style.GetNumber("scale", 1));
  crossOffset_ = style.GetInt("yoffset", 0);

  const auto picture = [&](const char* key) {
    const TString name = style.GetString(key);
    return name.HasText() ? TTexture::GetTexture(name) : nullptr;
  };
  SetRail(picture("railtop"), picture("railmid"), picture("railbot"));
  SetThumbImages(picture("sliderimage"), picture("sliderrollimage"));
  SetValue(static_cast<float>(style.GetNumber("value", 0)), true);
}

void TSlider::SetValue(float value, bool silent) {
  value_ = value > 0 ? std::min(value, 1.0f) : 0;
  PositionThumb();
  if (!silent) Report(MessageType::kSliderValChanged);
}

void TSlider::SetRail(std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle,
                      std::shared_ptr<TTexture> bottom) {
  rail_ = {std::move(top), std::move(middle), std::move(bottom)};
  FitCrossSize();
}

void TSlider::SetThumbImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover) {
  normalThumb_ = std::move(normal);
  rolloverThumb_ = std::move(rollover);
  HighlightThumb(false);
  FitCrossSize();
}

// How far the thumb can move.
double TSlider::GetTravel() const { return static_cast<double>(Along(SizeOf(this))) - Along(SizeOf(GetThumb())); }

bool TSlider::IsOnThumb(TPoint point) const { return GetThumb() && GetThumb()->GetRect().Contains(point.x, point.y); }

void TSlider::PositionThumb() {
  TImage* thumb = GetThumb();
  if (!thumb) return;
  const int32_t along = TruncateToInt(static_cast<float>(GetTravel()) * value_);
  thumb->MoveTo(horizontal_ ? along : crossOffset_, horizontal_ ? crossOffset_ : along);
}

void TSlider::FitCrossSize() {
  int32_t size = TruncateToInt(std::abs(static_cast<double>(crossOffset_)) + Across(SizeOf(GetThumb())));
  for (const auto& piece : rail_) {
    if (piece) size = std::max(size, TruncateToInt(static_cast<float>(piece->GetWidth()) * scale_));
  }
  SetSize(horizontal_ ? GetWidth() : size, horizontal_ ? size : GetHeight());
}

void TSlider::HighlightThumb(bool highlighted) {
  if (TImage* thumb = GetThumb()) thumb->SetTexture(highlighted ? rolloverThumb_ : normalThumb_, scale_);
}

void TSlider::Report(MessageType type) {
  if (TWindow* parent = GetParent()) parent->DeliverMessage(std::make_unique<TMessage>(type, GetName()));
}

void TSlider::Draw() {
  const End2dGuard block;
  const auto& [top, middle, bottom] = rail_;
  const float middleStart = NaturalLength(top);
  const float middleEnd = static_cast<float>(Along(SizeOf(this))) - NaturalLength(bottom);
  DrawRailPiece(top, 0, middleStart);
  DrawRailPiece(middle, middleStart, middleEnd - middleStart);
  DrawRailPiece(bottom, middleEnd, NaturalLength(bottom));
}

void TSlider::DrawRailPiece(const std::shared_ptr<TTexture>& texture, float start, float length) const {
  if (!texture) return;
  const int64_t thickness = texture->GetWidth();
  const int64_t margin = (Across(SizeOf(this)) - thickness) / 2;
  std::array<TVertex, kQuadAsTriangles.size()> vertices;
  std::transform(kQuadAsTriangles.begin(), kQuadAsTriangles.end(), vertices.begin(), [&](const TVec2& corner) {
    const float across = static_cast<float>(margin) + corner.x * static_cast<float>(thickness);
    const float along = start + corner.y * length;
    return TVertex{{horizontal_ ? along : across, horizontal_ ? across : along, kRailDepth}, kRailColor, corner};
  });

  TRenderer& renderer = TRenderer::Instance();
  T2dEffect& effect = *renderer.Get2dEffect();
  effect.SetBlendMode(BlendMode::kBlendNormal);
  effect.SetCullMode(CullMode::kNone);
  effect.SetTexture(texture);
  renderer.DrawVertices(Primitive::kTriangleList, TVertexArrayRef::FromType2(vertices.data(), vertices.size()));
}

bool TSlider::OnMouseDown(TPoint point) {
  const TImage* thumb = GetThumb();
  if (!thumb) return false;
  if (IsOnThumb(point)) {
    grabPoint_ = thumb->ParentToLocal(point);
    dragging_ = true;
    SetMouseTracking(true);
  } else {
    Report(Along(thumb->ParentToLocal(point)) < 0 ? MessageType::kSliderPageUp : MessageType::kSliderPageDown);
  }
  return true;
}

void TSlider::FollowPointer(TPoint point) {
  const bool engaged = dragging_ || GetLocalRect().Contains(point.x, point.y);
  HighlightThumb(engaged && (dragging_ || IsOnThumb(point)));
  SetMouseTracking(engaged);
}

bool TSlider::OnMouseMove(TPoint point) {
  FollowPointer(point);
  if (!dragging_) return false;
  const double distance = static_cast<double>(Along(point)) - Along(grabPoint_);
  SetValue(GetTravel() > 0 ? static_cast<float>(distance / GetTravel()) : 0, false);
  return true;
}

bool TSlider::OnMouseUp(TPoint point) {
  if (!std::exchange(dragging_, false)) return false;
  FollowPointer(point);
  Report(MessageType::kSliderMouseUp);
  return true;
}

bool TSlider::OnMouseLeave() {
  if (dragging_) return true;
  HighlightThumb(false);
  SetMouseTracking(false);
  return true;
}

}  // namespace FH50
