#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace FH50 {

/// Interleaved signed 16-bit samples.
struct PcmFormat {
  int sampleRate = 0;
  int channels = 0;

  bool operator==(const PcmFormat&) const = default;
};

/// Turns one stretch of samples into another format, as it is decoded: channels are averaged down, or the last one is
/// repeated, and the rate is changed by drawing a straight line between neighbouring frames.
class TPcmConverter {
 public:
  /// Makes output frames `firstFrame` up to `endFrame` of the stretch; its first input must then be the frame at which
  /// `firstFrame` starts (`InputFrameOf`).
  TPcmConverter(PcmFormat from, PcmFormat to, uint64_t firstFrame, uint64_t endFrame);

  /// The input frame under which an output frame starts.
  static uint64_t InputFrameOf(uint64_t outputFrame, PcmFormat from, PcmFormat to);
  /// How many output frames the stretch gives for so many input frames.
  static uint64_t OutputFramesOf(uint64_t inputFrames, PcmFormat from, PcmFormat to);

  /// Input that follows on from what came before; a partial frame is dropped.
  void Add(std::span<const int16_t> samples);
  /// No more input comes: the last frame stands in for the neighbour that it lacks.
  void Finish() { finished_ = true; }
  /// Writes as many whole output frames as there are input and room for, and returns how many samples it wrote.
  size_t Take(std::span<int16_t> destination);
  /// True once every output frame of the stretch was taken, or the input ended before them.
  bool IsDone() const;

 private:
  const int16_t* FrameAt(uint64_t inputFrame) const;

  PcmFormat from_;
  PcmFormat to_;
  uint64_t nextFrame_;
  uint64_t endFrame_;
  std::vector<int16_t> input_;
  uint64_t inputStart_;  ///< The frame that `input_` starts with.
  bool finished_ = false;
};

}  // namespace FH50
