#pragma once

#include "engine/platform/device/deviceresult.h"
#include "engine/platform/device/devicesettings.h"

namespace FH50 {

/// What becomes of one requested value.
enum class TMatchType {
  kIgnore,   ///< A default is used in its place.
  kKeep,     ///< Only a device that offers it will do.
  kClosest,  ///< The nearest value on offer is used.
};

/// A rule for each field of the settings. `TMatchRules rules{TMatchType::kClosest}` starts them all alike.
struct TMatchRules {
  constexpr explicit TMatchRules(TMatchType rule = TMatchType::kIgnore) : usual(rule) {}

  const TMatchType usual;
  TMatchType adapterOrdinal = usual;
  TMatchType deviceType = usual;
  TMatchType windowed = usual;
  TMatchType adapterFormat = usual;
  TMatchType vertexProcessing = usual;
  TMatchType resolution = usual;
  TMatchType backBufferFormat = usual;
  TMatchType backBufferCount = usual;
  TMatchType multisample = usual;
  TMatchType swapEffect = usual;
  TMatchType depthFormat = usual;
  TMatchType stencilFormat = usual;
  TMatchType presentFlags = usual;
  TMatchType refreshRate = usual;
  TMatchType presentInterval = usual;
};

/// Turns a request into settings that a device can be created with, taken from the combination that suits it best.
/// `settings` stays as it is on failure, and while no device callbacks are registered.
DeviceResult ChooseDeviceSettings(TDeviceSettings& settings, const TMatchRules& rules);

}  // namespace FH50
