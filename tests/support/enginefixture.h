#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/runner.h"
#include "host/window/geometry.h"
#include "host/window/message.h"
#include "support/fakelauncher.h"
#include "support/offlineaudio.h"
#include "support/steppedclock.h"
#include "support/tempfolder.h"

namespace support {

class FakeWindowSystem;

struct EngineOptions {
  std::string commandLine = {};
  /// Stored after the settings file has been read.
  std::map<std::string, std::string> settings = {};
  /// The window that is opened when there is no init callback; 0 by 0 for none.
  host::Size screen = {800, 600};
  /// Without an init callback the window is opened; without a frame callback the engine's windows are updated and
  /// drawn. The others may stay empty.
  FH50::TGameCallbacks callbacks = {};
};

/// The real engine, started by the real runner and drawing with real OpenGL, but with a make-believe desktop, a stepped
/// clock and offline sound. While it lives, the working folder and the user's data are in a temporary folder.
///
///     support::EngineFixture engine;
///     engine.WriteAsset("red.png", bytes);
///     ASSERT_TRUE(engine.Start());
///     engine.Draw2d([] { ... });
///     EXPECT_EQ(engine.Pixel(10, 10), 0xFFFF0000);
///
/// Let go of textures and other assets before it stops. One may exist at a time.
class EngineFixture {
 public:
  static constexpr uint32_t kFrameMilliseconds = 16;

  EngineFixture();
  ~EngineFixture();

  // Files. The assets folder starts with nothing but an empty settings.xml.

  /// Adds all the files of a folder, such as `SourcePath("assets")`, to the assets. They are never written to.
  void UseAssets(const std::filesystem::path& folder);
  /// Adds or replaces an asset, before the start or after it.
  void WriteAsset(std::string_view name, std::string_view bytes);
  /// Adds a PNG picture of 0xAARRGGBB pixels to the assets.
  void WritePicture(std::string_view name, int width, int height, uint32_t colour);
  void WritePicture(std::string_view name, int width, int height, const std::function<uint32_t(int x, int y)>& paint);
  const std::filesystem::path& WorkingFolder() const { return folder_.Path(); }
  /// The folder of "user:". It is known from the first start on, and stays through restarts.
  const std::filesystem::path& UserFolder() const { return userFolder_; }
  /// The log of the current or last run.
  std::string Log() const;

  // Running.

  /// Goes through start-up as the program does. False when the engine has no frames to run.
  bool Start(EngineOptions options = {});
  /// Shuts down and returns the exit code. The engine may be started again afterwards.
  int Stop();
  /// Advances the clock, delivers the waiting input and runs one frame. False once the main loop has ended.
  bool RunFrame(uint32_t milliseconds = kFrameMilliseconds);
  bool RunFrames(int count, uint32_t millisecondsEach = kFrameMilliseconds);
  /// Runs frames until `done` holds. False when it has not after `mostFrames`, or the main loop has ended.
  bool RunUntil(const std::function<bool()>& done, int mostFrames = 1000);

  // Input, delivered by the next frame. Positions are in the game area.

  void Post(const host::Message& message);
  void MoveMouse(int x, int y);
  void PressButton(host::Button button = host::Button::kLeft);
  void ReleaseButton(host::Button button = host::Button::kLeft);
  /// Moves, presses and releases, with a frame after each.
  void Click(int x, int y, host::Button button = host::Button::kLeft);
  /// Down and up, with the character between them for Backspace, Tab, Enter and Escape.
  void PressKey(host::Key key, host::Modifiers modifiers = {});
  /// Characters only, from UTF-8.
  void Type(std::string_view text);
  void CloseWindow();

  // The picture. Colours are 0xFFRRGGBB, and positions are in the back buffer.

  /// Calls `draw` inside a frame of the renderer, outside the main loop, on a screen filled with `background`.
  void Draw(const std::function<void()>& draw, uint32_t background = 0xFF000000);
  /// The same inside a 2-D block.
  void Draw2d(const std::function<void()>& draw, uint32_t background = 0xFF000000);
  /// Row by row from the top.
  std::vector<uint32_t> ReadPixels() const;
  /// Reads the whole picture back, so use `ReadPixels` for many.
  uint32_t Pixel(int x, int y) const;

  SteppedClock clock;
  OfflineAudio audio;
  FakeLauncher launcher;
  FakeWindowSystem& Desktop() { return *desktop_; }
  /// Every event that the engine has delivered in this run.
  std::vector<FH50::TEngineEvent> events;

 private:
  class Surroundings;

  FH50::TGameCallbacks CompleteCallbacks(const EngineOptions& options);

  TempFolder folder_;
  std::unique_ptr<Surroundings> surroundings_;
  std::unique_ptr<FakeWindowSystem> desktop_;
  std::filesystem::path userFolder_;
  FH50::TApplication application_;
};

/// For `TEST_F`: the engine's helpers as the test's own. The test calls `Start`.
class EngineTest : public testing::Test, public EngineFixture {};

}  // namespace support
