#include "framework/hiddenobject/menus/frontend/newplayermenu.h"

#include <algorithm>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/checkbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/test/testmanager.h"

namespace {

constexpr const char* kOkButton = "NewPlayerOkButton";
constexpr const char* kCancelButton = "NewPlayerCancelButton";
constexpr const char* kNameField = "NewPlayerTextField";
constexpr const char* kCursor = "NewPlayerCursor";
constexpr const char* kFullNote = "NewPlayerFullNote";
constexpr const char* kMaleButton = "NewPlayerRadioMale";

constexpr int kLongestName = 12;
constexpr uint32_t kBlinkPeriodMs = 256;
constexpr int kCursorGap = 5;

}  // namespace

void mtCHOGNewPlayerMenu::BindControls() {
  BindAction(kOkButton, [this] { CreateProfile(); });
  BindAction(kCancelButton, [this] { Close(); });
  // The very first player has nothing to go back to.
  ShowControl(kCancelButton, FindWindow(mtCHOGChoosePlayerMenu::kWindowName) != nullptr);
  BindNameField();
  if (BindAction(kMaleButton, [this] { ShowCharacter(); })) {
    BindAction("NewPlayerRadioFemale", [this] { ShowCharacter(); });
  }
}

void mtCHOGNewPlayerMenu::BindNameField() {
  SetTypedName({});
  auto* field = FindChild<mtCTextButton>(kNameField);
  if (!field) return;
  field->SetAction([this] { BeginTyping(); });
  field->BeginTextEntry({}, gStringTable->GetString("pleaseenteraname"), kLongestName, [this, field] {
    SetTypedName(field->GetEntry());
    blinkMs_ = std::max(blinkMs_, 1u);
  });
}

void mtCHOGNewPlayerMenu::BeginTyping() {
  if (!gPlatform->HasKeyboard()) {
    const TString name = gPlatform->AskUserName(gStringTable->GetString("pleaseenteraname"), name_, kLongestName);
    FindChild<mtCTextButton>(kNameField)->SetText(name);
    SetTypedName(name);
    return;
  }
  if (blinkMs_ != 0) return;
  blinkMs_ = 1;
  FindChild<mtCTextButton>(kNameField)->SetText({});
}

void mtCHOGNewPlayerMenu::SetTypedName(const TString& name) {
  name_ = name;
  ShowControl(kOkButton, name_.HasText());
  const auto* field = FindChild<mtCTextButton>(kNameField);
  ShowControl(kFullNote, field && field->IsEntryFull());
}

void mtCHOGNewPlayerMenu::Update(int elapsedMs) {
  if (blinkMs_ == 0) return;
  blinkMs_ += static_cast<uint32_t>(elapsedMs);
  if (blinkMs_ >= kBlinkPeriodMs) blinkMs_ = 1;
  ShowCursor(blinkMs_ < kBlinkPeriodMs / 2);
}

void mtCHOGNewPlayerMenu::ShowCursor(bool shown) {
  ShowControl(kCursor, shown);
  mtCWindow* cursor = FindChild(kCursor);
  if (!cursor || !shown) return;
  const auto* field = FindChild<mtCTextButton>(kNameField);
  SetControlText(kCursor, "|");
  cursor->SetPosition(field->GetPosition() + mtPoint(field->GetCaption()->GetTextWidth() / 2 + kCursorGap, 0));
}

void mtCHOGNewPlayerMenu::ShowCharacter() {
  SetControlImage("NewPlayerCharacterPanel",
                  IsSelected(kMaleButton) ? "gui/newPlayerMenu/character1M.png" : "gui/newPlayerMenu/character1F.png");
}

bool mtCHOGNewPlayerMenu::IsSelected(const TString& radioButton) {
  const auto* button = FindChild<mtCCheckBox>(radioButton);
  return button && button->GetValue();
}

void mtCHOGNewPlayerMenu::CreateProfile() {
  // A hidden button still answers to its shortcut key.
  if (name_.IsEmpty()) return;
  // When it succeeds, this screen is gone by the time it returns.
  if (gProfileManager->CreateProfileAsync(name_, IsSelected("NewPlayerRadioCasual"), IsSelected(kMaleButton))) return;
  ShowInfoBox({}, gStringTable->GetString("nameinuse"), this);
}

void mtCHOGNewPlayerMenu::OnProfileCreated() {
  if (gTestManager && gTestManager->StartNamedTest(name_)) {
    mtCWindow* chooser = FindWindow(mtCHOGChoosePlayerMenu::kWindowName);
    gWindowManager->CloseWindow(chooser ? chooser : this);
    if (mtCHOGMainMenu* menu = mtCHOGMainMenu::Find()) menu->BindControls();
    return;
  }
  CloseWindowNamed(mtCHOGMainMenu::kWindowName);
  mtCHOGCore::Instance().StartFirstScene();
}
