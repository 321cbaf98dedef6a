#include "title/achievements/wildlifescreen.h"

#include <algorithm>

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/achievementtable.h"
#include "framework/platform/files/file.h"
#include "framework/platform/sprites/colour.h"

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr int kPageSize = kColumns * kRows;
constexpr mtPoint kFirstCell(-420, -230);
constexpr mtPoint kCellSize(165, 150);

constexpr mtPoint kNamePosition(0, 60);
constexpr mtPoint kNameBox(100, 200);
constexpr const char* kNameFont = "fonts/HOGList.ttf";
constexpr int kNameFontSize = 18;

/// Empty past the end of the map.
TString GetMappedCreature(int number) {
  return gAchievementTable->GetText(TStringFormat::Format("%s%d", CWildlifeScreen::kPrefix, number));
}

TString GetPicture(const TString& creature) { return "gui/wildlife/" + creature + ".png"; }

TString GetNameBox(const TString& creature) { return creature + "Txt"; }

}  // namespace

void CWildlifeScreen::BindControls() {
  BindAction("WildlifeScreenDoneButton", [this] { Close(); });
  BindAction("WildlifeScreenPreviousButton", [this] { TurnPage(std::max(first_ - kPageSize, 0)); });
  BindAction("WildlifeScreenNextButton", [this] {
    if (!isLastPage_ && HasCreature(first_ + kPageSize)) TurnPage(first_ + kPageSize);
  });
  ListCreatures();
}

void CWildlifeScreen::ListCreatures() {
  creatures_.clear();
  for (int number = 0;; ++number) {
    const TString creature = GetMappedCreature(number);
    if (creature.IsEmpty()) return;
    creatures_.insert(gAchievementTable->IsUnlocked(creature) ? creatures_.begin() : creatures_.end(), creature);
  }
}

bool CWildlifeScreen::HasCreature(int number) const {
  return number < std::ssize(creatures_) && FileExists(GetPicture(GetMappedCreature(number)));
}

void CWildlifeScreen::BuildPage() {
  for (int number = first_; number < first_ + kPageSize; ++number) {
    isLastPage_ = !HasCreature(number);
    if (isLastPage_) {
      // A creature without its picture ends the album; the content is to blame, so say which picture it lacks.
      if (number < std::ssize(creatures_)) {
        LogFormat("ERROR: the picture %s is missing, so the album ends before it",
                  GetPicture(GetMappedCreature(number)));
      }
      return;
    }
    AddCreaturePanel(number);
  }
}

void CWildlifeScreen::AddCreaturePanel(int number) {
  const TString& creature = creatures_[number];
  const int cell = number - first_;
  const mtPoint position = kFirstCell + mtPoint(kCellSize.x * (cell % kColumns), kCellSize.y * (cell / kColumns));
  mtCPanel* panel = gWindowManager->CreatePanel(GetBadgeName(number), GetPicture(creature), position, *this);
  gWindowManager->CreateTextBox(GetNameBox(creature), kNamePosition, kNameBox, kNameFont, kNameFontSize,
                                TextAlignment::kCentre, creature, *panel);
}

void CWildlifeScreen::ColourPage() {
  for (int number = first_; number < std::ssize(creatures_); ++number) {
    mtCPanel* panel = FindBadge(number);
    if (!panel) return;
    const bool found = gAchievementTable->IsUnlocked(creatures_[number]);
    ColourBadge(*panel, found);
    if (auto* name = panel->FindChild<mtCTextBox>(GetNameBox(creatures_[number]))) {
      name->SetTextColour(CreateColour(0.0f, 0.0f, 0.0f, found ? 1.0f : 0.0f));
    }
  }
}

void CWildlifeScreen::TurnPage(int first) {
  for (int number = first_; number < first_ + kPageSize; ++number) gWindowManager->CloseWindow(FindBadge(number));
  first_ = first;
  ShowPage(kPrefix);
}
