#pragma once

#include "engine/core/base/bytereader.h"
#include "engine/core/files/filedata.h"

namespace FH50 {

/// Reading and seeking for the files whose bytes lie in memory. Unless a derived class says otherwise, writes fail.
class TBlockFileData : public TFileData {
 public:
  bool Close() override;
  void Unget() override;
  void Seek(int32_t offset, TSeekOrigin origin) override;
  uint32_t Length() override { return static_cast<uint32_t>(bytes_.size()); }
  int32_t Tell() override { return static_cast<int32_t>(position_); }
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  bool AtEnd() override { return atEnd_; }

 protected:
  /// Starts reading `bytes` from their beginning.
  void Attach(TByteSpan bytes);

  TByteSpan bytes_;
  size_t position_ = 0;

 private:
  bool atEnd_ = true;
  bool writeFailed_ = false;
};

/// A block that was registered with `AddMemoryFile`. It cannot be opened for writing.
class TMemoryFile final : public TBlockFileData {
 public:
  static constexpr char kSourceMark = '&';

  /// The source text that leads to a block.
  static TString SourceOf(const void* address, uint32_t size);

  bool Open(const TString& source, TFileMode mode) override;
  bool AtEnd() override { return position_ == bytes_.size(); }
};

/// The growing file behind the name "buffer:". It can be read and written whatever its mode.
class TStringFileData final : public TBlockFileData {
 public:
  bool Open(const TString& source, TFileMode mode) override;
  bool Close() override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  const char* GetMemory() override { return AsText(buffer_).data(); }

 private:
  TBytes buffer_;
};

}  // namespace FH50
