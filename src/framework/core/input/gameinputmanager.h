#pragma once

#include <array>

#include "framework/platform/point.h"
#include "framework/platform/service.h"

/// One pointer: a mouse button or a finger.
struct mtCPointerInputPoint {
  enum class State { kUp, kDown, kMoving };

  State state = State::kUp;
  mtPoint start;    ///< Where it went down.
  mtPoint current;  ///< Its latest position.
};

/// Turns presses, moves and releases into gestures: taps, drags and two-pointer zooms. A derived class says what
/// becomes of them. Pointer 0 is the left mouse button and pointer 1 the right one.
class mtIGameInputManager {
 public:
  static constexpr int kMaxPointers = 10;

  mtIGameInputManager() { activeIds_.fill(kFreeSlot); }
  virtual ~mtIGameInputManager() = default;

  /// These take display-centred pixels. An id that is out of range, a second press and a stray release are ignored.
  void PointerDown(const mtPoint& point, int id);
  void PointerMove(const mtPoint& point);
  void PointerUp(const mtPoint& point, int id);

  /// Forgets every pointer without announcing a gesture; for when the mouse leaves the window.
  void CancelPointers();

  void Update() { OnUpdate(); }

 protected:
  virtual void OnUpdate() {}

  /// The gestures. Points are in scene units, with the origin at the centre of the scene.
  virtual void OnPointerDown(const mtPoint& /*point*/) {}
  virtual void OnPointerMove(const mtPoint& /*point*/) {}
  /// A tap reports where the pointer went down. Any pointer but 0 gives a count of 2: a right click is a double tap.
  virtual void OnTap(const mtPoint& /*point*/, int /*tapCount*/, int /*fingerCount*/) {}
  virtual void OnDragStart(const mtPoint& /*point*/) {}
  virtual void OnDrag(const mtPoint& /*point*/) {}
  virtual void OnDragEnd(const mtPoint& /*point*/) {}
  virtual void OnZoomStart() {}
  virtual void OnZoom(const mtPoint& /*panOffset*/, float /*distanceChange*/) {}
  virtual void OnZoomEnd() {}

 private:
  enum class State { kIdle, kPressed, kDragging, kZooming, kIgnoring };
  static constexpr int kFreeSlot = -1;

  void AddPointer(int id, const mtPoint& point);
  void RemovePointer(int id, const mtPoint& point);
  void BeginGesture(const mtPoint& start);
  void EndGesture(const mtPoint& point);
  void OnPointMoved(const mtPoint& point);
  void ComputeZoomFrame();
  void BecomeIdle();
  int CountActive() const;
  /// The position of the `nth` pointer that is down; that of pointer 0 when there are fewer.
  mtPoint GetActivePosition(int nth) const;

  std::array<mtCPointerInputPoint, kMaxPointers> points_;
  std::array<int, kMaxPointers> activeIds_;
  State state_ = State::kIdle;
  int maxFingers_ = 0;  ///< The most pointers that were down at once during this gesture.
  mtPoint zoomCentre_;
  float zoomDistance_ = 0.0f;
};

inline Service<mtIGameInputManager> gGameInputManager;
