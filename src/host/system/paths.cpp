#include "host/system/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/system/disk.h"

namespace host {
namespace {

/// The folder that a variable names. By convention a relative one counts as unset.
std::string FolderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? AbsolutePath(value) : std::string();
}

std::string HomeFolder() {
  std::string home = FolderFromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user ? AbsolutePath(user->pw_dir) : std::string();
}

std::string FolderOrHomeDefault(const char* variable, const char* belowHome) {
  std::string folder = FolderFromEnvironment(variable);
  if (!folder.empty()) return folder;
  const std::string home = HomeFolder();
  return home.empty() ? home : AbsolutePath(home + belowHome);
}

/// Reads the line XDG_DESKTOP_DIR="$HOME/Desktop" of the user's folder list.
std::string ConfiguredDesktop() {
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
  constexpr std::string_view kHome = "$HOME";
  std::ifstream list(FolderOrHomeDefault("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
  for (std::string line; std::getline(list, line);) {
    if (!line.starts_with(kKey)) continue;
    std::string folder = line.substr(kKey.size(), line.find('"', kKey.size()) - kKey.size());
    if (folder.starts_with(kHome)) folder.replace(0, kHome.size(), HomeFolder());
    if (folder.starts_with('/')) return AbsolutePath(folder);
  }
  return {};
}

bool IsPrivateFolder(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string ProgramPath() { return RealPath("/proc/self/exe"); }

std::string WorkingFolder() {
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

bool SetWorkingFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ignored;
  std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal();
  if (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

std::string RealPath(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::canonical(path, ignored);
}

std::string UserDataFolder() { return FolderOrHomeDefault("XDG_DATA_HOME", "/.local/share"); }

std::string DesktopFolder() {
  std::string folder = FolderFromEnvironment("XDG_DESKTOP_DIR");
  if (folder.empty()) folder = ConfiguredDesktop();
  return IsFolder(folder) ? folder : std::string();
}

std::string RuntimeFolder() {
  std::string folder = FolderFromEnvironment("XDG_RUNTIME_DIR");
  if (IsFolder(folder)) return folder;
  folder = "/tmp/runtime-" + std::to_string(getuid());
  mkdir(folder.c_str(), S_IRWXU);
  return IsPrivateFolder(folder) ? folder : std::string();
}

}  // namespace host
