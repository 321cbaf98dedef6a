#pragma once

#include "framework/platform/service.h"
#include "framework/platform/types.h"

/// Tells a publisher's host what is happening in the game.
class mtIPublisher {
 public:
  virtual ~mtIPublisher() = default;

  virtual void OnStartUp() = 0;
  virtual void OnShutDown() = 0;
  virtual void OnMainMenuShown() = 0;
  virtual void OnOptionsShown() = 0;
  virtual void OnHighScoresShown() = 0;
  virtual void OnLevelCompleted(const TString& sceneName) = 0;
  virtual void OnMiniGameCompleted(const TString& sceneName) = 0;
  virtual void OnMiniGameSkipped(const TString& sceneName) = 0;
};

inline Service<mtIPublisher> gPublisher;
