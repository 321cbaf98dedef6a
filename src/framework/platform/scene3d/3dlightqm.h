#pragma once

#include "framework/platform/scene3d/3dlight.h"

class mtC3dLightQM final : public mtI3dLight {
 public:
  mtC3dLightQM();

  void SetDirectional(const std::shared_ptr<mtIColour>& colour, const mtCVec3& direction) override;
  void SetAmbient(const std::shared_ptr<mtIColour>& colour) override;
  Kind GetKind() const override { return kind_; }
  const FH50::TLight& GetLightRecord() const override { return record_; }

 private:
  void SetColours(const FH50::TColor& colour) { record_.diffuse = record_.specular = record_.ambient = colour; }

  FH50::TLight record_;
  Kind kind_ = Kind::kAmbient;
};
