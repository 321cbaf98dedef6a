#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/task.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/displaymodeset.h"
#include "support/colours.h"
#include "support/enginefixture.h"
#include "support/fakegraphics.h"
#include "support/fakewindowsystem.h"

namespace FH50 {
namespace {

using host::Format;
using host::FormatUse;
using host::Size;
using support::FakeAdapter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Display : public support::EngineTest {
 protected:
  Display() { WriteAsset("icon.png", support::ReadFile(support::SourcePath("assets/icon.png"))); }
  ~Display() override { Stop(); }

  static TPlatform& Platform() { return *TPlatform::Instance(); }
  support::FakeWindow& Window() { return *Desktop().window; }

  static void FillWithRed() { TRenderer::Instance().FillRect({0, 0, 800, 600}, TColor(1.0f, 0.0f, 0.0f, 1.0f)); }

  support::FakeGraphics graphics;
};

TEST_F(Display, TheWindowHasTheGamesTitleIconSizeAndPace) {
  ASSERT_TRUE(Start({.settings = {{"windowtitle", "Wärter"}}}));
  EXPECT_EQ(Window().title, "Wärter");
  EXPECT_EQ(Window().iconSize, (Size{128, 128}));
  EXPECT_EQ(Window().ClientSize(), (Size{800, 600}));
  EXPECT_TRUE(Window().visible);
  EXPECT_EQ(Window().timerInterval, 250u);
  EXPECT_EQ(GetPresentParameters().interval, host::PresentInterval::kImmediate);
  SetSetting("vsyncwinmode", "1");
  Platform().SetScreenMode(1024, 768, false, false, 0);
  EXPECT_EQ(Window().ClientSize(), (Size{1024, 768}));
  EXPECT_EQ(GetPresentParameters().interval, host::PresentInterval::kOne);
}

TEST_F(Display, FullScreenKeepsTheGamesShapeInsideBlackBorders) {
  const struct {
    Size desktop;
    Size backBuffer;
    TPoint offset;
  } cases[] = {
      {{1920, 1080}, {1066, 600}, {133, 0}}, {{1280, 1024}, {800, 640}, {0, 20}}, {{1024, 768}, {800, 600}, {}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.desktop.width);
    Desktop().SetDesktopSize(each.desktop);
    ASSERT_TRUE(Start({.callbacks = {.frame = FillWithRed}}));
    Platform().SetScreenMode(800, 600, true, true, 0);
    ASSERT_EQ(GetBackBufferSize(), each.backBuffer);
    EXPECT_TRUE(Window().pointerClipped && Desktop().screenSaverInhibited);

    host::Device& device = *GetD3D9Device();
    const host::Viewport viewport = device.GetViewport();
    device.SetViewport({0, 0, each.backBuffer.width, each.backBuffer.height});
    device.SetScissor({});
    device.ClearColour(0xFFFFFFFF);
    device.SetViewport(viewport);
    Desktop().MovePointerTo({200, 100});
    RunFrame();
    const std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kRed), 800 * 600);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlack), std::ssize(pixels) - 800 * 600);
    EXPECT_EQ(Pixel(each.offset.x, each.offset.y), kRed);
    EXPECT_EQ(Pixel(each.offset.x + 799, each.offset.y + 599), kRed);
    EXPECT_EQ((TPoint{events.back().x, events.back().y}), (TPoint{200 - each.offset.x, 100 - each.offset.y}));

    ASSERT_TRUE(Platform().SetFullScreen(false));
    RunFrame();
    EXPECT_THAT(ReadPixels(), testing::AllOf(testing::SizeIs(800 * 600), testing::Each(kRed)));
    EXPECT_FALSE(Window().pointerClipped || Desktop().screenSaverInhibited);
    Stop();
  }
}

TEST_F(Display, AGameThatDoesNotFitAWindowGoesFullScreen) {
  ASSERT_TRUE(Start({.screen = {1024, 768}}));
  Desktop().SetDesktopSize({1280, 800});  // The frame takes 32 rows, and one more must be left.
  Post({.type = host::MessageType::kDisplayChange});
  RunFrame();
  EXPECT_TRUE(Platform().IsFullScreen());
  EXPECT_FALSE(Platform().SetFullScreen(false));
  Platform().SetScreenMode(1024, 768, false, false, 0);
  EXPECT_TRUE(Platform().GetDisplayInfo().fullScreen);
}

TEST_F(Display, ASwitchOfModeOnlyResetsTheDeviceAndKeepsTheCursor) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Window().cursorSize, (Size{32, 32}));
  EXPECT_EQ(Window().cursorHotSpot, (host::Point{1, 1}));
  const std::vector<uint32_t> arrow = Window().cursorPixels;

  Platform().SetCursor(TTexture::GetTexture("icon.png?alpha"), 5, 6);
  Platform().ShowCursor(false);
  const std::vector<uint32_t> bird = Window().cursorPixels;
  EXPECT_NE(bird, arrow);
  graphics.StartRecording();
  PressKey(host::Key::kEnter, {.alt = true});
  RunFrame();
  EXPECT_EQ(std::pair(graphics.CountOf("Reset"), graphics.CountOf("CreateDevice")), std::pair(1, 0));
  EXPECT_EQ(Window().cursorPixels, bird);
  EXPECT_EQ(Window().cursorHotSpot, (host::Point{5, 6}));
  EXPECT_FALSE(Window().cursorShown);

  Platform().SetCursor(nullptr, 9, 9);
  EXPECT_EQ(Window().cursorPixels, arrow);
  EXPECT_EQ(Window().cursorHotSpot, (host::Point{1, 1}));
}

TEST_F(Display, TheResetTasksRunAfterEveryResetAndInNoFrame) {
  struct Counter : TTask {
    explicit Counter(int& runs) : runs(runs) {}
    bool DoTask() override { return ++runs > 0; }
    int& runs;
  };
  int runs = 0;
  ASSERT_TRUE(Start());
  Platform().GetDeviceResetTasks().AddTask(new Counter(runs));
  for (const bool fullScreen : {true, false}) {
    Platform().SetFullScreen(fullScreen);
    RunFrames(2);
  }
  EXPECT_EQ(runs, 2);
}

TEST_F(Display, ALostDeviceSilencesTheGameUntilItsPicturesAreBack) {
  std::shared_ptr<TTexture> icon;
  ASSERT_TRUE(Start());
  icon = TTexture::GetTexture("icon.png");
  const auto drawIcon = [&] {
    Draw2d([&] { icon->DrawAt(100, 100); });
    return ReadPixels();
  };
  const std::vector<uint32_t> before = drawIcon();
  ASSERT_NE(Pixel(100, 100), kBlack);

  for (const bool resetWorks : {true, false}) {
    graphics.LoseDevice();
    RunFrames(2);
    EXPECT_TRUE(TSoundManager::Instance()->IsPaused());
    graphics.AllowReset();
    if (!resetWorks) graphics.Fail("Reset", host::Result::kFailed);
    RunFrame();
    EXPECT_FALSE(TSoundManager::Instance()->IsPaused());
    EXPECT_TRUE(Platform().IsDeviceReady());
    ASSERT_TRUE(icon->EnsureLoaded());
    EXPECT_TRUE(drawIcon() == before) << resetWorks;
  }
}

TEST_F(Display, SoundComesBackWithADeviceThatWasLostDuringASwitchOfMode) {
  ASSERT_TRUE(Start());
  graphics.Fail("Reset", host::Result::kDeviceLost);
  Platform().SetFullScreen(true);
  EXPECT_TRUE(TSoundManager::Instance()->IsPaused());
  graphics.AllowReset();
  RunFrame();
  EXPECT_TRUE(Window().fullScreenSize);
  EXPECT_FALSE(TSoundManager::Instance()->IsPaused());
}

TEST_F(Display, AnUnrecoverableDeviceEndsTheProgram) {
  bool shutDown = false;
  ASSERT_TRUE(Start({.callbacks = {.shutdown = [&] { shutDown = true; }}}));
  graphics.AllowReset();
  graphics.Fail("Reset", host::Result::kFailed);
  graphics.Fail("CreateDevice", host::Result::kFailed);
  EXPECT_FALSE(RunFrames(3));
  EXPECT_EQ(Stop(), 6);
  EXPECT_TRUE(shutDown);
}

TEST_F(Display, AnUnfitCardIsRefusedWithItsReason) {
  const struct {
    void (*spoil)(FakeAdapter&);
    const char* reason;
  } cases[] = {
      {[](FakeAdapter& card) { card.caps.alphaTest = false; }, "alpha test D3DCMP_GREATEREQUAL"},
      {[](FakeAdapter& card) { card.formats[FormatUse::kWrapAndMipmaps] = {}; }, "texture wrapping and mipmapping."},
      {[](FakeAdapter& card) { card.formats[FormatUse::kRenderTarget] = {Format::kA8R8G8B8}; }, "render target"},
      {[](FakeAdapter& card) { card.caps.dynamicTextures = false; }, "dynamic textures."},
      {[](FakeAdapter& card) { card.caps.pixelShaderVersion = 0xFFFF0103; }, "pixel shader 1.4."},
      {[](FakeAdapter& card) { card.caps.vertexShaderVersion = 0xFFFE0100; }, "vertex shader 1.1."},
      {[](FakeAdapter& card) { card.backBufferFormats = {Format::kA8R8G8B8}; }, nullptr},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    graphics.cards.clear();
    each.spoil(graphics.AddCard());
    EXPECT_FALSE(Start({.settings = {{"needshaders", "1"}}}));
    EXPECT_EQ(Stop(), 3);
    ASSERT_EQ(Desktop().errorBoxes.size(), 1u);
    EXPECT_EQ(std::exchange(Desktop().errorBoxes, {})[0].text, "Could not find any compatible Direct3D devices.");
    if (each.reason) {
      EXPECT_THAT(Log(), HasSubstr(std::string("Device failed: No support for ") + each.reason));
    } else {
      EXPECT_THAT(Log(), Not(HasSubstr("Device failed")));
    }
  }
}

TEST_F(Display, SettingsWaiveTheAlphaTestAndTheShaders) {
  graphics.cards[0].caps.alphaTest = false;
  graphics.cards[0].caps.pixelShaderVersion = 0xFFFF0103;
  ASSERT_TRUE(Start({.settings = {{"disablealphatest", "1"}}}));
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("Pixel Shader Version: ffff0103"));
  EXPECT_EQ(log.find("Pixel Shader"), log.rfind("Pixel Shader"));
}

TEST_F(Display, WithoutAWindowTheProgramFailsAndWithoutGraphicsItSaysWhy) {
  const std::string lack = "This game needs OpenGL 3.3, which the graphics driver of this machine does not offer.";
  const struct {
    const char* what;
    bool graphics;
    int exitCode;
    size_t boxes;
  } cases[] = {{"the window alone", true, 1, 0}, {"no graphics to draw into it", false, 3, 1}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    Desktop().canOpenWindow = false;
    if (!each.graphics) graphics.cards.clear();
    graphics.shortfall = lack;
    EXPECT_FALSE(Start());
    EXPECT_EQ(Stop(), each.exitCode);
    ASSERT_EQ(Desktop().errorBoxes.size(), each.boxes);
    if (each.boxes == 0) continue;
    EXPECT_EQ(Desktop().errorBoxes[0].text, lack);
    EXPECT_THAT(Log(), HasSubstr("ERROR: " + lack + " (exit code 3)"));
  }
}

TEST_F(Display, MultisamplingStepsDownToWhatTheCardOffers) {
  graphics.cards[0].multisampleTypes = {0, 2};
  ASSERT_TRUE(Start());
  for (const auto& [wanted, given] : {std::pair{6, 2}, {3, 2}, {1, 0}, {-4, 0}}) {
    Platform().SetScreenMode(800, 600, false, false, wanted);
    EXPECT_EQ(Platform().GetDisplayInfo().multisampleLevel, given) << wanted;
  }
}

TEST_F(Display, ModesOfTheSameProductAreListedOnce) {
  graphics.cards[0].modes = {{1600, 600, 60, Format::kR5G6B5},   {1024, 768, 75, Format::kX8R8G8B8},
                             {1024, 768, 60, Format::kX8R8G8B8}, {800, 600, 60, Format::kX8R8G8B8},
                             {1024, 768, 60, Format::kR5G6B5},   {320, 200, 60, Format::kX8R8G8B8}};
  ASSERT_TRUE(Start());
  TDisplayModeSet modes;
  Platform().GetDisplayModes(modes);
  std::vector<std::pair<uint32_t, uint32_t>> listed;
  for (const TDisplayModeEntry* mode = modes.Next(nullptr); mode; mode = modes.Next(mode)) {
    listed.emplace_back(mode->width, mode->bitsPerPixel);
  }
  EXPECT_THAT(listed, ElementsAre(std::pair(1024, 16), std::pair(800, 32), std::pair(1024, 32)));
  const TDisplayModeEntry stranger{900, 600, 32};
  EXPECT_EQ(modes.Next(&stranger), nullptr);
}

TEST_F(Display, DialogBoxModeInterruptsTheDrawingAndStopsTheFrames) {
  int frames = 0;
  ASSERT_TRUE(Start({.callbacks = {.frame = [&] { ++frames; }}}));
  Draw([] {
    Platform().SetDialogBoxMode(true);
    EXPECT_TRUE(TRenderer::Instance().IsDrawing());
  });
  EXPECT_THAT(Log(), testing::AllOf(HasSubstr("Trying again while not IN DRAW"), Not(HasSubstr("DX Error"))));
  RunFrame();
  EXPECT_EQ(frames, 0);

  graphics.Fail("SetDialogBoxMode", host::Result::kInvalidCall);
  Platform().SetDialogBoxMode(false);
  RunFrame();
  EXPECT_EQ(frames, 1);
  EXPECT_THAT(Log(),
              testing::AllOf(HasSubstr("SetDialogBoxMode(0) failed"), HasSubstr("(0x8876086c), File platformdata")));
}

}  // namespace
}  // namespace FH50
