#pragma once

// Threads, thread-local values, mutexes and condition variables come from the standard library. This is what it lacks.
namespace host {

enum class ThreadPriority { kIdle, kBelowNormal, kNormal, kAboveNormal };

/// Applies to the calling thread. Best effort: raising a priority usually needs a privilege.
void SetThreadPriority(ThreadPriority priority);

}  // namespace host
