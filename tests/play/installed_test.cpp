#include <gmock/gmock.h>

#include "engine/core/files/flatfile.h"
#include "support/filefixture.h"

// What `cmake --install` gives.

namespace {

namespace fs = std::filesystem;
using Installed = support::FileFixture;

/// For each file of a folder, by its lower-case path from there: its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder);
    if (entry.is_regular_file()) files[FH50::TString(name).Lowered().Str()] = support::ReadFile(entry.path());
  }
  return files;
}

std::string ReadEntry(const FH50::TString& source) {
  FH50::TFlatFileMap entry;
  if (!entry.Open(source, FH50::TFileMode::kRead)) return "(does not open)";
  std::string bytes(entry.Length(), '\0');
  bytes.resize(entry.Read(bytes.data(), bytes.size()));
  return bytes;
}

TEST_F(Installed, ShipsEveryAssetOnceInAPackOrLoose) {
  struct Shipped {
    std::string holder;
    std::string bytes;
  };
  std::map<std::string, Shipped> shipped;
  const auto ship = [&shipped](const std::string& name, const std::string& holder, std::string bytes) {
    const auto [place, isNew] = shipped.try_emplace(name, holder, std::move(bytes));
    EXPECT_TRUE(isNew) << name << " is in " << place->second.holder << " and in " << holder;
  };
  std::vector<std::string> packs;
  std::vector<std::string> loose;
  for (auto& [name, bytes] : ReadTree(support::BuildPath("installed/assets"))) {
    if (!name.ends_with(".qmp")) {
      loose.push_back(name);
      ship(name, "the assets folder", std::move(bytes));
      continue;
    }
    packs.push_back(name);
    FH50::TFileTable table;
    FH50::MountFlatFile(table, "::" + support::BuildPath("installed/assets/" + name).string());
    for (const auto& [entry, source] : table) ship(entry.Str(), name, ReadEntry(source));
  }
  EXPECT_THAT(packs, testing::ElementsAre("data.qmp", "movies.qmp", "pictures.qmp", "sound.qmp"));
  EXPECT_THAT(loose, testing::ElementsAre("fonts/dejavu.txt", "fonts/ofl.txt", "settings.xml"));
  for (const auto& [name, bytes] : ReadTree(support::SourcePath("assets"))) {
    const auto found = shipped.find(name);
    EXPECT_TRUE(found != shipped.end() && found->second.bytes == bytes) << name << " is not shipped whole";
    if (found != shipped.end()) shipped.erase(found);
  }
  for (const auto& [name, place] : shipped) ADD_FAILURE() << place.holder << " holds " << name << ", which is no asset";
  EXPECT_THAT(Log(), testing::IsEmpty());
}

}  // namespace
