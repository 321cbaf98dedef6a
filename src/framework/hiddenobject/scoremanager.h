#pragma once

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/service.h"

/// What the player's deeds are worth. A title derives from it to add its own values.
class mtCHOGScoreManager {
 public:
  virtual ~mtCHOGScoreManager() = default;

  /// Reads the values from the app settings; until then they are 0.
  void LoadScoreValues();

  int GetHogItemScore() const { return hogItemScore_; }
  int GetTaskItemScore() const { return taskItemScore_; }
  int GetMiniGameCompleteScore() const { return miniGameCompleteScore_; }

 protected:
  virtual void LoadScoreSettings(const KeyValueTable& /*settings*/) {}

 private:
  int hogItemScore_ = 0;
  int taskItemScore_ = 0;
  int miniGameCompleteScore_ = 0;
};

inline Service<mtCHOGScoreManager> gScoreManager;
