#include "host/window/x11errors.h"

#include <X11/Xlib.h>
#include <gmock/gmock.h>

#include "host/system/sharedlibrary.h"
#include "support/xdisplay.h"

namespace host {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

decltype(&XOpenDisplay) openDisplay = nullptr;
decltype(&XCloseDisplay) closeDisplay = nullptr;
decltype(&XSetErrorHandler) setErrorHandler = nullptr;
decltype(&XFreePixmap) freePixmap = nullptr;
decltype(&XSync) sync = nullptr;

int errorsSeenByTheProgram = 0;

int SeeError(Display*, XErrorEvent*) {
  ++errorsSeenByTheProgram;
  return 0;
}

/// A request of the test's own connection that the display refuses: a pixmap that nobody made.
void MakeTheDisplayRefuse(Display* display) {
  freePixmap(display, 0x3FFFFFFF);
  sync(display, False);
}

TEST(DisplayRefusals, AreNotedOnlyWhileTheDisplayIsSetUp) {
  ASSERT_TRUE(support::StartDisplay());
  std::string error;
  ASSERT_TRUE(SharedLibrary::OpenInstalled(
      "libX11.so.6",
      [](const SharedLibrary& library) {
        return library.Bind(openDisplay, "XOpenDisplay") && library.Bind(closeDisplay, "XCloseDisplay") &&
               library.Bind(setErrorHandler, "XSetErrorHandler") && library.Bind(freePixmap, "XFreePixmap") &&
               library.Bind(sync, "XSync");
      },
      error))
      << error;
  Display* display = openDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  setErrorHandler(SeeError);
  {
    const DisplayRefusalsNoted setUp;
    { const DisplayRefusalsNoted window; }
    // The end of an inner setting up leaves the outer one noting.
    MakeTheDisplayRefuse(display);
    EXPECT_EQ(errorsSeenByTheProgram, 0);
    EXPECT_THAT(TakeDisplayRefusal(), HasSubstr("the display refused a request (major 54, minor 0): BadPixmap"));
  }
  // In play the handler that was there before has them again, and nothing is noted for later.
  MakeTheDisplayRefuse(display);
  EXPECT_EQ(errorsSeenByTheProgram, 1);
  EXPECT_THAT(TakeDisplayRefusal(), IsEmpty());
  closeDisplay(display);
}

}  // namespace
}  // namespace host
