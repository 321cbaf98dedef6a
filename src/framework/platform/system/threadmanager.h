#pragma once

#include <map>
#include <memory>

#include "framework/platform/service.h"
#include "framework/platform/system/thread.h"

/// Starts jobs and tells, by id, whether they have finished.
class mtCThreadManager {
 public:
  /// Returns the job's id; ids count up from 0. On this platform the job has run to its end, on the calling thread, by
  /// the time this returns.
  int StartThread(const ThreadFunction& function);
  /// An unknown id counts as finished.
  bool IsThreadFinished(int id) const;
  /// Forgets the finished jobs. Called once a tick.
  void Update();

 private:
  std::map<int, std::unique_ptr<mtIThread>> threads_;
  int nextId_ = 0;
};

inline Service<mtCThreadManager> gThreadManager;
