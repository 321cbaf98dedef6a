#pragma once

#include <gmock/gmock.h>

#include <array>
#include <string>

#include "engine/core/sprites/sprite.h"
#include "engine/core/textures/texture.h"
#include "support/colours.h"
#include "support/enginefixture.h"

namespace FH50 {

/// The colours of the four 8 by 8 frames in "anim/sheet.png".
inline constexpr std::array<uint32_t, 4> kFrameColours = {kRed, kGreen, kBlue, kWhite};

inline constexpr char kFourFrames[] = R"(<framelist>
  <frame x="0" y="0" w="8" h="8" regx="4" regy="4"/> <frame x="8" y="0" w="8" h="8"/>
  <frame x="16" y="0" w="8" h="8"/> <frame x="24" y="0" w="8" h="8"/>
</framelist>)";

inline std::array<int, 4> Edges(const TRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

/// A running engine and a sheet for animations.
class SpriteFixture : public support::EngineTest {
 protected:
  void SetUp() override {
    WritePicture("anim/sheet.png", 32, 8, [](int x, int) { return kFrameColours[x / 8]; });
    // The engine reads this setting only once in a process, so all tests agree on it.
    ASSERT_TRUE(Start({.settings = {{"animreadoldscript", "1"}}}));
  }

  /// Writes "anim/`stem`.xml" with these elements after that of the sheet.
  void WriteDescription(const std::string& stem, const std::string& elements) {
    WriteAsset("anim/" + stem + ".xml", "<sequence><img name='sheet.png'/>" + elements + "</sequence>");
  }

  /// The parent under which sprites are drawn and measured.
  const TDrawSpec origin{{100, 100}};

  void Show(TSprite& sprite, int32_t depth = TSprite::kWholeTree) {
    Draw2d([&] { sprite.Draw(origin, depth); });
  }
};

}  // namespace FH50
