#include "host/window/sdlwindow.h"

#include <algorithm>
#include <cmath>

#include "host/system/clock.h"
#include "host/window/sdlvideo.h"

namespace host {
namespace {

constexpr uint32_t kHoverMs = 400;

SdlWindow* currentWindow = nullptr;

}  // namespace

SdlWindow* SdlWindow::Current() { return currentWindow; }

SdlWindow::SdlWindow(std::shared_ptr<SDL_Window> window, Size clientSize)
    : window_(std::move(window)), windowedSize_(clientSize) {
  currentWindow = this;
}

SdlWindow::~SdlWindow() {
  // A surface may keep SDL's window for a little longer.
  SDL_HideWindow(Handle());
  currentWindow = nullptr;
}

void SdlWindow::Show() {
  SDL_ShowWindow(Handle());
  shown_ = true;
}

void SdlWindow::Raise() {
  if (minimized_) SDL_RestoreWindow(Handle());
  SDL_RaiseWindow(Handle());
}

void SdlWindow::SetClientSize(Size size) {
  windowedSize_ = size;
  if (fullScreenSize_) return;
  SDL_SetWindowSize(Handle(), size.width, size.height);
  if (!shown_) {
    const int centred = SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(SDL_GetWindowDisplayIndex(Handle()), 0));
    SDL_SetWindowPosition(Handle(), centred, centred);
  }
  RescaleCursor();
}

Point SdlWindow::Position() const {
  Point position;
  SDL_GetWindowPosition(Handle(), &position.x, &position.y);
  return position;
}

void SdlWindow::SetPosition(Point position) { SDL_SetWindowPosition(Handle(), position.x, position.y); }

void SdlWindow::SetFullScreen(std::optional<Size> clientSize) {
  const bool switches = clientSize.has_value() != fullScreenSize_.has_value();
  const std::optional<Point> pointer = switches ? PointerOverClientArea() : std::nullopt;
  fullScreenSize_ = clientSize;
  if (switches) clientSize ? EnterFullScreen() : LeaveFullScreen();
  RescaleCursor();
  // The desktop keeps the pointer where it was on the screen, which is another point of the picture now, or none.
  if (pointer) {
    keptPointer_ = {*pointer, Use<Clock>().Milliseconds()};
    MovePointer(*pointer);
  }
}

std::optional<Point> SdlWindow::PointerOverClientArea() const {
  const Point pointer = PointerPosition();
  const Size client = ClientSize();
  const bool inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < client.width && pointer.y < client.height;
  return inside ? std::optional(pointer) : std::nullopt;
}

void SdlWindow::KeepPointerThroughSwitch() {
  constexpr uint32_t kSwitchMs = 1000;
  if (!keptPointer_) return;
  if (Use<Clock>().Milliseconds() - keptPointer_->since > kSwitchMs) return keptPointer_.reset();
  MovePointer(keptPointer_->client);
}

void SdlWindow::EnterFullScreen() {
  // Full screen is a request to the window manager. A window without a title bar may have none to grant it.
  SDL_Rect monitor{};
  if (FrameSize().height == 0 && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Handle()), &monitor) == 0) {
    positionToRestore_ = Position();
    SDL_SetWindowSize(Handle(), monitor.w, monitor.h);
    SetPosition({monitor.x, monitor.y});
  }
  SDL_SetWindowFullscreen(Handle(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::LeaveFullScreen() {
  SDL_SetWindowFullscreen(Handle(), 0);
  SetClientSize(windowedSize_);
  if (positionToRestore_) SetPosition(*positionToRestore_);
  positionToRestore_.reset();
}

Size SdlWindow::FrameSize() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(Handle(), &top, &left, &bottom, &right);
  return {left + right, top + bottom};
}

SdlWindow::Placement SdlWindow::PicturePlacement() const {
  Size window;
  Size drawable;
  SDL_GetWindowSize(Handle(), &window.width, &window.height);
  SDL_GL_GetDrawableSize(Handle(), &drawable.width, &drawable.height);
  const Size client = ClientSize();
  const Rect picture = FitPicture(client, drawable);
  if (std::min({picture.width, picture.height, client.width, client.height}) <= 0) return {0, 0, 1, 1};

  const double unitsPerPixel = 1.0 * window.width / drawable.width;
  return {picture.x * unitsPerPixel, picture.y * unitsPerPixel, picture.width * unitsPerPixel / client.width,
          picture.height * unitsPerPixel / client.height};
}

Point SdlWindow::PointerPosition() const {
  const Placement picture = PicturePlacement();
  return {static_cast<int>(std::floor((pointer_.x + 0.5 - picture.left) / picture.scaleX)),
          static_cast<int>(std::floor((pointer_.y + 0.5 - picture.top) / picture.scaleY))};
}

void SdlWindow::MovePointer(Point position) {
  const Placement picture = PicturePlacement();
  const auto toWindow = [](int coordinate, double origin, double scale) {
    return static_cast<int>(std::clamp<double>(std::floor(origin + (coordinate + 0.5) * scale), INT16_MIN, INT16_MAX));
  };
  pointer_ = {toWindow(position.x, picture.left, picture.scaleX), toWindow(position.y, picture.top, picture.scaleY)};
  SDL_WarpMouseInWindow(Handle(), pointer_.x, pointer_.y);
}

void SdlWindow::CapturePointer(bool captured) { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::ClipPointer(bool clipped) { SDL_SetWindowMouseGrab(Handle(), clipped ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::SetCursor(const Image& image, Point hotSpot) { cursor_.SetImage(image, hotSpot); }

void SdlWindow::GrabKeyboard(bool grabbed) { SDL_SetWindowKeyboardGrab(Handle(), grabbed ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::RequestHover() { restingSince_ = Use<Clock>().Milliseconds(); }

void SdlWindow::StartTimer(uint32_t milliseconds) {
  timerInterval_ = milliseconds;
  timerStart_ = Use<Clock>().Milliseconds();
}

std::optional<Message> SdlWindow::TakeDueMessage() {
  const uint32_t now = Use<Clock>().Milliseconds();
  if (restingSince_ && now - *restingSince_ >= kHoverMs) {
    restingSince_.reset();
    return Message{.type = MessageType::kHover, .modifiers = modifiers_};
  }
  if (timerInterval_ && now - timerStart_ >= *timerInterval_) {
    timerStart_ = now;
    return Message{.type = MessageType::kTimer};
  }
  return std::nullopt;
}

std::unique_ptr<Surface> SdlWindow::CreateSurface() { return CreateSdlSurface(window_); }

}  // namespace host
