#pragma once

#include <span>

#include "framework/platform/point.h"

/// Whether the shape is far enough from 4:3 to need the wide layout. 5:4 is not; 16:10 and 16:9 are.
bool IsWideAspect(const mtPoint& size);

/// A full-screen mode that the device offers.
struct mtCScreenMode {
  mtPoint size;
  int bitsPerPixel = 0;
};

/// The sizes that the game's layouts are made for.
struct SceneSizes {
  mtPoint normal;
  mtPoint wide;

  bool HasWide() const { return wide.x > 0 && wide.y > 0; }
};

/// From "appSettings.txt". Without a usable normal size it logs an error and answers 1024 by 768.
SceneSizes ReadSceneSizes();

struct DisplaySizes {
  mtPoint windowed;
  mtPoint fullScreen;
};

/// Prefers the wide scene where a wide mode holds it. Full screen is the smallest true-colour mode of the scene's shape
/// that holds the scene, or failing that the largest; the window is as large as the scene, unless that mode is smaller.
DisplaySizes ComputeTargetSizes(const SceneSizes& scenes, std::span<const mtCScreenMode> deviceModes);
