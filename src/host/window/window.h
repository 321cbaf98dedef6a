#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "host/window/geometry.h"

namespace host {

class Surface;

/// A view of ARGB pixels in rows without gaps, top row first.
struct Image {
  Size size = {};
  std::span<const uint32_t> pixels = {};
};

/// The game's window: created hidden, and not resizable by the user. Main thread only.
///
/// The client area has the size that the program chose. Where the real area differs (full screen, a high-density
/// display, a tiling window manager) the picture is scaled to fit with its shape kept, and the pointer is mapped back.
class Window {
 public:
  virtual ~Window() = default;

  virtual void Show() = 0;
  virtual bool IsVisible() const = 0;
  /// Restores the window if it is minimised, brings it to the front and asks for the keyboard focus.
  virtual void Raise() = 0;
  virtual bool IsMinimized() const = 0;

  /// In full screen, the size given to `SetFullScreen`.
  virtual Size ClientSize() const = 0;
  /// Sets the size that the window has outside full screen. A hidden window is centred on its monitor.
  virtual void SetClientSize(Size size) = 0;
  /// The desktop position of the client area's top left corner.
  virtual Point Position() const = 0;
  virtual void SetPosition(Point position) = 0;
  /// Covers the window's monitor with a client area of that size; with none, goes back to the former size and place.
  /// A device calls this when it is created or reset.
  virtual void SetFullScreen(std::optional<Size> clientSize) = 0;

  /// In client pixels, as of the last message taken. It may lie outside the client area.
  virtual Point PointerPosition() const = 0;
  virtual void MovePointer(Point position) = 0;
  /// While captured, mouse messages keep coming when the pointer is outside the window.
  virtual void CapturePointer(bool captured) = 0;
  /// Keeps the pointer inside the window for as long as it has the focus.
  virtual void ClipPointer(bool clipped) = 0;
  /// While grabbed and focused, the window gets the keys that the desktop would otherwise take for itself (the
  /// logo key, switching windows), as far as the desktop lets it.
  virtual void GrabKeyboard(bool grabbed) = 0;
  /// The pointer's image over the client area, scaled along with the picture. An empty image gives the system's arrow.
  virtual void SetCursor(const Image& image, Point hotSpot) = 0;
  virtual void ShowCursor(bool shown) = 0;

  /// Asks for one `kHover`, when the pointer has rested in the window for 400 ms. Leaving the window cancels it.
  virtual void RequestHover() = 0;
  /// Asks for one `kLeave`, when the pointer leaves the window.
  virtual void RequestLeave() = 0;
  /// Gives a `kTimer` at that interval whenever no other message waits. A later call replaces the timer.
  virtual void StartTimer(uint32_t milliseconds) = 0;

  /// For the graphics device: the means to draw into this window. Null when OpenGL 3.3 is not to be had. The surface
  /// may outlive the window.
  virtual std::unique_ptr<Surface> CreateSurface() = 0;
};

}  // namespace host
