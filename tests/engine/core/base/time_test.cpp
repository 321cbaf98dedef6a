#include <gtest/gtest.h>

#include <functional>

#include "engine/core/base/time/animtask.h"
#include "support/steppedclock.h"

namespace FH50 {
namespace {

TEST(Clock, PausedTimeDoesNotCount) {
  support::SteppedClock time;
  const std::shared_ptr<TClock> clock = CreateClock();
  const auto after = [&](uint32_t milliseconds) {
    time.Advance(milliseconds);
    return clock->GetTime();
  };
  EXPECT_EQ(after(50), 0u);
  clock->SetTime(7);
  clock->Start();
  EXPECT_EQ(after(100), 100u);
  EXPECT_FALSE(clock->Pause());
  EXPECT_EQ(after(500), 100u);
  EXPECT_TRUE(clock->Pause());
  clock->Start();
  EXPECT_EQ(after(10), 110u);
  clock->Start();
  EXPECT_EQ(after(10), 120u);
  clock->Stop();
  EXPECT_EQ(after(10), 0u);
  clock->SetTime(0xFFFFFFFE);
  clock->Start();
  EXPECT_EQ(after(5), 3u);
}

/// Writes its letter to the journal when it runs, and "~" and its letter when it is deleted.
class NotedTask : public TTask {
 public:
  NotedTask(std::string& journal, char letter) : journal_(journal), letter_(letter) {}
  ~NotedTask() override { journal_ += {'~', letter_}; }

  bool DoTask() override {
    journal_ += letter_;
    const auto once = std::exchange(action, nullptr);
    return !once || once();
  }

  std::function<bool()> action;

 private:
  std::string& journal_;
  char letter_;
};

class Tasks : public testing::Test {
 protected:
  NotedTask* Add(char letter) {
    auto* task = new NotedTask(journal, letter);
    list.AddTask(task);
    return task;
  }

  std::string Pass() {
    list.DoAll(TTaskPass::kTimed);
    return std::exchange(journal, "");
  }

  std::string journal;
  TaskList list;
  NotedTask* a = Add('a');
  NotedTask* b = Add('b');
  NotedTask* c = Add('c');
};

TEST_F(Tasks, AFinishedTaskIsDeletedOnceEvenIfListedTwice) {
  list.AddTask(a);
  a->action = [] { return false; };
  EXPECT_EQ(Pass(), "a~abc");
  EXPECT_EQ(Pass(), "bc");
}

TEST_F(Tasks, AnAdditionRunsInTheSamePassUnlessTheLastTaskMadeIt) {
  a->action = [this] {
    Add('d')->action = [this] { return Add('e') != nullptr; };
    return true;
  };
  EXPECT_EQ(Pass(), "abcd");
  EXPECT_EQ(Pass(), "abcde");
}

TEST_F(Tasks, ARemovalDoesNotHitATaskAddedAtTheSameAddress) {
  a->action = [this] {
    EXPECT_TRUE(list.RemoveTask(b));
    list.AddTask(b);
    return true;
  };
  EXPECT_EQ(Pass(), "acb");
  EXPECT_EQ(Pass(), "acb");
}

TEST_F(Tasks, KillingDuringAPassDeletesEachOwnedTaskOnceAtItsEnd) {
  const std::unique_ptr<TTask> removed(b);
  list.AddTask(c);
  a->action = [this] {
    list.RemoveTask(b);
    list.KillAll();
    list.KillAll();
    journal += '.';
    return true;
  };
  EXPECT_EQ(Pass(), "a.~a~c");
  EXPECT_EQ(Pass(), "");
  EXPECT_FALSE(list.RemoveTask(b));
}

class CountingTask : public TAnimTask {
 public:
  using TAnimTask::TAnimTask;

  /// How often a timed pass animates the task.
  int Steps() {
    steps_ = 0;
    if (IsReady(TTaskPass::kTimed)) DoTask();
    return steps_;
  }

 private:
  bool Animate() override { return ++steps_ < 100; }

  int steps_ = 0;
};

TEST(AnimTask, FollowsItsTimerMode) {
  const struct {
    TTimerMode mode;
    uint32_t lateBy;
    int steps, dueIn;
  } cases[] = {
      {TTimerMode::kOnce, 30, 1, -30},      {TTimerMode::kFromNow, 30, 1, 100}, {TTimerMode::kFromDue, 30, 1, 70},
      {TTimerMode::kFromDue, 400, 1, -300}, {TTimerMode::kCatchUp, 0, 1, 100},  {TTimerMode::kCatchUp, 400, 4, 0},
      {TTimerMode::kCatchUp, 1500, 1, 100},
  };
  support::SteppedClock time;
  // The later start has the millisecond counter wrap on the way.
  for (const uint32_t start : {0u, 0xFFFFFF70}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << start << " " << static_cast<int>(c.mode) << " " << c.lateBy);
      const std::shared_ptr<TClock> clock = CreateClock();
      clock->Start();
      clock->SetTime(start);
      CountingTask task(clock);
      task.SetInterval(100, c.mode);
      time.Advance(99);
      EXPECT_EQ(task.Steps(), 0);
      time.Advance(1 + c.lateBy);
      EXPECT_EQ(task.Steps(), c.steps);
      EXPECT_EQ(-static_cast<int32_t>(task.TimeSinceDue()), c.dueIn);
    }
  }
}

TEST(AnimTask, ResetAndClockChangesKeepTheScheduleSound) {
  support::SteppedClock time;
  CountingTask task;
  task.SetInterval(0, TTimerMode::kCatchUp);
  time.Advance(10);
  EXPECT_EQ(task.Steps(), 1);

  task.SetFrameReady(true);
  EXPECT_TRUE(task.IsReady(TTaskPass::kFrame));
  task.Reset();
  EXPECT_FALSE(task.IsReady(TTaskPass::kFrame) || task.IsReady(TTaskPass::kTimed));

  task.SetInterval(200, TTimerMode::kFromDue);
  const std::shared_ptr<TClock> clock = CreateClock();
  task.SetClock(clock);
  time.Advance(500);
  clock->Start();
  time.Advance(199);
  EXPECT_EQ(task.Steps(), 0);
  time.Advance(1);
  EXPECT_EQ(task.Steps(), 1);
}

}  // namespace
}  // namespace FH50
