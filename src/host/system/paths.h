#pragma once

#include <string>

// Every path returned here is absolute and has no trailing "/" (the root aside); it is empty when there is none.
namespace host {

/// The running program's file, with links resolved.
std::string ProgramPath();

std::string WorkingFolder();
bool SetWorkingFolder(const std::string& path);

/// The path against the working folder, without "." and ".." components. It need not exist.
std::string AbsolutePath(const std::string& path);
/// The one true name of an existing path, with links resolved.
std::string RealPath(const std::string& path);

/// Where this user's programs keep their data: $XDG_DATA_HOME, else ~/.local/share. It may not exist yet.
std::string UserDataFolder();
/// The user's desktop: XDG_DESKTOP_DIR from the environment or from user-dirs.dirs, if that folder exists.
std::string DesktopFolder();
/// A folder for locks and sockets that only this user can write: $XDG_RUNTIME_DIR, else one made under /tmp.
std::string RuntimeFolder();

}  // namespace host
