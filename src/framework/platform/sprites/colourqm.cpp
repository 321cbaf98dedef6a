#include "framework/platform/sprites/colourqm.h"

std::shared_ptr<mtIColour> CreateColour(float red, float green, float blue, float alpha) {
  return std::make_shared<mtCColourQM>(FH50::TColor(red, green, blue, alpha));
}
