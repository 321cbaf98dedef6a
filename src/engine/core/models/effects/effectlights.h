#pragma once

#include <span>

#include "engine/core/math/light.h"

namespace FH50 {

struct TRendererState;

/// Requests the first `limit` of the scene's lights that are switched on, and switches every other slot off.
void RequestLights(TRendererState& state, std::span<const TLight> sceneLights, size_t limit);

}  // namespace FH50
