#include "framework/hiddenobject/menus/inplay/achievementsscreen.h"

#include <algorithm>

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/achievementtable.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/sprite.h"

namespace {

constexpr float kSilhouetteAlpha = 0.25f;

constexpr int kBubbleLift = 20;
constexpr int kScreenMargin = 3;

// The bubble is sized by a rule of thumb, from the number of characters.
constexpr int kCharactersPerLine = 28;
constexpr mtPoint kCharacterSize(6, 32);
constexpr mtPoint kTextPadding(104, 8);
constexpr mtPoint kBubblePadding(144, 48);

/// A badge that stands for no achievement stays locked.
bool IsBadgeUnlocked(const TString& badgeName) {
  return gAchievementTable && gAchievementTable->IsUnlocked(gAchievementTable->GetText(badgeName));
}

void ShowRollOverText(mtCTextBox& box, const TString& badgeName) {
  box.SetTextFromTable(badgeName + "Text");
  const int characters = box.GetText().Length();
  const int lines = characters / kCharactersPerLine + 1;
  const mtPoint size(kCharacterSize.x * (characters / lines), kCharacterSize.y * lines);

  box.GetTextSprite()->SetBoxSize(size.x + kTextPadding.x, size.y + kTextPadding.y);
  const auto* panel = dynamic_cast<mtCPanel*>(box.GetParent());
  if (!panel || !panel->GetImageSprite()) return;
  panel->GetImageSprite()->SetWidth(size.x + kBubblePadding.x);
  panel->GetImageSprite()->SetHeight(size.y + kBubblePadding.y);
}

}  // namespace

mtCAchievementsScreen::~mtCAchievementsScreen() {
  if (mtCWindow* bubble = FindBubble()) bubble->SetVisible(false);
}

void mtCAchievementsScreen::BindControls() {
  BindAction("AchievementsScreenDoneButton", [this] { Close(); });
  showsBubbles_ = true;
}

void mtCAchievementsScreen::ShowPage(const TString& prefix) {
  prefix_ = prefix;
  BuildPage();
  ColourPage();
}

TString mtCAchievementsScreen::GetBadgeName(int number) const { return TStringFormat::Format("%s%d", prefix_, number); }

mtCPanel* mtCAchievementsScreen::FindBadge(int number) { return FindChild<mtCPanel>(GetBadgeName(number)); }

void mtCAchievementsScreen::ColourBadge(mtCPanel& badge, bool unlocked) {
  badge.SetColour(unlocked ? CreateColour(1.0f, 1.0f, 1.0f, 1.0f) : CreateColour(0.0f, 0.0f, 0.0f, kSilhouetteAlpha));
}

void mtCAchievementsScreen::ColourPage() {
  for (int number = first_; mtCPanel* badge = FindBadge(number); ++number) {
    const bool unlocked = IsBadgeUnlocked(badge->GetName());
    ColourBadge(*badge, unlocked);
    const float level = unlocked ? 1.0f : 0.0f;
    if (auto* label = badge->FindChild<mtCTextBox>(badge->GetName() + "Txt")) {
      label->SetTextColour(CreateColour(level, level, level, level));
    }
  }
}

/// The bubble may belong to another screen, so it is never remembered.
mtCWindow* mtCAchievementsScreen::FindBubble() const {
  return showsBubbles_ ? FindWindow("mapRollOverDialoguePanel") : nullptr;
}

bool mtCAchievementsScreen::OnPointerMove(const mtPoint& point) {
  mtCWindow* bubble = FindBubble();
  if (!bubble) return false;
  for (int number = first_; mtCPanel* badge = FindBadge(number); ++number) {
    if (TryRollOver(*badge, point, *bubble)) return true;
  }
  bubble->SetVisible(false);
  rollOverBadge_ = nullptr;
  return false;
}

bool mtCAchievementsScreen::TryRollOver(mtCPanel& badge, const mtPoint& point, mtCWindow& bubble) {
  if (!badge.GetImageSprite() || !badge.GetImageSprite()->HitTestPoint(point, kAnyOpaquePixel)) return false;
  if (rollOverBadge_.Get() == &badge) return true;
  rollOverBadge_ = &badge;

  auto* text = bubble.FindChild<mtCTextBox>("rollOverText");
  const int halfWidth = text ? text->GetWidth() / 2 : 0;
  const int limit = std::max(gDisplayController->GetSceneSize().x / 2 - halfWidth - kScreenMargin, 0);
  bubble.SetVisible(true);
  bubble.SetPosition({std::clamp(point.x, -limit, limit), point.y - kBubbleLift});
  if (text) ShowRollOverText(*text, badge.GetName());
  return true;
}
