#include "engine/platform/audio/soundmanagerdata.h"

#include <atomic>

#include "engine/core/base/log.h"
#include "host/audio/audiosystem.h"

namespace FH50 {
namespace {

constexpr int kOpenDeviceSite = 40;

std::atomic<host::AudioOutput*> theDevice = nullptr;

}  // namespace

TSoundManagerData::TSoundManagerData() {
  CheckSoundCall(host::Use<host::AudioSystem>().Open(device_), "soundmanagerdata", kOpenDeviceSite);
  theDevice = device_.get();
}

TSoundManagerData::~TSoundManagerData() { theDevice = nullptr; }

host::AudioOutput* GetSoundDevice() { return theDevice; }

bool CheckSoundCall(host::Result result, const char* unit, int site) {
  if (Succeeded(result)) return true;
  const auto code = static_cast<uint32_t>(result);
  LogMessage(FormatDxError(GetDxErrorText(code), code, unit, site));
  return false;
}

}  // namespace FH50
