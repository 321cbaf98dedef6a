#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// The path of a file or folder of the repository.
std::filesystem::path SourcePath(std::string_view relative);

/// The path of something that this build made.
std::filesystem::path BuildPath(std::string_view relative);

/// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Writes a file, making the folders above it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// A fresh folder that is removed, with all that it holds, on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  void Write(std::string_view relative, std::string_view bytes) const { WriteFile(path_ / relative, bytes); }
  std::string Read(std::string_view relative) const { return ReadFile(path_ / relative); }

 private:
  std::filesystem::path path_;
};

}  // namespace support
