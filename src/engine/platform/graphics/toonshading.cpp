#include "engine/platform/graphics/toonshading.h"

#include "engine/core/math/convert.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/devicestates.h"
#include "engine/platform/graphics/dxtexturedata.h"
#include "engine/platform/graphics/pixelconversion.h"
#include "engine/platform/graphics/textureformats.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

constexpr int kCubeEdge = 128;

/// A face of the cube: its centre, and the directions in which its columns and rows count.
struct Face {
  host::CubeFace name;
  TVec3 centre;
  TVec3 across;
  TVec3 down;
};

constexpr Face kFaces[] = {
    {host::CubeFace::kPositiveX, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {host::CubeFace::kNegativeX, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {host::CubeFace::kPositiveY, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {host::CubeFace::kNegativeY, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {host::CubeFace::kPositiveZ, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
    {host::CubeFace::kNegativeZ, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

/// From -1 to 1 across a face.
float TexelCentre(int index) { return static_cast<float>(2 * index + 1) / kCubeEdge - 1; }

/// Maps -1..1 to the nearest of 0..255.
uint8_t ToByte(float component) { return SaturateTo<uint8_t>(component * 127.5f + 128); }

Image NormalsOf(const Face& face) {
  Image image = Image::Allocate(kCubeEdge, kCubeEdge);
  for (int y = 0; y < image.GetHeight(); ++y) {
    const TVec3 rowCentre = face.centre + face.down * TexelCentre(y);
    TColor32* row = image.Row(y);
    for (int x = 0; x < kCubeEdge; ++x) {
      const TVec3 normal = (rowCentre + face.across * TexelCentre(x)).Normalize();
      row[x] = {ToByte(normal.x), ToByte(normal.y), ToByte(normal.z), 255};
    }
  }
  return image;
}

}  // namespace

void TToonShading::CreateDeviceObjects(host::Device& device) {
  if (normals_) return;
  const host::TextureDesc desc{kCubeEdge, kCubeEdge, GetTextureFormats().opaque, host::TextureKind::kCubeMap};
  if (!CheckDeviceCall(device.CreateTexture(desc, normals_))) return;
  for (const Face& face : kFaces) {
    host::LockedPixels locked;
    if (!CheckDeviceCall(normals_->Lock(host::LockMode::kWrite, locked, face.name))) continue;
    WritePixels(NormalsOf(face), /*hasAlpha=*/false, desc, locked);
    CheckDeviceCall(normals_->Unlock());
  }
}

host::ToonShading TToonShading::SetupShadedDraw(const TRendererState& state) const {
  host::ToonShading shading{.texture = GetDeviceTexture(state.texture.get()),
                            .ramp = GetDeviceTexture(state.secondTexture.get()),
                            .normals = normals_,
                            .materialColour = ToDeviceColour(state.material.diffuse)};
  if (!state.lights.empty() && state.lights.front().enabled) {
    shading.lightDirection = ToDeviceVector(state.lights.front().direction);
    shading.lightColour = ToDeviceColour(state.lights.front().diffuse);
  }
  return shading;
}

}  // namespace FH50
