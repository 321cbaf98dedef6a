#pragma once

#include <memory>

#include "engine/core/textures/texture.h"

namespace FH50 {

/// The texture that has no pixels and does nothing.
class TNullTexture : public TTexture {
 public:
  FH50_CLASS(TNullTexture, TTexture);

  void Draw(const TDrawSpec&) override {}
  void CopyTo(int, int, const TRect*, const std::shared_ptr<TTexture>&) override {}
  PixelRows Lock(LockMode) override { return {}; }
  void Unlock() override {}
  void Clear() override {}
  bool Save(const TString&, float) override { return false; }

  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  bool HasAlpha() override { return false; }
  bool IsCpuOnly() override { return false; }
  TString GetName() const override { return {}; }
  bool IsRenderTarget() const override { return false; }
  bool IsNoRotate() const override { return true; }
  std::optional<UVTransform> GetUVTransform() const override { return std::nullopt; }
};

/// The program's one null texture.
const std::shared_ptr<TTexture>& GetNullTexture();

}  // namespace FH50
