#include "engine/core/sprites/animatedsprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/sprites/2danimationinstance.h"
#include "engine/core/sprites/animatedtexture.h"

namespace FH50 {

std::shared_ptr<TAnimatedSprite> TAnimatedSprite::Create(int32_t drawOrder) {
  return std::make_shared<TAnimatedSprite>(drawOrder);
}

TAnimatedSprite::TAnimatedSprite(int32_t drawOrder) : TSprite(drawOrder) {}

TAnimatedSprite::~TAnimatedSprite() { StopAnimation(); }

void TAnimatedSprite::SetDrawable(const std::shared_ptr<TTexture>& drawable) {
  TSprite::SetDrawable(drawable);
  texture_ = CastToAnimatedTexture(drawable);
  if (drawable) SetFrame(0);
}

void TAnimatedSprite::PlayTimeline(const TString& name) {
  if (texture_) SetTimeline(texture_->GetTimeline(name));
}

void TAnimatedSprite::SetTimeline(const std::shared_ptr<TAnimation>& timeline) {
  if (!timeline) return StopAnimation();
  instance_ = T2dAnimationInstance::Create(timeline, clock_);
}

void TAnimatedSprite::StopAnimation() {
  if (instance_) instance_->Stop();
  instance_.reset();
}

bool TAnimatedSprite::IsPlaying(int32_t depth) const {
  if (instance_ && instance_->IsPlaying()) return true;
  return depth != 0 && std::any_of(GetChildren().begin(), GetChildren().end(), [depth](const auto& child) {
           const std::shared_ptr<TAnimatedSprite> animated = CastToAnimatedSprite(child);
           return animated && animated->IsPlaying(ChildDepth(depth));
         });
}

void TAnimatedSprite::SetFrame(int32_t frame) {
  if (frame < TAnimatedTexture::kNoFrame) return;
  frame_ = frame;
  if (texture_) texture_->SetCurrentFrame(frame);
  if (instance_) instance_->SetFrame(frame);
}

int32_t TAnimatedSprite::GetFrameCount() const { return texture_ ? texture_->GetFrameCount() : 1; }

void TAnimatedSprite::SetClock(std::shared_ptr<TClock> clock) {
  clock_ = std::move(clock);
  if (instance_) instance_->SetClock(clock_);
}

void TAnimatedSprite::Advance() {
  instance_->Update();
  const int32_t frame = instance_->GetFrame();
  if (const auto texture = instance_->TakePendingTexture()) SetDrawable(texture);
  SetFrame(frame);
}

void TAnimatedSprite::Draw(const TDrawSpec& parentSpec, int32_t depth) {
  if (instance_) Advance();
  TSprite::Draw(parentSpec, depth);
}

// The frame is chosen only now, because a child under the sprite may show the same texture.
void TAnimatedSprite::DrawSelf(const TDrawSpec& spec) {
  if (texture_) texture_->SetCurrentFrame(frame_);
  TSprite::DrawSelf(spec);
}

TRect TAnimatedSprite::GetBounds(const TDrawSpec& parentSpec, int32_t depth) {
  if (!texture_) return TSprite::GetBounds(parentSpec, depth);
  texture_->SetCurrentFrame(frame_);
  const TDrawSpec spec = drawSpec.Concat(parentSpec);
  const TDrawSpec placed = texture_->ApplyCurrentFrame(spec);
  // Owners may read the registration point here. Without its flag the offset has no effect on drawing.
  drawSpec.offset = placed.offset;
  return BoundsOf(texture_->GetQuad(placed), spec, depth);
}

}  // namespace FH50
