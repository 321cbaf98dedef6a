#pragma once

#include <memory>

#include "framework/platform/types.h"

class mtIParticleSprite;
class mtISpriteBase;

/// Owns one running particle effect, and gives it back to the effect manager when it stops.
class mtCSceneEffect {
 public:
  mtCSceneEffect() = default;
  mtCSceneEffect(const mtCSceneEffect&) = delete;
  mtCSceneEffect& operator=(const mtCSceneEffect&) = delete;
  ~mtCSceneEffect() { Stop(); }

  /// Replaces the running effect, if any. Without a parent the effect runs unseen.
  void Start(const TString& script, const mtPoint& position, mtISpriteBase* parent, int drawOrder = 0);
  void Stop();

  // These do nothing while no effect runs.
  void SetParent(mtISpriteBase* parent);
  void SetPosition(const mtPoint& position);
  void SetDrawOrder(int order);
  void SetVisible(bool visible);

  bool IsRunning() const { return sprite_ != nullptr; }
  /// Whether a running effect's script has finished.
  bool IsDone() const;

 private:
  std::shared_ptr<mtIParticleSprite> sprite_;
};
