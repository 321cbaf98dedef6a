#pragma once

#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/menu.h"

/// Asks whether to end the program, while a running level waits. It says that progress is saved only while the last
/// save succeeded, and otherwise where the game tried to save it.
class mtCHOGQuitMenu final : public MenuClass<mtCHOGQuitMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGQuitMenu";
  static constexpr const char* kQuestionName = "QuitQuestion";

  void BindControls() override;

 private:
  mtCLevelPause pause_;
};
