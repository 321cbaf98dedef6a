#pragma once

#include "framework/platform/service.h"

enum class AdvertState { kNone = 0, kShowing = 1 };

/// Shows adverts over the game.
class mtIAdvertManager {
 public:
  virtual ~mtIAdvertManager() = default;

  virtual void ShowAdvert() = 0;
  /// Called every tick while the state is not kNone.
  virtual void Update() = 0;

  AdvertState GetState() const { return state_; }

 protected:
  AdvertState state_ = AdvertState::kNone;
};

inline Service<mtIAdvertManager> gAdvertManager;

/// Creates gAdvertManager, which on this platform never has an advert to show.
void CreateAdvertManager();
