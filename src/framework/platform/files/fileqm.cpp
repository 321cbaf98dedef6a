#include "framework/platform/files/fileqm.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/files/filesystem.h"
#include "framework/platform/files/filelist.h"
#include "framework/platform/system/platform.h"

namespace {

TString UserName(const TString& name) { return "user:" + name; }

/// The engine takes a file that it may not access for a missing one, but a save must not be written over it.
bool IsInUserFolder(const TString& name) {
  const std::vector<TString> present = ListUserFiles();
  return std::any_of(present.begin(), present.end(),
                     [&name](const TString& other) { return other.Compare(name, TStringFlags::IgnoreCase) == 0; });
}

/// Another copy of the game that has the user folder is left to write there alone.
bool MayChangeUserFolder() { return !gPlatform || !gPlatform->IsSaveFolderInUse(); }

uint32_t LimitCount(size_t count) {
  return static_cast<uint32_t>(std::min<size_t>(count, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

bool mtCFileQM::Open(const TString& name, FileMode mode) {
  switch (mode) {
    case FileMode::kWriteUser: return MayChangeUserFolder() && file_.Open(UserName(name), FH50::TFileMode::kWrite);
    case FileMode::kReadUser: return file_.Open(UserName(name), FH50::TFileMode::kRead);
    case FileMode::kReadAsset: return file_.Open("assets/" + name, FH50::TFileMode::kRead);
    case FileMode::kUpdateUser: return MayChangeUserFolder() && file_.Open(UserName(name), FH50::TFileMode::kUpdate);
  }
  return false;
}

bool mtCFileQM::Seek(int offset) {
  const int64_t wanted = int64_t{file_.Tell()} + offset;
  file_.Seek(offset, FH50::TSeekOrigin::kCurrent);
  return file_.IsOpen() && file_.Tell() == wanted;
}

TString mtCFileQM::ReadAll() {
  const std::optional<FH50::TBytes> bytes = file_.ReadAll();
  if (!bytes) return {};
  const std::string_view text = FH50::AsText(*bytes);
  return text.substr(0, text.find('\0'));
}

size_t mtCFileQM::Read(void* buffer, size_t count) { return file_.Read(buffer, LimitCount(count)); }

size_t mtCFileQM::Write(const void* buffer, size_t count) { return file_.Write(buffer, LimitCount(count)); }

std::shared_ptr<mtIFile> CreateFileObject() { return std::make_shared<mtCFileQM>(); }

bool WriteWholeFile(const TString& text, const TString& name) {
  return MayChangeUserFolder() && FH50::WriteWholeFile(UserName(name), FH50::AsBytes(text.View()));
}

bool ReadWholeFile(const TString& name, TString& text) {
  const std::optional<FH50::TBytes> bytes = FH50::ReadWholeFile(UserName(name));
  if (bytes) text = FH50::AsText(*bytes);
  return bytes.has_value();
}

TString ReadAssetText(const TString& name) {
  mtCFileQM file;
  file.Open(name, FileMode::kReadAsset);
  const TString text = file.ReadAll();
  if (text.IsEmpty()) LogFormat("ERROR: %s is missing or empty", name);
  return text;
}

bool FileExists(const TString& name, bool inUserFolder) {
  if (name.IsEmpty()) return false;
  return inUserFolder ? FH50::TFile::Exists(UserName(name)) || IsInUserFolder(name) : FH50::TFile::Exists(name);
}

bool DeleteUserFile(const TString& name) { return MayChangeUserFolder() && FH50::RemoveFile(UserName(name)); }

bool RenameUserFile(const TString& from, const TString& to) {
  return MayChangeUserFolder() && FH50::RenameFile(UserName(from), UserName(to));
}

host::ReadRefusal WhyUserFileIsUnreadable(const TString& name) {
  return host::WhyUnreadable(FH50::ResolveFileName(UserName(name), false).Str());
}

TString UserFileStamp(const TString& name) { return FH50::FileStamp(UserName(name)); }
