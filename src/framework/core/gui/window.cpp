#include "framework/core/gui/window.h"

#include <algorithm>

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/windowanimation.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"

namespace {

constexpr const char* kBackdropName = "fadePanel";
constexpr const char* kBackdropImage = "gui/graphics/misc/fade.png";

float GetPercentage(const KeyValueTable& attributes, const TString& key) {
  return static_cast<float>(GetTableInt(attributes, key, 0)) / 100.0f;
}

/// What "alignment" adds to a position, so that the layout can count from an edge of the scene.
mtPoint GetAlignmentOffset(const KeyValueTable& attributes) {
  const TString alignment = GetTableString(attributes, "alignment").Lowered();
  const int halfHeight = gDisplayController->GetSceneSize().y / 2;
  if (alignment == "screenbottom") return {0, halfHeight};
  if (alignment == "screentop") return {0, -halfHeight};
  return {};
}

/// Steps a running animation, and drops it at its end.
float Advance(std::unique_ptr<mtCWindowAnimation>& animation, int elapsedMs) {
  const float value = animation->Advance(elapsedMs);
  if (animation->IsFinished()) animation.reset();
  return value;
}

mtCWindowAnimation* Begin(std::unique_ptr<mtCWindowAnimation>& animation, float start) {
  animation = std::make_unique<mtCWindowAnimation>(start);
  return animation.get();
}

}  // namespace

mtStereoPlacement mtStereoPlacement::Read(const KeyValueTable& attributes) {
  return {GetTableInt(attributes, "topScreen", 0) != 0, GetPercentage(attributes, "stereoDepthPercent")};
}

void mtStereoPlacement::ApplyTo(mtISpriteBase& sprite) const {
  if (!topScreen) return;
  sprite.SetTopScreen();
  sprite.SetStereoDepth(depth);
}

mtCWindow::mtCWindow(bool inputBlocking)
    : life_(std::make_shared<char>()), inputBlocking_(inputBlocking), sprite_(CreateEmptySprite()) {
  sprite_->Init();
}

mtCWindow::~mtCWindow() {
  life_.reset();
  DeleteChildren();
  if (gWindowManager) gWindowManager->DeleteWindowsQueuedUnder(this);
}

void mtCWindow::ReadAttributes(const KeyValueTable& attributes) {
  SetName(GetTableString(attributes, "name"));
  const mtPoint position(GetTableInt(attributes, "xPos", 0), GetTableInt(attributes, "yPos", 0));
  SetPosition(position + GetAlignmentOffset(attributes));
  if (width_ == 0) SetSize(GetTableInt(attributes, "width", 0), GetTableInt(attributes, "height", 0));
  if (const int percent = GetTableInt(attributes, "fadeAlphaPercentage", 0); percent > 0) {
    CreateBackdrop(percent, mtStereoPlacement::Read(attributes));
  }
  if (const float scale = GetPercentage(attributes, "scale"); scale > 0.0f) sprite_->SetScale(scale);
}

void mtCWindow::SetPosition(const mtPoint& position) {
  sprite_->SetPosition(position);
  position_ = position;
}

mtPoint mtCWindow::GetScreenPosition() const { return sprite_->GetScreenPosition(); }

void mtCWindow::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  if (const mtCFadePanel* backdrop = GetBackdrop()) {
    backdrop->GetImageSprite()->SetWidth(width);
    backdrop->GetImageSprite()->SetHeight(height);
  }
}

void mtCWindow::SetVisible(bool visible) { sprite_->SetVisible(visible); }

bool mtCWindow::IsVisible() const { return sprite_->IsVisible(); }

bool mtCWindow::IsVisibleInTree() const { return sprite_->IsVisibleInTree(); }

void mtCWindow::SetLayer(int layer) {
  sprite_->SetDrawOrder(layer);
  layer_ = layer;
  if (parent_) parent_->SortChildren();
}

void mtCWindow::CreateBackdrop(int percent, const mtStereoPlacement& stereo) {
  mtCFadePanel* backdrop =
      gWindowManager->CreateFadePanel(kBackdropName, kBackdropImage, {}, *this, {.stereo = stereo});
  backdrop->SetAlphaPercent(percent);
  backdrop_ = backdrop;
  SetSize(width_, height_);
}

mtCFadePanel* mtCWindow::GetBackdrop() const { return static_cast<mtCFadePanel*>(backdrop_.Get()); }

void mtCWindow::Adopt(std::unique_ptr<mtCWindow> child) {
  child->parent_ = this;
  sprite_->AddEmptySpriteChild(child->sprite_);
  children_.push_back(std::move(child));
  SortChildren();
}

std::unique_ptr<mtCWindow> mtCWindow::RemoveChild(const mtCWindow* child) {
  const auto place =
      std::find_if(children_.begin(), children_.end(), [child](const auto& owned) { return owned.get() == child; });
  if (place == children_.end()) return nullptr;
  std::unique_ptr<mtCWindow> removed = std::move(*place);
  children_.erase(place);
  removed->parent_ = nullptr;
  sprite_->RemoveEmptySpriteChild(removed->sprite_);
  return removed;
}

void mtCWindow::SetParent(mtCWindow& parent) {
  if (parent_ && !parent.IsWithin(this)) parent.Adopt(parent_->RemoveChild(this));
}

void mtCWindow::DeleteChildren() {
  while (!children_.empty()) RemoveChild(children_.front().get());
}

void mtCWindow::SortChildren() {
  std::stable_sort(children_.begin(), children_.end(),
                   [](const auto& first, const auto& second) { return first->layer_ < second->layer_; });
}

bool mtCWindow::IsWithin(const mtCWindow* window) const {
  return this == window || (parent_ && parent_->IsWithin(window));
}

mtCWindow* mtCWindow::FindChild(const TString& name) {
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (mtCWindow* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

mtCWindow* mtCWindow::FindTopInputBlocking() {
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if (mtCWindow* found = (*child)->FindTopInputBlocking()) return found;
  }
  return inputBlocking_ ? this : nullptr;
}

mtCWindow* mtCWindow::BindAction(const TString& controlName, fncButtonAction action) {
  mtCWindow* control = FindChild(controlName);
  if (control) control->SetAction(std::move(action));
  return control;
}

mtCWindowAnimation* mtCWindow::AnimateScale(float start) {
  if (scaleAnimation_) return nullptr;
  sprite_->SetScale(start);
  return Begin(scaleAnimation_, start);
}

mtCWindowAnimation* mtCWindow::AnimateRotation(float startRadians) {
  if (rotationAnimation_) return nullptr;
  sprite_->SetRotation(startRadians);
  return Begin(rotationAnimation_, startRadians);
}

mtCWindowAnimation* mtCWindow::AnimatePosition(float startY) {
  if (positionAnimation_) return nullptr;
  SetPosition({position_.x, TruncateToInt(startY)});
  return Begin(positionAnimation_, startY);
}

void mtCWindow::AdvanceAnimations(int elapsedMs) {
  if (scaleAnimation_) sprite_->SetScale(Advance(scaleAnimation_, elapsedMs));
  if (rotationAnimation_) sprite_->SetRotation(Advance(rotationAnimation_, elapsedMs));
  if (positionAnimation_) SetPosition({position_.x, TruncateToInt(Advance(positionAnimation_, elapsedMs))});
}
