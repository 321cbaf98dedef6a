#include "framework/core/particles/particleeffectmanager.h"

#include <algorithm>
#include <utility>

#include "framework/platform/sprites/particlesprite.h"

std::shared_ptr<mtIParticleSprite> ParticleEffectManager::CreateParticleEffect(const TString& scriptName) {
  const auto idle =
      std::find_if(idle_.begin(), idle_.end(), [&scriptName](const auto& entry) { return entry.name == scriptName; });
  if (idle == idle_.end()) {
    running_.push_back({scriptName, CreateParticleSprite(scriptName)});
  } else {
    idle->sprite->Restart();
    running_.push_back(std::move(*idle));
    idle_.erase(idle);
  }
  return running_.back().sprite;
}

void ParticleEffectManager::StopParticleEffect(std::shared_ptr<mtIParticleSprite> sprite) {
  if (!sprite) return;
  sprite->Restart();
  const auto running =
      std::find_if(running_.begin(), running_.end(), [&sprite](const auto& entry) { return entry.sprite == sprite; });
  if (running == running_.end()) return;
  idle_.push_back(std::move(*running));
  running_.erase(running);
}

void ParticleEffectManager::Clear() {
  idle_.clear();
  running_.clear();
}

ParticleEffectManager& GetParticleEffectManager() {
  return gParticleEffectManager ? *gParticleEffectManager : gParticleEffectManager.Create();
}
