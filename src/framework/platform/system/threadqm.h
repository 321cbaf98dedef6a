#pragma once

#include "framework/platform/system/thread.h"

/// Runs the job to its end on the calling thread: jobs are short here, and they touch the game's data without locks.
class mtCThreadQM final : public mtIThread {
 public:
  void Start(const ThreadFunction& function) override { function(); }
  bool IsFinished() const override { return true; }
};
