#pragma once

#include <memory>

#include "engine/core/textures/texture.h"

namespace FH50 {

/// Shows one rectangle of a surface texture, such as a picture in an atlas page or a frame of an
/// animation. It can be drawn, but gives no access to the pixels.
class TProxyTexture : public TTexture {
 public:
  FH50_CLASS(TProxyTexture, TTexture);

  /// Makes a loaded proxy and registers it under `name` and its short forms. `rotated` says that the picture
  /// lies in `rect` turned a quarter anticlockwise. Empty unless `target` is a surface texture.
  static std::shared_ptr<TProxyTexture> Create(const TString& name, const TRect& rect,
                                               const std::shared_ptr<TTexture>& target, bool rotated);

  /// The texture that holds the pixels.
  const std::shared_ptr<TTexture>& GetTarget() const { return target_; }

  void Draw(const TDrawSpec& spec) override;
  QuadCorners GetQuad(const TDrawSpec& spec, UVRect* uv = nullptr) override;
  void CopyTo(int, int, const TRect*, const std::shared_ptr<TTexture>&) override {}
  PixelRows Lock(LockMode) override { return {}; }
  void Unlock() override {}
  void Clear() override {}
  bool Save(const TString&, float) override { return false; }

  int GetWidth() override;
  int GetHeight() override;
  bool HasAlpha() override { return target_->HasAlpha(); }
  bool IsCpuOnly() override { return target_->IsCpuOnly(); }
  TString GetName() const override { return name_; }
  bool IsRenderTarget() const override { return target_->IsRenderTarget(); }
  bool IsRotated() const override { return uvTransform_.rotated; }
  bool IsNoRotate() const override { return noRotate_; }
  std::optional<UVTransform> GetUVTransform() const override { return uvTransform_; }

 private:
  TProxyTexture() = default;

  TRect AsStored(const TRect& rect) const;

  std::shared_ptr<TTexture> target_;
  TRect rect_;
  UVTransform uvTransform_;
  bool noRotate_ = false;
  TString name_;
};

}  // namespace FH50
