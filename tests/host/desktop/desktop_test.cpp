// The host on a real X server. This is a program of its own because a process chooses its display only once.

#include <SDL.h>
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/graphics/adapter.h"
#include "host/graphics/device.h"
#include "host/system/descriptor.h"
#include "host/window/windowsystem.h"
#include "support/tempfolder.h"

namespace host {
namespace {

constexpr Size kScreen = {1280, 800};

/// Where the server keeps its screen, as a file that ends with the pixels.
const support::TempFolder& ScreenFolder() {
  static const support::TempFolder folder;
  return folder;
}

uint32_t ScreenPixel(int x, int y) {
  const std::string screen = ScreenFolder().Read("Xvfb_screen0");
  uint32_t pixel = 0;
  std::memcpy(&pixel, &screen.at(screen.size() - ((kScreen.height - y) * kScreen.width - x) * sizeof pixel),
              sizeof pixel);
  return pixel & 0xFFFFFF;
}

/// Starts an X server that lasts as long as this process, and makes it the display.
bool StartDisplay() {
  const std::string folder = ScreenFolder().Path();
  int ends[2] = {};
  if (pipe(ends) != 0) return false;
  const Descriptor reading(ends[0]);
  if (const Descriptor writing(ends[1]); fork() == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-noreset", "-fbdir", folder.c_str(),
           "-screen", "0", "1280x800x24", nullptr);
    _exit(EXIT_FAILURE);
  }
  std::string display = ":";
  for (char digit = 0; read(reading.Get(), &digit, 1) == 1 && digit != '\n';) display += digit;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return display != ":";
}

class DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    static const bool started = StartDisplay();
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

  static void AsUser(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0); }

  WindowSystem& system_ = Use<WindowSystem>();
  std::unique_ptr<Window> window_;
};

TEST_F(DesktopTest, RealClicksAndKeysArriveAsMessages) {
  EXPECT_EQ(system_.CurrentMonitor().bounds, (Rect{0, 0, 1280, 800}));
  AsUser("search --name 'Desktop test' windowfocus --sync");
  EXPECT_EQ(WaitFor(MessageType::kActivate).value, 1);

  AsUser("mousemove 130 90 click 3 click 4 key shift+a");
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

TEST(NoDisplayDeathTest, IsExplainedInOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    const bool refused = !Use<WindowSystem>().OpenWindow("", {1, 1}, {}) && Use<Graphics>().Adapters().empty();
    _exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(0), "^This game needs a display[^\n]*\n$");
}

}  // namespace
}  // namespace host
