#pragma once

#include <vorbis/codec.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// What the pages of an Ogg Vorbis file show and the decoding library does not tell.

namespace FH50 {

struct TOggStreamMap {
  /// The position that the first page of sound gives, in frames.
  uint64_t firstPosition = 0;
  /// By how many frames the packets of that page exceed its position. A cutting tool that counts from a point inside
  /// the page leaves such frames; the library drops only those it still holds when it learns the position, and
  /// delivers the rest ahead of it. 0 when the page is also the last, whose excess is cut off its end.
  uint64_t excessFrames = 0;
  /// Where a stream begins that has the serial number of the first, as a position of the first. The library takes the
  /// two for one stream with a gap in it.
  std::optional<uint64_t> restartPosition;
};

/// Copies the bytes at `offset` into `destination`; returns how many there were.
using TOggBytesAt = std::function<size_t(int64_t offset, std::span<uint8_t> destination)>;

/// Walks the pages of a file of `size` bytes whose first stream has `info`. Reads only the page heads after the first
/// page of sound, and stops at the first page that is not whole.
TOggStreamMap MapOggStream(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info);

}  // namespace FH50
