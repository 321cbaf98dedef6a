#pragma once

#include "framework/core/game.h"

/// Trail Warden's game object: it brings the title's classes and achievements into the framework.
class CGameSpecificGame final : public mtCGame {
 public:
  CGameSpecificGame();
  ~CGameSpecificGame() override;

 protected:
  void CreateFactories() override;
  std::unique_ptr<mtCHOGGameLevel> CreateGameLevel() override;
};
