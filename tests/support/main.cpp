#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // A test needs neither display nor sound card, and must not disturb them where they exist.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Many tests run at once, so each keeps the software rasteriser to few threads.
  setenv("LP_NUM_THREADS", "2", 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
