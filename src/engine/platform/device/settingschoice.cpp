#include "engine/platform/device/settingschoice.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/settingscompletion.h"

namespace FH50 {
namespace {

using enum TMatchType;
using host::Format;

// The adapter decides first, then the type of device, then the window; the rest only breaks ties.
constexpr float kAdapterPoints = 1000;
constexpr float kDeviceTypePoints = 100;
constexpr float kWindowedPoints = 10;
constexpr float kMatchPoints = 1;
constexpr float kBonusPoints = 0.1f;
constexpr float kNearFormatPoints = 0.9f;
constexpr float kPenaltyPerBit = 0.2f;

template <typename T, typename Predicate>
bool Any(const std::vector<T>& list, Predicate predicate) {
  return std::any_of(list.begin(), list.end(), predicate);
}

bool IsTrueColour(Format format) { return GetColorChannelBits(format) >= 8; }

bool HasResolution(const TDeviceOffer& offer, const host::PresentParameters& present) {
  return Any(offer.GetModes(),
             [&](const auto& mode) { return mode.width == present.width && mode.height == present.height; });
}

bool HasRefreshRate(const TDeviceOffer& offer, int rate) {
  return Any(offer.GetModes(), [rate](const auto& mode) { return mode.refreshRate == rate; });
}

bool HasMultisample(const TDeviceCombo& combo, const host::PresentParameters& present) {
  return Any(combo.multisampleOptions, [&](const TMultisampleOption& option) {
    return option.type == present.multisampleType && option.qualityCount > present.multisampleQuality;
  });
}

bool HasDepthFormat(const TDeviceCombo& combo, Format wanted) {
  return Any(combo.depthFormats, [wanted](Format format) { return format == wanted; });
}

bool HasSameBits(const TDeviceCombo& combo, Format wanted, int (*countBits)(Format)) {
  return Any(combo.depthFormats, [=](Format format) { return countBits(format) == countBits(wanted); });
}

/// The request with a default in place of each ignored field that counts towards the score.
TDeviceSettings BuildPreferredSettings(TDeviceSettings settings, const TMatchRules& rules) {
  host::PresentParameters& present = settings.present;
  if (rules.adapterOrdinal == kIgnore) settings.adapterOrdinal = 0;
  if (rules.deviceType == kIgnore) settings.deviceType = host::DeviceType::kHardware;
  if (rules.windowed == kIgnore) present.windowed = true;

  const host::Adapter* adapter = GetAdapter(settings.adapterOrdinal);
  const host::DisplayMode desktop = adapter ? adapter->DesktopMode() : host::DisplayMode();
  if (rules.adapterFormat == kIgnore) {
    settings.adapterFormat = present.windowed || IsTrueColour(desktop.format) ? desktop.format : Format::kX8R8G8B8;
  }
  if (rules.vertexProcessing == kIgnore) settings.behaviour = {.vertexProcessing = VertexProcessing::kHardware};
  if (rules.resolution == kIgnore) {
    present.width = present.windowed ? kDefaultWindowSize.width : desktop.width;
    present.height = present.windowed ? kDefaultWindowSize.height : desktop.height;
  }
  if (rules.backBufferFormat == kIgnore) present.format = settings.adapterFormat;
  if (rules.multisample == kIgnore) present.multisampleType = present.multisampleQuality = 0;
  if (rules.depthFormat == kIgnore && rules.stencilFormat == kIgnore) {
    present.depthFormat = IsTrueColour(present.format) ? Format::kD32 : Format::kD16;
  }
  if (rules.refreshRate == kIgnore) present.refreshRate = 0;
  if (rules.presentInterval == kIgnore) present.interval = host::PresentInterval::kDefault;
  return settings;
}

bool ComboKeepsRequiredFields(const TDeviceOffer& offer, const TDeviceSettings& request, const TMatchRules& rules) {
  const TDeviceCombo& combo = offer.combo;
  const host::PresentParameters& present = request.present;
  const Format depth = present.depthFormat;
  const bool anyDepth = depth == Format::kUnknown;
  const std::pair<TMatchType, bool> requirements[] = {
      {rules.adapterOrdinal, combo.adapterOrdinal == request.adapterOrdinal},
      {rules.deviceType, combo.deviceType == request.deviceType},
      {rules.windowed, combo.windowed == present.windowed},
      {rules.adapterFormat, combo.adapterFormat == request.adapterFormat},
      {rules.backBufferFormat, combo.backBufferFormat == present.format},
      {rules.vertexProcessing,
       request.behaviour.vertexProcessing != VertexProcessing::kHardware || offer.caps.hardwareTransform},
      {rules.resolution, HasResolution(offer, present)},
      {rules.multisample, HasMultisample(combo, present)},
      {rules.depthFormat, anyDepth || rules.stencilFormat != kKeep || HasDepthFormat(combo, depth)},
      {rules.depthFormat, anyDepth || HasSameBits(combo, depth, GetDepthBits)},
      {rules.stencilFormat, anyDepth || HasSameBits(combo, depth, GetStencilBits)},
      {rules.refreshRate, HasRefreshRate(offer, present.refreshRate)},
      {rules.presentInterval, offer.HasInterval(present.interval)},
  };
  return std::all_of(std::begin(requirements), std::end(requirements),
                     [](const auto& requirement) { return requirement.first != kKeep || requirement.second; });
}

float ScoreFormat(Format offered, Format preferred) {
  if (offered == preferred) return kMatchPoints;
  const int difference = std::abs(GetColorChannelBits(offered) - GetColorChannelBits(preferred));
  return std::max(kNearFormatPoints - kPenaltyPerBit * static_cast<float>(difference), 0.0f);
}

float ScoreDeviceCombo(const TDeviceOffer& offer, const TDeviceSettings& preferred, Format desktopFormat) {
  const TDeviceCombo& combo = offer.combo;
  const host::PresentParameters& present = preferred.present;
  const VertexProcessing processing = preferred.behaviour.vertexProcessing;
  const bool wantsHardware = processing == VertexProcessing::kHardware || processing == VertexProcessing::kMixed;
  const Format bestFullScreenFormat = IsTrueColour(desktopFormat) ? desktopFormat : Format::kX8R8G8B8;
  const std::pair<bool, float> merits[] = {
      {combo.adapterOrdinal == preferred.adapterOrdinal, kAdapterPoints},
      {combo.deviceType == preferred.deviceType, kDeviceTypePoints},
      {combo.deviceType == host::DeviceType::kHardware, kBonusPoints},
      {combo.windowed == present.windowed, kWindowedPoints},
      {true, ScoreFormat(combo.adapterFormat, preferred.adapterFormat)},
      {!combo.windowed && (combo.adapterFormat == desktopFormat || combo.adapterFormat == bestFullScreenFormat),
       kBonusPoints},
      {wantsHardware && offer.caps.hardwareTransform, kMatchPoints},
      {offer.caps.hardwareTransform, kBonusPoints},
      {HasResolution(offer, present), kMatchPoints},
      {true, ScoreFormat(combo.backBufferFormat, present.format)},
      {combo.backBufferFormat == combo.adapterFormat, kBonusPoints},
      {HasMultisample(combo, present), kMatchPoints},
      {HasDepthFormat(combo, present.depthFormat), kMatchPoints},
      {HasRefreshRate(offer, present.refreshRate), kMatchPoints},
      {offer.HasInterval(present.interval), kMatchPoints},
  };
  float score = 0;
  for (const auto& [earned, points] : merits) score += earned ? points : 0;
  return score;
}

std::optional<TDeviceOffer> FindBestOffer(const TDeviceSettings& request, const TMatchRules& rules) {
  const TDeviceSettings preferred = BuildPreferredSettings(request, rules);
  std::optional<TDeviceOffer> best;
  float bestScore = -1;
  for (const TAdapterRecord& adapter : GetDeviceEnumeration().GetAdapterRecords()) {
    const Format desktopFormat = adapter.adapter->DesktopMode().format;
    for (const TDeviceTypeRecord& device : adapter.deviceTypes) {
      for (const TDeviceCombo& combo : device.combos) {
        const TDeviceOffer offer{adapter, device.caps, combo};
        if (combo.windowed && combo.adapterFormat != desktopFormat) continue;
        if (!ComboKeepsRequiredFields(offer, request, rules)) continue;
        const float score = ScoreDeviceCombo(offer, preferred, desktopFormat);
        if (score <= bestScore) continue;
        bestScore = score;
        best.emplace(offer);
      }
    }
  }
  return best;
}

}  // namespace

DeviceResult ChooseDeviceSettings(TDeviceSettings& settings, const TMatchRules& rules) {
  if (!HasDeviceCallbacks()) return DeviceResult::kOk;
  const std::optional<TDeviceOffer> best = FindBestOffer(settings, rules);
  if (!best) return DeviceResult::kNoCompatibleDevice;
  settings = BuildSettingsFromCombo(*best, settings, rules);
  return DeviceResult::kOk;
}

}  // namespace FH50
