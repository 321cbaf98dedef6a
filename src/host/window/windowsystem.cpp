#include "host/window/windowsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "host/system/signals.h"
#include "host/window/sdlvideo.h"
#include "host/window/sdlwindow.h"
#include "host/window/wraptext.h"

namespace host {
namespace {

/// The longest line of an error box, in characters. The box takes the width of its longest line, and the display may
/// put it off the middle of the screen, so a narrow one fits and reads well there.
constexpr size_t kErrorBoxLineLength = 56;

/// For as long as the window manager has not told.
constexpr Size kUsualFrame = {8, 32};

Rect ToRect(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

bool DriverIs(std::string_view name) { return StartVideo() && SDL_GetCurrentVideoDriver() == name; }

class SdlWindowSystem final : public WindowSystem {
 public:
  std::unique_ptr<Window> OpenWindow(const std::string& title, Size clientSize, const Image& icon) override {
    if (SdlWindow::Current()) return nullptr;
    std::shared_ptr<SDL_Window> window = CreateSdlWindow(title, clientSize);
    if (!window) return nullptr;
    if (const SdlPicture picture = ToSdlPicture(icon)) SDL_SetWindowIcon(window.get(), picture.get());
    SDL_StartTextInput();
    return std::make_unique<SdlWindow>(std::move(window), clientSize);
  }

  std::string MissingDisplayReason() override { return host::MissingDisplayReason(); }

  std::optional<Message> TakeMessage() override {
    // One event at a time, so that the pointer and the modifiers are those of the message in hand.
    SdlWindow* window = SdlWindow::Current();
    for (SDL_Event event; window && queue_.empty() && SDL_PollEvent(&event);) window->Translate(event, queue_);
    if (queue_.empty()) return window ? window->TakeDueMessage() : std::nullopt;
    const Message message = queue_.front();
    queue_.pop_front();
    return message;
  }

  void Post(const Message& message) override { queue_.push_back(message); }

  Modifiers HeldModifiers() const override {
    return SdlWindow::Current() ? SdlWindow::Current()->HeldModifiers() : Modifiers();
  }

  std::vector<Monitor> Monitors() override {
    std::vector<Monitor> monitors;
    for (int display = 0; StartVideo() && display < SDL_GetNumVideoDisplays(); ++display) {
      SDL_Rect bounds{};
      SDL_GetDisplayBounds(display, &bounds);
      SDL_Rect usable = bounds;
      SDL_GetDisplayUsableBounds(display, &usable);
      monitors.push_back({ToRect(bounds), ToRect(usable), RefreshRateOf(display)});
    }
    return monitors;
  }

  int CurrentMonitorIndex() override { return Handle() ? std::max(SDL_GetWindowDisplayIndex(Handle()), 0) : 0; }

  Size FrameSize() override {
    const Size frame = SdlWindow::Current() ? SdlWindow::Current()->FrameSize() : Size();
    return frame.height > 0 ? frame : kUsualFrame;
  }

  bool IsRemote() override {
    // A local display is ":0" or "unix:0".
    const char* variable = std::getenv("DISPLAY");
    const std::string_view display = variable ? variable : ":";
    return DriverIs("x11") && !display.starts_with(':') && !display.starts_with("unix:");
  }

  bool SetClipboardText(const std::string& text) override {
    return StartVideo() && SDL_SetClipboardText(text.c_str()) == 0;
  }

  std::string ClipboardText() override {
    const std::unique_ptr<char, Closer<SDL_free>> text(StartVideo() ? SDL_GetClipboardText() : nullptr);
    return text ? text.get() : "";
  }

  void ShowErrorBox(const std::string& title, const std::string& text) override {
    const bool shown = DriverIs("x11") || DriverIs("wayland");
    // The box reads no requests to close the game, which SDL makes of these signals.
    if (shown) EndAtOnceOnTermination();
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (shown) {
      // The box shows each line as it is given, however wide.
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapText(text, kErrorBoxLineLength).c_str(),
                               Handle());
    }
  }

  void InhibitScreenSaver(bool inhibited) override { inhibited ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

 private:
  static SDL_Window* Handle() { return SdlWindow::Current() ? SdlWindow::Current()->Handle() : nullptr; }

  std::deque<Message> queue_;
};

}  // namespace

WindowSystem& WindowSystem::Native() {
  static SdlWindowSystem system;
  return system;
}

Monitor WindowSystem::CurrentMonitor() {
  const std::vector<Monitor> monitors = Monitors();
  const int index = CurrentMonitorIndex();
  return index < std::ssize(monitors) ? monitors[index] : Monitor();
}

}  // namespace host
