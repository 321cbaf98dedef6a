#pragma once

#include <memory>

#include "engine/core/windows/window.h"

namespace FH50 {

class TTexture;

/// Shows one texture and takes its size; "Bitmap" in scripts. It counts as opaque unless its picture has alpha.
class TImage : public TWindow {
 public:
  FH50_CLASS(TImage, TWindow);

  TImage() : TWindow(kDisplayKind | kOpaque) {}

  /// The TDrawSpec flags that a description's "hflip" and "vflip" ask for.
  static uint32_t ReadMirrorFlags(const TWindowStyle& style);

  const std::shared_ptr<TTexture>& GetTexture() const { return texture_; }
  /// Without a texture the window keeps its size.
  void SetTexture(std::shared_ptr<TTexture> texture, float scale);
  /// Flags of TDrawSpec.
  void SetDrawFlags(uint32_t flags) { drawFlags_ = flags; }
  /// Turns the picture by a quarter.
  void SetRotate(bool on);

  void Init(const TWindowStyle& style) override;
  void Draw() override;

 private:
  std::shared_ptr<TTexture> LoadPicture(const TWindowStyle& style);
  void FitToTexture();

  std::shared_ptr<TTexture> texture_;
  float scale_ = 1;
  uint32_t drawFlags_ = 0;
  bool rotate_ = false;
};

}  // namespace FH50
