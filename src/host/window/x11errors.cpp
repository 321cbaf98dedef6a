#include "host/window/x11errors.h"

#include <X11/Xlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/system/sharedlibrary.h"
#include "host/system/signals.h"

namespace host {
namespace {

decltype(&XSetErrorHandler) setErrorHandler = nullptr;
decltype(&XGetErrorText) getErrorText = nullptr;
decltype(&XSetIOErrorHandler) setIoErrorHandler = nullptr;
decltype(&XDisplayString) displayString = nullptr;
XIOErrorHandler ioHandlerBefore = nullptr;

std::string firstRefusal;
/// How many noters live, and the handler that was there before the first.
int noters = 0;
XErrorHandler handlerBefore = nullptr;

int NoteRefusal(Display* display, XErrorEvent* error) {
  if (!firstRefusal.empty()) return 0;
  std::array<char, 256> what = {};
  getErrorText(display, error->error_code, what.data(), static_cast<int>(what.size()));
  firstRefusal = "the display refused a request (major " + std::to_string(error->request_code) + ", minor " +
                 std::to_string(error->minor_code) + "): " + what.data();
  return 0;
}

bool BindX11() {
  static const bool bound = [] {
    std::string error;
    return SharedLibrary::OpenInstalled(
        "libX11.so.6",
        [](const SharedLibrary& library) {
          return library.Bind(setErrorHandler, "XSetErrorHandler") && library.Bind(getErrorText, "XGetErrorText") &&
                 library.Bind(setIoErrorHandler, "XSetIOErrorHandler") && library.Bind(displayString, "XDisplayString");
        },
        error);
  }();
  return bound;
}

/// Xlib ends the process once this returns, or in the handler that was there before, which says so its own way.
int NameLostDisplay(Display* display) {
  const int error = errno;
  // A display that closes the connection leaves no error of the system behind.
  const std::string cause = error != 0 && error != EAGAIN ? std::strerror(error) : "the display closed it";
  NameSuddenEnd("The connection to the display " + std::string(displayString(display)) + " was lost (" + cause +
                "), so the game ends.");
  return ioHandlerBefore ? ioHandlerBefore(display) : 0;
}

}  // namespace

void NameALostDisplay() {
  if (!BindX11()) return;
  const XIOErrorHandler before = setIoErrorHandler(NameLostDisplay);
  if (before != NameLostDisplay) ioHandlerBefore = before;
}

DisplayRefusalsNoted::DisplayRefusalsNoted() {
  if (!BindX11() || noters++ > 0) return;
  firstRefusal.clear();
  handlerBefore = setErrorHandler(NoteRefusal);
}

DisplayRefusalsNoted::~DisplayRefusalsNoted() {
  if (BindX11() && --noters == 0) setErrorHandler(handlerBefore);
}

std::string TakeDisplayRefusal() { return std::exchange(firstRefusal, {}); }

}  // namespace host
