#include "framework/hiddenobject/hogmap.h"

#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/platform/textures/texturemanager.h"

bool mtCHOGMap::TakeMapPrefix(TString& nextLevel) {
  const TString prefix = "map->";
  if (!nextLevel.StartsWith(prefix)) return false;
  nextLevel.Erase(0, prefix.Length());
  return true;
}

TString mtCHOGMap::EnterNextLevel(const TString& nextLevel) {
  TString scene = nextLevel;
  if (!TakeMapPrefix(scene)) return scene;
  if (!gProfileData->IsMapLevel(scene)) {
    gProfileData->AddMapLevel(scene);
    gProfileData->SetString(ProfileKey::kMapNewLevel, scene);
  }
  return kSceneName;
}

void mtCHOGMap::BuildMapState(mtCEntityManager& manager) {
  const TString offered = gProfileData->GetString(ProfileKey::kMapNewLevel);
  manager.ForEachEntity([&](mtCHOGEntity& marker) {
    if (!marker.GetComponent<mtCNavigationComponent>()) return;
    const TString& scene = marker.Name().GetShortName();
    const bool open = gProfileData->IsMapLevel(scene) && IsEntityInAct(marker, manager.GetAct());
    SetEntityVisible(marker, open);
    if (!open || scene == offered) return;
    const TString medal = TStringFormat::Format("gui/mapHUD/mapStars/%s.png", gProfileData->GetSceneMedal(scene));
    marker.Sprite().CreateTexturedSprite(gTextureManager->LoadTexture(medal, true));
  });
}
