#include "host/system/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <span>
#include <utility>

namespace host {
namespace {

struct NamedSignal {
  int number;
  const char* name;
};

constexpr NamedSignal kTerminations[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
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

/// A signal handler may not allocate, so the log's path lives here.
std::array<char, 4096> crashLogPath = {};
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

void OnTermination(int signal, siginfo_t* info, void* context) {
  int none = 0;
  terminationSignal.compare_exchange_strong(none, signal);
  const struct sigaction& before = previous[signal];
  const bool endsAtOnce = !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_DFL;
  if (!endsAtOnce) return PassOn(signal, info, context);
  sigaction(signal, &before, nullptr);
  raise(signal);
}

void WriteAll(int descriptor, const char* text) {
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = write(descriptor, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

void OnCrash(int signal, siginfo_t* info, void* /*context*/) {
  const char* name = FindName(signal);
  WriteAll(STDERR_FILENO, "The game crashed on ");
  WriteAll(STDERR_FILENO, name);
  WriteAll(STDERR_FILENO, ".\n");
  if (crashLogPath[0] != '\0') {
    const int log = open(crashLogPath.data(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (log >= 0) {
      WriteAll(log, "ERROR: The game crashed on ");
      WriteAll(log, name);
      WriteAll(log, ".\r\n");
      close(log);
    }
  }
  // What came before takes over: a fault comes again as the handler returns, a signal that was sent is sent again.
  sigaction(signal, &previous[signal], nullptr);
  if (info->si_code <= 0 || signal == SIGABRT) raise(signal);
}

void Install(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &previous[signal]);
}

}  // namespace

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

void NoteCrashesIn(const std::string& logPath) {
  static bool installed = false;
  const size_t length = std::min(logPath.size(), crashLogPath.size() - 1);
  std::memcpy(crashLogPath.data(), logPath.data(), length);
  crashLogPath[length] = '\0';
  if (std::exchange(installed, true)) return;

  stack_t alternate{};
  alternate.ss_sp = crashStack.data();
  alternate.ss_size = crashStack.size();
  sigaltstack(&alternate, nullptr);
  for (const NamedSignal& named : kCrashes) Install(named.number, OnCrash, SA_ONSTACK);
}

}  // namespace host
