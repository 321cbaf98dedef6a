#pragma once

#include <memory>
#include <vector>

#include "framework/platform/service.h"
#include "framework/platform/types.h"

class mtIParticleSprite;

/// Makes every particle sprite, and keeps stopped ones for the next effect of the same script. It does not place,
/// attach or detach them: the caller does.
class ParticleEffectManager {
 public:
  /// Starts an effect, on the longest-idle sprite of that script when there is one.
  std::shared_ptr<mtIParticleSprite> CreateParticleEffect(const TString& scriptName);

  /// Takes back a sprite that the caller has detached. Null is ignored; a sprite that is not running is only restarted.
  void StopParticleEffect(std::shared_ptr<mtIParticleSprite> sprite);

  /// Lets go of every sprite. Those that others hold live on.
  void Clear();

 private:
  struct ParticleEffectEntry {
    TString name;
    std::shared_ptr<mtIParticleSprite> sprite;
  };

  std::vector<ParticleEffectEntry> running_;
  std::vector<ParticleEffectEntry> idle_;
};

inline Service<ParticleEffectManager> gParticleEffectManager;

/// Creates the manager on first use.
ParticleEffectManager& GetParticleEffectManager();
