#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/platform/audio/audiomanager.h"

namespace support {

/// An audio manager that only writes down what it is asked for: `auto& audio = gAudioManager.Create<RecordingAudio>()`.
/// Its effects end at once, and its music plays until it is stopped.
class RecordingAudio final : public mtIAudioManager {
 public:
  void PlaySound(const mtCResourceFileName& name, bool /*loop*/, bool /*streamed*/, SoundGroup /*group*/) override {
    played.push_back(name.GetName().Str());
  }
  void PlayMusic(const mtCResourceFileName& name) override { music = name.GetName(); }
  TString GetMusicName() const override { return music; }
  void StopSound(const mtCResourceFileName& /*name*/) override {}
  void StopVoice() override { ++voiceStops; }
  void StopAll(bool keepMusic) override {
    if (!keepMusic) music = {};
  }
  bool IsPlaying(const mtCResourceFileName& name) const override { return music.Contains(name.GetName()); }
  void SetGroupVolume(float volume, SoundGroup group) override { groupVolumes[group] = volume; }
  void SetMasterVolume(float volume) override { masterVolume = volume; }

  std::vector<std::string> played;
  int voiceStops = 0;
  TString music;
  std::map<SoundGroup, float> groupVolumes;
  float masterVolume = 1.0f;
};

}  // namespace support
