#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace FH50 {

enum class TThreadPriority { kIdle = -2, kBelowNormal = -1, kNormal = 0, kAboveNormal = 1 };

/// The base of the engine's worker threads. Call `Stop` before the derived object goes (its destructor is a good
/// place): the one in this destructor comes too late for a `Run` that uses the derived members.
class TThread {
 public:
  TThread();
  virtual ~TThread();

  /// Runs `Run` on a new thread with a new thread index. A run that is still going is stopped first.
  void Start(TThreadPriority priority = TThreadPriority::kNormal);
  /// Asks the thread to stop and waits until it has; it can then be started again. Harmless when it is not running.
  void Stop();
  /// Sets the stop flag. A thread that can block overrides this to wake itself too.
  virtual void RequestStop();
  bool IsStopRequested() const;

 protected:
  /// The thread's work. It must return once `stop` is true.
  virtual void Run(const std::atomic<bool>& stop) = 0;

 private:
  struct TThreadData;
  std::unique_ptr<TThreadData> data_;
};

/// Gives the calling worker thread the next index, counting from 1. Indices are never used again.
void AssignThreadIndex();

/// 0 on the main thread, and on any other thread that was given no index.
uint32_t GetThreadIndex();

}  // namespace FH50
