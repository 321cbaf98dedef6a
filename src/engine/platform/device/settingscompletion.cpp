#include "engine/platform/device/settingscompletion.h"

#include <algorithm>
#include <cstdlib>

namespace FH50 {
namespace {

using enum TMatchType;
using host::PresentParameters;

constexpr int kMostBackBuffers = 3;
/// Outranks any difference in bits.
constexpr int kMismatchRank = 10000;

/// The first element at the smallest distance; null for an empty list.
template <typename T, typename Distance>
const T* FindNearest(const std::vector<T>& list, Distance distance) {
  const auto nearest =
      std::min_element(list.begin(), list.end(), [&](const T& a, const T& b) { return distance(a) < distance(b); });
  return nearest == list.end() ? nullptr : &*nearest;
}

TDeviceBehaviour ChooseBehaviour(const TDeviceOffer& offer, TDeviceBehaviour requested, TMatchType rule) {
  if (rule == kKeep) return requested;
  TDeviceBehaviour behaviour = rule == kClosest ? requested : TDeviceBehaviour();
  if (!offer.caps.hardwareTransform) {
    behaviour.vertexProcessing = VertexProcessing::kSoftware;
  } else if (behaviour.vertexProcessing == VertexProcessing::kUnspecified) {
    behaviour.vertexProcessing = VertexProcessing::kHardware;
  }
  return behaviour;
}

host::Size FindClosestFullScreenMode(const TDeviceOffer& offer, host::Size wanted) {
  const std::vector<host::DisplayMode> modes = offer.GetModes();
  const host::DisplayMode* closest = FindNearest(modes, [wanted](const host::DisplayMode& mode) {
    return std::abs(int64_t{mode.width} - wanted.width) + std::abs(int64_t{mode.height} - wanted.height);
  });
  return closest ? host::Size{closest->width, closest->height} : wanted;
}

host::Size ChooseSize(const TDeviceOffer& offer, host::Size requested, TMatchType rule) {
  if (rule == kKeep) return requested;
  if (offer.combo.windowed) return rule == kClosest ? requested : kDefaultWindowSize;
  const host::DisplayMode desktop = offer.adapter.adapter->DesktopMode();
  return FindClosestFullScreenMode(offer, rule == kClosest ? requested : host::Size{desktop.width, desktop.height});
}

int ChooseBackBufferCount(int requested, TMatchType rule) {
  if (rule == kIgnore) return 1;
  return rule == kKeep ? requested : std::clamp(requested, 1, kMostBackBuffers);
}

void ChooseMultisample(const TDeviceCombo& combo, const PresentParameters& request, TMatchType rule,
                       PresentParameters& chosen) {
  if (rule == kIgnore || request.swapEffect != host::SwapEffect::kDiscard) return;
  if (rule == kKeep) {
    chosen.multisampleType = request.multisampleType;
    chosen.multisampleQuality = request.multisampleQuality;
    return;
  }
  for (const TMultisampleOption& option : combo.multisampleOptions) {
    if (std::abs(option.type - request.multisampleType) < std::abs(chosen.multisampleType - request.multisampleType)) {
      chosen.multisampleType = option.type;
      chosen.multisampleQuality = std::min(option.qualityCount - 1, request.multisampleQuality);
    }
  }
}

host::SwapEffect ChooseSwapEffect(host::SwapEffect requested, TMatchType rule) {
  const bool useRequested = rule == kKeep || (rule == kClosest && requested != host::SwapEffect::kNone);
  return useRequested ? requested : host::SwapEffect::kDiscard;
}

int RankBits(int offered, int requested, int usual, TMatchType rule) {
  if (rule == kKeep) return offered == requested ? 0 : kMismatchRank;
  return std::abs(offered - (rule == kClosest ? requested : usual));
}

host::Format ChooseDepthFormat(const TDeviceCombo& combo, host::Format requested, const TMatchRules& rules) {
  const int bitsPerPixel = 4 * GetColorChannelBits(combo.backBufferFormat);
  const host::Format* best = FindNearest(combo.depthFormats, [&](host::Format format) {
    return RankBits(GetDepthBits(format), GetDepthBits(requested), bitsPerPixel, rules.depthFormat) +
           RankBits(GetStencilBits(format), GetStencilBits(requested), 0, rules.stencilFormat);
  });
  return best ? *best : host::Format::kUnknown;
}

int ChooseRefreshRate(const TDeviceOffer& offer, host::Size size, int requested, TMatchType rule) {
  if (offer.combo.windowed) return 0;
  if (rule == kKeep) return requested;
  const int wanted = rule == kClosest ? requested : offer.adapter.adapter->DesktopMode().refreshRate;
  if (wanted == 0) return 0;
  std::vector<host::DisplayMode> modes = offer.GetModes();
  std::erase_if(modes, [size](const host::DisplayMode& mode) { return host::Size{mode.width, mode.height} != size; });
  const host::DisplayMode* closest =
      FindNearest(modes, [wanted](const host::DisplayMode& mode) { return std::abs(mode.refreshRate - wanted); });
  return closest ? closest->refreshRate : 0;
}

host::PresentInterval ChooseInterval(const TDeviceOffer& offer, host::PresentInterval requested, TMatchType rule) {
  const bool useRequested = rule == kKeep || (rule == kClosest && offer.HasInterval(requested));
  return useRequested ? requested : host::PresentInterval::kDefault;
}

}  // namespace

std::vector<host::DisplayMode> TDeviceOffer::GetModes() const {
  std::vector<host::DisplayMode> modes = adapter.displayModes;
  std::erase_if(modes, [this](const host::DisplayMode& mode) { return mode.format != combo.adapterFormat; });
  return modes;
}

bool TDeviceOffer::HasInterval(host::PresentInterval interval) const {
  return std::count(combo.intervals.begin(), combo.intervals.end(), interval) > 0;
}

TDeviceSettings BuildSettingsFromCombo(const TDeviceOffer& offer, const TDeviceSettings& request,
                                       const TMatchRules& rules) {
  const TDeviceCombo& combo = offer.combo;
  const PresentParameters& wanted = request.present;
  const host::Size size = ChooseSize(offer, {wanted.width, wanted.height}, rules.resolution);

  PresentParameters present;
  present.width = size.width;
  present.height = size.height;
  present.format = combo.backBufferFormat;
  present.windowed = combo.windowed;
  present.backBufferCount = ChooseBackBufferCount(wanted.backBufferCount, rules.backBufferCount);
  ChooseMultisample(combo, wanted, rules.multisample, present);
  present.swapEffect = ChooseSwapEffect(wanted.swapEffect, rules.swapEffect);
  present.depthFormat = ChooseDepthFormat(combo, wanted.depthFormat, rules);
  present.hasDepth = present.depthFormat != host::Format::kUnknown;
  if (rules.presentFlags != kIgnore) {
    present.lockableBackBuffer = wanted.lockableBackBuffer;
    present.discardDepth = wanted.discardDepth;
  }
  if (rules.presentFlags != kKeep && present.hasDepth) present.discardDepth = true;
  present.refreshRate = ChooseRefreshRate(offer, size, wanted.refreshRate, rules.refreshRate);
  present.interval = ChooseInterval(offer, wanted.interval, rules.presentInterval);

  return {.adapterOrdinal = combo.adapterOrdinal,
          .deviceType = combo.deviceType,
          .adapterFormat = combo.adapterFormat,
          .behaviour = ChooseBehaviour(offer, request.behaviour, rules.vertexProcessing),
          .present = present};
}

}  // namespace FH50
