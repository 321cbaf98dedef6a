#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/tempfolder.h"

namespace support {

/// The engine's files, settings and log without the application around them. The working folder is a fresh one, with
/// "assets", "user", "common" and "desktop" below it.
class FileFixture : public testing::Test {
 protected:
  FileFixture();
  ~FileFixture() override;

  /// Writes a file under "assets" and makes its name known.
  void WriteAsset(std::string_view name, std::string_view bytes) const;
  /// Everything logged so far.
  std::string Log() const;

  TempFolder folder;

 private:
  std::filesystem::path previousFolder_ = std::filesystem::current_path();
};

}  // namespace support
