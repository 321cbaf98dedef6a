#pragma once

#include <functional>

using ThreadFunction = std::function<void()>;

/// Runs one job that may take a while.
class mtIThread {
 public:
  virtual ~mtIThread() = default;

  virtual void Start(const ThreadFunction& function) = 0;
  virtual bool IsFinished() const = 0;
};
