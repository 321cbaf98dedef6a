#include "framework/platform/sprites/spriteqm.h"

#include <optional>

#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/movies/movieqm.h"
#include "framework/platform/textures/textureqm.h"

namespace {

float Ratio(int numerator, int denominator) { return static_cast<float>(numerator) / static_cast<float>(denominator); }

/// The display pixel, counted from the top left corner, that shows a point of the scene.
mtPoint SceneToDisplay(const mtPoint& point) {
  const TVec2 scene = ToVec2(point);
  const TVec2 scaled(scene.x * gDisplayController->GetScaleX(), scene.y * gDisplayController->GetScaleY());
  return ToPoint(scaled + ToVec2(gDisplayController->GetDisplaySize()) * 0.5f);
}

/// The point that the matrix maps to `point`; none when it has no inverse.
std::optional<mtPoint> Unproject(const FH50::TMat3& matrix, const mtPoint& point) {
  const float determinant = matrix.Determinant();
  if (determinant == 0.0f) return std::nullopt;
  // Dividing last keeps whole numbers whole, where the truncation would turn a rounding error into a pixel.
  const TVec2 offset = ToVec2(point) - TVec2(matrix[2].x, matrix[2].y);
  return ToPoint({(offset.x * matrix[1].y - offset.y * matrix[1].x) / determinant,
                  (offset.y * matrix[0].x - offset.x * matrix[0].y) / determinant});
}

}  // namespace

int mtCSpriteQM::GetWidth() const { return texture_ ? texture_->GetWidth() : 0; }

int mtCSpriteQM::GetHeight() const { return texture_ ? texture_->GetHeight() : 0; }

void mtCSpriteQM::SetColour(const std::shared_ptr<mtIColour>& colour) {
  mtCEngineSprite::SetColour(colour);
  engineSprite_->drawSpec.alpha = colour->GetA();
}

void mtCSpriteQM::SetTexture(const std::shared_ptr<mtITexture>& texture) {
  engineSprite_->drawSpec = FH50::TDrawSpec();
  engineSprite_->SetVisible(true);
  ChangeTexture(texture);
}

void mtCSpriteQM::ChangeTexture(const std::shared_ptr<mtITexture>& texture) {
  texture_ = texture;
  engineSprite_->SetDrawable(texture ? mtCTextureQM::From(*texture).GetEngineTexture() : nullptr);
  if (texture) SetClipRect(texture->GetX(), texture->GetY(), texture->GetWidth(), texture->GetHeight());
}

void mtCSpriteQM::CopyFrom(const std::shared_ptr<mtISprite>& other) {
  const auto& source = static_cast<const mtCSpriteQM&>(*other);
  const FH50::TMat3 matrix = source.engineSprite_->drawSpec.matrix;
  SetTexture(source.texture_);
  placement_ = source.placement_;
  engineSprite_->drawSpec.matrix = matrix;
}

void mtCSpriteQM::SetMovie(const std::shared_ptr<mtIMovie>& movie) {
  const std::shared_ptr<FH50::TTexture> frame = static_cast<const mtCMovieQM&>(*movie).GetFrameTexture();
  if (!frame) return;
  SetScales(Ratio(GetWidth(), frame->GetWidth()), Ratio(GetHeight(), frame->GetHeight()));
  engineSprite_->SetDrawable(frame);
  SetClipRect(0, 0, frame->GetWidth(), frame->GetHeight());
}

void mtCSpriteQM::SetPixels(std::span<const uint8_t> rgba) {
  if (texture_) mtCTextureQM::From(*texture_).WritePixelsRGBA(rgba);
}

void mtCSpriteQM::SetClipRect(int x, int y, int width, int height) {
  const mtPoint end = mtPoint(x, y) + mtPoint(width, height);
  engineSprite_->drawSpec.flags |= FH50::TDrawSpec::kUseSourceRect;
  engineSprite_->drawSpec.sourceRect = {x, y, end.x, end.y};
}

void mtCSpriteQM::SetAlphaBlend(bool normal) {
  engineSprite_->drawSpec.blendMode = normal ? FH50::BlendMode::kBlendNormal : FH50::BlendMode::kBlendAdditiveAlpha;
}

void mtCSpriteQM::SetWidth(int width) {
  if (GetWidth() > 0) SetScaleX(Ratio(width, GetWidth()));
}

void mtCSpriteQM::SetHeight(int height) {
  if (GetHeight() > 0) SetScaleY(Ratio(height, GetHeight()));
}

bool mtCSpriteQM::HasHitMask() const { return texture_ && texture_->HasHitMask(); }

std::optional<mtPoint> mtCSpriteQM::FindPixel(const mtITexture& texture, const mtPoint& point) const {
  if (!IsVisible()) return std::nullopt;
  const FH50::TMat3 toDisplay = engineSprite_->drawSpec.matrix * CombineAncestors(*engineSprite_).matrix;
  const std::optional<mtPoint> local = Unproject(toDisplay, SceneToDisplay(point));
  if (!local) return std::nullopt;

  const FH50::TRect picture(0, 0, texture.GetWidth(), texture.GetHeight());
  const mtPoint pixel = *local + mtPoint(picture.right / 2, picture.bottom / 2);
  if (!picture.Contains(pixel.x, pixel.y)) return std::nullopt;
  return pixel;
}

bool mtCSpriteQM::HitTestTexture(mtITexture& texture, const mtPoint& point, int threshold) const {
  const std::optional<mtPoint> pixel = FindPixel(texture, point);
  if (!pixel) return false;
  // The mask answers for the pointer; a higher threshold asks how much of what lies behind shows through.
  if (threshold > kAnyOpaquePixel) return texture.GetAlpha(pixel->x, pixel->y) >= threshold;
  return texture.HitTest(pixel->x, pixel->y) >= threshold;
}

int mtCSpriteQM::GetTextureAlphaAt(mtITexture& texture, const mtPoint& point) const {
  const std::optional<mtPoint> pixel = FindPixel(texture, point);
  return pixel ? texture.GetAlpha(pixel->x, pixel->y) : 0;
}

std::shared_ptr<mtISprite> CreateSprite() { return std::make_shared<mtCSpriteQM>(); }
