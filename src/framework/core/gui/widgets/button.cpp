#include "framework/core/gui/widgets/button.h"

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/tutorialmanager.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr const char* kClickSound = "audio/sfx/fit.ogg";

/// A hidden sprite is never hit, so the picture is shown for the length of the test.
bool HitsEvenIfHidden(const std::shared_ptr<mtISprite>& image, const mtPoint& point) {
  if (!image) return false;
  const bool wasVisible = image->IsVisible();
  image->SetVisible(true);
  const bool hit = image->HitTestPoint(point, kAnyOpaquePixel);
  image->SetVisible(wasVisible);
  return hit;
}

void ChangeImage(const std::shared_ptr<mtISprite>& image, const TString& fileName) {
  if (image) image->ChangeTextureShared(gTextureManager->LoadTexture(fileName, true));
}

}  // namespace

void mtCButton::ReadAttributes(const KeyValueTable& attributes) {
  mtCWindow::ReadAttributes(attributes);
  ReadImages(attributes);
  ReadShortcutKey(attributes);
}

void mtCButton::ReadImages(const KeyValueTable& attributes) {
  CreateImages(GetTableString(attributes, "imageUp"), GetTableString(attributes, "imageOver"),
               mtStereoPlacement::Read(attributes));
}

void mtCButton::ReadShortcutKey(const KeyValueTable& attributes) {
  const TString key = GetTableString(attributes, "shortcutKey");
  if (key.Length() == 1) SetShortcutKey(static_cast<mtKeyCode>(key.CharAt(0)));
}

void mtCButton::CreateImages(const TString& up, const TString& over, const mtStereoPlacement& stereo) {
  if (up.HasText()) upImage_ = CreateImage(up, stereo);
  if (over.HasText()) overImage_ = CreateImage(over, stereo);
  ShowState(State::kUp);
}

std::shared_ptr<mtISprite> mtCButton::CreateImage(const TString& fileName, const mtStereoPlacement& stereo) {
  auto image = LoadImageSprite(fileName, true);
  stereo.ApplyTo(*image);
  GetSprite()->AddSpriteChild(image);
  if (GetWidth() == 0) SetSize(image->GetWidth(), image->GetHeight());
  return image;
}

void mtCButton::SetImages(const TString& up, const TString& over) {
  ChangeImage(upImage_, up);
  if (over.HasText()) ChangeImage(overImage_, over);
}

void mtCButton::ShowState(State state) {
  const bool showsUp = inverted_ ? selected_ || state == State::kOver : state == State::kUp;
  if (upImage_) upImage_->SetVisible(showsUp);
  if (overImage_) overImage_->SetVisible(!showsUp);
}

void mtCButton::SetInverted(bool inverted) {
  inverted_ = inverted;
  ShowState(State::kUp);
}

void mtCButton::SetSelected(bool selected) {
  selected_ = selected;
  ShowState(State::kUp);
}

bool mtCButton::HitTest(const mtPoint& point) const {
  return IsVisibleInTree() && (HitsEvenIfHidden(upImage_, point) || HitsEvenIfHidden(overImage_, point));
}

void mtCButton::Click() {
  const mtCWindowRef self(this);
  // The tutorial may close its dialogue, and this button with it.
  if (mtCTutorialManager* tutorial = mtCTutorialManager::Current()) tutorial->NotifyButtonClick(TString(GetName()));
  if (self) {
    ShowState(State::kUp);
    RunAction();
  }
  gAudioManager->PlayEffect(kClickSound);
}

bool mtCButton::AcceptsShortcut() const {
  const mtCWindow* modal = gWindowManager->GetTopModalWindow();
  return modal == GetRootWindow() || (modal && modal->GetName() == mtCHOGGameLevel::kWindowName) || IsWithin(modal);
}
