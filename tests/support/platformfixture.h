#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/point.h"
#include "support/enginefixture.h"

class mtIEmptySprite;

namespace support {

/// How the layers above take part in a run. Each callback may stay empty.
struct PlatformOptions {
  /// Keeps the mode that the game would start in. Otherwise the display is a window of the scene's size.
  bool keepStartMode = false;
  /// Called once the services are up; it may replace any of them.
  std::function<void()> init = {};
  /// Called in every frame, with the time since the last one, between the sprites' update and their drawing.
  std::function<void(int elapsedMs)> tick = {};
  /// Called before the services go down.
  std::function<void()> shutdown = {};
};

/// The framework's platform layer on the real engine: all its services (the string table, the texture manager and the
/// movie list too), the saved data, the key input handler and a game input manager that ignores its gestures. There is
/// no window manager and no game object. Input reaches gRawInputManager, and each frame draws the display's roots.
///
///     WritePicture("red.png", 8, 8, 0xFFFF0000);
///     ASSERT_TRUE(StartPlatform());
///     const auto sprite = CreateSprite(gTextureManager->LoadTexture("red.png", true));
///     Scene().AddSpriteChild(sprite);
///     RunFrame();
///     EXPECT_EQ(ScenePixel({0, 0}), 0xFFFF0000);
///
/// The scene is 1024 by 768 unless "appSettings.txt" is replaced before the start.
class PlatformFixture : public EngineFixture {
 public:
  PlatformFixture();
  /// Stops the engine. A derived class whose callbacks use its own members must call `Stop` itself.
  ~PlatformFixture();

  bool StartPlatform(PlatformOptions options = {});

  /// Stands in for the root window's sprite, from the first call on; not for use beside a window manager. Its subtree
  /// is updated in every frame.
  mtIEmptySprite& Scene();

  /// Adds the description `stem`.xml and its sheet: a square frame for each colour, centred on the sprite, each shown
  /// for `frameMs` by the timeline "main".
  void WriteAnimation(const std::string& stem, int size, const std::vector<uint32_t>& colours, int frameMs, bool loop);

  // Positions in scene units, from the centre of the display.

  uint32_t ScenePixel(const mtPoint& point) const;
  void MoveTo(const mtPoint& point);
  void ClickAt(const mtPoint& point, host::Button button = host::Button::kLeft);

 private:
  bool StartServices();
  void RunTick();
  void StopServices();

  PlatformOptions options_;
  std::shared_ptr<mtIEmptySprite> scene_;
  uint32_t lastTickMs_ = 0;
};

/// For `TEST_F`: the helpers as the test's own. The test calls `StartPlatform`.
class PlatformTest : public testing::Test, public PlatformFixture {};

}  // namespace support
