#include "engine/platform/graphics/devicestates.h"

#include "engine/core/render/basiceffect.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;

/// Lets a test write what it likes into the requested state.
class FreeEffect : public TBasicEffect {
 public:
  explicit FreeEffect(std::function<void(TRendererState&)> write) : write_(std::move(write)) {}

  bool Apply(TRendererState& state, TRenderer& renderer) override {
    TBasicEffect::Apply(state, renderer);
    write_(state);
    return true;
  }

 private:
  std::function<void(TRendererState&)> write_;
};

class DeviceStates : public RenderTest {
 protected:
  /// The pixel that a grey, quarter-opaque target holds after half-opaque orange was drawn over it.
  uint32_t Blended(BlendMode mode, bool colourWrite = true, bool alphaWrite = true) {
    const auto orange = LoadPicture("orange.png", 2, 2, Solid(0x80FF8000));
    const auto target = TTexture::CreateTexture(2, 2, true, TextureKind::kRenderTarget);
    Renderer().FillRect({0, 0, 2, 2}, Colour(0x40404040), target);
    EXPECT_TRUE(Renderer().BeginRenderTarget(target));
    {
      const End2dGuard block;
      Renderer().Get2dEffect()->SetBlendMode(mode);
      Renderer().Get2dEffect()->SetColourWrite(colourWrite);
      Renderer().Get2dEffect()->SetAlphaWrite(alphaWrite);
      orange->Draw(At(0, 0));
    }
    Renderer().EndRenderTarget();
    return PixelOf(*target, 0, 0);
  }

  /// Covers the screen with a clockwise, lit square at depth `z`, which faces the viewer.
  static void DrawWall(const std::function<void(TRendererState&)>& write, std::shared_ptr<TTexture> texture = {},
                       float z = 0.5f) {
    const auto effect = std::make_shared<FreeEffect>(write);
    effect->SetTexture(std::move(texture));
    const TVec3 normal(0, 0, -1);
    const TNormalVertex wall[] = {{{-1, 1, z}, normal, {0, 0}},
                                  {{1, 1, z}, normal, {2, 0}},
                                  {{1, -1, z}, normal, {2, 1}},
                                  {{-1, -1, z}, normal, {0, 1}}};
    Renderer().Begin3d();
    Renderer().SetEffect(effect);
    Renderer().DrawVertices(Primitive::kTriangleFan, TVertexArrayRef::FromType0(wall, 4));
    Renderer().End3d();
  }

  uint32_t Wall(const std::function<void(TRendererState&)>& write, const std::shared_ptr<TTexture>& texture = {}) {
    Draw([&] { DrawWall(write, texture); }, kBlue);
    return Pixel(500, 100);
  }

  static void Glow(TRendererState& state, uint32_t colour) {
    state.material = {.diffuse = Colour(kBlack), .ambient = {}, .specular = {}, .emissive = Colour(colour)};
  }
};

TEST_F(DeviceStates, EveryBlendModeGivesItsResult) {
  ASSERT_TRUE(Start());
  const struct {
    BlendMode mode;
    bool colourWrite;
    bool alphaWrite;
    uint32_t expected;
  } cases[] = {
      {BlendMode::kBlendNormal, true, true, 0x60A06020},
      {BlendMode::kBlendNormal, false, false, 0x60A06020},
      {BlendMode::kBlendOpaque, true, true, 0xFFFF8000},
      {BlendMode::kBlendAdditiveAlpha, true, true, 0x80C08040},
      {BlendMode::kBlendSubtractive, true, true, 0x00002040},
      {BlendMode::kBlendMultiplicative, true, true, 0x20402000},
      {BlendMode::kCopy, true, true, 0x80FF8000},
      {BlendMode::kCopy, true, false, 0x40FF8000},
      {BlendMode::kAlphaAccumulate, true, true, 0xC0A06020},
      {BlendMode::kAlphaAccumulate, false, true, 0xC0404040},
      {BlendMode::kAlphaAccumulate, true, false, 0x40A06020},
  };
  for (const auto& test : cases) {
    EXPECT_THAT(Blended(test.mode, test.colourWrite, test.alphaWrite), IsColour(test.expected))
        << static_cast<int>(test.mode) << ' ' << test.colourWrite << ' ' << test.alphaWrite;
  }
  Blended(static_cast<BlendMode>(26));
  EXPECT_THAT(Log(), HasSubstr("Unknown blendMode 1a"));
}

TEST_F(DeviceStates, AnAdapterWithoutSeparateAlphaBlendingAddsInstead) {
  graphics.cards[0].description = "A Radeon 9600 XT card";
  ASSERT_TRUE(Start());
  EXPECT_THAT(Blended(BlendMode::kAlphaAccumulate), IsColour(0xC0FFC040));
}

TEST_F(DeviceStates, OnlyChangedStatesReachTheDevice) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 4, 4, Coordinates);
  Draw2d([&] {
    const auto settingsOfADraw = [&] {
      graphics.StartRecording();
      picture->Draw(At(0, 0));
      Renderer().GetDrawCache().Flush();
      EXPECT_EQ(graphics.draws.size(), 1u);
      return graphics.CountOfSettings();
    };
    EXPECT_GT(settingsOfADraw(), 0);
    EXPECT_EQ(settingsOfADraw(), 0);
    Renderer().Get2dEffect()->SetFilter(TextureFilter::kPoint);
    EXPECT_EQ(settingsOfADraw(), 1);
    TRendererImpl::Instance()->InvalidateStateCaches();
    EXPECT_GE(settingsOfADraw(), 8);
  });
}

TEST_F(DeviceStates, LightsAndMaterialColourLitGeometry) {
  ASSERT_TRUE(Start());
  TLight light;
  light.diffuse = Colour(0xFF80FF00);
  const auto lit = [&](TRendererState& state) {
    state.material = {.diffuse = Colour(0xFFFF4000), .ambient = Colour(kWhite), .specular = {}, .emissive = {}};
    state.ambient = Colour(0xFF000020);
    state.SetLight(0, light);
  };
  EXPECT_THAT(Wall(lit), IsColour(0xFF804020));

  light.type = static_cast<TLightType>(7);
  EXPECT_THAT(Wall(lit), IsColour(0xFF000020)) << "a light that the device refuses is switched off";
  EXPECT_THAT(Log(), HasSubstr("DX Error"));
}

TEST_F(DeviceStates, CullingDepthWireframeAndAddressModesApply) {
  ASSERT_TRUE(Start());
  const auto glowing = [](const std::function<void(TRendererState&)>& write, uint32_t colour = kWhite) {
    return [=](TRendererState& state) {
      Glow(state, colour);
      write(state);
    };
  };
  EXPECT_EQ(Wall(glowing([](TRendererState& state) { state.cullMode = CullMode::kClockwise; })), kBlue);
  EXPECT_EQ(Wall(glowing([](TRendererState& state) { state.cullMode = CullMode::kCounterClockwise; })), kWhite);
  EXPECT_EQ(Wall(glowing([](TRendererState& state) { state.shadeMode = ShadeMode::kWireframe; })), kBlue);
  EXPECT_EQ(Wall(glowing([](TRendererState& state) { state.shadeMode = ShadeMode::kGouraud; })), kWhite);

  // The pixel looked at lies at u = 1.25.
  const auto stripes = LoadPicture("stripes.png", 30, 1, [](int x, int) {
    return x < 10 ? kRed : x < 27 ? kGreen : kWhite;
  });
  for (const auto& test : {std::pair(AddressMode::kWrap, kRed), std::pair(AddressMode::kMirror, kGreen),
                           std::pair(static_cast<AddressMode>(4), kWhite)}) {
    EXPECT_EQ(Wall(glowing([&](TRendererState& state) { state.addressModes[0].u = test.first; }), stripes),
              test.second);
  }

  const auto withDepth = [](TRendererState& state) { state.depthTest = state.depthWrite = true; };
  Draw([&] {
    Renderer().ClearDepth(1);
    DrawWall(glowing(withDepth, kRed), nullptr, 0.25f);
    DrawWall(glowing(withDepth, kGreen), nullptr, 0.75f);
  });
  EXPECT_EQ(Pixel(500, 100), kRed);
}

TEST_F(DeviceStates, ToonShadingMultipliesLightMaterialTextureAndRamp) {
  ASSERT_TRUE(Start());
  const auto surface = LoadPicture("surface.png", 2, 2, Solid(0x10FFFF80));
  const auto ramp = LoadPicture("ramp.png", 4, 4, [](int x, int) { return x < 3 ? 0xFF404040 : kWhite; });
  std::vector<TLight> lights;
  const auto toon = [&](TRendererState& state) {
    state.shadeMode = ShadeMode::kToon;
    state.secondTexture = ramp;
    state.material.diffuse = Colour(0xFFFF80FF);
    state.lights = lights;
  };
  EXPECT_EQ(Wall(toon, surface), kBlack);

  lights.resize(2);
  lights[0].diffuse = Colour(0xFF80FFFF);
  EXPECT_THAT(Wall(toon, surface), IsColour(0xFF808080));
  lights[0].direction = {0, 0.8f, 0.6f};
  EXPECT_THAT(Wall(toon, surface), IsColour(0xFF202020));

  Draw2d([&] { ramp->Draw(At(0, 0)); });
  EXPECT_EQ(Pixel(0, 0), 0xFF404040);
}

}  // namespace
}  // namespace FH50
