#include "fuzz/targets.h"

#include <filesystem>
#include <functional>
#include <set>

#include "support/tempfolder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

Inputs ReadFiles(const fs::path& folder, const std::function<bool(const fs::path&)>& isWanted) {
  if (!fs::exists(folder)) return {};
  const std::set<fs::path> paths(fs::recursive_directory_iterator(folder), {});
  Inputs inputs;
  for (const fs::path& path : paths) {
    if (isWanted(path)) inputs.push_back(support::ReadFile(path));
  }
  return inputs;
}

Inputs KeptInputs(const Target& target, bool seeds) {
  return ReadFiles(support::SourcePath("tests/fuzz/inputs") / target.name,
                   [seeds](const fs::path& path) { return path.filename().string().starts_with("seed-") == seeds; });
}

}  // namespace

std::vector<Target> AllTargets() {
  std::vector<Target> targets = EngineTargets();
  for (const Target& target : GameTargets()) targets.push_back(target);
  return targets;
}

Inputs Seeds(const Target& target, Rig& rig) {
  Inputs seeds = target.makeSeeds ? target.makeSeeds(rig) : Inputs();
  for (const std::string& seed : KeptInputs(target, true)) seeds.push_back(seed);
  return seeds;
}

Inputs Findings(const Target& target) { return KeptInputs(target, false); }

Inputs ParkFiles(std::string_view folder, std::string_view extension) {
  return ReadFiles(support::SourcePath("assets") / folder,
                   [extension](const fs::path& path) { return path.extension() == extension; });
}

std::string ParkFile(const std::string& name) { return support::ReadFile(support::SourcePath("assets/" + name)); }

}  // namespace fuzz
