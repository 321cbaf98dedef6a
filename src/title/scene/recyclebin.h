#pragma once

#include "framework/platform/types.h"

class mtCHOGEntity;

/// The entity that a scene's trash flies into, and that rattles when some arrives.
class CRecycleBin {
 public:
  explicit CRecycleBin(mtCHOGEntity& entity) : entity_(entity) {}

  TVec2 GetPosition() const;
  void Rattle();
  void Update(int elapsedMs);

 private:
  mtCHOGEntity& entity_;
  int rattleLeftMs_ = 0;
};
