#include "host/window/sdlvideo.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "host/system/closer.h"
#include "host/system/sdlsubsystem.h"
#include "host/system/signals.h"
#include "host/window/framepacer.h"
#include "host/window/x11errors.h"

namespace host {
namespace {

using Context = std::unique_ptr<void, Closer<SDL_GL_DeleteContext>>;

constexpr const char* kExposedKey = "exposed";

class SdlSurface final : public Surface {
 public:
  SdlSurface(std::shared_ptr<SDL_Window> window, Context context)
      : window_(std::move(window)), context_(std::move(context)) {
    SDL_SetWindowData(window_.get(), kExposedKey, &exposed_);
  }
  ~SdlSurface() override { SDL_SetWindowData(window_.get(), kExposedKey, nullptr); }
  SdlSurface(const SdlSurface&) = delete;
  SdlSurface& operator=(const SdlSurface&) = delete;

  void MakeCurrent() override { SDL_GL_MakeCurrent(window_.get(), context_.get()); }

  Size DrawableSize() const override {
    Size size;
    SDL_GL_GetDrawableSize(window_.get(), &size.width, &size.height);
    return size;
  }

  bool IsSeen() const override { return !HasFlag(SDL_WINDOW_HIDDEN) && !HasFlag(SDL_WINDOW_MINIMIZED); }

  void Swap(bool synchronised) override {
    const Clock::time_point start = Clock::now();
    shown_ = IsSeen();
    exposed_ = false;
    // A driver may learn of a new size only as it swaps, and show that swap at the old one.
    const Size size = DrawableSize();
    sizeSettled_ = size == shownSize_;
    shownSize_ = size;
    if (shown_) {
      if (synchronised != synchronised_) SDL_GL_SetSwapInterval(synchronised ? 1 : 0);
      synchronised_ = synchronised;
      SDL_GL_SwapWindow(window_.get());
      hasBeenSeen_ = true;
    }
    if (synchronised && hasBeenSeen_) WaitForRefresh(Clock::now() - start);
  }

  bool Keep(bool synchronised) override {
    if (IsSeen() && (!shown_ || exposed_ || !sizeSettled_ || DrawableSize() != shownSize_)) return false;
    if (synchronised && hasBeenSeen_) WaitForRefresh({});
    return true;
  }

 private:
  bool HasFlag(Uint32 flag) const { return (SDL_GetWindowFlags(window_.get()) & flag) != 0; }

  using Clock = FramePacer::Clock;

  void WaitForRefresh(Clock::duration swapTime) {
    const auto period = std::chrono::microseconds(1'000'000 / RefreshRateOf(SDL_GetWindowDisplayIndex(window_.get())));
    std::this_thread::sleep_until(pacer_.NextStart(Clock::now(), swapTime, period));
  }

  std::shared_ptr<SDL_Window> window_;
  Context context_;
  std::optional<bool> synchronised_;
  bool hasBeenSeen_ = false;
  /// Whether the last swap was seen, and at what size; settled when the swap before had that size too.
  bool shown_ = false;
  Size shownSize_;
  bool sizeSettled_ = false;
  /// Set by the window's events when what it showed was lost.
  bool exposed_ = false;
  FramePacer pacer_;
};

std::string& FirstOpenGlFailure() {
  static std::string reason;
  return reason;
}

std::string& OfferedInstead() {
  static std::string version;
  return version;
}

void AskForOpenGl33() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  // The window only ever receives a finished picture.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

/// The version of the context that the driver makes when no version is asked of it; empty when it makes none, as a
/// driver that cannot be loaded does.
std::string VersionOfAPlainContext(SDL_Window* window) {
  SDL_GL_ResetAttributes();
  std::string version;
  if (const Context plain(SDL_GL_CreateContext(window)); plain) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kVersion = 0x1F02;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kVersion) : nullptr;
    version = text ? reinterpret_cast<const char*>(text) : "of an unknown version";
  }
  AskForOpenGl33();
  TakeDisplayRefusal();
  return version;
}

/// `window` is the window whose context was refused; null when the window itself was.
void ReportMissingOpenGl(SDL_Window* window) {
  std::string& reason = FirstOpenGlFailure();
  if (!reason.empty()) return;
  const char* error = SDL_GetError();
  reason = *error != '\0' ? error : "the driver gives no reason";
  if (const std::string refusal = TakeDisplayRefusal(); !refusal.empty()) reason += "; " + refusal;
  if (window) OfferedInstead() = VersionOfAPlainContext(window);
  std::fprintf(stderr, "This game needs OpenGL 3.3 (%s).\n", reason.c_str());
}

std::string& NoDisplayReason() {
  static std::string reason;
  return reason;
}

/// Left to itself SDL falls back to drivers that show nothing. SDL_VIDEODRIVER in the environment overrides this list.
const char* VisibleDrivers() {
  // Without a folder to look in, the Wayland library prints an error of its own.
  const bool mayHaveWayland = std::getenv("XDG_RUNTIME_DIR") || std::getenv("WAYLAND_DISPLAY");
  return mayHaveWayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

bool Connect() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleDrivers());
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const DisplayRefusalsNoted noted;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    NoDisplayReason() = std::string("This game needs a display, and none could be opened (") + SDL_GetError() +
                        "; is DISPLAY or WAYLAND_DISPLAY set?).";
    std::fprintf(stderr, "%s\n", NoDisplayReason().c_str());
    return false;
  }
  NoteSdlTerminationSignals();
  NameALostDisplay();

  AskForOpenGl33();
  // Else the driver would be unloaded with each window, and the functions looked up in it would dangle.
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

}  // namespace

bool StartVideo() {
  static const bool started = Connect();
  return started;
}

std::shared_ptr<SDL_Window> CreateSdlWindow(const std::string& title, Size size) {
  const DisplayRefusalsNoted noted;
  if (!StartVideo()) return nullptr;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) return {window, SDL_DestroyWindow};
  ReportMissingOpenGl(nullptr);
  return nullptr;
}

std::unique_ptr<Surface> CreateSdlSurface(std::shared_ptr<SDL_Window> window) {
  if (!window) return nullptr;
  const DisplayRefusalsNoted noted;
  Context context(SDL_GL_CreateContext(window.get()));
  if (context) return std::make_unique<SdlSurface>(std::move(window), std::move(context));
  ReportMissingOpenGl(window.get());
  return nullptr;
}

std::unique_ptr<Surface> CreateHiddenSurface() { return CreateSdlSurface(CreateSdlWindow("", {1, 1})); }

std::string MissingOpenGlReason() { return FirstOpenGlFailure(); }

std::string OfferedOpenGlVersion() { return OfferedInstead(); }

std::string MissingDisplayReason() { return NoDisplayReason(); }

void NoteExposed(SDL_Window* window) {
  if (auto* exposed = static_cast<bool*>(SDL_GetWindowData(window, kExposedKey))) *exposed = true;
}

int RefreshRateOf(int display) {
  constexpr int kUsualRate = 60;
  SDL_DisplayMode mode{};
  return SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRate;
}

}  // namespace host
