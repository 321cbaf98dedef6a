#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCTutorialManager;

/// The bubble with the text of a tutorial step, and a button that skips the rest of the tutorial.
class mtCHOGTutorialDialogue final : public MenuClass<mtCHOGTutorialDialogue> {
 public:
  static constexpr const char* kTypeName = "mtCHOGTutorialDialogue";
  static constexpr const char* kLayout = "gui/tutorialDialogue/tutorialDialogue.txt";

  /// The manager closes the dialogue before it goes.
  void ShowStep(mtCTutorialManager& manager, const TString& label);

  void BindControls() override;

 private:
  mtCTutorialManager* manager_ = nullptr;
};
