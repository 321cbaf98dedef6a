#include "engine/core/base/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/base/contentlog.h"
#include "host/system/clock.h"
#include "host/system/disk.h"
#include "host/system/replacement.h"
#include "host/system/result.h"
#include "host/system/signals.h"

namespace FH50 {
namespace {

constexpr int64_t kWrapThreshold = 102400;
constexpr int64_t kWrapPosition = 51200;
constexpr std::string_view kWrapBanner = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";

struct Log {
  std::mutex mutex;
  std::string path;
  std::string identity;  ///< Of the file that this log made, once it has.
  /// That file, held open so that its identity cannot pass to another file while it is deleted.
  std::unique_ptr<host::File> held;
  int64_t position = 0;
};

/// Never destroyed, since a detached thread may still log while the process ends.
Log& TheLog() {
  static Log& log = *new Log;
  return log;
}

void WriteWithCrLf(host::File& file, std::string_view text) {
  std::string bytes;
  for (const char byte : text) {
    if (byte == '\n') bytes += '\r';
    bytes += byte;
  }
  file.Write(bytes.data(), bytes.size());
}

/// The message as it stands, each of its lines after the time stamp. A line end at its end adds no line.
std::string StampEachLine(std::string_view message) {
  const std::string stamp = host::FormatLocalTime("%a %b %d %H:%M:%S %Y: ");
  if (message.ends_with('\n')) message.remove_suffix(1);
  std::string lines;
  for (size_t start = 0;;) {
    const size_t end = message.find('\n', start);
    lines += stamp;
    lines += message.substr(start, end - start);
    lines += '\n';
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

void SetLogFile(const char* folder) {
  if (folder && std::string_view(folder).starts_with("__MEMORYMAX__")) return;
  ForgetReportedMistakes();
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  log.position = 0;
  log.path.clear();
  log.identity.clear();
  log.held.reset();
  host::NoteLogEnd(0);
  host::NoteLogFile({});
  if (!folder) return;
  host::Disk& disk = host::Use<host::Disk>();
  disk.CreateFolders(folder);
  // The last run's log is all there is to go by when the new one cannot be written.
  if (!host::CanWriteIn(folder)) return;
  log.path = std::string(folder) + "/logfile.txt";
  disk.Remove(log.path);
}

TString GetLogFilePath() {
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  return log.path;
}

void LogMessage(const TString& message) {
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  if (log.path.empty()) return;

  // Another file in its place was made by another copy of the game that has taken the folder, as when this one's was
  // deleted: the log is that copy's now. One that is merely gone is made again.
  const std::string identity = host::FileIdentity(log.path);
  if (!log.identity.empty() && !identity.empty() && identity != log.identity) {
    std::fprintf(stderr, "%s is another copy's log now, and this copy writes no more into it.\n", log.path.c_str());
    log.path.clear();
    log.held.reset();
    return;
  }

  // Opened for each line, so that a crash loses nothing.
  // It is written where it stands, by the rule of every file that the game writes: a link out of the folder is
  // followed, as a user may keep the log elsewhere, while a pipe, a device or a link to another file of the folder
  // in its place ends the log.
  host::Disk& disk = host::Use<host::Disk>();
  std::string why;
  std::unique_ptr<host::File> file =
      identity.empty() ? nullptr : host::OpenInPlace(log.path, host::FileMode::kUpdate, why);
  if (!file) {
    bool refused = false;
    file = host::OpenInPlace(log.path, host::FileMode::kWrite, why, &refused);
    // One that merely cannot be made now, as while its folder is gone, is tried again at the next line.
    if (!file && !refused) return;
    if (!file) {
      std::fprintf(stderr, "The log %s cannot be written, and no more is written into it: %s.\n", log.path.c_str(),
                   why.c_str());
      log.path.clear();
      log.held.reset();
      host::NoteLogFile({});
      return;
    }
    log.position = 0;
    log.identity.clear();
  }
  if (log.identity.empty()) {
    log.held = disk.Open(log.path, host::FileMode::kRead);
    log.identity = host::FileIdentity(log.path);
    host::NoteLogFile(log.path);
  }

  const bool wraps = log.position > kWrapThreshold;
  file->Seek(wraps ? kWrapPosition : log.position, host::SeekFrom::kStart);
  if (wraps) WriteWithCrLf(*file, kWrapBanner);
  WriteWithCrLf(*file, StampEachLine(message.View()));
  log.position = file->Tell();
  host::NoteLogEnd(log.position);
}

TString GetDxErrorText(uint32_t resultCode) {
  const auto result = static_cast<host::Result>(resultCode);
  return TStringFormat::Format("%s: %s", host::ResultName(result), host::ResultDescription(result));
}

TString FormatDxError(const TString& errorText, uint32_t resultCode, const char* file, int line) {
  return TStringFormat::Format("DX Error: %s (0x%x), File %s, Line %d", errorText, resultCode, file, line);
}

}  // namespace FH50
