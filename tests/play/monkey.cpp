#include "play/monkey.h"

#include "framework/core/gui/widgets/clickable.h"
#include "support/fakewindowsystem.h"

namespace {

using host::Button;
using host::Key;
using host::MessageType;

constexpr Button kButtons[] = {Button::kLeft,  Button::kLeft,   Button::kLeft,  Button::kRight,
                               Button::kRight, Button::kMiddle, Button::kExtra1};
constexpr Key kEditingKeys[] = {Key::kBackspace, Key::kBackspace, Key::kTab, Key::kEnter, Key::kEscape, Key::kSpace};
constexpr char32_t kOddCharacters[] = {0, U'\n', U'%', U'<', U'&', U'=', U'\\', U'ë', U'ÿ', U'Ж', U'🐦', 0xD800};
constexpr int kFrameLengthsMs[] = {1, 16, 16, 40, 70, 70, 250, 250, 1000};
/// From a player who stays in the scene to one who lives in the menus.
constexpr int kButtonRarities[] = {1000, 100, 20, 4};

void CollectButtons(const mtCWindow& window, std::vector<mtPoint>& places) {
  if (!window.IsVisible()) return;
  if (dynamic_cast<const mtCClickable*>(&window)) places.push_back(window.GetScreenPosition());
  for (const auto& child : window.GetChildren()) CollectButtons(*child, places);
}

std::vector<mtPoint> FindObjects() {
  std::vector<mtPoint> places;
  const mtCEntityManager* manager = mtCEntityManager::Current();
  if (!manager || !manager->GetCurrentGroup()) return places;
  manager->GetCurrentGroup()->FindFirst([&](mtCHOGEntity& entity) {
    places.push_back(GetEntityWorldPosition(entity));
    return false;
  });
  return places;
}

}  // namespace

bool Monkey::Play(int events) {
  buttonRarity_ = AnyOf(kButtonRarities);
  for (const int end = eventsSent_ + events; eventsSent_ < end;) {
    if (away_ ? OneIn(2) : OneIn(25)) DisturbWindow();
    // Half of the frames get a single act, as from a hand.
    for (int acts = OneIn(2) ? 1 : Below(burst_); acts > 0; --acts) Act();
    game_.audio.Pull(256);
    game_.events.clear();
    if (!game_.RunFrame(AnyOf(kFrameLengthsMs))) return false;
  }
  return true;
}

void Monkey::LetGo() {
  if (std::exchange(away_, false)) {
    game_.Post({.type = MessageType::kRestored});
    game_.Desktop().SetActive(true);
  }
  for (const Button button : {Button::kLeft, Button::kRight}) game_.ReleaseButton(button);
}

void Monkey::Act() { OneIn(5) ? UseKeyboard() : UsePointer(); }

void Monkey::UsePointer() {
  Move();
  if (OneIn(4)) return;
  if (OneIn(20)) return Send({.type = MessageType::kWheel, .value = Below(3) - 1});
  if (OneIn(40)) return Send({.type = OneIn(2) ? MessageType::kLeave : MessageType::kHover});

  // A click or a drag, of which now and then one half is missing.
  const Button button = OneIn(4) ? AnyOf(kButtons) : Button::kLeft;
  if (!OneIn(12)) Send({.type = MessageType::kButtonDown, .button = button});
  while (OneIn(4)) Move();
  if (!OneIn(12)) Send({.type = MessageType::kButtonUp, .button = button});
}

void Monkey::UseKeyboard() {
  constexpr int kFirstKey = static_cast<int>(Key::kBackspace);
  const int code = OneIn(2) ? 'A' + Below(26) : kFirstKey + Below(256 - kFirstKey);
  const Key key = OneIn(8) ? AnyOf(kEditingKeys) : static_cast<Key>(code);
  const host::Modifiers modifiers = {.shift = OneIn(8), .control = OneIn(8), .alt = OneIn(40)};
  Send({.type = MessageType::kKeyDown, .key = key, .modifiers = modifiers});
  const int32_t character = OneIn(6) ? static_cast<int32_t>(AnyOf(kOddCharacters)) : static_cast<int32_t>(key);
  if (!OneIn(4)) Send({.type = MessageType::kCharacter, .value = character, .modifiers = modifiers});
  if (!OneIn(12)) Send({.type = MessageType::kKeyUp, .key = key, .modifiers = modifiers});
}

void Monkey::DisturbWindow() {
  if (away_) return LetGo();
  if (OneIn(3)) return game_.PressKey(Key::kEnter, {.alt = true});
  if (OneIn(3)) return game_.Post({.type = OneIn(2) ? MessageType::kDisplayChange : MessageType::kPaint});
  away_ = true;
  game_.Desktop().SetActive(false);
  if (OneIn(2)) game_.Post({.type = MessageType::kMinimized});
}

mtPoint Monkey::ChoosePoint() {
  std::vector<mtPoint> places;
  if (OneIn(buttonRarity_)) {
    CollectButtons(*gWindowManager->GetTopModalWindow(), places);
  } else if (OneIn(3)) {
    places = FindObjects();
  }
  // Anywhere, and a little beyond the edges.
  return places.empty() ? mtPoint{Below(1060) - 530, Below(800) - 400} : AnyOf(places);
}

void Monkey::Move() {
  game_.MoveTo(ChoosePoint());
  ++eventsSent_;
}

void Monkey::Send(const host::Message& message) {
  game_.Post(message);
  ++eventsSent_;
}
