#pragma once

#include <cstdint>

// Opaque colours, as pictures are written and pixels are read back: 0xAARRGGBB.
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kYellow = 0xFFFFFF00;
