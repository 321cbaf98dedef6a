#include <gmock/gmock.h>

#include "blockfont.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/textures/texture.h"
#include "support/colours.h"
#include "support/enginefixture.h"
#include "support/fakegraphics.h"

namespace FH50 {
namespace {

constexpr int kScreenWidth = 800;

class TextDrawing : public support::EngineTest {
 protected:
  void SetUp() override {
    WriteAsset("block.mvec", support::BlockFont());
    WriteAsset("fonts/default.mvec", support::BlockFont(U"\uFFFD"));
    ASSERT_TRUE(Start());
  }

  static std::unique_ptr<TTextGraphic> Text(const TString& text, const TString& face = "block.mvec") {
    return TTextGraphic::Create(text, 200, 100, 0, face, support::kBlockSize, {255, 255, 255, 255});
  }

  /// With the box at (100, 100).
  void Show(const TTextGraphic& graphic, uint32_t clipHeight = 100, float scale = 1, float alpha = 1) {
    Draw2d([&] { graphic.Draw({100, 100}, clipHeight, scale, alpha); });
  }

  /// The box round the pixels that are at least half lit, counted from (100, 100).
  std::array<int, 4> Ink() const {
    const std::vector<uint32_t> pixels = ReadPixels();
    TRect ink(INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN);
    for (int i = 0; i < std::ssize(pixels); ++i) {
      const int x = i % kScreenWidth - 100;
      const int y = i / kScreenWidth - 100;
      if (TColor32(pixels[i]).GetR() > 140) ink = TRect::Union(ink, {x, y, x + 1, y + 1});
    }
    if (ink.IsEmpty()) return {};
    return {ink.left, ink.top, ink.right, ink.bottom};
  }
};

TEST_F(TextDrawing, InkLandsWhereTheMarkupSays) {
  const std::pair<const char*, std::array<int, 4>> cases[] = {
      {"ab", {2, 3, 20, 15}},
      {"a<br>g", {2, 3, 10, 39}},
      {"<font size='40'>a", {2, 6, 18, 30}},
      {"<i>a", {3, 3, 15, 15}},
      {"<u>ab</u>", {1, 3, 21, 18}},
      {"a<tab pos='50'>b", {2, 3, 60, 15}},
      {"<tab pos='10'><tab pos='30'>\\<", {32, 3, 40, 15}},
      {"<outline size='2' color='ff0000'>a", {0, 1, 12, 17}},
      {"<outline size='2' color='ff0000' track='wide'>ab", {2, 3, 28, 19}},
      // A letter that no font has shows the stand-in, and a zero-width space nothing.
      {"a☃", {2, 3, 20, 15}},
      {"a\u200B", {2, 3, 10, 15}},
  };
  for (const auto& [text, ink] : cases) {
    Show(*Text(text));
    EXPECT_EQ(Ink(), ink) << text;
  }
}

TEST_F(TextDrawing, ScrollsClipsScalesAndTurns) {
  const auto graphic = Text("a<br>ab<br>abc");
  Show(*graphic, 59);
  EXPECT_EQ(Ink(), (std::array{2, 3, 20, 35})) << "a line that is partly outside is left out";
  Show(*graphic, 40, 2);
  EXPECT_EQ(Ink(), (std::array{3, 6, 19, 30}));
  Show(*graphic, 100, 0);
  EXPECT_EQ(Ink(), (std::array{0, 0, 0, 0}));

  graphic->SetScroll(1.5f);
  Show(*graphic);
  EXPECT_EQ(Ink(), (std::array{2, -7, 30, 25}));

  const auto turned = Text("<u>ab");
  turned->SetRotation(90, 0, 0);
  Show(*turned);
  EXPECT_THAT(Ink(), testing::Pointwise(testing::DoubleNear(1), {-18, 1, -3, 21}));

  Draw2d([] {
    TRenderer::Instance().PushViewport({30, 40, 800, 600});
    Text("a")->Draw({100, 100}, 100);
    TRenderer::Instance().PopViewport();
  });
  EXPECT_EQ(Ink(), (std::array{32, 43, 40, 55}));
}

TEST_F(TextDrawing, ColoursOutlinesLinksAndCarets) {
  const auto graphic = Text("<outline size='3' color='ff0000'>a</outline> <a id='x' color='ff0000'>b</a> <cursor>");
  Show(*graphic);
  EXPECT_EQ(Pixel(105, 110), kWhite);
  EXPECT_EQ(Pixel(105, 101), kRed);
  EXPECT_EQ(Pixel(125, 110), kWhite);
  EXPECT_NE(Pixel(140, 117), kBlack);
  EXPECT_EQ(Pixel(142, 117), kBlack);

  const TVec2 overLink(25, 10);
  graphic->SetHoverPoint(&overLink);
  Show(*graphic, 100, 1, 0.5f);
  EXPECT_EQ(Pixel(105, 110), 0xFF7F7F7F) << "no outline shines through a fading letter";
  EXPECT_EQ(Pixel(125, 110), 0xFF7F0000);
}

TEST_F(TextDrawing, TheCacheAndATargetTextureGiveTheSamePixelsAsTheScreen) {
  const auto graphic = Text("Zoë <b>saw</b> <i>a jay</i> <outline color='ff0000'>fly", "");
  Show(*graphic);
  const std::vector<uint32_t> first = ReadPixels();
  ASSERT_GT(std::count(first.begin(), first.end(), kWhite), 50);
  Show(*graphic);
  EXPECT_TRUE(ReadPixels() == first);

  const auto target = TTexture::CreateTexture(128, 16, true, TextureKind::kKeepPixels);
  graphic->Draw({0, 0}, 100, 1, 1, target);
  graphic->Draw({-500, -10}, 100, 1, 1, target);
  const TextureLock pixels(*target, LockMode::kReadOnly);
  ASSERT_TRUE(pixels);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 128; ++x) {
      const TColor32 onScreen(first[(y + 100) * kScreenWidth + x + 100]);
      ASSERT_NEAR(pixels.Row(y)[x].GetG(), onScreen.GetG(), 2) << x << ", " << y;
      ASSERT_EQ(pixels.Row(y)[x].GetA(), 0);
    }
  }
}

TEST_F(TextDrawing, CalibrationLogsItsTrialsOnlyWhenAskedTo) {
  const auto count = [this](const std::string& text) {
    const std::string log = Log();
    int found = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("TEXT CALIBRATION"), 0);
  SetSetting("debugtextcalibration", "1");
  TQmMiniVecDraw::Instance().Calibrate();
  EXPECT_EQ(count("TEXT CALIBRATION pass 1"), 1);
  EXPECT_EQ(count("TEXT CALIBRATION PIXELS"), 128);
  EXPECT_GT(count("TEXT CALIBRATION SUCCESS"), 0);
}

TEST(TextCalibration, ADeviceThatDrawsNoTrialGetsSmallBatchesAndTheFallbackOffsets) {
  support::FakeGraphics graphics;
  support::EngineFixture engine;
  ASSERT_TRUE(engine.Start());
  const auto graphic = TTextGraphic::Create("Calibrated", 200, 100, 0, "", 24, {255, 255, 255, 255});
  const auto draw = [&] {
    engine.Draw2d([&] {
      graphics.StartRecording();
      graphic->Draw({100, 100}, 100);
    });
    return engine.ReadPixels();
  };
  const std::vector<uint32_t> calibrated = draw();
  EXPECT_EQ(graphics.draws.at(0).vertexCount, 256u);

  graphics.Fail("Draw", host::Result::kInvalidCall, 1000);
  TQmMiniVecDraw::Instance().Calibrate();
  graphics.Fail("Draw", host::Result::kInvalidCall, 0);
  EXPECT_TRUE(draw() == calibrated);
  EXPECT_EQ(graphics.draws.at(0).vertexCount, 64u);
}

}  // namespace
}  // namespace FH50
