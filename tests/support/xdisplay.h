#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace support {

/// Starts an X server of 1280 by 800 that lasts as long as this process, and makes it the display of this process and
/// of those that it starts. There is no window manager.
bool StartDisplay();

/// What that screen shows, as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y);

/// Works the server's pointer and keyboard with an xdotool command line.
bool ActAsUser(const std::string& actions);

/// An X server of its own, started with `options` (as {"-extension", "GLX"}): the display of the programs that are
/// started while it lives, until it ends.
class OwnDisplay {
 public:
  explicit OwnDisplay(const std::vector<std::string>& options = {});
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  /// Ends the server, as a display that is lost while programs use it; it waits for the server's end.
  void End();

 private:
  pid_t server_ = -1;
  std::string before_;
};

}  // namespace support
