#include "engine/core/models/effects/inkingeffect.h"
#include "engine/core/models/effects/toonshadingeffect.h"
#include "engine/core/models/findmodel.h"
#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/modelinstance.h"
#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/sprites/findanimation.h"
#include "modeltest.h"
#include "support/collada.h"

namespace FH50 {
namespace {

using support::IsColour;

constexpr uint32_t kSky = 0xFFA9D6DE;

/// Shows the cucumber upright, five units away, so that a unit is about 60 pixels.
class ModelDrawing : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    WritePicture("models/hero/textures/skin.png", 8, 8, [](int, int y) { return y < 4 ? kRed : kGreen; });
    WriteAsset("models/hero/hero.dae", support::BendingCucumber());
    const TLight headLight;
    Renderer().SetLight(0, &headLight);
  }

  static TModelInstance Bending(const TString& file) {
    TModelInstance instance(FindModel(file + "<MaxScene>", true));
    instance.GetAnimations().PushBack(
        T3dAnimationInstance::Create(FindAnimation(file + "<animation>", true), PlayMode::kLoop, 0, 1, nullptr));
    return instance;
  }

  /// Upright, `distance` units away and `right` units to the right of the centre.
  static void Place(TModelInstance& instance, float distance, float right = 0) {
    instance.GetTransform() = TMat4().RotateX(-kPi / 2).Translate({right, 0, distance});
  }

  void Show(TModelInstance& instance) {
    Place(instance, 5);
    ShowPlaced({&instance});
  }

  /// In this order.
  void ShowPlaced(std::initializer_list<TModelInstance*> instances) {
    Draw(
        [&] {
          Renderer().ClearDepth(1);
          Renderer().Begin3d();
          Renderer().SetPerspectiveProjection(0.1f, 100, kPi / 2, 0);
          for (TModelInstance* instance : instances) instance->Draw();
          Renderer().End3d();
        },
        kSky);
  }

  std::shared_ptr<TToonShadingEffect> Toon() {
    auto toon = std::make_shared<TToonShadingEffect>();
    toon->SetTexture(LoadPicture("white.png", 2, 2, support::Solid(kWhite)));
    WritePicture("ramp.png", 64, 64, [](int x, int) { return x < 40 ? kBlue : kWhite; });
    toon->SetShadingTexture(TTexture::GetTexture("ramp.png"));
    toon->SetMaterial({Colour(kWhite), {}, {}, {}});
    return toon;
  }

  /// The runs of one colour that are longer than a pixel, from the centre of the screen to its right edge.
  std::vector<uint32_t> Bands() const {
    const std::vector<uint32_t> pixels = ReadPixels();
    std::vector<uint32_t> bands;
    for (int i = 300 * 800 + 400; i < 300 * 800 + 799; ++i) {
      if (pixels[i] == pixels[i + 1] && (bands.empty() || bands.back() != pixels[i])) bands.push_back(pixels[i]);
    }
    return bands;
  }
};

TEST_F(ModelDrawing, ASkinIsLitTexturedAndBentByItsAnimation) {
  TModelInstance hero = Bending("models/hero/hero");
  Show(hero);
  EXPECT_LT(support::ColourDistance(Pixel(400, 250), kRed), 16);
  EXPECT_LT(support::ColourDistance(Pixel(400, 350), kGreen), 16);
  EXPECT_GT(support::ColourDistance(Pixel(440, 350), kGreen), 60) << "the side faces away from the light";
  EXPECT_NE(Pixel(400, 200), kSky);
  EXPECT_EQ(Pixel(500, 300), kSky);

  clock.Advance(1500);
  Show(hero);
  EXPECT_EQ(Pixel(400, 200), kSky);
  EXPECT_NE(Pixel(500, 300), kSky);

  const std::vector<uint32_t> before = ReadPixels();
  LoseAndResetDevice();
  hero.GetAnimations().Front()->SetTime(1.5f);
  Show(hero);
  EXPECT_TRUE(ReadPixels() == before);
}

TEST_F(ModelDrawing, AModelWrittenToTheEnginesFormatDrawsTheSame) {
  const auto source = TContainerFile::Get("models/hero/hero", true);
  FhProtoBuf::P3dFile file;
  source->GetModel("MaxScene")->WriteProto(*file.add_models());
  source->GetAnimation("animation")->WriteProto(*file.add_animations());
  ClassCast<TSkinMesh>(source->GetMesh("body"))->WriteProto(*file.add_skins());
  WriteAsset("copy.p3d", file.SerializeAsString());

  TModelInstance original = Bending("models/hero/hero");
  TModelInstance copy = Bending("copy");
  clock.Advance(700);
  Show(original);
  const std::vector<uint32_t> expected = ReadPixels();
  Show(copy);
  EXPECT_EQ(CountWrongPixels({0, 0, 800, 600}, [&](int x, int y) { return expected[y * 800 + x]; }), 0);
}

TEST_F(ModelDrawing, AnAttachedMeshFollowsItsBone) {
  TModelInstance hero = Bending("models/hero/hero");
  const TColor32 blue(kBlue);
  const std::vector<TVertex> flag = {{{-0.5f, 0, 3}, blue, {}}, {{0.5f, 0, 3}, blue, {}}, {{0, 0, 4}, blue, {}}};
  hero.AddMeshData({std::make_shared<TMeshImpl>("flag", flag, std::vector<uint16_t>{0, 1, 2}, Primitive::kTriangleList),
                    "top", std::make_shared<TEffect>()});
  Show(hero);
  EXPECT_EQ(Pixel(400, 100), kBlue);
  clock.Advance(1500);
  Show(hero);
  EXPECT_EQ(Pixel(400, 100), kSky);
  EXPECT_EQ(Pixel(600, 300), kBlue);
}

TEST_F(ModelDrawing, AToonPassWithAnInkingPassDrawsBandsAndAnOutline) {
  TModelInstance hero = Bending("models/hero/hero");
  const auto ink = std::make_shared<TInkingEffect>();
  hero.FindMeshData("body")->effect = Toon();
  hero.FindMeshData("body")->effect->SetNextEffect(ink);
  Show(hero);
  EXPECT_THAT(Bands(), testing::ElementsAre(kWhite, kBlue, kBlack, kSky));
  ink->SetInkColor(Colour(kRed));
  Show(hero);
  EXPECT_THAT(Bands(), testing::ElementsAre(kWhite, kBlue, kRed, kSky));
}

TEST_F(ModelDrawing, AnOutlineIsHiddenByWhatStandsBeforeIt) {
  TModelInstance inked = Bending("models/hero/hero");
  inked.FindMeshData("body")->effect = Toon();
  inked.FindMeshData("body")->effect->SetNextEffect(std::make_shared<TInkingEffect>());
  TModelInstance nearer = Bending("models/hero/hero");
  nearer.FindMeshData("body")->effect = Toon();
  Place(inked, 5);
  Place(nearer, 3, 1);
  ShowPlaced({&nearer, &inked});
  EXPECT_THAT(Bands(), testing::Not(testing::Contains(kBlack)));
  Place(nearer, 7, 1);
  ShowPlaced({&nearer, &inked});
  EXPECT_THAT(Bands(), testing::Contains(kBlack));
}

TEST_F(ModelDrawing, ALightThatIsSwitchedOffStopsShining) {
  TModelInstance lit = Bending("models/hero/hero");
  TModelInstance toon = Bending("models/hero/hero");
  toon.FindMeshData("body")->effect = Toon();
  Show(lit);
  Renderer().SetLight(0, nullptr);
  Show(toon);
  EXPECT_EQ(Pixel(400, 350), kBlack);
  Renderer().SetAmbientLight(Colour(kWhite));
  Show(lit);
  EXPECT_THAT(Pixel(400, 350), IsColour(0xFF003300));
}

TEST_F(ModelDrawing, EffectsTakeOnlyAsManyLightsAsTheyCanUse) {
  for (int i = 0; i < 6; ++i) {
    const TLight light{.diffuse = {},
                       .specular = {},
                       .ambient = {},
                       .position = {},
                       .range = static_cast<float>(i),
                       .enabled = i != 1};
    Renderer().SetLight(i, &light);
  }
  TRendererState state;
  const auto rangesAfter = [&](TEffect&& effect) {
    effect.Apply(state, Renderer());
    std::vector<float> ranges;
    for (const TLight& light : state.lights) {
      if (light.enabled) ranges.push_back(light.range);
    }
    return ranges;
  };
  EXPECT_THAT(rangesAfter(T3dEffect()), testing::ElementsAre(0, 2, 3, 4));
  EXPECT_THAT(rangesAfter(TToonShadingEffect()), testing::ElementsAre(0, 2, 3));
}

TEST_F(ModelDrawing, AChainOfEffectsSurvivesItsMessage) {
  const auto ink = std::make_shared<TInkingEffect>();
  ink->SetInkColor(Colour(kRed));
  ink->SetInkWidth(5);
  T3dEffect lit;
  lit.SetMaterial({Colour(kRed), Colour(kGreen), Colour(kBlue), Colour(kWhite), 8});
  lit.SetAmbientColor(Colour(kGreen));
  lit.SetUseAmbientColor(true);
  lit.SetShadeMode(ShadeMode::kFlat);
  lit.SetNextEffect(Toon());
  lit.GetNextEffect()->SetNextEffect(ink);

  FhProtoBuf::Effect written, rewritten;
  lit.WriteProto(written);
  const std::shared_ptr<TEffect> read = CreateFromMessage("models/hero", written);
  read->WriteProto(rewritten);
  EXPECT_EQ(rewritten.SerializeAsString(), written.SerializeAsString());
  EXPECT_EQ(rewritten.next_effect().toon_shading_effect().shading_texture(), "ramp.png");
  EXPECT_EQ(rewritten.next_effect().next_effect().inking_effect().ink_width(), 5);
}

}  // namespace
}  // namespace FH50
