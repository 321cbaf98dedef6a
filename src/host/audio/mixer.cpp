#include "host/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr int kLowestRate = 100;
constexpr int kHighestRate = 200000;

}  // namespace

class Mixer::RingVoice final : public Voice {
 public:
  RingVoice(std::shared_ptr<Roster> roster, const VoiceFormat& format)
      : roster_(std::move(roster)), format_(format), frameCount_(ring_.size() / format.channels) {
    const std::lock_guard lock(roster_->mutex);
    roster_->voices.push_back(this);
  }

  ~RingVoice() override {
    const std::lock_guard lock(roster_->mutex);
    std::erase(roster_->voices, this);
  }

  void Play() override {
    const std::lock_guard lock(roster_->mutex);
    playing_ = true;
  }

  void Stop() override {
    const std::lock_guard lock(roster_->mutex);
    playing_ = false;
  }

  VoiceCursors Cursors() const override {
    const std::lock_guard lock(roster_->mutex);
    const auto offset = static_cast<uint32_t>(frame_ * format_.channels * sizeof(int16_t));
    return {offset, offset};
  }

  Result Write(uint32_t offset, std::span<const uint8_t> bytes) override {
    if (offset > kRingBytes || bytes.size() > kRingBytes - offset) return Result::kInvalidArgument;
    const std::lock_guard lock(roster_->mutex);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(ring_.data()) + offset);
    return Result::kOk;
  }

  Result SetAttenuation(int attenuation) override {
    if (attenuation < kSilence || attenuation > 0) return Result::kInvalidArgument;
    const std::lock_guard lock(roster_->mutex);
    gain_ = attenuation == kSilence ? 0 : std::pow(10.0f, static_cast<float>(attenuation) / 2000);
    return Result::kOk;
  }

  /// Resamples by linear interpolation. The caller holds the roster's mutex.
  void AddTo(std::span<float> sum) {
    if (!playing_) return;
    const size_t channels = format_.channels;
    for (size_t i = 0; i + kChannels <= sum.size(); i += kChannels) {
      const int16_t* current = &ring_[frame_ * channels];
      const int16_t* next = &ring_[Wrapped(frame_ + 1) * channels];
      const float between = static_cast<float>(remainder_) / kSampleRate;
      const auto sample = [&](size_t channel) {
        return gain_ * (current[channel] + static_cast<float>(next[channel] - current[channel]) * between);
      };
      sum[i] += sample(0);
      sum[i + 1] += sample(channels - 1);

      remainder_ += format_.sampleRate;
      frame_ = Wrapped(frame_ + remainder_ / kSampleRate);
      remainder_ %= kSampleRate;
    }
  }

 private:
  // The frame count is a power of two.
  size_t Wrapped(size_t frame) const { return frame & (frameCount_ - 1); }

  const std::shared_ptr<Roster> roster_;
  const VoiceFormat format_;
  std::vector<int16_t> ring_ = std::vector<int16_t>(kRingBytes / sizeof(int16_t));
  const size_t frameCount_;
  /// The position is `frame_` + `remainder_` / `kSampleRate`, which never drifts.
  size_t frame_ = 0;
  int remainder_ = 0;
  float gain_ = 1;
  bool playing_ = false;
};

Result Mixer::CreateVoice(const VoiceFormat& format, std::unique_ptr<Voice>& voice) {
  if (format.channels < 1 || format.channels > kChannels) return Result::kInvalidArgument;
  if (format.sampleRate < kLowestRate || format.sampleRate > kHighestRate) return Result::kInvalidArgument;
  voice = std::make_unique<RingVoice>(roster_, format);
  return Result::kOk;
}

void Mixer::Mix(std::span<int16_t> samples) {
  sum_.assign(samples.size(), 0);
  {
    const std::lock_guard lock(roster_->mutex);
    for (RingVoice* voice : roster_->voices) voice->AddTo(sum_);
  }
  std::transform(sum_.begin(), sum_.end(), samples.begin(), [](float sample) {
    return static_cast<int16_t>(std::lrint(std::clamp<float>(sample, INT16_MIN, INT16_MAX)));
  });
}

}  // namespace host
