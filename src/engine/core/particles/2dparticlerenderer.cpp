#include "engine/core/particles/2dparticlerenderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/settings/settings.h"
#include "engine/core/math/convert.h"
#include "engine/core/particles/sharedbyall.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sprites/animatedtexture.h"

namespace FH50 {
namespace {

/// Where the members begin in a record.
enum Member { kPosition = 0, kUp = 2, kScale = 4, kColour = 5, kFrame = 9 };

constexpr char kInitString[] =
    "pPosition = Allocate(2);\n"
    "pUp = Allocate(2);\n"
    "pScale = Allocate(1);\n"
    "pColor = Allocate(4);\n"
    "pFrame = Allocate(1);\n";

constexpr float kDefaultRecord[] = {0, 0, 0, -1, 1, 1, 1, 1, 1, 0};

constexpr std::array<TVec2, 4> kCornerUVs = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
constexpr std::array<uint16_t, 6> kQuadIndices = {0, 1, 2, 1, 3, 2};

/// The most that 16-bit indices, and the draw cache, allow in one draw.
constexpr size_t kMostVertices = UINT16_MAX;

/// Effects are authored with their quads this far up and to the left.
constexpr TVec2 kHalfPixel(0.5f, 0.5f);

uint8_t ToByte(float component) { return static_cast<uint8_t>(std::min(1.0f, std::max(0.0f, component)) * 255); }

TVec2 ToVec2(const TPoint& point) { return TVec2(point.x, point.y); }
TVec2 SizeOf(const TRect& rect) { return TVec2(rect.Width(), rect.Height()); }

}  // namespace

T2dParticleRenderer::T2dParticleRenderer()
    : separateTriangles_(GetSettingBool("brokenindexedverts")),
      buffers_(SharedByAll<Buffers>([] { return std::make_shared<Buffers>(); })) {}

const char* T2dParticleRenderer::GetInitString() const { return kInitString; }

std::span<const float> T2dParticleRenderer::GetDefaultRecord() const { return kDefaultRecord; }

void T2dParticleRenderer::SetTexture(std::shared_ptr<TTexture> texture) {
  texture_ = std::move(texture);
  if (texture_) quadSize_ = TVec2(texture_->GetWidth(), texture_->GetHeight());
}

void T2dParticleRenderer::SetOption(const TString& name, const std::array<float, 4>& values) {
  if (name == "blendmode") blendMode_ = static_cast<BlendMode>(TruncateToInt(values[0]));
}

void T2dParticleRenderer::EnsureBuffers(size_t capacity) {
  const size_t mostQuads = kMostVertices / kCornerUVs.size();
  if (buffers_->vertices.size() >= std::min(capacity, mostQuads) * kCornerUVs.size()) return;
  while (buffers_->vertices.size() < std::min(2 * capacity, mostQuads) * kCornerUVs.size()) {
    for (const uint16_t index : kQuadIndices) {
      buffers_->indices.push_back(static_cast<uint16_t>(buffers_->vertices.size() + index));
    }
    for (const TVec2& uv : kCornerUVs) buffers_->vertices.push_back({.uv = uv});
  }
}

void T2dParticleRenderer::Draw(const TVec3& origin, float alpha, std::span<float* const> particles, size_t capacity) {
  if (capacity == 0) return;
  EnsureBuffers(capacity);
  T2dEffect& effect = *TRenderer::Instance().Get2dEffect();
  effect.SetTexture(texture_);
  effect.SetBlendMode(blendMode_);

  const TVec2 base = TVec2(origin.x, origin.y) - kHalfPixel;
  if (auto* animation = ClassCast<TAnimatedTexture>(texture_.get())) {
    DrawFrames(*animation, base, alpha, particles);
  } else {
    std::for_each(particles.rbegin(), particles.rend(), [&](const float* particle) {
      AddQuad(particle, {base, origin.z}, alpha);
    });
  }
  Flush();
  effect.SetBlendMode(BlendMode::kBlendNormal);
}

// Every frame is shifted so that its registration point lies where the first frame's does.
void T2dParticleRenderer::DrawFrames(TAnimatedTexture& animation, const TVec2& origin, float alpha,
                                     std::span<float* const> particles) {
  const auto fromRegistrationToCentre = [&animation](int32_t frame) {
    return SizeOf(animation.GetFrameRect(frame)) / 2 - ToVec2(animation.GetFrameRegistration(frame));
  };
  const int32_t lastFrame = std::max(animation.GetFrameCount() - 1, 0);
  int32_t shownFrame = TAnimatedTexture::kNoFrame;
  TVec2 shift;
  std::for_each(particles.rbegin(), particles.rend(), [&](const float* particle) {
    const int32_t frame = std::clamp(TruncateToInt(particle[kFrame]), 0, lastFrame);
    if (std::exchange(shownFrame, frame) != frame) {
      Flush();
      animation.SetCurrentFrame(frame);
      quadSize_ = SizeOf(animation.GetFrameRect(frame));
      shift = fromRegistrationToCentre(frame) - fromRegistrationToCentre(0);
    }
    AddQuad(particle, {origin + shift * particle[kScale], 1}, alpha);
  });
}

void T2dParticleRenderer::AddQuad(const float* particle, const TVec3& centre, float alpha) {
  const TVec2 position = TVec2(particle + kPosition) + TVec2(centre.x, centre.y);
  const TVec2 up(particle + kUp);
  const TVec2 halfSize = quadSize_ * (particle[kScale] / 2);
  const TVec2 right = TVec2(-up.y, up.x) * halfSize.x;
  const TVec2 down = -up * halfSize.y;
  const float* tint = particle + kColour;
  const TColor32 colour(ToByte(tint[0]), ToByte(tint[1]), ToByte(tint[2]),
                        SaturateTo<uint8_t>(ToByte(tint[3]) * alpha));

  TVertex* vertex = &buffers_->vertices[quadCount_ * kCornerUVs.size()];
  for (const TVec2& corner : {-right - down, right - down, down - right, right + down}) {
    vertex->position = {position + corner, centre.z};
    vertex->colour = colour;
    ++vertex;
  }
  const size_t verticesPerQuad = separateTriangles_ ? kQuadIndices.size() : kCornerUVs.size();
  if ((++quadCount_ + 1) * verticesPerQuad > kMostVertices) Flush();
}

void T2dParticleRenderer::Flush() {
  const size_t quadCount = std::exchange(quadCount_, 0);
  if (quadCount == 0) return;
  TRenderer& renderer = TRenderer::Instance();
  const std::span<const uint16_t> indices(buffers_->indices.data(), quadCount * kQuadIndices.size());
  if (!separateTriangles_) {
    const auto vertices = TVertexArrayRef::FromType2(buffers_->vertices.data(), quadCount * kCornerUVs.size());
    return renderer.DrawIndexedVertices(Primitive::kTriangleList, vertices, indices);
  }

  buffers_->triangles.clear();
  for (const uint16_t index : indices) buffers_->triangles.push_back(buffers_->vertices[index]);
  renderer.DrawVertices(Primitive::kTriangleList,
                        TVertexArrayRef::FromType2(buffers_->triangles.data(), indices.size()));
}

}  // namespace FH50
