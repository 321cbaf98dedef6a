#include <gtest/gtest.h>

#include <future>

#include "engine/core/base/threads/mutex.h"
#include "engine/core/base/threads/semaphore.h"
#include "engine/core/base/threads/thread.h"

namespace FH50 {
namespace {

class Worker : public TThread {
 public:
  void RequestStop() override {
    TThread::RequestStop();
    wake_.Release();
  }

  std::vector<uint32_t> indices;

 private:
  void Run(const std::atomic<bool>& stop) override {
    wake_.Acquire();
    if (stop) indices.push_back(GetThreadIndex());
  }

  TQmSemaphore wake_;
};

bool IsFreeForOthers(TMutex& mutex) {
  return std::async(std::launch::async, [&mutex] { return TMutexLock(mutex, 0).IsLocked(); }).get();
}

TEST(Thread, StopWakesItAndEachRunGetsANewIndex) {
  Worker worker;
  worker.Stop();
  for (const TThreadPriority priority : {TThreadPriority::kNormal, TThreadPriority::kBelowNormal}) {
    worker.Start(priority);
    worker.Stop();
    EXPECT_FALSE(worker.IsStopRequested());
  }
  ASSERT_EQ(worker.indices.size(), 2u);
  EXPECT_GT(worker.indices[0], GetThreadIndex());
  EXPECT_GT(worker.indices[1], worker.indices[0]);
}

TEST(Mutex, TheUnlockerGivesUpEveryHoldAndTakesThemBack) {
  TMutex mutex;
  {
    const TMutexLock outer(mutex);
    const TMutexLock inner(mutex);
    EXPECT_FALSE(IsFreeForOthers(mutex));
    {
      const TMutexUnlocker unlocker(mutex);
      EXPECT_TRUE(IsFreeForOthers(mutex));
    }
    EXPECT_EQ(mutex.HoldCount(), 2);
  }
  EXPECT_TRUE(IsFreeForOthers(mutex));
}

TEST(Mutex, AThreadCannotReleaseAnothersHold) {
  TMutex mutex;
  const TMutexLock lock(mutex);
  std::thread([&mutex] {
    const TMutexUnlocker unlocker(mutex);
    mutex.Unlock();
    EXPECT_FALSE(mutex.Lock(0));
  }).join();
  EXPECT_EQ(mutex.HoldCount(), 1);
}

}  // namespace
}  // namespace FH50
