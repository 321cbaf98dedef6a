// Writes the game's container formats:
//
//   packer pack FOLDER OUT.qmp    every file under FOLDER, named by its path from there
//   packer zxml IN.xml OUT.xml    a compressed XML document

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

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

std::optional<std::string> Pack(const fs::path& folder, const fs::path& output) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // A pack that is written into its own folder must not swallow its last version.
    if (entry->is_directory(ignored) || fs::equivalent(*entry, output, ignored)) continue;
    std::optional<std::string> bytes = Read(*entry);
    if (!bytes) return std::nullopt;
    files[entry->path().lexically_relative(folder).generic_string()] = std::move(*bytes);
  }
  if (error) return Fail(folder, error.message());
  std::optional<std::string> pack = packer::BuildPack(files);
  if (!pack) return Fail(folder, "a name is longer than 255 bytes, or the files come to more than 2 GiB");
  return pack;
}

std::optional<std::string> Compress(const fs::path& document) {
  const std::optional<std::string> xml = Read(document);
  return xml ? std::optional(packer::BuildZxml(*xml)) : std::nullopt;
}

bool Write(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  file.close();
  if (!file) Fail(path, "cannot be written");
  return file.good();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc == 4 ? argv[1] : "";
  if (command != "pack" && command != "zxml") {
    std::cerr << "usage: packer pack FOLDER OUT.qmp\n       packer zxml IN.xml OUT.xml\n";
    return EXIT_FAILURE;
  }
  const std::optional<std::string> bytes = command == "pack" ? Pack(argv[2], argv[3]) : Compress(argv[2]);
  return bytes && Write(argv[3], *bytes) ? EXIT_SUCCESS : EXIT_FAILURE;
}
