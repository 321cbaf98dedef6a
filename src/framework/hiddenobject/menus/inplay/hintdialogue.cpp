#include "framework/hiddenobject/menus/inplay/hintdialogue.h"

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"

namespace {

constexpr const char* kWindowName = "hintDialoguePanel";

}  // namespace

void ShowHintDialogue(const TString& text) {
  if (!FindWindow(kWindowName)) LoadLayout("gui/hintDialogue/hintDialogue.txt", false, GetRootWindow());
  if (auto* box = FindWindow<mtCTextBox>("hintDialogueText")) box->SetText(text);
}

void CloseHintDialogue() { CloseWindowNamed(kWindowName); }
