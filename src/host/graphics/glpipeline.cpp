#include "host/graphics/glpipeline.h"

#include <algorithm>

#include "host/graphics/gltexture.h"
#include "host/graphics/vertexsurvey.h"

namespace host {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
/// A longer batch is made of small things, which a simpler program hardly speeds up.
constexpr size_t kMostSurveyedVertices = 600;

void Enable(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int k = 0; k < 4; ++k) product[row * 4 + column] += a[row * 4 + k] * b[k * 4 + column];
    }
  }
  return product;
}

/// Scales x and y, adds `x` and `y` times w, and stretches the depth from 0..w to OpenGL's -w..w.
Matrix ToGlClip(float scaleX, float scaleY, float x, float y) {
  return {scaleX, 0, 0, 0, 0, scaleY, 0, 0, 0, 0, 2, 0, x, y, -1, 1};
}

/// Our pixel centres are at whole coordinates and OpenGL's halfway between, so everything moves by half a pixel.
Matrix ClipMatrix(const PipelineState& state, const Viewport& viewport, VertexLayout layout) {
  const float halfX = 1.0f / static_cast<float>(viewport.width);
  const float halfY = 1.0f / static_cast<float>(viewport.height);
  if (layout == VertexLayout::kScreen) return ToGlClip(2 * halfX, 2 * halfY, halfX - 1, halfY - 1);
  const Matrix worldView = Multiply(state.TransformOf(Transform::kWorld), state.TransformOf(Transform::kView));
  return Multiply(worldView, Multiply(state.TransformOf(Transform::kProjection), ToGlClip(1, -1, halfX, halfY)));
}

GLenum ToGl(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::kZero: return GL_ZERO;
    case BlendFactor::kSourceColour: return GL_SRC_COLOR;
    case BlendFactor::kInverseSourceColour: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::kSourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::kInverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
  }
}

GLint ToGl(AddressMode mode) {
  return mode == AddressMode::kWrap ? GL_REPEAT : mode == AddressMode::kMirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

GLuint CreateSampler(TextureFilter filter, bool mipmapped, Addressing addressing) {
  const bool linear = filter == TextureFilter::kLinear;
  const GLint plain = linear ? GL_LINEAR : GL_NEAREST;
  const GLint withLevels = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, plain);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmapped ? withLevels : plain);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToGl(addressing.u));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToGl(addressing.v));
  return sampler;
}

void ApplyScissor(const std::optional<Rect>& scissor) {
  Enable(GL_SCISSOR_TEST, scissor.has_value());
  if (scissor) glScissor(scissor->x, scissor->y, std::max(scissor->width, 0), std::max(scissor->height, 0));
}

bool UsesDepth(const OutputState& output) { return output.depth.test || output.depth.write; }

void ApplyOutput(const OutputState& output) {
  const BlendState& blend = output.blend;
  Enable(GL_BLEND, blend.enabled);
  glBlendFuncSeparate(ToGl(blend.source), ToGl(blend.destination),
                      ToGl(blend.separateAlpha ? blend.sourceAlpha : blend.source),
                      ToGl(blend.separateAlpha ? blend.destinationAlpha : blend.destination));
  Enable(GL_DEPTH_TEST, UsesDepth(output));
  glDepthFunc(output.depth.test ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(output.depth.write);
  ApplyScissor(output.scissor);
}

void ApplyRaster(const PipelineState& state, const Viewport& viewport) {
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glDepthRange(viewport.minDepth, viewport.maxDepth);
  Enable(GL_DEPTH_CLAMP, !state.depthClipping);
  // OpenGL sees our pictures upside down, so its counter-clockwise front faces are the clockwise ones.
  Enable(GL_CULL_FACE, state.cull != CullMode::kNone);
  glCullFace(state.cull == CullMode::kClockwise ? GL_FRONT : GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, state.wireframe ? GL_LINE : GL_FILL);
}

/// Whether the blend by itself leaves the target as it is under a pixel of alpha 0.
bool BlendIgnoresTransparent(const OutputState& output) {
  using enum BlendFactor;
  const BlendState& blend = output.blend;
  return blend.enabled && !blend.separateAlpha && !output.depth.write && blend.source == kSourceAlpha &&
         (blend.destination == kInverseSourceAlpha || blend.destination == kOne);
}

ColourSource ColourSourceFor(const Geometry& geometry, bool textured, std::optional<uint32_t> commonTint) {
  if (geometry.layout == VertexLayout::kLit) return ColourSource::kLights;
  // Mesa's short cut for the simple programs (see draw.frag) blurs a mirrored or turned picture a little.
  if (!commonTint || (textured && !IsUpright(geometry))) return ColourSource::kVertex;
  return commonTint == kWhite ? ColourSource::kWhite : ColourSource::kCommon;
}

}  // namespace

GlPipeline::GlPipeline() {
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glDisable(GL_DITHER);
  glDisable(GL_MULTISAMPLE);
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  glGenTextures(static_cast<GLsizei>(spanPictures_.size()), spanPictures_.data());
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  DefineImage(GL_TEXTURE_2D, 1, 1, &kWhite);
}

Result GlPipeline::Draw(GlTexture& target, const PipelineState& state, const Geometry& geometry,
                        uint64_t textureVersion) {
  const bool tintAlpha = !state.texture || state.alphaSource == AlphaSource::kTextureTimesVertex;
  std::optional<uint32_t> commonTint =
      geometry.vertexCount <= kMostSurveyedVertices ? CommonColour(geometry) : std::nullopt;
  if (commonTint && !tintAlpha) *commonTint |= kAlphaBits;
  if (commonTint && (*commonTint & kAlphaBits) == 0 && BlendIgnoresTransparent(state.output)) return Result::kOk;

  ProgramKey key{.colour = ColourSourceFor(geometry, state.texture != nullptr, commonTint),
                 .tintAlpha = tintAlpha,
                 .flat = state.shade == ShadeMode::kFlat && !commonTint};
  if (state.texture) {
    BindTexture(kImageUnit, state.texture.get(), state.filter, state.mainAddressing, textureVersion);
    key.textured = true;
    key.textureAlpha = state.alphaSource != AlphaSource::kOpaque && state.texture->HasTrueAlpha();
  }
  const Program* program = Prepare(target, state, geometry.layout, key);
  if (!program) return Result::kDriverError;
  if (commonTint) program->SetCommonTint(*commonTint);
  if (key.colour == ColourSource::kLights) program->SetLightingInputs(state);
  return Submit(geometry);
}

Result GlPipeline::DrawToon(GlTexture& target, const PipelineState& state, const Geometry& geometry,
                            const ToonShading& shading) {
  BindTexture(kNormalsUnit, shading.normals.get(), state.filter, {AddressMode::kClamp, AddressMode::kClamp});
  BindTexture(kRampUnit, shading.ramp.get(), TextureFilter::kPoint, state.rampAddressing);
  BindTexture(kImageUnit, shading.texture.get(), TextureFilter::kLinear, {});
  const Program* program = Prepare(target, state, geometry.layout, {.colour = ColourSource::kToon});
  if (!program) return Result::kDriverError;
  program->SetToonInputs(state, shading);
  return Submit(geometry);
}

void GlPipeline::DrawSpans(GlTexture& target, const OutputState& output, SpanBatch& spans) {
  const PipelineState state{.output = output, .depthClipping = false};
  // A picture has one depth for all its pixels.
  if (const auto painting = UsesDepth(output) ? std::nullopt : spans.Paint()) {
    DrawPicture(target, state, painting->place, spanPictures_[painting->index],
                painting->fresh ? spans.Picture().data() : nullptr);
  }
  if (!spans.IsEmpty()) Draw(target, state, spans.TakeLines());
}

void GlPipeline::DrawPicture(GlTexture& target, PipelineState state, const Rect& place, GLuint picture,
                             const uint32_t* pixels) {
  BindTexture(kImageUnit, nullptr, TextureFilter::kPoint, {AddressMode::kClamp, AddressMode::kClamp});
  glBindTexture(GL_TEXTURE_2D, picture);
  if (pixels) DefineImage(GL_TEXTURE_2D, place.width, place.height, pixels);

  state.output.alphaReference = std::max<uint8_t>(state.output.alphaReference, 1);
  if (!Prepare(target, state, VertexLayout::kScreen, {.colour = ColourSource::kWhite, .textured = true})) return;
  const auto corner = [&place](float u, float v) {
    return ScreenVertex{place.x + u * place.width - 0.5f, place.y + v * place.height - 0.5f, 0, 1, kWhite, u, v};
  };
  const ScreenVertex quad[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  Submit({Primitive::kTriangleFan, VertexLayout::kScreen, quad, std::size(quad)});
}

const Program* GlPipeline::Prepare(GlTexture& target, const PipelineState& state, VertexLayout layout, ProgramKey key) {
  const Viewport viewport =
      layout == VertexLayout::kScreen ? Viewport{0, 0, target.Desc().width, target.Desc().height} : state.viewport;
  target.BindAsTarget(UsesDepth(state.output));
  ApplyOutput(state.output);
  ApplyRaster(state, viewport);

  // A program that may drop pixels is far slower in software, and the usual test drops only those that do not show.
  key.alphaTest = state.output.alphaReference > (BlendIgnoresTransparent(state.output) ? 1 : 0);
  const Program& program = programs_.Get(key);
  if (!program.Use()) return nullptr;
  program.SetCommonInputs(ClipMatrix(state, viewport, layout), state.output.alphaReference);
  return &program;
}

Result GlPipeline::Submit(const Geometry& geometry) {
  return stream_.Draw(geometry) ? Result::kOk : Result::kOutOfVideoMemory;
}

void GlPipeline::BindTexture(TextureUnit unit, Texture* texture, TextureFilter filter, Addressing addressing,
                             uint64_t version) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (texture) {
    static_cast<GlTexture*>(texture)->Bind(version);
  } else {
    glBindTexture(GL_TEXTURE_2D, white_);
  }
  const bool mipmapped = texture && texture->Desc().mipmapped;
  GLuint& sampler = samplers_[{filter, mipmapped, addressing.u, addressing.v}];
  if (sampler == 0) sampler = CreateSampler(filter, mipmapped, addressing);
  glBindSampler(unit, sampler);
}

void GlPipeline::ClearColour(GlTexture& target, const Rect& area, uint32_t argb) {
  const Colour colour = UnpackColour(argb);
  target.BindAsTarget(false);
  ApplyScissor(area);
  glClearColor(colour.red, colour.green, colour.blue, colour.alpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlPipeline::ClearDepth(GlTexture& target, const Rect& area, float depth) {
  // A game that draws only in 2-D clears a depth buffer every frame and never needs one.
  if (area == Rect{0, 0, target.Desc().width, target.Desc().height} && target.PresetDepth(depth)) return;
  target.BindAsTarget(true);
  ApplyScissor(area);
  glDepthMask(GL_TRUE);
  glClearBufferfv(GL_DEPTH, 0, &depth);
}

void GlPipeline::Show(GlTexture& picture, Size drawable) {
  const Size size = {picture.Desc().width, picture.Desc().height};
  const Rect place = FitPicture(size, drawable);
  picture.BindAsTarget(false);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  ApplyScissor(std::nullopt);
  if (Size{place.width, place.height} != drawable) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The window counts its rows from the bottom.
  const int top = drawable.height - place.y;
  glBlitFramebuffer(0, 0, size.width, size.height, place.x, top, place.x + place.width, top - place.height,
                    GL_COLOR_BUFFER_BIT, Size{place.width, place.height} == size ? GL_NEAREST : GL_LINEAR);
}

}  // namespace host
