#pragma once

#include <memory>

#include "host/system/result.h"

namespace host {
class AudioOutput;
}

namespace FH50 {

/// The sound device, open for as long as the sound manager lives. A failure to open it is logged.
class TSoundManagerData {
 public:
  TSoundManagerData();
  ~TSoundManagerData();

 private:
  std::unique_ptr<host::AudioOutput> device_;
};

/// Null when there is none.
host::AudioOutput* GetSoundDevice();

/// Logs a failed call to the sound device, and returns whether it succeeded. `unit` and `site` name the call in the
/// log; the numbers are fixed, so that logs of different builds can be compared.
bool CheckSoundCall(host::Result result, const char* unit, int site);

}  // namespace FH50
