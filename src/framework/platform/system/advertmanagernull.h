#pragma once

#include "framework/platform/system/advertmanager.h"

/// For a game without adverts.
class mtCAdvertManagerNULL final : public mtIAdvertManager {
 public:
  void ShowAdvert() override {}
  void Update() override {}
};
