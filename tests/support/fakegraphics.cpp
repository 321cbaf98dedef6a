#include "support/fakegraphics.h"

#include <cstdlib>

#include "support/fakedevice.h"

namespace support {
namespace {

using host::DeviceType;
using host::Format;
using host::FormatUse;
using host::Result;

host::Adapter& RealAdapter() {
  const std::vector<host::Adapter*> adapters = host::Graphics::Native().Adapters();
  // The host has said on standard error what is missing.
  if (adapters.empty()) std::exit(EXIT_FAILURE);
  return *adapters.front();
}

}  // namespace

FakeAdapter::FakeAdapter(FakeGraphics& graphics) : graphics_(graphics), real_(RealAdapter()) {
  real_.GetCaps(DeviceType::kHardware, caps);
  for (const FormatUse use :
       {FormatUse::kTexture, FormatUse::kRenderTarget, FormatUse::kBlending, FormatUse::kWrapAndMipmaps}) {
    formats[use] = {Format::kA8R8G8B8, Format::kX8R8G8B8};
  }
  formats[FormatUse::kDepthStencil] = {Format::kD16, Format::kD24X8};
}

Result FakeAdapter::GetCaps(DeviceType type, host::Caps& result) const {
  if (const Result failure = graphics_.Note("GetCaps"); Failed(failure)) return failure;
  if (!deviceTypes.contains(type)) return Result::kNotAvailable;
  result = caps;
  return Result::kOk;
}

bool FakeAdapter::SupportsBackBuffer(DeviceType type, Format, Format backBuffer, bool) const {
  return deviceTypes.contains(type) && backBufferFormats.contains(backBuffer);
}

bool FakeAdapter::SupportsFormat(DeviceType type, Format, FormatUse use, Format format) const {
  return deviceTypes.contains(type) && formats.contains(use) && formats.at(use).contains(format);
}

bool FakeAdapter::DepthMatches(DeviceType type, Format display, Format, Format depth) const {
  return SupportsFormat(type, display, FormatUse::kDepthStencil, depth);
}

int FakeAdapter::MultisampleQualities(DeviceType type, Format, bool, int multisampleType) const {
  return deviceTypes.contains(type) && multisampleTypes.contains(multisampleType) ? 1 : 0;
}

Result FakeAdapter::CreateDevice(DeviceType type, host::Window& window, host::PresentParameters& parameters,
                                 std::unique_ptr<host::Device>& device) {
  if (const Result failure = graphics_.Note("CreateDevice"); Failed(failure)) return failure;
  if (!deviceTypes.contains(type)) return Result::kNotAvailable;
  std::unique_ptr<host::Device> real;
  const Result result = ResetAsReal(graphics_, parameters, [&](host::PresentParameters& plain) {
    return real_.CreateDevice(DeviceType::kHardware, window, plain, real);
  });
  if (Succeeded(result)) device = WrapDevice(graphics_, std::move(real), caps, parameters);
  return result;
}

void FakeGraphics::Fail(const std::string& call, Result result, int times) {
  const std::lock_guard lock(mutex_);
  failures_[call] = {result, times};
}

int FakeGraphics::CountOf(const std::string& call) const {
  const std::lock_guard lock(mutex_);
  return counts_.contains(call) ? counts_.at(call) : 0;
}

int FakeGraphics::CountOfSettings() const {
  const std::lock_guard lock(mutex_);
  int total = 0;
  for (const auto& [call, count] : counts_) {
    if (call.starts_with("Set") || call.starts_with("Enable")) total += count;
  }
  return total;
}

void FakeGraphics::StartRecording() {
  const std::lock_guard lock(mutex_);
  counts_.clear();
  draws.clear();
  recording_ = true;
}

std::vector<host::Adapter*> FakeGraphics::Adapters() {
  std::vector<host::Adapter*> adapters;
  for (FakeAdapter& card : cards) adapters.push_back(&card);
  return adapters;
}

Result FakeGraphics::Note(std::string_view call) {
  const std::lock_guard lock(mutex_);
  ++counts_[std::string(call)];
  const auto failure = failures_.find(call);
  if (failure == failures_.end() || failure->second.second <= 0) return Result::kOk;
  --failure->second.second;
  return failure->second.first;
}

void FakeGraphics::NoteDraw(const host::Geometry& geometry) {
  if (!recording_) return;
  const auto* bytes = static_cast<const uint8_t*>(geometry.vertices);
  draws.push_back({geometry.primitive,
                   geometry.layout,
                   geometry.vertexCount,
                   {bytes, bytes + geometry.vertexCount * VertexSize(geometry.layout)},
                   {geometry.indices.begin(), geometry.indices.end()}});
}

}  // namespace support
