#pragma once

#include "framework/platform/files/resourcefilename.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"

enum class SoundGroup {
  kEffects = 0,
  kMusic = 1,  ///< Music and movie soundtracks.
  kVoice = 2,  ///< Only for PlaySound: plays among the effects, and is the line that StopVoice stops.
};

/// The framework's door to sound. Volumes run from 0 to 1. A sound that cannot be loaded is passed over.
class mtIAudioManager {
 public:
  virtual ~mtIAudioManager() = default;

  /// Starts the sound, beside any instance of it that already plays. While a name is cached it keeps the group and the
  /// streaming of its first play.
  virtual void PlaySound(const mtCResourceFileName& name, bool loop, bool streamed, SoundGroup group) = 0;
  /// Plays a short sound once, from memory.
  void PlayEffect(const mtCResourceFileName& name) { PlaySound(name, false, false, SoundGroup::kEffects); }
  /// Loops the track in place of the present one; the present track itself plays on undisturbed.
  virtual void PlayMusic(const mtCResourceFileName& name) = 0;
  /// Empty when there is no music.
  virtual TString GetMusicName() const = 0;

  /// Stops the oldest sound whose name contains the given one.
  virtual void StopSound(const mtCResourceFileName& name) = 0;
  virtual void StopVoice() = 0;
  virtual void StopAll(bool keepMusic) = 0;
  /// Whether the oldest sound whose name contains the given one still plays.
  virtual bool IsPlaying(const mtCResourceFileName& name) const = 0;

  virtual void SetGroupVolume(float volume, SoundGroup group) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  /// Called every tick.
  virtual void Update(int /*elapsedMs*/) {}
};

inline Service<mtIAudioManager> gAudioManager;

void CreateAudioManager();
