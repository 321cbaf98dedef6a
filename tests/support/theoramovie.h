#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace support {

struct YuvPixel {
  uint8_t y = 16;
  uint8_t u = 128;
  uint8_t v = 128;
};

enum class ChromaFormat { k420, k422, k444 };

/// A movie to encode. The coded frame is the picture and its offset, rounded up to multiples of 16.
struct MovieRecipe {
  int width = 16;
  int height = 16;
  int offsetX = 0;
  int offsetY = 0;
  /// Frames a second: framesPerSecond / frameRateDenominator.
  uint32_t framesPerSecond = 25;
  uint32_t frameRateDenominator = 1;
  int frameCount = 3;
  ChromaFormat chroma = ChromaFormat::k420;
  /// The frames that a page holds, the last page excepted.
  int framesPerPage = 1;
  /// As a source of varying rate leaves them: the frames of its timeline that the granule positions skip after frame
  /// `gapAfter`.
  int gapAfter = 0;
  int64_t gapFrames = 0;
  /// Whether the positions are written from each frame's time, as a muxer does: from a key frame's, and where the count
  /// since it no longer fits the shift, from the frame's own, as though it were a key frame.
  bool positionsFromTimes = false;
  /// Every how many frames a key frame comes; 0 leaves it to the encoder.
  int keyFrameEvery = 0;
  /// The shift of the key frame's count in a granule position that the header gives, as an edit may change it; the
  /// positions keep the encoder's. -1 keeps the encoder's.
  int announcedShift = -1;
  /// The colour of a pixel of the picture. What lies around the picture is black.
  std::function<YuvPixel(int frame, int x, int y)> paint = [](int, int, int) { return YuvPixel{235}; };
};

/// The bytes of an Ogg file with one Theora stream of the best quality.
std::string EncodeMovie(const MovieRecipe& recipe);

}  // namespace support
