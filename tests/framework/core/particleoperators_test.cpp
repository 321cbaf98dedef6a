#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/core/particles/operators.h"
#include "framework/core/particles/particle.h"
#include "framework/core/particles/particleoperatorfactory.h"
#include "framework/core/random.h"
#include "particlechains.h"

namespace {

using Numbers = std::vector<float>;

/// One number for a real, two for a vector, four for a colour, none for no value.
Numbers Unpack(const mtCOperand* value, mtCVariableMap& scope) {
  if (const auto* vector = dynamic_cast<const mtCOperandVec2*>(value)) return {vector->GetX(), vector->GetY()};
  if (const auto* colour = dynamic_cast<const mtCOperandColour*>(value)) {
    const auto channels = colour->GetChannels(scope);
    return {channels.begin(), channels.end()};
  }
  return value ? Numbers{value->GetValue()} : Numbers{};
}

Numbers Evaluate(const std::string& words, mtCVariableMap& scope) {
  const auto chain = BuildChain(words);
  return Unpack(chain->EvaluateToValue(scope), scope);
}

TEST(GameRandom, FollowsItsSeed) {
  SetRandomSeed(0);
  EXPECT_EQ(GameRandomGenerator::Draw(), 2531045u);
  EXPECT_EQ(GameRandomGenerator::DrawBelow(0), 0u);
  EXPECT_EQ(GameRandomGenerator::Draw(), 505908858u ^ (505908858u >> 16));
}

TEST(ParticleOperators, NamesHashTheirBytesAsSigned) {
  EXPECT_EQ(HashVariableName("abc"), 807782471u);
  EXPECT_EQ(HashVariableName(""), 0u);
  EXPECT_EQ(HashVariableName("\xFF"), 0xFFFF0000u);
}

TEST(ParticleOperators, TheFactoryKnowsEachKeywordsClass) {
  mtCParticleOperatorFactory factory;
  factory.RegisterOperators();
  EXPECT_EQ(factory.CountTypes(), 14u);
  EXPECT_EQ(factory.CreateByKeyword("+")->GetTypeId(), ClassNameHash("mtCOperatorAdd"));
  EXPECT_EQ(factory.CreateByKeyword("ffade"), nullptr);
}

TEST(ParticleOperators, ChainsEvaluate) {
  const std::pair<const char*, Numbers> cases[] = {
      {"val 2 * 3 + 4", {14}},
      {"val 2 + 3 * 4", {14}},
      {"val 10 - 4 - 1", {7}},
      {"val 3 / 2", {1.5}},
      {"val 3 - 1,5", {2}},
      {"val 3 + 1,5", {4}},
      {"val 1,5 - 3", {-2, 2}},
      {"val 1,5 + 1,1", {2, 6}},
      {"val 2 * 1,3", {2, 6}},
      {"val 4,6 / 2", {2, 3}},
      {"val 'seconds", {2500}},
      {"val $speed * 2", {14}},
      {"val =speed", {7}},
      {"fAge", {2500}},
      {"fTimeScale 2,4", {5, 10}},
      {"fTimeScale val 1 + 1", {5}},
      {"f2dRotation 0", {1, 0}},
      {"fGreater 2 1", {1}},
      {"fGreater 1 1", {0}},
      {"fGreater 3000 fAge", {1}},
      {"fFade 250 0 1000 1", {0.25}},
      {"fFade 2000 0 1000 1", {1}},
      {"fFade -500 0 1000 1", {-0.5}},
      {"fFade 2000 0 1000 1 2000 0", {0.5}},
      {"fFade 500 0,0 1000 2,4", {1, 2}},
      {"fFade 500 val 2 1000 val $speed", {4.5}},
      {"fFade 500 0,0,0,1 1000 1,1,0,0", {0.5, 0.5, 0, 0.5}},
      // Malformed chains give nothing.
      {"+ 1", {}},
      {"val $unknown + 1", {}},
      {"val 1,2 * 3,4", {}},
      {"fRange 1", {}},
      {"fFade 1 2", {}},
      {"fFade 1 2 3", {}},
      {"=unknown fAge", {}},
      {"fExpire val 1", {}},
      {"CreateParticles 5", {}},
  };
  for (const auto& [words, expected] : cases) {
    mtCVariableMap scope;
    scope.elapsedMs = 2500;
    scope.AddReal(HashVariableName("speed"), 7);
    EXPECT_EQ(Evaluate(words, scope), expected) << words;
  }
}

TEST(ParticleOperators, ARefusedOperandStaysWithTheCaller) {
  for (const char* words : {"val 1 + 2", "=speed", "fRange 1 2"}) {
    mtCOperand::Slot operand = std::make_unique<mtCOperandReal>();
    EXPECT_FALSE(BuildChain(words)->SetOperand(std::move(operand))) << words;
    EXPECT_NE(operand, nullptr) << words;
  }
}

TEST(ParticleOperators, VariablesReachOneScopeUp) {
  mtCVariableMap grandparent, parent, scope;
  scope.parent = &parent;
  parent.parent = &grandparent;
  grandparent.AddReal(HashVariableName("far"), 1);
  parent.AddReal(HashVariableName("near"), 2);
  scope.AddReal(HashVariableName("own"), 3);

  BuildAssignment("near", "val $own * 2")->Evaluate(scope);
  EXPECT_EQ(parent.Lookup(HashVariableName("near"))->GetValue(), 6);
  BuildChain("=own =near")->Evaluate(scope);
  EXPECT_EQ(Evaluate("val $own", scope), Numbers{6});
  EXPECT_EQ(Evaluate("val $far", scope), Numbers{});
  EXPECT_EQ(Evaluate("val 'seconds", scope), Numbers{});
}

TEST(ParticleOperators, AClonedVariableKeepsItsDefinitionAlive) {
  mtCVariableMap scope;
  const auto clone = mtCOperandVariable(HashVariableName("twice"), BuildChain("val 2 * 'seconds")).Clone();
  scope.elapsedMs = 21;
  EXPECT_EQ(clone->Evaluate(scope)->GetValue(), 42);
}

TEST(ParticleOperators, RangesRunInHundredthsUpToTheHigherBound) {
  mtCVariableMap scope;
  for (const char* words : {"fRange 1 2", "fRange 2 1"}) {
    std::set<long> hundredths;
    for (int draw = 0; draw < 2000; ++draw) hundredths.insert(std::lround(Evaluate(words, scope).at(0) * 100));
    EXPECT_EQ(hundredths.size(), 100u);
    EXPECT_EQ(*hundredths.begin(), 100);
    EXPECT_EQ(*hundredths.rbegin(), 199);
  }
  SetRandomSeed(0);
  EXPECT_EQ(Evaluate("fRange 1.005 1", scope), Numbers{1});
  EXPECT_EQ(GameRandomGenerator::Draw(), 2531045u);
}

TEST(ParticleOperators, AParticleExpiresOnAValueOtherThanZero) {
  mtCParticle particle;
  particle.variables.owner = &particle;
  BuildChain("fExpire val 0")->Evaluate(particle.variables);
  EXPECT_FALSE(particle.expired);
  BuildChain("fExpire val 0.5")->Evaluate(particle.variables);
  EXPECT_TRUE(particle.expired);
}

}  // namespace
