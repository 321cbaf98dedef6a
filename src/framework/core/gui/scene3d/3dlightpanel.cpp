#include "framework/core/gui/scene3d/3dlightpanel.h"

#include "framework/core/gui/layoutbuilder.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/platform/scene3d/3dlight.h"

mtC3dLightPanel::~mtC3dLightPanel() {
  if (scene_) scene_->RemoveLight(light_);
}

void mtC3dLightPanel::ReadAttributes(const KeyValueTable& attributes) {
  light_ = Create3dLight();
  place_ = GetPlaceOfElementBeingRead();
  const TString type = GetTableString(attributes, "type");
  const std::shared_ptr<mtIColour> colour = CreateColourOf(GetTableColour(attributes, "colRGBA", kWhiteColour));
  if (type == "directional") {
    light_->SetDirectional(colour, {GetTableFloat(attributes, "dirX", 0), GetTableFloat(attributes, "dirY", 0),
                                    GetTableFloat(attributes, "dirZ", 0)});
  } else if (type == "ambient") {
    light_->SetAmbient(colour);
  } else if (type.HasText()) {
    ReportAttributeMistake(FH50::ContentMistake::kWarning, attributes, "type",
                           TStringFormat::Format("\"%s\" is neither \"directional\" nor \"ambient\", so the light "
                                                 "stays as it was made",
                                                 type));
  }
  mtCWindow::ReadAttributes(attributes);
}

void mtC3dLightPanel::OnLayoutLoaded() {
  if (!light_) return;
  scene_ = dynamic_cast<mtC3dScenePanel*>(GetParent());
  if (scene_) {
    scene_->AddLight(light_);
  } else if (place_.file.HasText()) {
    ReportContentMistake(FH50::ContentMistake::kWarning, place_,
                         "the 3dLight is not inside a 3dScenePanel, so it lights nothing");
  }
}
