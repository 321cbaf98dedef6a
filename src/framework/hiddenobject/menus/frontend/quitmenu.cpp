#include "framework/hiddenobject/menus/frontend/quitmenu.h"

#include "framework/core/save/profilemanager.h"
#include "framework/platform/system/stringtable.h"

void mtCHOGQuitMenu::BindControls() {
  BindAction("QuitConfirmYesButton", [] { mtCHOGCore::Instance().RequestQuit("the player quit from the menu"); });
  BindAction("QuitConfirmNoButton", [this] { Close(); });
  if (!gProfileManager || gProfileManager->IsProgressKept()) return;
  const TString folder = gProfileManager->GetShownSaveFolder();
  SetControlText(kQuestionName, folder.HasText()
                                    ? TStringFormat::Format(gStringTable->GetString("quitNotSaved"), folder)
                                    : gStringTable->GetString("quitNotSavedAnywhere"));
}
