#pragma once

#include <optional>

#include "framework/hiddenobject/scoremanager.h"

class mtCHOGEntity;

/// Adds the title's own values to the framework's, and knows which of them a find earns.
class CGameSpecificScoreManager final : public mtCHOGScoreManager {
 public:
  static const CGameSpecificScoreManager& Instance();

  int GetNoHintsBonus() const { return noHintsBonus_; }
  /// What collecting the entity earns, by its name; nothing for an entity that is not a find.
  std::optional<int> GetRewardAmount(const mtCHOGEntity& entity) const;

 protected:
  void LoadScoreSettings(const KeyValueTable& settings) override;

 private:
  int noHintsBonus_ = 0;
  int trashItemScore_ = 0;
  int lostAndFoundScore_ = 0;
};
