#pragma once

#include "framework/platform/system/publisher.h"

/// For a game that runs without a publisher's host.
class mtCPublisherNULL final : public mtIPublisher {
 public:
  void OnStartUp() override {}
  void OnShutDown() override {}
  void OnMainMenuShown() override {}
  void OnOptionsShown() override {}
  void OnHighScoresShown() override {}
  void OnLevelCompleted(const TString& /*sceneName*/) override {}
  void OnMiniGameCompleted(const TString& /*sceneName*/) override {}
  void OnMiniGameSkipped(const TString& /*sceneName*/) override {}
};
