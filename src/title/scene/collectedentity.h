#pragma once

#include <optional>

#include "framework/hiddenobject/hud/collectedentity.h"
#include "framework/platform/paths/curvedpath.h"

/// The title's effects of collecting. Trash spins along an arc into the recycle bin; a lost-and-found item darkens
/// where it is while its trail flies to the HUD's counter; everything else behaves as in the framework.
class CCollectedEntity final : public mtCCollectedEntity {
 public:
  using mtCCollectedEntity::mtCCollectedEntity;

  void Start() override;

 protected:
  void Step(int elapsedMs) override;
  void Finish() override;

 private:
  void StartTrash();
  void StepTrash(int elapsedMs);
  void FinishTrash();
  void StartLostAndFound();
  void Darken();

  std::optional<mtCArcPath> trashPath_;
  float spin_ = 0.0f;  ///< In radians, over the whole flight.
  bool isLostAndFound_ = false;
};
