#pragma once

#include "framework/core/gui/screenfade.h"
#include "framework/hiddenobject/menus/menu.h"

class mtCAnimatedPanel;
class mtCTextBox;

/// Lies over everything else. It darkens picture and sound around every change of scene, swallows input meanwhile,
/// and shows a message while the player's files are written. The game starts dark.
class mtCHOGScreenFade final : public MenuClass<mtCHOGScreenFade>, public mtIScreenFade {
 public:
  static constexpr const char* kTypeName = "mtCHOGScreenFade";

  /// Null when its layout could not be loaded.
  static mtCHOGScreenFade* Find();

  /// With `effectsOnly` the music plays on at its volume.
  void FadeOut(bool effectsOnly);
  void FadeIn();

  /// True until the update after the one in which the fade reached its end.
  bool IsFading() const override { return fading_; }
  bool IsFullyDark() const override { return level_ == kDark && target_ == kDark; }
  bool IsFullyClear() const { return level_ == 0 && target_ == 0; }

  void ShowSaving(int threadId) override;
  bool IsShowingSaving() const { return saving_; }

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  /// The level moves by one for each millisecond.
  static constexpr int kDark = 400;

  void FadeTo(int target);
  void MoveLevel(int step);
  void ApplyLevel();
  void UpdateSaving(int elapsedMs);
  void SetSaving(bool saving);

  int level_ = kDark;
  int target_ = kDark;
  bool fading_ = false;
  bool effectsOnly_ = false;
  float effectsVolume_ = 0.0f;

  mtCTextBox* topFade_ = nullptr;
  mtCTextBox* savingMessage_ = nullptr;
  mtCAnimatedPanel* busyAnimation_ = nullptr;
  bool saving_ = false;
  int savingThread_ = 0;
  int64_t savingMs_ = 0;
};

// These act on the game's screen fade, when it has one.
void FadeScreenOut(bool effectsOnly = false);
void FadeScreenIn();
