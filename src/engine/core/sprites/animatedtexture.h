#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/sprites/animationdescription.h"
#include "engine/core/textures/texture.h"

namespace FH50 {

/// A texture made of frames, each a rectangle of one picture, the sheet. It draws and measures as its current frame,
/// which all its users share: each sets the frame it wants just before.
///
/// Its name is that of its description (see animationdescription.h), with or without ".xml". Options go on to the
/// sheet; those it reads itself are "image=FILE" (another sheet), "norotate", and for a texture atlas "proxyload" (the
/// atlas loads it and supplies the frame textures) and "keepsurface".
///
/// Whatever needs the frames waits for the load, and sees none while the load state is anything but loaded.
class TAnimatedTexture : public TTexture {
 public:
  FH50_CLASS(TAnimatedTexture, TTexture);

  static constexpr int32_t kNoFrame = -1;

  /// The texture of that name; a new one starts loading. Null when there is no ".xml" description, when a "mask=" names
  /// no picture, or when another kind of asset has the name.
  static std::shared_ptr<TAnimatedTexture> Get(const TString& name, bool wait = false);

  /// Null when there is none of that name.
  std::shared_ptr<TKeyFramedAnimation> GetTimeline(const TString& name);

  int32_t GetFrameCount();
  /// `kNoFrame` shows nothing. Any other index outside the frames is ignored.
  void SetCurrentFrame(int32_t index);
  /// Null when there is no current frame.
  const std::shared_ptr<TTexture>& GetCurrentFrame();

  /// Null for an index outside the frames, for which the next two give zeros.
  const AnimationFrame* GetFrame(int32_t index);
  TPoint GetFrameRegistration(int32_t index);
  TRect GetFrameRect(int32_t index);

  /// `spec` as the current frame is drawn with it: placed by the frame's registration point unless `spec` has an offset
  /// of its own, and with the frame's transform and alpha.
  TDrawSpec ApplyCurrentFrame(const TDrawSpec& spec);

  // For the texture atlas.

  /// Null when the frames lie elsewhere.
  const std::shared_ptr<TTexture>& GetSheet() const { return sheet_; }
  void ReleaseSheet() { sheet_.reset(); }
  bool KeepsSurface() const { return keepSurface_; }
  /// The name under which a frame's texture is registered.
  TString GetFrameName(int32_t index) const;
  /// Takes whatever textures are registered under the frames' names as the frame textures.
  void CollectFrameTextures();

  bool DoLoad() override;

  /// Draws nothing until the texture is loaded.
  void Draw(const TDrawSpec& spec) override;
  void DrawAt(float x, float y, float alpha = 1, float scale = 1, float angle = 0, uint32_t flags = 0) override;
  void CopyTo(int x, int y, const TRect* sourceRect, const std::shared_ptr<TTexture>& destination) override;

  // These work on the sheet, or without one on the current frame.
  PixelRows Lock(LockMode mode) override;
  void Unlock() override;
  void Clear() override;
  bool Save(const TString& fileName, float quality) override;

  int GetWidth() override { return GetFrameRect(currentFrame_).Width(); }
  int GetHeight() override { return GetFrameRect(currentFrame_).Height(); }
  bool HasAlpha() override { return EnsureLoaded() && sheetHasAlpha_; }
  bool IsCpuOnly() override { return EnsureLoaded() && sheet_ && sheet_->IsCpuOnly(); }
  TString GetName() const override { return name_; }
  bool IsRenderTarget() const override { return IsLoaded() && sheet_ && sheet_->IsRenderTarget(); }
  bool IsRotated() const override;
  bool IsNoRotate() const override { return noRotate_; }
  std::optional<UVTransform> GetUVTransform() const override { return std::nullopt; }

 private:
  explicit TAnimatedTexture(const TString& name);

  const std::shared_ptr<TTexture>& GetLoadedFrameTexture() const;
  TTexture* GetPixelSource();
  bool AdoptRegisteredFrames();
  bool LoadSheet();
  void CheckFramesLieOnSheet() const;
  void CreateFrameTextures();

  const TString name_;
  const bool noRotate_;
  const bool keepSurface_;
  const bool proxyLoad_;

  TAnimationDescription description_;
  std::shared_ptr<TTexture> sheet_;
  bool sheetHasAlpha_ = false;
  std::vector<std::shared_ptr<TTexture>> frameTextures_;
  int32_t currentFrame_ = 0;
};

/// Null when the asset is null or no animated texture.
inline std::shared_ptr<TAnimatedTexture> CastToAnimatedTexture(const std::shared_ptr<TAsset>& asset) {
  return ClassCast<TAnimatedTexture>(asset);
}

}  // namespace FH50
