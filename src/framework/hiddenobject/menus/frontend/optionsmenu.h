#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// The current player's sound, display and cursor settings. Changes take effect as they are made, and the done
/// button, which is the only way out, saves them.
class mtCHOGOptionsMenu final : public MenuClass<mtCHOGOptionsMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGOptionsMenu";
  static constexpr const char* kLayout = "gui/optionsMenu/optionsMenu.txt";

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  void ReadSettings();
  void BindSlider(const TString& name, float& value, const fncButtonAction& onRelease);
  void BindCheckBox(const TString& name, bool& value, const fncButtonAction& onToggle);
  void ShowPlatformControls();

  void ApplyEffectsVolume();
  void ApplyMute();
  void ApplyCursor();
  void ApplyFullScreen();
  void SaveAndClose();

  // The controls read and write these directly.
  float effectsVolume_ = 0.0f;
  float musicVolume_ = 0.0f;
  bool muteAll_ = false;
  bool customCursor_ = false;
  bool fullScreen_ = false;
};
