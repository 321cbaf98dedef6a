#include "framework/platform/sprites/emptyspriteqm.h"

void mtCEmptySpriteQM::OnChildAdded(mtISpriteBase& child) {
  if (const std::shared_ptr<FH50::TSprite> sprite = child.GetEngineSprite()) engineSprite_->AddChild(sprite);
}

void mtCEmptySpriteQM::OnChildRemoved(mtISpriteBase& child) { DetachEngineSprite(child.GetEngineSprite()); }

std::shared_ptr<mtIEmptySprite> CreateEmptySprite() { return std::make_shared<mtCEmptySpriteQM>(); }
