#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "host/audio/audiosystem.h"

namespace host {

/// Sums voices into one stream, for whoever pulls it. No lock here is held for longer than a copy or a mix takes.
class Mixer final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  Result CreateVoice(const VoiceFormat& format, std::unique_ptr<Voice>& voice) override;

  /// Fills `samples` with left and right pairs and moves the playing voices on. One thread at a time.
  void Mix(std::span<int16_t> samples);

 private:
  class RingVoice;

  /// Shared with the voices, which enter and remove themselves.
  struct Roster {
    std::mutex mutex;
    std::vector<RingVoice*> voices;
  };

  std::shared_ptr<Roster> roster_ = std::make_shared<Roster>();
  std::vector<float> sum_;
};

}  // namespace host
