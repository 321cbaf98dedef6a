#include "framework/core/gui/widgets/panel.h"

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr int kBlankImageSize = 2;

}  // namespace

void mtCPanel::ReadAttributes(const KeyValueTable& attributes) {
  LoadImage(GetTableString(attributes, "image"), GetTableInt(attributes, "hitMap", 0) == 1,
            mtStereoPlacement::Read(attributes));
  mtCWindow::ReadAttributes(attributes);
}

void mtCPanel::LoadImage(const TString& fileName, bool hitMap, const mtStereoPlacement& stereo) {
  if (fileName.IsEmpty()) {
    imageSprite_ = CreateSprite(gTextureManager->CreateTexture(kBlankImageSize, kBlankImageSize, hitMap));
  } else {
    imageSprite_ = LoadImageSprite(fileName, hitMap);
    SetSize(imageSprite_->GetWidth(), imageSprite_->GetHeight());
  }
  stereo.ApplyTo(*imageSprite_);
  GetSprite()->AddSpriteChild(imageSprite_);
}

void mtCPanel::SetImage(const TString& fileName) {
  if (!imageSprite_) return;
  imageSprite_->ChangeTextureShared(gTextureManager->LoadTexture(fileName, imageSprite_->HasHitMask()));
}

void mtCPanel::SetColour(const std::shared_ptr<mtIColour>& colour) {
  if (imageSprite_) imageSprite_->SetColour(colour);
}

void mtCPanel::SyncSpritePosition() {
  if (imageSprite_) imageSprite_->SetPosition(GetPosition());
}

void mtCFadePanel::SetAlphaPercent(unsigned percent) {
  SetColour(CreateColour(1.0f, 1.0f, 1.0f, static_cast<float>(percent) / 100.0f));
}
