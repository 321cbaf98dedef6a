#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"

#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/menus/frontend/confirmmenu.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/hiddenobject/menus/frontend/newplayermenu.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr const char* kOkButton = "ChoosePlayerOKButton";
constexpr const char* kNewButton = "ChoosePlayerNewButton";
constexpr const char* kDeleteButton = "ChoosePlayerDeleteButton";

void LoadPlayer(int index) {
  // After a save that failed, the current player's file is older than what is in memory.
  if (index != gProfileManager->GetCurrentProfile() || !gProfileData->IsDirty()) gProfileManager->LoadProfile(index);
}

void ApplyPlayerSettings() {
  ApplyProfileVolumes(*gProfileData);
  gDisplayController->SetFullScreen(gProfileData->GetBool(ProfileKey::kFullScreen));
  SetCustomCursor(gProfileData->GetBool(ProfileKey::kCustomCursor));
}

}  // namespace

void mtCHOGChoosePlayerMenu::BindControls() {
  BindAction(kOkButton, [this] { Accept(); });
  BindSubMenu(kNewButton, mtCHOGNewPlayerMenu::kLayout);
  BindAction(kDeleteButton, [this] { AskToDelete(); });
  ShowControl("ChoosePlayerEditButton", false);
  BuildSlots();
  UpdateButtons();
  ShowSlots();
  // Choosing another player replaces the profile data without saving it.
  gProfileManager->SaveAsync(/*needConsent=*/false);
}

mtCTextButton* mtCHOGChoosePlayerMenu::FindSlot(int index) {
  return FindChild<mtCTextButton>(TStringFormat::Format("ChoosePlayerProfile%d", index));
}

void mtCHOGChoosePlayerMenu::BuildSlots() {
  for (slotCount_ = 0; mtCTextButton* slot = FindSlot(slotCount_); ++slotCount_) {
    slot->SetInverted(true);
    slot->SetAction([this, index = slotCount_] { Choose(index); });
  }
}

void mtCHOGChoosePlayerMenu::UpdateButtons() {
  const int players = gProfileManager->CountProfiles();
  ShowControl(kOkButton, players > 0);
  ShowControl(kNewButton, players < slotCount_);
  ShowControl(kDeleteButton, players > 0);
}

void mtCHOGChoosePlayerMenu::ShowSlots() {
  const int players = gProfileManager->CountProfiles();
  for (int index = 0; index < slotCount_; ++index) {
    mtCTextButton* slot = FindSlot(index);
    slot->SetSelected(index == gProfileManager->GetCurrentProfile());
    slot->SetVisible(index < players);
    if (index < players) slot->SetPlainText(gProfileManager->GetProfileName(index));
  }
}

void mtCHOGChoosePlayerMenu::Choose(int index) {
  if (index < gProfileManager->CountProfiles()) LoadPlayer(index);
  ShowSlots();
}

void mtCHOGChoosePlayerMenu::Accept() {
  const int player = gProfileManager->GetCurrentProfile();
  if (player == mtCProfileManager::kNoProfile) return;
  gProfileManager->SaveAsync(/*needConsent=*/false);
  LoadPlayer(player);

  Close();
  if (mtCHOGMainMenu* mainMenu = mtCHOGMainMenu::Find()) mainMenu->Refresh();
  ApplyPlayerSettings();
  gProfileManager->SaveAsync(/*needConsent=*/true);
}

void mtCHOGChoosePlayerMenu::AskToDelete() {
  auto* question = dynamic_cast<mtCHOGConfirmMenu*>(LoadLayout(mtCHOGConfirmMenu::kLayout, true, this));
  if (!question) return;
  const auto dismiss = [question] { gWindowManager->CloseWindow(question); };
  const auto deletePlayer = [this, dismiss] {
    dismiss();
    gProfileManager->DeleteProfile();
    UpdateButtons();
    ShowSlots();
  };
  question->SetUp(gStringTable->GetString("deletetitle"), gStringTable->GetString("deleteconfirm"), deletePlayer,
                  dismiss);
}
