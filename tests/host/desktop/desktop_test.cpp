// The host on a real X server. This is a program of its own because a process chooses its display only once.

#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "host/graphics/adapter.h"
#include "host/graphics/device.h"
#include "host/window/sdlwindow.h"
#include "host/window/windowsystem.h"
#include "support/xdisplay.h"

namespace host {
namespace {

using support::ScreenPixel;

class DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    static const bool started = support::StartDisplay();
    ASSERT_TRUE(started);
    window_ = system_.OpenWindow("Desktop test", {400, 300}, {});
    ASSERT_TRUE(window_);
    window_->Show();
    window_->SetPosition({100, 50});
    WaitFor(MessageType::kPaint);
  }

  Message WaitFor(MessageType type) {
    for (;; SDL_WaitEvent(nullptr)) {
      while (const auto message = system_.TakeMessage()) {
        if (message->type == type) return *message;
      }
    }
  }

  /// Moving the pointer waits for the server's answer, which comes after all that was sent before.
  void CatchUpWithServer() {
    window_->MovePointer({50, 50});
    while (system_.TakeMessage()) continue;
  }

  WindowSystem& system_ = Use<WindowSystem>();
  std::unique_ptr<Window> window_;
};

TEST_F(DesktopTest, RealClicksAndKeysArriveAsMessages) {
  EXPECT_EQ(system_.CurrentMonitor().bounds, (Rect{0, 0, 1280, 800}));
  ASSERT_TRUE(support::ActAsUser("search --name 'Desktop test' windowfocus --sync"));
  EXPECT_EQ(WaitFor(MessageType::kActivate).value, 1);

  ASSERT_TRUE(support::ActAsUser("mousemove 130 90 click 3 click 4 key shift+a"));
  EXPECT_EQ(WaitFor(MessageType::kButtonDown).button, Button::kRight);
  EXPECT_EQ(window_->PointerPosition(), (Point{30, 40}));
  EXPECT_GT(WaitFor(MessageType::kWheel).value, 0);
  EXPECT_EQ(WaitFor(MessageType::kKeyDown).key, Key::kShift);
  EXPECT_EQ(WaitFor(MessageType::kKeyDown), (Message{MessageType::kKeyDown, 0, Key{'A'}, {}, {.shift = true}}));
  EXPECT_EQ(WaitFor(MessageType::kCharacter).value, 'A');
}

TEST_F(DesktopTest, ThePictureIsUprightAndFillsTheScreenWithItsShapeKept) {
  PresentParameters parameters{.windowed = true};
  std::unique_ptr<Device> device;
  Adapter& adapter = *Use<Graphics>().Adapters().at(0);
  ASSERT_EQ(adapter.CreateDevice(DeviceType::kHardware, *window_, parameters, device), Result::kOk);

  const std::pair<PresentParameters, Rect> cases[] = {
      {{.width = 100, .height = 100}, {240, 0, 800, 800}},
      {{.windowed = true}, {100, 50, 400, 300}},
  };
  for (auto [wanted, place] : cases) {
    ASSERT_EQ(device->Reset(wanted), Result::kOk);
    // A driver may learn of the window's new size only when it presents.
    for (int frame = 0; frame < 2; ++frame) {
      device->SetScissor(std::nullopt);
      device->ClearColour(0x0000FF);
      device->SetScissor(Rect{0, 0, 50, 50});
      device->ClearColour(0xFF0000);
      device->Present();
      CatchUpWithServer();
    }
    const int right = place.x + place.width;
    const int bottom = place.y + place.height;
    EXPECT_THAT((std::array{ScreenPixel(place.x - 1, place.y), ScreenPixel(place.x, place.y),
                            ScreenPixel(right - 1, bottom - 1), ScreenPixel(right, bottom - 1)}),
                testing::ElementsAre(0, 0xFF0000, 0x0000FF, 0));
  }
}

// A frame like the one before is not drawn again, unless the window lost the picture or shows it at another size.
TEST_F(DesktopTest, AStillPictureComesBackWhereTheWindowLostItOrChangedSize) {
  PresentParameters parameters{.windowed = true};
  std::unique_ptr<Device> device;
  ASSERT_EQ(Use<Graphics>().Adapters().at(0)->CreateDevice(DeviceType::kHardware, *window_, parameters, device),
            Result::kOk);
  const auto frame = [&] {
    device->ClearColour(0x0000FF);
    device->Present();
    CatchUpWithServer();
  };
  SDL_Window* const handle = SdlWindow::Current()->Handle();
  const struct {
    const char* what;
    std::function<void()> change;
    Point seen;
  } cases[] = {
      // The picture keeps its shape, and fills the width of the larger window.
      {"a larger window",
       [&] {
         window_->SetClientSize({500, 400});
       },
       {100 + 499, 50 + 200}},
      {"hidden and shown again",
       [&] {
         SDL_HideWindow(handle);
         frame();
         window_->Show();
         WaitFor(MessageType::kPaint);
       },
       {100 + 10, 50 + 200}},
  };
  for (int time = 0; time < 3; ++time) frame();
  for (const auto& each : cases) {
    each.change();
    CatchUpWithServer();
    for (int time = 0; time < 3; ++time) frame();
    EXPECT_EQ(ScreenPixel(each.seen.x, each.seen.y), 0x0000FFu) << each.what;
  }
}

TEST(NoDisplayDeathTest, IsExplainedInOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
      unsetenv(variable);
    const bool refused = !Use<WindowSystem>().OpenWindow("", {1, 1}, {}) && Use<Graphics>().Adapters().empty();
    _exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(0), "^This game needs a display[^\n]*\n$");
}

}  // namespace
}  // namespace host
