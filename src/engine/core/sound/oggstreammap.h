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
  /// Whether the numbers of a stream's pages skip, or its last page does not end it, which FindOggCuts then places.
  bool mayBeCut = false;
};

/// Walks the page heads of a file of `size` bytes. A link begins at each run of first pages; past damage, the walk
/// looks for the next page, and a damaged page counts as missing. A file without a page is one link.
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

/// Where the pages of a link break its stream: where their numbers skip or a page is damaged, which the library passes
/// over, or at its end, where no page ends its stream. Only the positions of the sound tell whether any of it is lost.
struct TOggCut {
  /// The frames that the packets before it deliver.
  int64_t playedFrames = 0;
  /// The frames that the sound lost there, as the positions on either side tell, 0 where they show that it lost none;
  /// nothing where they do not tell. At the end, a page cut short tells by its position how much it lost at least, and
  /// a last page that ends fewer frames than its packets hold shows that the sound ends there.
  std::optional<int64_t> lostFrames;
  bool atEnd = false;
  /// At the end: the file is cut inside the head of a page after the last, which is lost whole, rather than inside
  /// its packets.
  bool isPageLost = false;
  /// A damaged page was passed over there, rather than a number skipped.
  bool damaged = false;
};

/// Reads the pages of a link of `size` bytes, of its stream `serial` that has `info`, for the cuts in its sound.
std::vector<TOggCut> FindOggCuts(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info, uint32_t serial);

/// A page of sound from which the library, placed on it, decodes on as a straight read of the link does.
struct TOggRestart {
  int64_t offset = 0;
  /// Of the frames that a straight read delivers, where the sound decoded from the page begins: its first packet only
  /// starts the decoder.
  int64_t frame = 0;
};

/// Reads the pages of a link of `size` bytes, of its stream `serial` that has `info`, for the pages from which it can
/// be decoded as a straight read decodes it, in order: each after the first page of sound, and before the last two,
/// whose positions trim its end. The frames are counted from its packets, as a straight read counts them past gaps and
/// damaged pages, whatever the positions claim.
std::vector<TOggRestart> FindOggRestarts(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                         uint32_t serial);

/// The header pages of a link with a comment of no words in the place of its own, which may be of any size and which
/// the decoding library would keep whole.
struct TOggShortHeaders {
  /// The bytes of the link that they take the place of, from its start.
  int64_t replaced = 0;
  std::vector<uint8_t> bytes;
};

/// Reads the header pages of a link of `size` bytes. Nothing when they hold more than one stream, are laid out
/// otherwise than the format asks, would not be shorter, or hold an identification or setup of more than a mebibyte.
std::optional<TOggShortHeaders> ShortenOggHeaders(const TOggBytesAt& bytesAt, int64_t size);

/// The pages of sound of a link whose positions cannot be right, mended: a last page without one, a position before
/// that of an earlier page, or one beyond what the packets since the page before hold, and the pages after it that
/// agree with its claim; and the positions after a gap, by the frames lost there. The library takes the length of a
/// link from its last position, cuts its sound there, and seeks and tells the time by the others, so the length and
/// the seeks then count what a straight read delivers.
struct TOggPositionMend {
  enum TFault { kNoPosition, kRunsBack, kBeyond };
  /// Whether a page gives a position that cannot be right. Where it is not so, the pages mended follow a gap, and
  /// their positions, which are right, count the frames that the pages lost there held; a straight read does not
  /// deliver those, and the positions are mended by that much.
  bool isFault = false;
  /// Of the first page whose position cannot be right, when there is one.
  TFault fault = kNoPosition;
  bool isLast = false;
  int64_t claimedPosition = 0;
  /// The last position that held, and then the frames of the packets since, up to that page.
  int64_t heldPosition = 0;
  /// The last page's position, as it holds or as mended.
  int64_t endPosition = 0;
  /// Where the sound begins: positions count on from there.
  int64_t startPosition = 0;
  struct THead {
    int64_t offset = 0;
    /// With its segment table, as it is with the mended position.
    std::vector<uint8_t> bytes;
  };
  std::vector<THead> heads;
};

/// Reads the pages of a link of `size` bytes, of its stream `serial` that has `info`. Nothing when every position can
/// be right.
std::optional<TOggPositionMend> MendOggPositions(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                                 uint32_t serial);

/// How far the Vorbis sound in a file of `size` bytes runs, in seconds from the start of the file: the furthest last
/// position of its Vorbis streams, as those positions hold or as MendOggPositions mends them. Nothing where the file
/// holds no Vorbis stream whose headers can be read.
std::optional<double> FindOggSoundEnd(const TOggBytesAt& bytesAt, int64_t size);

}  // namespace FH50
