#include <string>

#include "framework/core/particles/particle.h"
#include "framework/core/particles/particleeffectmanager.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/particlesprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "particlechains.h"
#include "support/corefixture.h"

namespace {

class Particles : public support::CoreTest {
 protected:
  void SetUp() override {
    WriteAsset("spark.lua", "");
    WriteAsset("trail.lua", "");
    WritePicture("streak.png", 40, 4, 0xFFFFFFFF);
    ASSERT_TRUE(StartCore());
  }

  void FillPool(int count) {
    while (count-- > 0) {
      const auto& sprite =
          emitter.imageSprites.emplace_back(CreateSprite(gTextureManager->LoadTexture("streak.png", false)));
      sprite->SetVisible(false);
      GetRootWindow()->GetSprite()->AddSpriteChild(sprite);
    }
  }

  mtCParticleEmitter emitter;
};

TEST_F(Particles, StoppedEffectsAreReusedByNameOldestFirst) {
  ParticleEffectManager& manager = GetParticleEffectManager();
  const auto first = manager.CreateParticleEffect("spark.lua");
  const auto second = manager.CreateParticleEffect("spark.lua");
  EXPECT_NE(first, second);
  for (const auto& sprite : {second, first, first, {}}) manager.StopParticleEffect(sprite);

  EXPECT_NE(manager.CreateParticleEffect("trail.lua"), second);
  EXPECT_EQ(manager.CreateParticleEffect("spark.lua"), second);
  EXPECT_EQ(manager.CreateParticleEffect("spark.lua"), first);
  EXPECT_NE(manager.CreateParticleEffect("spark.lua"), first);

  manager.Clear();
  EXPECT_EQ(first.use_count(), 1);
}

TEST_F(Particles, APanelBorrowsItsEffectFromThePool) {
  ParticleEffectManager& manager = GetParticleEffectManager();
  const auto pooled = manager.CreateParticleEffect("spark.lua");
  pooled->SetPosition({300, 300});
  manager.StopParticleEffect(pooled);

  mtCWindow* panel = LoadLayoutText("ParticlePanel lua=spark.lua xPos=20 }");
  EXPECT_EQ(pooled->GetParent(), panel->GetSprite().get());
  EXPECT_EQ(pooled->GetPosition(), mtPoint(0, 0));
  gWindowManager->CloseWindow(panel);
  EXPECT_EQ(manager.CreateParticleEffect("spark.lua"), pooled);
}

TEST_F(Particles, TheRateCarriesFractionsAndDropsWhatItMayNotCreate) {
  FillPool(1);
  emitter.maxParticles = 4;
  const auto slow = BuildChain("CreateParticles 0.4", &emitter);
  std::string counts;
  for (int evaluation = 0; evaluation < 5; ++evaluation) {
    slow->Evaluate(emitter.scope);
    counts += std::to_string(emitter.GetParticles().size());
  }
  EXPECT_EQ(counts, "00112");

  const auto endless = BuildChain("CreateParticles val inf", &emitter);
  emitter.scope.emitting = false;
  endless->Evaluate(emitter.scope);
  EXPECT_EQ(emitter.GetParticles().size(), 2u);
  emitter.scope.emitting = true;
  endless->Evaluate(emitter.scope);
  EXPECT_EQ(emitter.GetParticles().size(), 4u);
}

TEST_F(Particles, ParticlesTakeThePoolsSpritesInTurn) {
  EXPECT_FALSE(emitter.CreateParticle());
  FillPool(3);
  emitter.scope.AddReal(HashVariableName("count"));
  emitter.firstList.push_back(BuildAssignment("count", "val $count + 1"));
  emitter.secondList.push_back(BuildAssignment("pPosition", "val 10.9,-3.7 * $count"));
  for (int count = 0; count < 4; ++count) emitter.CreateParticle();

  EXPECT_EQ(emitter.imageSprites[0]->GetPosition(), mtPoint(43, -14));
  EXPECT_EQ(emitter.imageSprites[1]->GetPosition(), mtPoint(21, -7));
  EXPECT_EQ(emitter.imageSprites[2]->GetPosition(), mtPoint(32, -11));
}

TEST_F(Particles, VariablesTurnScaleAndTintTheSprite) {
  FillPool(2);
  emitter.blendMode = "kBlendAdditiveAlpha";
  emitter.firstList.push_back(BuildAssignment("pColor", "val 1,0,0,1"));
  emitter.CreateParticle();
  emitter.firstList[0] = BuildAssignment("pColor", "val 0,0,1,1");
  emitter.templateParticle.variables.AddVec2(HashVariableName("pUp"), 1, 0);
  emitter.templateParticle.variables.AddReal(HashVariableName("pScale"), 2);
  emitter.CreateParticle();
  RunFrame();

  EXPECT_EQ(ScenePixel({15, 0}), 0xFFFF0000);
  EXPECT_EQ(ScenePixel({0, 35}), 0xFF0000FF);
  EXPECT_EQ(ScenePixel({0, 0}), 0xFFFF00FF);
}

TEST_F(Particles, AnAnimatedParticleStartsItsAnimation) {
  WriteAnimation("flame", 8, {0xFFFF0000, 0xFF00FF00}, 100, true);
  emitter.usesAnimatingSprites = true;
  emitter.animatingSprites.push_back(CreateAnimatingSprite("flame.xml"));
  emitter.templateParticle.variables.AddVec2(HashVariableName("pPosition"), 5, 6);
  emitter.CreateParticle();
  EXPECT_TRUE(emitter.animatingSprites[0]->IsPlaying());
  EXPECT_EQ(emitter.animatingSprites[0]->GetPosition(), mtPoint(5, 6));
}

}  // namespace
