#include "support/faultydisk.h"

#include <algorithm>
#include <cerrno>

namespace support {
namespace {

using Fault = FaultyDisk::Fault;

class FaultyFile final : public host::File {
 public:
  FaultyFile(std::unique_ptr<host::File> real, Fault fault, size_t room)
      : real_(std::move(real)), fault_(fault), room_(room) {}

  size_t Write(const void* bytes, size_t count) override {
    if (fault_ != Fault::kWrite && fault_ != Fault::kClose) return real_->Write(bytes, count);
    const size_t written = real_->Write(bytes, std::min(count, room_));
    room_ -= written;
    if (written < count) lostWrite_ = true;
    if (fault_ == Fault::kWrite && written < count) errno = ENOSPC;
    return fault_ == Fault::kClose ? count : written;
  }

  bool Sync() override {
    if (!real_->Sync()) return false;
    if (fault_ == Fault::kSync) return Refuse(EIO);
    return fault_ == Fault::kWrite && lostWrite_ ? Refuse(ENOSPC) : true;
  }
  bool Close() override {
    if (!real_->Close()) return false;
    if (fault_ == Fault::kClose) return Refuse(EIO);
    return lostWrite_ ? Refuse(ENOSPC) : true;
  }

  size_t Read(void* buffer, size_t count) override { return real_->Read(buffer, count); }
  bool Seek(int64_t offset, host::SeekFrom origin) override { return real_->Seek(offset, origin); }
  int64_t Tell() override { return real_->Tell(); }
  int64_t Length() override { return real_->Length(); }
  bool AtEnd() override { return real_->AtEnd(); }

 private:
  static bool Refuse(int error) {
    errno = error;
    return false;
  }

  std::unique_ptr<host::File> real_;
  Fault fault_;
  size_t room_;
  bool lostWrite_ = false;
};

}  // namespace

void FaultyDisk::Fail(Fault fault, std::string pathPart, size_t room) {
  const std::lock_guard lock(mutex_);
  plan_ = {fault, std::move(pathPart), room};
}

std::unique_ptr<host::File> FaultyDisk::Open(const std::string& path, host::FileMode mode) {
  if (onOpen) onOpen(path, mode);
  if (mode == host::FileMode::kRead && PlanFor(path).fault == Fault::kOpenForReading) return nullptr;
  const Plan plan = mode == host::FileMode::kRead ? Plan() : PlanFor(path);
  if (plan.fault == Fault::kOpenForWriting) {
    errno = EACCES;
    return nullptr;
  }
  std::unique_ptr<host::File> file = Native().Open(path, mode);
  return file ? std::make_unique<FaultyFile>(std::move(file), plan.fault, plan.room) : nullptr;
}

bool FaultyDisk::Rename(const std::string& from, const std::string& to) {
  if (PlanFor(to).fault != Fault::kRename) return Native().Rename(from, to);
  errno = EACCES;
  return false;
}

bool FaultyDisk::Remove(const std::string& path) {
  return PlanFor(path).fault != Fault::kRemove && Native().Remove(path);
}

bool FaultyDisk::CreateFolders(const std::string& path) {
  return PlanFor(path).fault != Fault::kCreateFolders && Native().CreateFolders(path);
}

host::Descriptor FaultyDisk::OpenToLock(const std::string& path, host::FileMode mode, int& error) {
  if (onOpen) onOpen(path, mode);
  const Fault fault = PlanFor(path).fault;
  const bool denied = fault == Fault::kOpenToLock || (fault == Fault::kOpenForWriting && mode != host::FileMode::kRead);
  error = denied ? EACCES : fault == Fault::kTooManyFiles ? EMFILE : 0;
  return error ? host::Descriptor() : Native().OpenToLock(path, mode, error);
}

int FaultyDisk::ReadError(const std::string& path) {
  return PlanFor(path).fault == Fault::kOpenForReading ? EACCES : Native().ReadError(path);
}

int FaultyDisk::Lock(const host::Descriptor& file) {
  bool refused = false;
  {
    const std::lock_guard lock(mutex_);
    refused = plan_.fault == Fault::kLock;
  }
  return refused ? ENOLCK : Native().Lock(file);
}

FaultyDisk::Plan FaultyDisk::PlanFor(const std::string& path) {
  const std::lock_guard lock(mutex_);
  return path.find(plan_.pathPart) == std::string::npos ? Plan() : plan_;
}

}  // namespace support
