#include "engine/core/sound/oggdatasource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"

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
  }

  ~Decoder() {
    if (isOpen_) ov_clear(&state_);
  }

  bool IsOpen() const { return isOpen_; }
  const vorbis_info& Info() { return *ov_info(&state_, kWholeStream); }
  uint64_t FrameCount() { return std::clamp<int64_t>(ov_pcm_total(&state_, kWholeStream), 0, UINT32_MAX); }
  bool SeekToFrame(int64_t frame) { return !isBroken_ && Checked(ov_pcm_seek(&state_, frame)) == 0; }

  /// Gives some of the bytes; 0 at the end, and less than that on an error.
  long Decode(std::span<uint8_t> destination) {
    if (isBroken_) return OV_EBADLINK;
    constexpr int kLittleEndian = 0;
    constexpr int kSigned = 1;
    const int count = static_cast<int>(std::min<size_t>(destination.size(), INT_MAX));
    char* bytes = reinterpret_cast<char*>(destination.data());
    return Checked(ov_read(&state_, bytes, count, kLittleEndian, kBytesPerSample, kSigned, nullptr));
  }

 private:
  static constexpr int kWholeStream = -1;

  /// The library refuses a damaged code book only once. Asked again, it decodes with the half-built ones and crashes.
  long Checked(long result) {
    isBroken_ = result == OV_EBADLINK;
    return result;
  }

  OggInput input_;
  OggVorbis_File state_{};
  bool isOpen_ = false;
  bool isBroken_ = false;
};

std::unique_ptr<TOggDataSource> TOggDataSource::Open(const TString& name, bool stream) {
  std::unique_ptr<TFile> file = OpenFile(name);
  if (!file) file = OpenFile(name + ".ogg");
  if (!file) return nullptr;

  auto decoder = std::make_unique<Decoder>(std::move(file), stream);
  if (!decoder->IsOpen()) {
    LogMessage("OGG file could not be opened");
    return nullptr;
  }
  return std::unique_ptr<TOggDataSource>(new TOggDataSource(std::move(decoder)));
}

TOggDataSource::TOggDataSource(std::unique_ptr<Decoder> decoder)
    : decoder_(std::move(decoder)),
      sampleRate_(static_cast<int>(decoder_->Info().rate)),
      channels_(decoder_->Info().channels),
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
