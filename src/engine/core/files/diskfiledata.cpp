#include "engine/core/files/diskfiledata.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/base/log.h"
#include "host/system/replacement.h"

namespace FH50 {
namespace {

host::FileMode ToHost(TFileMode mode) {
  switch (mode) {
    case TFileMode::kWrite: return host::FileMode::kWrite;
    case TFileMode::kAppend: return host::FileMode::kAppend;
    case TFileMode::kUpdate: return host::FileMode::kUpdate;
    default: return host::FileMode::kRead;
  }
}

host::SeekFrom ToHost(TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::kCurrent: return host::SeekFrom::kCurrent;
    case TSeekOrigin::kEnd: return host::SeekFrom::kEnd;
    default: return host::SeekFrom::kStart;
  }
}

template <typename Integer>
Integer Narrowed(int64_t offset) {
  return static_cast<Integer>(std::clamp<int64_t>(offset, 0, std::numeric_limits<Integer>::max()));
}

}  // namespace

bool TDiskFileData::Open(const TString& source, TFileMode mode) {
  canUnget_ = written_ = false;
  if (source.IsEmpty()) {
    file_ = nullptr;
  } else if (mode == TFileMode::kRead) {
    file_ = host::Use<host::Disk>().Open(source.Str(), host::FileMode::kRead);
  } else {
    // What is written where it stands, as a log, follows the rule of every file that the game writes.
    std::string why;
    file_ = host::OpenInPlace(source.Str(), ToHost(mode), why);
    if (!file_ && mode != TFileMode::kUpdate) LogFormat("ERROR: Cannot write %s: %s", source, why);
  }
  return file_ != nullptr;
}

bool TDiskFileData::Close() {
  const std::unique_ptr<host::File> file = std::move(file_);
  if (!file) return true;
  const bool synced = !written_ || file->Sync();
  return file->Close() && synced;
}

void TDiskFileData::Unget() {
  if (canUnget_) Seek(-1, TSeekOrigin::kCurrent);
}

void TDiskFileData::Seek(int32_t offset, TSeekOrigin origin) {
  canUnget_ = false;
  if (file_) file_->Seek(offset, ToHost(origin));
}

uint32_t TDiskFileData::Length() { return file_ ? Narrowed<uint32_t>(file_->Length()) : 0; }

int32_t TDiskFileData::Tell() { return file_ ? Narrowed<int32_t>(file_->Tell()) : 0; }

uint32_t TDiskFileData::Read(void* buffer, uint32_t count) {
  const size_t read = file_ && count > 0 ? file_->Read(buffer, count) : 0;
  if (read > 0) canUnget_ = true;
  return static_cast<uint32_t>(read);
}

uint32_t TDiskFileData::Write(const void* buffer, uint32_t count) {
  if (!file_ || count == 0) return 0;
  canUnget_ = false;
  written_ = true;
  return static_cast<uint32_t>(file_->Write(buffer, count));
}

bool TDiskFileData::AtEnd() { return !file_ || file_->AtEnd(); }

}  // namespace FH50
