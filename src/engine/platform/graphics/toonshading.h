#pragma once

#include <memory>

#include "host/graphics/drawstate.h"

namespace host {
class Device;
}

namespace FH50 {

struct TRendererState;

/// What the device's toon program needs from the renderer: its inputs, and the cube map in which it looks a normal
/// up to make it a unit vector.
class TToonShading {
 public:
  /// Makes the cube map, unless it exists.
  void CreateDeviceObjects(host::Device& device);
  void ReleaseDeviceObjects() { normals_.reset(); }

  /// Only the first light counts; without one everything is black.
  host::ToonShading SetupShadedDraw(const TRendererState& state) const;

 private:
  std::shared_ptr<host::Texture> normals_;
};

}  // namespace FH50
