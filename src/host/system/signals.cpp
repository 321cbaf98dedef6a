#include "host/system/signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace host {
namespace {

struct NamedSignal {
  int number;
  const char* name;
};

// A write to a pipe or socket whose reader is gone ends the process too, where the program has not chosen to ignore it.
constexpr NamedSignal kTerminations[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}, {SIGPIPE, "SIGPIPE"}};
constexpr NamedSignal kCrashes[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}};

const char* FindName(int signal) {
  for (const auto& table : {std::span<const NamedSignal>(kTerminations), std::span<const NamedSignal>(kCrashes)}) {
    for (const NamedSignal& named : table) {
      if (named.number == signal) return named.name;
    }
  }
  return nullptr;
}

/// What each signal did before it was noted, by its number.
std::array<struct sigaction, NSIG> previous = {};

std::atomic<int> terminationSignal = 0;
std::atomic<bool> terminationCame = false;

/// A signal handler may not allocate, so the log's path lives here.
std::array<char, 4096> crashLogPath = {};
/// Where the log's next line goes, or -1 when that is not known and a line goes at the file's end.
std::atomic<int64_t> logEnd = -1;
/// Which file the log wrote, as its device and inode numbers; 0 before it has written one.
std::atomic<uint64_t> logDevice = 0;
std::atomic<uint64_t> logInode = 0;
static_assert(std::atomic<int64_t>::is_always_lock_free, "a signal handler reads it");
std::atomic<bool> endedInOrder = false;
/// Crashes of a full stack are handled on this one.
std::array<char, 64 * 1024> crashStack = {};

void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& before = previous[signal];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
}

void WriteAll(int descriptor, const char* text) {
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = write(descriptor, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

/// Seconds east of UTC, as the log last learnt them: a signal handler may not ask for the local time.
std::atomic<int64_t> localTimeOffset = 0;

void LearnLocalTimeOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) localTimeOffset.store(local.tm_gmtoff);
}

/// The log's time stamp of this moment, "Www Mmm dd hh:mm:ss yyyy: ", as the log writes it. Safe in a signal handler.
std::array<char, 32> StampOfNow() {
  constexpr std::string_view kDays = "SunMonTueWedThuFriSat";
  constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const int64_t seconds = static_cast<int64_t>(std::time(nullptr)) + localTimeOffset.load();
  const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t inDay = seconds - days * 86400;
  // Days since 1970 to a date of the proleptic Gregorian calendar, in eras of 400 years that begin on 1 March.
  const int64_t shifted = days + 719468;
  const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const int64_t dayOfEra = shifted - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  const int64_t weekday = ((days % 7) + 11) % 7;  // 1 January 1970 was a Thursday.

  std::array<char, 32> stamp = {};
  char* at = stamp.data();
  const auto name = [&](std::string_view names, int64_t index) { at = std::copy_n(&names[index * 3], 3, at); };
  const auto number = [&](int64_t value, int width) {
    for (int digit = width - 1; digit >= 0; --digit, value /= 10) at[digit] = static_cast<char>('0' + value % 10);
    at += width;
  };
  name(kDays, weekday);
  *at++ = ' ';
  name(kMonths, month - 1);
  *at++ = ' ';
  number(day, 2);
  *at++ = ' ';
  number(inDay / 3600, 2);
  *at++ = ':';
  number(inDay / 60 % 60, 2);
  *at++ = ':';
  number(inDay % 60, 2);
  *at++ = ' ';
  number(year, 4);
  *at++ = ':';
  *at++ = ' ';
  return stamp;
}

/// Writes the parts as one line to standard error and, marked as an error and after its time stamp, to the log, right
/// after its last line. Safe in a signal handler.
void WriteEndLine(std::initializer_list<const char*> parts) {
  for (const char* part : parts) WriteAll(STDERR_FILENO, part);
  WriteAll(STDERR_FILENO, "\n");
  if (crashLogPath[0] == '\0') return;

  std::array<char, 256> line = {};
  size_t length = 0;
  const auto add = [&](const char* text) {
    for (; *text != '\0' && length < line.size(); ++text) line[length++] = *text;
  };
  add(StampOfNow().data());
  add("ERROR: ");
  for (const char* part : parts) add(part);
  add("\r\n");

  const int64_t end = logEnd.load();
  // Only into the file that the log wrote: whatever has been put in its place since, as a pipe that nobody reads or a
  // link to another file, is left alone.
  const int log = open(crashLogPath.data(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (end < 0 ? O_APPEND : 0));
  if (log < 0) return;
  struct stat status {};
  if (fstat(log, &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != logDevice.load() ||
      status.st_ino != logInode.load() || status.st_ino == 0) {
    close(log);
    return;
  }
  const ssize_t written = end < 0 ? write(log, line.data(), length) : pwrite(log, line.data(), length, end);
  if (end >= 0 && written > 0) logEnd.store(end + written);
  close(log);
}

/// Set while an end at once takes with it the copies of this program that the main thread has forked, such as the one
/// in which SDL shows a message box: left behind, it would stay on the screen.
std::atomic<bool> endsForkedCopies = false;

/// Whether a process runs this program. Safe in a signal handler.
bool RunsThisProgram(pid_t process) {
  std::array<char, 64> link = {};
  std::array<char, 4096> ours = {};
  std::array<char, 4096> theirs = {};
  const auto digits = std::to_chars(link.data() + 6, link.data() + link.size() - 5, process);
  std::memcpy(link.data(), "/proc/", 6);
  std::memcpy(digits.ptr, "/exe", 5);
  const ssize_t ourLength = readlink("/proc/self/exe", ours.data(), ours.size());
  const ssize_t theirLength = readlink(link.data(), theirs.data(), theirs.size());
  return ourLength > 0 && ourLength == theirLength && std::memcmp(ours.data(), theirs.data(), ourLength) == 0;
}

/// Kills the forked copies of this program among the main thread's children. Safe in a signal handler.
void EndForkedCopies() {
  std::array<char, 64> path = {};
  std::memcpy(path.data(), "/proc/self/task/", 16);
  const auto digits = std::to_chars(path.data() + 16, path.data() + path.size() - 10, getpid());
  std::memcpy(digits.ptr, "/children", 10);
  std::array<char, 4096> children = {};
  const int list = open(path.data(), O_RDONLY | O_CLOEXEC);
  if (list < 0) return;
  const ssize_t length = read(list, children.data(), children.size() - 1);
  close(list);
  for (const char* at = children.data(); length > 0 && at < children.data() + length;) {
    pid_t child = 0;
    const auto [end, error] = std::from_chars(at, children.data() + length, child);
    if (error != std::errc()) break;
    if (RunsThisProgram(child)) kill(child, SIGKILL);
    at = end + 1;
  }
}

void OnTermination(int signal, siginfo_t* info, void* context) {
  int none = 0;
  terminationSignal.compare_exchange_strong(none, signal);
  terminationCame.store(true);
  const struct sigaction& before = previous[signal];
  const bool endsAtOnce = !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_DFL;
  if (!endsAtOnce) return PassOn(signal, info, context);
  if (endsForkedCopies.load()) EndForkedCopies();
  WriteEndLine({"The game ended on ", FindName(signal), "."});
  sigaction(signal, &before, nullptr);
  raise(signal);
}

void OnCrash(int signal, siginfo_t* info, void* /*context*/) {
  WriteEndLine({"The game crashed on ", FindName(signal), "."});
  // What came before takes over: a fault comes again as the handler returns, a signal that was sent is sent again.
  sigaction(signal, &previous[signal], nullptr);
  if (info->si_code <= 0 || signal == SIGABRT) raise(signal);
}

constexpr const char* kDisorderlyEnd = "The game ended without going through its own end";

/// For a quick exit, and an exit where its code cannot be learnt.
void OnExitOfUnknownCode() {
  if (!endedInOrder.load()) WriteEndLine({kDisorderlyEnd, "."});
}

#if defined(__GLIBC__)
void OnExit(int exitCode, void* /*unused*/) {
  if (endedInOrder.load()) return;
  std::array<char, 16> code = {};
  std::to_chars(code.data(), code.data() + code.size() - 1, exitCode);
  WriteEndLine({kDisorderlyEnd, ", with exit code ", code.data(), "."});
}
#endif

void Install(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &previous[signal]);
}

}  // namespace

void NameSuddenEnd(const std::string& cause) { WriteEndLine({cause.c_str()}); }

std::string SignalName(int signal) {
  const char* name = FindName(signal);
  return name ? name : "signal " + std::to_string(signal);
}

void NoteTerminationSignals() {
  for (const NamedSignal& named : kTerminations) {
    struct sigaction current {};
    if (sigaction(named.number, nullptr, &current) != 0) continue;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;  // As under nohup.
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnTermination) continue;
    Install(named.number, OnTermination, SA_RESTART);
  }
}

int TakeTerminationSignal() { return terminationSignal.exchange(0); }

bool TerminationSignalCame() { return terminationCame.load(); }

void EndAtOnceOnTermination() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
  sigset_t before;
  // A handler reads what was there before, so none may run while it changes.
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnTermination) {
      if (!(previous[signal].sa_flags & SA_SIGINFO) && previous[signal].sa_handler == SIG_IGN) continue;
      previous[signal] = fallback;
    } else if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_IGN) {
      sigaction(signal, &fallback, nullptr);
    }
  }
  endsForkedCopies.store(true);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

namespace {

void MaskTerminationSignals(int how) {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
  pthread_sigmask(how, &ending, nullptr);
}

}  // namespace

void HoldTerminationSignals() { MaskTerminationSignals(SIG_BLOCK); }

void ReleaseTerminationSignals() { MaskTerminationSignals(SIG_UNBLOCK); }

void NoteCrashesIn(const std::string& logPath) {
  static bool installed = false;
  const size_t length = std::min(logPath.size(), crashLogPath.size() - 1);
  std::memcpy(crashLogPath.data(), logPath.data(), length);
  crashLogPath[length] = '\0';
  NoteLogFile(logPath);
  LearnLocalTimeOffset();
  if (std::exchange(installed, true)) return;

  stack_t alternate{};
  alternate.ss_sp = crashStack.data();
  alternate.ss_size = crashStack.size();
  sigaltstack(&alternate, nullptr);
  for (const NamedSignal& named : kCrashes) Install(named.number, OnCrash, SA_ONSTACK);
#if defined(__GLIBC__)
  on_exit(OnExit, nullptr);  // Unlike atexit, it learns the exit code.
#else
  std::atexit(OnExitOfUnknownCode);
#endif
  std::at_quick_exit(OnExitOfUnknownCode);
}

void NoteLogEnd(int64_t offset) {
  logEnd.store(offset);
  LearnLocalTimeOffset();
}

void NoteLogFile(const std::string& path) {
  struct stat status {};
  const bool there = !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  logDevice.store(there ? status.st_dev : 0);
  logInode.store(there ? status.st_ino : 0);
}

void NoteOrderlyEnd() { endedInOrder.store(true); }

}  // namespace host
