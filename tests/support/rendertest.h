#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"
#include "support/colours.h"
#include "support/enginefixture.h"
#include "support/fakegraphics.h"
#include "support/pictures.h"

namespace support {

/// Matches a colour but for the rounding of blending and filtering.
MATCHER_P(IsColour, expected, "") {
  *result_listener << "which is 0x" << std::hex << arg << ", against 0x" << expected;
  return ColourDistance(arg, expected) <= 2;
}

/// A base of its own, so that the graphics are there before the engine and outlive it.
struct WithFakeGraphics {
  FakeGraphics graphics;
};

/// For `TEST_F`: the engine on a device whose calls can be counted and made to fail. The test calls `Start`.
class RenderTest : public WithFakeGraphics, public EngineTest {
 protected:
  static FH50::TRenderer& Renderer() { return FH50::TRenderer::Instance(); }
  static FH50::TColor Colour(uint32_t argb) { return FH50::TColor::FromColor32(FH50::TColor32(argb)); }

  /// Writes a PNG asset under `name` less its options, and returns the loaded texture of the whole name.
  std::shared_ptr<FH50::TTexture> LoadPicture(const std::string& name, int width, int height, const Painter& paint) {
    WriteAsset(name.substr(0, name.find('?')), EncodePng(width, height, paint));
    std::shared_ptr<FH50::TTexture> texture = FH50::TTexture::GetTexture(name);
    texture->EnsureLoaded();
    return texture;
  }

  /// Puts a picture's top-left corner at (x, y).
  static FH50::TDrawSpec At(float x, float y) { return FH50::TDrawSpec({x, y}, 1, 1, FH50::TDrawSpec::kUseOffset); }

  static uint32_t PixelOf(FH50::TTexture& texture, int x, int y) {
    const FH50::TextureLock pixels(texture, FH50::LockMode::kReadOnly);
    EXPECT_TRUE(pixels);
    return pixels ? pixels.Row(y)[x].argb : 0;
  }

  /// How many pixels of `area` in the back buffer differ from `paint`, whose (0, 0) is the area's top-left.
  int CountWrongPixels(const FH50::TRect& area, const Painter& paint) const {
    const std::vector<uint32_t> pixels = ReadPixels();
    const int pitch = graphics.device->Parameters().width;
    int wrong = 0;
    for (int y = 0; y < area.Height(); ++y) {
      for (int x = 0; x < area.Width(); ++x) wrong += pixels[(area.top + y) * pitch + area.left + x] != paint(x, y);
    }
    return wrong;
  }

  /// Lets the main loop find the device lost, and then reset it.
  void LoseAndResetDevice() {
    graphics.LoseDevice();
    RunFrames(2);
    graphics.AllowReset();
    ASSERT_TRUE(RunUntil([this] { return graphics.status == host::Result::kOk; }));
  }
};

}  // namespace support
