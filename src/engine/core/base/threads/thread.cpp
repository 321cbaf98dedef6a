#include "engine/core/base/threads/thread.h"

#include <thread>

#include "host/system/thread.h"

namespace FH50 {
namespace {

std::atomic<uint32_t> lastThreadIndex = 0;
thread_local uint32_t threadIndex = 0;

void ApplyPriority(TThreadPriority priority) {
  switch (priority) {
    case TThreadPriority::kIdle: return host::SetThreadPriority(host::ThreadPriority::kIdle);
    case TThreadPriority::kBelowNormal: return host::SetThreadPriority(host::ThreadPriority::kBelowNormal);
    case TThreadPriority::kAboveNormal: return host::SetThreadPriority(host::ThreadPriority::kAboveNormal);
    case TThreadPriority::kNormal: return;
  }
}

}  // namespace

struct TThread::TThreadData {
  std::thread thread;
  std::atomic<bool> stop = false;
};

TThread::TThread() : data_(std::make_unique<TThreadData>()) {}

TThread::~TThread() { Stop(); }

void TThread::Start(TThreadPriority priority) {
  Stop();
  data_->thread = std::thread([this, priority] {
    AssignThreadIndex();
    ApplyPriority(priority);
    Run(data_->stop);
  });
}

void TThread::Stop() {
  if (data_->thread.joinable()) {
    RequestStop();
    data_->thread.join();
  }
  data_->stop = false;
}

void TThread::RequestStop() { data_->stop = true; }

bool TThread::IsStopRequested() const { return data_->stop; }

void AssignThreadIndex() { threadIndex = ++lastThreadIndex; }

uint32_t GetThreadIndex() { return threadIndex; }

}  // namespace FH50
