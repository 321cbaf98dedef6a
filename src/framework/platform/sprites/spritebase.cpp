#include "framework/platform/sprites/spritebase.h"

#include <algorithm>

#include "framework/platform/scene3d/3dscenesprite.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/particlesprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/sprites/textsprite.h"

mtISpriteBase::~mtISpriteBase() {
  if (parent_) std::erase(parent_->children_, this);
  for (mtISpriteBase* child : children_) child->parent_ = nullptr;
}

void mtISpriteBase::AddEmptySpriteChild(const std::shared_ptr<mtIEmptySprite>& child) { Attach(*child); }
void mtISpriteBase::AddSpriteChild(const std::shared_ptr<mtISprite>& child) { Attach(*child); }
void mtISpriteBase::AddTextSpriteChild(const std::shared_ptr<mtITextSprite>& child) { Attach(*child); }
void mtISpriteBase::AddParticleSpriteChild(const std::shared_ptr<mtIParticleSprite>& child) { Attach(*child); }
void mtISpriteBase::AddAnimatingSpriteChild(const std::shared_ptr<mtIAnimatingSprite>& child) { Attach(*child); }
void mtISpriteBase::Add3dSceneSpriteChild(const std::shared_ptr<mtC3dSceneSprite>& child) { Attach(*child); }

void mtISpriteBase::RemoveEmptySpriteChild(const std::shared_ptr<mtIEmptySprite>& child) { Detach(*child); }
void mtISpriteBase::RemoveSpriteChild(const std::shared_ptr<mtISprite>& child) { Detach(*child); }
void mtISpriteBase::RemoveTextSpriteChild(const std::shared_ptr<mtITextSprite>& child) { Detach(*child); }
void mtISpriteBase::RemoveParticleSpriteChild(const std::shared_ptr<mtIParticleSprite>& child) { Detach(*child); }
void mtISpriteBase::RemoveAnimatingSpriteChild(const std::shared_ptr<mtIAnimatingSprite>& child) { Detach(*child); }
void mtISpriteBase::Remove3dSceneSpriteChild(const std::shared_ptr<mtC3dSceneSprite>& child) { Detach(*child); }

void mtISpriteBase::RemoveFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->OnChildRemoved(*this);
  parent_ = nullptr;
}

void mtISpriteBase::SetDrawOrder(int drawOrder) {
  drawOrder_ = drawOrder;
  if (parent_) parent_->SortChildren();
}

void mtISpriteBase::SortChildren() {
  std::stable_sort(children_.begin(), children_.end(),
                   [](const mtISpriteBase* a, const mtISpriteBase* b) { return a->drawOrder_ < b->drawOrder_; });
}

void mtISpriteBase::DrawTree() {
  if (!IsVisible()) return;
  Draw();
  DrawChildren();
}

void mtISpriteBase::DrawChildren() {
  for (mtISpriteBase* child : children_) child->DrawTree();
}

void mtISpriteBase::UpdateRecursive(int elapsedMs) {
  Update(elapsedMs);
  for (mtISpriteBase* child : children_) child->UpdateRecursive(elapsedMs);
}

void mtISpriteBase::SetActiveRecursive(bool active) {
  SetActive(active);
  for (mtISpriteBase* child : children_) child->SetActiveRecursive(active);
}

bool mtISpriteBase::IsVisibleInTree() const { return IsVisible() && (!parent_ || parent_->IsVisibleInTree()); }

void mtISpriteBase::Attach(mtISpriteBase& child) {
  child.RemoveFromParent();
  children_.push_back(&child);
  child.parent_ = this;
  OnChildAdded(child);
  SortChildren();
}

void mtISpriteBase::Detach(mtISpriteBase& child) {
  // Even another sprite's child ends up without a parent, so that parent must stop listing it too.
  child.RemoveFromParent();
}
