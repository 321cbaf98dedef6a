#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"

namespace FH50 {

class TClock;
class TSound;
class TSoundCallBack;
class TSoundSpooler;

/// One playing copy of a sound, made by `TSound::Play`. Once done it never plays again.
///
/// It keeps its sound alive, unless the setting "warnondeadsound" is on: then it stops, with a log line, when everybody
/// else has let go of the sound. Sounds of group 0 that do not loop are left to finish even so.
class TSoundInstance : public std::enable_shared_from_this<TSoundInstance> {
 public:
  /// The sound must be loaded.
  TSoundInstance(const std::shared_ptr<TSound>& sound, bool looping);
  ~TSoundInstance();

  /// Starts from the beginning, held if the sound manager is paused.
  void Play(float fadeInSeconds);
  void Stop(float fadeSeconds = 0);
  /// A pause cuts a fade-out short.
  void SetPaused(bool paused);
  /// The sound manager sets this again at every tick.
  void SetVolume(float volume);
  /// One streaming step, for the sound thread.
  void Update();

  /// True after a stop, or some seconds after the end was heard; a callback is more prompt. Without a sound device
  /// only a stop ends an instance.
  bool IsDonePlaying();
  bool IsLooping() const { return looping_; }
  int GetGroup() const { return group_; }
  /// Null when the sound has gone.
  std::shared_ptr<TSound> GetSoundRef() const { return weakSound_.lock(); }
  /// In milliseconds, pauses left out.
  uint32_t GetPlayingTime() const;

  /// Names the receiver that is told when the sound has played for its length; null for none. A looping sound never
  /// tells.
  void SetCallBack(TSoundCallBack* callback);
  TSoundCallBack* GetCallBack() const;

 private:
  void QueueEndNotice();

  const bool looping_;
  const int group_;
  const TString soundName_;
  const uint32_t lengthMs_;
  const std::weak_ptr<TSound> weakSound_;
  const std::shared_ptr<TSound> strongSound_;
  const std::shared_ptr<TClock> clock_;
  const std::unique_ptr<TSoundSpooler> spooler_;
  std::atomic<TSoundCallBack*> callback_ = nullptr;
  std::atomic<bool> stopped_ = false;
  bool paused_ = false;
};

}  // namespace FH50
