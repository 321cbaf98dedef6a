#pragma once

#include <memory>

#include "framework/platform/input/cursor.h"
#include "framework/platform/types.h"

class mtCHOGEntity;

/// Owns the cursor and chooses its kind. It also discourages clicking at random: too many misses in quick succession
/// crack the screen for a while.
class mtCCursorManager {
 public:
  mtCCursorManager();

  mtICursor& GetCursor() const { return *cursor_; }
  /// Where the pointer is, in pixels from the centre of the display. The cursor follows, shaking while cracked.
  void SetPointerPosition(const mtPoint& point);

  /// Shows the cursor of the entity under the pointer; null is nothing.
  void SetHover(const mtCHOGEntity* entity);
  void ClearHover() { SetHover(nullptr); }
  /// Shows that the hand is full.
  void ShowHolding() { Show(CursorKind::kHold, 0); }

  /// A click that hit nothing.
  void CountMissedClick();
  /// Forgets the misses and heals the crack.
  void ResetClickSpam();
  bool IsCracked() const { return crackLeftMs_ > 0; }

  void Update(int elapsedMs);

 private:
  void Show(CursorKind kind, int offset);
  void DecayClicks(int elapsedMs);
  void CheckScreenCrack(int elapsedMs);
  void UpdateCrackShake();

  std::unique_ptr<mtICursor> cursor_;
  mtPoint pointer_;
  int clickWindowMs_ = 0;
  int clickLimit_ = 0;
  int missedClicks_ = 0;
  int sinceDecayMs_ = 0;
  int crackLeftMs_ = 0;
};

/// Switches the game's cursor between the animated one and the system's pointer. Nothing happens before it exists.
void SetCustomCursor(bool on);
