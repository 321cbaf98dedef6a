#include "support/filefixture.h"

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/filesystem.h"

namespace support {

FileFixture::FileFixture() {
  for (const char* name : {"assets", "user", "common", "desktop"}) std::filesystem::create_directory(folder / name);
  std::filesystem::current_path(folder.Path());
  FH50::SetFileFolders({(folder / "user").string(), (folder / "common").string(), (folder / "desktop").string()});
  FH50::SetLogFile(folder.Path().c_str());
}

FileFixture::~FileFixture() {
  FH50::SetLogFile(nullptr);
  FH50::ClearSettings();
  FH50::ClearFileTable();
  FH50::SetFileFolders({});
  std::filesystem::current_path(previousFolder_);
}

void FileFixture::WriteAsset(std::string_view name, std::string_view bytes) const {
  WriteFile(folder / "assets" / name, bytes);
  FH50::ScanAssetFolder("assets", "");
}

std::string FileFixture::Log() const { return folder.Read("logfile.txt"); }

}  // namespace support
