#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace host {

class Texture;

enum class Primitive {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};

/// Every field is a float but the colour, which is a 32-bit ARGB word.
enum class VertexLayout {
  kLit,       ///< x, y, z, normal x, y, z, u, v. Coloured by the lights and the material.
  kColoured,  ///< x, y, z, colour, u, v.
  kScreen,    ///< x, y, z, 1/w, colour, u, v. In pixels of the target, untransformed; the viewport only cuts it.
};

constexpr size_t VertexSize(VertexLayout layout) {
  return layout == VertexLayout::kLit ? 32 : layout == VertexLayout::kColoured ? 24 : 28;
}

/// Row by row, for row vectors: the translation is in elements 12 to 14. Clip space has y up and z from 0 to w.
using Matrix = std::array<float, 16>;
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

enum class Transform { kWorld, kView, kProjection };

struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float minDepth = 0;
  float maxDepth = 1;

  bool operator==(const Viewport&) const = default;
};

enum class BlendFactor { kZero, kOne, kSourceColour, kInverseSourceColour, kSourceAlpha, kInverseSourceAlpha };

struct BlendState {
  bool enabled = false;
  BlendFactor source = BlendFactor::kOne;
  BlendFactor destination = BlendFactor::kZero;
  /// When false, alpha is blended with the colour's factors.
  bool separateAlpha = false;
  BlendFactor sourceAlpha = BlendFactor::kOne;
  BlendFactor destinationAlpha = BlendFactor::kZero;

  bool operator==(const BlendState&) const = default;
};

/// Where a textured pixel's alpha comes from. Its colour is always the texture's times the vertex's, and without a
/// texture both colour and alpha are the vertex's.
enum class AlphaSource { kTextureTimesVertex, kTexture, kOpaque };

/// The winding, as seen on the screen, of the triangles that are dropped.
enum class CullMode { kNone, kClockwise, kCounterClockwise };

/// Flat shading takes the colour of a triangle's first vertex.
enum class ShadeMode { kFlat, kSmooth };

enum class TextureFilter { kPoint, kLinear };

enum class AddressMode { kWrap, kMirror, kClamp };

struct DepthState {
  /// Keeps a pixel that is no farther than the stored depth.
  bool test = false;
  bool write = false;

  bool operator==(const DepthState&) const = default;
};

struct Colour {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;

  bool operator==(const Colour&) const = default;
};

using Vector = std::array<float, 3>;

struct Material {
  Colour diffuse = {};
  Colour ambient = {};
  Colour specular = {};
  Colour emissive = {};
  float power = 0;

  bool operator==(const Material&) const = default;
};

enum class LightType { kInvalid, kDirectional, kPoint, kSpot };

inline constexpr int kMaxLights = 8;

/// In world space.
struct Light {
  LightType type = LightType::kDirectional;
  Colour diffuse = {1, 1, 1, 0};
  Colour specular = {};
  Colour ambient = {};
  Vector position = {};
  Vector direction = {0, 0, 1};
  float range = 0;
  /// Constant, linear and quadratic.
  Vector attenuation = {};
  /// The full angles of a spot's cones in radians; the light fades linearly between them.
  float innerCone = 0;
  float outerCone = 0;

  bool operator==(const Light&) const = default;
};

/// The inputs of the toon program. A pixel is light x material x texture x ramp, and opaque. The ramp is read along its
/// diagonal, at the dot product of the reversed light direction and the world-space normal; the normal is made a unit
/// vector by looking it up in `normals`. A missing texture or ramp counts as white.
struct ToonShading {
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> ramp;
  std::shared_ptr<Texture> normals;
  Vector lightDirection = {};
  Colour lightColour = {};
  Colour materialColour = {};
};

/// The texture stages that have address modes. The toon program's texture always wraps and is filtered linearly.
inline constexpr int kMainStage = 0;
inline constexpr int kRampStage = 2;

}  // namespace host
