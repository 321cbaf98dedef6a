#include "framework/hiddenobject/hud/shoppinglist.h"

#include <algorithm>
#include <cmath>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/entities/components/collectablecomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entity.h"
#include "framework/platform/sprites/colour.h"

namespace {

constexpr const char* kFont = "fonts/HOGList.ttf";
constexpr int kFontSize = 24;
constexpr int kRowHeight = 28;

constexpr float kFadeMs = 400.0f;
struct Ink {
  float red, green, blue, alpha;
};
constexpr Ink kOpenInk{0.24f, 0.15f, 0.08f, 1.0f};
constexpr Ink kStruckInk{0.45f, 0.41f, 0.36f, 0.45f};

int DivideUp(int value, int divisor) { return (value + divisor - 1) / divisor; }

}  // namespace

void mtCShoppingList::ShowIn(mtCWindow* panel) {
  window_ = panel;
  drawn_ = layoutStale_ = true;
}

void mtCShoppingList::AnchorAt(mtCWindow* window) {
  window_ = window;
  drawn_ = false;
}

void mtCShoppingList::Clear() {
  for (const Entry& entry : entries_) gWindowManager->CloseWindow(entry.box.Get());
  entries_.clear();
  entities_.clear();
}

bool mtCShoppingList::Add(const mtCHOGEntity& entity) {
  const TString text = GetEntityDisplayName(entity);
  const size_t index = IndexOf(text);
  const bool isNew = index == entries_.size();
  if (isNew) entries_.push_back({.label = entity.Name().GetShortName(), .text = text, .fade = 1.0f});

  const auto* collectable = entity.FindComponent<mtICollectableComponent>();
  if (!collectable || !collectable->IsCollected()) {
    ++entries_[index].left;
    entries_[index].fade = 0.0f;
  }
  entities_.push_back(&entity);
  layoutStale_ = true;
  return isNew;
}

bool mtCShoppingList::Contains(const mtCHOGEntity& entity) const {
  return std::ranges::find(entities_, &entity) != entities_.end();
}

size_t mtCShoppingList::IndexOf(const TString& displayName) const {
  return static_cast<size_t>(std::ranges::find(entries_, displayName, &Entry::text) - entries_.begin());
}

mtPoint mtCShoppingList::GetGridSize() const {
  const int count = std::max(static_cast<int>(entries_.size()), 1);
  const int columns = DivideUp(count, std::clamp(window_->GetHeight() / kRowHeight, 1, count));
  return {columns, DivideUp(count, columns)};
}

mtPoint mtCShoppingList::GetCellSize() const { return {window_->GetWidth() / GetGridSize().x, kRowHeight}; }

mtPoint mtCShoppingList::GetCellCentre(size_t index) const {
  const mtPoint grid = GetGridSize();
  const mtPoint cell = GetCellSize();
  const int column = static_cast<int>(index) / grid.y;
  const int row = static_cast<int>(index) % grid.y;
  return {(2 * column + 1 - grid.x) * (cell.x / 2), (2 * row + 1 - grid.y) * (cell.y / 2)};
}

mtPoint mtCShoppingList::GetEntryPosition(const TString& displayName) const {
  if (!window_) return {};
  const size_t index = IndexOf(displayName);
  return window_->GetScreenPosition() + (drawn_ && index < entries_.size() ? GetCellCentre(index) : mtPoint());
}

void mtCShoppingList::Strike(const TString& displayName) {
  const size_t index = IndexOf(displayName);
  if (index == entries_.size() || entries_[index].left == 0) return;
  --entries_[index].left;
  ShowEntry(entries_[index]);
}

void mtCShoppingList::Update(int elapsedMs) {
  if (!drawn_ || !window_) return;
  if (std::exchange(layoutStale_, false)) CreateBoxes();
  for (Entry& entry : entries_) {
    if (entry.left > 0 || entry.fade >= 1.0f) continue;
    entry.fade = std::min(entry.fade + static_cast<float>(elapsedMs) / kFadeMs, 1.0f);
    ShowEntry(entry);
  }
}

void mtCShoppingList::CreateBoxes() {
  for (size_t index = 0; index < entries_.size(); ++index) {
    Entry& entry = entries_[index];
    gWindowManager->CloseWindow(entry.box.Get());
    entry.box = gWindowManager->CreateTextBox("FindListEntry", GetCellCentre(index), GetCellSize(), kFont, kFontSize,
                                              TextAlignment::kCentre, "", *window_.Get());
    ShowEntry(entry);
    CheckEntry(entry);
  }
}

/// Names a text that cannot be read whole in its place, once for each label.
void mtCShoppingList::CheckEntry(const Entry& entry) {
  if (!entry.box) return;
  const mtITextSprite& sprite = *entry.box->GetTextSprite();
  CheckLettersOf(entry.label, entry.text, sprite);
  if (sprite.GetTextWidth() <= entry.box->GetWidth() && sprite.GetTextHeight() <= kRowHeight) return;
  FH50::ReportContentMistake(
      FH50::ContentMistake::kWarning, {"strings.xml"},
      TStringFormat::Format("the string %s, \"%s\", is too long for its box of the find list, "
                            "%s, of %d by %d pixels, so it runs onto the entries beside it",
                            entry.label, entry.text, entry.box->GetName(), entry.box->GetWidth(), kRowHeight));
}

void mtCShoppingList::ShowEntry(const Entry& entry) {
  if (!entry.box) return;
  const auto mix = [&entry](float Ink::*channel) {
    return std::lerp(kOpenInk.*channel, kStruckInk.*channel, entry.fade);
  };
  entry.box->SetText(entry.left > 1 ? TStringFormat::Format("%s (%d)", entry.text, entry.left) : entry.text);
  entry.box->SetTextColour(CreateColour(mix(&Ink::red), mix(&Ink::green), mix(&Ink::blue), mix(&Ink::alpha)));
}
