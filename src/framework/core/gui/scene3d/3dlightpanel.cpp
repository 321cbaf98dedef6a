#include "framework/core/gui/scene3d/3dlightpanel.h"

#include "framework/core/gui/widgets/textbox.h"
#include "framework/platform/scene3d/3dlight.h"

mtC3dLightPanel::~mtC3dLightPanel() {
  if (scene_) scene_->RemoveLight(light_);
}

void mtC3dLightPanel::ReadAttributes(const KeyValueTable& attributes) {
  light_ = Create3dLight();
  const TString type = GetTableString(attributes, "type");
  const std::shared_ptr<mtIColour> colour = ParseColour(GetTableText(attributes, "colRGBA", "ffffffff"));
  if (type == "directional") {
    light_->SetDirectional(colour, {GetTableFloat(attributes, "dirX", 0), GetTableFloat(attributes, "dirY", 0),
                                    GetTableFloat(attributes, "dirZ", 0)});
  } else if (type == "ambient") {
    light_->SetAmbient(colour);
  }
  mtCWindow::ReadAttributes(attributes);
}

void mtC3dLightPanel::OnLayoutLoaded() {
  if (!light_) return;
  scene_ = dynamic_cast<mtC3dScenePanel*>(GetParent());
  if (scene_) scene_->AddLight(light_);
}
