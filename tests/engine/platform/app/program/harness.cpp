// The test harness library of the sample game.

#include <csignal>
#include <cstdlib>

/// SAMPLE_EARLY_SIGNAL names a signal that comes as the game starts, before it has a window.
extern "C" void TestHook(const char** commandLine) {
  *commandLine = "options=windowtitle=Hooked";
  if (const char* signal = std::getenv("SAMPLE_EARLY_SIGNAL")) std::raise(std::atoi(signal));
}
