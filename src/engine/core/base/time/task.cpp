#include "engine/core/base/time/task.h"

#include <algorithm>
#include <utility>

namespace FH50 {

TaskList::~TaskList() {
  iterating_ = false;
  // A dying task may add another.
  while (!entries_.empty()) KillAll();
}

void TaskList::AddTask(TTask* task) { entries_.push_back({task, State::kLive}); }

bool TaskList::RemoveTask(TTask* task) {
  bool listed = false;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->task != task) continue;
    listed = true;
    if (entry->state == State::kRemoved) continue;
    if (iterating_) {
      entry->state = State::kRemoved;
    } else {
      entries_.erase(entry);
    }
    break;
  }
  return listed;
}

void TaskList::KillAll() {
  for (Entry& entry : entries_) {
    if (entry.state == State::kLive) entry.state = State::kKilled;
  }
  if (!iterating_) Sweep();
}

void TaskList::DoAll(TTaskPass pass) {
  // Entries are only marked during the pass, so the walk's iterators stay valid whatever the tasks do.
  const bool nested = std::exchange(iterating_, true);
  for (auto next = entries_.begin(); next != entries_.end();) {
    const Entry& entry = *next++;
    if (entry.state == State::kLive && entry.task->IsReady(pass) && !entry.task->DoTask()) Delete(entry.task);
  }
  iterating_ = nested;
  if (!iterating_) Sweep();
}

void TaskList::Delete(TTask* task) {
  for (Entry& entry : entries_) {
    if (entry.task == task) entry.state = State::kRemoved;
  }
  delete task;
}

void TaskList::Sweep() {
  // Searched afresh each time, since a task's destructor may change the list.
  const auto isKilled = [](const Entry& entry) { return entry.state == State::kKilled; };
  for (;;) {
    const auto killed = std::find_if(entries_.begin(), entries_.end(), isKilled);
    if (killed == entries_.end()) break;
    Delete(killed->task);
  }
  entries_.remove_if([](const Entry& entry) { return entry.state == State::kRemoved; });
}

}  // namespace FH50
