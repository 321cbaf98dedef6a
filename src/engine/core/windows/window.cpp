#include "engine/core/windows/window.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/log.h"
#include "engine/core/render/renderer.h"
#include "engine/core/windows/luamessage.h"
#include "engine/core/windows/modalwindow.h"
#include "engine/core/windows/windowanim.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowspiders.h"

namespace FH50 {
namespace {

constexpr int kSerialTagShift = 24;

uint32_t TakeSerial() {
  static uint32_t next = 0;
  return next++;
}

}  // namespace

TWindowRef::TWindowRef(TWindow* window) : slot_(window ? window->self_ : nullptr) {}

TWindow::TWindow(uint32_t extraFlags)
    : serial_(TakeSerial()), flags_(kVisible | kEnabled | extraFlags | serial_ << kSerialTagShift) {}

TWindow::~TWindow() {
  DetachAnim();
  // A dying child may still look at the tree, so the list must be whole while each one goes.
  while (!children_.empty()) {
    const std::unique_ptr<TWindow> child = std::move(children_.back());
    children_.pop_back();
  }
  if (TWindowManager* manager = TWindowManager::Instance()) manager->ForgetWindow(this);
  *self_ = nullptr;
}

TString TWindow::GetIdText() const { return TStringFormat::Format("%8x", serial_); }

void TWindow::SetFlags(uint32_t flags) {
  const uint32_t oldFlags = flags_;
  const bool wasActive = IsActive();
  if (const uint32_t refused = (oldFlags ^ flags) & ~kChangeableFlags) {
    LogFormat("Warning: SetFlags[%p:%s] will ignore your attempt to change these unchangeable flags: %08x", this, name_,
              refused);
  }
  flags_ = (oldFlags & ~kChangeableFlags) | (flags & kChangeableFlags);
  if (flags_ != oldFlags) OnFlagsChanged();

  const TModalWindow* modal = FindModalAncestor();
  if (!modal) return;
  UpdateCovering();
  if (wasActive && !IsActive()) {
    TLeaveSpider leave(*modal);
    ForEachChild(leave);
    if (modal->IsTracking(this)) OnMouseLeave();
  }
}

bool TWindow::IsActive() const {
  if (!HasFlag(kEnabled) || !HasFlag(kVisible)) return false;
  return HasFlag(kModal) || (parent_ && parent_->IsActive());
}

TModalWindow* TWindow::FindModalAncestor() const {
  TWindow* window = parent_;
  while (window && !window->HasFlag(kModal)) window = window->parent_;
  return ClassCast<TModalWindow>(window);
}

bool TWindow::IsWithin(const TWindow* ancestor) const {
  return this == ancestor || (parent_ && parent_->IsWithin(ancestor));
}

TWindow* TWindow::FindChild(const TString& name, int depth) {
  if (name_ == name) return this;
  if (depth == 0) return nullptr;
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if (TWindow* found = (*child)->FindChild(name, depth < 0 ? depth : depth - 1)) return found;
  }
  return nullptr;
}

// Oldest first. Walks use this copy, because what they call may add or remove children.
std::vector<TWindowRef> TWindow::ListChildren() const {
  std::vector<TWindowRef> list;
  list.reserve(children_.size());
  for (const auto& child : children_) list.emplace_back(child.get());
  return list;
}

void TWindow::ForEachChild(TWindowSpider& spider, bool reverse) {
  std::vector<TWindowRef> list = ListChildren();
  if (!reverse) std::reverse(list.begin(), list.end());
  for (const TWindowRef& entry : list) {
    TWindow* child = entry.Get();
    if (child && child->parent_ == this && !spider.Visit(*child)) return;
  }
}

bool TWindow::AddChild(std::unique_ptr<TWindow> child, bool attach) {
  TWindow* added = children_.emplace_back(std::move(child)).get();
  added->parent_ = this;
  added->UpdateCoveringOfSubtree();
  if (!attach || added->OnAttached()) return true;
  ChildrenDelete().Visit(*added);
  return false;
}

std::unique_ptr<TWindow> TWindow::RemoveChild(TWindow* child) {
  if (!child || child->parent_ != this) return nullptr;
  if (TModalWindow* modal = child->FindModalAncestor()) modal->ForgetSubtree(child);

  const auto entry = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (entry == children_.end()) return nullptr;
  std::unique_ptr<TWindow> removed = std::move(*entry);
  children_.erase(entry);
  removed->parent_ = nullptr;
  return removed;
}

void TWindow::DeleteChildren() {
  ChildrenDelete spider;
  ForEachChild(spider);
}

bool TWindow::DrawTree(ModalDrawMode mode) {
  if (!HasFlag(kVisible)) return false;
  TRenderer& renderer = TRenderer::Instance();
  const TRect onScreen = GetScreenRect();
  const TRect clip = TRect::Intersection(renderer.GetClipRect(), onScreen);
  if (clip.IsEmpty()) return true;

  renderer.PushViewport(onScreen);
  renderer.PushClipRect(clip);
  Draw();
  for (const TWindowRef& entry : ListChildren()) {
    TWindow* child = entry.Get();
    if (child && child->parent_ == this && !child->HasFlag(kModal)) child->DrawTree(mode);
  }
  PostDraw();
  renderer.PopViewport();
  renderer.PopClipRect();
  return true;
}

void TWindow::DeliverMessage(std::unique_ptr<TMessage> message) {
  if (OnMessage(*message)) return;
  if (!HasFlag(kModal)) {
    if (parent_) parent_->DeliverMessage(std::move(message));
    return;
  }

  const auto* modal = ClassCast<TModalWindow>(this);
  if (TWindow* focus = modal ? modal->GetFocusWindow() : nullptr) {
    const auto* wrapper = ClassCast<TLuaMessageWrapper>(message.get());
    if (focus->OnMessage(wrapper ? wrapper->GetNative() : *message)) return;
  }
  if (TWindowManager* manager = TWindowManager::Instance()) manager->OnScriptMessage(std::move(message));
}

void TWindow::SetMouseTracking(bool on) {
  TModalWindow* modal = FindModalAncestor();
  if (!modal) return;
  if (on) {
    modal->AddTracking(this);
  } else {
    modal->RemoveTracking(this);
  }
}

TWindowAnim* TWindow::GetAnim() {
  if (anim_) return anim_;
  TModalWindow* modal = ClassCast<TModalWindow>(this);
  if (!modal) modal = FindModalAncestor();
  if (!modal) return nullptr;

  auto anim = std::make_unique<TWindowAnim>(*this, modal->GetClock());
  anim_ = anim.get();
  modal->AddTask(std::move(anim));
  return anim_;
}

void TWindow::StartAnim(uint32_t intervalMs, TTimerMode mode) {
  if (TWindowAnim* anim = GetAnim()) anim->SetInterval(intervalMs, mode);
}

TWindowAnim* TWindow::DetachAnim() {
  if (anim_) anim_->ForgetWindow();
  return std::exchange(anim_, nullptr);
}

}  // namespace FH50
