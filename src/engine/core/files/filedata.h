#pragma once

#include <cstdint>

#include "engine/core/base/string.h"

namespace FH50 {

enum class TFileMode {
  kRead = 0,
  kWrite = 1,   ///< Creates or empties the file.
  kAppend = 2,  ///< Creates the file or writes at its end.
  kUpdate = 3,  ///< Reads and writes an existing file.
};

/// The numbers are not those of the C library.
enum class TSeekOrigin { kCurrent = 0, kStart = 1, kEnd = 2 };

/// Where the bytes of an open `TFile` come from: the disk, a pack or memory.
class TFileData {
 public:
  virtual ~TFileData() = default;

  /// `source` is what `ResolveFileName` gave.
  virtual bool Open(const TString& source, TFileMode mode) = 0;
  /// False when written data may have been lost.
  virtual bool Close() = 0;
  /// Steps back over the last byte read.
  virtual void Unget() = 0;
  virtual void Seek(int32_t offset, TSeekOrigin origin) = 0;
  virtual uint32_t Length() = 0;
  virtual int32_t Tell() = 0;
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
  virtual bool AtEnd() = 0;
  /// The bytes of a "buffer:" file; null for any other.
  virtual const char* GetMemory() { return nullptr; }
};

}  // namespace FH50
