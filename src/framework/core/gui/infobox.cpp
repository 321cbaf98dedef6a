#include "framework/core/gui/infobox.h"

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"

mtCWindow* ShowInfoBox(const TString& title, const TString& message, mtCWindow* parent) {
  mtCWindow* box = LoadLayout("gui/infoBox/infoBox.txt", true, parent ? parent : GetRootWindow());
  if (!box) return nullptr;
  if (auto* titleBox = box->FindChild<mtCTextBox>("InfoBoxTitle")) titleBox->SetText(title);
  if (auto* messageBox = box->FindChild<mtCTextBox>("InfoBoxMessage")) messageBox->SetText(message);
  return box;
}
