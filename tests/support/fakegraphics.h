#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/graphics/adapter.h"
#include "host/graphics/device.h"

namespace support {

class FakeGraphics;

/// A graphics card that claims whatever its fields say. It starts as a copy of the real one, and its devices draw with
/// the real one, converting any other texture format.
class FakeAdapter final : public host::Adapter {
 public:
  explicit FakeAdapter(FakeGraphics& graphics);

  std::string description = "Test card";
  /// When unset, these three are the real adapter's, which follow the window system.
  std::optional<int> monitorIndex;
  std::optional<host::DisplayMode> desktopMode;
  std::optional<std::vector<host::DisplayMode>> modes;
  host::Caps caps;
  std::set<host::DeviceType> deviceTypes = {host::DeviceType::kHardware};
  std::set<host::Format> backBufferFormats = {host::Format::kX8R8G8B8};
  std::map<host::FormatUse, std::set<host::Format>> formats;
  std::set<int> multisampleTypes = {0};

  host::AdapterIdentifier Identifier() const override { return {description, "fake"}; }
  int MonitorIndex() const override { return monitorIndex.value_or(real_.MonitorIndex()); }
  host::DisplayMode DesktopMode() const override { return desktopMode.value_or(real_.DesktopMode()); }
  std::vector<host::DisplayMode> Modes() const override { return modes.value_or(real_.Modes()); }
  host::Result GetCaps(host::DeviceType type, host::Caps& result) const override;
  bool SupportsBackBuffer(host::DeviceType type, host::Format, host::Format backBuffer, bool) const override;
  bool SupportsFormat(host::DeviceType type, host::Format, host::FormatUse use, host::Format format) const override;
  bool DepthMatches(host::DeviceType type, host::Format display, host::Format, host::Format depth) const override;
  int MultisampleQualities(host::DeviceType type, host::Format, bool, int multisampleType) const override;
  host::Result CreateDevice(host::DeviceType type, host::Window& window, host::PresentParameters& parameters,
                            std::unique_ptr<host::Device>& device) override;

 private:
  FakeGraphics& graphics_;
  host::Adapter& real_;
};

/// The host's graphics while it lives: the real device behind a wrapper that can be lost, fails on request and counts
/// its calls. It must outlive its devices. Calls go by the names of their functions, such as "Reset" or "CreateDevice".
class FakeGraphics final : public host::Graphics {
 public:
  struct DrawCall {
    host::Primitive primitive;
    host::VertexLayout layout;
    size_t vertexCount;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
  };

  FakeGraphics() { AddCard(); }

  /// One at first; empty it for a machine without graphics.
  std::deque<FakeAdapter> cards;
  FakeAdapter& AddCard() { return cards.emplace_back(*this); }

  /// The newest device, or null when it has gone.
  host::Device* device = nullptr;
  /// What `Status` answers. While it is not `kOk`, scenes and presenting fail; a reset or a new device ends
  /// `kDeviceNotReset`.
  std::atomic<host::Result> status = host::Result::kOk;
  void LoseDevice() { status = host::Result::kDeviceLost; }
  void AllowReset() { status = host::Result::kDeviceNotReset; }
  bool keepsResourceStats = true;

  /// The next `times` calls of that name answer `result` and do nothing.
  void Fail(const std::string& call, host::Result result, int times = 1);

  /// Since the last `StartRecording`.
  int CountOf(const std::string& call) const;
  /// Of all calls whose names begin with "Set" or "Enable".
  int CountOfSettings() const;
  /// Forgets the counts and `draws`, and keeps the draws from now on.
  void StartRecording();
  std::vector<DrawCall> draws;

  std::vector<host::Adapter*> Adapters() override;
  std::string Shortfall() override { return cards.empty() ? shortfall : std::string(); }
  /// What a machine without cards lacks.
  std::string shortfall;

  // For the adapters and devices.
  /// Counts a call and gives the failure that was asked for, if any.
  host::Result Note(std::string_view call);
  void NoteDraw(const host::Geometry& geometry);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int, std::less<>> counts_;
  std::map<std::string, std::pair<host::Result, int>, std::less<>> failures_;
  bool recording_ = false;
  host::Substitution<host::Graphics> substitution_{*this};
};

}  // namespace support
