#pragma once

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <tuple>

#include "host/graphics/device.h"
#include "host/graphics/pipelinestate.h"
#include "host/graphics/programs.h"
#include "host/graphics/spanbatch.h"
#include "host/graphics/vertexstream.h"

namespace host {

/// Turns a device's settings and geometry into OpenGL calls on the current context, with which its objects go.
///
/// Row 0 of every framebuffer is the top of its picture, so pixel positions need no flipping until `Show`.
class GlPipeline {
 public:
  GlPipeline();

  /// The state's texture is drawn as it was at that version, where OpenGL has it still.
  Result Draw(GlTexture& target, const PipelineState& state, const Geometry& geometry,
              uint64_t textureVersion = UINT64_MAX);
  /// The shading's textures are this device's own, or null.
  Result DrawToon(GlTexture& target, const PipelineState& state, const Geometry& geometry, const ToonShading& shading);
  /// Empties the batch.
  void DrawSpans(GlTexture& target, const OutputState& output, SpanBatch& spans);

  void ClearColour(GlTexture& target, const Rect& area, uint32_t argb);
  void ClearDepth(GlTexture& target, const Rect& area, float depth);
  /// Copies a target to the window, as large as it fits, with black around it.
  void Show(GlTexture& picture, Size drawable);

 private:
  /// Sets all but the textures and the inputs that are special to the program. Null when there is no program.
  const Program* Prepare(GlTexture& target, const PipelineState& state, VertexLayout layout, ProgramKey key);
  Result Submit(const Geometry& geometry);
  /// Null pixels draw what the texture holds already.
  void DrawPicture(GlTexture& target, PipelineState state, const Rect& place, GLuint picture, const uint32_t* pixels);
  /// Null binds plain white.
  void BindTexture(TextureUnit unit, Texture* texture, TextureFilter filter, Addressing addressing,
                   uint64_t version = UINT64_MAX);

  Programs programs_;
  VertexStream stream_;
  /// By filter, mipmapping and the two address modes.
  std::map<std::tuple<TextureFilter, bool, AddressMode, AddressMode>, GLuint> samplers_;
  GLuint white_ = 0;
  std::array<GLuint, SpanBatch::kRememberedPictures> spanPictures_{};
};

}  // namespace host
