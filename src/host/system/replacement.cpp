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
  // A link that is replaced itself gives its place no mode of its own.
  const fs::file_status old = fs::symlink_status(place, error);
  if (!fs::is_regular_file(old)) return {};
  fs::permissions(draft, old.permissions(), error);
  return error ? "its mode cannot be kept (" + error.message() + ")" : std::string();
}

}  // namespace

std::string ReplacementPlace(const std::string& path, LinkRule rule, std::string& reason, std::string* linkTarget) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (rule == LinkRule::kFollow && fs::is_symlink(status)) {
    std::string place = fs::canonical(path, error);
    if (error) reason = "it is a link to nothing that can be written (" + error.message() + ")";
    return error ? std::string() : place;
  }
  // A tool leaves it to its caller to say why what is there is no file of its kind.
  if (rule == LinkRule::kFollow) return path;
  if (fs::is_directory(status)) {
    reason = "it is a folder";
    return {};
  }
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
    reason = "it is a pipe or a device, not a plain file";
    return {};
  }
  if (!fs::is_symlink(status)) return path;
  const std::string target = fs::read_symlink(path, error).string();
  if (linkTarget) *linkTarget = target;
  if (rule == LinkRule::kReplaceTheLink) return path;

  const std::string place = fs::canonical(path, error);
  if (error) {
    reason = "it is a link to nothing that can be written (" + error.message() + ")";
    return {};
  }
  const fs::file_status led = fs::status(place, error);
  if (fs::exists(led) && !fs::is_regular_file(led)) {
    reason = "it is a link to " + place + ", which is not a plain file";
    return {};
  }
  // The canonical folder, so that a second spelling of it, or a link to it, is seen to be the same folder.
  const fs::path folder = fs::weakly_canonical(fs::absolute(path).parent_path(), error);
  const fs::path relative = fs::path(place).lexically_relative(folder);
  if (!error && !relative.empty() && *relative.begin() != "..") {
    reason = "it is a link to " + relative.string() + ", another file of its own folder";
    return {};
  }
  return place;
}

std::unique_ptr<File> OpenInPlace(const std::string& path, FileMode mode, std::string& reason, bool* refused) {
  const std::string place = ReplacementPlace(path, LinkRule::kFollowOutOfTheFolder, reason, nullptr);
  if (refused) *refused = place.empty();
  if (place.empty()) return nullptr;
  errno = 0;
  std::unique_ptr<File> file = Use<Disk>().Open(place, mode);
  if (!file) reason = Because("it cannot be opened", errno);
  return file;
}

bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason) {
  Disk& disk = Use<Disk>();
  const std::string draft = DraftName(place);
  std::unique_ptr<File> file = OpenDraft(draft);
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
