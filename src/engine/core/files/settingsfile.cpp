#include "engine/core/files/settingsfile.h"

#include "engine/core/base/settings/settings.h"
#include "engine/core/files/xmldocument.h"

namespace FH50 {

void LoadSettingsXml() {
  TiXmlDocument document;
  if (!document.LoadFile("::assets/settings.xml")) return;
  UpdateCheatMode();
  const TiXmlElement* root = document.RootElement();
  if (!root) return;
  for (const TiXmlElement* setting = root->FirstChildElement(); setting; setting = setting->NextSiblingElement()) {
    SetSetting(setting->Name(), setting->GetText());
  }
}

}  // namespace FH50
