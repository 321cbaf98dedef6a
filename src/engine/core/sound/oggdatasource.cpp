#include "engine/core/sound/oggdatasource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filekind.h"
#include "engine/core/sound/oggstreammap.h"
#include "engine/core/sound/pcmconverter.h"

namespace FH50 {
namespace {

/// The compressed bytes: an open file, or a copy of one.
class OggInput {
 public:
  OggInput(std::unique_ptr<TFile> file, bool stream) : file_(std::move(file)), size_(file_->Length()) {
    if (stream) return;
    copy_ = file_->ReadAll().value_or(TBytes());
    size_ = std::ssize(copy_);
    file_.reset();
  }

  int64_t Size() const { return size_; }

  /// Copies what the file holds of the bytes at `offset`, and returns how many it copied.
  size_t ReadAt(int64_t offset, std::span<uint8_t> destination) {
    if (offset < 0 || offset >= size_) return 0;
    const auto count = static_cast<uint32_t>(std::min<int64_t>(std::ssize(destination), size_ - offset));
    if (!file_) {
      std::copy_n(copy_.begin() + offset, count, destination.begin());
      return count;
    }
    file_->Seek(static_cast<int32_t>(offset), TSeekOrigin::kStart);
    return file_->Read(destination.data(), count);
  }

 private:
  std::unique_ptr<TFile> file_;
  TBytes copy_;
  int64_t size_;
};

/// The bytes of one link, as a file of their own to the library. Its header pages may be shortened, and the heads of
/// pages whose positions cannot be right mended; the library reads them in the place of those of the file, and so does
/// whatever maps the pages that the library reads.
class OggWindow {
 public:
  OggWindow(OggInput& input, TOggLink link) : input_(input), link_(link) {
    const auto linkBytesAt = [this](int64_t offset, std::span<uint8_t> bytes) { return ReadLinkAt(offset, bytes); };
    headers_ = ShortenOggHeaders(linkBytesAt, link_.size);
  }

  static size_t Read(void* destination, size_t size, size_t count, void* context) {
    auto& window = *static_cast<OggWindow*>(context);
    // The decoder tells the end of the data from an error by errno.
    errno = window.IsSpent() ? EIO : 0;
    if (errno) return 0;
    const size_t bytes = window.ReadAt(window.position_, {static_cast<uint8_t*>(destination), size * count});
    window.position_ += static_cast<int64_t>(bytes);
    window.Spend(bytes);
    return bytes / size;
  }

  static int Seek(void* context, ogg_int64_t offset, int whence) {
    auto& window = *static_cast<OggWindow*>(context);
    if (window.IsSpent()) return -1;
    window.Spend(0);
    const int64_t origin = whence == SEEK_CUR ? window.position_ : whence == SEEK_END ? window.Size() : 0;
    window.position_ = std::clamp<int64_t>(origin + offset, 0, window.Size());
    return 0;
  }

  static long Tell(void* context) { return static_cast<long>(static_cast<OggWindow*>(context)->position_); }

  int64_t Size() const { return headers_ ? HeaderBytes() + link_.size - headers_->replaced : link_.size; }

  /// Counts from the start of the link as the library reads it, and reads nothing beyond its end.
  size_t ReadAt(int64_t offset, std::span<uint8_t> destination) {
    if (offset < 0 || offset >= Size()) return 0;
    destination = destination.first(std::min<int64_t>(std::ssize(destination), Size() - offset));
    size_t read = 0;
    if (offset < HeaderBytes()) {
      read = std::min<size_t>(destination.size(), HeaderBytes() - offset);
      std::copy_n(headers_->bytes.begin() + offset, read, destination.begin());
    }
    if (read < destination.size()) {
      const int64_t linkOffset =
          offset + static_cast<int64_t>(read) - HeaderBytes() + (headers_ ? headers_->replaced : 0);
      read += ReadLinkAt(linkOffset, destination.subspan(read));
    }
    if (mend_) {
      // The heads lie in the order of their pages, and a file may have many.
      const auto& heads = mend_->heads;
      auto head = std::lower_bound(heads.begin(), heads.end(), offset, [](const auto& each, int64_t at) {
        return each.offset + std::ssize(each.bytes) <= at;
      });
      for (; head != heads.end() && head->offset < offset + static_cast<int64_t>(read); ++head)
        Overlay(head->offset, head->bytes, offset, destination.first(read));
    }
    return read;
  }

  /// Reads from the start again, as the library expects of a fresh file.
  void Mend(TOggPositionMend mend) {
    mend_ = std::move(mend);
    position_ = 0;
  }

  /// The link as the file holds it.
  size_t ReadLinkAt(int64_t offset, std::span<uint8_t> destination) {
    if (offset < 0 || offset >= link_.size) return 0;
    return input_.ReadAt(link_.offset + offset,
                         destination.first(std::min<int64_t>(std::ssize(destination), link_.size - offset)));
  }
  int64_t LinkSize() const { return link_.size; }

  /// Lets the library's next call read as much as a few passes over the link take. Some damage makes it seek back and
  /// forth for ever; its reads and seeks then fail, and so does the call.
  void Allow() { spent_ = 0; }
  /// Whether the last call that was allowed ran out.
  bool IsSpent() const { return spent_ > Budget(); }

 private:
  /// What a read or a seek costs besides its bytes: the library reads a few kilobytes after each seek.
  static constexpr int64_t kCallBytes = 4096;
  /// More than a seek or an opening takes, which reads a part of the link a few times over at the most.
  static constexpr int64_t kPasses = 8;
  static constexpr int64_t kLeastBudget = int64_t{4} << 20;

  int64_t Budget() const { return kPasses * Size() + kLeastBudget; }

  /// Counts a read of so many bytes, or a seek.
  void Spend(size_t bytes) { spent_ += static_cast<int64_t>(bytes) + kCallBytes; }

  int64_t HeaderBytes() const { return headers_ ? std::ssize(headers_->bytes) : 0; }

  /// Copies what `bytes` at `at` hold of the bytes at `offset` into `destination`.
  static void Overlay(int64_t at, std::span<const uint8_t> bytes, int64_t offset, std::span<uint8_t> destination) {
    const int64_t start = std::max(offset, at);
    const int64_t end = std::min(offset + std::ssize(destination), at + std::ssize(bytes));
    if (start < end)
      std::copy(bytes.begin() + (start - at), bytes.begin() + (end - at), destination.begin() + (start - offset));
  }

  OggInput& input_;
  const TOggLink link_;
  int64_t position_ = 0;
  std::optional<TOggShortHeaders> headers_;
  std::optional<TOggPositionMend> mend_;
  int64_t spent_ = 0;
};

/// A cut in the sound of a file, in its seconds.
struct SoundCut {
  double at;
  std::optional<double> lostSeconds;
  bool atEnd;
  bool isPageLost;
  bool damaged;
};

/// Samples of a few thousand frames.
using Piece = std::array<int16_t, 4096>;

constexpr int kBytesPerSample = TSoundDataSource::kBytesPerSample;

/// The sound of one link. The library opens the link as a file of its own, so another link that has its serial number
/// cannot pass for a gap in it.
class LinkDecoder {
 public:
  LinkDecoder(OggInput& input, TOggLink link) : window_(input, link) {
    if (!Open()) return;
    const vorbis_info* info = ov_info(&state_, 0);
    if (!info || info->rate <= 0 || info->rate > INT_MAX || info->channels <= 0) {
      if (info)
        failure_ = TStringFormat::Format("claims %lld Hz in %s", static_cast<long long>(info->rate),
                                         Counted(info->channels, "channel"));
      return;
    }
    const auto bytesAt = [this](int64_t offset, std::span<uint8_t> bytes) { return window_.ReadAt(offset, bytes); };
    // The library takes the length of the link from its last position, cuts its sound there and seeks by the others,
    // so the positions are mended first where they cannot be right.
    positionMend_ = MendOggPositions(bytesAt, window_.Size(), *info, Serial());
    if (positionMend_) {
      ov_clear(&state_);
      window_.Mend(*positionMend_);
      if (!Open()) return;
      info = ov_info(&state_, 0);
    }
    format_ = {static_cast<int>(info->rate), info->channels};
    frames_ = static_cast<uint64_t>(std::max<int64_t>(ov_pcm_total(&state_, 0), 0));
    map_ = MapOggStream(bytesAt, window_.Size(), *info, Serial());
    if (link.mayBeCut) FindGaps(FindOggCuts(bytesAt, window_.Size(), *info, Serial()));
    if (map_.excessFrames > 0) leadingFrames_ = MeasureLeadingFrames();
    // Where pages are missing or their positions were mended, the library's positions are not what it delivers, so
    // it is sought in by its pages, as a straight read counts their frames.
    if (link.mayBeCut || positionMend_) {
      restarts_ = FindOggRestarts(bytesAt, window_.Size(), *info, Serial());
      // The frames of the first page that the library drops as it learns its position.
      const uint64_t dropped = map_.excessFrames - std::min(map_.excessFrames, leadingFrames_);
      for (TOggRestart& restart : restarts_) restart.frame -= static_cast<int64_t>(dropped);
      isSoughtByPages_ = true;
    }
    if (!isBroken_) Checked(SeekPcm(0));
    // A link that the decoder cannot seek to its start could not be played again, nor sought in.
    if (window_.IsSpent()) {
      failure_ = kUnseekable;
      format_ = {};
    }
  }

  ~LinkDecoder() {
    if (isOpen_) ov_clear(&state_);
  }

  LinkDecoder(const LinkDecoder&) = delete;
  LinkDecoder& operator=(const LinkDecoder&) = delete;

  bool HoldsSound() const { return format_.channels > 0; }
  /// Why a link that holds no sound holds none.
  const TString& Failure() const { return failure_; }
  /// Whether the link is a Vorbis stream, whether or not it can be played.
  bool IsVorbis() const { return isVorbis_; }
  const std::optional<TOggPositionMend>& PositionMend() const { return positionMend_; }
  PcmFormat Format() const { return format_; }
  /// What it delivers, read straight through.
  uint64_t FrameCount() const { return frames_ + leadingFrames_ - LostBefore(UINT64_MAX); }
  uint32_t Serial() { return static_cast<uint32_t>(ov_serialnumber(&state_, 0)); }
  /// Where its sound is cut, as its pages show: their positions as the file holds them, before any mend, tell how
  /// much is lost.
  std::vector<TOggCut> FindCuts() {
    const auto bytesAt = [this](int64_t offset, std::span<uint8_t> bytes) { return window_.ReadLinkAt(offset, bytes); };
    return FindOggCuts(bytesAt, window_.LinkSize(), *ov_info(&state_, 0), Serial());
  }

  bool SeekToFrame(uint64_t frame) {
    if (isBroken_) return false;
    // The library counts the leading frames in the first page, but a position on a later page without them. Sought
    // within the first page of a sound that starts above 0, it lands early, so that page is decoded from its start.
    if (isSoughtByPages_) {
      // Decoded from the last page that begins at or before the frame, or else from the start.
      const auto after =
          std::upper_bound(restarts_.begin(), restarts_.end(), frame, [](uint64_t at, const TOggRestart& restart) {
            return at < static_cast<uint64_t>(std::max<int64_t>(restart.frame, 0));
          });
      if (after == restarts_.begin()) return Checked(SeekPcm(0)) == 0 && Skip(frame);
      const TOggRestart& from = *std::prev(after);
      return Checked(SeekRaw(from.offset)) == 0 && Skip(frame - static_cast<uint64_t>(from.frame));
    }
    if (frame < map_.firstPosition + leadingFrames_) {
      return Checked(SeekPcm(0)) == 0 && Skip(frame);
    }
    return Checked(SeekPcm(static_cast<int64_t>(frame - leadingFrames_))) == 0;
  }

  /// Gives some of the bytes; 0 at the end, and less than that on an error. Goes on after a page that is missing, as
  /// other players do.
  long Decode(std::span<std::byte> destination) {
    if (isBroken_) return OV_EBADLINK;
    constexpr int kLittleEndian = 0;
    constexpr int kSigned = 1;
    const int count = static_cast<int>(std::min<size_t>(destination.size(), INT_MAX));
    char* bytes = reinterpret_cast<char*>(destination.data());
    long result;
    int link = 0;
    while (true) {
      window_.Allow();
      result = ov_read(&state_, bytes, count, kLittleEndian, kBytesPerSample, kSigned, &link);
      // A page that is missing, which the file's cuts name.
      if (result != OV_HOLE) break;
    }
    if (window_.IsSpent()) result = OV_EBADLINK;
    // What follows a boundary that the pages did not show belongs to no link that was counted.
    return link == 0 ? Checked(result) : 0;
  }

 private:
  static constexpr const char* kUnseekable = "is damaged so that it cannot be sought in";

  bool Open() {
    const ov_callbacks callbacks = {OggWindow::Read, OggWindow::Seek, nullptr, OggWindow::Tell};
    window_.Allow();
    const int result = ov_open_callbacks(&window_, &state_, nullptr, 0, callbacks);
    failure_ = result == 0 ? TString() : window_.IsSpent() ? TString(kUnseekable) : OpeningFailure(result);
    isVorbis_ = result != OV_ENOTVORBIS;
    return isOpen_ = result == 0;
  }

  long SeekPcm(int64_t frame) {
    window_.Allow();
    const long result = ov_pcm_seek(&state_, frame);
    return window_.IsSpent() ? OV_EBADLINK : result;
  }

  long SeekRaw(int64_t offset) {
    window_.Allow();
    const long result = ov_raw_seek(&state_, offset);
    return window_.IsSpent() ? OV_EBADLINK : result;
  }

  /// The library's positions count the frames that a gap before them lost, but reading on past the gap delivers none
  /// of them, so the length leaves them out.
  struct Gap {
    uint64_t frame;       ///< Of those delivered, where the gap lies.
    uint64_t lostFrames;  ///< 0 where the positions do not tell.
  };

  /// Takes in the gaps of the link as the library reads it, whose positions may have been mended.
  void FindGaps(const std::vector<TOggCut>& cuts) {
    for (const TOggCut& cut : cuts) {
      if (!cut.atEnd && cut.playedFrames > 0) {
        gaps_.push_back({static_cast<uint64_t>(cut.playedFrames), static_cast<uint64_t>(cut.lostFrames.value_or(0))});
      }
    }
  }

  /// The frames that the gaps up to that delivered frame lost, which are among those that the positions count.
  uint64_t LostBefore(uint64_t frame) const {
    uint64_t lost = 0;
    for (const Gap& gap : gaps_) {
      if (gap.frame <= frame) lost += std::min(gap.lostFrames, frames_ - lost);
    }
    return lost;
  }

  static TString OpeningFailure(int result) {
    switch (result) {
      case OV_ENOTVORBIS: return "is an Ogg file in which no Vorbis sound can be read";
      case OV_EBADHEADER: return "has damaged Vorbis headers";
      case OV_EVERSION: return "is of a Vorbis version that is not known";
      case OV_EREAD: return "cannot be read";
      default: return TStringFormat::Format("cannot be decoded (error %d)", result);
    }
  }

  /// How many frames the first page delivers ahead of its position: the library tells its position by it once it has
  /// decoded the page's last packet.
  uint64_t MeasureLeadingFrames() {
    const uint64_t pageFrames = map_.firstPosition + map_.excessFrames;
    const uint64_t frameBytes = uint64_t{kBytesPerSample} * format_.channels;
    Piece piece;
    for (uint64_t delivered = 0; delivered < pageFrames;) {
      const size_t bytes = std::min<uint64_t>((pageFrames - delivered) * frameBytes, sizeof(piece));
      const long decoded = Decode(std::as_writable_bytes(std::span(piece)).first(bytes));
      if (decoded <= 0) break;
      delivered += decoded / frameBytes;
      const auto position = static_cast<uint64_t>(std::max<int64_t>(ov_pcm_tell(&state_), 0));
      if (position < delivered) return delivered - position;
    }
    return 0;
  }

  /// Passes over that many frames.
  bool Skip(uint64_t frames) {
    Piece piece;
    for (uint64_t left = frames * format_.channels * kBytesPerSample; left > 0;) {
      const auto bytes = std::as_writable_bytes(std::span(piece)).first(std::min<uint64_t>(left, sizeof(piece)));
      const long decoded = Decode(bytes);
      if (decoded <= 0) return false;
      left -= decoded;
    }
    return true;
  }

  /// The library refuses a damaged code book only once. Asked again, it decodes with the half-built ones and crashes,
  /// so after that it is never asked again.
  long Checked(long result) {
    isBroken_ = isBroken_ || result == OV_EBADLINK;
    return result;
  }

  OggWindow window_;
  OggVorbis_File state_{};
  bool isOpen_ = false;
  TString failure_;
  bool isVorbis_ = false;
  bool isBroken_ = false;
  PcmFormat format_;
  uint64_t frames_ = 0;
  std::optional<TOggPositionMend> positionMend_;
  TOggStreamMap map_;
  uint64_t leadingFrames_ = 0;
  std::vector<Gap> gaps_;
  std::vector<TOggRestart> restarts_;
  bool isSoughtByPages_ = false;
};

class TOggDataSourceBuilder final : public TSoundDataSourceBuilder {
 public:
  std::shared_ptr<TSoundDataSource> Build(const TString& name, bool stream) const override {
    constexpr double kShortSeconds = 2;
    // Two seconds of the largest sound that encoders make, in eight channels at 192 kHz. A file that claims a rate far
    // above any is short, but not its samples.
    constexpr uint64_t kShortBytes = uint64_t{2} * 192000 * 8 * TSoundDataSource::kBytesPerSample;
    std::shared_ptr<TSoundDataSource> source = TOggDataSource::Open(name, stream);
    if (!source || stream) return source;
    const bool isShort = source->GetLength() < kShortSeconds && source->GetSize() <= kShortBytes;
    const bool decodeNow = isShort || GetSettingBool("keepogguncompressed");
    return decodeNow ? std::make_shared<TMemDataSource>(*source) : source;
  }
};

}  // namespace

/// Every link of the file, one after another, in the format of the first.
class TOggDataSource::Decoder {
 public:
  struct Link {
    TOggLink bytes;
    int number;  ///< Counted from 1 among all links of the file.
    PcmFormat format;
    uint32_t serial;
    uint64_t outputStart;
    uint64_t outputFrames;
    std::vector<TOggCut> cuts;
  };

  Decoder(const TString& fileName, std::unique_ptr<TFile> file, bool stream)
      : fileName_(fileName), input_(std::move(file), stream) {
    const auto bytesAt = [this](int64_t offset, std::span<uint8_t> bytes) { return input_.ReadAt(offset, bytes); };
    const std::vector<TOggLink> links = FindOggLinks(bytesAt, input_.Size());
    for (size_t number = 1; number <= links.size(); ++number) ReadLink(links[number - 1], static_cast<int>(number));
    placed_ = !links_.empty();
  }

  bool IsOpen() const { return !links_.empty(); }
  PcmFormat Format() const { return links_.empty() ? PcmFormat() : links_.front().format; }
  uint64_t FrameCount() const {
    return links_.empty() ? 0 : std::min<uint64_t>(links_.back().outputStart + links_.back().outputFrames, UINT32_MAX);
  }
  /// The first link whose format differs from the first link's, if any.
  const Link* FirstChange() const {
    const auto changed =
        std::find_if(links_.begin(), links_.end(), [&](const Link& link) { return link.format != Format(); });
    return changed == links_.end() ? nullptr : &*changed;
  }
  /// The first link after the first that has its serial number, if any.
  const Link* FirstRepeat() const {
    const auto repeat = std::find_if(links_.begin() + (links_.empty() ? 0 : 1), links_.end(),
                                     [&](const Link& link) { return link.serial == links_.front().serial; });
    return repeat == links_.end() ? nullptr : &*repeat;
  }
  double SecondsAt(uint64_t frame) const {
    return links_.empty() ? 0 : static_cast<double>(frame) / Format().sampleRate;
  }
  /// Of a link that holds no sound that the library reads.
  std::optional<int64_t> UnreadLinkOffset() const { return unreadLinkOffset_; }
  /// Why the file holds no sound, when it holds none.
  TString Failure() const { return input_.Size() == 0 ? TString("is empty") : firstFailure_; }

  /// Where the sound of the file is cut, in the order of its links.
  std::vector<SoundCut> Cuts() const {
    std::vector<SoundCut> cuts;
    for (const Link& link : links_) {
      const auto seconds = [&](int64_t frames) { return static_cast<double>(frames) / link.format.sampleRate; };
      for (const TOggCut& cut : link.cuts) {
        const auto lost = cut.lostFrames ? std::make_optional(seconds(*cut.lostFrames)) : std::nullopt;
        cuts.push_back(
            {SecondsAt(link.outputStart) + seconds(cut.playedFrames), lost, cut.atEnd, cut.isPageLost, cut.damaged});
      }
    }
    return cuts;
  }

  /// The first link whose positions were mended, and how.
  struct MendedPositions {
    int number;
    PcmFormat format;
    TOggPositionMend mend;
  };
  const std::optional<MendedPositions>& FirstMendedPositions() const { return mendedPositions_; }

  bool SeekToFrame(uint64_t frame) {
    size_t link = 0;
    while (link < links_.size() && links_[link].outputStart + links_[link].outputFrames <= frame) ++link;
    return PlaceAt(link, link < links_.size() ? frame - links_[link].outputStart : 0);
  }

  /// Gives some of the bytes, whole frames of them; 0 at the end. A link that fails ends there, and the next goes on.
  long Decode(std::span<uint8_t> destination) {
    const size_t frameBytes = size_t{kBytesPerSample} * Format().channels;
    size_t written = 0;
    while (link_ < links_.size() && destination.size() - written >= frameBytes) {
      const long decoded = DecodeLink(destination.subspan(written));
      if (decoded > 0) {
        written += static_cast<size_t>(decoded);
      } else {
        PlaceAt(link_ + 1, 0);
      }
    }
    return static_cast<long>(written);
  }

 private:
  void ReadLink(TOggLink bytes, int number) {
    auto decoder = std::make_unique<LinkDecoder>(input_, bytes);
    if (!decoder->HoldsSound()) {
      if (!unreadLinkOffset_) unreadLinkOffset_ = bytes.offset;
      // What is wrong with sound weighs more than that a link holds none, as a movie's does.
      if (firstFailure_.IsEmpty() || (!firstFailureIsOfSound_ && decoder->IsVorbis())) {
        firstFailure_ = decoder->Failure();
        firstFailureIsOfSound_ = decoder->IsVorbis();
      }
      return;
    }
    const PcmFormat format = decoder->Format();
    if (!mendedPositions_ && decoder->PositionMend() && decoder->PositionMend()->isFault)
      mendedPositions_ = {number, format, *decoder->PositionMend()};
    const PcmFormat output = links_.empty() ? format : Format();
    const uint64_t start = links_.empty() ? 0 : links_.back().outputStart + links_.back().outputFrames;
    links_.push_back({bytes, number, format, decoder->Serial(), start,
                      TPcmConverter::OutputFramesOf(decoder->FrameCount(), format, output),
                      bytes.mayBeCut ? decoder->FindCuts() : std::vector<TOggCut>()});
    // The first link plays first, and its decoder stands at its start.
    if (links_.size() == 1) decoder_ = std::move(decoder);
  }

  /// Makes output frame `frame` of the link come next. False when the link cannot go there.
  bool PlaceAt(size_t link, uint64_t frame) {
    link_ = link;
    linkFrame_ = frame;
    converter_.reset();
    placed_ = false;
    if (link == links_.size()) return placed_ = true;
    const Link& where = links_[link];
    const bool fresh = !decoder_ || decoderLink_ != link;
    if (fresh) {
      decoder_ = std::make_unique<LinkDecoder>(input_, where.bytes);
      decoderLink_ = link;
    }
    if (!decoder_->HoldsSound()) return false;
    const uint64_t inputFrame = TPcmConverter::InputFrameOf(frame, where.format, Format());
    if (!(fresh && inputFrame == 0) && !decoder_->SeekToFrame(inputFrame)) return false;
    if (where.format != Format()) converter_.emplace(where.format, Format(), frame, where.outputFrames);
    return placed_ = true;
  }

  /// Some of the current link's bytes; 0 once it has given all that it declares, or fails.
  long DecodeLink(std::span<uint8_t> destination) {
    if (!placed_) return 0;
    if (converter_) return DecodeConverted(destination);
    const size_t frameBytes = size_t{kBytesPerSample} * Format().channels;
    const uint64_t left = links_[link_].outputFrames - std::min(linkFrame_, links_[link_].outputFrames);
    const size_t bytes = std::min<uint64_t>(destination.size() / frameBytes, left) * frameBytes;
    if (bytes == 0) return 0;
    const long decoded = decoder_->Decode(std::as_writable_bytes(destination.first(bytes)));
    if (decoded > 0) linkFrame_ += static_cast<uint64_t>(decoded) / frameBytes;
    return decoded;
  }

  /// The destination may start at any byte, so the samples are made in a buffer of their own and copied.
  long DecodeConverted(std::span<uint8_t> destination) {
    Piece piece;
    const size_t wanted = destination.size() / kBytesPerSample;
    const size_t frameSamples = Format().channels;
    size_t written = 0;
    while (!converter_->IsDone()) {
      const size_t room = std::min(piece.size(), wanted - written) / frameSamples * frameSamples;
      if (room == 0) break;
      const size_t taken = converter_->Take(std::span(piece).first(room));
      std::memcpy(destination.data() + written * kBytesPerSample, piece.data(), taken * kBytesPerSample);
      written += taken;
      if (taken < room) FeedConverter();
    }
    return static_cast<long>(written * kBytesPerSample);
  }

  void FeedConverter() {
    Piece piece;
    const long decoded = decoder_->Decode(std::as_writable_bytes(std::span(piece)));
    if (decoded <= 0) {
      converter_->Finish();
    } else {
      converter_->Add(std::span(piece).first(static_cast<size_t>(decoded) / kBytesPerSample));
    }
  }

  const TString fileName_;
  OggInput input_;
  std::vector<Link> links_;
  std::optional<int64_t> unreadLinkOffset_;
  TString firstFailure_;
  bool firstFailureIsOfSound_ = false;
  std::optional<MendedPositions> mendedPositions_;
  std::unique_ptr<LinkDecoder> decoder_;
  size_t decoderLink_ = 0;
  size_t link_ = 0;         ///< Whose samples come next.
  uint64_t linkFrame_ = 0;  ///< The output frame of the link that comes next, when it is not converted.
  bool placed_ = false;
  std::optional<TPcmConverter> converter_;
};

namespace {

/// What the file is, by its first bytes, where it is no Ogg file; for an Ogg file, what the decoder found wrong.
TString WhyItCannotBePlayed(const TString& fileName, const TString& decoderFailure) {
  switch (KindOfFile(fileName)) {
    case FileKind::kEmpty: return "is empty";
    case FileKind::kWav: return "is a WAV sound, not Ogg Vorbis";
    case FileKind::kAiff: return "is an AIFF sound, not Ogg Vorbis";
    case FileKind::kFlac: return "is a FLAC sound, not Ogg Vorbis";
    case FileKind::kMp3: return "is an MP3 sound, not Ogg Vorbis";
    case FileKind::kOgg: return decoderFailure.HasText() ? decoderFailure : TString("cannot be decoded");
    default: return "is no Ogg Vorbis sound";
  }
}

/// Logs once a fault of the file of which it names a few of a kind, and counts the rest (TFaultScope).
template <typename... Arguments>
void NameFault(const char* format, const Arguments&... arguments) {
  if (NamesFault(format, arguments...)) LogOnce(TStringFormat::Format(format, arguments...));
}

/// The sound plays on after each cut, as other players do. A cut is named as one only where the sound's positions show
/// that some of it is lost; elsewhere its pages only break the rules of their kind.
void NameCuts(const TString& fileName, const std::vector<SoundCut>& cuts) {
  for (const SoundCut& cut : cuts) {
    const bool isLoss = cut.lostSeconds > 0.0;
    const bool isWhole = cut.lostSeconds == 0.0;
    const TFaultWords broken(cut.damaged ? "passes over a damaged page" : "skips page numbers");
    if (cut.atEnd && isLoss) {
      // Pages may have followed the one that is cut short.
      const TFaultWords lost(cut.isPageLost ? "lacks its last page" : "lacks the end of its last page");
      NameFault("Warning: the Ogg file %s %s: its sound is cut at %.2f s by at least %.2f s", fileName, lost, cut.at,
                *cut.lostSeconds);
    } else if (cut.atEnd && isWhole) {
      NameFault(
          "Warning: the Ogg file %s does not mark its last page as the end of its stream; its positions show that none "
          "of its sound is lost",
          fileName);
    } else if (cut.atEnd) {
      NameFault(
          "Warning: the Ogg file %s does not mark its last page, at %.2f s, as the end of its stream; its positions do "
          "not tell whether pages of its sound are lost after it",
          fileName, cut.at);
    } else if (isLoss) {
      NameFault(
          "Warning: the Ogg file %s lacks a piece at %.2f s, after which it plays on: its sound is cut there by "
          "%.2f s",
          fileName, cut.at, *cut.lostSeconds);
    } else if (isWhole) {
      NameFault("Warning: the Ogg file %s %s at %.2f s, but its positions show that none of its sound is lost there",
                fileName, broken, cut.at);
    } else {
      NameFault(
          "Warning: the Ogg file %s %s at %.2f s, after which it plays on; its positions do not tell whether any of "
          "its sound is lost there",
          fileName, broken, cut.at);
    }
  }
}

}  // namespace

std::unique_ptr<TOggDataSource> TOggDataSource::Open(const TString& name, bool stream) {
  TString fileName = name;
  std::unique_ptr<TFile> file = OpenFile(fileName);
  if (!file) file = OpenFile(fileName = name + ".ogg");
  if (!file) return nullptr;

  // A file of a thousand holes names a few of them.
  const TFaultScope faults(fileName);
  auto decoder = std::make_unique<Decoder>(fileName, std::move(file), stream);
  if (!decoder->IsOpen()) {
    ReportContentMistake(ContentMistake::kError, {fileName},
                         TStringFormat::Format("the file %s, so it cannot be played",
                                               WhyItCannotBePlayed(fileName, decoder->Failure())));
    return nullptr;
  }
  const PcmFormat first = decoder->Format();
  if (const std::optional<int64_t> offset = decoder->UnreadLinkOffset()) {
    LogOnce(
        TStringFormat::Format("Warning: the Ogg file %s holds a link at byte %lld that has no sound to decode; it "
                              "is passed over",
                              fileName, static_cast<long long>(*offset)));
  }
  if (const Decoder::Link* changed = decoder->FirstChange()) {
    LogOnce(TStringFormat::Format(
        "Warning: the Ogg file %s changes at its link %d from %d Hz and %s to %d Hz and %s; it plays at the first "
        "link's rate and channels throughout",
        fileName, changed->number, first.sampleRate, Counted(first.channels, "channel"), changed->format.sampleRate,
        Counted(changed->format.channels, "channel")));
  }
  if (const Decoder::Link* repeat = decoder->FirstRepeat()) {
    LogOnce(
        TStringFormat::Format("Warning: the Ogg file %s begins its link %d at %.2f s with the serial number of its "
                              "first; every link plays, one after another",
                              fileName, repeat->number, decoder->SecondsAt(repeat->outputStart)));
  }
  if (const auto& mended = decoder->FirstMendedPositions()) {
    const TOggPositionMend& mend = mended->mend;
    const auto seconds = [&](int64_t position) { return static_cast<double>(position) / mended->format.sampleRate; };
    // What is played counts from the start of the sound, which a file cut out of another gives at its own position.
    const auto played = [&](int64_t position) { return seconds(position - mend.startPosition); };
    const TString link = mended->number > 1 ? TStringFormat::Format(" of its link %d", mended->number) : TString();
    const TString page = mend.isLast ? TString("the last page of sound")
                                     : TStringFormat::Format("the page of sound at %.2f s", played(mend.heldPosition));
    TString claim;
    switch (mend.fault) {
      case TOggPositionMend::kNoPosition: claim = "no position"; break;
      case TOggPositionMend::kRunsBack:
        claim =
            TStringFormat::Format("the position %.2f s, before that of an earlier page", seconds(mend.claimedPosition));
        break;
      case TOggPositionMend::kBeyond:
        claim = TStringFormat::Format("the position %.2f s, beyond the %.2f s that its packets hold",
                                      seconds(mend.claimedPosition), played(mend.heldPosition));
        break;
    }
    LogOnce(TStringFormat::Format("Warning: the Ogg file %s gives %s%s %s; it plays the %.2f s that its pages hold",
                                  fileName, page, link, claim, played(mend.endPosition)));
  }
  if (decoder->FrameCount() == 0) {
    LogOnce(TStringFormat::Format("Warning: the Ogg file %s holds no sound that can be decoded", fileName));
  } else {
    NameCuts(fileName, decoder->Cuts());
  }
  return std::unique_ptr<TOggDataSource>(new TOggDataSource(fileName, std::move(decoder)));
}

TOggDataSource::TOggDataSource(const TString& fileName, std::unique_ptr<Decoder> decoder)
    : fileName_(fileName),
      decoder_(std::move(decoder)),
      sampleRate_(decoder_->Format().sampleRate),
      channels_(decoder_->Format().channels),
      totalBytes_(decoder_->FrameCount() * channels_ * kBytesPerSample) {}

TOggDataSource::~TOggDataSource() = default;

uint32_t TOggDataSource::Read(std::span<uint8_t> destination, uint32_t bytePosition) {
  if (bytePosition != decodePosition_ && !decoder_->SeekToFrame(bytePosition / (kBytesPerSample * channels_))) {
    decodePosition_.reset();
    return 0;
  }
  const uint32_t frameBytes = kBytesPerSample * channels_;
  uint32_t delivered = 0;
  while (destination.size() - delivered >= frameBytes) {
    const long decoded = decoder_->Decode(destination.subspan(delivered));
    if (decoded <= 0) {
      NoteEarlyEnd(uint64_t{bytePosition} + delivered);
      break;
    }
    delivered += static_cast<uint32_t>(decoded);
  }
  decodePosition_ = bytePosition + delivered;
  return delivered;
}

void TOggDataSource::NoteEarlyEnd(uint64_t bytePosition) {
  if (bytePosition >= totalBytes_ || std::exchange(namedEarlyEnd_, true)) return;
  const double bytesPerSecond = static_cast<double>(kBytesPerSample) * channels_ * sampleRate_;
  LogOnce(TStringFormat::Format("Warning: the Ogg file %s ends at %.2f s, before the %.2f s that it declares",
                                fileName_, static_cast<double>(bytePosition) / bytesPerSecond,
                                static_cast<double>(totalBytes_) / bytesPerSecond));
}

void RegisterOggDataSource() {
  static const TOggDataSourceBuilder builder;
  TSoundDataSourceBuilder::RegisterExtension("ogg", builder);
}

}  // namespace FH50
