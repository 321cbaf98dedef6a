#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"

#include <algorithm>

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
constexpr const char* kEarlierButton = "ChoosePlayerEarlierButton";
constexpr const char* kLaterButton = "ChoosePlayerLaterButton";
constexpr const char* kPageNote = "ChoosePlayerPageNote";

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
  BindAction(kEarlierButton, [this] { TurnPage(-1); });
  BindAction(kLaterButton, [this] { TurnPage(1); });
  ShowControl("ChoosePlayerEditButton", false);
  BuildSlots();
  // The page that holds the current player, or the first.
  const int current = gProfileManager->GetCurrentProfile();
  page_ = current == mtCProfileManager::kNoProfile || slotCount_ == 0 ? 0 : current / slotCount_;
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
  // A list as long as the slots fills the screen's one page; a longer one, as a folder of many player files gives, is
  // paged, and a new player goes to its end on any page.
  ShowControl(kNewButton, players != slotCount_);
  ShowControl(kDeleteButton, players > 0);
}

void mtCHOGChoosePlayerMenu::ShowSlots() {
  const int players = gProfileManager->CountProfiles();
  // A deletion may have taken away the last page's only player.
  page_ = std::clamp(page_, 0, CountPages() - 1);
  for (int slotIndex = 0; slotIndex < slotCount_; ++slotIndex) {
    mtCTextButton* slot = FindSlot(slotIndex);
    const int player = PlayerInSlot(slotIndex);
    slot->SetSelected(player == gProfileManager->GetCurrentProfile());
    slot->SetVisible(player < players);
    if (player < players) slot->SetPlainText(gProfileManager->GetProfileName(player));
  }
  const bool paged = CountPages() > 1;
  ShowControl(kEarlierButton, paged && page_ > 0);
  ShowControl(kLaterButton, paged && page_ < CountPages() - 1);
  ShowControl(kPageNote, paged);
  if (paged) {
    const int first = PlayerInSlot(0);
    SetControlText(kPageNote, TStringFormat::Format(gStringTable->GetString("playersShown"), first + 1,
                                                    std::min(first + slotCount_, players), players));
  }
}

int mtCHOGChoosePlayerMenu::CountPages() const {
  if (slotCount_ == 0) return 1;
  return std::max(1, (gProfileManager->CountProfiles() + slotCount_ - 1) / slotCount_);
}

void mtCHOGChoosePlayerMenu::TurnPage(int pages) {
  page_ += pages;
  ShowSlots();
}

void mtCHOGChoosePlayerMenu::Choose(int slot) {
  if (PlayerInSlot(slot) < gProfileManager->CountProfiles()) LoadPlayer(PlayerInSlot(slot));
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
