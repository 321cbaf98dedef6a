#include <numbers>

#include "host/graphics/devicefixture.h"

namespace host {
namespace {

class Lighting : public DeviceFixture {
 protected:
  struct LitVertex {
    Vector position;
    Vector normal;
    float u, v;
  };

  /// A patch at (0, 0, 5) that faces the viewer, small enough to be lit evenly, and enlarged to fill the target.
  Geometry Patch() {
    device_->SetTransform(Transform::kProjection, {1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1});
    device_->SetTransform(Transform::kView, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
    // The patch faces +x until the world turns it.
    device_->SetTransform(Transform::kWorld, {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1});
    static constexpr LitVertex kCorners[] = {
        {{0, -0.002f, -0.002f}, {1, 0, 0}}, {{0, 0.004f, -0.002f}, {1, 0, 0}}, {{0, -0.002f, 0.004f}, {1, 0, 0}}};
    return {Primitive::kTriangleList, VertexLayout::kLit, kCorners, 3};
  }

  uint32_t Centre() { return PixelAt(kSide / 2, kSide / 2); }
};

TEST_F(Lighting, EachKindOfLightFollowsItsFormula) {
  const auto lamp = [](LightType type, Vector direction, float range) {
    return Light{.type = type,
                 .position = {0, 0, -2},
                 .direction = direction,
                 .range = range,
                 .attenuation = {0, 0, 1},
                 .innerCone = 0.5f,
                 .outerCone = 1};
  };
  const std::pair<Light, uint32_t> cases[] = {
      {{}, 0xFFFF8020},
      {{.direction = {std::numbers::sqrt3_v<float>, 0, 1}}, 0xFF804020},
      {{.direction = {0, 0, -1}}, 0xFF000020},
      {{.diffuse = {}, .specular = {0, 1, 0}, .ambient = {0, 0, 0.5f}}, 0xFF00FFA0},
      {lamp(LightType::kPoint, {0, 0, 1}, 10), 0xFF402020},
      {lamp(LightType::kPoint, {0, 0, 1}, 1), 0xFF000020},
      {lamp(LightType::kSpot, {0, 0, 1}, 10), 0xFF402020},
      {lamp(LightType::kSpot, {1, 0, 1}, 10), 0xFF000020},
  };
  device_->SetMaterial({.diffuse = {1, 0.5f, 0, 1}, .ambient = {0, 0, 1}, .specular = {1, 1, 1}, .power = 8});
  device_->SetAmbient(0x000020);
  device_->SetSpecular(true);
  device_->SetLight(0, {});
  device_->EnableLight(3, true);
  for (const auto& each : cases) {
    device_->SetLight(3, each.first);
    ASSERT_EQ(device_->Draw(Patch()), Result::kOk);
    EXPECT_TRUE(IsNear(Centre(), each.second)) << "case " << &each - cases;
  }
}

TEST_F(Lighting, ToonShadingReadsItsRampByTheLightsIncidence) {
  ToonShading shading{.texture = NewTexture({1, 1}, {0x00FFFF80}),
                      .ramp = NewTexture({2, 2}, {0xFF404040, kRed, kRed, kWhite}),
                      .normals = NewTexture({1, 1, Format::kX8R8G8B8, TextureKind::kCubeMap}),
                      .lightColour = {1, 0.5f, 1},
                      .materialColour = {0.5f, 1, 1}};
  Fill(*shading.normals, {0x808000}, CubeFace::kNegativeZ);
  device_->SetBlend(kNormalBlend);
  for (const auto& [direction, expected] : {std::pair{Vector{0, 0, 1}, 0xFF808080}, {{1, 0, 0.2f}, 0xFF202020}}) {
    shading.lightDirection = direction;
    ASSERT_EQ(device_->DrawToon(Patch(), shading), Result::kOk);
    EXPECT_TRUE(IsNear(Centre(), expected));
  }
  device_->DrawToon(Patch(), {});
  EXPECT_EQ(Centre(), kBlack);
}

}  // namespace
}  // namespace host
