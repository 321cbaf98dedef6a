#include <gmock/gmock.h>

#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/textures/texture.h"
#include "support/colours.h"
#include "support/corefixture.h"
#include "support/pictures.h"
#include "support/tempfolder.h"
#include "title/titlefixture.h"

// The warden's badge, the 3-D model of the end screen.

namespace {

constexpr const char* kModelFile = "assets/models/badge/badge.p3d";
constexpr uint32_t kSky = 0xFF6A8CB0;

/// The part of the model file that says how the face of the shield is drawn.
const FhProtoBuf::Effect& FaceEffect(const FhProtoBuf::P3dFile& file) {
  static const FhProtoBuf::Effect kNone;
  for (const FhProtoBuf::Model& model : file.models()) {
    for (const FhProtoBuf::Model::MeshData& entry : model.mesh_entries()) {
      if (model.name() == "MaxScene" && entry.mesh_name() == "face") return entry.effect();
    }
  }
  return kNone;
}

uint32_t TexelOf(const std::string& name, float u, float v) {
  const std::shared_ptr<FH50::TTexture> texture = FH50::TTexture::GetTexture(name);
  texture->EnsureLoaded();
  const FH50::TextureLock pixels(*texture, FH50::LockMode::kReadOnly);
  EXPECT_TRUE(pixels) << name;
  if (!pixels) return 0;
  const int x = static_cast<int>(u * static_cast<float>(texture->GetWidth() - 1));
  const int y = static_cast<int>(v * static_cast<float>(texture->GetHeight() - 1));
  return pixels.Row(y)[x].argb;
}

/// Each channel of the colours multiplied, as light tints a surface.
uint32_t Tinted(uint32_t colour, uint32_t by) {
  uint32_t product = 0xFF000000;
  for (const int shift : {0, 8, 16}) product |= ((colour >> shift & 0xFF) * (by >> shift & 0xFF) / 255) << shift;
  return product;
}

/// The shipped model alone, at rest and facing the player straight, five units away: a unit is some 78 pixels.
class BadgeAtRest : public support::CoreTest {
 protected:
  void SetUp() override {
    UseAssets(support::SourcePath("assets"));
    WritePicture("sky.png", 1024, 768, kSky);
    ASSERT_TRUE(StartCore());
    ASSERT_TRUE(file_.ParseFromString(support::ReadFile(support::SourcePath(kModelFile))));
  }

  void ShowUnder(const std::string& light) {
    LoadLayoutText("Panel { image=sky.png 3dScenePanel { 3dLight { type=directional " + light +
                   " } 3dSprite { modelFilename=badge modelPosZ=5 } } }");
    RunFrame(0);
  }

  const FhProtoBuf::Effect& Face() const { return FaceEffect(file_); }

 private:
  FhProtoBuf::P3dFile file_;
};

TEST_F(BadgeAtRest, TheFaceIsToonShadedByHowSquarelyTheLightMeetsIt) {
  const FhProtoBuf::ToonShadingEffect& toon = Face().toon_shading_effect();
  ASSERT_TRUE(Face().has_toon_shading_effect());
  // A point in the sky of the enamel, which face.png shows at (0.264, 0.297).
  const mtPoint sky = {-37, -32};
  const uint32_t texel = TexelOf(toon.texture(), 0.264f, 0.297f);
  const uint32_t material = toon.material().diffuse().argb();
  const uint32_t lightColour = 0xFFFFD9B3;

  struct Case {
    const char* direction;
    float facing;  // the cosine between the light and the face
  };
  for (const Case& lit :
       {Case{"dirZ=1", 1.0f}, Case{"dirX=0.866 dirZ=0.5", 0.5f}, Case{"dirX=0.985 dirZ=0.174", 0.174f}}) {
    SCOPED_TRACE(lit.direction);
    ShowUnder(std::string("colRGBA=ffd9b3ff ") + lit.direction);
    const uint32_t band = TexelOf(toon.shading_texture(), lit.facing, lit.facing);
    EXPECT_LE(support::ColourDistance(ScenePixel(sky), Tinted(Tinted(Tinted(texel, material), band), lightColour)), 6);
  }
  ShowUnder("dirZ=1 colRGBA=00000000");
  EXPECT_EQ(ScenePixel(sky), kBlack) << "no light, no colour";
}

TEST_F(BadgeAtRest, ItsOutlineIsInkedInFrontOfThePanel) {
  ASSERT_TRUE(Face().next_effect().has_inking_effect());
  const uint32_t ink = Face().next_effect().inking_effect().ink_color().argb();
  ShowUnder("dirZ=1");
  EXPECT_EQ(ScenePixel({-200, 0}), kSky);
  EXPECT_NE(ScenePixel({0, -150}), kSky) << "the ribbon, above the ring";
  int x = -200;
  while (x < 0 && ScenePixel({x, 0}) == kSky) ++x;
  EXPECT_LT(x, -60) << "the shield is some 150 pixels wide";
  EXPECT_LE(support::ColourDistance(ScenePixel({x, 0}), ink), 24) << "its edge";
  EXPECT_GT(support::ColourDistance(ScenePixel({x + 8, 0}), ink), 60) << "inside the edge, the brass";
}

/// The end screen of the shipped game.
class EndScreenBadge : public TitleTest {
 protected:
  static constexpr const char* kScene = "endScreenBadgeScene";

  /// The columns of the row that differ from the end screen without the badge.
  std::vector<int> Covered(int row) {
    const std::vector<uint32_t> with = ReadPixels();
    FindWindow(kScene)->SetVisible(false);
    RunFrame(0);
    const std::vector<uint32_t> without = ReadPixels();
    FindWindow(kScene)->SetVisible(true);
    RunFrame(0);
    std::vector<int> columns;
    for (int x = 0; x < 1024; ++x) {
      if (with[row * 1024 + x] != without[row * 1024 + x]) columns.push_back(x);
    }
    return columns;
  }
};

TEST_F(EndScreenBadge, HangsAboveTheSignAndTwists) {
  ASSERT_TRUE(LaunchAsPlayer());
  ASSERT_TRUE(GoToScene("end"));
  ASSERT_TRUE(WaitForWindow("GUIEndScreenPauseButton"));
  EXPECT_THAT(Covered(250), testing::IsEmpty()) << "clear of the sign";
  EXPECT_THAT(Covered(5), testing::Not(testing::IsEmpty())) << "the ribbon, from the top";

  std::vector<int> widths;
  for (int step = 0; step < 8; ++step) {
    const std::vector<int> across = Covered(137);
    ASSERT_THAT(across, testing::SizeIs(testing::Gt(40)));
    EXPECT_GT(across.front(), 392);
    EXPECT_LT(across.back(), 632);
    widths.push_back(across.back() - across.front());
    Wait(500);
  }
  EXPECT_GT(*std::max_element(widths.begin(), widths.end()) - *std::min_element(widths.begin(), widths.end()), 40);
}

}  // namespace
