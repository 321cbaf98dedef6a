#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace host {

/// A whole file mapped into memory for reading.
class MappedFile {
 public:
  /// Null for a missing or empty file, or a folder.
  static std::unique_ptr<MappedFile> Open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  explicit MappedFile(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::span<const uint8_t> bytes_;
};

}  // namespace host
