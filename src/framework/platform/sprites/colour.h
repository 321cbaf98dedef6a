#pragma once

#include <memory>

/// A colour whose channels run from 0 to 1. Sprites copy it when it is given to them.
class mtIColour {
 public:
  virtual ~mtIColour() = default;

  virtual void SetR(float red) = 0;
  virtual void SetG(float green) = 0;
  virtual void SetB(float blue) = 0;
  virtual void SetA(float alpha) = 0;
  virtual float GetR() const = 0;
  virtual float GetG() const = 0;
  virtual float GetB() const = 0;
  virtual float GetA() const = 0;
};

std::shared_ptr<mtIColour> CreateColour(float red, float green, float blue, float alpha);
