#pragma once

#include "engine/platform/device/enumeration.h"
#include "engine/platform/device/settingschoice.h"

namespace FH50 {

/// The client size of a window for which no size is asked.
inline constexpr host::Size kDefaultWindowSize{640, 480};

/// A combination together with the records that it belongs to.
struct TDeviceOffer {
  const TAdapterRecord& adapter;
  const host::Caps& caps;
  const TDeviceCombo& combo;

  /// The adapter's display modes in the combination's format.
  std::vector<host::DisplayMode> GetModes() const;
  bool HasInterval(host::PresentInterval interval) const;
};

/// Settings for one combination, with each field as near to the request as its rule and the combination allow.
TDeviceSettings BuildSettingsFromCombo(const TDeviceOffer& offer, const TDeviceSettings& request,
                                       const TMatchRules& rules);

}  // namespace FH50
