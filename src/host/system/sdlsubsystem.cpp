#include "host/system/sdlsubsystem.h"

#include <csignal>

#include "host/system/signals.h"

namespace host {
namespace {

void TreatHangUpAsTermination() {
  struct sigaction termination {};
  struct sigaction hangUp {};
  if (sigaction(SIGTERM, nullptr, &termination) != 0 || sigaction(SIGHUP, nullptr, &hangUp) != 0) return;
  if (termination.sa_handler == SIG_DFL || termination.sa_handler == SIG_IGN || hangUp.sa_handler != SIG_DFL) return;
  hangUp.sa_handler = [](int) { std::raise(SIGTERM); };
  sigemptyset(&hangUp.sa_mask);
  hangUp.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangUp, nullptr);
}

}  // namespace

void NoteSdlTerminationSignals() {
  TreatHangUpAsTermination();
  NoteTerminationSignals();
  // A signal that came in the start, before SDL had its handlers in place, ends the game as any other does.
  ReleaseTerminationSignals();
}

}  // namespace host
