#include "support/xdisplay.h"

#include <sys/prctl.h>
#include <sys/wait.h>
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

OwnDisplay::OwnDisplay(const std::vector<std::string>& options) {
  int ends[2] = {};
  if (pipe(ends) != 0) return;
  const host::Descriptor reading(ends[0]);
  if (const host::Descriptor writing(ends[1]); (server_ = fork()) == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<std::string> words = {"Xvfb", "-displayfd", std::to_string(ends[1])};
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), {"-screen", "0", "1280x800x24"});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp("Xvfb", arguments.data());
    _exit(EXIT_FAILURE);
  }
  std::string display = ":";
  for (char digit = 0; read(reading.Get(), &digit, 1) == 1 && digit != '\n';) display += digit;
  if (const char* before = std::getenv("DISPLAY")) before_ = before;
  setenv("DISPLAY", display.c_str(), 1);
}

OwnDisplay::~OwnDisplay() {
  setenv("DISPLAY", before_.c_str(), 1);
  End();
}

void OwnDisplay::End() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}

bool ActAsUser(const std::string& actions) { return std::system(("xdotool " + actions).c_str()) == 0; }

}  // namespace support
