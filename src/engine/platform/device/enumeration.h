#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/platform/device/devicecallbacks.h"
#include "host/graphics/adapter.h"
#include "host/window/geometry.h"

namespace FH50 {

struct TMultisampleOption {
  int type = 0;
  int qualityCount = 0;
};

/// A depth format and a multisample type that each work, but not together.
struct TDepthMsConflict {
  host::Format depthFormat = host::Format::kUnknown;
  int multisampleType = 0;

  bool operator==(const TDepthMsConflict&) const = default;
};

/// A way to run a device that the adapter and the engine both accept, with the options that go with it.
struct TDeviceCombo : TDeviceCandidate {
  std::vector<host::Format> depthFormats;
  std::vector<TMultisampleOption> multisampleOptions;
  std::vector<TDepthMsConflict> conflicts;
  std::vector<host::PresentInterval> intervals;
};

struct TDeviceTypeRecord {
  host::DeviceType type = host::DeviceType::kNone;
  host::Caps caps;
  std::vector<TDeviceCombo> combos;
};

struct TAdapterRecord {
  int ordinal = 0;
  host::Adapter* adapter = nullptr;
  host::AdapterIdentifier identifier;
  /// The description, with the ordinal added where two adapters have the same one.
  std::string uniqueDescription;
  /// Those of at least 640 by 480, sorted by width, height, format and refresh rate.
  std::vector<host::DisplayMode> displayModes;
  std::vector<TDeviceTypeRecord> deviceTypes;
};

/// The catalogue of every usable adapter, device type and combination of formats.
class TDeviceEnumeration {
 public:
  /// Builds the catalogue anew. Without graphics it stays empty and counts as not enumerated.
  DeviceResult Enumerate();
  bool HasEnumerated() const { return hasEnumerated_; }

  std::span<const TAdapterRecord> GetAdapterRecords() const { return adapters_; }
  /// Each is null when there is no such entry.
  const TAdapterRecord* GetAdapterRecord(int ordinal) const;
  const TDeviceTypeRecord* GetDeviceTypeRecord(int ordinal, host::DeviceType type) const;
  const TDeviceCombo* GetDeviceCombo(const TDeviceCandidate& key) const;

 private:
  void MakeDescriptionsUnique();

  bool hasEnumerated_ = false;
  std::vector<TAdapterRecord> adapters_;
};

/// The catalogue, built on first use with the registered acceptance test. Main thread only.
const TDeviceEnumeration& GetDeviceEnumeration();

/// The record of the adapter in use, or null.
const TAdapterRecord* GetCurrentAdapterInfo();

/// The size of the desktop on an adapter's monitor, whatever mode the game is in.
host::Size GetDesktopResolution(int adapterOrdinal);

/// Each is 0 for a format of another kind.
int GetColorChannelBits(host::Format format);
int GetDepthBits(host::Format format);
int GetStencilBits(host::Format format);

}  // namespace FH50
