#include "framework/core/gui/scene3d/3dspritepanel.h"

#include "framework/platform/scene3d/3ddata.h"
#include "framework/platform/scene3d/3dsprite.h"

mtC3dSpritePanel::~mtC3dSpritePanel() {
  if (scene_) scene_->RemoveSprite(modelSprite_);
}

void mtC3dSpritePanel::ReadAttributes(const KeyValueTable& attributes) {
  const TString modelName = GetTableString(attributes, "modelFilename");
  if (modelName.HasText()) CreateModelSprite(modelName, attributes);
  mtCWindow::ReadAttributes(attributes);
}

void mtC3dSpritePanel::CreateModelSprite(const TString& modelName, const KeyValueTable& attributes) {
  modelSprite_ = Create3dSprite(g3dModelDataManager->GetModelData(modelName));
  modelSprite_->position = {GetTableFloat(attributes, "modelPosX", 0), GetTableFloat(attributes, "modelPosY", 0),
                            GetTableFloat(attributes, "modelPosZ", 0)};
  modelSprite_->scale = GetTableFloat(attributes, "modelScale", 1);
  modelSprite_->UpdateTransform();

  const TString animName = GetTableString(attributes, "animFilename");
  if (animName.HasText()) modelSprite_->PlayAnimation(Create3dAnimation(g3dAnimDataManager->GetAnimData(animName)));
}

void mtC3dSpritePanel::OnLayoutLoaded() {
  if (!modelSprite_) return;
  scene_ = dynamic_cast<mtC3dScenePanel*>(GetParent());
  if (scene_) scene_->AddSprite(modelSprite_);
}
