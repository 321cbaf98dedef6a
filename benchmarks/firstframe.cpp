// Preloaded into a program, this ends it as soon as its first frame is finished.

#include <SDL.h>

#include <cstdlib>

void SDL_GL_SwapWindow(SDL_Window* /*window*/) {
  reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
  std::_Exit(EXIT_SUCCESS);
}
