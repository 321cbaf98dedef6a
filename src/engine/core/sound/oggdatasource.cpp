#include "engine/core/sound/oggdatasource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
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

  static size_t Read(void* destination, size_t size, size_t count, void* context) {
    auto& input = *static_cast<OggInput*>(context);
    auto bytes = static_cast<uint32_t>(std::min<uint64_t>(size * count, input.size_ - input.position_));
    if (input.file_) {
      bytes = input.file_->Read(destination, bytes);
    } else {
      std::copy_n(input.copy_.begin() + input.position_, bytes, static_cast<uint8_t*>(destination));
    }
    input.position_ += bytes;
    // The decoder tells the end of the data from an error by errno.
    errno = 0;
    return bytes / size;
  }

  static int Seek(void* context, ogg_int64_t offset, int whence) {
    auto& input = *static_cast<OggInput*>(context);
    const int64_t origin = whence == SEEK_CUR ? input.position_ : whence == SEEK_END ? input.size_ : 0;
    input.position_ = std::clamp<int64_t>(origin + offset, 0, input.size_);
    if (input.file_) input.file_->Seek(static_cast<int32_t>(input.position_), TSeekOrigin::kStart);
    return 0;
  }

  static long Tell(void* context) { return static_cast<OggInput*>(context)->position_; }

  int64_t Size() const { return size_; }

  /// Leaves the position where the bytes end.
  size_t ReadAt(int64_t offset, std::span<uint8_t> destination) {
    Seek(this, offset, SEEK_SET);
    return Read(destination.data(), 1, destination.size(), this);
  }

 private:
  std::unique_ptr<TFile> file_;
  TBytes copy_;
  int64_t size_;
  int64_t position_ = 0;
};

class TOggDataSourceBuilder final : public TSoundDataSourceBuilder {
 public:
  std::shared_ptr<TSoundDataSource> Build(const TString& name, bool stream) const override {
    constexpr double kShortSeconds = 2;
    std::shared_ptr<TSoundDataSource> source = TOggDataSource::Open(name, stream);
    if (!source || stream) return source;
    const bool decodeNow = source->GetLength() < kShortSeconds || GetSettingBool("keepogguncompressed");
    return decodeNow ? std::make_shared<TMemDataSource>(*source) : source;
  }
};

}  // namespace

class TOggDataSource::Decoder {
 public:
  Decoder(const TString& fileName, std::unique_ptr<TFile> file, bool stream)
      : fileName_(fileName), input_(std::move(file), stream) {
    const ov_callbacks callbacks = {OggInput::Read, OggInput::Seek, nullptr, OggInput::Tell};
    isOpen_ = ov_open_callbacks(&input_, &state_, nullptr, 0, callbacks) == 0;
    if (isOpen_) ReadLinks();
  }

  ~Decoder() {
    if (isOpen_) ov_clear(&state_);
  }

  bool IsOpen() const { return isOpen_; }
  /// The first link's, in which every link is delivered.
  PcmFormat Format() const { return links_.empty() ? PcmFormat() : links_.front().format; }
  uint64_t FrameCount() const {
    if (links_.empty()) return 0;
    const uint64_t declared = links_.back().outputStart + links_.back().outputFrames;
    return std::min<uint64_t>(map_.restartPosition.value_or(declared) + leadingFrames_, UINT32_MAX);
  }
  /// Where a second stream of the first one's serial number begins, which is not played.
  std::optional<uint64_t> RestartFrame() const {
    if (!map_.restartPosition) return std::nullopt;
    return *map_.restartPosition + leadingFrames_;
  }
  /// The first link whose format differs from the first link's, if any.
  std::optional<int> FirstChange() const {
    for (size_t link = 1; link < links_.size(); ++link) {
      if (links_[link].format != Format()) return static_cast<int>(link);
    }
    return std::nullopt;
  }
  PcmFormat FormatOf(int link) const { return links_[link].format; }

  bool SeekToFrame(int64_t frame) {
    if (isBroken_) return false;
    if (!converting_) {
      // The library counts the leading frames in the first page, but a position on a later page without them.
      const uint64_t leading = leadingFrames_;
      if (leading > 0 && static_cast<uint64_t>(frame) < map_.firstPosition + leading) {
        return Checked(ov_pcm_seek(&state_, 0)) == 0 && Skip(frame);
      }
      return Checked(ov_pcm_seek(&state_, frame - static_cast<int64_t>(leading))) == 0;
    }
    link_ = 0;
    while (link_ < links_.size() &&
           links_[link_].outputStart + links_[link_].outputFrames <= static_cast<uint64_t>(frame)) {
      ++link_;
    }
    converter_.reset();
    pending_.clear();
    if (link_ == links_.size()) return true;
    const Link& link = links_[link_];
    const uint64_t outputFrame = frame - link.outputStart;
    const auto start =
        static_cast<int64_t>(link.sourceStart + TPcmConverter::InputFrameOf(outputFrame, link.format, Format()));
    if (Checked(ov_pcm_seek(&state_, start)) != 0) return false;
    converter_.emplace(link.format, Format(), outputFrame, link.outputFrames);
    return true;
  }

  /// Gives some of the bytes; 0 at the end, and less than that on an error.
  long Decode(std::span<uint8_t> destination) {
    if (isBroken_) return OV_EBADLINK;
    if (!converting_) return DecodeBytes(std::as_writable_bytes(destination), nullptr);
    // The destination may start at any byte, so the samples are made in a buffer of their own and copied.
    Piece piece;
    const size_t wanted = destination.size() / kBytesPerSample;
    const size_t frameSamples = Format().channels;
    size_t written = 0;
    while (link_ < links_.size()) {
      const size_t room = std::min(piece.size(), wanted - written) / frameSamples * frameSamples;
      if (room == 0) break;
      if (!converter_) converter_.emplace(links_[link_].format, Format(), 0, links_[link_].outputFrames);
      const size_t taken = converter_->Take(std::span(piece).first(room));
      std::memcpy(destination.data() + written * kBytesPerSample, piece.data(), taken * kBytesPerSample);
      written += taken;
      if (converter_->IsDone()) {
        NextLink();
      } else if (taken < room) {
        if (const long result = FeedConverter(); result < 0)
          return written > 0 ? static_cast<long>(written * kBytesPerSample) : result;
      }
    }
    return static_cast<long>(written * kBytesPerSample);
  }

 private:
  struct Link {
    PcmFormat format;
    uint64_t sourceStart = 0;
    uint64_t outputStart = 0;
    uint64_t outputFrames = 0;
  };

  void ReadLinks() {
    uint64_t sourceStart = 0;
    uint64_t outputStart = 0;
    for (int link = 0; link < ov_streams(&state_); ++link) {
      const vorbis_info* info = ov_info(&state_, link);
      if (!info) break;
      const PcmFormat format{static_cast<int>(info->rate), info->channels};
      const auto frames = static_cast<uint64_t>(std::max<int64_t>(ov_pcm_total(&state_, link), 0));
      const PcmFormat output = links_.empty() ? format : links_.front().format;
      if (format.sampleRate <= 0 || format.channels <= 0) break;
      links_.push_back({format, sourceStart, outputStart, TPcmConverter::OutputFramesOf(frames, format, output)});
      sourceStart += frames;
      outputStart += links_.back().outputFrames;
    }
    converting_ = FirstChange().has_value();
    if (links_.size() == 1) {
      const auto bytesAt = [this](int64_t offset, std::span<uint8_t> bytes) { return input_.ReadAt(offset, bytes); };
      map_ = MapOggStream(bytesAt, input_.Size(), *ov_info(&state_, 0));
      if (map_.excessFrames > 0) leadingFrames_ = MeasureLeadingFrames();
    }
    // Opening a chained file leaves the library in its last link.
    Checked(ov_pcm_seek(&state_, 0));
  }

  /// Samples of a few thousand frames.
  using Piece = std::array<int16_t, 4096>;

  /// Goes on after a page that is missing, as other players do.
  long DecodeBytes(std::span<std::byte> destination, int* link) {
    constexpr int kLittleEndian = 0;
    constexpr int kSigned = 1;
    const int count = static_cast<int>(std::min<size_t>(destination.size(), INT_MAX));
    char* bytes = reinterpret_cast<char*>(destination.data());
    long result;
    while ((result = ov_read(&state_, bytes, count, kLittleEndian, kBytesPerSample, kSigned, link)) == OV_HOLE) {
      NoteGap();
    }
    return Checked(result);
  }

  void NoteGap() {
    if (std::exchange(namedGap_, true)) return;
    LogOnce(TStringFormat::Format("Warning: the Ogg file %s lacks a piece at %.2f s, after which it plays on",
                                  fileName_, ov_time_tell(&state_)));
  }

  /// How many frames the first page delivers ahead of its position: the library tells its position by it once it has
  /// decoded the page's last packet.
  uint64_t MeasureLeadingFrames() {
    const uint64_t pageFrames = map_.firstPosition + map_.excessFrames;
    const uint64_t frameBytes = uint64_t{kBytesPerSample} * Format().channels;
    if (Checked(ov_pcm_seek(&state_, 0)) != 0) return 0;
    Piece piece;
    for (uint64_t delivered = 0; delivered < pageFrames;) {
      const size_t bytes = std::min<uint64_t>((pageFrames - delivered) * frameBytes, sizeof(piece));
      const long decoded = DecodeBytes(std::as_writable_bytes(std::span(piece)).first(bytes), nullptr);
      if (decoded <= 0) break;
      delivered += decoded / frameBytes;
      const auto position = static_cast<uint64_t>(std::max<int64_t>(ov_pcm_tell(&state_), 0));
      if (position < delivered) return delivered - position;
    }
    return 0;
  }

  /// Passes over that many frames.
  bool Skip(int64_t frames) {
    Piece piece;
    for (int64_t left = frames * Format().channels * kBytesPerSample; left > 0;) {
      const auto bytes = std::as_writable_bytes(std::span(piece)).first(std::min<size_t>(left, sizeof(piece)));
      const long decoded = DecodeBytes(bytes, nullptr);
      if (decoded <= 0) return false;
      left -= decoded;
    }
    return true;
  }

  /// Decodes into a piece; the bytes decoded, or less than 0 on an error. `link` tells whose samples they are.
  long DecodePiece(Piece& piece, int& link) { return DecodeBytes(std::as_writable_bytes(std::span(piece)), &link); }

  /// Decodes the next piece for the converter; what belongs to the next link waits for it. Negative on an error.
  long FeedConverter() {
    Piece piece;
    int link = 0;
    const long decoded = DecodePiece(piece, link);
    if (decoded <= 0) {
      converter_->Finish();
      return decoded;
    }
    const auto samples = std::span(piece).first(decoded / kBytesPerSample);
    if (static_cast<size_t>(link) == link_) {
      converter_->Add(samples);
    } else {
      pending_.assign(samples.begin(), samples.end());
      converter_->Finish();
    }
    return decoded;
  }

  /// What is left of the link's input is passed over.
  void NextLink() {
    while (pending_.empty()) {
      Piece piece;
      int link = 0;
      const long decoded = DecodePiece(piece, link);
      if (decoded <= 0) break;
      if (static_cast<size_t>(link) != link_) pending_.assign(piece.begin(), piece.begin() + decoded / kBytesPerSample);
    }
    ++link_;
    converter_.reset();
    if (link_ == links_.size()) return;
    converter_.emplace(links_[link_].format, Format(), 0, links_[link_].outputFrames);
    converter_->Add(pending_);
    pending_.clear();
  }

  /// The library refuses a damaged code book only once. Asked again, it decodes with the half-built ones and crashes.
  long Checked(long result) {
    isBroken_ = result == OV_EBADLINK;
    return result;
  }

  const TString fileName_;
  OggInput input_;
  OggVorbis_File state_{};
  TOggStreamMap map_;
  uint64_t leadingFrames_ = 0;
  bool namedGap_ = false;
  bool isOpen_ = false;
  bool isBroken_ = false;
  std::vector<Link> links_;
  /// Links differ in format, so all are converted to the first one's.
  bool converting_ = false;
  size_t link_ = 0;  ///< Whose samples come next, while converting.
  std::optional<TPcmConverter> converter_;
  std::vector<int16_t> pending_;  ///< Decoded samples of the next link.
};

std::unique_ptr<TOggDataSource> TOggDataSource::Open(const TString& name, bool stream) {
  TString fileName = name;
  std::unique_ptr<TFile> file = OpenFile(fileName);
  if (!file) file = OpenFile(fileName = name + ".ogg");
  if (!file) return nullptr;

  auto decoder = std::make_unique<Decoder>(fileName, std::move(file), stream);
  if (!decoder->IsOpen() || decoder->Format().channels <= 0) {
    LogMessage("OGG file could not be opened");
    return nullptr;
  }
  if (const std::optional<int> link = decoder->FirstChange()) {
    const PcmFormat first = decoder->Format();
    const PcmFormat changed = decoder->FormatOf(*link);
    LogOnce(TStringFormat::Format(
        "Warning: the Ogg file %s changes at its link %d from %d Hz and %d channel(s) to %d Hz and %d "
        "channel(s); it plays at the first link's rate and channels throughout",
        fileName, *link + 1, first.sampleRate, first.channels, changed.sampleRate, changed.channels));
  }
  if (decoder->FrameCount() == 0)
    LogOnce(TStringFormat::Format("Warning: the Ogg file %s holds no sound that can be decoded", fileName));
  if (const std::optional<uint64_t> restart = decoder->RestartFrame()) {
    LogOnce(TStringFormat::Format(
        "Warning: the Ogg file %s begins a second stream with the serial number of the first at %.2f s; only what "
        "comes before it is played",
        fileName, static_cast<double>(*restart) / decoder->Format().sampleRate));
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
  uint32_t delivered = 0;
  while (delivered < destination.size()) {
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
