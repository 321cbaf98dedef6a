#pragma once

#include <memory>

#include "engine/core/files/filedata.h"
#include "host/system/disk.h"

namespace FH50 {

/// A loose file on the disk. Its source is its path.
class TDiskFileData final : public TFileData {
 public:
  bool Open(const TString& source, TFileMode mode) override;
  /// Waits until what was written has reached the disk, which mere destruction does not.
  bool Close() override;
  void Unget() override;
  void Seek(int32_t offset, TSeekOrigin origin) override;
  uint32_t Length() override;
  int32_t Tell() override;
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  bool AtEnd() override;

 private:
  std::unique_ptr<host::File> file_;
  bool canUnget_ = false;
  bool written_ = false;
};

}  // namespace FH50
