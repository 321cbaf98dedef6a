#pragma once

#include <functional>
#include <memory>

#include "floor/bareloop.h"
#include "host/window/surface.h"

namespace support {
class EngineFixture;
}

namespace bench {

/// How many frames a median is taken of.
inline constexpr int kFrames = 100;

enum class Pace { kFlatOut, kDisplay };

/// Gives the engine a real window in place of a test's hidden one, so that presenting costs what it does in the game.
/// Every frame is finished before the next begins.
void ShowOnScreen(support::EngineFixture& engine, Pace pace = Pace::kFlatOut);

/// The milliseconds that the engine's work takes. Taking OpenGL back from the floor is not counted.
double TimeEngine(const std::function<void()>& work);
/// Likewise for the floor.
double TimeFloor(BareLoop& floor, const std::function<void()>& work);

}  // namespace bench
