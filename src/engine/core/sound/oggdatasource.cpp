#include "engine/core/sound/oggdatasource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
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
  Decoder(std::unique_ptr<TFile> file, bool stream) : input_(std::move(file), stream) {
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
    return links_.empty() ? 0 : std::min<uint64_t>(links_.back().outputStart + links_.back().outputFrames, UINT32_MAX);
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
    if (!converting_) return Checked(ov_pcm_seek(&state_, frame)) == 0;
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
    if (!converting_) return DecodeBytes(destination, nullptr);
    const std::span samples(reinterpret_cast<int16_t*>(destination.data()), destination.size() / kBytesPerSample);
    size_t written = 0;
    while (written < samples.size() && link_ < links_.size()) {
      if (!converter_) converter_.emplace(links_[link_].format, Format(), 0, links_[link_].outputFrames);
      written += converter_->Take(samples.subspan(written));
      if (converter_->IsDone()) {
        NextLink();
      } else if (written < samples.size()) {
        if (const long result = FeedConverter(); result < 0)
          return written > 0 ? static_cast<long>(written * kBytesPerSample) : result;
        if (written + Format().channels > samples.size()) break;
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
    // Opening a chained file leaves the library in its last link.
    Checked(ov_pcm_seek(&state_, 0));
  }

  long DecodeBytes(std::span<uint8_t> destination, int* link) {
    constexpr int kLittleEndian = 0;
    constexpr int kSigned = 1;
    const int count = static_cast<int>(std::min<size_t>(destination.size(), INT_MAX));
    char* bytes = reinterpret_cast<char*>(destination.data());
    return Checked(ov_read(&state_, bytes, count, kLittleEndian, kBytesPerSample, kSigned, link));
  }

  /// Decodes the next piece for the converter; what belongs to the next link waits for it. Negative on an error.
  long FeedConverter() {
    std::array<uint8_t, 4096> bytes;
    int link = 0;
    const long decoded = DecodeBytes(bytes, &link);
    if (decoded <= 0) {
      converter_->Finish();
      return decoded;
    }
    const std::span samples(reinterpret_cast<const int16_t*>(bytes.data()), decoded / kBytesPerSample);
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
      std::array<uint8_t, 4096> bytes;
      int link = 0;
      const long decoded = DecodeBytes(bytes, &link);
      if (decoded <= 0) break;
      if (static_cast<size_t>(link) != link_) {
        const std::span samples(reinterpret_cast<const int16_t*>(bytes.data()), decoded / kBytesPerSample);
        pending_.assign(samples.begin(), samples.end());
      }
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

  OggInput input_;
  OggVorbis_File state_{};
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

  auto decoder = std::make_unique<Decoder>(std::move(file), stream);
  if (!decoder->IsOpen() || decoder->Format().channels <= 0) {
    LogMessage("OGG file could not be opened");
    return nullptr;
  }
  if (const std::optional<int> link = decoder->FirstChange()) {
    const PcmFormat first = decoder->Format();
    const PcmFormat changed = decoder->FormatOf(*link);
    LogFormat(
        "Warning: the Ogg file %s changes at its link %d from %d Hz and %d channel(s) to %d Hz and %d "
        "channel(s); it plays at the first link's rate and channels throughout",
        fileName, *link + 1, first.sampleRate, first.channels, changed.sampleRate, changed.channels);
  }
  return std::unique_ptr<TOggDataSource>(new TOggDataSource(std::move(decoder)));
}

TOggDataSource::TOggDataSource(std::unique_ptr<Decoder> decoder)
    : decoder_(std::move(decoder)),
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
    if (decoded <= 0) break;
    delivered += static_cast<uint32_t>(decoded);
  }
  decodePosition_ = bytePosition + delivered;
  return delivered;
}

void RegisterOggDataSource() {
  static const TOggDataSourceBuilder builder;
  TSoundDataSourceBuilder::RegisterExtension("ogg", builder);
}

}  // namespace FH50
