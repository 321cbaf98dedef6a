#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/caps.h"
#include "host/graphics/format.h"
#include "host/graphics/presentparameters.h"
#include "host/system/result.h"
#include "host/system/service.h"

namespace host {

class Device;
class Window;

/// The real adapter has only `kHardware`, even when the driver draws on the processor.
enum class DeviceType { kNone = 0, kHardware = 1, kReference = 2, kSoftware = 3 };

/// What a format is wanted for.
enum class FormatUse { kTexture, kRenderTarget, kBlending, kWrapAndMipmaps, kDepthStencil };

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  Format format = Format::kUnknown;

  bool operator==(const DisplayMode&) const = default;
};

struct AdapterIdentifier {
  std::string description;
  std::string driver;
  std::string vendor = {};
};

/// A graphics card. `displayFormat` is always the format of the display mode that the device would run in.
class Adapter {
 public:
  virtual ~Adapter() = default;

  virtual AdapterIdentifier Identifier() const = 0;
  /// An index into `WindowSystem::Monitors`. The real adapter drives them all and answers with the window's.
  virtual int MonitorIndex() const = 0;
  /// That monitor's own mode, which full screen never changes.
  virtual DisplayMode DesktopMode() const = 0;
  /// The full-screen sizes, in no order. Since full screen scales, the real list is made up: the usual game sizes, each
  /// also widened or heightened to the desktop's shape, and the desktop's size.
  virtual std::vector<DisplayMode> Modes() const = 0;

  virtual Result GetCaps(DeviceType type, Caps& caps) const = 0;
  virtual bool SupportsBackBuffer(DeviceType type, Format displayFormat, Format backBuffer, bool windowed) const = 0;
  virtual bool SupportsFormat(DeviceType type, Format displayFormat, FormatUse use, Format format) const = 0;
  virtual bool DepthMatches(DeviceType type, Format displayFormat, Format backBuffer, Format depth) const = 0;
  /// The number of quality levels of a multisample type for a colour or depth format; 0 when it is not supported.
  virtual int MultisampleQualities(DeviceType type, Format format, bool windowed, int multisampleType) const = 0;

  /// Creates the one device of `window`, and treats `parameters` as `Device::Reset` does. After the window has gone the
  /// device may only be destroyed.
  virtual Result CreateDevice(DeviceType type, Window& window, PresentParameters& parameters,
                              std::unique_ptr<Device>& device) = 0;
};

/// The machine's graphics cards. Reach it with `Use<Graphics>()`, on the main thread only.
class Graphics {
 public:
  static Graphics& Native();
  virtual ~Graphics() = default;

  /// By ordinal; they live as long as this object. Without a display or OpenGL 3.3 there are none, and a line on
  /// standard error says why.
  virtual std::vector<Adapter*> Adapters() = 0;
  /// While there is no adapter, what the machine lacks, for the player and the log, with the driver's own reason when
  /// it gave one; empty when that is not known.
  virtual std::string Shortfall() = 0;
};

}  // namespace host
