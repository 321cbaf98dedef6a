#include "process.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "framework/platform/texthash.h"
#include "support/tempfolder.h"

namespace bench {
namespace {

constexpr int kStarts = 20;
constexpr double kKibibyte = 1024;

/// Runs something that this build made, in `folder` when one is given, with its output thrown away.
void RunToEnd(std::string_view builtProgram, const std::vector<std::string>& options = {},
              const std::string& folder = {}) {
  std::vector<std::string> words = {support::BuildPath(builtProgram)};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t child = 0;
  int status = 0;
  const bool ran = posix_spawn(&child, words.front().c_str(), &actions, nullptr, arguments.data(), environ) == 0 &&
                   waitpid(child, &status, 0) == child && status == 0;
  posix_spawn_file_actions_destroy(&actions);
  Require(ran, "run a program to its end");
}

double PeakMebibytesOf(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss / kKibibyte;
}

/// For the programs that this process starts, with their user data in `home`.
void EndAtTheFirstFrame(const support::TempFolder& home) {
  for (const char* variable : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) setenv(variable, home.Path().c_str(), 1);
  setenv("LD_PRELOAD", support::BuildPath("bin/libfirstframe.so").c_str(), 1);
}

/// A saved file as the game writes it, from its entries in the order of their keys.
std::string SavedFile(const std::vector<std::string>& entries) {
  std::string body;
  for (const std::string& entry : entries) body += entry + "\t";
  return std::to_string(static_cast<int32_t>(HashBytes(body))) + "," + body;
}

std::string PlayerFileName(int number) {
  std::array<char, 32> fileName = {};
  std::snprintf(fileName.data(), fileName.size(), "user%02x.dat", number);
  return fileName.data();
}

/// A home whose game has so many players, each in a file of their own, the first of them current. As an edited or
/// restored folder may have it, a quarter as many more are listed with files that are missing, as many files are
/// there that the list lacks, and as many missing files wait to be deleted. The start sets all of that right, so it
/// is written again before every start.
void WritePlayers(const support::TempFolder& home, int players) {
  const std::string folder = "brightKite/Trail Warden 2/";
  const int others = players / 4;
  std::vector<std::string> list = {"lastProfile=0"};
  std::string deleted;
  for (int index = 0; index < players + others; ++index) {
    const std::string name = "P" + std::to_string(index);
    const bool missing = index >= players;
    const std::string fileName = PlayerFileName(missing ? players + 2 * (index - players) : index);
    if (!missing) home.Write(folder + fileName, SavedFile({"fullScr=0", "pName=" + name}));
    list.push_back("profile" + std::to_string(index) + "=" + name);
    list.push_back("profileFn" + std::to_string(index) + "=" + fileName);
  }
  for (int index = 0; index < others; ++index) {
    home.Write(folder + PlayerFileName(players + 2 * index + 1),
               SavedFile({"fullScr=0", "pName=U" + std::to_string(index)}));
    deleted += PlayerFileName(players + 2 * others + index) + "\n";
  }
  if (!deleted.empty()) list.push_back("deletedFiles=" + deleted);
  home.Write(folder + "globalvalues.dat", SavedFile(list));
}

}  // namespace

double PeakMebibytes() { return PeakMebibytesOf(RUSAGE_SELF); }

double PeakMebibytesOfFloor() {
  RunToEnd("bin/bareprogram");
  return PeakMebibytesOf(RUSAGE_CHILDREN);
}

double PeakMebibytesOfRow(const std::string& name) {
  RunToEnd("bin/benchmarks", {"--benchmark_filter=^" + name + "/"});
  return PeakMebibytesOf(RUSAGE_CHILDREN);
}

double AllocatedMebibytes() {
  const struct mallinfo2 heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / kKibibyte / kKibibyte;
}

Figures Start() {
  const support::TempFolder home;
  EndAtTheFirstFrame(home);
  return Compare(
      kStarts, [] { return Time([] { RunToEnd("trailwarden"); }); },
      [] { return Time([] { RunToEnd("bin/bareprogram"); }); });
}

Figures StartOfManyPlayers() {
  constexpr int kOne = 1;
  constexpr int kFewer = 4000;
  constexpr int kMore = 16000;
  const support::TempFolder one;
  const support::TempFolder fewer;
  const support::TempFolder more;
  const auto start = [](const support::TempFolder& home, int players) {
    WritePlayers(home, players);
    EndAtTheFirstFrame(home);
    return Time([] { RunToEnd("trailwarden"); });
  };
  // What the players add to the start, by the thousand: the same on both sides where it grows as the list does.
  double fewerMs = 0;
  double moreMs = 0;
  Figures figures = Compare(
      kStarts,
      [&] {
        moreMs = start(more, kMore);
        return (moreMs - start(one, kOne)) / ((kMore - kOne) / 1000.0);
      },
      [&] {
        fewerMs = start(fewer, kFewer);
        return (fewerMs - start(one, kOne)) / ((kFewer - kOne) / 1000.0);
      });
  figures.more = "last starts " + std::to_string(static_cast<int>(moreMs)) + " ms with " + std::to_string(kMore) +
                 " players, " + std::to_string(static_cast<int>(fewerMs)) + " ms with " + std::to_string(kFewer);
  return figures;
}

Figures StartPacked() {
  const support::TempFolder home;
  EndAtTheFirstFrame(home);
  const std::string installed = support::BuildPath("installed");
  return Compare(
      kStarts, [&] { return Time([&] { RunToEnd("installed/trailwarden", {}, installed); }); },
      [] { return Time([] { RunToEnd("trailwarden"); }); });
}

}  // namespace bench
