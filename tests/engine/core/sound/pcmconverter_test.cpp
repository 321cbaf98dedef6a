#include "engine/core/sound/pcmconverter.h"

#include <gmock/gmock.h>

namespace FH50 {
namespace {

using testing::ElementsAreArray;

/// All that the converter makes of `input`, given in pieces of `piece` samples, taken as it comes.
std::vector<int16_t> Converted(PcmFormat from, PcmFormat to, const std::vector<int16_t>& input, size_t piece,
                               uint64_t firstFrame = 0) {
  const uint64_t frames = input.size() / from.channels;
  TPcmConverter converter(from, to, firstFrame, TPcmConverter::OutputFramesOf(frames, from, to));
  const size_t start = TPcmConverter::InputFrameOf(firstFrame, from, to) * from.channels;
  std::vector<int16_t> output;
  int16_t room[3];
  for (size_t at = start; !converter.IsDone();) {
    const size_t taken = converter.Take(room);
    output.insert(output.end(), room, room + taken);
    if (taken > 0) continue;
    if (at >= input.size()) {
      converter.Finish();
      continue;
    }
    const size_t count = std::min(piece, input.size() - at);
    converter.Add(std::span(input).subspan(at, count));
    at += count;
  }
  return output;
}

TEST(PcmConverter, MixesChannelsAndDrawsLinesBetweenFrames) {
  const struct {
    const char* name;
    PcmFormat from;
    PcmFormat to;
    std::vector<int16_t> input;
    std::vector<int16_t> expected;
    uint64_t firstFrame = 0;
  } cases[] = {
      {"the same", {100, 2}, {100, 2}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"stereo to mono", {100, 2}, {100, 1}, {10, 20, -30, -50}, {15, -40}},
      {"mono to stereo", {100, 1}, {100, 2}, {7, -7}, {7, 7, -7, -7}},
      {"six channels to stereo", {100, 6}, {100, 2}, {1, 2, 3, 4, 5, 6}, {1, 2}},
      {"twice the rate", {100, 1}, {200, 1}, {0, 100, -100}, {0, 50, 100, 0, -100, -100}},
      {"half the rate", {200, 1}, {100, 1}, {0, 1, 2, 3, 4, 5}, {0, 2, 4}},
      {"from a later frame", {100, 1}, {300, 1}, {0, 30, 60}, {20, 30, 40, 50, 60, 60, 60}, 2},
      {"loud ends stay in range", {100, 1}, {200, 1}, {32767, -32768}, {32767, 0, -32768, -32768}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    for (const size_t piece : {1, 2, 64}) {
      EXPECT_THAT(Converted(each.from, each.to, each.input, piece * each.from.channels, each.firstFrame),
                  ElementsAreArray(each.expected))
          << "in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace FH50
