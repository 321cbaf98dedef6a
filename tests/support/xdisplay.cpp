#include "support/xdisplay.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/system/descriptor.h"
#include "host/window/geometry.h"
#include "support/tempfolder.h"

namespace support {
namespace {

constexpr host::Size kScreen = {1280, 800};

/// Where the server keeps its screen, as a file that ends with the pixels.
const TempFolder& ScreenFolder() {
  static const TempFolder folder;
  return folder;
}

}  // namespace

uint32_t ScreenPixel(int x, int y) {
  const std::string screen = ScreenFolder().Read("Xvfb_screen0");
  uint32_t pixel = 0;
  std::memcpy(&pixel, &screen.at(screen.size() - ((kScreen.height - y) * kScreen.width - x) * sizeof pixel),
              sizeof pixel);
  return pixel & 0xFFFFFF;
}

bool StartDisplay() {
  const std::string folder = ScreenFolder().Path();
  int ends[2] = {};
  if (pipe(ends) != 0) return false;
  const host::Descriptor reading(ends[0]);
  if (const host::Descriptor writing(ends[1]); fork() == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-noreset", "-fbdir", folder.c_str(),
           "-screen", "0", "1280x800x24", nullptr);
    _exit(EXIT_FAILURE);
  }
  std::string display = ":";
  for (char digit = 0; read(reading.Get(), &digit, 1) == 1 && digit != '\n';) display += digit;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return display != ":";
}

bool ActAsUser(const std::string& actions) { return std::system(("xdotool " + actions).c_str()) == 0; }

}  // namespace support
