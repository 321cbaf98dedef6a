// TWindow: where a window lies, and how its description puts it there.

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/window.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowspiders.h"
#include "engine/core/windows/windowstyle.h"

namespace FH50 {
namespace {

// Coordinates come from scripts, so they wrap instead of overflowing.
int32_t Sum(int64_t a, int64_t b) { return static_cast<int32_t>(a + b); }

TRect RectAt(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, Sum(x, width), Sum(y, height)}; }

// Nothing when the extent depends on a size that is not known yet.
std::optional<TExtent> PlaceOnAxis(TExtent wanted, Anchor anchor, std::optional<int32_t> parentSize, bool force) {
  const bool needsOwnSize = anchor != Anchor::kNear || IsRelativePosition(wanted.position);
  if (parentSize == 0 && (needsOwnSize || IsRelativeSize(wanted.size))) return std::nullopt;
  if (!force && needsOwnSize && wanted.size == 0) return std::nullopt;
  return ResolveExtent(wanted, anchor, parentSize);
}

int32_t FillIn(int32_t current, int32_t value) { return current != 0 ? current : value; }

}  // namespace

void TWindow::Init(const TWindowStyle& style) {
  SetFlag(kInitPending, false);
  name_ = style.GetString("name");
  Layout(style, false);
}

void TWindow::PostChildrenInit(const TWindowStyle& style) {
  if (!HasFlag(kPostInitPending)) LogFormat("TWindow[%p:%s:%s]::PostChildrenInit()", this, name_, GetClassName());
  SetFlag(kPostInitPending, false);
  if (style.GetBool("fit")) FitToChildren();
  Layout(style, true);
}

// Only what is still 0 is filled in, so a picture's own size and the result of an earlier pass both stand.
void TWindow::Layout(const TWindowStyle& style, bool force) {
  constexpr int32_t kNoAlignment = -1;
  int32_t alignment = style.GetInt("align", kNoAlignment);
  if (alignment == kNoAlignment) alignment = 0;
  const auto place = [&](Axis axis, const char* positionKey, const char* sizeKey, int32_t currentSize) {
    const TExtent wanted{style.GetInt(positionKey, 0), style.GetInt(sizeKey, currentSize)};
    return PlaceOnAxis(wanted, AnchorOf(alignment, axis), GetParentSize(axis), force);
  };

  if (const auto across = place(Axis::kHorizontal, "x", "w", GetWidth())) {
    SetRect(RectAt(FillIn(rect_.left, across->position), rect_.top, FillIn(GetWidth(), across->size), GetHeight()));
  }
  if (const auto down = place(Axis::kVertical, "y", "h", GetHeight())) {
    SetRect(RectAt(rect_.left, FillIn(rect_.top, down->position), GetWidth(), FillIn(GetHeight(), down->size)));
  }
}

TRect TWindow::GetScreenRect() const {
  if (!parent_) return rect_;
  const TRect outer = parent_->GetScreenRect();
  return RectAt(Sum(outer.left, rect_.left), Sum(outer.top, rect_.top), GetWidth(), GetHeight());
}

TRect TWindow::GetVisibleScreenRect() const {
  TRect visible = GetScreenRect();
  if (ClassCast<TScreen>(this)) return visible;

  const TWindow* frame = ClassCast<TModalWindow>(this) ? nullptr : parent_;
  const TWindowManager* manager = TWindowManager::Instance();
  if (!frame && manager) frame = manager->GetRootScreen();
  if (frame && frame != this) visible = TRect::Intersection(visible, frame->GetVisibleScreenRect());
  visible.left = std::max(visible.left, 0);
  visible.top = std::max(visible.top, 0);
  return visible;
}

TPoint TWindow::ScreenToLocal(TPoint point) const {
  const TRect onScreen = GetScreenRect();
  return {Sum(point.x, -int64_t{onScreen.left}), Sum(point.y, -int64_t{onScreen.top})};
}

TPoint TWindow::LocalToParent(TPoint point) const { return {Sum(point.x, rect_.left), Sum(point.y, rect_.top)}; }

TPoint TWindow::ParentToLocal(TPoint point) const {
  return {Sum(point.x, -int64_t{rect_.left}), Sum(point.y, -int64_t{rect_.top})};
}

void TWindow::MoveTo(int32_t x, int32_t y) { SetRect(RectAt(x, y, GetWidth(), GetHeight())); }

void TWindow::SetSize(int32_t width, int32_t height) { SetRect(RectAt(rect_.left, rect_.top, width, height)); }

void TWindow::SetRect(const TRect& rect) {
  rect_ = rect;
  UpdateCoveringOfSubtree();
}

void TWindow::FitToChildren() {
  GetLargest largest(GetWidth(), GetHeight());
  ForEachChild(largest);
  SetSize(largest.width, largest.height);
}

std::optional<int32_t> TWindow::GetParentSize(Axis axis) const {
  if (!parent_) return std::nullopt;
  return axis == Axis::kHorizontal ? parent_->GetWidth() : parent_->GetHeight();
}

void TWindow::UpdateCovering() {
  if (TModalWindow* modal = FindModalAncestor()) {
    modal->SetCovering(this, HasFlag(kOpaque) && GetVisibleScreenRect().Contains(modal->GetScreenRect()));
  }
}

void TWindow::UpdateCoveringOfSubtree() {
  UpdateCovering();
  for (const auto& child : children_) child->UpdateCoveringOfSubtree();
}

}  // namespace FH50
