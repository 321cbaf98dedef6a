#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class Rig;

using Inputs = std::vector<std::string>;

inline constexpr bool kText = true;

/// One reader of outside bytes.
struct Target {
  const char* name;
  /// Gives the bytes to the reader and uses what it makes of them. False when it has refused them.
  bool (*read)(Rig& rig, std::string_view bytes);
  /// Sound inputs, from the park or a writer. Null when they are all files.
  Inputs (*makeSeeds)(Rig& rig) = nullptr;
  /// Whether it pays to replace the decimal numbers of an input.
  bool isText = false;
};

std::vector<Target> EngineTargets();
std::vector<Target> GameTargets();
std::vector<Target> AllTargets();

/// What `makeSeeds` gives, and the files "seed-*" of "inputs/<target>".
Inputs Seeds(const Target& target, Rig& rig);
/// The other files there: each once showed a fault.
Inputs Findings(const Target& target);

/// The park's files below a folder of the assets that have this extension, in the order of their names.
Inputs ParkFiles(std::string_view folder, std::string_view extension);
std::string ParkFile(const std::string& name);

}  // namespace fuzz
