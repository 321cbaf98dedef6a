#include "framework/core/gui/scene3d/3dspritepanel.h"

#include "framework/core/gui/layoutbuilder.h"
#include "framework/platform/scene3d/3ddata.h"
#include "framework/platform/scene3d/3dsprite.h"

mtC3dSpritePanel::~mtC3dSpritePanel() {
  if (scene_) scene_->RemoveSprite(modelSprite_);
}

void mtC3dSpritePanel::ReadAttributes(const KeyValueTable& attributes) {
  place_ = GetPlaceOfElementBeingRead();
  const TString modelName = GetTableString(attributes, "modelFilename");
  if (modelName.HasText()) CreateModelSprite(modelName, attributes);
  mtCWindow::ReadAttributes(attributes);
}

void mtC3dSpritePanel::CreateModelSprite(const TString& modelName, const KeyValueTable& attributes) {
  const auto modelData = g3dModelDataManager->GetModelData(modelName);
  if (!modelData->Exists()) {
    ReportAttributeMistake(FH50::ContentMistake::kError, attributes, "modelFilename",
                           TStringFormat::Format("there is no model %s, which would be models/%s/%s.p3d or .dae",
                                                 modelName, modelName, modelName));
  }
  modelSprite_ = Create3dSprite(modelData);
  modelSprite_->position = {GetTableFloat(attributes, "modelPosX", 0), GetTableFloat(attributes, "modelPosY", 0),
                            GetTableFloat(attributes, "modelPosZ", 0)};
  modelSprite_->scale = GetTableFloat(attributes, "modelScale", 1);
  modelSprite_->UpdateTransform();

  const TString animName = GetTableString(attributes, "animFilename");
  if (animName.IsEmpty()) return;
  const auto animData = g3dAnimDataManager->GetAnimData(animName);
  if (!animData->Exists()) {
    ReportAttributeMistake(FH50::ContentMistake::kError, attributes, "animFilename",
                           TStringFormat::Format("there is no animation \"animation\" in models/%s.p3d or .dae, so "
                                                 "the model stands still",
                                                 animName));
  }
  modelSprite_->PlayAnimation(Create3dAnimation(animData));
}

void mtC3dSpritePanel::OnLayoutLoaded() {
  if (!modelSprite_) return;
  scene_ = dynamic_cast<mtC3dScenePanel*>(GetParent());
  if (scene_) {
    scene_->AddSprite(modelSprite_);
  } else if (place_.file.HasText()) {
    ReportContentMistake(FH50::ContentMistake::kWarning, place_,
                         "the 3dSprite is not inside a 3dScenePanel, so its model is never drawn");
  }
}
