#pragma once

#include <cstdint>
#include <vector>

#include "host/audio/mixer.h"

namespace support {

/// The host's sound hardware while it lives: the real mixer, which plays only when the test pulls samples.
class OfflineAudio final : public host::AudioSystem {
 public:
  /// Read when the output is opened.
  bool hasDevice = true;
  /// A failure here is the answer to every request for a voice.
  host::Result voiceResult = host::Result::kOk;

  /// The next left and right pairs, at 44,100 a second.
  std::vector<int16_t> Pull(size_t frames) {
    std::vector<int16_t> samples(frames * host::Mixer::kChannels);
    mixer_.Mix(samples);
    return samples;
  }

  host::Result Open(std::unique_ptr<host::AudioOutput>& output) override {
    if (!hasDevice) return host::Result::kNoSoundDriver;
    output = std::make_unique<Output>(*this);
    return host::Result::kOk;
  }

  host::AudioDescription Describe() override { return {"offline", "Test mixer"}; }

 private:
  class Output final : public host::AudioOutput {
   public:
    explicit Output(OfflineAudio& owner) : owner_(owner) {}

    host::Result CreateVoice(const host::VoiceFormat& format, std::unique_ptr<host::Voice>& voice) override {
      return Failed(owner_.voiceResult) ? owner_.voiceResult : owner_.mixer_.CreateVoice(format, voice);
    }

   private:
    OfflineAudio& owner_;
  };

  host::Mixer mixer_;
  host::Substitution<host::AudioSystem> substitution_{*this};
};

}  // namespace support
