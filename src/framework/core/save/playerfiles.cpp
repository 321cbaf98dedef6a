#include "framework/core/save/playerfiles.h"

#include <algorithm>
#include <map>

#include "engine/core/files/diskpath.h"
#include "engine/core/files/filesystem.h"
#include "framework/platform/files/file.h"
#include "framework/platform/files/filelist.h"
#include "framework/platform/system/platform.h"
#include "host/system/disk.h"

namespace {

constexpr int kNumberStart = 4;
constexpr const char* kSetAsideEnding = ".damaged";

/// The first set-aside name of a file is unnumbered, and the later ones count on from 2.
TString NumberedSetAside(const TString& fileName, int number) {
  return fileName + kSetAsideEnding + (number == 1 ? TString() : TStringFormat::Format("%d", number));
}

TString PathInFolder(const TString& name) { return FH50::MatchPathCase(FH50::GetFileFolders().user) + "/" + name; }

}  // namespace

TString PlayerFileName(uint32_t number) { return TStringFormat::Format("user%02x.dat", number); }

bool IsPlayerFileName(const TString& name) {
  return name.Lowered() == PlayerFileName(name.ToUnsigned(kNumberStart, 16));
}

TString SetAsideName(const TString& fileName) {
  for (int number = 1;; ++number) {
    const TString name = NumberedSetAside(fileName, number);
    if (!FileExists(name, true)) return name;
  }
}

bool IsSetAsideNameOf(const TString& aside, const TString& fileName) {
  const TString stem = fileName.Lowered() + kSetAsideEnding;
  const TString lowered = aside.Lowered();
  if (!lowered.StartsWith(stem)) return false;
  const TString number = lowered.Substring(stem.Length());
  return number.IsEmpty() || (number.ToInt() > 1 && lowered == NumberedSetAside(fileName.Lowered(), number.ToInt()));
}

TString LatestSetAside(const TString& fileName) {
  TString latest;
  for (int number = 1; FileExists(NumberedSetAside(fileName, number), true); ++number) {
    latest = NumberedSetAside(fileName, number);
  }
  return latest;
}

mtCPlayerFiles mtCPlayerFiles::Look() {
  mtCPlayerFiles files;
  files.names_ = ListUserFiles();
  std::sort(files.names_.begin(), files.names_.end(),
            [](const TString& one, const TString& other) { return one.Str() < other.Str(); });
  files.exact_.insert(files.names_.begin(), files.names_.end());
  for (const TString& name : files.names_) files.spellings_[name.Lowered()].push_back(name);
  return files;
}

bool mtCPlayerFiles::HasExactly(const TString& name) const {
  // What a listing leaves out, such as a pipe, a look at the name itself finds.
  return exact_.contains(name) ||
         host::LookAt((gPlatform->GetSaveFolder() + "/" + name).Str()).kind != host::Entry::Kind::kMissing;
}

bool mtCPlayerFiles::HasInAnyCapitals(const TString& name) const {
  return SpeltOnDisk(name) != name || HasExactly(name);
}

TString mtCPlayerFiles::SpeltOnDisk(const TString& name) const {
  if (exact_.contains(name)) return name;
  const auto known = spellings_.find(name.Lowered());
  if (known == spellings_.end()) return name;
  const std::vector<TString>& spellings = known->second;
  if (spellings.size() == 1) return spellings.front();
  // Of several spellings, none the game's own, the engine holds to the one that it found first.
  const TString source = FH50::ResolveFileName("user:" + name);
  const TString found = source.Substring(source.FindLastChar(U'/') + 1);
  return std::find(spellings.begin(), spellings.end(), found) != spellings.end() ? found : spellings.front();
}

std::vector<TString> mtCPlayerFiles::PlayerFiles(const std::set<TString>& deleted) const {
  std::set<uint32_t> numbers;
  for (const TString& name : names_) {
    // A deletion names the file as the disk spelt it.
    if (IsPlayerFileName(name) && IsTheOneRead(name) && !deleted.contains(name)) {
      numbers.insert(name.ToUnsigned(kNumberStart, 16));
    }
  }
  std::vector<TString> files;
  for (const uint32_t number : numbers) files.push_back(PlayerFileName(number));
  return files;
}

std::vector<mtCPlayerFiles::Passed> mtCPlayerFiles::OtherCapitals() const {
  std::vector<Passed> others;
  for (const TString& name : names_) {
    const bool ours = IsPlayerFileName(name) || name.Lowered() == kPlayerListFileName;
    if (ours && !IsTheOneRead(name)) others.push_back({name, SpeltOnDisk(GameSpelling(name))});
  }
  return others;
}

/// The game takes its own spelling where it is there, and otherwise the one that the engine holds to.
bool mtCPlayerFiles::IsTheOneRead(const TString& name) const { return SpeltOnDisk(GameSpelling(name)) == name; }

/// The name of a player file or of the list as the game spells it.
TString mtCPlayerFiles::GameSpelling(const TString& name) {
  return IsPlayerFileName(name) ? PlayerFileName(name.ToUnsigned(kNumberStart, 16)) : name.Lowered();
}

bool DeleteExactly(const TString& name) {
  if (gPlatform && gPlatform->IsSaveFolderInUse()) return false;
  const TString path = PathInFolder(name);
  if (host::LookAt(path.Str()).kind == host::Entry::Kind::kMissing) return true;
  const bool removed = host::Use<host::Disk>().Remove(path.Str());
  FH50::ForgetMissingFile(path);
  return removed;
}
