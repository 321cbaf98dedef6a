#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/base/string.h"

namespace FH50 {

/// A sound as signed 16-bit little-endian samples, the channels interleaved. All instances of a sound share one source
/// and keep their own positions; only the sound thread reads it.
class TSoundDataSource {
 public:
  static constexpr int kBytesPerSample = 2;

  virtual ~TSoundDataSource() = default;

  /// Returns the bytes delivered: fewer than asked at the end, or where the data is damaged.
  virtual uint32_t Read(std::span<uint8_t> destination, uint32_t bytePosition) = 0;
  /// In bytes.
  virtual uint64_t GetSize() const = 0;
  virtual int GetSampleRate() const = 0;
  virtual int GetChannels() const = 0;

  /// In seconds.
  double GetLength() const {
    return static_cast<double>(GetSize()) / (kBytesPerSample * GetChannels()) / GetSampleRate();
  }
};

/// All that another source delivers, decoded once.
class TMemDataSource final : public TSoundDataSource {
 public:
  explicit TMemDataSource(TSoundDataSource& source);

  uint32_t Read(std::span<uint8_t> destination, uint32_t bytePosition) override;
  uint64_t GetSize() const override { return samples_.size(); }
  int GetSampleRate() const override { return sampleRate_; }
  int GetChannels() const override { return channels_; }

 private:
  std::vector<uint8_t> samples_;
  int sampleRate_;
  int channels_;
};

/// Makes the sources of one file format.
class TSoundDataSourceBuilder {
 public:
  /// `extension` has no dot. Register at start-up, before any sound is loaded; the builder must last the run.
  static void RegisterExtension(const TString& extension, const TSoundDataSourceBuilder& builder);
  /// The first registered extension that, behind `base` and a dot, names a file; empty when none does.
  static TString FindExtension(const TString& base);
  /// Chooses the builder by the name's extension, or else by `FindExtension`. Null on failure.
  static std::shared_ptr<TSoundDataSource> CreateSource(const TString& name, bool stream);

  virtual ~TSoundDataSourceBuilder() = default;

  /// With `stream` the source reads its file while it plays. Null on failure.
  virtual std::shared_ptr<TSoundDataSource> Build(const TString& name, bool stream) const = 0;
};

}  // namespace FH50
