#pragma once

#include <memory>

namespace FH50 {

/// The engine's lock. The thread that holds it may take it again, and must give it back as often.
class TMutex {
 public:
  static constexpr int kWaitForever = -1;

  TMutex();
  ~TMutex();

  /// False when the time ran out.
  bool Lock(int timeoutMs = kWaitForever);
  /// Gives back one hold; does nothing on a thread that has none.
  void Unlock();
  /// How many holds the calling thread has.
  int HoldCount() const;

 private:
  struct TMutexData;
  std::unique_ptr<TMutexData> data_;
};

/// Holds a mutex for a scope.
class TMutexLock {
 public:
  [[nodiscard]] explicit TMutexLock(TMutex& mutex, int timeoutMs = TMutex::kWaitForever)
      : mutex_(mutex), locked_(mutex.Lock(timeoutMs)) {}
  TMutexLock(const TMutexLock&) = delete;
  TMutexLock& operator=(const TMutexLock&) = delete;
  ~TMutexLock() {
    if (locked_) mutex_.Unlock();
  }

  bool IsLocked() const { return locked_; }

 private:
  TMutex& mutex_;
  bool locked_;
};

/// Gives up every hold that the calling thread has on a mutex, until `Relock` or the end of the scope.
class TMutexUnlocker {
 public:
  [[nodiscard]] explicit TMutexUnlocker(TMutex& mutex);
  TMutexUnlocker(const TMutexUnlocker&) = delete;
  TMutexUnlocker& operator=(const TMutexUnlocker&) = delete;
  ~TMutexUnlocker() { Relock(); }

  void Relock();

 private:
  TMutex& mutex_;
  int released_;
};

}  // namespace FH50
