#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/base/format.h"
#include "engine/core/base/log.h"
#include "engine/core/base/string.h"

// A file may hold a million faults of one kind, such as a model of a million empty meshes. Each line of the log costs
// an opening of the log file, so a reader names only the first few faults of each kind in a file, and a line at the
// end of the reading counts the rest.

namespace FH50 {

/// How many faults of one kind a file names in the log before the rest are only counted.
inline constexpr int kNamedFaultsOfAKind = 5;

/// While one lives on a thread, the faults that the thread finds in the file that it reads count in it. When it ends,
/// it logs, once in a log, for each kind of which there were more than kNamedFaultsOfAKind how many more there were. A
/// scope opened for the file whose scope already lives on the thread, as the XML document of a Collada file, counts in
/// that one.
class TFaultScope {
 public:
  explicit TFaultScope(const TString& file);
  ~TFaultScope();
  TFaultScope(const TFaultScope&) = delete;
  TFaultScope& operator=(const TFaultScope&) = delete;

  /// Whether a fault of this kind is to be logged now: true outside any scope, and for the first few of a kind.
  /// `kind` is the text that the line is made from, a format with its level first ("ERROR: ..." or "Warning: ...").
  static bool Names(std::string_view kind);

 private:
  struct Tally {
    TString file;
    std::map<std::string, int64_t, std::less<>> faults;
  };

  static thread_local Tally* current_;

  Tally own_;
  Tally* outer_ = nullptr;
  bool joined_ = false;  ///< Counts in the outer scope, of the same file.
};

/// The line that counts `more` faults of `kind` in `file` that were not named one by one.
TString FaultCountLine(const TString& file, std::string_view kind, int64_t more);

/// Logs `TStringFormat::Format(format, arguments...)`, a fault of the file being read, unless the file has named
/// enough of its kind already (TFaultScope). The format is the kind.
template <typename... Arguments>
void LogFault(const char* format, const Arguments&... arguments) {
  if (!TFaultScope::Names(format)) return;
  if constexpr (sizeof...(arguments) == 0) {
    LogMessage(format);
  } else {
    LogMessage(TStringFormat::Format(format, arguments...));
  }
}

}  // namespace FH50
