#pragma once

#include <memory>
#include <vector>

#include "framework/core/gui/windowanimation.h"
#include "framework/entities/sceneeffect.h"
#include "framework/hiddenobject/menus/menu.h"

class mtISprite;

/// Celebrates fresh achievements: each badge bounces up amid particles, at the screen's position, and fades away. The
/// screen closes itself when none is left.
class CAchievementEffectScreen final : public MenuClass<CAchievementEffectScreen> {
 public:
  static constexpr const char* kTypeName = "CAchievementEffectScreen";
  static constexpr const char* kWindowName = "CAchievementEffectScreenWindow";

  CAchievementEffectScreen();

  /// The badge is the picture `path` + ".png". The newest in the queue is shown first.
  void QueueEffect(const TString& path) { pending_.push_back(path); }

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  void ShowEffect(const TString& path);
  void AdvanceEffect(int elapsedMs);

  mtCKeyframeTrack alphaTrack_;
  mtCKeyframeTrack scaleTrack_;
  std::vector<TString> pending_;
  mtCSceneEffect particles_;
  std::shared_ptr<mtISprite> badge_;
  int remainingMs_ = 0;  ///< 0 while no badge is on show.
};

/// Queues the achievement's badge, and opens the screen for it if need be.
void ShowAchievementEffect(const TString& path);
