#include "engine/core/render/effect.h"

#include "engine/core/models/schema/effect.pb.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/quad.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using Effects = RenderTest;

TEST(Effect, OnlyARealChangeIsReportedAndOnlyOnce) {
  TEffect first;
  const auto second = std::make_shared<TEffect>();
  first.SetBlendMode(BlendMode::kBlendNormal);
  first.ResetState();
  EXPECT_FALSE(first.HasChanged());

  first.SetNextEffect(second);
  second->SetBlendMode(BlendMode::kBlendOpaque);
  EXPECT_EQ(second->GetAlphaTestRef(), 0);
  EXPECT_TRUE(first.HasChanged());
  EXPECT_TRUE(first.HasChanged()) << "the second pass";
  first.SetNextEffect(second);
  EXPECT_FALSE(first.HasChanged());
  EXPECT_EQ(first.Clone()->GetNextEffect(), second);
}

class CustomPass : public TEffect {
 public:
  bool Apply(TRendererState&, TRenderer&) override { return false; }
  void Draw(TRenderer&, Primitive, const TVertexArrayRef& vertices, std::span<const uint16_t>) override {
    vertexCount += vertices.GetCount();
  }

  size_t vertexCount = 0;
};

TEST_F(Effects, EveryPassOfAChainDrawsWithItsOwnStates) {
  ASSERT_TRUE(Start());
  const auto opaque = std::make_shared<TEffect>();
  const auto custom = std::make_shared<CustomPass>();
  const auto additive = std::make_shared<TEffect>();
  opaque->SetBlendMode(BlendMode::kBlendOpaque);
  additive->SetBlendMode(BlendMode::kBlendAdditiveAlpha);
  opaque->SetNextEffect(custom);
  custom->SetNextEffect(additive);
  while (opaque->HasChanged()) {
  }

  const QuadVertices everything =
      BuildQuadVertices({TVec2(-1, 1), TVec2(1, 1), TVec2(1, -1), TVec2(-1, -1)}, {}, 1, Colour(0xFF201000));
  Draw([&] {
    Renderer().Begin3d();
    Renderer().SetEffect(opaque);
    for (int i = 0; i < 2; ++i) {
      Renderer().DrawVertices(Primitive::kTriangleFan, TVertexArrayRef::FromType2(everything.data(), 4));
    }
    Renderer().End3d();
  });
  EXPECT_THAT(Pixel(400, 300), IsColour(0xFF402000));
  EXPECT_EQ(custom->vertexCount, 8u);
}

TEST_F(Effects, AreWrittenToAndBuiltFromMessages) {
  ASSERT_TRUE(Start());
  const auto effect = MakeT2dEffect();
  effect->SetTexture(LoadPicture("wood.png", 1, 1, Solid(kRed)));
  effect->SetAddressModes(AddressMode::kWrap, AddressMode::kClamp);
  effect->SetBlendMode(BlendMode::kBlendMultiplicative);
  effect->SetNextEffect(std::make_shared<TEffect>());
  effect->GetNextEffect()->ResetState();
  effect->GetNextEffect()->SetBlendMode(BlendMode::kCopy);

  FhProtoBuf::Effect message;
  effect->WriteProto(message);
  EXPECT_EQ(message.basic_effect().filter(), FhProtoBuf::FILTER_LINEAR);
  EXPECT_EQ(message.basic_effect().address_u(), FhProtoBuf::ADDRESS_WRAP);
  EXPECT_EQ(message.abstract_effect().blend_mode(), FhProtoBuf::BLEND_MULTIPLY);
  EXPECT_EQ(message.next_effect().abstract_effect().blend_mode(), FhProtoBuf::BLEND_UNSPECIFIED);
  const std::string written = message.SerializeAsString();

  EXPECT_EQ(CreateFromMessage("cabin.p3d", message), nullptr);
  EXPECT_THAT(Log(), testing::HasSubstr("An un-subclassed TBasicEffect was found in the p3d file.  TBasic"));
  EXPECT_EQ(CreateFromMessage("cabin.p3d", FhProtoBuf::Effect()), nullptr);

  message.mutable_effect_2d();
  const auto read = CreateFromMessage("models/cabin.p3d", message);
  ASSERT_TRUE(read && read->IsKindOf(T2dEffect::ClassId()));
  FhProtoBuf::Effect again;
  read->WriteProto(again);
  EXPECT_EQ(again.SerializeAsString(), written);

  WriteAsset("models/wood.png", EncodePng(1, 1, Solid(kBlue)));
  EXPECT_EQ(CreateFromMessage("models/cabin.p3d", message)->GetTexture()->GetName(), "models/wood.png");
}

}  // namespace
}  // namespace FH50
