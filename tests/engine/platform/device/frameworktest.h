#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/platform/device/devicecallbacks.h"
#include "engine/platform/device/devicestate.h"
#include "support/fakegraphics.h"
#include "support/fakewindowsystem.h"
#include "support/steppedclock.h"

namespace FH50 {

/// The device framework without the engine: its callbacks only note that they were called.
class FrameworkTest : public testing::Test {
 protected:
  FrameworkTest() {
    callbacks.deviceCreated = [this] { return Note("created", createdResult); };
    callbacks.deviceReset = [this] { return Note("reset", resetResult); };
    callbacks.deviceLost = [this] { Note("lost"); };
    callbacks.deviceDestroyed = [this] { Note("destroyed"); };
    callbacks.frameMove = [this](float seconds) { elapsed = seconds, Note("move"); };
    callbacks.frameRender = [this](host::Device&) { Note("render"); };
    SetDeviceCallbacks(callbacks);
  }

  ~FrameworkTest() override { DestroyDeviceFramework(); }

  /// The callbacks since the last call.
  std::string TakeCalls() { return std::exchange(calls_, {}); }

  support::SteppedClock clock;
  support::FakeWindowSystem desktop;
  support::FakeGraphics graphics;
  TDeviceCallbacks callbacks;
  DeviceResult createdResult = DeviceResult::kOk;
  DeviceResult resetResult = DeviceResult::kOk;
  float elapsed = -1;

 private:
  DeviceResult Note(const char* call, DeviceResult result = DeviceResult::kOk) {
    calls_ += (calls_.empty() ? "" : " ") + std::string(call);
    return result;
  }

  std::string calls_;
};

}  // namespace FH50
