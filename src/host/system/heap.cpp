#include "host/system/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "host/system/closer.h"

namespace host {
namespace {

constexpr size_t kLargePage = 2 << 20;
constexpr size_t kLargestKeptBlock = 32 << 20;
constexpr size_t kMostKeptBytes = 2 * kLargestKeptBlock;

void KeepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
  mallopt(M_TRIM_THRESHOLD, kMostKeptBytes);
  // What the main thread frees must serve the loader.
  mallopt(M_ARENA_MAX, 1);
#endif
}

/// Grows the heap ahead of its use, which takes no memory yet, and asks for large pages in the new part.
void PreferLargePages() {
  constexpr size_t kBlockSize = kLargestKeptBlock - 2 * kLargePage;
  std::array<std::unique_ptr<void, Closer<std::free>>, kMostKeptBytes / kLargestKeptBlock> blocks;
  for (auto& block : blocks) {
    block.reset(std::aligned_alloc(kLargePage, kBlockSize));
    if (block) madvise(block.get(), kBlockSize, MADV_HUGEPAGE);
  }
}

}  // namespace

void TuneHeap() {
  KeepFreedMemory();
  PreferLargePages();
}

}  // namespace host
