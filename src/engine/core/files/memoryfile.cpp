#include "engine/core/files/memoryfile.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/base/format.h"

namespace FH50 {

void TBlockFileData::Attach(TByteSpan bytes) {
  bytes_ = bytes;
  position_ = 0;
  atEnd_ = false;
}

bool TBlockFileData::Close() {
  Attach({});
  atEnd_ = true;
  return !std::exchange(writeFailed_, false);
}

void TBlockFileData::Unget() {
  Seek(-1, TSeekOrigin::kCurrent);
  atEnd_ = false;
}

void TBlockFileData::Seek(int32_t offset, TSeekOrigin origin) {
  // Unsigned, so that a place before the start counts as one beyond the end.
  size_t target = position_;
  switch (origin) {
    case TSeekOrigin::kCurrent: target += offset; break;
    case TSeekOrigin::kStart: target = offset; break;
    case TSeekOrigin::kEnd: target = bytes_.size() + offset; break;
  }
  position_ = std::min(target, bytes_.size());
  if (position_ == target) atEnd_ = false;
}

uint32_t TBlockFileData::Read(void* buffer, uint32_t count) {
  const size_t read = std::min<size_t>(count, bytes_.size() - position_);
  if (read < count) atEnd_ = true;
  std::copy_n(bytes_.data() + position_, read, static_cast<uint8_t*>(buffer));
  position_ += read;
  return static_cast<uint32_t>(read);
}

uint32_t TBlockFileData::Write(const void*, uint32_t count) {
  if (count > 0) writeFailed_ = true;
  return 0;
}

TString TMemoryFile::SourceOf(const void* address, uint32_t size) {
  return TStringFormat::Format("%c%lu,%lu", kSourceMark, address, size);
}

bool TMemoryFile::Open(const TString& source, TFileMode mode) {
  Close();
  const int comma = source.FindChar(',');
  if (mode > TFileMode::kRead || comma == TString::kNotFound) return false;
  const uintptr_t address = std::strtoull(source.CStr() + 1, nullptr, 10);
  if (address == 0) return false;
  Attach({reinterpret_cast<const uint8_t*>(address), source.ToUnsigned(comma + 1)});
  return true;
}

bool TStringFileData::Open(const TString&, TFileMode) { return Close(); }

bool TStringFileData::Close() {
  buffer_ = TBytes();
  return TBlockFileData::Close();
}

uint32_t TStringFileData::Write(const void* buffer, uint32_t count) {
  buffer_.resize(std::max(buffer_.size(), position_ + count));
  std::copy_n(static_cast<const uint8_t*>(buffer), count, buffer_.data() + position_);
  bytes_ = buffer_;
  position_ += count;
  return count;
}

}  // namespace FH50
