#include "framework/entities/components/animatingspritecomponent.h"

#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/platform/files/assetdefinition.h"
#include "framework/platform/sprites/animatingsprite.h"

void mtCAnimatingSpriteComponent::Init() {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  const TString& name = GetEntityName(GetOwner());
  isCollectAnimation_ = GetOwner().Name().GetParameter(kCollectParameter) == "1";
  const auto definition = FindAssetDefinitionXml(manager.GetSceneFolder(), name);
  if (!definition) {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, manager.GetPlaceOfObjectBeingRead(),
                               TStringFormat::Format("the animation of %s is missing", name));
    return;
  }
  sprite_ = CreateAnimatingSprite(definition->path);
  SetVisible(true);
}

void mtCAnimatingSpriteComponent::StartCollectAnimation(bool blockInput) {
  started_ = true;
  blocksInput_ = blockInput;
  if (blockInput) mtCEntityManager::Current()->SetInputBlocked(true);
  SetVisible(true);
}

void mtCAnimatingSpriteComponent::ClearCollectAnimationStarted() {
  started_ = false;
  if (isCollectAnimation_) SetVisible(false);
}

void mtCAnimatingSpriteComponent::Restart() {
  if (sprite_) sprite_->Play();
}

void mtCAnimatingSpriteComponent::Update(int /*elapsedMs*/) {
  if (!HasCollectAnimation()) return;
  if (started_ && sprite_->IsPlaying() && !sprite_->IsLooping()) return;
  sprite_->SetVisible(false);
  if (std::exchange(blocksInput_, false)) mtCEntityManager::Current()->SetInputBlocked(false);
}

void mtCAnimatingSpriteComponent::SetDrawOrder(int order) {
  if (sprite_) sprite_->SetDrawOrder(order);
}

bool mtCAnimatingSpriteComponent::IsVisible() const { return sprite_ && sprite_->IsVisible(); }

void mtCAnimatingSpriteComponent::SetVisible(bool visible) {
  if (sprite_) sprite_->SetVisible(visible && (started_ || !isCollectAnimation_));
}

mtPoint mtCAnimatingSpriteComponent::GetPosition() const { return GetEntityPosition(GetOwner()); }

void mtCAnimatingSpriteComponent::SetPosition(const mtPoint& position) {
  if (sprite_) sprite_->SetPosition(position);
}

void mtCAnimatingSpriteComponent::AttachToParent(std::shared_ptr<mtISpriteBase> parent) {
  if (sprite_) parent->AddAnimatingSpriteChild(sprite_);
}

void mtCAnimatingSpriteComponent::DetachFromParent() {
  if (sprite_) sprite_->RemoveFromParent();
}
