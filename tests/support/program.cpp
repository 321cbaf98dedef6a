#include "support/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "support/tempfolder.h"

/// The test programs' own, where they are linked in.
extern "C" [[gnu::weak]] const char* __asan_default_options();
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions();

namespace support {

std::string SanitizerSettings() {
  std::string settings;
  // Its leak checker would misread where the threads' dynamic thread-local blocks lie, as the tests' own would.
  if (__asan_default_options) settings += "ASAN_OPTIONS='" + std::string(__asan_default_options()) + "' ";
  // It keeps what the libraries under it keep until it ends, as the tests do.
  if (__lsan_default_suppressions) {
    static const TempFolder folder;
    static const std::filesystem::path file = [] {
      folder.Write("leaks.txt", __lsan_default_suppressions());
      // A program that a test runs as another user reads them too.
      std::filesystem::permissions(folder.Path(),
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                   std::filesystem::perm_options::add);
      return folder / "leaks.txt";
    }();
    settings += "LSAN_OPTIONS='suppressions=" + file.string() + ":print_suppressions=0' ";
  }
  return settings;
}

Program::Program(const std::filesystem::path& program, const std::filesystem::path& folder,
                 const std::filesystem::path& dataFolder, const std::string& shellFirst) {
  const std::string data = dataFolder.empty() ? std::string("$PWD") : "'" + dataFolder.string() + "'";
  // Made the shell's own before `shellFirst`, as a redirection on the last line would need a spare descriptor.
  const std::string errors = dataFolder.empty() ? "" : "exec 2>&1 && ";
  const std::string first = shellFirst.empty() ? "" : shellFirst + " && ";
  const std::string command = "cd '" + folder.string() + "' && echo $$ && " + errors + first + "XDG_DATA_HOME=" + data +
                              " XDG_RUNTIME_DIR=$PWD " + SanitizerSettings() + "exec '" + program.string() + "'";
  output_ = popen(command.c_str(), "r");
  process_ = std::stoi(NextLine());
}

Program::~Program() {
  if (!output_) return;
  kill(process_, SIGKILL);
  Wait();
}

std::string Program::NextLine() {
  std::string line;
  for (int letter; (letter = std::fgetc(output_)) != EOF && letter != '\n';) line += static_cast<char>(letter);
  return line;
}

void Program::StopReading() {
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  dup2(nothing, fileno(output_));
  close(nothing);
}

void Program::Close() const { kill(process_, SIGTERM); }

int Program::Wait() {
  // Closing the pipe first would kill a program that still has something to say.
  while (std::fgetc(output_) != EOF) {
  }
  return pclose(std::exchange(output_, nullptr));
}

}  // namespace support
