#pragma once

#include <string>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/string.h"

namespace FH50 {

/// A place in the content: a file, as the game names it, and a line of it counted from 1. Line 0 stands for the whole
/// file.
struct TContentPlace {
  TString file;
  int line = 0;
};

enum class ContentMistake { kError, kWarning };

/// The one way to name a mistake in the content: logs "ERROR: <file>:<line>: <what>", or "Warning: ...", and the same
/// text only once in a log, so that a file that is read more than once has its mistakes named once. `what` says what
/// was found and what was expected, and ends without a full stop.
void ReportContentMistake(ContentMistake kind, const TContentPlace& place, const TString& what);

/// The same for a mistake that a file may hold many times: the first few of a kind in a file are named (TFaultScope).
/// `format`, which makes `what` of the arguments, is the kind, with the TFaultWords among them (FaultKind).
template <typename... Arguments>
void ReportContentFault(ContentMistake kind, const TContentPlace& place, const char* format,
                        const Arguments&... arguments) {
  const std::string level = kind == ContentMistake::kError ? "ERROR: " : "Warning: ";
  if (TFaultScope::Names(level + FaultKind(format, arguments...)))
    ReportContentMistake(kind, place, TStringFormat::Format(format, arguments...));
}

/// A content line that names a file, as a scene's "music=" names its sound, with the line's key.
struct TContentNaming {
  TContentPlace line;
  TString key;
  TString file;
};

/// While one lives on a thread, a mistake that the thread names at the whole of the named file, or at its name with an
/// extension added, is named at the naming line instead, after the line's key: the author learns both what is wrong
/// with the file and where it is asked for. A loader that reads the file later, on another thread, takes the naming
/// along (Current).
class TContentNamer {
 public:
  explicit TContentNamer(TContentNaming naming);
  ~TContentNamer();
  TContentNamer(const TContentNamer&) = delete;
  TContentNamer& operator=(const TContentNamer&) = delete;

  /// The innermost naming of this thread; null when none lives.
  static const TContentNaming* Current();

 private:
  friend void ReportContentMistake(ContentMistake kind, const TContentPlace& place, const TString& what);

  TContentNaming naming_;
  TContentNamer* outer_;
};

/// Logs `message` only the first time that it comes in a log: for a fault of a file that is read again and again, such
/// as a sound that is opened at every play.
void LogOnce(const TString& message);

/// Forgets what was reported, so that a fresh log names each mistake again. Setting the log file does it.
void ForgetReportedMistakes();

/// For a failure that may come again on every frame: logs `message` the first time that `key` comes, and after that
/// only counts, with a line when the count reaches 10, 100, 1000 and so on.
void ReportRecurringFailure(const TString& key, const TString& message);

}  // namespace FH50
