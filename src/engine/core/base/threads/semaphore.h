#pragma once

#include <memory>

namespace FH50 {

/// A counting semaphore that starts at 0.
class TQmSemaphore {
 public:
  TQmSemaphore();
  ~TQmSemaphore();

  /// Adds one unit.
  void Release();
  /// Waits for a unit and takes it.
  void Acquire();

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace FH50
