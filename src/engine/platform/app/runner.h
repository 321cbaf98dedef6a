#pragma once

#include <memory>

#include "engine/platform/app/gamecallbacks.h"

namespace FH50 {

class TScriptWatch;

/// Raises the number of files that the process may have open to what the game may need, where the system lets it.
/// False, and said on standard error, when that is not so: every step after it would fail for that reason alone, and
/// blame what it could not open. A program calls it first, and ends with 1 on false; RunApplication checks it too. From
/// then on a file that may not grow any more fails its write, as on a full disk, in place of ending the process.
bool HasRoomForItsFiles();

/// The engine's entry point: starts the engine, runs the main loop, shuts down and returns the process's exit code.
/// The caller has loaded the settings file. Unless `allowMultiple` is set or the command line allows it, a second copy
/// of the program raises the first one's window and returns 0 without calling the game.
int RunApplication(const char* commandLine, const TGameCallbacks& callbacks, bool allowMultiple);

/// The three phases of RunApplication, for a caller that paces the frames itself. One may be running at a time.
class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  /// Builds the engine, calls the init callback and enters the main loop. False when there are no frames to run.
  bool Start(const char* commandLine, const TGameCallbacks& callbacks, bool allowMultiple);
  /// Delivers the waiting messages and events, then runs one frame. False once the main loop has ended.
  bool RunFrame();
  /// Calls the shutdown callback, tears the engine down and returns the exit code. Later calls only return the code.
  int Finish();

 private:
  std::unique_ptr<TScriptWatch> scriptWatch_;  ///< From the first script to the end.
  bool engineBuilt_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

}  // namespace FH50
