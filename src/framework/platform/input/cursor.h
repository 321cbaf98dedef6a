#pragma once

#include <memory>

#include "framework/platform/point.h"

enum class CursorKind {
  kDefault = 0,
  kInvestigate = 1,
  kCollect = 2,
  kInfo = 3,
  kHold = 4,
  kCrazy = 5,  ///< Shown while the screen is cracked.
  kSkill = 6,
  kNorth = 7,  ///< The eight directions follow clockwise.
  kNorthEast = 8,
  kEast = 9,
  kSouthEast = 10,
  kSouth = 11,
  kSouthWest = 12,
  kWest = 13,
  kNorthWest = 14,
  kInto = 15,
};

/// The mouse pointer. In hardware mode, which it starts in, the system's pointer shows a still picture; in software
/// mode an animating sprite is drawn above the scene. Positions are pixels from the centre of the display.
class mtICursor {
 public:
  virtual ~mtICursor() = default;

  /// Loads the pictures of every kind.
  virtual void Init() = 0;
  /// Shows the kind that lies `offset` places after `kind`. A request outside the list of kinds is ignored.
  virtual void SetKind(CursorKind kind, int offset) = 0;
  virtual CursorKind GetKind() const = 0;
  virtual void SetPosition(const mtPoint& point) = 0;
  /// SetPosition, which also brings the software cursor back after ShowSystemCursor.
  virtual void MoveTo(const mtPoint& point) = 0;
  /// In software mode, swaps the sprite for the system's pointer until the next MoveTo.
  virtual void ShowSystemCursor() = 0;
  /// Hides the software cursor for good.
  virtual void Hide() = 0;
  virtual void SetSoftwareMode(bool software) = 0;
  /// Spins the crazy cursor in hardware mode.
  virtual void Update(int elapsedMs) = 0;
};

/// A cursor that has been initialised. Needs gDisplayController and gTextureManager.
std::unique_ptr<mtICursor> CreateCursor();
