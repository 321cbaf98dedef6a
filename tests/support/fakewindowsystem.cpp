#include "support/fakewindowsystem.h"

#include <cstdlib>

#include "host/window/sdlvideo.h"

namespace support {

using host::MessageType;

FakeWindow::~FakeWindow() {
  if (system_.window == this) system_.window = nullptr;
}

void FakeWindow::SetCursor(const host::Image& image, host::Point hotSpot) {
  cursorPixels.assign(image.pixels.begin(), image.pixels.end());
  cursorSize = image.size;
  cursorHotSpot = hotSpot;
}

std::unique_ptr<host::Surface> FakeWindow::CreateSurface() {
  return system_.createSurface ? system_.createSurface() : host::CreateHiddenSurface();
}

FakeWindowSystem::FakeWindowSystem() {
  // Nobody would read the message that SDL makes of a signal, and the test could not be interrupted.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

void FakeWindowSystem::SetDesktopSize(host::Size size) {
  const host::Rect bounds = {0, 0, size.width, size.height};
  monitors = {{bounds, bounds}};
  currentMonitor = 0;
}

void FakeWindowSystem::MovePointerTo(host::Point position) {
  queue_.push_back({{.type = MessageType::kMouseMove}, position});
}

void FakeWindowSystem::Click(host::Point position, host::Button button) {
  MovePointerTo(position);
  Post({.type = MessageType::kButtonDown, .button = button});
  Post({.type = MessageType::kButtonUp, .button = button});
}

void FakeWindowSystem::PressKey(host::Key key, host::Modifiers modifiers) {
  using host::Key;
  Post({.type = MessageType::kKeyDown, .key = key, .modifiers = modifiers});
  if (!modifiers.alt && (key == Key::kBackspace || key == Key::kTab || key == Key::kEnter || key == Key::kEscape)) {
    Post({.type = MessageType::kCharacter, .value = static_cast<int32_t>(key), .modifiers = modifiers});
  }
  Post({.type = MessageType::kKeyUp, .key = key, .modifiers = modifiers});
}

void FakeWindowSystem::Type(std::u32string_view text) {
  for (const char32_t character : text)
    Post({.type = MessageType::kCharacter, .value = static_cast<int32_t>(character)});
}

void FakeWindowSystem::SetActive(bool active) { Post({.type = MessageType::kActivate, .value = active}); }

void FakeWindowSystem::Close() {
  SetActive(true);
  Post({.type = MessageType::kClose});
}

std::unique_ptr<host::Window> FakeWindowSystem::OpenWindow(const std::string& title, host::Size clientSize,
                                                           const host::Image& icon) {
  if (!canOpenWindow || window) return nullptr;
  auto opened = std::make_unique<FakeWindow>(*this);
  opened->title = title;
  opened->windowedSize = clientSize;
  opened->iconSize = icon.size;
  window = opened.get();
  return opened;
}

std::optional<host::Message> FakeWindowSystem::TakeMessage() {
  if (queue_.empty()) {
    if (onIdle) onIdle();
    return std::nullopt;
  }
  const Queued next = queue_.front();
  queue_.pop_front();
  modifiers_ = next.message.modifiers;
  if (window) {
    const MessageType type = next.message.type;
    if (next.pointer) window->pointer = *next.pointer;
    if (type == MessageType::kMinimized) window->minimized = true;
    if (type == MessageType::kRestored || type == MessageType::kMaximized) window->minimized = false;
  }
  return next.message;
}

bool FakeWindowSystem::SetClipboardText(const std::string& text) {
  clipboard = text;
  return true;
}

}  // namespace support
