#include <gmock/gmock.h>

#include "engine/core/base/settings/settings.h"
#include "engine/core/particles/luaparticlesystem.h"
#include "support/colours.h"
#include "support/enginefixture.h"
#include "support/fakegraphics.h"

namespace FH50 {
namespace {

class ParticleDrawing : public testing::Test {
 protected:
  void SetUp() override {
    engine.WritePicture("fx/bar.png", 16, 8, [](int x, int) { return x < 8 ? kWhite : kGreen; });
    engine.WriteAsset("fx/two.xml", R"(<s><img name="bar.png"/><framelist>
      <frame x="0" y="0" w="8" h="8" regx="4" regy="4"/> <frame x="10" y="0" w="4" h="4" regx="-20" regy="2"/>
    </framelist></s>)");
    ASSERT_TRUE(engine.Start());
  }

  /// Draws, at (100, 100), the particles of a script beside the pictures.
  void Show(const std::string& script, uint32_t background = kBlack) {
    const std::string name = "fx/effect" + std::to_string(++scripts_) + ".lua";
    engine.WriteAsset(name, "SetTexture('bar.png') SetNumParticles(20000) " + script);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.Load(name));
    engine.Draw2d(
        [&] {
          graphics.StartRecording();
          system.Draw({100, 100, 0});
        },
        background);
  }

  std::vector<uint32_t> PixelsAt(std::initializer_list<std::pair<int, int>> points) const {
    std::vector<uint32_t> pixels;
    for (const auto& [x, y] : points) pixels.push_back(engine.Pixel(x, y));
    return pixels;
  }

  support::FakeGraphics graphics;
  support::EngineFixture engine;

 private:
  int scripts_ = 0;
};

using testing::ElementsAre;

TEST_F(ParticleDrawing, QuadsArePlacedTurnedAndScaled) {
  for (const char* withoutIndices : {"0", "1"}) {
    SetSetting("brokenindexedverts", withoutIndices);
    Show("SetTexture('gone.png') pPosition:Init(Vec2(10, 0)) CreateParticles(1)");
    EXPECT_THAT(PixelsAt({{100, 97}, {102, 97}, {116, 102}, {118, 102}}), ElementsAre(kBlack, kWhite, kGreen, kBlack));
  }
  Show("pUp:Init(Vec2(2, 0)) pScale:Init(2) CreateParticles(1)");
  EXPECT_THAT(PixelsAt({{114, 70}, {86, 130}, {118, 100}}), ElementsAre(kWhite, kGreen, kBlack));
}

TEST_F(ParticleDrawing, ColoursAreClampedAndOlderParticlesLieOnTop) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"pColor:Init(Color(5, -1, 0 / 0, 2)) CreateParticles(1)", kRed},
      {"pColor:Init(Color(1, 1, 1, -0.1)) CreateParticles(1)", kBlack},
      {"pColor:Init(Color(1, 0, 0, 0.5)) CreateParticles(1)", 0xFF7F0000},
      {"pColor:Init(fVec(1, fClosedCycle(0, 1, 2), 0, 1)) CreateParticles(2)", kRed},
      {"pColor:Init(fVec(1, fClosedCycle(0, 1, 2), 0, 1)) CreateParticles(2) SetBlendMode(kBlendAdditiveAlpha)",
       kYellow},
  };
  for (const auto& [script, colour] : cases) {
    Show(script);
    EXPECT_EQ(engine.Pixel(95, 100), colour) << script;
  }
}

TEST_F(ParticleDrawing, ParticlesAreBatchedUpToTheLimitOfTheIndices) {
  Show("CreateParticles(100)");
  ASSERT_EQ(graphics.draws.size(), 1u);
  EXPECT_EQ(graphics.draws[0].vertexCount, 400u);
  EXPECT_EQ(graphics.draws[0].indices.size(), 600u);

  Show("pScale:Init(0.25) pPosition:Init({fClosedCycle(0, 400, 20000), 0}) CreateParticles(20000)");
  EXPECT_EQ(graphics.draws.size(), 2u);
  EXPECT_THAT(PixelsAt({{100, 99}, {300, 99}, {499, 99}}), testing::Each(testing::Ne(kBlack)));
}

TEST_F(ParticleDrawing, FramesOfAnAnimationKeepTheirRegistrationPoint) {
  Show("SetTexture('two.xml') pFrame:Init(fClosedCycle(0, 5, 2)) CreateParticles(2)");
  EXPECT_THAT(PixelsAt({{97, 97}, {118, 100}, {121, 99}, {124, 100}}), ElementsAre(kWhite, kBlack, kGreen, kBlack));
}

}  // namespace
}  // namespace FH50
