#include "host/window/x11errors.h"

#include <X11/Xlib.h>

#include <array>
#include <utility>

#include "host/system/sharedlibrary.h"

namespace host {
namespace {

decltype(&XSetErrorHandler) setErrorHandler = nullptr;
decltype(&XGetErrorText) getErrorText = nullptr;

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
          return library.Bind(setErrorHandler, "XSetErrorHandler") && library.Bind(getErrorText, "XGetErrorText");
        },
        error);
  }();
  return bound;
}

}  // namespace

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
