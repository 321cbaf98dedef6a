#pragma once

#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/menu.h"

/// Asks whether to end the program, while a running level waits.
class mtCHOGQuitMenu final : public MenuClass<mtCHOGQuitMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGQuitMenu";

  void BindControls() override {
    BindAction("QuitConfirmYesButton", [] { mtCHOGCore::Instance().RequestQuit("the player quit from the menu"); });
    BindAction("QuitConfirmNoButton", [this] { Close(); });
  }

 private:
  mtCLevelPause pause_;
};
