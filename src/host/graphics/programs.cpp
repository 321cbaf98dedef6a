#include "host/graphics/programs.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/graphics/vertexstream.h"

namespace embedded {
extern const std::string_view kVertexShader;
extern const std::string_view kPixelShader;
}  // namespace embedded

namespace host {
namespace {

using Vector4 = std::array<float, 4>;

/// A light as draw.vert reads it.
using LightVectors = std::array<Vector4, 7>;

Vector4 ToVector(const Colour& colour) { return {colour.red, colour.green, colour.blue, colour.alpha}; }
Vector4 ToVector(const Vector& vector, float last) { return {vector[0], vector[1], vector[2], last}; }

LightVectors ToVectors(const Light& light) {
  return {ToVector(light.diffuse),
          ToVector(light.specular),
          ToVector(light.ambient),
          ToVector(light.position, light.type != LightType::kDirectional),
          ToVector(light.direction, light.range),
          ToVector(light.attenuation, light.type == LightType::kSpot),
          Vector4{std::cos(light.innerCone / 2), std::cos(light.outerCone / 2)}};
}

std::string Preamble(const ProgramKey& key) {
  const auto define = [](const std::string& name, const std::string& text) {
    return "#define " + name + " " + text + "\n";
  };
  const auto number = [&](const char* name, int value) { return define(name, std::to_string(value)); };
  return "#version 330 core\n" + number("LIT", key.colour == ColourSource::kLights) +
         number("TOON", key.colour == ColourSource::kToon) + number("TEXTURED", key.textured) +
         number("TEXTURE_ALPHA", key.textureAlpha) + number("COMMON_TINT", key.colour == ColourSource::kCommon) +
         number("VERTEX_TINT", key.colour == ColourSource::kVertex || key.colour == ColourSource::kLights) +
         number("TINT_ALPHA", key.tintAlpha) + number("ALPHA_TEST", key.alphaTest) + number("MAX_LIGHTS", kMaxLights) +
         number("LIGHT_VECTORS", std::tuple_size_v<LightVectors>) + define("SHADING", key.flat ? "flat" : "smooth");
}

void Attach(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  // It lasts for as long as it is attached.
  glDeleteShader(shader);
}

/// 0 on failure.
GLuint Link(const ProgramKey& key) {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, Preamble(key).append(embedded::kVertexShader));
  Attach(program, GL_FRAGMENT_SHADER, Preamble(key).append(embedded::kPixelShader));
  glBindAttribLocation(program, kPositionAttribute, "position");
  glBindAttribLocation(program, kColourAttribute, "colour");
  glBindAttribLocation(program, kNormalAttribute, "normal");
  glBindAttribLocation(program, kTexCoordAttribute, "texCoord");
  glLinkProgram(program);

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  char log[1024] = "";
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  std::fprintf(stderr, "The graphics driver refused a shader: %s\n", log);
  return 0;
}

}  // namespace

Program::Program(const ProgramKey& key) : name_(Link(key)) {
  if (!Use()) return;
  toClip_ = Input("toClip");
  alphaLimit_ = Input("alphaLimit");
  commonTint_ = Input("commonTint");
  glUniform1i(Input("image"), kImageUnit);
  glUniform1i(Input("ramp"), kRampUnit);
  glUniform1i(Input("normals"), kNormalsUnit);
}

bool Program::Use() const {
  glUseProgram(name_);
  return name_ != 0;
}

void Program::SetCommonInputs(const Matrix& toClip, uint8_t alphaReference) const {
  // Read column by column, a matrix for row vectors is the one for GLSL's column vectors.
  glUniformMatrix4fv(toClip_, 1, GL_FALSE, toClip.data());
  // Half a step lower, so that an alpha which rounds to the reference passes.
  glUniform1f(alphaLimit_, (alphaReference - 0.5f) / 255);
}

void Program::SetCommonTint(uint32_t argb) const { glUniform4fv(commonTint_, 1, ToVector(UnpackColour(argb)).data()); }

void Program::SetLightingInputs(const PipelineState& state) const {
  const Lighting& lighting = state.lighting;
  std::array<LightVectors, kMaxLights> lights{};
  int count = 0;
  for (int i = 0; i < kMaxLights; ++i) {
    if (lighting.enabled[i]) lights[count++] = ToVectors(lighting.lights[i]);
  }
  const Material& material = lighting.material;
  const std::array<Vector4, 4> colours = {ToVector(material.diffuse), ToVector(material.ambient),
                                          ToVector(lighting.specular ? material.specular : Colour()),
                                          ToVector(material.emissive)};

  glUniformMatrix4fv(Input("world"), 1, GL_FALSE, state.TransformOf(Transform::kWorld).data());
  glUniformMatrix4fv(Input("view"), 1, GL_FALSE, state.TransformOf(Transform::kView).data());
  glUniform4fv(Input("ambient"), 1, ToVector(lighting.ambient).data());
  glUniform4fv(Input("material"), colours.size(), colours[0].data());
  glUniform1f(Input("specularPower"), material.power);
  glUniform1i(Input("lightCount"), count);
  glUniform4fv(Input("lights"), sizeof lights / sizeof(Vector4), lights[0][0].data());
}

void Program::SetToonInputs(const PipelineState& state, const ToonShading& shading) const {
  const Vector& direction = shading.lightDirection;
  const Colour& light = shading.lightColour;
  const Colour& material = shading.materialColour;
  glUniformMatrix4fv(Input("world"), 1, GL_FALSE, state.TransformOf(Transform::kWorld).data());
  glUniform1i(Input("hasNormals"), shading.normals != nullptr);
  glUniform3f(Input("toLight"), -direction[0], -direction[1], -direction[2]);
  glUniform3f(Input("toonColour"), light.red * material.red, light.green * material.green, light.blue * material.blue);
}

}  // namespace host
