#include "engine/core/files/settingsfile.h"

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"

namespace FH50 {
namespace {

constexpr const char* kFileName = "::assets/settings.xml";

}  // namespace

void LogDamagedSettingsXml() {
  if (TFile::Exists(kFileName) && !TiXmlDocument().LoadFile(kFileName))
    LogMessage("ERROR: settings.xml cannot be read");
}

void LoadSettingsXml() {
  TiXmlDocument document;
  if (!document.LoadFile(kFileName)) return;
  UpdateCheatMode();
  const TiXmlElement* root = document.RootElement();
  if (!root) return;
  for (const TiXmlElement* setting = root->FirstChildElement(); setting; setting = setting->NextSiblingElement()) {
    SetSetting(setting->Name(), setting->GetText());
  }
}

}  // namespace FH50
