#pragma once

#include <cstdint>

#include "host/graphics/format.h"
#include "host/system/result.h"

namespace host {

enum class TextureKind {
  kManaged,       ///< Survives a reset.
  kDynamic,       ///< Refilled often. To be released before a reset.
  kScratch,       ///< In memory only, of any size; it cannot be drawn.
  kRenderTarget,  ///< Starts as transparent black and has a depth buffer of its own. To be released before a reset.
  kCubeMap,       ///< Six square faces; survives a reset.
};

struct TextureDesc {
  int width = 0;
  int height = 0;
  Format format = Format::kA8R8G8B8;
  TextureKind kind = TextureKind::kManaged;
  /// The smaller levels are made from the top one whenever it changes.
  bool mipmapped = false;
};

enum class LockMode { kReadWrite, kRead, kWrite };

enum class CubeFace { kPositiveX, kNegativeX, kPositiveY, kNegativeY, kPositiveZ, kNegativeZ };

struct LockedPixels {
  /// The top row, in the texture's format.
  uint8_t* bits = nullptr;
  /// Bytes from one row to the next.
  int pitch = 0;
};

/// A texture, all zero at first. Any thread may create, fill and release one, though only one thread at a time and not
/// while it is being drawn; no call waits for the main thread. It may outlive its device.
class Texture {
 public:
  virtual ~Texture() = default;

  virtual const TextureDesc& Desc() const = 0;
  virtual int LevelCount() const = 0;

  /// Opens the top level until `Unlock`; a second lock meanwhile is refused. A render target gives a copy of what has
  /// been drawn (on another thread than the main one, the last such copy), and writes to it are dropped.
  virtual Result Lock(LockMode mode, LockedPixels& pixels, CubeFace face = CubeFace::kPositiveX) = 0;
  virtual Result Unlock() = 0;
  /// Uploads changed pixels now rather than at the next draw. Does nothing on another thread than the main one.
  virtual void Preload() = 0;
};

}  // namespace host
