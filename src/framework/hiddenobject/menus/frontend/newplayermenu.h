#pragma once

#include <cstdint>

#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/menus/menu.h"

/// Asks for a name, a play mode and a character, creates that player and starts their game.
class mtCHOGNewPlayerMenu final : public MenuClass<mtCHOGNewPlayerMenu>, public mtIProfileCreationListener {
 public:
  static constexpr const char* kTypeName = "mtCHOGNewPlayerMenu";
  static constexpr const char* kLayout = "gui/newPlayerMenu/newPlayerMenu.txt";

  void BindControls() override;
  void Update(int elapsedMs) override;
  void OnProfileCreated() override;

 private:
  void BindNameField();
  void BeginTyping();
  void SetTypedName(const TString& name);
  void ShowCursor(bool shown);
  void ShowCharacter();
  bool IsSelected(const TString& radioButton);
  void CreateProfile();

  TString name_;
  /// The place in the text cursor's blink; 0 until the player turns to the name field.
  uint32_t blinkMs_ = 0;
};
