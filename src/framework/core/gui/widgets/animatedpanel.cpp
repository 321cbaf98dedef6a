#include "framework/core/gui/widgets/animatedpanel.h"

#include <utility>

#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/emptysprite.h"

void mtCAnimatedPanel::ReadAttributes(const KeyValueTable& attributes) {
  stereo_ = mtStereoPlacement::Read(attributes);
  SetScript(GetTableString(attributes, "script"));
  mtCWindow::ReadAttributes(attributes);
}

void mtCAnimatedPanel::SetScript(const TString& animationName) {
  auto animation = CreateAnimatingSprite(animationName);
  if (animationSprite_) {
    animation->SetPosition(animationSprite_->GetPosition());
    animationSprite_->RemoveFromParent();
  }
  animationSprite_ = std::move(animation);
  stereo_.ApplyTo(*animationSprite_);
  GetSprite()->AddAnimatingSpriteChild(animationSprite_);
  animationSprite_->Play();
}
