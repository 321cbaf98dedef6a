#pragma once

#include <cstdint>

#include "framework/hiddenobject/menus/menu.h"

/// Congratulates the player on a finished scene with a jingle and a picture that spins into view, each drawn at random
/// from those that the app settings name, and closes itself after a few seconds.
class mtCHOGRewardScreen final : public MenuClass<mtCHOGRewardScreen> {
 public:
  static constexpr const char* kTypeName = "mtCHOGRewardScreen";

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  int64_t timeLeftMs_ = 0;
};
