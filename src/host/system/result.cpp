#include "host/system/result.h"

namespace host {
namespace {

struct ResultText {
  Result result;
  const char* name;
  const char* description;
};

constexpr ResultText kTexts[] = {
    {Result::kOk, "Ok", "The call succeeded"},
    {Result::kNotImplemented, "Unsupported", "The call is not supported"},
    {Result::kFailed, "Failed", "An undetermined error occurred"},
    {Result::kOutOfMemory, "OutOfMemory", "Ran out of memory"},
    {Result::kInvalidArgument, "InvalidArgument", "An argument is out of range"},
    {Result::kOutOfVideoMemory, "OutOfVideoMemory", "Ran out of video memory"},
    {Result::kDriverError, "DriverError", "The driver failed"},
    {Result::kNotFound, "NotFound", "The item was not found"},
    {Result::kDeviceLost, "DeviceLost", "The device is lost"},
    {Result::kDeviceNotReset, "DeviceNotReset", "The device waits for a reset"},
    {Result::kNotAvailable, "NotAvailable", "The device does not offer that"},
    {Result::kInvalidCall, "InvalidCall", "The call is not valid in this state or with these arguments"},
    {Result::kNoSoundDriver, "NoSoundDriver", "No sound device is available"},
};

constexpr ResultText kUnknown = {Result::kFailed, "Unknown", "No description"};

const ResultText& TextOf(Result result) {
  for (const ResultText& text : kTexts) {
    if (text.result == result) return text;
  }
  return kUnknown;
}

}  // namespace

const char* ResultName(Result result) { return TextOf(result).name; }

const char* ResultDescription(Result result) { return TextOf(result).description; }

}  // namespace host
