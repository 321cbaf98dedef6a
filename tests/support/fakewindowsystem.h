#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/window/windowsystem.h"

namespace support {

class FakeWindowSystem;

/// A window that only keeps what it is told, for a test to read. A device draws into it with real OpenGL.
class FakeWindow final : public host::Window {
 public:
  explicit FakeWindow(FakeWindowSystem& system) : system_(system) {}
  ~FakeWindow() override;

  std::string title;
  host::Size iconSize;
  host::Size windowedSize;
  std::optional<host::Size> fullScreenSize;
  host::Point origin;
  bool visible = false;
  bool minimized = false;
  int timesRaised = 0;

  host::Point pointer;
  bool pointerCaptured = false;
  bool pointerClipped = false;
  bool keyboardGrabbed = false;
  /// Empty for the system's arrow.
  std::vector<uint32_t> cursorPixels;
  host::Size cursorSize;
  host::Point cursorHotSpot;
  bool cursorShown = true;

  /// Hover, leave and timer messages come only when the test posts them.
  int hoverRequests = 0;
  int leaveRequests = 0;
  std::optional<uint32_t> timerInterval;

  void Show() override { visible = true; }
  bool IsVisible() const override { return visible; }
  void Raise() override { ++timesRaised; }
  bool IsMinimized() const override { return minimized; }
  host::Size ClientSize() const override { return fullScreenSize.value_or(windowedSize); }
  void SetClientSize(host::Size size) override { windowedSize = size; }
  host::Point Position() const override { return origin; }
  void SetPosition(host::Point position) override { origin = position; }
  void SetFullScreen(std::optional<host::Size> clientSize) override { fullScreenSize = clientSize; }
  host::Point PointerPosition() const override { return pointer; }
  void MovePointer(host::Point position) override { pointer = position; }
  void CapturePointer(bool captured) override { pointerCaptured = captured; }
  void ClipPointer(bool clipped) override { pointerClipped = clipped; }
  void GrabKeyboard(bool grabbed) override { keyboardGrabbed = grabbed; }
  void SetCursor(const host::Image& image, host::Point hotSpot) override;
  void ShowCursor(bool shown) override { cursorShown = shown; }
  void RequestHover() override { ++hoverRequests; }
  void RequestLeave() override { ++leaveRequests; }
  void StartTimer(uint32_t milliseconds) override { timerInterval = milliseconds; }
  std::unique_ptr<host::Surface> CreateSurface() override;

 private:
  FakeWindowSystem& system_;
};

/// The host's desktop while it lives: one large monitor, and only the messages that the test posts. It must outlive
/// its window.
class FakeWindowSystem final : public host::WindowSystem {
 public:
  struct ErrorBox {
    std::string title;
    std::string text;
  };

  FakeWindowSystem();

  std::vector<host::Monitor> monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 60}};
  int currentMonitor = 0;
  bool remote = false;
  bool canOpenWindow = true;
  /// Runs whenever the program finds the queue empty, just before its next frame; this is how a test drives a main
  /// loop that it does not own. What it posts is taken after that frame.
  std::function<void()> onIdle;
  /// What a device shows its pictures in. Without one they are shown nowhere.
  std::function<std::unique_ptr<host::Surface>()> createSurface;

  /// The open window, or null.
  FakeWindow* window = nullptr;
  std::string clipboard;
  std::vector<ErrorBox> errorBoxes;
  bool screenSaverInhibited = false;

  /// Leaves one monitor of that size.
  void SetDesktopSize(host::Size size);
  bool HasMessages() const { return !queue_.empty(); }

  // What a user does. The pointer and the modifiers change when each message is taken.
  void MovePointerTo(host::Point position);
  void Click(host::Point position, host::Button button = host::Button::kLeft);
  void PressKey(host::Key key, host::Modifiers modifiers = {});
  void Type(std::u32string_view text);
  void SetActive(bool active);
  void Close();

  std::unique_ptr<host::Window> OpenWindow(const std::string& title, host::Size clientSize,
                                           const host::Image& icon) override;
  std::optional<host::Message> TakeMessage() override;
  void Post(const host::Message& message) override { queue_.push_back({message, std::nullopt}); }
  host::Modifiers HeldModifiers() const override { return modifiers_; }
  std::vector<host::Monitor> Monitors() override { return monitors; }
  int CurrentMonitorIndex() override { return currentMonitor; }
  host::Size FrameSize() override { return {8, 32}; }
  bool IsRemote() override { return remote; }
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override { return clipboard; }
  void ShowErrorBox(const std::string& title, const std::string& text) override { errorBoxes.push_back({title, text}); }
  void InhibitScreenSaver(bool inhibited) override { screenSaverInhibited = inhibited; }

 private:
  struct Queued {
    host::Message message;
    std::optional<host::Point> pointer;
  };

  std::deque<Queued> queue_;
  host::Modifiers modifiers_;
  host::Substitution<host::WindowSystem> substitution_{*this};
};

}  // namespace support
