#include "framework/core/gui/widgets/delayedtextbutton.h"

#include <algorithm>

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int kCaptionDrawOrder = 1;

/// Rounded down to an even number, so that the clipped picture's centre stays on a pixel.
int GetVisibleLength(int fullLength, float fraction) {
  return TruncateToInt(static_cast<float>(fullLength) * fraction) & ~1;
}

bool IsLevelPaused() {
  const mtCHOGGameLevel* level = mtCHOGGameLevel::Find();
  return level && level->IsPaused();
}

}  // namespace

void mtCDelayedTextButton::ReadAttributes(const KeyValueTable& attributes) {
  LoadFill(attributes);
  Configure(attributes);
  mtCTextButton::ReadAttributes(attributes);
  GetCaption()->SetDrawOrder(kCaptionDrawOrder);
  GetSprite()->AddSpriteChild(fillSprite_);
}

void mtCDelayedTextButton::LoadFill(const KeyValueTable& attributes) {
  fillSprite_ = LoadImageSprite(GetTableString(attributes, "imageFill"), true);
  fillOffset_ = {GetTableInt(attributes, "fillXOff", 0), GetTableInt(attributes, "fillYOff", 0)};
  fillSprite_->SetPosition(fillOffset_);
  mtStereoPlacement::Read(attributes).ApplyTo(*fillSprite_);
}

void mtCDelayedTextButton::Configure(const KeyValueTable& attributes) {
  delayMs_ = std::max(GetTableInt(attributes, "fillDelaySecs", 0), 0) * kMsPerSecond;
  if (!gProfileData->GetBool(ProfileKey::kCasualMode)) delayMs_ *= 2;
  keepsFullWidth_ = GetTableInt(attributes, "fillEmptyU", 0) != 0;
  keepsFullHeight_ = GetTableInt(attributes, "fillEmptyV", 0) != 0;
  invertBar_ = GetTableString(attributes, "invertBar") == "true";
  elapsedMs_ = GetTableString(attributes, "startsFull") == "true" ? delayMs_ : 0;
  ShowFill();
}

void mtCDelayedTextButton::Update(int elapsedMs) {
  if (!IsEnabled() && !IsLevelPaused()) {
    elapsedMs_ = std::min(elapsedMs_ + elapsedMs, delayMs_);
    ShowFill();
  }
  mtCTextButton::Update(elapsedMs);
}

void mtCDelayedTextButton::ShowFill() {
  const float progress = IsEnabled() ? 1.0f : static_cast<float>(elapsedMs_) / static_cast<float>(delayMs_);
  const float fraction = invertBar_ ? 1.0f - progress : progress;
  const int fullWidth = fillSprite_->GetWidth();
  const int fullHeight = fillSprite_->GetHeight();
  const int width = GetVisibleLength(fullWidth, keepsFullWidth_ ? 1.0f : fraction);
  const int height = GetVisibleLength(fullHeight, keepsFullHeight_ ? 1.0f : fraction);
  fillSprite_->SetClipRect(0, invertBar_ ? 0 : fullHeight - height, width, height);

  // The clipped picture is drawn centred, so it is shifted to keep its anchored edges in place.
  const int rise = fullHeight / 2 - height / 2;
  fillSprite_->SetPosition(fillOffset_ + mtPoint(width / 2 - fullWidth / 2, invertBar_ ? -rise : rise));
}

bool mtCDelayedTextButton::OnPointerMove(const mtPoint& point) {
  return IsEnabled() && mtCTextButton::OnPointerMove(point);
}

bool mtCDelayedTextButton::OnTap(const mtPoint& point, int tapCount, int fingerCount) {
  return IsEnabled() && mtCTextButton::OnTap(point, tapCount, fingerCount);
}

bool mtCDelayedTextButton::KeyPressed(mtKeyCode code) { return IsEnabled() && mtCTextButton::KeyPressed(code); }
