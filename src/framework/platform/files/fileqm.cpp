#include "framework/platform/files/fileqm.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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

/// The name with "." and empty steps dropped and each ".." taking back the step before it, in lower case; one that
/// leads out of the folder stays as it is.
TString PlainUserName(const TString& name) {
  std::vector<std::string> steps;
  std::string step;
  std::istringstream rest(TString(name).ReplaceAll("\\", "/").Lowered().Str());
  while (std::getline(rest, step, '/')) {
    if (step.empty() || step == ".") continue;
    if (step != "..") {
      steps.push_back(step);
    } else if (steps.empty()) {
      return name.Lowered();
    } else {
      steps.pop_back();
    }
  }
  std::string plain;
  for (const std::string& kept : steps) plain += (plain.empty() ? "" : "/") + kept;
  return plain;
}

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

namespace {

bool WriteUserFile(const TString& text, const TString& name, TString* reason, host::LinkRule rule) {
  if (MayChangeUserFolder()) return FH50::WriteWholeFile(UserName(name), FH50::AsBytes(text.View()), reason, rule);
  if (reason) *reason = "another copy of the game is using the folder";
  return false;
}

}  // namespace

bool WriteWholeFile(const TString& text, const TString& name, TString* reason) {
  return WriteUserFile(text, name, reason, host::LinkRule::kFollowOutOfTheFolder);
}

bool WriteOwnFile(const TString& text, const TString& name, TString* reason) {
  return WriteUserFile(text, name, reason, host::LinkRule::kReplaceTheLink);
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

int64_t UserFileSize(const TString& name) {
  const TString path = FH50::ResolveFileName(UserName(name), false);
  const std::unique_ptr<host::File> file = host::Use<host::Disk>().Open(path.Str(), host::FileMode::kRead);
  return file ? file->Length() : -1;
}

TString UserFileStamp(const TString& name) { return FH50::FileStamp(UserName(name)); }

UserFileIdentity IdentifyUserFile(const TString& name) {
  const TString plain = PlainUserName(name);
  return {plain, FH50::FileIdentity(UserName(plain))};
}

bool IsSameUserFile(const TString& a, const TString& b) {
  const TString plainA = PlainUserName(a);
  const TString plainB = PlainUserName(b);
  if (plainA == plainB) return true;
  const TString identity = FH50::FileIdentity(UserName(plainA));
  return identity.HasText() && identity == FH50::FileIdentity(UserName(plainB));
}
