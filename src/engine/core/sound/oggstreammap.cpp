#include "engine/core/sound/oggstreammap.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/bytereader.h"

namespace FH50 {
namespace {

constexpr size_t kPageHeadBytes = 27;
constexpr size_t kGranuleAt = 6;
constexpr size_t kSequenceAt = 18;
constexpr uint8_t kContinuesPacket = 1;
constexpr uint8_t kBeginsStream = 2;
constexpr uint8_t kEndsStream = 4;
/// Of the identification, comment and setup headers.
constexpr int kHeaderPackets = 3;
/// The identification and setup headers are copied to shorten the headers. A setup takes a few kilobytes; one that
/// takes more than this is read by the library as it stands, and costs what it costs there.
constexpr int64_t kLongestCopiedHeader = int64_t{1} << 20;
/// A page's segments end no more packets than this.
constexpr int64_t kMostPacketsOfAPage = 255;

struct Page {
  int64_t offset = 0;
  int64_t size = 0;
  uint8_t flags = 0;
  int64_t granule = 0;
  uint32_t serial = 0;
  uint32_t sequence = 0;
  std::vector<uint8_t> head;  ///< With the segment table.
  std::vector<uint8_t> body;  ///< Only when asked for.
};

std::optional<Page> ReadPage(const TOggBytesAt& bytesAt, int64_t offset, int64_t size, bool withBody) {
  Page page{.offset = offset};
  page.head.resize(kPageHeadBytes);
  if (bytesAt(offset, page.head) != kPageHeadBytes) return std::nullopt;
  TByteReader head(page.head);
  const bool isPage = head.ReadText(4) == "OggS" && head.ReadU8() == 0;
  page.flags = head.ReadU8();
  const uint64_t lowPosition = head.ReadU32();
  page.granule = static_cast<int64_t>(uint64_t{head.ReadU32()} << 32 | lowPosition);
  page.serial = head.ReadU32();
  page.sequence = head.ReadU32();
  head.Skip(4);  // The checksum.
  const uint8_t segments = head.ReadU8();
  if (!isPage) return std::nullopt;

  page.head.resize(kPageHeadBytes + segments);
  if (bytesAt(offset + kPageHeadBytes, std::span(page.head).subspan(kPageHeadBytes)) != segments) return std::nullopt;
  int64_t bodyBytes = 0;
  for (size_t i = kPageHeadBytes; i < page.head.size(); ++i) bodyBytes += page.head[i];
  page.size = std::ssize(page.head) + bodyBytes;
  if (offset + page.size > size) return std::nullopt;
  if (withBody) {
    page.body.resize(bodyBytes);
    if (bytesAt(offset + std::ssize(page.head), page.body) != page.body.size()) return std::nullopt;
  }
  return page;
}

/// A position so many frames on, which a position that claims too much cannot carry beyond the largest.
int64_t PositionAfter(int64_t position, int64_t frames) {
  return frames > INT64_MAX - position ? INT64_MAX : position + frames;
}

/// Counts the frames that the packets of sound of a stream deliver, as the library does: each delivers the overlap of
/// its block with the one before it. The pages are read as the library reads them, but only the first bytes of each
/// packet are kept, which tell its block, so that a packet of any size costs nothing.
class PacketCounter {
 public:
  PacketCounter(const vorbis_info& info, uint32_t serial) : info_(info), serial_(serial) {}

  /// False when the page does not belong to the stream.
  bool Add(const Page& page) {
    if (page.serial != serial_) return false;
    // Where a page is missing, the packet that it went on with is lost, and so is the rest of it on the next page.
    if (page.sequence != nextSequence_) inPacket_ = false;
    nextSequence_ = page.sequence + 1;
    size_t segment = kPageHeadBytes;
    size_t at = 0;
    if ((page.flags & kContinuesPacket) && !inPacket_) {
      while (segment < page.head.size()) {
        const size_t length = page.head[segment++];
        at += length;
        if (length < 255) break;
      }
    }
    for (; segment < page.head.size(); ++segment) {
      const size_t length = page.head[segment];
      if (!inPacket_) {
        inPacket_ = true;
        firstBytes_.clear();
        packetBegan_ = page.offset;
      }
      for (size_t byte = at; byte < at + length && firstBytes_.size() < kKeptBytes; ++byte)
        firstBytes_.push_back(page.body[byte]);
      at += length;
      if (length < 255) {
        inPacket_ = false;
        Count();
      }
    }
    return true;
  }

  bool HoldsSound() const { return headers_ == kHeaderPackets; }
  /// Of the packets taken in so far.
  int64_t Frames() const { return frames_; }
  /// Of the pages of sound on which a packet begins that follows another, each with the frames up to the end of the
  /// first such packet.
  const std::vector<TOggRestart>& Restarts() const { return restarts_; }

 private:
  /// The type of a packet and the number of its mode take a byte at most.
  static constexpr size_t kKeptBytes = 2;

  void Count() {
    if (headers_ < kHeaderPackets) {
      ++headers_;
      return;
    }
    ogg_packet packet{firstBytes_.data(), static_cast<long>(firstBytes_.size()), 0, 0, 0, 0};
    // The library only reads the information.
    const long block = vorbis_packet_blocksize(const_cast<vorbis_info*>(&info_), &packet);
    if (block < 0) return;
    if (lastBlock_ >= 0) frames_ += (lastBlock_ + block) / 4;
    if (lastBlock_ >= 0 && (restarts_.empty() || restarts_.back().offset != packetBegan_))
      restarts_.push_back({packetBegan_, frames_});
    lastBlock_ = block;
  }

  const vorbis_info& info_;
  const uint32_t serial_;
  uint32_t nextSequence_ = 0;
  bool inPacket_ = false;
  std::vector<uint8_t> firstBytes_;
  int headers_ = 0;
  long lastBlock_ = -1;
  int64_t frames_ = 0;
  int64_t packetBegan_ = 0;  ///< The offset of the page on which the packet taken in begins.
  std::vector<TOggRestart> restarts_;
};

/// Counts the frames of the first pages of sound as the library does when it opens a file.
class FirstPageCounter {
 public:
  FirstPageCounter(const vorbis_info& info, uint32_t serial) : packets_(info, serial) {}

  /// True once a page of sound with a position has been taken in, which settles the counts.
  bool Add(Page& page, TOggStreamMap& map) {
    const bool holdsSound = packets_.HoldsSound();
    if (!packets_.Add(page)) return true;
    if (!holdsSound || page.granule < 0) return false;
    const int64_t frames = packets_.Frames();
    // A file cut out of another counts on from where it began in that one.
    const int64_t startPosition = std::max<int64_t>(page.granule - frames, 0);
    map.firstPosition = static_cast<uint64_t>(page.granule - startPosition);
    if (!(page.flags & kEndsStream)) {
      map.excessFrames = static_cast<uint64_t>(std::max<int64_t>(frames - page.granule, 0));
    }
    return true;
  }

 private:
  PacketCounter packets_;
};

/// Whether the page's checksum is right.
bool IsIntact(const TOggBytesAt& bytesAt, Page& page) {
  page.body.resize(page.size - std::ssize(page.head));
  if (bytesAt(page.offset + std::ssize(page.head), page.body) != page.body.size()) return false;
  std::vector<uint8_t> head = page.head;
  ogg_page raw{head.data(), static_cast<long>(head.size()), page.body.data(), static_cast<long>(page.body.size())};
  ogg_page_checksum_set(&raw);
  return std::equal(head.begin(), head.end(), page.head.begin());
}

/// The page at `offset`, or else the next whole one after it.
std::optional<Page> FindPage(const TOggBytesAt& bytesAt, int64_t offset, int64_t size) {
  if (std::optional<Page> page = ReadPage(bytesAt, offset, size, false)) return page;
  constexpr std::string_view kCapture = "OggS";
  std::vector<uint8_t> chunk(65536);
  // Chunks overlap by less than a capture pattern, so that each is seen once.
  for (int64_t start = offset + 1; start < size; start += std::ssize(chunk) - std::ssize(kCapture) + 1) {
    const size_t read = bytesAt(start, chunk);
    const std::string_view bytes(reinterpret_cast<const char*>(chunk.data()), read);
    for (size_t at = bytes.find(kCapture); at != bytes.npos; at = bytes.find(kCapture, at + 1)) {
      if (std::optional<Page> page = ReadPage(bytesAt, start + static_cast<int64_t>(at), size, false)) {
        return page;
      }
    }
    if (read < chunk.size()) break;
  }
  return std::nullopt;
}

/// What is left of the head of a page that a file's end cuts short.
struct CutHead {
  int64_t granule = 0;
  bool isWhole = false;  ///< With its segment table, so that only its packets are cut.
};

/// Reads at `offset` what is left of a page of the stream `serial`, or of an unknown one where its serial number is cut
/// off; nothing where not even its position is left.
std::optional<CutHead> ReadCutHead(const TOggBytesAt& bytesAt, int64_t offset, uint32_t serial) {
  constexpr size_t kSerialAt = 14;
  constexpr size_t kSerialEnd = 18;
  std::vector<uint8_t> head(kPageHeadBytes);
  head.resize(bytesAt(offset, head));
  if (head.size() < kSerialAt) return std::nullopt;
  TByteReader reader(head);
  if (reader.ReadText(4) != "OggS" || reader.ReadU8() != 0) return std::nullopt;
  reader.Skip(1);  // The flags.
  const uint64_t lowPosition = reader.ReadU32();
  const auto granule = static_cast<int64_t>(uint64_t{reader.ReadU32()} << 32 | lowPosition);
  if (granule < 0 || (head.size() >= kSerialEnd && reader.ReadU32() != serial)) return std::nullopt;
  CutHead cut{.granule = granule};
  if (head.size() == kPageHeadBytes) {
    std::vector<uint8_t> segments(head.back());
    cut.isWhole = bytesAt(offset + kPageHeadBytes, segments) == segments.size();
  }
  return cut;
}

}  // namespace

std::vector<TOggLink> FindOggLinks(const TOggBytesAt& bytesAt, int64_t size) {
  std::vector<TOggLink> links{{0, size}};
  std::vector<uint32_t> serials;  ///< Of the streams that the link's first pages begin.
  bool pastFirstPages = false;
  // Of each stream of the link, the number that its next page should have, and whether its last page ended it.
  std::map<uint32_t, std::pair<uint32_t, bool>> streams;
  const auto endLink = [&] {
    for (const auto& [serial, stream] : streams) links.back().mayBeCut |= !stream.second;
    streams.clear();
  };
  for (std::optional<Page> page = FindPage(bytesAt, 0, size); page;) {
    // The library passes over a damaged page, and so does the walk. The size that such a page claims is not to be
    // trusted, so the search for the next goes on from its next byte, as the library's does.
    if (!IsIntact(bytesAt, *page)) {
      page = FindPage(bytesAt, page->offset + 1, size);
      continue;
    }
    const bool begins = page->flags & kBeginsStream;
    // As the library does, a page of a stream that the link did not begin is taken to begin another link, which has
    // no first pages and so no sound.
    const bool strange = !begins && std::find(serials.begin(), serials.end(), page->serial) == serials.end();
    const bool beginsLink = (begins && pastFirstPages) || strange;
    if (beginsLink && page->offset > links.back().offset) {
      links.back().size = page->offset - links.back().offset;
      endLink();
      links.push_back({page->offset, size - page->offset});
    }
    if (beginsLink) serials.clear();
    if (begins || strange) serials.push_back(page->serial);
    pastFirstPages = !begins;
    const auto [stream, isNew] = streams.try_emplace(page->serial, page->sequence, false);
    links.back().mayBeCut |= !isNew && stream->second.first != page->sequence;
    stream->second = {page->sequence + 1, (page->flags & kEndsStream) != 0};
    page = FindPage(bytesAt, page->offset + page->size, size);
  }
  endLink();
  return links;
}

TOggStreamMap MapOggStream(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info, uint32_t serial) {
  TOggStreamMap map;
  FirstPageCounter counter(info, serial);
  for (std::optional<Page> page = ReadPage(bytesAt, 0, size, true); page;
       page = ReadPage(bytesAt, page->offset + page->size, size, true)) {
    if (page->serial == serial && counter.Add(*page, map)) break;
  }
  return map;
}

std::vector<TOggCut> FindOggCuts(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info, uint32_t serial) {
  std::vector<TOggCut> cuts;
  PacketCounter packets(info, serial);
  std::optional<uint32_t> nextSequence;
  // The last position given, and the frames that the packets up to it deliver; the headers' pages give 0.
  int64_t position = -1;
  int64_t framesAtPosition = 0;
  // A cut whose loss the next position tells, with the frames up to it and the position that it would have without.
  bool isPending = false;
  size_t pendingCut = 0;
  int64_t framesAtCut = 0;
  int64_t expectedAtCut = 0;
  std::vector<int64_t> positionsAfterCuts;
  bool ended = false;
  bool passedDamage = false;
  // Of the last page of the stream: whether its position ends fewer frames than its packets hold, as the last page of a
  // whole sound does.
  bool endsShort = false;
  int64_t pastPages = 0;  ///< Where the last whole page of the link ends.
  for (std::optional<Page> page = FindPage(bytesAt, 0, size); page;) {
    // The library passes over a damaged page, as the walk does: its number is then missing.
    if (!IsIntact(bytesAt, *page)) {
      passedDamage = true;
      page = FindPage(bytesAt, page->offset + 1, size);
      continue;
    }
    pastPages = page->offset + page->size;
    if (page->serial == serial) {
      const bool holdsSound = packets.HoldsSound();
      if (holdsSound && nextSequence && page->sequence != *nextSequence) {
        const int64_t frames = packets.Frames();
        cuts.push_back({.playedFrames = frames, .damaged = passedDamage});
        isPending = position >= 0;
        pendingCut = cuts.size() - 1;
        framesAtCut = frames;
        expectedAtCut = PositionAfter(position, frames - framesAtPosition);
      }
      passedDamage = false;
      nextSequence = page->sequence + 1;
      packets.Add(*page);
      ended = page->flags & kEndsStream;
      endsShort = holdsSound && page->granule >= 0 && position >= 0 &&
                  page->granule < PositionAfter(position, packets.Frames() - framesAtPosition);
      if (page->granule >= 0 && holdsSound) {
        const int64_t atCut = page->granule - (packets.Frames() - framesAtCut);
        // Positions that count fewer frames than the packets deliver tell nothing of a loss, but at the end of the
        // stream, whose last packet the position may cut by up to a long block.
        const bool cutsEnd = ended && atCut < expectedAtCut &&
                             expectedAtCut - atCut <= vorbis_info_blocksize(const_cast<vorbis_info*>(&info), 1);
        if (isPending && (atCut >= expectedAtCut || cutsEnd)) {
          cuts[pendingCut].lostFrames = std::max<int64_t>(atCut - expectedAtCut, 0);
          positionsAfterCuts.push_back(page->granule);
        }
        isPending = false;
        position = page->granule;
        framesAtPosition = packets.Frames();
      } else if (page->granule >= 0) {
        position = page->granule;
      }
    }
    page = FindPage(bytesAt, page->offset + page->size, size);
  }
  // Where a position after a cut lies beyond the last, the positions of the stream cannot tell what was lost.
  if (std::any_of(positionsAfterCuts.begin(), positionsAfterCuts.end(),
                  [&](int64_t after) { return after > position; })) {
    for (TOggCut& cut : cuts) cut.lostFrames.reset();
  }
  if (packets.HoldsSound() && packets.Frames() > 0 && !ended) {
    TOggCut end{.playedFrames = packets.Frames(), .atEnd = true};
    const int64_t endPosition = PositionAfter(position, packets.Frames() - framesAtPosition);
    // A file cut inside a page may keep the head of that page, or as much of it as holds its position, which tells
    // how far the sound went on at least: more pages may have followed it.
    if (const std::optional<CutHead> head = ReadCutHead(bytesAt, pastPages, serial); head && position >= 0) {
      if (head->granule > endPosition) end.lostFrames = head->granule - endPosition;
      end.isPageLost = !head->isWhole;
    } else if (endsShort) {
      end.lostFrames = 0;
    }
    cuts.push_back(end);
  }
  return cuts;
}

std::vector<TOggRestart> FindOggRestarts(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                         uint32_t serial) {
  PacketCounter packets(info, serial);
  std::vector<int64_t> soundPages;       ///< Their offsets.
  std::optional<int64_t> firstPosition;  ///< The offset of the first page of sound that gives a position.
  for (std::optional<Page> page = FindPage(bytesAt, 0, size); page;) {
    // The library passes over a damaged page, as the walk does.
    if (!IsIntact(bytesAt, *page)) {
      page = FindPage(bytesAt, page->offset + 1, size);
      continue;
    }
    if (page->serial == serial && packets.HoldsSound()) {
      soundPages.push_back(page->offset);
      if (!firstPosition && page->granule >= 0) firstPosition = page->offset;
    }
    packets.Add(*page);
    page = FindPage(bytesAt, page->offset + page->size, size);
  }
  std::vector<TOggRestart> restarts = packets.Restarts();
  // The library trims the end of the sound by the last page's position and the one before it, so both are read from
  // before them; and it trims the start by the first position, so the pages up to it are read from the start.
  const int64_t last = soundPages.size() >= 2 ? soundPages[soundPages.size() - 2] : 0;
  std::erase_if(restarts, [&](const TOggRestart& restart) {
    return restart.offset >= last || !firstPosition || restart.offset <= *firstPosition;
  });
  return restarts;
}

namespace {

/// The positions of the pages of sound of a stream as they hold or as mended; the mend's heads are empty where all
/// hold, and its end position is nothing where the stream holds no page of sound.
std::optional<TOggPositionMend> BelieveOggPositions(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                                    uint32_t serial) {
  // Each page of sound with its position and the frames of the packets that end on it and before it.
  struct Counted {
    int64_t offset;
    int64_t granule;
    int64_t frames;
    int64_t skippedPages;  ///< Of the stream, whose numbers lie between this page's and the one's before it.
  };
  std::vector<Counted> pages;
  PacketCounter packets(info, serial);
  std::optional<uint32_t> nextSequence;
  for (std::optional<Page> page = ReadPage(bytesAt, 0, size, true); page;
       page = ReadPage(bytesAt, page->offset + page->size, size, true)) {
    if (page->serial != serial) continue;
    // Numbers that run back lose no page.
    const int32_t skipped = nextSequence ? std::max(static_cast<int32_t>(page->sequence - *nextSequence), 0) : 0;
    nextSequence = page->sequence + 1;
    const bool holdsSound = packets.HoldsSound();
    if (!packets.Add(*page) || !holdsSound) continue;
    pages.push_back({page->offset, page->granule, packets.Frames(), int64_t{skipped}});
  }
  if (pages.empty()) return std::nullopt;

  // A file cut out of another counts on from where it began in that one: on every page but the last, whose end may be
  // cut, its position less the frames up to it. Pages whose positions hold all give the same start, so the start that
  // most of them give is taken, and a page which claims too much cannot move it, not even the first. Where no two
  // agree, the least that a page but the last gives is taken. The last page's end may be cut by no more than the
  // frames of its own packets, so the start that it gives lies at most that far before the true one; where it lies
  // further before the least of the others, one of those claims too much, and the last's is taken. Every position is
  // bounded by that start and the frames of the packets up to it, and by the position before it and the frames of the
  // packets since, and never runs back; a page that ends no packet gives none, and is left alone unless it is the
  // last. Where the positions jump from a page on, so that most pages agree on a later start than the first ones,
  // those from the jump on claim too much.
  std::map<int64_t, int> starts;
  std::optional<int64_t> least;
  for (const Counted& page : pages) {
    if (page.granule < 0 || &page == &pages.back()) continue;
    const int64_t start = std::max<int64_t>(page.granule - page.frames, 0);
    least = std::min(least.value_or(INT64_MAX), start);
    ++starts[start];
  }
  if (const Counted& last = pages.back(); last.granule >= 0) {
    const int64_t start = std::max<int64_t>(last.granule - last.frames, 0);
    const int64_t ownFrames = last.frames - (pages.size() > 1 ? pages[pages.size() - 2].frames : 0);
    if (!least || start < *least - ownFrames) least = start;
  }
  const auto agreed = std::max_element(starts.begin(), starts.end(),
                                       [](const auto& one, const auto& other) { return one.second < other.second; });
  const int64_t origin = agreed != starts.end() && agreed->second > 1 ? agreed->first : least.value_or(0);
  // A page that a gap follows counts the frames of the packets lost there, which a straight read does not deliver:
  // the lost pages may have held so many at most. Its position holds, but the positions from it on exceed what the
  // packets deliver by what was lost, and are mended by that much.
  const int64_t mostFramesOfAPacket = vorbis_info_blocksize(const_cast<vorbis_info*>(&info), 1) / 2;
  TOggPositionMend mend{.startPosition = origin};
  int64_t trusted = -1;   ///< The last position that held.
  int64_t base = origin;  ///< The position from which the frames since `baseFrames` count on.
  int64_t baseFrames = 0;
  int64_t shift = 0;            ///< By how much the file's positions exceed those that hold, since a gap or a jump.
  std::optional<int64_t> jump;  ///< The shift that a page claiming too much would give, should the next page agree.
  int64_t skippedPages = 0;     ///< Since `base`.
  bool isFirst = true;
  for (const Counted& page : pages) {
    const bool isLast = &page == &pages.back();
    skippedPages = std::min<int64_t>(skippedPages + page.skippedPages, INT32_MAX);
    if (page.granule < 0 && !isLast) continue;
    const int64_t held = PositionAfter(base, page.frames - baseFrames);
    // Whether the page's position, less `by`, counts no more than its packets and no fewer than the one before it.
    const auto holdsBy = [&](int64_t by) {
      if (page.granule < 0) return false;
      const int64_t shifted = page.granule - by;
      return shifted >= trusted && shifted <= held && shifted <= PositionAfter(origin, page.frames);
    };
    // The packets that end on the lost pages, and the one that goes on from them.
    const int64_t lostAtMost = skippedPages > 0 ? (skippedPages * kMostPacketsOfAPage + 1) * mostFramesOfAPacket : 0;
    int64_t position = held;
    if (holdsBy(shift)) {
      position = page.granule - shift;
    } else if (jump && holdsBy(*jump)) {
      // The page before claimed too much, and the positions from it on agree with its claim.
      shift = *jump;
      position = page.granule - shift;
    } else if (page.granule >= 0 && page.granule - shift > held && page.granule - shift >= trusted &&
               page.granule - shift - held <= lostAtMost) {
      shift = page.granule - held;
    } else if (!mend.isFault) {
      mend.isFault = true;
      mend.fault = page.granule < 0                 ? TOggPositionMend::kNoPosition
                   : page.granule - shift < trusted ? TOggPositionMend::kRunsBack
                                                    : TOggPositionMend::kBeyond;
      mend.isLast = isLast;
      mend.claimedPosition = page.granule;
      mend.heldPosition = held;
    }
    jump = page.granule >= 0 && page.granule - shift > held ? std::make_optional(page.granule - held) : std::nullopt;
    if (position != page.granule) {
      // The checksum covers the whole page.
      Page mended = *ReadPage(bytesAt, page.offset, size, true);
      for (int byte = 0; byte < 8; ++byte)
        mended.head[kGranuleAt + byte] = static_cast<uint8_t>(position >> (8 * byte));
      ogg_page raw{mended.head.data(), static_cast<long>(mended.head.size()), mended.body.data(),
                   static_cast<long>(mended.body.size())};
      ogg_page_checksum_set(&raw);
      mend.heads.push_back({page.offset, std::move(mended.head)});
    }
    // Where pages after the first jump, the sound begins where the first one's position tells.
    if (std::exchange(isFirst, false))
      mend.startPosition = std::min(origin, std::max<int64_t>(position - page.frames, 0));
    trusted = base = position;
    baseFrames = page.frames;
    skippedPages = 0;
    if (isLast) mend.endPosition = position;
  }
  return mend;
}

}  // namespace

std::optional<TOggPositionMend> MendOggPositions(const TOggBytesAt& bytesAt, int64_t size, const vorbis_info& info,
                                                 uint32_t serial) {
  std::optional<TOggPositionMend> mend = BelieveOggPositions(bytesAt, size, info, serial);
  if (!mend || mend->heads.empty()) return std::nullopt;
  return mend;
}

std::optional<double> FindOggSoundEnd(const TOggBytesAt& bytesAt, int64_t size) {
  // The headers of each Vorbis stream that the first pages begin, read as far as they go.
  struct Stream {
    ogg_stream_state pages;
    vorbis_info info;
    vorbis_comment comment;
    int headers = 0;
  };
  std::map<uint32_t, Stream> streams;
  for (std::optional<Page> page = ReadPage(bytesAt, 0, size, true); page;
       page = ReadPage(bytesAt, page->offset + page->size, size, true)) {
    if ((page->flags & kBeginsStream) &&
        std::string_view(reinterpret_cast<const char*>(page->body.data()), page->body.size()).starts_with("\1vorbis")) {
      if (streams.contains(page->serial)) break;
      Stream& stream = streams[page->serial];
      ogg_stream_init(&stream.pages, static_cast<int>(page->serial));
      vorbis_info_init(&stream.info);
      vorbis_comment_init(&stream.comment);
    }
    const auto stream = streams.find(page->serial);
    if (stream == streams.end() || stream->second.headers >= kHeaderPackets) continue;
    ogg_page raw{page->head.data(), std::ssize(page->head), page->body.data(), std::ssize(page->body)};
    ogg_stream_pagein(&stream->second.pages, &raw);
    for (ogg_packet packet; stream->second.headers >= 0 && stream->second.headers < kHeaderPackets &&
                            ogg_stream_packetout(&stream->second.pages, &packet) == 1;) {
      const bool read = vorbis_synthesis_headerin(&stream->second.info, &stream->second.comment, &packet) == 0;
      stream->second.headers = read ? stream->second.headers + 1 : -1;
    }
    if (std::all_of(
            streams.begin(), streams.end(),
            [](const auto& each) { return each.second.headers < 0 || each.second.headers == kHeaderPackets; }) &&
        !(page->flags & kBeginsStream)) {
      break;
    }
  }
  std::optional<double> end;
  for (auto& [serial, stream] : streams) {
    if (stream.headers == kHeaderPackets && stream.info.rate > 0) {
      if (const auto positions = BelieveOggPositions(bytesAt, size, stream.info, serial)) {
        end = std::max(end.value_or(0), static_cast<double>(std::max<int64_t>(positions->endPosition, 0)) /
                                            static_cast<double>(stream.info.rate));
      }
    }
    vorbis_comment_clear(&stream.comment);
    vorbis_info_clear(&stream.info);
    ogg_stream_clear(&stream.pages);
  }
  return end;
}

std::optional<TOggShortHeaders> ShortenOggHeaders(const TOggBytesAt& bytesAt, int64_t size) {
  // The identification, of its own page, and the setup, whose page ends with it, as the format asks; the comment is
  // passed over. Only a link of one stream whose headers lie so is rewritten.
  std::vector<uint8_t> packets[kHeaderPackets];
  int packet = 0;
  bool continues = false;  ///< Whether a packet goes on over the end of the page before.
  std::optional<Page> page = ReadPage(bytesAt, 0, size, true);
  if (!page || !(page->flags & kBeginsStream)) return std::nullopt;
  const uint32_t serial = page->serial;
  for (uint32_t sequence = page->sequence; page; page = ReadPage(bytesAt, page->offset + page->size, size, true)) {
    const bool isFirst = page->offset == 0;
    if (page->serial != serial || page->sequence != sequence++ ||
        static_cast<bool>(page->flags & kContinuesPacket) != continues) {
      return std::nullopt;
    }
    size_t at = 0;
    for (size_t segment = kPageHeadBytes; segment < page->head.size(); ++segment) {
      if (packet == kHeaderPackets) return std::nullopt;
      const size_t length = page->head[segment];
      if (packet != 1) {
        packets[packet].insert(packets[packet].end(), page->body.begin() + at, page->body.begin() + at + length);
        if (std::ssize(packets[packet]) > kLongestCopiedHeader) return std::nullopt;
      }
      at += length;
      continues = length == 255;
      if (!continues) ++packet;
    }
    if (isFirst && packet != 1) return std::nullopt;
    if (packet == kHeaderPackets) break;
  }
  constexpr std::string_view kIdentification = "\1vorbis";
  if (!page || packet != kHeaderPackets || packets[0].size() < kIdentification.size() ||
      !std::equal(kIdentification.begin(), kIdentification.end(), packets[0].begin())) {
    return std::nullopt;
  }

  // A comment of no words from no vendor: its type, its name, the vendor's length, the number of words, the framing
  // bit.
  std::vector<uint8_t> comment = {3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));
  std::vector<std::vector<uint8_t>> pages;
  const auto flush = [&] {
    for (ogg_page made; ogg_stream_flush(&stream, &made);) {
      pages.emplace_back(made.header, made.header + made.header_len)
          .insert(pages.back().end(), made.body, made.body + made.body_len);
    }
  };
  for (int index = 0; index < kHeaderPackets; ++index) {
    std::vector<uint8_t>& bytes = index == 1 ? comment : packets[index];
    ogg_packet header{bytes.data(), static_cast<long>(bytes.size()), index == 0, 0, 0, index};
    ogg_stream_packetin(&stream, &header);
    if (index == 0) flush();
  }
  flush();
  ogg_stream_clear(&stream);

  // The pages are numbered so that the first page of sound follows on from the last.
  const int64_t firstSequence = int64_t{page->sequence} + 1 - std::ssize(pages);
  if (firstSequence < 0) return std::nullopt;
  TOggShortHeaders shortened{.replaced = page->offset + page->size};
  for (size_t index = 0; index < pages.size(); ++index) {
    std::vector<uint8_t>& made = pages[index];
    const auto number = static_cast<uint32_t>(firstSequence + static_cast<int64_t>(index));
    for (int byte = 0; byte < 4; ++byte) made[kSequenceAt + byte] = static_cast<uint8_t>(number >> (8 * byte));
    const long headBytes = static_cast<long>(kPageHeadBytes + made[kPageHeadBytes - 1]);
    ogg_page raw{made.data(), headBytes, made.data() + headBytes, static_cast<long>(made.size()) - headBytes};
    ogg_page_checksum_set(&raw);
    shortened.bytes.insert(shortened.bytes.end(), made.begin(), made.end());
  }
  if (std::ssize(shortened.bytes) >= shortened.replaced) return std::nullopt;
  return shortened;
}

}  // namespace FH50
