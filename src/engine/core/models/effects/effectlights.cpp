#include "engine/core/models/effects/effectlights.h"

#include "engine/core/render/rendererstate.h"

namespace FH50 {

void RequestLights(TRendererState& state, std::span<const TLight> sceneLights, size_t limit) {
  size_t slot = 0;
  for (const TLight& light : sceneLights) {
    if (light.enabled && slot < limit) state.SetLight(slot++, light);
  }
  // The device keeps a light burning until it is told otherwise, so these cannot simply be dropped from the list.
  for (; slot < state.lights.size(); ++slot) state.lights[slot].enabled = false;
}

}  // namespace FH50
