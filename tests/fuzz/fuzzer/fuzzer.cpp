// fuzzer <target> <folder> [<libFuzzer option>...]  fuzzes, with the corpus and the findings in the folder
// fuzzer <target> <file>                            reads that one input

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "fuzz/rig.h"
#include "fuzz/targets.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

namespace fs = std::filesystem;

constexpr unsigned kMostReplacements = 8;
constexpr const char* kDigits = "0123456789";
constexpr const char* kOddNumbers[] = {"0",     "1",      "2",          "7",          "-1",          "255",  "4097",
                                       "65536", "999999", "1073741824", "2147483647", "-2147483648", "1e38", "nan"};

fuzz::Target target;
/// libFuzzer ends with exit(), which destroys this before the statics that the game needs to shut down.
thread_local std::unique_ptr<fuzz::Rig> rig;

[[noreturn]] void ExitWithUsage() {
  std::fputs("usage: fuzzer <target> <folder or file> [<libFuzzer option>...]\ntargets:", stderr);
  for (const fuzz::Target& each : fuzz::AllTargets()) std::fprintf(stderr, " %s", each.name);
  std::fputs("\n", stderr);
  std::exit(2);
}

fuzz::Target FindTarget(std::string_view name) {
  for (const fuzz::Target& each : fuzz::AllTargets()) {
    if (each.name == name) return each;
  }
  ExitWithUsage();
}

/// Writes the seeds and the kept findings, so that the search starts from what once went wrong too, and returns
/// libFuzzer's arguments.
std::vector<std::string> PrepareFolder(const fs::path& folder) {
  int count = 0;
  for (const std::string& seed : fuzz::Seeds(target, *rig)) {
    support::WriteFile(folder / "corpus" / ("seed-" + std::to_string(++count)), seed);
  }
  count = 0;
  for (const std::string& finding : fuzz::Findings(target)) {
    support::WriteFile(folder / "corpus" / ("finding-" + std::to_string(++count)), finding);
  }
  // Leaks are looked for at the end only: until then, what the Lua heap holds would count as lost.
  return {folder / "corpus",     "-detect_leaks=0", "-artifact_prefix=" + folder.string() + "/",
          "-max_total_time=300", "-timeout=60",     "-print_final_stats=1"};
}

/// Byte changes seldom spell the numbers that overflow a sum or size an allocation.
void ReplaceANumber(std::string& text, std::minstd_rand& random) {
  const size_t digit = text.find_first_of(kDigits, random() % (text.size() + 1));
  if (digit == std::string::npos) return;
  const size_t start = text.find_last_not_of(std::string(kDigits) + "-.", digit) + 1;
  if (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) return;  // Part of a name.
  text.replace(start, text.find_first_not_of(kDigits, digit) - start, kOddNumbers[random() % std::size(kOddNumbers)]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (*argc < 3) ExitWithUsage();
  target = FindTarget((*argv)[1]);
  const fs::path path = fs::absolute((*argv)[2]);  // The rig changes the working folder.

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  rig = std::make_unique<fuzz::Rig>();
  if (!rig->Prepare()) std::abort();

  static std::vector<std::string> words = fs::is_regular_file(path) ? std::vector{path.string()} : PrepareFolder(path);
  static std::vector<char*> arguments = {(*argv)[0]};
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.insert(arguments.end(), *argv + 3, *argv + *argc);
  *argc = static_cast<int>(arguments.size());
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target.read(*rig, {reinterpret_cast<const char*>(data), size});
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  if (!target.isText || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::string text(data, data + size);
  for (auto left = random() % kMostReplacements + 1; left > 0; --left) ReplaceANumber(text, random);
  return text.copy(reinterpret_cast<char*>(data), maxSize);
}
