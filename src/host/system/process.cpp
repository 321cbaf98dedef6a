#include "host/system/process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "host/system/signals.h"

namespace host {
namespace {

class SystemLauncher final : public Launcher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
    const std::optional<pid_t> child = Spawn(program, arguments);
    if (!child) return false;
    Keep(*child);
    return true;
  }

  bool StartAndCheck(const std::string& program, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds patience) override {
    const std::optional<pid_t> child = Spawn(program, arguments);
    if (!child) return false;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      int status = 0;
      if (waitpid(*child, &status, WNOHANG) == *child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Keep(*child);
    return true;
  }

 private:
  static std::optional<pid_t> Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // An ignored signal stays ignored across exec: the program would not end as it expects on a broken pipe.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t restored;
    sigemptyset(&restored);
    for (const int signal : {SIGPIPE, SIGXFSZ}) sigaddset(&restored, signal);
    posix_spawnattr_setsigdefault(&attributes, &restored);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) return std::nullopt;
    return child;
  }

  /// Reaps, now and at later starts, the children that have ended.
  void Keep(pid_t child) {
    const std::lock_guard lock(mutex_);
    std::erase_if(children_, [](pid_t running) { return waitpid(running, nullptr, WNOHANG) != 0; });
    children_.push_back(child);
  }

  std::mutex mutex_;
  /// Those not yet seen to have ended.
  std::vector<pid_t> children_;
};

}  // namespace

Launcher& Launcher::Native() {
  static SystemLauncher launcher;
  return launcher;
}

void EndProcessAtOnce(int exitCode) {
  NoteOrderlyEnd();
  _exit(exitCode);
}

int GetProcessId() { return getpid(); }

int64_t RaiseOpenFileLimit(int64_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  const auto asNumber = [](rlim_t value) { return value == RLIM_INFINITY ? INT64_MAX : static_cast<int64_t>(value); };
  if (asNumber(limit.rlim_cur) >= wanted) return asNumber(limit.rlim_cur);
  const rlim_t raised = std::min<rlim_t>(limit.rlim_max, static_cast<rlim_t>(wanted));
  if (raised > limit.rlim_cur) {
    limit.rlim_cur = raised;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 && getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  }
  return asNumber(limit.rlim_cur);
}

void FailWritesBeyondTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

void FailWritesToAPipeWithoutAReader() { std::signal(SIGPIPE, SIG_IGN); }

bool IsProcessRunning(int process) { return kill(process, 0) == 0 || errno == EPERM; }

bool IsProcessRunningProgram(int process, const std::string& program) {
  if (!IsProcessRunning(process)) return false;
  std::error_code error;
  std::string running = std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error).string();
  // Another user's process, or a system without /proc, does not say what it runs.
  if (error) return error != std::errc::no_such_file_or_directory || IsProcessRunning(process);
  constexpr std::string_view kReplaced = " (deleted)";
  if (running.ends_with(kReplaced)) running.resize(running.size() - kReplaced.size());
  return std::filesystem::path(running).filename() == std::filesystem::path(program).filename();
}

std::string JoinCommandLine(int argc, const char* const* argv) {
  const std::string folderOption = "-wd=";
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument.starts_with(folderOption) && !argument.starts_with(folderOption + '"') &&
        argument.find(' ') != std::string::npos) {
      argument.insert(folderOption.size(), 1, '"');
      argument += '"';
    }
    if (i > 1) line += ' ';
    line += argument;
  }
  return line;
}

}  // namespace host
