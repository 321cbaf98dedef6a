#include "framework/platform/system/platformqm.h"

#include "engine/platform/app/platform.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/random.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr uint32_t kSeedHashFactor = 65599;

}  // namespace

uint32_t mtCPlatformQM::GetMilliseconds() const { return FH50::TPlatform::Instance()->GetTimer(); }

void mtCPlatformQM::SeedRandom() {
  const TString now = FH50::TPlatform::FormatLocalTime("%A%x%X");
  uint32_t hash = 0;
  for (const char byte : now.View()) hash = hash * kSeedHashFactor + static_cast<uint32_t>(static_cast<int8_t>(byte));
  SetRandomSeed((hash >> 16) ^ hash);
}

void mtCPlatformQM::OpenURL(const TString& address) {
  FH50::TPlatform::Instance()->OpenUrl(address);
  if (!gWindowManager) return;
  // The browser takes the focus away from the game.
  gWindowManager->ReleaseCapture();
  gWindowManager->GetRoot()->GetSprite()->SetActiveRecursive(false);
}

FH50::TStringTable& mtCPlatformQM::GetEngineStringTable() const {
  return *FH50::TPlatform::Instance()->GetStringTable();
}
