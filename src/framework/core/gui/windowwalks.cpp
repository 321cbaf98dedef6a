// The walks over a window's subtree. What they call may change the tree, so they go through a snapshot of the
// children and check that a window still exists before they touch it.

#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/window.h"

std::vector<mtCWindowRef<>> mtCWindow::SnapshotChildren() const {
  std::vector<mtCWindowRef<>> snapshot;
  snapshot.reserve(children_.size());
  for (const auto& child : children_) snapshot.emplace_back(child.get());
  return snapshot;
}

template <typename Handler>
bool mtCWindow::Dispatch(const Handler& handler) {
  if (!IsVisibleInTree()) return false;
  const mtCWindowRef self(this);
  const auto children = SnapshotChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (*child && (*child)->Dispatch(handler)) return true;
  }
  return self && !seeThrough_ && handler(*this);
}

bool mtCWindow::DispatchPointerDown(const mtPoint& point) {
  return Dispatch([point](mtCWindow& window) { return window.OnPointerDown(point); });
}

bool mtCWindow::DispatchPointerMove(const mtPoint& point) {
  return Dispatch([point](mtCWindow& window) { return window.OnPointerMove(point); });
}

bool mtCWindow::DispatchTap(const mtPoint& point, int tapCount, int fingerCount) {
  return Dispatch([=](mtCWindow& window) { return window.OnTap(point, tapCount, fingerCount); });
}

bool mtCWindow::DispatchDragStart(const mtPoint& point) {
  return Dispatch([point](mtCWindow& window) { return window.OnDragStart(point); });
}

bool mtCWindow::DispatchDrag(const mtPoint& point) {
  return Dispatch([point](mtCWindow& window) { return window.OnDrag(point); });
}

bool mtCWindow::DispatchDragEnd(const mtPoint& point) {
  return Dispatch([point](mtCWindow& window) { return window.OnDragEnd(point); });
}

bool mtCWindow::DispatchZoomStart() {
  return Dispatch([](mtCWindow& window) { return window.OnZoomStart(); });
}

bool mtCWindow::DispatchZoom(const mtPoint& panOffset, float distanceChange) {
  return Dispatch([=](mtCWindow& window) { return window.OnZoom(panOffset, distanceChange); });
}

bool mtCWindow::DispatchZoomEnd() {
  return Dispatch([](mtCWindow& window) { return window.OnZoomEnd(); });
}

void mtCWindow::UpdateTree(int elapsedMs) {
  const mtCWindowRef self(this);
  Update(elapsedMs);
  if (!self) return;
  AdvanceAnimations(elapsedMs);
  for (const auto& child : SnapshotChildren()) {
    if (child) child->UpdateTree(elapsedMs);
  }
}

void mtCWindow::NotifyLayoutLoaded() {
  const mtCWindowRef self(this);
  OnLayoutLoaded();
  if (!self) return;
  for (const auto& child : SnapshotChildren()) {
    if (child) child->NotifyLayoutLoaded();
  }
}

void mtCWindow::ProcessPendingCloses() {
  size_t index = 0;
  while (index < children_.size()) {
    mtCWindow& child = *children_[index++];
    if (!child.closePending_) {
      child.ProcessPendingCloses();
    } else if (!child.closeWaitsForFade_ || IsScreenFullyDark()) {
      RemoveChild(&child);
      // Its destructor may have closed windows that were already passed.
      index = 0;
    }
  }
}
