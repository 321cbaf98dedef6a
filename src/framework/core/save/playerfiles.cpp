#include "framework/core/save/playerfiles.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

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

/// The number of a set-aside name of the file, in any capitals: 1 for the unnumbered one; 0 for any other name.
int SetAsideNumber(const TString& aside, const TString& fileName) {
  if (!IsSetAsideNameOf(aside, fileName)) return 0;
  const TString number = aside.Substring(fileName.Length() + TString(kSetAsideEnding).Length());
  return number.IsEmpty() ? 1 : number.ToInt();
}

/// The highest number of a name set aside beside the file, from the highest that a listing of the folder gave, whatever
/// numbers below it were removed since; 0 where none is there.
int HighestSetAside(const TString& fileName, int listedHighest) {
  int highest = listedHighest;
  // What a listing leaves out, such as a pipe or a link to nothing, a look at the name itself finds.
  while (host::LookAt(PathInFolder(NumberedSetAside(fileName, highest + 1)).Str()).kind !=
         host::Entry::Kind::kMissing) {
    ++highest;
  }
  return highest;
}

int HighestListedSetAside(const TString& fileName, const std::vector<TString>& names) {
  int highest = 0;
  for (const TString& name : names) highest = std::max(highest, SetAsideNumber(name, fileName));
  return highest;
}

}  // namespace

TString PlayerFileName(uint32_t number) { return TStringFormat::Format("user%02x.dat", number); }

bool IsPlayerFileName(const TString& name) {
  return name.Lowered() == PlayerFileName(name.ToUnsigned(kNumberStart, 16));
}

TString SetAsideName(const TString& fileName) {
  return NumberedSetAside(fileName, HighestSetAside(fileName, HighestListedSetAside(fileName, ListUserFiles())) + 1);
}

bool IsSetAsideNameOf(const TString& aside, const TString& fileName) {
  const TString stem = fileName.Lowered() + kSetAsideEnding;
  const TString lowered = aside.Lowered();
  if (!lowered.StartsWith(stem)) return false;
  const TString number = lowered.Substring(stem.Length());
  return number.IsEmpty() || (number.ToInt() > 1 && lowered == NumberedSetAside(fileName.Lowered(), number.ToInt()));
}

mtCPlayerFiles mtCPlayerFiles::Look() {
  mtCPlayerFiles files;
  files.names_ = ListUserFiles();
  std::sort(files.names_.begin(), files.names_.end(),
            [](const TString& one, const TString& other) { return one.Str() < other.Str(); });
  files.exact_.insert(files.names_.begin(), files.names_.end());
  for (const TString& name : files.names_) {
    files.spellings_[name.Lowered()].push_back(name);
    // Indexed by the name that they were set aside from, so that a start of thousands of players looks each up once.
    const std::string lowered = name.Lowered().Str();
    const size_t ending = lowered.rfind(kSetAsideEnding);
    if (ending == std::string::npos) continue;
    const TString from(std::string_view(lowered).substr(0, ending));
    int& highest = files.highestSetAside_[from.Str()];
    highest = std::max(highest, SetAsideNumber(name, from));
  }
  return files;
}

TString mtCPlayerFiles::LatestSetAside(const TString& fileName) const {
  const auto listed = highestSetAside_.find(fileName.Lowered().Str());
  const int highest = HighestSetAside(fileName, listed == highestSetAside_.end() ? 0 : listed->second);
  return highest == 0 ? TString() : NumberedSetAside(fileName, highest);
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
