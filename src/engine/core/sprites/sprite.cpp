#include "engine/core/sprites/sprite.h"

#include <algorithm>

#include "engine/core/base/format.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"

namespace FH50 {
namespace {

constexpr int kHitTargetSize = 4;
constexpr int kHitPixel = 1;

/// The highest alpha that a target with four bits of it gives back.
constexpr int32_t kHighestCoarseAlpha = 0xF0;

int liveSprites = 0;

/// Serves the hit tests of all sprites, and goes with the last of them.
std::shared_ptr<TTexture> hitTarget;

void CountSprites(int change) {
  liveSprites += change;
  if (liveSprites == 0) hitTarget.reset();
  SetSetting("current_sprite_count", TStringFormat::Format("%d", liveSprites));
}

bool DrawIntoHitTarget(TSprite& sprite, const TPoint& point, TDrawSpec parentSpec, int32_t depth) {
  if (!hitTarget) hitTarget = TTexture::CreateTexture(kHitTargetSize, kHitTargetSize, true, TextureKind::kRenderTarget);
  TRenderer& renderer = TRenderer::Instance();
  if (!hitTarget || !renderer.BeginRenderTarget(hitTarget)) return false;

  renderer.FillRect({kHitPixel, kHitPixel, kHitPixel + 1, kHitPixel + 1}, TColor());
  parentSpec.matrix[2] += TVec3(kHitPixel, kHitPixel, 0) - TVec3(point.x, point.y, 0);
  End2dGuard block;
  sprite.Draw(parentSpec, depth);
  block.Release();
  renderer.EndRenderTarget();
  return true;
}

}  // namespace

std::shared_ptr<TSprite> TSprite::Create(int32_t drawOrder, const std::shared_ptr<TTexture>& drawable) {
  auto sprite = std::make_shared<TSprite>(drawOrder);
  sprite->SetDrawable(drawable);
  return sprite;
}

TSprite::TSprite(int32_t drawOrder) : drawOrder_(drawOrder) { CountSprites(1); }

TSprite::~TSprite() {
  for (const auto& child : GetChildren()) child->parent_ = nullptr;
  children_.Clear();
  CountSprites(-1);
}

void TSprite::AddChild(std::shared_ptr<TSprite> child, bool noSort) {
  if (child->parent_ == this) return;
  if (child->parent_) child->parent_->RemoveChild(child);

  if (!GetChildren().empty() && DrawnEarlier()(child, GetChildren().back())) childrenSorted_ = false;
  children_.PushBack(child);
  if (!noSort) SortChildren();
  child->parent_ = this;
}

bool TSprite::RemoveChild(const std::shared_ptr<TSprite>& child) {
  if (!child || child->parent_ != this) return false;
  child->parent_ = nullptr;
  children_.Remove(child);
  return true;
}

void TSprite::SortChildren() {
  if (!childrenSorted_) children_.Sort();
  childrenSorted_ = true;
}

void TSprite::Draw(const TDrawSpec& parentSpec, int32_t depth) {
  if (!visible_) return;
  const TDrawSpec spec = drawSpec.Concat(parentSpec);
  const auto end = GetChildren().end();
  auto next = depth == 0 ? end : GetChildren().begin();
  const auto drawNext = [&] {
    // The child may leave the list while it draws.
    const std::shared_ptr<TSprite> child = *next++;
    child->Draw(spec, ChildDepth(depth));
  };

  while (next != end && (*next)->drawOrder_ < 0) drawNext();
  DrawSelf(spec);
  while (next != end) drawNext();
}

void TSprite::DrawSelf(const TDrawSpec& spec) {
  if (drawable_) drawable_->Draw(spec);
}

TRect TSprite::GetBounds(const TDrawSpec& parentSpec, int32_t depth) {
  const TDrawSpec spec = drawSpec.Concat(parentSpec);
  return drawable_ ? BoundsOf(drawable_->GetQuad(spec), spec, depth) : BoundsOf({}, spec, depth);
}

TRect TSprite::BoundsOf(std::span<const TVec2> corners, const TDrawSpec& spec, int32_t depth) const {
  TRect bounds = kNoBounds;
  for (const TVec2& corner : corners) {
    const int32_t x = TruncateToInt(corner.x);
    const int32_t y = TruncateToInt(corner.y);
    bounds = TRect::Union(bounds, {x, y, x, y});
  }
  if (depth == 0) return bounds;
  for (const auto& child : GetChildren()) bounds = TRect::Union(bounds, child->GetBounds(spec, ChildDepth(depth)));
  return bounds;
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int32_t threshold, int32_t depth) {
  if (!visible_ || !GetBounds(parentSpec, depth).Contains(point.x, point.y)) return false;
  if (threshold < 0) return true;
  if (!DrawIntoHitTarget(*this, point, parentSpec, depth)) return false;

  const TextureLock pixels(*hitTarget, LockMode::kReadOnly);
  if (!pixels) return false;
  if (TRenderer::Instance().QueryStatus("16bitmode").ToInt() != 0) threshold = std::min(threshold, kHighestCoarseAlpha);
  return pixels.Row(kHitPixel)[kHitPixel].GetA() >= threshold;
}

}  // namespace FH50
