#include "engine/platform/device/enumeration.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/frameworkstate.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

using host::DeviceType;
using host::Format;
using host::PresentInterval;

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;
constexpr int kLastMultisampleType = 16;
constexpr int kMaximumQualityCount = 65536;

// The order of each list settles ties in the choice of settings.
constexpr DeviceType kDeviceTypes[] = {DeviceType::kHardware, DeviceType::kSoftware, DeviceType::kReference};
constexpr Format kAdapterFormats[] = {Format::kX8R8G8B8, Format::kX1R5G5B5, Format::kR5G6B5, Format::kA2R10G10B10};
constexpr Format kBackBufferFormats[] = {Format::kA8R8G8B8, Format::kX8R8G8B8, Format::kA2R10G10B10,
                                         Format::kR5G6B5,   Format::kA1R5G5B5, Format::kX1R5G5B5};
constexpr Format kDepthFormats[] = {Format::kD16,   Format::kD15S1,   Format::kD24X8,
                                    Format::kD24S8, Format::kD24X4S4, Format::kD32};
constexpr PresentInterval kIntervals[] = {PresentInterval::kImmediate, PresentInterval::kDefault,
                                          PresentInterval::kOne,       PresentInterval::kTwo,
                                          PresentInterval::kThree,     PresentInterval::kFour};

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T, typename Predicate>
const T* FindIf(const std::vector<T>& list, Predicate predicate) {
  const auto found = std::find_if(list.begin(), list.end(), predicate);
  return found == list.end() ? nullptr : &*found;
}

bool CompareDisplayModes(const host::DisplayMode& a, const host::DisplayMode& b) {
  return std::tie(a.width, a.height, a.format, a.refreshRate) < std::tie(b.width, b.height, b.format, b.refreshRate);
}

/// Fills in the record's display modes, and returns their formats and the desktop's.
std::vector<Format> EnumerateDisplayModes(TAdapterRecord& record) {
  std::vector<Format> formats;
  const auto addFormat = [&formats](Format format) {
    if (!Contains(formats, format)) formats.push_back(format);
  };
  const std::vector<host::DisplayMode> modes = record.adapter->Modes();
  for (const Format format : kAdapterFormats) {
    for (const host::DisplayMode& mode : modes) {
      if (mode.format != format || mode.width < kMinimumWidth || mode.height < kMinimumHeight) continue;
      record.displayModes.push_back(mode);
      addFormat(format);
    }
  }
  addFormat(record.adapter->DesktopMode().format);
  std::sort(record.displayModes.begin(), record.displayModes.end(), CompareDisplayModes);
  return formats;
}

/// An adapter may report a software device that it cannot create, so one is made and thrown away.
bool CanCreateDevice(host::Adapter& adapter, DeviceType type) {
  if (!GetHWND()) return false;
  host::PresentParameters present{.width = 1,
                                  .height = 1,
                                  .format = GetAdapter(0)->DesktopMode().format,
                                  .backBufferCount = 1,
                                  .swapEffect = host::SwapEffect::kCopy,
                                  .windowed = true};
  std::unique_ptr<host::Device> device;
  return host::Succeeded(adapter.CreateDevice(type, *GetHWND(), present, device));
}

bool IsUsable(const host::Adapter& adapter, const host::Caps& caps, const TDeviceCandidate& candidate) {
  const auto& isAcceptable = GetDeviceState().callbacks.isDeviceAcceptable;
  return adapter.SupportsBackBuffer(candidate.deviceType, candidate.adapterFormat, candidate.backBufferFormat,
                                    candidate.windowed) &&
         adapter.SupportsFormat(candidate.deviceType, candidate.adapterFormat, host::FormatUse::kBlending,
                                candidate.backBufferFormat) &&
         (!isAcceptable || isAcceptable(caps, candidate));
}

bool OffersInterval(const host::Caps& caps, bool windowed, PresentInterval interval) {
  const bool skipsRefreshes =
      interval == PresentInterval::kTwo || interval == PresentInterval::kThree || interval == PresentInterval::kFour;
  if (windowed && skipsRefreshes) return false;
  return interval == PresentInterval::kDefault || Contains(caps.presentIntervals, interval);
}

TDeviceCombo DescribeCombo(const host::Adapter& adapter, const host::Caps& caps, const TDeviceCandidate& candidate) {
  TDeviceCombo combo{candidate, {}, {}, {}, {}};
  const auto countQualities = [&](Format format, int multisampleType) {
    return adapter.MultisampleQualities(combo.deviceType, format, combo.windowed, multisampleType);
  };
  for (int type = 0; type <= kLastMultisampleType; ++type) {
    const int count = countQualities(combo.backBufferFormat, type);
    if (count > 0) combo.multisampleOptions.push_back({type, std::min(count, kMaximumQualityCount)});
  }
  for (const Format depth : kDepthFormats) {
    if (!adapter.SupportsFormat(combo.deviceType, combo.adapterFormat, host::FormatUse::kDepthStencil, depth) ||
        !adapter.DepthMatches(combo.deviceType, combo.adapterFormat, combo.backBufferFormat, depth)) {
      continue;
    }
    combo.depthFormats.push_back(depth);
    for (const TMultisampleOption& option : combo.multisampleOptions) {
      if (countQualities(depth, option.type) == 0) combo.conflicts.push_back({depth, option.type});
    }
  }
  for (const PresentInterval interval : kIntervals) {
    if (OffersInterval(caps, combo.windowed, interval)) combo.intervals.push_back(interval);
  }
  return combo;
}

void EnumerateDeviceCombos(const TAdapterRecord& record, TDeviceTypeRecord& device,
                           const std::vector<Format>& adapterFormats) {
  for (const Format adapterFormat : adapterFormats) {
    for (const Format backBufferFormat : kBackBufferFormats) {
      for (const bool windowed : {false, true}) {
        if (!windowed && record.displayModes.empty()) continue;
        const TDeviceCandidate candidate{record.ordinal, device.type, adapterFormat, backBufferFormat, windowed};
        if (!IsUsable(*record.adapter, device.caps, candidate)) continue;
        TDeviceCombo combo = DescribeCombo(*record.adapter, device.caps, candidate);
        if (!combo.multisampleOptions.empty()) device.combos.push_back(std::move(combo));
      }
    }
  }
}

void EnumerateDevices(TAdapterRecord& record, const std::vector<Format>& adapterFormats) {
  for (const DeviceType type : kDeviceTypes) {
    TDeviceTypeRecord device;
    device.type = type;
    if (host::Failed(record.adapter->GetCaps(type, device.caps))) continue;
    if (type != DeviceType::kHardware && !CanCreateDevice(*record.adapter, type)) continue;
    EnumerateDeviceCombos(record, device, adapterFormats);
    if (!device.combos.empty()) record.deviceTypes.push_back(std::move(device));
  }
}

}  // namespace

DeviceResult TDeviceEnumeration::Enumerate() {
  host::Graphics* graphics = GetD3D9Object();
  if (!graphics) return DeviceResult::kNoGraphics;
  hasEnumerated_ = true;
  adapters_.clear();
  int ordinal = 0;
  for (host::Adapter* adapter : graphics->Adapters()) {
    TAdapterRecord record;
    record.ordinal = ordinal++;
    record.adapter = adapter;
    record.identifier = adapter->Identifier();
    EnumerateDevices(record, EnumerateDisplayModes(record));
    if (!record.deviceTypes.empty()) adapters_.push_back(std::move(record));
  }
  MakeDescriptionsUnique();
  return DeviceResult::kOk;
}

void TDeviceEnumeration::MakeDescriptionsUnique() {
  std::set<std::string> descriptions;
  for (const TAdapterRecord& record : adapters_) descriptions.insert(record.identifier.description);
  for (TAdapterRecord& record : adapters_) {
    record.uniqueDescription = record.identifier.description;
    if (descriptions.size() < adapters_.size())
      record.uniqueDescription += " (#" + std::to_string(record.ordinal) + ")";
  }
}

const TAdapterRecord* TDeviceEnumeration::GetAdapterRecord(int ordinal) const {
  return FindIf(adapters_, [ordinal](const TAdapterRecord& record) { return record.ordinal == ordinal; });
}

const TDeviceTypeRecord* TDeviceEnumeration::GetDeviceTypeRecord(int ordinal, DeviceType type) const {
  const TAdapterRecord* record = GetAdapterRecord(ordinal);
  if (!record) return nullptr;
  return FindIf(record->deviceTypes, [type](const TDeviceTypeRecord& device) { return device.type == type; });
}

const TDeviceCombo* TDeviceEnumeration::GetDeviceCombo(const TDeviceCandidate& key) const {
  const TDeviceTypeRecord* device = GetDeviceTypeRecord(key.adapterOrdinal, key.deviceType);
  if (!device) return nullptr;
  return FindIf(device->combos, [&key](const TDeviceCandidate& combo) { return combo == key; });
}

const TDeviceEnumeration& GetDeviceEnumeration() {
  TDeviceEnumeration& enumeration = GetDeviceState().enumeration;
  if (!enumeration.HasEnumerated()) enumeration.Enumerate();
  return enumeration;
}

const TAdapterRecord* GetCurrentAdapterInfo() {
  return GetDeviceEnumeration().GetAdapterRecord(GetDeviceSettings().adapterOrdinal);
}

host::Size GetDesktopResolution(int adapterOrdinal) {
  if (const host::Adapter* adapter = GetAdapter(adapterOrdinal)) {
    const host::DisplayMode desktop = adapter->DesktopMode();
    return {desktop.width, desktop.height};
  }
  const host::Rect bounds = host::Use<host::WindowSystem>().CurrentMonitor().bounds;
  return {bounds.width, bounds.height};
}

int GetColorChannelBits(Format format) {
  switch (format) {
    case Format::kR3G3B2:
    case Format::kA8R3G3B2: return 2;
    case Format::kA4R4G4B4:
    case Format::kX4R4G4B4: return 4;
    case Format::kR5G6B5:
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5: return 5;
    case Format::kR8G8B8:
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kA8B8G8R8: return 8;
    case Format::kA2B10G10R10:
    case Format::kA2R10G10B10: return 10;
    case Format::kA16B16G16R16: return 16;
    default: return 0;
  }
}

int GetDepthBits(Format format) {
  switch (format) {
    case Format::kD15S1: return 15;
    case Format::kD16Lockable:
    case Format::kD16: return 16;
    case Format::kD24S8:
    case Format::kD24X8:
    case Format::kD24X4S4:
    case Format::kD24FloatS8: return 24;
    case Format::kD32:
    case Format::kD32FloatLockable: return 32;
    default: return 0;
  }
}

int GetStencilBits(Format format) {
  switch (format) {
    case Format::kD15S1: return 1;
    case Format::kD24X4S4: return 4;
    case Format::kD24S8:
    case Format::kD24FloatS8: return 8;
    default: return 0;
  }
}

}  // namespace FH50
