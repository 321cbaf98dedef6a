#include "host/system/mappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "host/system/descriptor.h"

namespace host {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) return nullptr;

  const auto size = static_cast<size_t>(status.st_size);
  const void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Get(), 0);
  if (view == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile({static_cast<const uint8_t*>(view), size}));
}

MappedFile::~MappedFile() { munmap(const_cast<uint8_t*>(bytes_.data()), bytes_.size()); }

}  // namespace host
