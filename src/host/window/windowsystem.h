#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/system/service.h"
#include "host/window/geometry.h"
#include "host/window/message.h"
#include "host/window/window.h"

namespace host {

struct Monitor {
  /// In desktop coordinates.
  Rect bounds = {};
  /// The bounds less panels and docks.
  Rect workArea = {};
  int refreshRate = 60;
};

/// The desktop: its monitors, its clipboard, the one window and the message queue. Reach it with
/// `Use<WindowSystem>()`, on the main thread only.
class WindowSystem {
 public:
  static WindowSystem& Native();
  virtual ~WindowSystem() = default;

  /// Null when there is no display, or it gives no window that OpenGL can draw into, after a line on standard error.
  /// The icon may be empty. One window at a time.
  virtual std::unique_ptr<Window> OpenWindow(const std::string& title, Size clientSize, const Image& icon) = 0;
  /// Why there is no display, in a sentence for the log; empty while there is one or none has been asked for.
  virtual std::string MissingDisplayReason() { return {}; }

  /// Takes the next message, or gives none at once. Nothing calls back: a message reaches the program only from here,
  /// and to send one without the queue the program calls its own handler.
  virtual std::optional<Message> TakeMessage() = 0;
  virtual void Post(const Message& message) = 0;
  void PostQuit(int32_t exitCode) { Post({.type = MessageType::kQuit, .value = exitCode}); }
  /// As of the last message taken.
  virtual Modifiers HeldModifiers() const = 0;

  /// The primary one first; none without a display.
  virtual std::vector<Monitor> Monitors() = 0;
  /// The index of the window's monitor; 0 while there is no window.
  virtual int CurrentMonitorIndex() = 0;
  /// That monitor; of size 0 without a display.
  Monitor CurrentMonitor();
  /// What borders and title bar add to a window's client size.
  virtual Size FrameSize() = 0;
  /// Whether the display is on another machine.
  virtual bool IsRemote() = 0;

  /// UTF-8 both ways.
  virtual bool SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  /// Writes the text to standard error and, where there is a display, shows it in a box, in lines that fit, and waits
  /// for the user.
  virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
  virtual void InhibitScreenSaver(bool inhibited) = 0;
};

}  // namespace host
