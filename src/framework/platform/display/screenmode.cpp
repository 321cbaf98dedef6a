#include "framework/platform/display/screenmode.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "framework/platform/files/keyvaluetable.h"

namespace {

constexpr float kNormalAspect = 4.0f / 3.0f;
constexpr float kAspectTolerance = 0.1f;
constexpr int kMinBitsPerPixel = 24;
constexpr mtPoint kFallbackSceneSize(1024, 768);
constexpr const char* kSettingsFile = "appSettings.txt";

bool Holds(const mtPoint& outer, const mtPoint& inner) { return outer.x >= inner.x && outer.y >= inner.y; }

/// The sizes of the true-colour modes of one shape, lowest first.
std::vector<mtPoint> ListSizes(std::span<const mtCScreenMode> modes, bool wide) {
  std::vector<mtPoint> sizes;
  for (const mtCScreenMode& mode : modes) {
    if (mode.bitsPerPixel >= kMinBitsPerPixel && IsWideAspect(mode.size) == wide) sizes.push_back(mode.size);
  }
  std::sort(sizes.begin(), sizes.end(),
            [](const mtPoint& a, const mtPoint& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  return sizes;
}

const mtPoint* FindFirstHolding(const std::vector<mtPoint>& sizes, const mtPoint& scene) {
  const auto found = std::find_if(sizes.begin(), sizes.end(), [&](const mtPoint& size) { return Holds(size, scene); });
  return found == sizes.end() ? nullptr : &*found;
}

}  // namespace

bool IsWideAspect(const mtPoint& size) {
  return size.y > 0 && std::abs(ToVec2(size).x / ToVec2(size).y - kNormalAspect) > kAspectTolerance;
}

SceneSizes ReadSceneSizes() {
  KeyValueTable settings;
  LoadKeyValueTable(settings, kSettingsFile);
  SceneSizes scenes{{GetTableInt(settings, "gameSceneNormW", 0), GetTableInt(settings, "gameSceneNormH", 0)},
                    {GetTableInt(settings, "gameSceneWideW", 0), GetTableInt(settings, "gameSceneWideH", 0)}};
  if (scenes.normal.x <= 0 || scenes.normal.y <= 0) {
    LogFormat("ERROR: %s: gameSceneNormW and gameSceneNormH give the scene size %dx%d; using %dx%d", kSettingsFile,
              scenes.normal.x, scenes.normal.y, kFallbackSceneSize.x, kFallbackSceneSize.y);
    scenes.normal = kFallbackSceneSize;
  }
  return scenes;
}

DisplaySizes ComputeTargetSizes(const SceneSizes& scenes, std::span<const mtCScreenMode> deviceModes) {
  if (scenes.HasWide()) {
    const std::vector<mtPoint> wideSizes = ListSizes(deviceModes, true);
    if (const mtPoint* size = FindFirstHolding(wideSizes, scenes.wide)) return {scenes.wide, *size};
  }

  const std::vector<mtPoint> normalSizes = ListSizes(deviceModes, false);
  if (const mtPoint* size = FindFirstHolding(normalSizes, scenes.normal)) return {scenes.normal, *size};
  const mtPoint largest = normalSizes.empty() ? scenes.normal : normalSizes.back();
  return {largest, largest};
}
