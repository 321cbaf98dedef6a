#include "floor/bareloop.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

constexpr char kVertexShader[] = R"(#version 330 core
layout(location = 0) in vec4 placeAndUv;
layout(location = 1) in vec4 colour;
uniform vec2 screen;
out vec2 uv;
out vec4 tint;
void main() {
  gl_Position = vec4((placeAndUv.xy / screen * 2.0 - 1.0) * vec2(1.0, -1.0), 0.0, 1.0);
  uv = placeAndUv.zw;
  tint = colour;
})";

constexpr char kPixelShader[] = R"(#version 330 core
in vec2 uv;
in vec4 tint;
uniform sampler2D image;
out vec4 pixel;
void main() { pixel = texture(image, uv) * tint; })";

void Attach(GLuint program, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

void UseProgram() {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, kVertexShader);
  Attach(program, GL_FRAGMENT_SHADER, kPixelShader);
  glLinkProgram(program);
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "screen"), kScreenWidth, kScreenHeight);
}

void UsePicture(int width, int height, const uint32_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UseVertexBuffer(GLsizei stride, size_t colourOffset) {
  GLuint array = 0;
  GLuint buffer = 0;
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(colourOffset));
}

}  // namespace

BareLoop::BareLoop(int width, int height, std::span<const uint32_t> picture) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  window_.reset(SDL_CreateWindow("", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_OPENGL));
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) {
    std::fprintf(stderr, "The benchmarks need OpenGL 3.3 (%s).\n", SDL_GetError());
    std::exit(EXIT_FAILURE);
  }

  SDL_GL_SetSwapInterval(0);
  UseProgram();
  UsePicture(width, height, picture.data());
  UseVertexBuffer(sizeof(Vertex), offsetof(Vertex, argb));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void BareLoop::MakeCurrent() { SDL_GL_MakeCurrent(window_.get(), context_.get()); }

void BareLoop::Clear() { glClear(GL_COLOR_BUFFER_BIT); }

void BareLoop::Show(std::span<const Quad> quads) {
  constexpr size_t kVerticesPerQuad = 6;
  vertices_.resize(quads.size() * kVerticesPerQuad);
  Vertex* next = vertices_.data();
  for (const Quad& quad : quads) {
    const float right = quad.left + quad.width;
    const float bottom = quad.top + quad.height;
    next[0] = next[3] = {quad.left, quad.top, 0, 0, quad.argb};
    next[1] = {right, quad.top, 1, 0, quad.argb};
    next[2] = next[4] = {right, bottom, 1, 1, quad.argb};
    next[5] = {quad.left, bottom, 0, 1, quad.argb};
    next += kVerticesPerQuad;
  }
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, vertices_.size());
  SDL_GL_SwapWindow(window_.get());
  glFinish();
}

FullScreenPicture::FullScreenPicture()
    : BareLoop(kScreenWidth, kScreenHeight, std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0xFF5F8F45)) {}

void FullScreenPicture::Show() {
  constexpr Quad kWholeScreen[] = {{0, 0, kScreenWidth, kScreenHeight, 0xFFFFFFFF}};
  BareLoop::Show(kWholeScreen);
}

}  // namespace bench
