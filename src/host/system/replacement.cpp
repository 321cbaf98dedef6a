#include "packer/output.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include "host/system/disk.h"

namespace packer {
namespace {

/// The step that failed, and the system's reason if the failed call left one in errno.
std::string Because(std::string step, int error) {
  if (error != 0) step += " (" + std::generic_category().message(error) + ")";
  return step;
}

/// Empty once every byte has reached the disk, else why not.
std::string WriteAll(host::File& file, std::string_view bytes) {
  errno = 0;
  if (const size_t written = file.Write(bytes.data(), bytes.size()); written != bytes.size()) {
    return Because("the disk took " + std::to_string(written) + " of " + std::to_string(bytes.size()) + " bytes",
                   errno);
  }
  errno = 0;
  return file.Sync() ? std::string() : Because("not all of it reached the disk", errno);
}

}  // namespace

bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason) {
  host::Disk& disk = host::Use<host::Disk>();
  const std::string draft = host::DraftName(place);
  errno = 0;
  std::unique_ptr<host::File> file = disk.Open(draft, host::FileMode::kWrite);
  if (!file) {
    reason = Because("no new file can be made beside it", errno);
    return false;
  }
  reason = WriteAll(*file, bytes);
  errno = 0;
  if (!file->Close() && reason.empty()) reason = Because("not all of it reached the disk", errno);
  errno = 0;
  if (reason.empty() && !disk.Rename(draft, place)) reason = Because("it cannot take the place of the old file", errno);
  if (reason.empty()) return true;
  disk.Remove(draft);
  return false;
}

}  // namespace packer
