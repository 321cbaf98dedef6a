#pragma once

#include <memory>
#include <optional>

#include "engine/core/sound/sounddatasource.h"

namespace FH50 {

/// Ogg Vorbis, decoded as it is read. Reading on from where the last read ended needs no seek. A chained file plays
/// every link once, in turn, in the rate and channels of the first.
class TOggDataSource final : public TSoundDataSource {
 public:
  /// Opens `name`, or else `name` + ".ogg". Without `stream` the file is copied into memory and closed. Null on
  /// failure, which is logged unless the file is missing.
  static std::unique_ptr<TOggDataSource> Open(const TString& name, bool stream);
  ~TOggDataSource() override;

  uint32_t Read(std::span<uint8_t> destination, uint32_t bytePosition) override;
  uint64_t GetSize() const override { return totalBytes_; }
  int GetSampleRate() const override { return sampleRate_; }
  int GetChannels() const override { return channels_; }

 private:
  class Decoder;

  TOggDataSource(const TString& fileName, std::unique_ptr<Decoder> decoder);

  /// Names in the log, once, a stream that ends before the length it declares.
  void NoteEarlyEnd(uint64_t bytePosition);

  const TString fileName_;
  std::unique_ptr<Decoder> decoder_;
  int sampleRate_;
  int channels_;
  uint64_t totalBytes_;
  /// Unknown after a failed seek.
  std::optional<uint32_t> decodePosition_ = 0;
  bool namedEarlyEnd_ = false;
};

/// Makes "ogg" a known extension of sounds. The platform calls it at start-up.
void RegisterOggDataSource();

}  // namespace FH50
