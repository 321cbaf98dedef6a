#pragma once

#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/graphics/device.h"
#include "host/graphics/texture.h"
#include "host/system/closer.h"

namespace host {

/// Gives an image of the bound texture its size and, unless null, its ARGB pixels. It has alpha whatever our format
/// says.
void DefineImage(GLenum image, int width, int height, const void* pixels);

/// OpenGL's objects behind one texture; 0 for those not made yet.
struct GlTextureNames {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
};

/// What a device shares with its textures, which come and go on any thread and may outlive it.
class GlTexturePool {
 public:
  /// `prepare` makes the device's context current and finishes the drawing that it holds back.
  explicit GlTexturePool(std::function<void()> prepare) : prepare_(std::move(prepare)) {}

  /// Readies the context for a texture's own calls. False on another thread than the device's, or once it has gone.
  bool Enter() const;
  void Close() { prepare_ = nullptr; }

  void NoteCreated(size_t bytes);
  void NoteUploaded(size_t bytes, bool isFirst);
  /// Keeps the objects until `DeleteReleased`, since only the device's thread may delete them.
  void NoteReleased(size_t bytes, const GlTextureNames& names);
  void DeleteReleased();

  void EndFrame();
  ResourceStats Stats() const;

 private:
  const std::thread::id deviceThread_ = std::this_thread::get_id();
  std::function<void()> prepare_;
  mutable std::mutex mutex_;
  std::vector<GlTextureNames> released_;
  ResourceStats stats_;
};

/// A texture whose pixels live in memory and reach OpenGL when they are next needed. A render target is the other way
/// round.
class GlTexture final : public Texture {
 public:
  static bool Supports(Format format) { return format == Format::kA8R8G8B8 || format == Format::kX8R8G8B8; }
  /// Null when memory runs out.
  static std::shared_ptr<GlTexture> Create(std::shared_ptr<GlTexturePool> pool, const TextureDesc& desc);

  GlTexture(std::shared_ptr<GlTexturePool> pool, const TextureDesc& desc);
  ~GlTexture() override;

  const TextureDesc& Desc() const override { return desc_; }
  int LevelCount() const override;
  Result Lock(LockMode mode, LockedPixels& pixels, CubeFace face) override;
  Result Unlock() override;
  void Preload() override;

  bool BelongsTo(const GlTexturePool& pool) const { return pool_.get() == &pool; }
  /// No two textures have the same, even after one is gone.
  uint64_t Id() const { return id_; }
  /// Changes whenever what the texture holds may have changed: after a write, and for a target after it was drawn into.
  uint64_t Version() const { return version_; }
  void NoteDrawnInto() { ++version_; }
  /// False where sampling gives an alpha that means nothing: in a render target whose format has none.
  bool HasTrueAlpha() const { return desc_.format == Format::kA8R8G8B8 || !IsTarget(); }

  // The rest is for the device's thread, with its context current. Binding may disturb the framebuffer, the scissor
  // test and the depth mask, so those are to be set afterwards.

  /// Binds to the active texture unit, up to date, or at least as new as that version.
  void Bind(uint64_t version = UINT64_MAX);
  /// Binds a render target for drawing and reading. Its depth buffer is made when it is first wanted.
  void BindAsTarget(bool withDepth);
  /// Clears the whole depth buffer without making it. False when it exists already, and nothing was done.
  bool PresetDepth(float depth);

 private:
  bool IsTarget() const { return desc_.kind == TextureKind::kRenderTarget; }
  bool IsCube() const { return desc_.kind == TextureKind::kCubeMap; }
  GLenum BindingPoint() const { return IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
  int FaceCount() const { return IsCube() ? 6 : 1; }
  size_t FaceBytes() const { return sizeof(uint32_t) * desc_.width * desc_.height; }
  size_t Bytes() const { return FaceBytes() * FaceCount(); }

  bool AllocatePixels();
  void MakeOpaque();
  void Upload(bool isFirst);
  void CreateFramebuffer();
  void CreateDepthBuffer();

  const std::shared_ptr<GlTexturePool> pool_;
  const TextureDesc desc_;
  /// The faces, one after the other.
  std::unique_ptr<uint8_t, Closer<std::free>> pixels_;
  std::optional<LockMode> lock_;
  std::atomic<bool> changed_ = false;
  std::atomic<uint64_t> version_ = 0;
  uint64_t uploadedVersion_ = 0;
  const uint64_t id_;
  GlTextureNames names_;
  bool mipmapsStale_ = false;
  float presetDepth_ = 1;
};

}  // namespace host
