#pragma once

#include "engine/core/base/log.h"

namespace FH50 {

/// Where particle programs report to: the log.
struct TFailure {
  static void Report(const TString& message, int line, const char* file) {
    LogFormat("%s(%d): %s", file, line, message);
  }
  static void Report(const TString& text) { LogMessage(text); }
};

}  // namespace FH50
