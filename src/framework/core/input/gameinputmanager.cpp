#include "framework/core/input/gameinputmanager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/core/game.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/platform/input/rawinputmanager.h"

namespace {

using PointState = mtCPointerInputPoint::State;

constexpr int kDragThreshold = 16;
constexpr int kPrimaryPointer = 0;

bool IsBeyondDragThreshold(const mtPoint& offset) {
  return std::abs(offset.x) > kDragThreshold || std::abs(offset.y) > kDragThreshold;
}

bool IsPointerId(int id) { return id >= 0 && id < mtIGameInputManager::kMaxPointers; }

}  // namespace

void mtIGameInputManager::PointerDown(const mtPoint& point, int id) {
  if (IsPointerId(id)) AddPointer(id, gRawInputManager->PointFromEvent(point));
}

void mtIGameInputManager::PointerUp(const mtPoint& point, int id) {
  if (IsPointerId(id)) RemovePointer(id, gRawInputManager->PointFromEvent(point));
}

void mtIGameInputManager::PointerMove(const mtPoint& point) {
  const mtPoint position = gRawInputManager->PointFromEvent(point);
  mtCPointerInputPoint& pointer = points_[kPrimaryPointer];
  pointer.current = position;
  if (pointer.state == PointState::kDown && IsBeyondDragThreshold(position - pointer.start)) {
    pointer.state = PointState::kMoving;
    BeginGesture(pointer.start);
  }
  OnPointMoved(position);
}

void mtIGameInputManager::CancelPointers() {
  if (mtCCursorManager* cursorManager = FindCursorManager()) {
    cursorManager->ClearHover();
    cursorManager->GetCursor().ShowSystemCursor();
  }
  for (mtCPointerInputPoint& pointer : points_) pointer.state = PointState::kUp;
  activeIds_.fill(kFreeSlot);
  BecomeIdle();
}

void mtIGameInputManager::AddPointer(int id, const mtPoint& point) {
  mtCPointerInputPoint& pointer = points_[id];
  if (pointer.state != PointState::kUp || state_ == State::kZooming || state_ == State::kIgnoring) return;
  if (state_ == State::kDragging) OnDragEnd(GetActivePosition(0));

  *std::find(activeIds_.begin(), activeIds_.end(), kFreeSlot) = id;
  maxFingers_ = std::max(maxFingers_, CountActive());
  if (state_ == State::kIdle) state_ = State::kPressed;
  pointer = {PointState::kDown, point, point};
  OnPointerDown(point);

  // A drag that turns into a zoom is not announced as a start: its drag end stands for that.
  if (state_ == State::kDragging) {
    state_ = State::kZooming;
    pointer.state = PointState::kMoving;
    ComputeZoomFrame();
  }
}

void mtIGameInputManager::RemovePointer(int id, const mtPoint& point) {
  mtCPointerInputPoint& pointer = points_[id];
  const PointState released = std::exchange(pointer.state, PointState::kUp);
  if (released == PointState::kUp) return;
  std::replace(activeIds_.begin(), activeIds_.end(), id, kFreeSlot);
  pointer.current = point;

  if (state_ != State::kIgnoring) {
    if (released == PointState::kDown) {
      OnTap(pointer.start, id == kPrimaryPointer ? 1 : 2, 1);
    } else {
      EndGesture(point);
    }
  }
  if (CountActive() == 0) {
    BecomeIdle();
  } else if (state_ == State::kPressed) {
    state_ = State::kIgnoring;
  }
}

void mtIGameInputManager::BeginGesture(const mtPoint& start) {
  if (state_ != State::kPressed) return;
  if (maxFingers_ == 1) {
    state_ = State::kDragging;
    OnDragStart(start);
  } else if (maxFingers_ == 2) {
    OnZoomStart();
    state_ = State::kZooming;
    ComputeZoomFrame();
    for (mtCPointerInputPoint& pointer : points_) {
      if (pointer.state == PointState::kDown) pointer.state = PointState::kMoving;
    }
  }
}

void mtIGameInputManager::EndGesture(const mtPoint& point) {
  if (state_ == State::kDragging) {
    OnDragEnd(point);
    BecomeIdle();
  } else if (state_ == State::kZooming) {
    OnZoomEnd();
    state_ = State::kPressed;
    maxFingers_ = 1;
    BeginGesture(GetActivePosition(0));
  }
}

void mtIGameInputManager::OnPointMoved(const mtPoint& point) {
  if (state_ == State::kDragging) {
    OnDrag(point);
  } else if (state_ == State::kZooming) {
    const mtPoint oldCentre = zoomCentre_;
    const float oldDistance = zoomDistance_;
    ComputeZoomFrame();
    OnZoom(zoomCentre_ - oldCentre, zoomDistance_ - oldDistance);
  } else {
    OnPointerMove(point);
  }
}

void mtIGameInputManager::ComputeZoomFrame() {
  const mtPoint first = GetActivePosition(0);
  const mtPoint second = GetActivePosition(1);
  const mtPoint sum = first + second;
  const mtPoint span = second - first;
  zoomCentre_ = {sum.x / 2, sum.y / 2};
  zoomDistance_ = std::hypot(static_cast<float>(span.x), static_cast<float>(span.y));
}

void mtIGameInputManager::BecomeIdle() {
  state_ = State::kIdle;
  maxFingers_ = 0;
}

int mtIGameInputManager::CountActive() const {
  return kMaxPointers - static_cast<int>(std::count(activeIds_.begin(), activeIds_.end(), kFreeSlot));
}

mtPoint mtIGameInputManager::GetActivePosition(int nth) const {
  for (const int id : activeIds_) {
    if (id != kFreeSlot && nth-- == 0) return points_[id].current;
  }
  return points_[kPrimaryPointer].current;
}
