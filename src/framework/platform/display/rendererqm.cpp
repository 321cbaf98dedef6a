#include "framework/platform/display/rendererqm.h"

#include <algorithm>

#include "framework/platform/scene3d/3dlight.h"

void mtCRendererQM::AddLight(const mtI3dLight& light) {
  if (light.GetKind() == mtI3dLight::Kind::kAmbient) return engine_.SetAmbientLight(light.GetLightRecord().ambient);
  const size_t index = FindFreeLightIndex();
  engine_.SetLight(index, &light.GetLightRecord());
  lights_[index] = &light;
}

void mtCRendererQM::RemoveLight(const mtI3dLight& light) {
  if (light.GetKind() == mtI3dLight::Kind::kAmbient) return engine_.SetAmbientLight({});
  const size_t index = IndexOf(&light);
  if (index == lights_.size()) return;
  engine_.SetLight(index, nullptr);
  lights_[index] = nullptr;
}

size_t mtCRendererQM::FindFreeLightIndex() {
  const size_t index = IndexOf(nullptr);
  if (index == lights_.size()) lights_.push_back(nullptr);
  return index;
}

size_t mtCRendererQM::IndexOf(const mtI3dLight* light) const {
  return std::find(lights_.begin(), lights_.end(), light) - lights_.begin();
}
