#include "host/graphics/gltexture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "host/graphics/pipelinestate.h"

namespace host {

// Given no size for the channels, a driver may keep them in our order. Mesa does, which makes an upload a plain copy,
// and only on such images does its software rasteriser take its quick way with rectangles.
void DefineImage(GLenum image, int width, int height, const void* pixels) {
  glTexImage2D(image, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

/// Counts the textures made in this run.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

bool GlTexturePool::Enter() const {
  if (std::this_thread::get_id() != deviceThread_ || !prepare_) return false;
  prepare_();
  return true;
}

void GlTexturePool::NoteCreated(size_t bytes) {
  const std::lock_guard lock(mutex_);
  ++stats_.textures;
  stats_.bytes += bytes;
}

void GlTexturePool::NoteUploaded(size_t bytes, bool isFirst) {
  const std::lock_guard lock(mutex_);
  stats_.bytesUploadedThisFrame += bytes;
  if (!isFirst) return;
  ++stats_.createdInVideoMemoryThisFrame;
  ++stats_.texturesInVideoMemory;
  stats_.bytesInVideoMemory += bytes;
}

void GlTexturePool::NoteReleased(size_t bytes, const GlTextureNames& names) {
  const std::lock_guard lock(mutex_);
  --stats_.textures;
  stats_.bytes -= bytes;
  if (names.texture == 0) return;
  --stats_.texturesInVideoMemory;
  stats_.bytesInVideoMemory -= bytes;
  released_.push_back(names);
}

void GlTexturePool::DeleteReleased() {
  const std::lock_guard lock(mutex_);
  for (const GlTextureNames& names : released_) {
    glDeleteFramebuffers(1, &names.framebuffer);
    glDeleteRenderbuffers(1, &names.depthBuffer);
    glDeleteTextures(1, &names.texture);
  }
  released_.clear();
}

void GlTexturePool::EndFrame() {
  const std::lock_guard lock(mutex_);
  stats_.bytesUploadedThisFrame = 0;
  stats_.createdInVideoMemoryThisFrame = 0;
}

ResourceStats GlTexturePool::Stats() const {
  const std::lock_guard lock(mutex_);
  return stats_;
}

std::shared_ptr<GlTexture> GlTexture::Create(std::shared_ptr<GlTexturePool> pool, const TextureDesc& desc) {
  auto texture = std::make_shared<GlTexture>(std::move(pool), desc);
  return texture->IsTarget() || texture->AllocatePixels() ? texture : nullptr;
}

GlTexture::GlTexture(std::shared_ptr<GlTexturePool> pool, const TextureDesc& desc)
    : pool_(std::move(pool)), desc_(desc), id_(NextTextureId()) {
  pool_->NoteCreated(Bytes());
}

GlTexture::~GlTexture() { pool_->NoteReleased(Bytes(), names_); }

bool GlTexture::AllocatePixels() {
  if (!pixels_) pixels_.reset(static_cast<uint8_t*>(std::calloc(1, Bytes())));
  return pixels_ != nullptr;
}

int GlTexture::LevelCount() const {
  return desc_.mipmapped ? static_cast<int>(std::bit_width<unsigned>(std::max(desc_.width, desc_.height))) : 1;
}

Result GlTexture::Lock(LockMode mode, LockedPixels& pixels, CubeFace face) {
  const int faceIndex = static_cast<int>(face);
  if (lock_ || faceIndex >= FaceCount()) return Result::kInvalidCall;
  if (!AllocatePixels()) return Result::kOutOfMemory;
  // The draws that the device holds back take the pixels as they are before this write.
  if (mode != LockMode::kRead && !IsTarget()) pool_->Enter();
  if (IsTarget() && pool_->Enter()) {
    BindAsTarget(false);
    glReadPixels(0, 0, desc_.width, desc_.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.get());
  }
  lock_ = mode;
  pixels = {pixels_.get() + faceIndex * FaceBytes(), desc_.width * static_cast<int>(sizeof(uint32_t))};
  return Result::kOk;
}

Result GlTexture::Unlock() {
  if (!lock_) return Result::kInvalidCall;
  if (lock_ != LockMode::kRead && !IsTarget()) {
    changed_ = true;
    ++version_;
  }
  lock_.reset();
  return Result::kOk;
}

void GlTexture::Preload() {
  if (desc_.kind != TextureKind::kScratch && pool_->Enter()) Bind();
}

void GlTexture::Bind(uint64_t version) {
  if (IsTarget() && names_.framebuffer == 0) CreateFramebuffer();
  const bool isFirst = names_.texture == 0;
  if (isFirst) glGenTextures(1, &names_.texture);
  glBindTexture(BindingPoint(), names_.texture);
  // A draw that was held back takes the pixels that it was given, though they have changed since.
  if ((uploadedVersion_ < version && changed_.exchange(false)) || isFirst) {
    uploadedVersion_ = version_;
    Upload(isFirst);
  }
  if (std::exchange(mipmapsStale_, false) && desc_.mipmapped) glGenerateMipmap(BindingPoint());
}

void GlTexture::MakeOpaque() {
  for (uint32_t& pixel : std::span(reinterpret_cast<uint32_t*>(pixels_.get()), Bytes() / sizeof(uint32_t))) {
    pixel |= kAlphaBits;
  }
}

void GlTexture::Upload(bool isFirst) {
  if (desc_.format == Format::kX8R8G8B8 && !IsTarget()) MakeOpaque();
  if (isFirst) glTexParameteri(BindingPoint(), GL_TEXTURE_MAX_LEVEL, LevelCount() - 1);
  for (int face = 0; face < FaceCount(); ++face) {
    const GLenum image = IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
    const uint8_t* pixels = IsTarget() ? nullptr : pixels_.get() + face * FaceBytes();
    if (isFirst) {
      DefineImage(image, desc_.width, desc_.height, pixels);
    } else {
      glTexSubImage2D(image, 0, 0, 0, desc_.width, desc_.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
  }
  mipmapsStale_ = true;
  pool_->NoteUploaded(Bytes(), isFirst);
}

void GlTexture::BindAsTarget(bool withDepth) {
  if (names_.framebuffer == 0) CreateFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, names_.framebuffer);
  if (withDepth && names_.depthBuffer == 0) CreateDepthBuffer();
  mipmapsStale_ = true;
}

bool GlTexture::PresetDepth(float depth) {
  presetDepth_ = depth;
  return names_.depthBuffer == 0;
}

void GlTexture::CreateFramebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &names_.texture);
  glBindTexture(GL_TEXTURE_2D, names_.texture);
  Upload(true);
  glBindTexture(GL_TEXTURE_2D, bound);

  glGenFramebuffers(1, &names_.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, names_.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names_.texture, 0);

  constexpr GLfloat kTransparent[4] = {};
  glDisable(GL_SCISSOR_TEST);
  glClearBufferfv(GL_COLOR, 0, kTransparent);
}

void GlTexture::CreateDepthBuffer() {
  glGenRenderbuffers(1, &names_.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, names_.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc_.width, desc_.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, names_.depthBuffer);

  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearBufferfv(GL_DEPTH, 0, &presetDepth_);
}

}  // namespace host
