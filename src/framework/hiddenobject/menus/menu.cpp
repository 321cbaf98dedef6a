#include "framework/hiddenobject/menus/menu.h"

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"

void mtIHOGMenu::ShowControl(const TString& name, bool visible) {
  if (mtCWindow* control = FindChild(name)) control->SetVisible(visible);
}

void mtIHOGMenu::SetControlText(const TString& name, const TString& text) {
  if (auto* box = FindChild<mtCTextBox>(name)) box->SetText(text);
}

void mtIHOGMenu::SetControlTextFromTable(const TString& name, const TString& label) {
  if (auto* box = FindChild<mtCTextBox>(name)) box->SetTextFromTable(label);
}

void mtIHOGMenu::SetControlTextWithName(const TString& name, const TString& format, const TString& playerName,
                                        std::span<const int> sizes) {
  if (auto* box = FindChild<mtCTextBox>(name)) box->SetTextWithName(format, playerName, sizes);
}

void mtIHOGMenu::SetControlImage(const TString& name, const TString& fileName) {
  if (auto* panel = FindChild<mtCPanel>(name)) panel->SetImage(fileName);
}

void mtIHOGMenu::BindSubMenu(const TString& buttonName, const char* layout) {
  BindAction(buttonName, [this, layout] { LoadLayout(layout, true, this); });
}

void mtIHOGMenu::Close() { gWindowManager->CloseWindow(this); }
