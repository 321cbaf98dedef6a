// Writes the game's container formats:
//
//   packer pack FOLDER OUT.qmp [LIST]   every file under FOLDER, named by its path from there; with a LIST, only
//                                       the files that it names, one a line, by that path
//   packer zxml IN.xml OUT.xml          a compressed XML document
//
// A pack is only ever written over a pack, and a compressed document over a compressed document, and each only once
// the new one is whole on the disk, and it keeps the mode of the one that it replaces. Only regular files that lie
// below FOLDER, also once their links are followed, go into a pack; a link to a file or a folder elsewhere is refused.
// A link to a folder within FOLDER is not followed, as its files are packed by their own names: it is warned of, as
// the names under the link, which the game finds while the files are loose, are missing from the pack.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/system/disk.h"
#include "host/system/replacement.h"
#include "packer/packwriter.h"

namespace {

namespace fs = std::filesystem;

std::nullopt_t Fail(std::string_view where, std::string_view reason) {
  std::cerr << "packer: " << where << ": " << reason << '\n';
  return std::nullopt;
}

/// What stands at a path that is no regular file, in words.
std::string KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "no regular file";
  }
}

/// A pipe or a device is never read: it could keep the packer waiting for ever. The disk opens only a regular file,
/// and without waiting, should one have taken the file's place since it was looked at.
std::optional<std::string> Read(const fs::path& path, std::string_view where) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return Fail(where, error ? error.message() : "does not exist");
  if (!fs::is_regular_file(status)) return Fail(where, "is " + KindOf(status.type()) + ", not a file");
  const std::unique_ptr<host::File> file = host::Use<host::Disk>().Open(path.string(), host::FileMode::kRead);
  if (!file) return Fail(where, "cannot be opened");
  std::string bytes(static_cast<size_t>(file->Length()), '\0');
  if (file->Read(bytes.data(), bytes.size()) != bytes.size()) return Fail(where, "cannot be read");
  return bytes;
}

/// A file to be packed.
struct Member {
  std::string name;   ///< Its path from FOLDER, which is its name in the pack.
  std::string where;  ///< What names it to the author: the LIST's line, or the file's path.
};

bool IsWithin(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

/// Whether the entry is a folder whose files lie below FOLDER (`root`, its real path) by their own names. A link to a
/// folder elsewhere is not: it is a member, which is then refused, so that its files are not left out in silence.
bool IsFolderWithin(const fs::directory_entry& entry, const fs::path& root) {
  std::error_code error;
  if (!entry.is_directory(error)) return false;
  if (!entry.is_symlink(error)) return true;
  const fs::path real = fs::canonical(entry.path(), error);
  return !error && IsWithin(real, root);
}

/// Says that the files under a link to a folder within FOLDER are packed by their own names only.
void WarnOfLinkWithin(const fs::directory_entry& link, const fs::path& folder, const fs::path& root) {
  std::error_code error;
  const std::string inside = fs::canonical(link.path(), error).lexically_relative(root).generic_string();
  const std::string name = link.path().lexically_relative(folder).generic_string();
  const std::string target =
      inside == "." ? folder.generic_string() + " itself" : inside + ", a folder within " + folder.generic_string();
  std::cerr << "packer: " << link.path().generic_string() << ": warning: a link to " << target
            << "; its files are packed only by their names there, so their names under " << name
            << "/, which the game finds while the files are loose, are missing from the pack\n";
}

/// The paths from the folder of every file below it.
std::optional<std::vector<Member>> ListFolder(const fs::path& folder, const fs::path& output) {
  std::vector<Member> members;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // A pack that is written into its own folder must not swallow its last version.
    if (IsFolderWithin(*entry, root)) {
      if (entry->is_symlink(ignored)) WarnOfLinkWithin(*entry, folder, root);
      continue;
    }
    if (fs::equivalent(*entry, output, ignored)) continue;
    members.push_back({entry->path().lexically_relative(folder).generic_string(), entry->path().string()});
  }
  if (error) return Fail(folder.string(), error.message());
  // In the order of their names, so that what is said of them does not hang on the order of the folder.
  std::ranges::sort(members, {}, &Member::name);
  return members;
}

/// The lines of a list, less empty ones, each told by the list's name and its line number. A line may end in a
/// carriage return, as a list saved on Windows does. Each path is named as the game will ask for it, so "./a.txt" is
/// a.txt; a file that two lines name is refused with both, as is a list that names none.
std::optional<std::vector<Member>> ReadList(const fs::path& list) {
  const std::optional<std::string> text = Read(list, list.string());
  if (!text) return std::nullopt;
  std::vector<Member> members;
  std::map<std::string, std::string> named;  // Where each name was first given.
  bool refused = false;
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    const std::string where = list.string() + ":" + std::to_string(number) + ": " + line;
    const std::string name = fs::path(line).lexically_normal().generic_string();
    if (const auto [first, added] = named.emplace(name, where); !added) {
      Fail(where, "names " + name + " again, after " + first->second + ", so no pack is written");
      refused = true;
      continue;
    }
    members.push_back({name, where});
  }
  if (refused) return std::nullopt;
  if (members.empty()) return Fail(list.string(), "names no file, so no pack is written");
  return members;
}

/// A pack holds what lies below its folder and nothing else, so that a list can never carry a file from elsewhere
/// into the game under a name of its own. `root` is the folder's real path.
std::optional<std::string> WhyNotAMember(const fs::path& folder, const fs::path& root, const std::string& name) {
  const fs::path path(name);
  if (path.has_root_path()) return "is an absolute path, not one from " + folder.string() + ", so it is not packed";
  const fs::path normal = path.lexically_normal();
  if (!normal.empty() && *normal.begin() == "..") return "leads out of " + folder.string() + ", so it is not packed";
  std::error_code error;
  const fs::path real = fs::weakly_canonical(folder / path, error);
  if (error) return error.message();
  if (!IsWithin(real, root)) {
    return "leads out of " + folder.string() + " through a link, to " + real.string() + ", so it is not packed";
  }
  const fs::file_status status = fs::status(real, error);
  if (!fs::exists(status)) return error ? error.message() : "does not exist";
  if (!fs::is_regular_file(status)) return "is " + KindOf(status.type()) + ", not a file, so it is not packed";
  return std::nullopt;
}

std::string Lowered(std::string name) {
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

/// The game finds a file of a pack by its name in any capitals, and by a name that a line of its content gives: two
/// names that differ in capitals only would leave one file that the game can never read, and a name that holds a line
/// break could never be asked for. Each is named, with the member it clashes with.
bool NamesCanBeFound(const std::vector<Member>& members) {
  bool found = true;
  std::map<std::string, const Member*> byLowered;
  for (const Member& member : members) {
    if (member.name.find_first_of("\r\n") != std::string::npos) {
      Fail(member.where, "its name holds a line break, so the game could never ask for it, and it is not packed");
      found = false;
      continue;
    }
    const auto [first, added] = byLowered.emplace(Lowered(member.name), &member);
    if (added) continue;
    Fail(member.where, "differs from " + first->second->where +
                           " only in capitals, and the game finds a file whatever its capitals, so it would read only "
                           "one of the two; it is not packed");
    found = false;
  }
  return found;
}

/// Every member is looked at before any is read, so that a refused one is named with all the others.
std::optional<std::string> Pack(const fs::path& folder, const std::vector<Member>& members) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return Fail(folder.string(), error.message());
  bool refused = !NamesCanBeFound(members);
  for (const Member& member : members) {
    if (const std::optional<std::string> reason = WhyNotAMember(folder, root, member.name)) {
      Fail(member.where, *reason);
      refused = true;
    }
  }
  if (refused) return std::nullopt;
  std::map<std::string, std::string> files;
  for (const Member& member : members) {
    std::optional<std::string> bytes = Read(folder / member.name, member.where);
    if (!bytes) return std::nullopt;
    files[member.name] = std::move(*bytes);
  }
  std::optional<std::string> pack = packer::BuildPack(files);
  if (!pack) return Fail(folder.string(), "a name is longer than 255 bytes, or the files come to more than 2 GiB");
  return pack;
}

std::optional<std::string> Compress(const fs::path& document) {
  const std::optional<std::string> xml = Read(document, document.string());
  return xml ? std::optional(packer::BuildZxml(*xml)) : std::nullopt;
}

bool EndsInPackExtension(const fs::path& path) { return Lowered(path.extension().string()) == ".qmp"; }

/// Whether the regular file begins as every file of its kind does. The disk opens it without waiting, should a pipe
/// have taken its place since it was looked at.
bool BeginsWith(const fs::path& path, std::string_view magic) {
  std::string start(magic.size(), '\0');
  const std::unique_ptr<host::File> file = host::Use<host::Disk>().Open(path.string(), host::FileMode::kRead);
  return file && file->Read(start.data(), start.size()) == start.size() && start == magic;
}

/// Where OUT's bytes go: OUT itself, or the file that a link there leads to, so that the link stays a link. Only a
/// file of the same kind, or a new file in a folder that exists, is a place; anything else could hold up the write
/// or lose an author's file.
std::optional<std::string> WhyNoPlace(const fs::path& output, std::string_view magic, std::string_view kind,
                                      fs::path& place) {
  std::string unplaced;
  place = host::ReplacementPlace(output.string(), host::LinkRule::kFollow, unplaced, nullptr);
  if (place.empty()) {
    return "is a link to nothing that can be written over (" + unplaced.substr(unplaced.find('(') + 1) +
           ", so it is not written";
  }
  std::error_code error;
  const fs::file_status status = fs::status(place, error);
  if (fs::exists(status)) {
    const std::string is = place == output ? "is " : "is a link to ";
    if (!fs::is_regular_file(status)) return is + KindOf(status.type()) + ", not a file, so it is not written";
    if (!BeginsWith(place, magic)) return "is no " + std::string(kind) + ", so it is not written over";
    return std::nullopt;
  }
  const fs::path folder = place.has_parent_path() ? place.parent_path() : fs::path(".");
  const fs::file_status folderStatus = fs::status(folder, error);
  if (!fs::exists(folderStatus)) return "cannot be made, as there is no folder " + folder.string();
  if (!fs::is_directory(folderStatus)) return "cannot be made, as " + folder.string() + " is no folder";
  return std::nullopt;
}

/// A forgotten OUT.qmp makes the list, or a source file, the output: neither may be written over.
std::optional<std::string> WhyNotAPackOutput(const fs::path& output, fs::path& place) {
  if (!EndsInPackExtension(output)) return "does not end in .qmp, so it is not written";
  return WhyNoPlace(output, "QMPK", "pack", place);
}

/// Only a compressed document is written over, and never the one that is read.
std::optional<std::string> WhyNotACompressedOutput(const fs::path& input, const fs::path& output, fs::path& place) {
  std::error_code error;
  if (fs::equivalent(input, output, error)) return "is the document that is read, so it is not written over";
  return WhyNoPlace(output, "ZXML", "compressed document", place);
}

/// What the command line lacks, or has too much of; nothing when it is whole.
std::optional<std::string> WhatIsAmiss(std::span<char* const> arguments) {
  if (arguments.empty()) return "a command is missing: pack or zxml";
  const std::string command = arguments[0];
  std::vector<std::string_view> operands;  // The first two are needed.
  if (command == "pack") operands = {"FOLDER", "OUT.qmp", "LIST"};
  if (command == "zxml") operands = {"IN.xml", "OUT.xml"};
  if (operands.empty()) return command + " is no command; the commands are pack and zxml";
  constexpr size_t kNeeded = 2;
  const size_t given = arguments.size() - 1;
  if (given < kNeeded) {
    std::string missing(operands[given]);
    missing += given + 1 < kNeeded ? " and " + std::string(operands[given + 1]) + " are" : " is";
    return command + ": " + missing + " missing";
  }
  if (given > operands.size()) {
    return command + ": " + arguments[operands.size() + 1] + " is one argument more than " + command + " takes";
  }
  return std::nullopt;
}

constexpr std::string_view kUsage = "usage: packer pack FOLDER OUT.qmp [LIST]\n       packer zxml IN.xml OUT.xml\n";

constexpr std::string_view kHelp =
    "\n"
    "  pack   puts every file below FOLDER into the pack OUT.qmp, each named by its path from FOLDER (as\n"
    "         \"scenes/creek/creek.txt\"). With a LIST, a text file of such paths, one a line, only those;\n"
    "         a list that names a file twice, or none, is refused, and so are two files whose names differ\n"
    "         in capitals only (the game finds a file whatever its capitals) and a name with a line break.\n"
    "         The game reads the packs that lie in its assets folder as if their files were there. A file\n"
    "         OUT.qmp that is not a pack is never written over; where OUT.qmp is a link, the pack that it\n"
    "         leads to is, and a pack written over keeps its mode. A path that leads out of FOLDER, also\n"
    "         through a link to a file or a folder, is refused.\n"
    "  zxml   writes IN.xml compressed, as the game reads an XML document. A file OUT.xml that is not a\n"
    "         compressed document, or that is IN.xml itself, is never written over.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::span<char* const> arguments(argv + std::min(argc, 1), argv + argc);
  const std::string_view command = arguments.empty() ? "" : arguments[0];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << kHelp;
    return EXIT_SUCCESS;
  }
  if (const std::optional<std::string> amiss = WhatIsAmiss(arguments)) {
    std::cerr << "packer: " << *amiss << '\n' << kUsage << "       packer --help\n";
    return EXIT_FAILURE;
  }
  const fs::path output = arguments[2];
  fs::path place;
  if (const auto reason =
          command == "pack" ? WhyNotAPackOutput(output, place) : WhyNotACompressedOutput(arguments[1], output, place)) {
    Fail(output.string(), *reason);
    std::cerr << kUsage;
    return EXIT_FAILURE;
  }
  std::optional<std::string> bytes;
  if (command == "zxml") {
    bytes = Compress(arguments[1]);
  } else if (const auto members = arguments.size() == 4 ? ReadList(arguments[3]) : ListFolder(arguments[1], output)) {
    bytes = Pack(arguments[1], *members);
  }
  if (!bytes) return EXIT_FAILURE;
  std::string reason;
  if (!host::WriteInPlace(place.string(), *bytes, reason)) {
    Fail(output.string(), "cannot be written: " + reason);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
