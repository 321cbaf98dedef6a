#include "engine/core/windows/widgets/image.h"

#include <numbers>
#include <utility>

#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/windowstyle.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// A picture lower than the game area is enlarged to its height; any other takes its width.
float ScaleToGameArea(TTexture& texture) {
  const TDisplayInfo area = TPlatform::Instance()->GetDisplayInfo();
  const auto ratio = [](int wanted, int size) {
    return size == 0 ? 1.0f : static_cast<float>(wanted) / static_cast<float>(size);
  };
  const float byHeight = ratio(area.height, texture.GetHeight());
  return byHeight > 1 ? byHeight : ratio(area.width, texture.GetWidth());
}

}  // namespace

uint32_t TImage::ReadMirrorFlags(const TWindowStyle& style) {
  uint32_t flags = 0;
  if (style.GetBool("hflip")) flags |= TDrawSpec::kMirrorX | TDrawSpec::kMirrorInPlace;
  if (style.GetBool("vflip")) flags |= TDrawSpec::kMirrorY | TDrawSpec::kMirrorInPlace;
  return flags;
}

void TImage::Init(const TWindowStyle& style) {
  drawFlags_ |= ReadMirrorFlags(style);
  rotate_ = style.GetBool("rotate");
  std::shared_ptr<TTexture> texture = LoadPicture(style);
  auto scale = static_cast<float>(style.GetNumber("scale", 1));
  if (texture && scale == 1 && style.GetBool("autoscale")) scale = ScaleToGameArea(*texture);
  SetTexture(std::move(texture), scale);
  TWindow::Init(style);
}

std::shared_ptr<TTexture> TImage::LoadPicture(const TWindowStyle& style) {
  TString options;
  if (style.GetBool("alpha")) {
    options = "alpha,";
    SetFlag(kOpaque, false);
  }
  if (style.GetBool("mipmap")) options += "mipmap,";

  TString name = style.GetString("image");
  if (name.IsEmpty()) return nullptr;
  if (options.HasText()) name += "?" + options;
  if (const TString mask = style.GetString("mask"); mask.HasText()) return TTexture::GetMaskedTexture(name, mask);

  std::shared_ptr<TTexture> texture = TTexture::GetTexture(name);
  if (texture && texture->HasAlpha()) SetFlag(kOpaque, false);
  return texture;
}

void TImage::SetTexture(std::shared_ptr<TTexture> texture, float scale) {
  texture_ = std::move(texture);
  scale_ = scale;
  FitToTexture();
}

void TImage::SetRotate(bool on) {
  if (std::exchange(rotate_, on) != on) FitToTexture();
}

void TImage::FitToTexture() {
  if (!texture_) return;
  int32_t width = RoundToInt(static_cast<float>(texture_->GetWidth()) * scale_);
  int32_t height = RoundToInt(static_cast<float>(texture_->GetHeight()) * scale_);
  if (rotate_) std::swap(width, height);
  SetSize(width, height);
}

void TImage::Draw() {
  if (!texture_) return;
  const End2dGuard block;
  TDrawSpec spec({0, 0}, 1, scale_, drawFlags_ | TDrawSpec::kUseOffset);
  if (rotate_) {
    spec.offset = {0, static_cast<float>(texture_->GetHeight())};
    spec.matrix.Rotate(kQuarterTurn);
  }
  texture_->Draw(spec);
}

}  // namespace FH50
