// The half of SdlWindow that turns SDL's events into messages.

#include <utility>

#include "host/system/signals.h"
#include "host/window/keymap.h"
#include "host/window/sdlvideo.h"
#include "host/window/sdlwindow.h"

namespace host {
namespace {

std::optional<Button> MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Button::kLeft;
    case SDL_BUTTON_RIGHT: return Button::kRight;
    case SDL_BUTTON_MIDDLE: return Button::kMiddle;
    case SDL_BUTTON_X1: return Button::kExtra1;
    case SDL_BUTTON_X2: return Button::kExtra2;
    default: return std::nullopt;
  }
}

/// SDL's text input leaves these out. Each one's character has the key's own code.
bool TypesControlCharacter(Key key) {
  return key == Key::kBackspace || key == Key::kTab || key == Key::kEnter || key == Key::kEscape;
}

}  // namespace

void SdlWindow::Translate(const SDL_Event& event, std::deque<Message>& queue) {
  switch (event.type) {
    case SDL_QUIT: return TranslateClose(queue, TakeTerminationSignal());
    case SDL_DISPLAYEVENT: return queue.push_back({.type = MessageType::kDisplayChange});
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, queue);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key, queue);
    case SDL_TEXTINPUT: return TranslateText(event.text, queue);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, queue);
    case SDL_MOUSEMOTION:
      pointer_ = {event.motion.x, event.motion.y};
      if (restingSince_) RequestHover();
      return queue.push_back({.type = MessageType::kMouseMove, .modifiers = modifiers_});
    case SDL_MOUSEWHEEL:
      if (event.wheel.y == 0) return;
      return queue.push_back({.type = MessageType::kWheel, .value = event.wheel.y, .modifiers = modifiers_});
    default: return;
  }
}

void SdlWindow::TranslateWindowEvent(const SDL_WindowEvent& event, std::deque<Message>& queue) {
  if (event.windowID != SDL_GetWindowID(Handle())) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return TranslateClose(queue);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return TranslateFocus(true, queue);
    case SDL_WINDOWEVENT_FOCUS_LOST: return TranslateFocus(false, queue);
    case SDL_WINDOWEVENT_EXPOSED: NoteExposed(Handle()); return queue.push_back({.type = MessageType::kPaint});
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return queue.push_back({.type = MessageType::kMoved});
    case SDL_WINDOWEVENT_MINIMIZED:
      if (closing_ || std::exchange(minimized_, true)) return;
      return queue.push_back({.type = MessageType::kMinimized});
    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; return queue.push_back({.type = MessageType::kMaximized});
    case SDL_WINDOWEVENT_RESTORED: minimized_ = false; return queue.push_back({.type = MessageType::kRestored});
    case SDL_WINDOWEVENT_MOVED: return KeepPointerThroughSwitch();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RescaleCursor();
      KeepPointerThroughSwitch();
      if (minimized_) return;
      return queue.push_back({.type = MessageType::kRestored});
    case SDL_WINDOWEVENT_LEAVE:
      restingSince_.reset();
      if (!std::exchange(leaveRequested_, false)) return;
      return queue.push_back({.type = MessageType::kLeave, .modifiers = modifiers_});
    default: return;
  }
}

void SdlWindow::TranslateKey(const SDL_KeyboardEvent& event, std::deque<Message>& queue) {
  const Uint16 held = event.keysym.mod;
  modifiers_ = {(held & KMOD_SHIFT) != 0, (held & KMOD_CTRL) != 0, (held & KMOD_ALT) != 0};
  leftAltHeld_ = (held & KMOD_LALT) != 0;

  const MappedKey mapped = MapKey(event.keysym);
  if (mapped.key == Key::kNone) return;
  const bool down = event.type == SDL_KEYDOWN;
  queue.push_back({.type = down ? MessageType::kKeyDown : MessageType::kKeyUp,
                   .key = mapped.key,
                   .modifiers = modifiers_,
                   .extended = mapped.extended});
  if (down && !modifiers_.alt && TypesControlCharacter(mapped.key)) {
    queue.push_back({.type = MessageType::kCharacter,
                     .value = static_cast<int32_t>(mapped.key),
                     .modifiers = modifiers_,
                     .extended = mapped.extended});
  }
}

void SdlWindow::TranslateText(const SDL_TextInputEvent& event, std::deque<Message>& queue) const {
  // With the left Alt a key is a command; the right one is how many layouts type accents.
  if (leftAltHeld_) return;
  const std::unique_ptr<char, Closer<SDL_free>> text(
      SDL_iconv_string("UTF-32LE", "UTF-8", event.text, SDL_strlen(event.text) + 1));
  for (const auto* point = reinterpret_cast<const int32_t*>(text.get()); point && *point != 0; ++point) {
    queue.push_back({.type = MessageType::kCharacter, .value = *point, .modifiers = modifiers_});
  }
}

void SdlWindow::TranslateButton(const SDL_MouseButtonEvent& event, std::deque<Message>& queue) {
  const std::optional<Button> button = MapButton(event.button);
  if (!button) return;
  pointer_ = {event.x, event.y};
  const MessageType type = event.type == SDL_MOUSEBUTTONDOWN ? MessageType::kButtonDown : MessageType::kButtonUp;
  queue.push_back({.type = type, .button = *button, .modifiers = modifiers_});
}

void SdlWindow::TranslateFocus(bool focused, std::deque<Message>& queue) {
  // A switch to or from full screen can take the focus and give it straight back.
  if (!focused && (closing_ || SDL_GetKeyboardFocus() == Handle())) return;
  if (std::exchange(focused_, focused) != focused) queue.push_back({.type = MessageType::kActivate, .value = focused});
}

// The game saves and quits only in a frame, and it runs none while inactive or minimised. So from now on it is neither.
void SdlWindow::TranslateClose(std::deque<Message>& queue, int signal) {
  closing_ = true;
  focused_ = true;
  if (std::exchange(minimized_, false)) queue.push_back({.type = MessageType::kRestored});
  queue.push_back({.type = MessageType::kActivate, .value = 1});
  queue.push_back({.type = MessageType::kClose, .value = signal});
}

}  // namespace host
