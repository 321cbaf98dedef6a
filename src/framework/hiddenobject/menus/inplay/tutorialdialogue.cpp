#include "framework/hiddenobject/menus/inplay/tutorialdialogue.h"

#include "framework/hiddenobject/tutorialmanager.h"

void mtCHOGTutorialDialogue::ShowStep(mtCTutorialManager& manager, const TString& label) {
  manager_ = &manager;
  SetControlTextFromTable("TutorialDialogueTextBox", label);
}

void mtCHOGTutorialDialogue::BindControls() {
  BindAction("TuorialQuitButton", [this] {
    if (manager_) manager_->SkipTutorials();
  });
}
