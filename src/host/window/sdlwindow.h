#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>

#include "host/window/message.h"
#include "host/window/sdlcursor.h"
#include "host/window/window.h"

namespace host {

/// The real window. It also turns SDL's events into messages, for the window system to hand out.
class SdlWindow final : public Window {
 public:
  /// The one that exists, or null.
  static SdlWindow* Current();

  SdlWindow(std::shared_ptr<SDL_Window> window, Size clientSize);
  ~SdlWindow() override;

  SDL_Window* Handle() const { return window_.get(); }
  Modifiers HeldModifiers() const { return modifiers_; }
  /// 0 by 0 when the window has no frame, or the window manager has not told.
  Size FrameSize() const;
  /// Appends the messages that the event stands for.
  void Translate(const SDL_Event& event, std::deque<Message>& queue);
  /// A hover or timer message whose time has come.
  std::optional<Message> TakeDueMessage();

  void Show() override;
  bool IsVisible() const override { return shown_; }
  void Raise() override;
  bool IsMinimized() const override { return minimized_; }
  Size ClientSize() const override { return fullScreenSize_.value_or(windowedSize_); }
  void SetClientSize(Size size) override;
  Point Position() const override;
  void SetPosition(Point position) override;
  void SetFullScreen(std::optional<Size> clientSize) override;
  Point PointerPosition() const override;
  void MovePointer(Point position) override;
  void CapturePointer(bool captured) override;
  void ClipPointer(bool clipped) override;
  void GrabKeyboard(bool grabbed) override;
  void SetCursor(const Image& image, Point hotSpot) override;
  void ShowCursor(bool shown) override;
  void RequestHover() override;
  void RequestLeave() override { leaveRequested_ = true; }
  void StartTimer(uint32_t milliseconds) override;
  std::unique_ptr<Surface> CreateSurface() override;

 private:
  /// Where the picture lies in the window, in the units of SDL's mouse events.
  struct Placement {
    double left;
    double top;
    double scaleX;
    double scaleY;
  };

  void EnterFullScreen();
  void LeaveFullScreen();
  Placement PicturePlacement() const;
  std::optional<Point> PointerOverClientArea() const;
  /// The window manager may carry out a switch to or from full screen in more than one step, each of which moves the
  /// picture under the pointer. For a moment after the switch, each puts the pointer back.
  void KeepPointerThroughSwitch();
  void RescaleCursor() { cursor_.SetScale(PicturePlacement().scaleX); }

  void TranslateWindowEvent(const SDL_WindowEvent& event, std::deque<Message>& queue);
  void TranslateKey(const SDL_KeyboardEvent& event, std::deque<Message>& queue);
  void TranslateText(const SDL_TextInputEvent& event, std::deque<Message>& queue) const;
  void TranslateButton(const SDL_MouseButtonEvent& event, std::deque<Message>& queue);
  void TranslateFocus(bool focused, std::deque<Message>& queue);
  /// `signal` is the one that asks, or 0 for the user.
  void TranslateClose(std::deque<Message>& queue, int signal = 0);

  std::shared_ptr<SDL_Window> window_;
  SdlCursor cursor_;
  Size windowedSize_;
  std::optional<Size> fullScreenSize_;
  /// Set while the window covers its monitor by its own doing.
  std::optional<Point> positionToRestore_;
  bool shown_ = false;
  bool focused_ = false;
  bool minimized_ = false;
  bool closing_ = false;

  /// In the units of SDL's mouse events.
  Point pointer_;
  struct KeptPointer {
    Point client;
    uint32_t since;
  };
  std::optional<KeptPointer> keptPointer_;
  Modifiers modifiers_;
  bool leftAltHeld_ = false;
  bool leaveRequested_ = false;
  /// Set while a hover is asked for.
  std::optional<uint32_t> restingSince_;
  std::optional<uint32_t> timerInterval_;
  uint32_t timerStart_ = 0;
};

}  // namespace host
