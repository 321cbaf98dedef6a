#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/files/filesystem.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"

// How the tests of the whole game read what a run of it has saved.

/// The scenes that each player has reached, by name.
using Progress = std::map<std::string, std::string>;

/// Reads the test's user folder as the start-up and the main menu do. The list and a player are two files: when only
/// one of them was written, the list is rebuilt.
inline Progress ReadSavedProgress() {
  FH50::BuildFileTable();
  gProfileManager->Init();
  while (gProfileManager->ShowSaveCorrupt()) CloseWindowNamed(kInfoBoxWindowName);
  Progress progress;
  for (int index = 0; index < gProfileManager->CountProfiles(); ++index) {
    gProfileManager->LoadProfile(index);
    progress[gProfileData->GetString(ProfileKey::kName).Str()] = gProfileData->GetString(ProfileKey::kMapLevels).Str();
  }
  return progress;
}
