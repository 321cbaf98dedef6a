#include "framework/entities/components/collectiontrailcomponent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entity.h"
#include "framework/platform/paths/curvedpath.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/sprite.h"

namespace {

// The flight ends by circling its entry on a flat ellipse.
constexpr float kHookRadiusX = 50.0f;
constexpr float kHookRadiusY = 10.0f;

// The picture shrinks to the size of an icon during the first part of the flight, and fades during the last.
constexpr float kIconSize = 40.0f;
constexpr float kShrinkShare = 0.4f;
constexpr float kFadeShare = 0.4f;

}  // namespace

mtCCollectionTrailComponent::mtCCollectionTrailComponent(mtCHOGEntity& owner) : ComponentClass(owner) {}

mtCCollectionTrailComponent::~mtCCollectionTrailComponent() = default;

void mtCCollectionTrailComponent::StartTrailEffect(const TString& script) {
  effect_.Start(script, GetEntityWorldPosition(GetOwner()), parent_.get());
}

void mtCCollectionTrailComponent::SetTrailParent(std::shared_ptr<mtISpriteBase> parent) {
  parent_ = std::move(parent);
  effect_.SetParent(parent_.get());
}

void mtCCollectionTrailComponent::CarryPicture() {
  const auto& original = GetOwner().Sprite().GetSprite();
  if (!original || !parent_) return;
  picture_ = CreateSprite(original->GetTexture());
  picture_->SetPosition(GetEntityWorldPosition(GetOwner()));
  parent_->AddSpriteChild(picture_);
}

void mtCCollectionTrailComponent::FlyTo(const mtPoint& target, int flightMs, std::function<void()> onArrival) {
  flightMs_ = static_cast<float>(std::max(flightMs, 1));
  progress_ = 0.0f;
  onArrival_ = std::move(onArrival);
  path_ = std::make_unique<mtCHookPath>(ToVec2(GetEntityWorldPosition(GetOwner())), ToVec2(target), flightMs_,
                                        kHookRadiusX, kHookRadiusY);
}

void mtCCollectionTrailComponent::Update(int elapsedMs) {
  if (!path_) return;
  const mtPoint position = ToPoint(path_->Advance(elapsedMs));
  progress_ += static_cast<float>(elapsedMs) / flightMs_;
  effect_.SetPosition(position);
  if (picture_) {
    picture_->SetPosition(position);
    ShrinkPicture();
  }
  if (path_->IsFinished()) Arrive();
}

void mtCCollectionTrailComponent::ShrinkPicture() {
  const auto size = static_cast<float>(std::max(picture_->GetWidth(), picture_->GetHeight()));
  const float iconScale = size > kIconSize ? kIconSize / size : 1.0f;
  picture_->SetScale(std::lerp(1.0f, iconScale, std::min(progress_ / kShrinkShare, 1.0f)));
  picture_->SetColour(CreateColour(1.0f, 1.0f, 1.0f, std::clamp((1.0f - progress_) / kFadeShare, 0.0f, 1.0f)));
}

void mtCCollectionTrailComponent::Arrive() {
  path_.reset();
  picture_.reset();
  effect_.Stop();
  if (const auto onArrival = std::exchange(onArrival_, nullptr)) onArrival();
}
