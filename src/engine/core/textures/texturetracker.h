#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace FH50 {

class TTexture;

/// Measures how many bytes of textures each frame would have to upload if video memory held only as many as the
/// setting "virtualvram" says. It only watches: no texture is kept alive or unloaded. Main thread only.
class TTextureTracker {
 public:
  static TTextureTracker& Instance();

  /// Starts a frame's count. A changed budget empties the simulated memory.
  void BeginFrame();
  /// Notes a draw with `texture`, which may be empty. A proxy counts as its page.
  void NoteUse(const std::shared_ptr<TTexture>& texture);
  uint32_t GetFrameBytes() const { return frameBytes_; }
  /// Empties the simulated memory.
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<TTexture> texture;
    int64_t size;
  };

  void EvictToBudget();

  std::list<Entry> useList_;  ///< Least recently used first.
  std::map<std::weak_ptr<TTexture>, std::list<Entry>::iterator, std::owner_less<>> index_;
  int64_t totalBytes_ = 0;
  int32_t budget_ = 0;
  uint32_t frameBytes_ = 0;
};

}  // namespace FH50
