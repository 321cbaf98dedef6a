#include "framework/entities/components/spritecomponent.h"

#include <algorithm>
#include <cmath>

#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/platform/files/assetdefinition.h"
#include "framework/platform/files/file.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr float kFullTurn = 2.0f * kPi;

/// Into the range from 0 to a full turn.
float WrapAngle(float radians) {
  const float wrapped = std::fmod(radians, kFullTurn);
  return wrapped < 0.0f ? wrapped + kFullTurn : wrapped;
}

}  // namespace

TString mtCSpriteComponent::PictureFileOf(const TString& sceneFolder, const TString& objectName, const TString& image) {
  return image.HasText() ? image : sceneFolder + GetDefinitionKey(objectName) + ".png";
}

void mtCSpriteComponent::Init() {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  const mtCHOGEntity& entity = GetOwner();
  const TString image = entity.Name().GetParameter("image");
  const TString file = PictureFileOf(manager.GetSceneFolder(), GetEntityName(entity), image);
  if (gTextureManager->IsCached(file) || FileExists(file)) {
    const bool clickable = entity.FindComponent<mtIMouseOverComponent>() != nullptr;
    const std::shared_ptr<mtITexture> texture = gTextureManager->LoadTexture(file, clickable);
    // A picture that cannot be loaded has no size.
    if (texture->GetWidth() > 0 && texture->GetHeight() > 0) {
      CreateTexturedSprite(texture);
    } else {
      ReportUnshownPicture(file, "cannot be read, or is larger than a texture can be");
    }
    return;
  }
  const bool optional = std::ranges::any_of(entity.GetComponents(),
                                            [](const auto& entry) { return entry.second->WorksWithoutPicture(); });
  if (image.HasText() || !optional) ReportUnshownPicture(file, "is missing");
}

void mtCSpriteComponent::ReportUnshownPicture(const TString& file, const char* what) const {
  // The find list leaves out what cannot be shown, so that the scene can still be finished.
  const mtCHOGEntity& entity = GetOwner();
  const bool listed = entity.GetComponent<mtCCollectionListComponent>() != nullptr;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObjectBeingRead(),
                             TStringFormat::Format("the picture %s of %s %s%s", file, GetEntityName(entity), what,
                                                   listed ? ", so it is left off the find list" : ""));
}

void mtCSpriteComponent::CreateTexturedSprite(const std::shared_ptr<mtITexture>& texture) {
  sprite_ = CreateSprite(texture);
  ApplyToSprite();
}

void mtCSpriteComponent::SwapSprite(mtCSpriteComponent& a, mtCSpriteComponent& b) {
  b.visible_ = a.visible_;
  std::swap(a.sprite_, b.sprite_);
  a.ApplyToSprite();
  b.ApplyToSprite();
}

void mtCSpriteComponent::ApplyToSprite() {
  if (!sprite_) return;
  sprite_->RemoveFromParent();
  sprite_->SetDrawOrder(drawOrder_);
  sprite_->SetPosition(position_);
  sprite_->SetRotation(rotation_);
  if (parent_) parent_->AddSpriteChild(sprite_);
  SetVisible(visible_);
}

mtPoint mtCSpriteComponent::GetSize() const {
  return sprite_ ? mtPoint(sprite_->GetWidth(), sprite_->GetHeight()) : mtPoint();
}

void mtCSpriteComponent::SetColour(const std::shared_ptr<mtIColour>& colour) {
  if (sprite_) sprite_->SetColour(colour);
}

void mtCSpriteComponent::SetScale(float scale) {
  if (sprite_) sprite_->SetScale(scale);
}

void mtCSpriteComponent::SetRotation(float radians) {
  rotation_ = targetRotation_ = radians;
  if (sprite_) sprite_->SetRotation(radians);
}

void mtCSpriteComponent::TurnTo(float radians, float radiansPerMs) {
  targetRotation_ = radians;
  turnSpeed_ = radiansPerMs;
  ChooseRotationDirection();
}

void mtCSpriteComponent::ChooseRotationDirection() {
  const float difference = targetRotation_ - rotation_;
  turnDirection_ = difference > 0.0f ? 1.0f : -1.0f;
  if (std::abs(difference) > kPi) turnDirection_ = -turnDirection_;
}

void mtCSpriteComponent::Update(int elapsedMs) {
  if (rotation_ == targetRotation_) return;
  const float step = turnSpeed_ * static_cast<float>(elapsedMs);
  const float distance = WrapAngle((targetRotation_ - rotation_) * turnDirection_);
  rotation_ = step >= distance ? targetRotation_ : WrapAngle(rotation_ + step * turnDirection_);
  if (sprite_) sprite_->SetRotation(rotation_);
}

void mtCSpriteComponent::SetDrawOrder(int order) {
  drawOrder_ = order;
  if (sprite_ && sprite_->GetDrawOrder() != order) sprite_->SetDrawOrder(order);
}

bool mtCSpriteComponent::IsVisible() const {
  return visible_ && !GetOwner().Name().HasFlag(mtCNameComponent::kConcealed);
}

void mtCSpriteComponent::SetVisible(bool visible) {
  visible_ = visible;
  if (sprite_) sprite_->SetVisible(IsVisible());
}

void mtCSpriteComponent::SetPosition(const mtPoint& position) {
  position_ = position;
  if (sprite_) sprite_->SetPosition(position);
}

void mtCSpriteComponent::AttachToParent(std::shared_ptr<mtISpriteBase> parent) {
  parent_ = std::move(parent);
  ApplyToSprite();
}

void mtCSpriteComponent::Save(TString& text) { AppendLine(text, position_.x, position_.y); }

void mtCSpriteComponent::Load(TString& reader) { position_ = loadedPosition_ = TakePointLine(reader); }

void mtCSpriteComponent::PostLoad() { SetEntityPosition(GetOwner(), loadedPosition_); }
