#include "engine/core/sound/soundinstance.h"

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/math/convert.h"
#include "engine/core/sound/sound.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/platform/audio/soundspooler.h"

namespace FH50 {

TSoundInstance::TSoundInstance(const std::shared_ptr<TSound>& sound, bool looping)
    : looping_(looping),
      group_(sound->GetGroup()),
      soundName_(sound->GetName()),
      lengthMs_(SaturateTo<uint32_t>(sound->GetLength() * 1000)),
      weakSound_(sound),
      strongSound_(GetSettingBool("warnondeadsound") ? nullptr : sound),
      clock_(CreateClock()),
      spooler_(std::make_unique<TSoundSpooler>(sound->GetDataSource(), looping, [this] { QueueEndNotice(); })) {}

TSoundInstance::~TSoundInstance() = default;

void TSoundInstance::Play(float fadeInSeconds) {
  SetPaused(TSoundManager::Instance()->IsPaused());
  if (!paused_) spooler_->Play(fadeInSeconds);
  clock_->Stop();
  clock_->Start();
}

void TSoundInstance::Stop(float fadeSeconds) {
  stopped_ = true;
  spooler_->Stop(fadeSeconds);
}

void TSoundInstance::SetPaused(bool paused) {
  if (stopped_) {
    if (paused) Stop();
    return;
  }
  if (paused == paused_) return;
  paused_ = paused;
  spooler_->Pause(paused);
  if (paused) {
    clock_->Pause();
  } else {
    clock_->Start();
  }
}

void TSoundInstance::SetVolume(float volume) { spooler_->SetVolume(volume); }

void TSoundInstance::Update() { spooler_->Fill(); }

bool TSoundInstance::IsDonePlaying() {
  const bool needsOwner = group_ != 0 || looping_;
  if (needsOwner && weakSound_.expired() && !spooler_->IsDone()) {
    LogFormat("TSoundInstance[%p:%s]::IsDonePlaying() notices no owner - calls Kill.", static_cast<const void*>(this),
              soundName_);
    Stop();
  }
  return spooler_->IsDone();
}

uint32_t TSoundInstance::GetPlayingTime() const { return clock_->GetTime(); }

void TSoundInstance::SetCallBack(TSoundCallBack* callback) {
  TSoundManager* manager = TSoundManager::Instance();
  if (!manager) return;
  // The data cannot end between these two steps, so the notice is queued exactly once.
  const TMutexLock lock(manager->GetLock());
  callback_ = callback;
  if (spooler_->IsAtEndOfData()) QueueEndNotice();
}

TSoundCallBack* TSoundInstance::GetCallBack() const { return callback_; }

void TSoundInstance::QueueEndNotice() {
  if (callback_) TSoundManager::Instance()->QueueCallBack({shared_from_this(), callback_, lengthMs_});
}

}  // namespace FH50
