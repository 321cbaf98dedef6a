#include "framework/platform/sprites/animatingspriteqm.h"

#include "engine/core/base/time/clock.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/sprites/keyframedanimation.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowmanager.h"
#include "framework/platform/sprites/sprite.h"

namespace {

constexpr const char* kMainTimeline = "main";

}  // namespace

mtCAnimatingSpriteQM::mtCAnimatingSpriteQM(const TString& name) : mtCEngineSprite(FH50::TAnimatedSprite::Create()) {
  engineSprite_->SetDrawable(FH50::TAnimatedTexture::Get(name));
  if (!engineSprite_->GetDrawable()) LogFormat("ERROR: Cannot find the animation %s", name);
  if (const FH50::TScreen* screen = FH50::TWindowManager::Instance()->GetRootScreen()) {
    engineSprite_->SetClock(screen->GetClock());
  }
}

void mtCAnimatingSpriteQM::SetVisible(bool visible) {
  mtCEngineSprite::SetVisible(visible);
  if (visible) engineSprite_->PlayTimeline(kMainTimeline);
}

void mtCAnimatingSpriteQM::SetActive(bool active) {
  const std::shared_ptr<FH50::TClock>& clock = engineSprite_->GetClock();
  if (!clock) return;
  if (active) {
    clock->Start();
  } else {
    clock->Pause();
  }
}

void mtCAnimatingSpriteQM::Play() {
  engineSprite_->SetFrame(0);
  engineSprite_->PlayTimeline(kMainTimeline);
}

bool mtCAnimatingSpriteQM::IsLooping() const {
  const std::shared_ptr<FH50::TAnimatedTexture>& texture = engineSprite_->GetAnimatedTexture();
  const std::shared_ptr<FH50::TKeyFramedAnimation> timeline = texture ? texture->GetTimeline(kMainTimeline) : nullptr;
  if (!timeline) return false;
  const auto& keyFrames = timeline->GetKeyFrames().Items();
  return !keyFrames.empty() && keyFrames.back().type == FH50::KeyFrameType::kJumpTo;
}

void mtCAnimatingSpriteQM::Zoom(float factor, int dx, int dy) {
  if (!zoomBase_) zoomBase_ = placement_;
  placement_.position = zoomBase_->position * factor + ToVec2({dx, dy});
  SetScale(zoomBase_->scale.x * factor);
}

mtPoint mtCAnimatingSpriteQM::GetBoundsCentre() const {
  const FH50::TRect bounds = engineSprite_->GetBounds(GetParentSpec());
  return mtPoint(bounds.left, bounds.top) + mtPoint(bounds.Width() / 2, bounds.Height() / 2);
}

bool mtCAnimatingSpriteQM::HitTest(const mtPoint& point, int threshold) {
  return engineSprite_->HitTest({point.x, point.y}, GetParentSpec(), threshold);
}

bool mtCAnimatingSpriteQM::HitTestAt(const std::shared_ptr<mtISpriteBase>& other) {
  return HitTest(other->GetPosition(), kAnyOpaquePixel);
}

FH50::TDrawSpec mtCAnimatingSpriteQM::GetParentSpec() const {
  return engineSprite_->GetParent() ? engineSprite_->GetParent()->drawSpec : FH50::TDrawSpec();
}

std::shared_ptr<mtIAnimatingSprite> CreateAnimatingSprite(const TString& name) {
  return std::make_shared<mtCAnimatingSpriteQM>(name);
}
