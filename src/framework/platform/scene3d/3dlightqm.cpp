#include "framework/platform/scene3d/3dlightqm.h"

#include "framework/platform/sprites/colourqm.h"

mtC3dLightQM::mtC3dLightQM() {
  SetColours({});
  record_.direction = {};
  record_.range = 0;
}

void mtC3dLightQM::SetDirectional(const std::shared_ptr<mtIColour>& colour, const mtCVec3& direction) {
  SetColours(ToEngineColour(*colour));
  record_.direction = FH50::TVec3(direction.x, direction.y, direction.z).Normalize();
  kind_ = Kind::kDirectional;
}

void mtC3dLightQM::SetAmbient(const std::shared_ptr<mtIColour>& colour) {
  SetColours(ToEngineColour(*colour));
  kind_ = Kind::kAmbient;
}

std::shared_ptr<mtI3dLight> Create3dLight() { return std::make_shared<mtC3dLightQM>(); }
