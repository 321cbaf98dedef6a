#pragma once

/// A place, a direction or three angles in a 3-D scene.
struct mtCVec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};
