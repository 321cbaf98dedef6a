#include "engine/platform/device/mainloop.h"

#include <gmock/gmock.h>

#include "engine/core/base/log.h"
#include "engine/platform/device/devicechange.h"
#include "engine/platform/device/devicetimer.h"
#include "engine/platform/device/frameworktest.h"
#include "support/tempfolder.h"

namespace FH50 {
namespace {

using enum DeviceResult;
using host::Format;
using host::MessageType;
using host::Result;
using host::Size;

class MainLoop : public FrameworkTest {
 protected:
  void Enter() {
    ASSERT_EQ(EnterMainLoop(), kOk);
    ASSERT_EQ(TakeCalls(), "created reset");
  }

  /// Posts the messages, runs a frame and returns the callbacks that it made.
  std::string Frame(std::initializer_list<MessageType> messages = {}) {
    for (const MessageType type : messages) desktop.Post({.type = type});
    clock.Advance(125);
    return RunMainLoopFrame() ? TakeCalls() : "quit";
  }
};

TEST_F(MainLoop, MakesADefaultDeviceAndRunsOnlyOnce) {
  Enter();
  EXPECT_EQ(desktop.window->title, "Direct3D Window");
  EXPECT_EQ(GetBackBufferSize(), (Size{640, 480}));
  EXPECT_EQ(Frame(), "move render");
  EXPECT_EQ(graphics.CountOf("Present"), 1);
  EXPECT_EQ(EnterMainLoop(), kFailed);
  EXPECT_EQ(GetExitCode(), 1);
  desktop.PostQuit(9);
  EXPECT_EQ(Frame(), "quit");
  ShutdownDeviceFramework(0);
  EXPECT_EQ(TakeCalls(), "lost destroyed");
  EXPECT_EQ(GetExitCode(), 1);
}

TEST_F(MainLoop, TwoTimerMessagesInARowForceAFrameThroughABusyQueue) {
  using enum MessageType;
  Enter();
  Frame({kTimer, kMouseMove, kTimer, kMouseMove});
  EXPECT_FALSE(desktop.HasMessages());
  EXPECT_EQ(Frame({kTimer, kTimer, kQuit}), "move render");
  EXPECT_EQ(Frame(), "quit");
}

TEST_F(MainLoop, PausesNestAndLeaveTheirTimeOut) {
  Enter();
  EXPECT_EQ(Frame({MessageType::kMinimized}), "move");
  EXPECT_EQ(elapsed, 0);
  EXPECT_EQ(clock.Slept(), 50u);
  EXPECT_EQ(Frame({MessageType::kPaint}), "render move");
  Pause(true, true);
  EXPECT_EQ(Frame({MessageType::kRestored}), "move");
  Pause(false, false);
  Pause(false, false);
  EXPECT_EQ(Frame(), "move render");
  EXPECT_EQ(elapsed, 0.125f);

  desktop.PressKey(host::Key::kPause);
  EXPECT_EQ(Frame(), "move render");
  EXPECT_EQ(elapsed, 0);
  desktop.PressKey(host::Key::kEscape);
  EXPECT_EQ(Frame(), "quit");
}

TEST_F(MainLoop, TheTimerLeavesOutTheTimeSpentStopped) {
  TDeviceTimer timer;
  timer.Reset();
  for (int round = 0; round < 2; ++round) {
    clock.Advance(1000);
    timer.Stop();
  }
  clock.Advance(1000);
  timer.Start();
  clock.Advance(500);
  EXPECT_DOUBLE_EQ(timer.GetTimeValues().time, 1.5);
}

TEST_F(MainLoop, OnlyAFullScreenGameStopsDrawingWithoutTheFocus) {
  Enter();
  for (const char* whileInactive : {"move render", "move"}) {
    desktop.SetActive(false);
    EXPECT_EQ(Frame(), whileInactive);
    EXPECT_TRUE(AreShortcutKeysAllowed());
    desktop.SetActive(true);
    EXPECT_EQ(Frame(), "move render");
    EXPECT_EQ(AreShortcutKeysAllowed(), IsWindowed());
    ASSERT_EQ(ToggleFullScreen(), kOk);
    EXPECT_EQ(TakeCalls(), "lost reset");
  }
}

TEST_F(MainLoop, TheWindowKeepsTheDesktopsKeysOnlyWhileTheyAreNotAllowedAndItIsActive) {
  Enter();  // Allowed in a window and not in full screen, unless the game says otherwise.
  const support::FakeWindow& window = *desktop.window;
  EXPECT_FALSE(window.keyboardGrabbed);
  ASSERT_EQ(ToggleFullScreen(), kOk);
  EXPECT_TRUE(window.keyboardGrabbed);
  desktop.SetActive(false);
  Frame();
  EXPECT_FALSE(window.keyboardGrabbed);
  desktop.SetActive(true);
  Frame();
  EXPECT_TRUE(window.keyboardGrabbed);
  ASSERT_EQ(ToggleFullScreen(), kOk);
  EXPECT_FALSE(window.keyboardGrabbed);

  SetShortcutKeySettings(true, false);
  EXPECT_TRUE(window.keyboardGrabbed) << "a new choice applies at once";
  SetShortcutKeySettings(true, true);
  ASSERT_EQ(ToggleFullScreen(), kOk);
  EXPECT_FALSE(window.keyboardGrabbed);
  SetShortcutKeySettings(false, false);
  ShutdownDeviceFramework(0);
  EXPECT_TRUE(AreShortcutKeysAllowed()) << "the desktop gets its keys back at the end";
}

TEST_F(MainLoop, ALostDeviceIsResetOrElseReplaced) {
  Enter();
  graphics.LoseDevice();
  EXPECT_EQ(Frame(), "move render");
  EXPECT_EQ(Frame(), "");
  graphics.AllowReset();
  EXPECT_EQ(Frame(), "lost reset move render");

  graphics.Fail("Present", Result::kDriverError);
  Frame();
  graphics.AllowReset();
  graphics.Fail("Reset", Result::kOutOfVideoMemory);
  EXPECT_EQ(Frame(), "lost destroyed created reset move render");
}

TEST_F(MainLoop, ADeviceLostAtItsCreationIsMadeByALaterFrame) {
  graphics.Fail("CreateDevice", Result::kDeviceLost, 2);
  ASSERT_EQ(EnterMainLoop(), kOk);
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "created reset");
  EXPECT_EQ(Frame(), "move render");
}

TEST_F(MainLoop, AWindowFollowsTheDesktopsFormat) {
  graphics.cards[0].modes = {{800, 600, 60, Format::kR5G6B5}};
  Enter();
  graphics.AllowReset();
  graphics.cards[0].desktopMode = {1920, 1080, 60, Format::kR5G6B5};
  Frame();
  EXPECT_EQ(Frame(), "lost reset");
  EXPECT_EQ(GetDeviceSettings().adapterFormat, Format::kR5G6B5);
  EXPECT_EQ(Frame(), "move render");
}

TEST_F(MainLoop, AFailedResetCallbackEndsTheLoopWithItsCodeAndReason) {
  const support::TempFolder folder;
  SetLogFile(folder.Path().c_str());
  Enter();
  graphics.AllowReset();
  Frame();
  resetResult = kMediaNotFound;
  EXPECT_EQ(Frame(), "lost reset lost destroyed");
  EXPECT_EQ(Frame(), "quit");
  EXPECT_EQ(GetExitCode(), 4);
  const std::string log = folder.Read("logfile.txt");
  SetLogFile(nullptr);
  EXPECT_THAT(log, testing::HasSubstr("ERROR: Could not find required media. (exit code 4)\r\n"));
  EXPECT_THAT(log,
              testing::HasSubstr("ERROR: The game cannot go on: the lost graphics device could not be brought back."));
}

TEST_F(MainLoop, EachFailureOfTheFirstDeviceHasItsExitCodeAndText) {
  const struct {
    std::function<void()> arrange;
    int exitCode;
    const char* text;
  } cases[] = {
      {[&] { graphics.Fail("CreateDevice", Result::kFailed); }, 6, "Failed creating the Direct3D device."},
      {[&] { resetResult = kFailed; }, 9, "An error occurred in the device reset callback function."},
      {[&] { createdResult = kFailed; }, 8, "An error occurred in the device create callback function."},
      {[&] { callbacks.modifyDeviceSettings = [](TDeviceSettings&) { return false; }; }, 3,
       "Could not find any compatible Direct3D devices."},
      {[&] { graphics.cards.clear(), desktop.remote = true; }, 3, "Direct3D does not work over a remote session."},
      // What the host knows that the machine lacks comes before any guess.
      {[&] { graphics.shortfall = "This game needs OpenGL 3.3 (the driver's reason)."; }, 3,
       "This game needs OpenGL 3.3 (the driver's reason)."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.text);
    each.arrange();
    SetDeviceCallbacks(callbacks);
    EXPECT_NE(EnterMainLoop(), kOk);
    EXPECT_EQ(GetD3D9Device(), nullptr);
    EXPECT_EQ(GetExitCode(), each.exitCode);
    EXPECT_EQ(desktop.errorBoxes.back().text, each.text);
    DestroyDeviceFramework();
  }
}

TEST_F(MainLoop, TheReferenceDeviceShowsInTheExitCode) {
  graphics.cards[0].deviceTypes.insert(host::DeviceType::kReference);
  for (const auto& [type, exitCode] : {std::pair{host::DeviceType::kReference, 10}, {host::DeviceType::kHardware, 0}}) {
    ASSERT_EQ(CreateDeviceFromSettings({.deviceType = type, .present = {.windowed = true}}), kOk);
    EXPECT_EQ(GetExitCode(), exitCode);
  }
  EXPECT_EQ(TakeCalls(), "created reset lost destroyed created reset");
}

TEST_F(MainLoop, WindowAndBackBufferKeepToOneSize) {
  desktop.SetDesktopSize({1000, 700});
  desktop.monitors[0].workArea = {0, 20, 1000, 680};
  ASSERT_EQ(CreateDevice(true, 800, 900), kOk);
  EXPECT_EQ(GetBackBufferSize(), (Size{800, 648}));
  EXPECT_EQ(desktop.window->origin, (host::Point{100, 48}));

  desktop.window->windowedSize = {500, 400};
  Frame({MessageType::kRestored});
  EXPECT_EQ(GetBackBufferSize(), (Size{500, 400}));
}

TEST_F(MainLoop, TheDeviceFollowsTheWindowToAnotherCardsMonitor) {
  desktop.monitors.push_back({{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}});
  graphics.cards[0].monitorIndex = 0;
  graphics.AddCard().monitorIndex = 1;
  Enter();
  desktop.currentMonitor = 1;
  EXPECT_EQ(Frame({MessageType::kMoved}), "lost destroyed created reset move render");
  EXPECT_EQ(GetDeviceSettings().adapterOrdinal, 1);
  EXPECT_EQ(Frame({MessageType::kMoved}), "move render");
}

}  // namespace
}  // namespace FH50
