#pragma once

#include <epoxy/gl.h>

#include <map>

#include "host/graphics/pipelinestate.h"

namespace host {

/// The texture units that the programs read.
enum TextureUnit : GLuint { kImageUnit, kRampUnit, kNormalsUnit };

/// What the texture is multiplied by. The first two serve where all vertices have the same colour.
enum class ColourSource { kWhite, kCommon, kVertex, kLights, kToon };

/// What is compiled into a program, so that none has to branch for each pixel.
struct ProgramKey {
  ColourSource colour = ColourSource::kVertex;
  bool textured = false;
  /// Without these, the alpha of the texture and that of the vertices count as 1.
  bool textureAlpha = true;
  bool tintAlpha = true;
  bool alphaTest = false;
  bool flat = false;

  auto operator<=>(const ProgramKey&) const = default;
};

/// One specialisation of draw.vert and draw.frag. It goes with the context.
class Program {
 public:
  explicit Program(const ProgramKey& key);

  /// False when the driver refused the program, which was reported on standard error.
  bool Use() const;

  // These set inputs of the program in use.
  void SetCommonInputs(const Matrix& toClip, uint8_t alphaReference) const;
  void SetCommonTint(uint32_t argb) const;
  void SetLightingInputs(const PipelineState& state) const;
  void SetToonInputs(const PipelineState& state, const ToonShading& shading) const;

 private:
  GLint Input(const char* name) const { return glGetUniformLocation(name_, name); }

  GLuint name_ = 0;
  GLint toClip_ = -1;
  GLint alphaLimit_ = -1;
  GLint commonTint_ = -1;
};

/// Compiles each program when it is first needed.
class Programs {
 public:
  const Program& Get(const ProgramKey& key) { return programs_.try_emplace(key, key).first->second; }

 private:
  std::map<ProgramKey, Program> programs_;
};

}  // namespace host
