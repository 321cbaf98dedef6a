#include "engine/core/base/contentlog.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/base/log.h"

namespace FH50 {
namespace {

struct Reported {
  std::mutex mutex;
  std::set<TString> mistakes;
  std::map<TString, int64_t> failureCounts;
};

/// Never destroyed, as the log itself, since a detached thread may still report while the process ends.
Reported& TheReported() {
  static Reported& reported = *new Reported;
  return reported;
}

thread_local TContentNamer* tNamer = nullptr;

bool IsPowerOfTen(int64_t count) {
  while (count >= 10 && count % 10 == 0) count /= 10;
  return count == 1;
}

}  // namespace

TContentNamer::TContentNamer(TContentNaming naming) : naming_(std::move(naming)), outer_(tNamer) { tNamer = this; }

TContentNamer::~TContentNamer() { tNamer = outer_; }

const TContentNaming* TContentNamer::Current() { return tNamer ? &tNamer->naming_ : nullptr; }

void ReportContentMistake(ContentMistake kind, const TContentPlace& found, const TString& foundWhat) {
  const TContentPlace* place = &found;
  TString what = foundWhat;
  for (const TContentNamer* namer = tNamer; namer && found.line == 0; namer = namer->outer_) {
    const TContentNaming& naming = namer->naming_;
    if (naming.file.IsEmpty() || naming.line.file.IsEmpty() || !found.file.StartsWith(naming.file)) continue;
    place = &naming.line;
    what = naming.key + ": " + found.file + ": " + foundWhat;
    break;
  }
  const char* level = kind == ContentMistake::kError ? "ERROR" : "Warning";
  const TString message = place->line > 0
                              ? TStringFormat::Format("%s: %s:%d: %s", level, place->file, place->line, what)
                              : TStringFormat::Format("%s: %s: %s", level, place->file, what);
  LogOnce(message);
}

void LogOnce(const TString& message) {
  Reported& reported = TheReported();
  {
    const std::lock_guard lock(reported.mutex);
    if (!reported.mistakes.insert(message).second) return;
  }
  LogMessage(message);
}

void ForgetReportedMistakes() {
  Reported& reported = TheReported();
  const std::lock_guard lock(reported.mutex);
  reported.mistakes.clear();
  reported.failureCounts.clear();
}

void ReportRecurringFailure(const TString& key, const TString& message) {
  Reported& reported = TheReported();
  int64_t count = 0;
  {
    const std::lock_guard lock(reported.mutex);
    count = ++reported.failureCounts[key];
  }
  if (count == 1) {
    LogMessage(message);
  } else if (IsPowerOfTen(count)) {
    LogFormat("Warning: %s has failed %d times now; it is logged only the first time", key, count);
  }
}

}  // namespace FH50
