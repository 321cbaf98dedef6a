#include "host/system/thread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace host {
namespace {

/// Relative to the process.
int Niceness(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::kIdle: return 19;
    case ThreadPriority::kBelowNormal: return 5;
    case ThreadPriority::kAboveNormal: return -5;
    default: return 0;
  }
}

}  // namespace

void SetThreadPriority(ThreadPriority priority) {
  // Linux keeps a niceness for each thread.
  setpriority(PRIO_PROCESS, gettid(), getpriority(PRIO_PROCESS, getpid()) + Niceness(priority));
}

}  // namespace host
