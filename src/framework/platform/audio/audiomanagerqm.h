#pragma once

#include <list>
#include <map>
#include <memory>

#include "engine/core/sound/soundcallback.h"
#include "framework/platform/audio/audiomanager.h"

namespace FH50 {
class TSound;
}

/// Remembers, by name, the sounds that it fetched from the engine and the instances that it started.
class mtCAudioManagerQM final : public mtIAudioManager {
 public:
  mtCAudioManagerQM();

  void PlaySound(const mtCResourceFileName& name, bool loop, bool streamed, SoundGroup group) override;
  void PlayMusic(const mtCResourceFileName& name) override;
  TString GetMusicName() const override;

  void StopSound(const mtCResourceFileName& name) override;
  void StopVoice() override;
  void StopAll(bool keepMusic) override;
  bool IsPlaying(const mtCResourceFileName& name) const override;

  void SetGroupVolume(float volume, SoundGroup group) override;
  void SetMasterVolume(float volume) override;

 private:
  /// Hears of a sound's end seconds before the instance itself reports it.
  struct SCompleted final : FH50::TSoundCallBack {
    void OnSoundEvent(const std::shared_ptr<FH50::TSoundInstance>& /*instance*/, bool /*atEnd*/) override {
      notified = true;
    }

    bool notified = false;
  };

  struct SPlayingSound {
    bool IsIn(SoundGroup group) const;
    bool HasEnded() const;

    TString name;      ///< As the caller gave it.
    TString fileName;  ///< As the engine resolved it.
    std::shared_ptr<FH50::TSoundInstance> instance;
    SCompleted notifier;
  };

  /// Oldest first. A list, because the engine holds on to the address of each notifier.
  using Records = std::list<SPlayingSound>;

  std::shared_ptr<FH50::TSound> FetchSound(const TString& name, bool streamed, SoundGroup group);
  Records::const_iterator FindRecord(const mtCResourceFileName& name) const;
  /// Stops the sound and drops it from the cache too. Returns the next record.
  Records::iterator RemoveSound(Records::iterator record);

  std::map<TString, std::shared_ptr<FH50::TSound>> soundCache_;
  Records playing_;
  TString voiceName_;
};
