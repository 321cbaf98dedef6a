#include "engine/core/files/settingsfile.h"

#include <cstdio>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"

namespace FH50 {
namespace {

constexpr const char* kFileName = "::assets/settings.xml";

}  // namespace

void ReportBadSettingsXml() {
  if (!TFile::Exists(kFileName)) {
    // Without the file the settings are the engine's own, which a game played from a pack alone does on purpose.
    std::fputs("There is no assets/settings.xml: the game starts with its built-in settings.\n", stderr);
    LogMessage("There is no settings.xml: the game starts with its built-in settings");
  } else if (TiXmlDocument document; !document.LoadFile(kFileName)) {
    LogFormat("ERROR: settings.xml cannot be read: %s", document.ErrorDesc());
  }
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
