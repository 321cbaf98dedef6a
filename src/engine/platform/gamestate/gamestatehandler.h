#pragma once

namespace FH50 {

/// Watches the game state and answers questions about it. All texts are UTF-8.
///
/// This header is also the whole interface of a plug-in module: a shared library whose name contains ".qmmod" and
/// which exports
///
///     extern "C" FH50::TGameStateHandler* CreateHandler();  // null refuses to run
///     extern "C" void DestroyHandler(FH50::TGameStateHandler*);
///
/// Modules depend on the order of the virtual functions, so it must not change.
class TGameStateHandler {
 public:
  virtual ~TGameStateHandler() = default;

  /// A state was set. True hides the change from the handlers after this one.
  virtual bool StateChanged(const char* name, const char* value) = 0;
  /// A state is being read. Returns the value to hand on, which must stay valid until the next call.
  virtual const char* Query(const char* /*name*/, const char* value) { return value; }
  virtual bool QueryRestartMode() { return false; }
  virtual bool QueryJumpToMenu() { return false; }
  virtual bool QueryMuteGame() { return false; }
  virtual bool QueryWaitForHost() { return false; }
  /// Called once, just before the game state deletes the handler. A module's own object is not told.
  virtual void Shutdown() { shutDown_ = true; }

  bool IsShutDown() const { return shutDown_; }

 private:
  bool shutDown_ = false;
};

}  // namespace FH50
