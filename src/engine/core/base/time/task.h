#pragma once

#include <list>

namespace FH50 {

/// The two passes over a task list in each frame: the frame pass before drawing, the timed pass after it.
enum class TTaskPass { kTimed = 0, kFrame = 1 };

/// A small piece of recurring work on the main thread.
class TTask {
 public:
  virtual ~TTask() = default;

  virtual bool IsReady(TTaskPass) { return true; }
  /// Does the work. Returning false ends the task: the list deletes it.
  virtual bool DoTask() = 0;
};

/// Runs tasks in the order they were added. A running task may add and remove tasks, itself included, or kill them
/// all, but must not start a pass over its own list. Main thread only.
class TaskList {
 public:
  TaskList() = default;
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;
  ~TaskList();

  /// The list owns the task until it is removed, and deletes it when it ends or is killed. (Not a `unique_ptr`,
  /// because a task may be listed twice, and an owner that always removes its task in time may lend it.)
  void AddTask(TTask* task);
  /// Hands the task back to the caller, who may delete it at once, even during a pass. False when it is not listed.
  bool RemoveTask(TTask* task);
  /// Deletes every task. During a pass no further task runs, and they are deleted when it ends.
  void KillAll();
  /// One pass. A task added meanwhile runs in it too, unless it was the last task that added it.
  void DoAll(TTaskPass pass);

 private:
  enum class State { kLive, kRemoved, kKilled };
  struct Entry {
    TTask* task;
    State state;
  };

  void Delete(TTask* task);
  void Sweep();

  std::list<Entry> entries_;
  bool iterating_ = false;
};

}  // namespace FH50
