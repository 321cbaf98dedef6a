#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/system/closer.h"

namespace bench {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

/// An upright rectangle that shows the whole picture, in pixels from the top left of the screen.
struct Quad {
  float left, top, width, height;
  uint32_t argb;
};

/// The floor: a window that shows tinted, blended quads of one picture with SDL and OpenGL alone, through one vertex
/// buffer and one draw call.
class BareLoop {
 public:
  /// The picture's pixels are 0xAARRGGBB. Ends the program when there is no OpenGL.
  BareLoop(int width, int height, std::span<const uint32_t> picture);

  /// Takes OpenGL back from whoever else has used it.
  void MakeCurrent();
  void Clear();
  /// Draws, swaps and waits until the frame is finished.
  void Show(std::span<const Quad> quads);

 private:
  struct Vertex {
    float x, y, u, v;
    uint32_t argb;
  };

  std::unique_ptr<SDL_Window, host::Closer<SDL_DestroyWindow>> window_;
  std::unique_ptr<void, host::Closer<SDL_GL_DeleteContext>> context_;
  std::vector<Vertex> vertices_;
};

/// The floor of a game's frame: one picture that fills the screen.
class FullScreenPicture : public BareLoop {
 public:
  FullScreenPicture();
  void Show();
};

}  // namespace bench
