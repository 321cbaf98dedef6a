#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/system/disk.h"

// How a file is replaced by new bytes, whole or not at all.
namespace host {

/// What a write may do with a link that stands in the place of the file.
enum class LinkRule {
  /// A file that a tool writes for an author, whose links are the author's own: the file that a link leads to is
  /// replaced, wherever it is.
  kFollow,
  /// A file that the user may have linked elsewhere on purpose, as a player's save: the file that the link leads to is
  /// replaced, and the link stays, provided that it leads out of the file's folder.
  kFollowOutOfTheFolder,
  /// A file that is the program's own bookkeeping: the link itself is replaced, and what it leads to is left alone.
  kReplaceTheLink,
};

/// Where the bytes that replace the file at `path` go, by one rule for every file that the program writes: never over
/// a folder, a pipe or a device, nor, through a link, over another file of the same folder. With
/// `kFollowOutOfTheFolder` a link is followed to the file that it leads to, and with `kFollow` wherever that is; with
/// `kReplaceTheLink` it is the place itself, and `linkTarget` says what it led to. Empty where nothing may be written
/// there, and then `reason` says why: "it is a folder".
std::string ReplacementPlace(const std::string& path, LinkRule rule, std::string& reason, std::string* linkTarget);

/// Opens the file at `path` to be written where it stands, as a log is appended to, by the rule of ReplacementPlace
/// for a file that the user may link elsewhere: never a folder, a pipe or a device, nor, through a link, another file
/// of its folder; a link out of the folder is followed. Null where the rule refuses or the open fails, and then
/// `reason` says why, and `refused`, if given, whether it was the rule.
std::unique_ptr<File> OpenInPlace(const std::string& path, FileMode mode, std::string& reason, bool* refused = nullptr);

/// Writes the bytes beside `place` and renames them into it only once all of them have reached the disk, so that a
/// failed write leaves what was there before and no draft beside it. On failure, `reason` says which step failed and
/// what the system gave as its cause, as "the disk took 4096 of 10000 bytes (No space left on device)".
bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason);

}  // namespace host
