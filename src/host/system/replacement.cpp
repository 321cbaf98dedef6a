#include "host/system/replacement.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "host/system/disk.h"

namespace host {
namespace {

/// The step that failed, and the system's reason if the failed call left one in errno.
std::string Because(std::string step, int error) {
  if (error != 0) step += " (" + std::generic_category().message(error) + ")";
  return step;
}

/// Empty once every byte has reached the disk, else why not.
std::string WriteAll(File& file, std::string_view bytes) {
  errno = 0;
  if (const size_t written = file.Write(bytes.data(), bytes.size()); written != bytes.size()) {
    return Because("the disk took " + std::to_string(written) + " of " + std::to_string(bytes.size()) + " bytes",
                   errno);
  }
  errno = 0;
  return file.Sync() ? std::string() : Because("not all of it reached the disk", errno);
}

/// A file that is replaced keeps its mode: a pack that was made read-only stays so. The draft is written first, as
/// it may not be writable once it has the mode.
std::string KeepMode(const std::string& place, const std::string& draft) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status old = fs::status(place, error);
  if (!fs::exists(old)) return {};
  fs::permissions(draft, old.permissions(), error);
  return error ? "its mode cannot be kept (" + error.message() + ")" : std::string();
}

}  // namespace

std::string ReplacementPlace(const std::string& path, std::string& reason) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
  std::string place = std::filesystem::canonical(path, error);
  if (error) reason = error.message();
  return error ? std::string() : place;
}

bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason) {
  Disk& disk = Use<Disk>();
  const std::string draft = DraftName(place);
  errno = 0;
  std::unique_ptr<File> file = disk.Open(draft, FileMode::kWrite);
  if (!file) {
    reason = Because("no new file can be made beside it", errno);
    return false;
  }
  reason = WriteAll(*file, bytes);
  errno = 0;
  if (!file->Close() && reason.empty()) reason = Because("not all of it reached the disk", errno);
  if (reason.empty()) reason = KeepMode(place, draft);
  errno = 0;
  if (reason.empty() && !disk.Rename(draft, place)) reason = Because("it cannot take the place of the old file", errno);
  if (reason.empty()) return true;
  disk.Remove(draft);
  return false;
}

}  // namespace host
