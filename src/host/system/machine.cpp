#include "host/system/machine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string_view>

namespace host {

std::array<uint8_t, 16> NewGuid() {
  std::random_device source;
  std::array<uint8_t, 16> guid{};
  for (uint8_t& byte : guid) byte = static_cast<uint8_t>(source());
  // The version and variant marks; the first three fields of a GUID are little-endian.
  guid[7] = (guid[7] & 0x0F) | 0x40;
  guid[8] = (guid[8] & 0x3F) | 0x80;
  return guid;
}

namespace {

constexpr long kBytesPerMegabyte = 1024 * 1024;

/// The value of the first line of a "key: value" or "key=value" file whose key is `key`; empty when there is none.
std::string ValueInFile(const char* path, std::string_view key, char separator) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    const size_t split = line.find(separator);
    if (split == std::string::npos) continue;
    std::string_view name = std::string_view(line).substr(0, split);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name != key) continue;
    const size_t start = line.find_first_not_of(" \t", split + 1);
    std::string value = start == std::string::npos ? std::string() : line.substr(start);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

std::string DescribeSystem() {
  utsname names{};
  if (uname(&names) != 0) return ValueInFile("/etc/os-release", "PRETTY_NAME", '=');
  const std::string kernel = std::string(names.sysname) + " " + names.release + ", " + names.machine;
  const std::string distribution = ValueInFile("/etc/os-release", "PRETTY_NAME", '=');
  return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

std::string DescribeProcessor() {
  std::string model = ValueInFile("/proc/cpuinfo", "model name", ':');
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count <= 0) return model;
  const std::string processors = std::to_string(count) + (count == 1 ? " CPU" : " CPUs");
  return model.empty() ? processors : model + " (" + processors + ")";
}

std::string DescribeMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return {};
  return std::to_string(static_cast<int64_t>(pages) * pageSize / kBytesPerMegabyte) + "MB RAM";
}

}  // namespace

MachineDescription DescribeMachine() { return {DescribeSystem(), DescribeProcessor(), DescribeMemory()}; }

}  // namespace host
