#pragma once

#include "host/graphics/caps.h"
#include "host/graphics/format.h"

namespace host {

/// What becomes of the back buffer when it is presented. The real device always keeps it.
enum class SwapEffect { kNone = 0, kDiscard = 1, kFlip = 2, kCopy = 3 };

/// The back buffer of a device and the way it is shown.
struct PresentParameters {
  /// In a window, 0 by 0 stands for the client size.
  int width = 0;
  int height = 0;
  Format format = Format::kUnknown;
  int backBufferCount = 0;
  /// 0 for none, 1 for the driver's own choice, else the number of samples.
  int multisampleType = 0;
  int multisampleQuality = 0;
  SwapEffect swapEffect = SwapEffect::kNone;
  bool windowed = false;
  bool hasDepth = false;
  Format depthFormat = Format::kUnknown;
  bool lockableBackBuffer = false;
  bool discardDepth = false;
  int refreshRate = 0;
  /// All but `kImmediate` make `Device::Present` wait for the display, even where the driver does not.
  PresentInterval interval = PresentInterval::kDefault;

  bool operator==(const PresentParameters&) const = default;
};

}  // namespace host
