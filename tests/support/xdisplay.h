#pragma once

#include <cstdint>
#include <string>

namespace support {

/// Starts an X server of 1280 by 800 that lasts as long as this process, and makes it the display of this process and
/// of those that it starts. There is no window manager.
bool StartDisplay();

/// What that screen shows, as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y);

/// Works the server's pointer and keyboard with an xdotool command line.
bool ActAsUser(const std::string& actions);

}  // namespace support
