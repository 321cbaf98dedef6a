#include "framework/hiddenobject/menus/frontend/creditsmenu.h"

#include "framework/core/gui/widgets/textbox.h"
#include "framework/platform/sprites/colour.h"

void mtCHOGCreditsMenu::BindControls() {
  BindAction("CreditsScreenDoneButton", [this] { Close(); });
  StyleHeadings();
}

void mtCHOGCreditsMenu::StyleHeadings() {
  const auto yellow = CreateColour(1.0f, 1.0f, 0.0f, 1.0f);
  for (int number = 0; auto* line = FindChild<mtCTextBox>(TStringFormat::Format("CreditsText%d", number)); ++number) {
    TString text = line->GetText();
    if (!text.StartsWith("[")) continue;
    text.Erase(0, 1);
    if (const int bracket = text.FindLastChar(U']'); bracket != TString::kNotFound) text.Erase(bracket, 1);
    line->SetText(text);
    line->SetTextColour(yellow);
  }
}
