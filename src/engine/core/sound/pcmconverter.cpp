#include "engine/core/sound/pcmconverter.h"

#include <algorithm>

namespace FH50 {

TPcmConverter::TPcmConverter(PcmFormat from, PcmFormat to, uint64_t firstFrame, uint64_t endFrame)
    : from_(from),
      to_(to),
      nextFrame_(firstFrame),
      endFrame_(endFrame),
      inputStart_(InputFrameOf(firstFrame, from, to)) {}

uint64_t TPcmConverter::InputFrameOf(uint64_t outputFrame, PcmFormat from, PcmFormat to) {
  return outputFrame * static_cast<uint64_t>(from.sampleRate) / static_cast<uint64_t>(to.sampleRate);
}

uint64_t TPcmConverter::OutputFramesOf(uint64_t inputFrames, PcmFormat from, PcmFormat to) {
  return inputFrames * static_cast<uint64_t>(to.sampleRate) / static_cast<uint64_t>(from.sampleRate);
}

void TPcmConverter::Add(std::span<const int16_t> samples) {
  const size_t channels = from_.channels;
  input_.insert(input_.end(), samples.begin(), samples.begin() + samples.size() / channels * channels);
}

const int16_t* TPcmConverter::FrameAt(uint64_t inputFrame) const {
  const uint64_t held = input_.size() / from_.channels;
  if (inputFrame >= inputStart_ + held) return nullptr;
  return &input_[(inputFrame - inputStart_) * from_.channels];
}

bool TPcmConverter::IsDone() const {
  return nextFrame_ >= endFrame_ || (finished_ && !FrameAt(InputFrameOf(nextFrame_, from_, to_)));
}

size_t TPcmConverter::Take(std::span<int16_t> destination) {
  const auto inChannels = static_cast<size_t>(from_.channels);
  const auto outChannels = static_cast<size_t>(to_.channels);
  const auto inRate = static_cast<uint64_t>(from_.sampleRate);
  const auto outRate = static_cast<uint64_t>(to_.sampleRate);
  size_t written = 0;
  while (nextFrame_ < endFrame_ && written + outChannels <= destination.size()) {
    const uint64_t place = nextFrame_ * inRate;
    const int16_t* here = FrameAt(place / outRate);
    const int16_t* next = FrameAt(place / outRate + 1);
    if (!here || (!next && !finished_)) break;
    if (!next) next = here;
    const float share = static_cast<float>(place % outRate) / static_cast<float>(outRate);
    const auto sample = [&](size_t channel) {
      return static_cast<float>(here[channel]) + (static_cast<float>(next[channel]) - here[channel]) * share;
    };
    for (size_t channel = 0; channel < outChannels; ++channel) {
      float value = 0;
      if (outChannels == 1) {
        for (size_t each = 0; each < inChannels; ++each) value += sample(each);
        value /= static_cast<float>(inChannels);
      } else {
        value = sample(std::min(channel, inChannels - 1));
      }
      destination[written++] = static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
    }
    ++nextFrame_;
  }
  // What lies behind the frame in use is not needed again.
  const uint64_t inUse = std::min<uint64_t>(nextFrame_ * inRate / outRate, inputStart_ + input_.size() / inChannels);
  if (inUse - inputStart_ > 4096) {
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>((inUse - inputStart_) * inChannels));
    inputStart_ = inUse;
  }
  return written;
}

}  // namespace FH50
