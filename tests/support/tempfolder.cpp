#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

// Defined by the build.
extern const char kSourceFolder[];
extern const char kBuildFolder[];

std::filesystem::path SourcePath(std::string_view relative) { return std::filesystem::path(kSourceFolder) / relative; }

std::filesystem::path BuildPath(std::string_view relative) { return std::filesystem::path(kBuildFolder) / relative; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  EXPECT_TRUE(file << bytes << std::flush) << "cannot write " << path;
}

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "trailwarden-XXXXXX";
  EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
