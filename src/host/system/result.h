#pragma once

#include <cstdint>

namespace host {

/// The outcome of a graphics or sound call. Log lines show the numbers; those with the top bit set are failures.
enum class Result : uint32_t {
  kOk = 0,
  kNotImplemented = 0x80004001,
  kFailed = 0x80004005,
  kOutOfMemory = 0x8007000E,
  kInvalidArgument = 0x80070057,
  kOutOfVideoMemory = 0x8876017C,
  kDriverError = 0x88760827,
  kNotFound = 0x88760866,
  kDeviceLost = 0x88760868,
  kDeviceNotReset = 0x88760869,
  kNotAvailable = 0x8876086A,
  kInvalidCall = 0x8876086C,
  kNoSoundDriver = 0x88780078,
};

constexpr bool Failed(Result result) { return (static_cast<uint32_t>(result) >> 31) != 0; }
constexpr bool Succeeded(Result result) { return !Failed(result); }

/// The code's symbolic name and a sentence about it. Both have a text for unknown codes.
const char* ResultName(Result result);
const char* ResultDescription(Result result);

}  // namespace host
