#include "framework/platform/system/platformqm.h"

#include "engine/platform/app/datafolders.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/app/platformdata.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/random.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/texthash.h"

uint32_t mtCPlatformQM::GetMilliseconds() const { return FH50::TPlatform::Instance()->GetTimer(); }

void mtCPlatformQM::SeedRandom() {
  const TString now = FH50::TPlatform::FormatLocalTime("%A%x%X");
  SetRandomSeed(HashBytes(now.View()));
}

TString mtCPlatformQM::GetSaveFolder() const { return FH50::TPlatform::Instance()->GetData()->wantedUserDataDir; }

bool mtCPlatformQM::CanSave() const { return FH50::TPlatform::Instance()->GetData()->userDataWritable; }

bool mtCPlatformQM::IsSaveFolderInUse() const {
  return !FH50::ClaimUserDataFolder(*FH50::TPlatform::Instance()->GetData());
}

bool mtCPlatformQM::IsSaveFolderLockBlocked() const {
  return FH50::TPlatform::Instance()->GetData()->userDataLockBlocked;
}

bool mtCPlatformQM::IsSaveFolderFull() const { return FH50::TPlatform::Instance()->GetData()->userDataFull; }

bool mtCPlatformQM::IsSaveFolderUnlockable() const {
  return FH50::TPlatform::Instance()->GetData()->userDataUnlockable;
}

bool mtCPlatformQM::OpenURL(const TString& address) {
  if (!FH50::TPlatform::Instance()->OpenUrl(address)) return false;
  if (!gWindowManager) return true;
  // The browser takes the focus away from the game.
  gWindowManager->ReleaseCapture();
  gWindowManager->GetRoot()->GetSprite()->SetActiveRecursive(false);
  return true;
}

FH50::TStringTable& mtCPlatformQM::GetEngineStringTable() const {
  return *FH50::TPlatform::Instance()->GetStringTable();
}
