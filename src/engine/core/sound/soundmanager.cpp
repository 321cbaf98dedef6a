#include "engine/core/sound/soundmanager.h"

#include <utility>

#include "engine/core/base/threads/thread.h"
#include "engine/core/sound/soundcallback.h"
#include "engine/core/sound/soundinstance.h"
#include "engine/platform/audio/soundmanagerdata.h"
#include "host/system/clock.h"

namespace FH50 {
namespace {

TSoundManager* theManager = nullptr;

/// False when the notice is not due yet. One that has lost its sound or its receiver is settled without a call.
bool Deliver(const TSoundCallBackRecord& record) {
  if (!record.instance || !record.instance->GetSoundRef() || !record.callback) return true;
  if (record.delayMs > record.instance->GetPlayingTime()) return false;
  if (record.delayMs == 0) {
    record.callback->NotifyNow(record.instance);
  } else {
    record.callback->NotifyAtEnd(record.instance);
  }
  return true;
}

}  // namespace

class TSoundThread final : public TThread {
 public:
  TSoundThread() { Start(); }
  ~TSoundThread() override { Stop(); }

 private:
  static constexpr uint32_t kTickMs = 30;

  void Run(const std::atomic<bool>& stop) override {
    while (!stop) {
      host::Use<host::Clock>().Sleep(kTickMs);
      TSoundManager::Instance()->Update();
    }
  }
};

TSoundManager* TSoundManager::Instance() { return theManager; }

void TSoundManager::OnMoveStep() {
  if (theManager && std::exchange(theManager->dispatchAtNextStep_, !theManager->dispatchAtNextStep_)) {
    theManager->DispatchCallBacks();
  }
}

TSoundManager::TSoundManager() : device_(std::make_unique<TSoundManagerData>()) {
  theManager = this;
  thread_ = std::make_unique<TSoundThread>();
}

TSoundManager::~TSoundManager() {
  thread_.reset();
  StopGroup(kAllGroups);
  pending_.clear();
  device_.reset();
  theManager = nullptr;
}

void TSoundManager::SetMasterVolume(float volume) {
  const TMutexLock lock(lock_);
  masterVolume_ = volume;
  ReapplyVolumes();
}

void TSoundManager::SetGroupVolume(int group, float volume) {
  const TMutexLock lock(lock_);
  groupVolumes_[group] = volume;
  ReapplyVolumes();
}

float TSoundManager::GetGroupVolume(int group) const {
  // Only the main thread writes the volumes, so it need not wait here for a decode to end.
  const auto entry = groupVolumes_.find(group);
  return group == kAllGroups || entry == groupVolumes_.end() ? masterVolume_ : masterVolume_ * entry->second;
}

float TSoundManager::ComputeGroupVolume(int group) const {
  const TMutexLock lock(lock_);
  const auto entry = groupVolumes_.find(group);
  return masterVolume_ * (entry == groupVolumes_.end() ? 1 : entry->second);
}

void TSoundManager::ReapplyVolumes() {
  for (const auto& instance : instances_) instance->SetVolume(ComputeGroupVolume(instance->GetGroup()));
}

void TSoundManager::StopGroup(int group) {
  const TMutexLock lock(lock_);
  std::erase_if(instances_, [group](const auto& instance) {
    if (group != kAllGroups && instance->GetGroup() != group) return false;
    instance->Stop();
    return true;
  });
}

void TSoundManager::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused) return;
  const TMutexLock lock(lock_);
  for (const auto& instance : instances_) instance->SetPaused(paused);
}

void TSoundManager::AddInstance(std::shared_ptr<TSoundInstance> instance) {
  const TMutexLock lock(lock_);
  if (instance) instances_.insert(std::move(instance));
}

void TSoundManager::Update() {
  const TMutexLock lock(lock_);
  std::erase_if(instances_, [](const auto& instance) { return instance->IsDonePlaying(); });
  ReapplyVolumes();
  for (const auto& instance : instances_) instance->Update();
}

void TSoundManager::QueueCallBack(TSoundCallBackRecord record) {
  const TMutexLock lock(lock_);
  pending_.push_back(std::move(record));
}

void TSoundManager::RemoveCallBack(const TSoundCallBack* callback) {
  const TMutexLock lock(lock_);
  for (const auto& instance : instances_) {
    if (instance->GetCallBack() == callback) instance->SetCallBack(nullptr);
  }
  for (TSoundCallBackRecord& record : pending_) {
    if (record.callback == callback) record.callback = nullptr;
  }
}

void TSoundManager::DispatchCallBacks() {
  const TMutexLock lock(lock_);
  for (size_t left = pending_.size(); left > 0 && !pending_.empty(); --left) {
    TSoundCallBackRecord record = std::move(pending_.front());
    pending_.pop_front();

    TMutexUnlocker unlocked(lock_);
    const bool settled = Deliver(record);
    unlocked.Relock();
    if (!settled) pending_.push_back(std::move(record));
  }
}

}  // namespace FH50
