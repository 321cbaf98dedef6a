#pragma once

#include <vorbis/codec.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// What the pages of an Ogg Vorbis file show and the decoding library does not tell.

namespace FH50 {

/// Copies the bytes at `offset` into `destination`; returns how many there were.
using TOggBytesAt = std::function<size_t(int64_t offset, std::span<uint8_t> destination)>;

/// The bytes of one link of a chained file: files joined one after another, each beginning with its streams' first
/// pages. The library tells links apart by their serial numbers only, and takes two alike for one stream with a gap.
struct TOggLink {
  int64_t offset = 0;
  int64_t size = 0;
};

/// Walks the page heads of a file of `size` bytes. A link begins at each run of first pages; past damage, the walk
/// looks for the next page. A file without a page is one link.
std::vector<TOggLink> FindOggLinks(const TOggBytesAt& bytesAt, int64_t size);

struct TOggStreamMap {
  /// The position that the first page of sound gives, in frames.
  uint64_t firstPosition = 0;
  /// By how many frames the packets of that page exceed its position. A cutting tool that counts from a point inside
  /// the page leaves such frames; the library drops only those it still holds when it learns the position, and
  /// delivers the rest ahead of it. 0 when the page is also the last, whose excess is cut off its end.
  uint64_t excessFrames = 0;
};

/// Reads the pages of a link of `size` bytes as far as the first page of sound of its stream `serial`, which has
/// `info`.
TOggStreamMap MapOggStream(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info, uint32_t serial);

/// The header pages of a link with a comment of no words in the place of its own, which may be of any size and which
/// the decoding library would keep whole.
struct TOggShortHeaders {
  /// The bytes of the link that they take the place of, from its start.
  int64_t replaced = 0;
  std::vector<uint8_t> bytes;
};

/// Reads the header pages of a link of `size` bytes. Nothing when they hold more than one stream, are laid out
/// otherwise than the format asks, or would not be shorter.
std::optional<TOggShortHeaders> ShortenOggHeaders(const TOggBytesAt& bytesAt, int64_t size);

/// The last page of sound of a link, whose position cannot be right: unknown, or before that of an earlier page. The
/// library would take such a link for one without sound, or cut it short at that position.
struct TOggEndMend {
  int64_t offset = 0;
  int64_t claimedPosition = 0;
  /// The last position that can be trusted, and then the frames of the packets on the pages after it.
  int64_t position = 0;
  /// The page's head, with its segment table, as it would be with that position.
  std::vector<uint8_t> head;
};

/// Reads the pages of a link of `size` bytes, of its stream `serial` that has `info`. Nothing when the last page's
/// position can be right.
std::optional<TOggEndMend> MendOggEnd(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                      uint32_t serial);

}  // namespace FH50
