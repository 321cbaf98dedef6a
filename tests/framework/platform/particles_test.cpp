#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include "framework/platform/particles/fxsprite.h"
#include "framework/platform/particles/fxspriteanimtask.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/particlesprite.h"
#include "support/colours.h"
#include "support/platformfixture.h"

namespace {

/// One particle that stays ten pixels above the emitter. The effect is done after ten steps.
constexpr const char* kFollower = R"(
  SetTexture("dot.png")
  SetNumParticles(1)
  pPosition:Anim(dLocus + dUp * 10)
  steps = 0
  function Update(seconds)
    CreateParticles(1)
    steps = steps + 1
    if steps == 10 then Done() end
  end
)";

class Particles : public support::PlatformTest {
 protected:
  void SetUp() override {
    WritePicture("fx/dot.png", 6, 6, kRed);
    WriteAsset("fx/follower.lua", kFollower);
    ASSERT_TRUE(StartPlatform());
  }

  static std::shared_ptr<mtIParticleSprite> AddEffect(mtISpriteBase& parent, const char* name = "fx/follower.lua") {
    auto effect = CreateParticleSprite(name);
    parent.AddParticleSpriteChild(effect);
    return effect;
  }

  static int CountSteps(const mtIParticleSprite& effect) {
    lua_State* state = FH50::ClassCast<TFxSprite>(effect.GetEngineSprite())->GetParticleSystem().GetLuaState();
    lua_getglobal(state, "steps");
    const int steps = static_cast<int>(lua_tointeger(state, -1));
    lua_pop(state, 1);
    return steps;
  }
};

TEST_F(Particles, WaitForTheirFirstDrawAndThenAdvanceInWholeSteps) {
  const auto effect = AddEffect(Scene());
  const auto other = AddEffect(Scene());
  effect->SetVisible(false);
  RunFrames(3);
  effect->SetVisible(true);
  RunFrame();
  EXPECT_EQ(CountSteps(*effect), 0);

  for (const auto& [milliseconds, steps] : {std::pair(25, 2), {11, 2}, {11, 2}, {100, 6}}) {
    RunFrame(milliseconds);
    EXPECT_EQ(CountSteps(*effect), steps);
  }
}

TEST_F(Particles, FollowTheirWindowAlsoAfterARestart) {
  const auto window = CreateEmptySprite();
  window->Init();
  Scene().AddEmptySpriteChild(window);
  const auto effect = AddEffect(*window);
  effect->SetPosition({20, 0});
  effect->SetScale(3);
  window->SetPosition({100, 50});
  RunFrames(3);
  EXPECT_EQ(effect->GetScreenPosition(), mtPoint(120, 50));
  EXPECT_EQ(ScenePixel({120, 20}), kRed);

  ASSERT_TRUE(RunUntil([] { return TFxSpriteAnimTask::Find() == nullptr; }, 20));
  EXPECT_TRUE(effect->IsDone());

  effect->Restart();
  EXPECT_FALSE(effect->IsDone());
  effect->SetParticleOffset({-200, 5});
  RunFrames(3);
  EXPECT_EQ(CountSteps(*effect), 2);
  EXPECT_EQ(effect->GetPosition(), mtPoint(20, 0));
  EXPECT_EQ(ScenePixel({-80, 25}), kRed);
}

TEST_F(Particles, AScriptStartsChildrenThatLeaveWhenDone) {
  WriteAsset("fx/deep/parent.lua", R"(
    CreateFx{spec = "follower.lua", x = 30, y = 40, layer = -1.5}
    gParent = pPosition
    CreateFx()
  )");
  const auto parent = TFxSprite::Create(0, "fx/deep/parent.lua", {});
  ASSERT_EQ(parent->GetChildren().size(), 2u);
  const auto child = FH50::ClassCast<TFxSprite>(parent->GetChildren().front());
  EXPECT_EQ(child->GetScriptName(), "fx/follower.lua");
  EXPECT_EQ(child->GetDrawOrder(), -1);

  const auto draw = [&] { Draw2d([&] { parent->Draw(FH50::TDrawSpec({100, 100})); }); };
  draw();
  RunFrames(2);
  draw();
  EXPECT_EQ(Pixel(130, 130), kRed);
  RunFrames(10);
  EXPECT_EQ(parent->GetChildren().size(), 1u);
}

TEST_F(Particles, BadScriptsAreLoggedAndHarmless) {
  WriteAsset("fx/self.lua", "CreateFx{spec = 'self.lua'}");
  const auto recursive = AddEffect(Scene(), "fx/self.lua");
  const auto missing = AddEffect(Scene(), "fx/missing.lua");
  missing->Restart();
  RunFrames(2);
  EXPECT_FALSE(missing->IsDone());
  EXPECT_THAT(Log(), testing::HasSubstr("fx/self.lua is nested too deeply"));
  EXPECT_THAT(Log(),
              testing::HasSubstr("ERROR: fx/missing.lua: the particle script cannot be loaded: there is no such file"));
}

}  // namespace
