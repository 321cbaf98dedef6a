#pragma once

#include "engine/core/math/color.h"
#include "framework/platform/sprites/colour.h"

class mtCColourQM final : public mtIColour {
 public:
  explicit mtCColourQM(const FH50::TColor& colour) : colour_(colour) {}

  void SetR(float red) override { colour_.r = red; }
  void SetG(float green) override { colour_.g = green; }
  void SetB(float blue) override { colour_.b = blue; }
  void SetA(float alpha) override { colour_.a = alpha; }
  float GetR() const override { return colour_.r; }
  float GetG() const override { return colour_.g; }
  float GetB() const override { return colour_.b; }
  float GetA() const override { return colour_.a; }

 private:
  FH50::TColor colour_;
};

inline FH50::TColor ToEngineColour(const mtIColour& colour) {
  return {colour.GetR(), colour.GetG(), colour.GetB(), colour.GetA()};
}
