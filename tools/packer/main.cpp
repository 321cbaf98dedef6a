// Writes the game's container formats:
//
//   packer pack FOLDER OUT.qmp [LIST]   every file under FOLDER, named by its path from there; with a LIST, only
//                                       the files that it names, one a line, by that path
//   packer zxml IN.xml OUT.xml          a compressed XML document
//
// A pack is only ever written over a pack, and a compressed document over a compressed document, and each only once
// the new one is whole on the disk.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "packer/output.h"
#include "packer/packwriter.h"

namespace {

namespace fs = std::filesystem;

std::nullopt_t Fail(const fs::path& path, std::string_view reason) {
  std::cerr << "packer: " << path.string() << ": " << reason << '\n';
  return std::nullopt;
}

std::optional<std::string> Read(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return Fail(path, error.message());
  std::string bytes(size, '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return Fail(path, "cannot be read");
  return bytes;
}

/// The paths from the folder of every file below it.
std::optional<std::vector<std::string>> ListFolder(const fs::path& folder, const fs::path& output) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // A pack that is written into its own folder must not swallow its last version.
    if (entry->is_directory(ignored) || fs::equivalent(*entry, output, ignored)) continue;
    names.push_back(entry->path().lexically_relative(folder).generic_string());
  }
  if (error) return Fail(folder, error.message());
  return names;
}

/// The lines of a list, less empty ones.
std::optional<std::vector<std::string>> ReadList(const fs::path& list) {
  const std::optional<std::string> text = Read(list);
  if (!text) return std::nullopt;
  std::vector<std::string> names;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

std::optional<std::string> Pack(const fs::path& folder, const std::vector<std::string>& names) {
  std::map<std::string, std::string> files;
  for (const std::string& name : names) {
    std::optional<std::string> bytes = Read(folder / name);
    if (!bytes) return std::nullopt;
    files[name] = std::move(*bytes);
  }
  std::optional<std::string> pack = packer::BuildPack(files);
  if (!pack) return Fail(folder, "a name is longer than 255 bytes, or the files come to more than 2 GiB");
  return pack;
}

std::optional<std::string> Compress(const fs::path& document) {
  const std::optional<std::string> xml = Read(document);
  return xml ? std::optional(packer::BuildZxml(*xml)) : std::nullopt;
}

bool EndsInPackExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".qmp";
}

/// Whether the file begins as every file of its kind does.
bool BeginsWith(const fs::path& path, std::string_view magic) {
  std::string start(magic.size(), '\0');
  std::ifstream file(path, std::ios::binary);
  return fs::is_regular_file(path) && file.read(start.data(), static_cast<std::streamsize>(start.size())) &&
         start == magic;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

/// A forgotten OUT.qmp makes the list, or a source file, the output: neither may be written over.
std::optional<std::string_view> WhyNotAPackOutput(const fs::path& output) {
  if (!EndsInPackExtension(output)) return "does not end in .qmp, so it is not written";
  if (Exists(output) && !BeginsWith(output, "QMPK")) return "is no pack, so it is not written over";
  return std::nullopt;
}

/// Only a compressed document is written over, and never the one that is read.
std::optional<std::string_view> WhyNotACompressedOutput(const fs::path& input, const fs::path& output) {
  std::error_code error;
  if (fs::equivalent(input, output, error)) return "is the document that is read, so it is not written over";
  if (Exists(output) && !BeginsWith(output, "ZXML")) return "is no compressed document, so it is not written over";
  return std::nullopt;
}

constexpr std::string_view kUsage = "usage: packer pack FOLDER OUT.qmp [LIST]\n       packer zxml IN.xml OUT.xml\n";

constexpr std::string_view kHelp =
    "\n"
    "  pack   puts every file below FOLDER into the pack OUT.qmp, each named by its path from FOLDER (as\n"
    "         \"scenes/creek/creek.txt\"). With a LIST, a text file of such paths, one a line, only those.\n"
    "         The game reads the packs that lie in its assets folder as if their files were there. A file\n"
    "         OUT.qmp that is not a pack is never written over.\n"
    "  zxml   writes IN.xml compressed, as the game reads an XML document. A file OUT.xml that is not a\n"
    "         compressed document, or that is IN.xml itself, is never written over.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc >= 2 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << kHelp;
    return EXIT_SUCCESS;
  }
  if (!(command == "pack" && (argc == 4 || argc == 5)) && !(command == "zxml" && argc == 4)) {
    std::cerr << kUsage << "       packer --help\n";
    return EXIT_FAILURE;
  }
  if (const auto reason = command == "pack" ? WhyNotAPackOutput(argv[3]) : WhyNotACompressedOutput(argv[2], argv[3])) {
    Fail(argv[3], *reason);
    std::cerr << kUsage;
    return EXIT_FAILURE;
  }
  std::optional<std::string> bytes;
  if (command == "zxml") {
    bytes = Compress(argv[2]);
  } else if (const auto names = argc == 5 ? ReadList(argv[4]) : ListFolder(argv[2], argv[3])) {
    bytes = Pack(argv[2], *names);
  }
  if (!bytes) return EXIT_FAILURE;
  std::string reason;
  if (!packer::WriteInPlace(argv[3], *bytes, reason)) {
    Fail(argv[3], "cannot be written: " + reason);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
