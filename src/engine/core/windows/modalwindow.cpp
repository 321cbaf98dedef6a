#include "engine/core/windows/modalwindow.h"

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/windows/message.h"
#include "engine/core/windows/widgets/button.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowspiders.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

struct Modifier {
  uint32_t bit;
  const char* prefix;
  const char* longPrefix;
};

constexpr Modifier kModifiers[] = {
    {kModShift, "shift-", "shift-"}, {kModControl, "ctrl-", "control-"}, {kModAlt, "alt-", "alt-"}};

bool RemovePrefix(TString& text, const TString& prefix) {
  if (!text.StartsWith(prefix)) return false;
  text = text.Substring(prefix.Length());
  return true;
}

bool RemoveModifier(TString& text) {
  return std::any_of(std::begin(kModifiers), std::end(kModifiers), [&](const Modifier& modifier) {
    return RemovePrefix(text, modifier.prefix) || RemovePrefix(text, modifier.longPrefix);
  });
}

TString CapitalIfLetter(const TString& key) {
  const char32_t first = key.CharAt(0);
  const bool isLetter = key.Length() == 1 && first >= U'a' && first <= U'z';
  return isLetter ? TString(static_cast<char32_t>(first - U'a' + U'A')) : key;
}

}  // namespace

TModalWindow::TModalWindow(uint32_t extraFlags) : TWindow(kModal | extraFlags), clock_(CreateClock()) {}

TModalWindow::~TModalWindow() {
  if (TWindowManager* manager = TWindowManager::Instance()) {
    manager->ForgetWindow(this);
    manager->PostMessage(std::make_unique<TMessage>(MessageType::kModalClosed, GetIdText()));
  }
}

void TModalWindow::AddTask(std::unique_ptr<TTask> task) { tasks_.AddTask(task.release()); }

void TModalWindow::RunTasks(TTaskPass pass) { tasks_.DoAll(pass); }

void TModalWindow::KillTasks() { tasks_.KillAll(); }

void TModalWindow::SetFocusWindow(TWindow* window) {
  focusWindow_ = window;
  TWindowManager* manager = TWindowManager::Instance();
  if (manager && manager->GetFocus() == this) manager->SetFocus(window);
}

void TModalWindow::AddTracking(TWindow* window) {
  if (!IsTracking(window)) tracking_.push_back(window);
}

void TModalWindow::RemoveTracking(const TWindow* window) { std::erase(tracking_, window); }

bool TModalWindow::IsTracking(const TWindow* window) const {
  return std::find(tracking_.begin(), tracking_.end(), window) != tracking_.end();
}

void TModalWindow::LeaveTrackedWindows() {
  // Each window takes itself off the list as it is told.
  for (TWindow* window : std::vector(tracking_)) {
    if (IsTracking(window)) window->OnMouseLeave();
  }
}

void TModalWindow::SetCovering(const TWindow* window, bool covers) {
  if (covers) {
    covering_.insert(window);
  } else {
    covering_.erase(window);
  }
  SetFlag(kOpaque, !covering_.empty());
}

void TModalWindow::ForgetSubtree(const TWindow* root) {
  const auto isInside = [root](const TWindow* window) { return window->IsWithin(root); };
  std::erase_if(tracking_, isInside);
  std::erase_if(covering_, isInside);
  SetFlag(kOpaque, !covering_.empty());
}

void TModalWindow::RegisterHotKey(const TString& specification, const TString& buttonName) {
  if (buttonName.IsEmpty()) {
    hotKeys_.erase(NormalizeHotKey(specification));
  } else {
    hotKeys_[NormalizeHotKey(specification)] = buttonName;
  }
}

TString TModalWindow::NormalizeHotKey(const TString& specification) {
  TString key = specification.Lowered();
  if (key.Length() > 1 && RemovePrefix(key, "@")) return "@" + CapitalIfLetter(key);

  TString prefixes;
  for (const Modifier& modifier : kModifiers) {
    if (key.Contains(modifier.prefix) || key.Contains(modifier.longPrefix)) prefixes += modifier.prefix;
  }
  while (RemoveModifier(key)) continue;
  return prefixes + CapitalIfLetter(key);
}

void TModalWindow::PressHotKeyButton(const TString& buttonName) {
  if (auto* button = ClassCast<TButton>(FindChild(buttonName))) {
    button->Press();
  } else {
    LogFormat("ERROR: Hot key button not found. Button:'%s'", buttonName);
  }
}

bool TModalWindow::OnAttached() {
  clock_->Start();
  return true;
}

void TModalWindow::PostChildrenInit(const TWindowStyle& style) {
  FitToChildren();
  TWindow::PostChildrenInit(style);
}

bool TModalWindow::OnMessage(const TMessage& message) {
  if (message.type == MessageType::kCloseWindow) {
    if (message.name.IsEmpty()) return false;
    TWindowManager::Instance()->DoPopModal(message.name);
    return true;
  }
  TString address = message.name;
  if (!RemovePrefix(address, "http=")) return false;
  if (address.HasText()) TPlatform::Instance()->OpenUrl(address);
  return true;
}

bool TModalWindow::OnMouseDown(TPoint) {
  TWindowManager* manager = TWindowManager::Instance();
  TWindow* window = GetFocusWindow();
  if (!window || window == manager->GetFocus()) return false;
  manager->SetFocus(window);
  return true;
}

bool TModalWindow::OnChar(const TString& text) {
  const char32_t character = text.CharAt(0);
  if (character != kKeyEnter && character != kKeyEscape) return false;

  FindDefault found;
  ForEachChild(found);
  if (TButton* button = character == kKeyEnter ? found.defaultButton : found.cancelButton) {
    button->Press();
    return true;
  }
  TWindow* focus = TWindowManager::Instance()->GetFocus();
  (focus ? focus : this)->DeliverMessage(std::make_unique<TMessage>(MessageType::kDefaultAction));
  return true;
}

bool TModalWindow::OnKeyDown(int32_t key, uint32_t modifiers) {
  TString prefixes;
  for (const Modifier& modifier : kModifiers) {
    if (modifiers & modifier.bit) prefixes += modifier.prefix;
  }
  for (const TString& prefix : {prefixes, TString("@")}) {
    const auto hotKey = hotKeys_.find(NormalizeHotKey(prefix + TPlatform::GetKeyName(key)));
    if (hotKey == hotKeys_.end()) continue;
    PressHotKeyButton(hotKey->second);
    return true;
  }
  return false;
}

void TModalWindow::OnFocus(TWindow*) {
  TWindow* window = GetFocusWindow();
  if (window && window != this) TWindowManager::Instance()->SetFocus(window);
}

}  // namespace FH50
