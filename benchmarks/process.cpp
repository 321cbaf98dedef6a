#include "process.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "benchmarks.h"
#include "support/tempfolder.h"

namespace bench {
namespace {

constexpr int kStarts = 20;
constexpr double kKibibyte = 1024;

void RunToEnd(std::string_view builtProgram) {
  std::string path = support::BuildPath(builtProgram);
  char* const arguments[] = {path.data(), nullptr};
  pid_t child = 0;
  int status = 0;
  Require(posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
              waitpid(child, &status, 0) == child && status == 0,
          "run a program to its first frame");
}

double PeakMebibytesOf(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss / kKibibyte;
}

}  // namespace

double PeakMebibytes() { return PeakMebibytesOf(RUSAGE_SELF); }

double PeakMebibytesOfFloor() {
  RunToEnd("bin/bareprogram");
  return PeakMebibytesOf(RUSAGE_CHILDREN);
}

double AllocatedMebibytes() {
  const struct mallinfo2 heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / kKibibyte / kKibibyte;
}

Figures Start() {
  const support::TempFolder home;
  for (const char* variable : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) setenv(variable, home.Path().c_str(), 1);
  setenv("LD_PRELOAD", support::BuildPath("bin/libfirstframe.so").c_str(), 1);
  return Compare(
      kStarts, [] { return Time([] { RunToEnd("trailwarden"); }); },
      [] { return Time([] { RunToEnd("bin/bareprogram"); }); });
}

}  // namespace bench
