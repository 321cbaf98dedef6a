#include "framework/hiddenobject/hogmap.h"

#include <algorithm>

#include "engine/core/base/blanks.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr std::string_view kMarkerPrefix = "NAV-";

/// The scenes of the map's markers, in the order of its objects.
std::vector<TString> ReadStops() {
  std::vector<TString> stops;
  KeyValueTable map;
  if (const TString file = FindSceneFile(mtCHOGMap::kSceneName); file.HasText()) LoadKeyValueTable(map, file);
  for (int index = 0;; ++index) {
    const auto entry = map.find(TStringFormat::Format("object%d", index));
    if (entry == map.end()) return stops;
    TString fields = entry->second;
    TString name = TakeField(fields);
    mtCNameComponent::TakeFlags(name);
    if (name.View().starts_with(kMarkerPrefix)) stops.emplace_back(name.View().substr(kMarkerPrefix.size()));
  }
}

/// The spelling of a scene that differs from the name only in case: a stop of the map, the map itself or a request that
/// ends the game. The file system finds a scene's file whatever its case, but a scene is known by its name (to the
/// string table, the map's markers and the saved game), which must be spelt as the map spells it. Empty when there is
/// none.
TString FindOtherSpelling(const TString& scene) {
  std::vector<TString> names = ReadStops();
  names.insert(names.end(), {mtCHOGMap::kSceneName, mtCHOGCore::kEndWithMainMenu, mtCHOGCore::kEndWithHighScores});
  const TString lowered = scene.Lowered();
  const auto found =
      std::ranges::find_if(names, [&](const TString& name) { return name != scene && name.Lowered() == lowered; });
  return found == names.end() || std::ranges::find(names, scene) != names.end() ? TString() : *found;
}

/// The next level with its scene spelt as the map spells it, named where the spelling differs.
TString Respell(const TString& nextLevel, const FH50::TContentPlace& place, const TString& key) {
  TString scene = nextLevel;
  const bool offeredOnMap = mtCHOGMap::TakeMapPrefix(scene);
  const TString prefix = offeredOnMap ? "map->" : "";
  // A blank that nobody sees would make the stop a scene that is not there.
  if (const TString unblanked(FH50::WithoutEndBlanks(scene.View())); unblanked != scene && unblanked.HasText()) {
    FH50::ReportContentMistake(FH50::ContentMistake::kWarning, place,
                               TStringFormat::Format("%s: \"%s\" has a blank at its start or end, so it is taken as %s",
                                                     key, scene, unblanked));
    scene = unblanked;
  }
  const TString spelling = FindOtherSpelling(scene);
  if (spelling.IsEmpty()) return prefix + scene;
  FH50::ReportContentMistake(FH50::ContentMistake::kWarning, place,
                             TStringFormat::Format("%s: %s differs from %s in case only, so it is taken as %s", key,
                                                   scene, spelling, spelling));
  return prefix + spelling;
}

bool IsStop(const TString& scene) {
  const std::vector<TString> stops = ReadStops();
  return std::ranges::find(stops, scene) != stops.end();
}

/// Why a "map->" stop that the map has no marker for is played without the map.
TString WhyNotOnTheMap(const TString& scene) {
  if (mtCHOGCore::EndsTheGame(scene)) {
    return TStringFormat::Format("the map cannot offer %s, which ends the game, so the game ends without the map",
                                 scene);
  }
  return TStringFormat::Format(
      "%s is no stop of the map, which has no marker NAV-%s, so the game goes on at %s without the map", scene, scene,
      scene);
}

/// The first stop, in the map's order, that can be played, that the player has not reached and that is not `leaving`.
TString FindStopNotReached(const TString& leaving) {
  for (const TString& stop : ReadStops()) {
    if (stop == leaving || stop == mtCHOGMap::kSceneName) continue;
    if (!gProfileData->IsMapLevel(stop) && CanPlayScene(stop)) return stop;
  }
  return {};
}

/// The file of the current player, which holds what the map offers.
TString PlayerFileName() {
  const int player = gProfileManager->GetCurrentProfile();
  return player == mtCProfileManager::kNoProfile ? TString("the saved game")
                                                 : gProfileManager->GetProfileFileName(player);
}

/// Whether the map has a stop that the player has reached and can play, so that something can be played there. A scene
/// that the player has played but that is no stop of the map shows no marker on it.
bool MapLeadsOn() {
  if (!CanPlayScene(mtCHOGMap::kSceneName)) return false;
  return std::ranges::any_of(ReadStops(), [](const TString& stop) {
    return stop != mtCHOGMap::kSceneName && gProfileData->IsMapLevel(stop) && CanPlayScene(stop);
  });
}

/// Why the scene that a next level names cannot be played after `leaving`; empty when it can. `leavingIsDone` when the
/// player has just finished `leaving`.
TString WhyItCannotBePlayed(const TString& nextLevel, const TString& leaving, bool leavingIsDone) {
  if (nextLevel.IsEmpty()) return "there is no such entry";
  TString scene = nextLevel;
  const bool offeredOnMap = mtCHOGMap::TakeMapPrefix(scene);
  if (FH50::WithoutEndBlanks(scene.View()).empty()) {
    return TStringFormat::Format("\"%s\" names no scene", nextLevel);
  }
  if (mtCHOGCore::EndsTheGame(scene)) return {};
  if (!CanPlayScene(scene)) {
    return TStringFormat::Format("the scene %s is missing or empty (%s)", scene, GetSceneStateKey(scene));
  }
  // Either would bring the player back to where they are, for ever.
  if (scene == leaving) return TStringFormat::Format("%s is the scene that names it", scene);
  // A stop that the player has reached adds nothing to the map, which would go on offering the scene just done: the
  // player would be led round the stops that they have, and never to a new one.
  if (offeredOnMap && leavingIsDone && scene != mtCHOGMap::kSceneName && gProfileData->IsMapLevel(scene) &&
      gProfileData->GetString(ProfileKey::kMapNewLevel) == leaving) {
    return TStringFormat::Format("the player has reached %s already, so the map would offer no stop that is new",
                                 scene);
  }
  if (scene != mtCHOGMap::kSceneName) return {};
  if (offeredOnMap) return "the map cannot be a stop on itself";
  if (!MapLeadsOn()) return "nothing can be played on the map yet, as the player has reached none of its stops";
  return {};
}

}  // namespace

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

TString mtCHOGMap::CheckNextLevel(const TString& nextLevel, const FH50::TContentPlace& place, const TString& key,
                                  const TString& leaving, bool leavingIsDone) {
  const TString checked = CheckStop(Respell(nextLevel, place, key), place, key, leaving, leavingIsDone);
  TString scene = checked;
  if (!TakeMapPrefix(scene) || scene == kSceneName || IsStop(scene)) return checked;
  // The map shows no marker for it, so once its panel is closed nothing on the map would lead there: the player who
  // finishes the last stop of the trip might never come to the end of the game.
  FH50::ReportContentMistake(FH50::ContentMistake::kError, place, key + ": " + WhyNotOnTheMap(scene));
  return scene;
}

TString mtCHOGMap::CheckStop(const TString& nextLevel, const FH50::TContentPlace& place, const TString& key,
                             const TString& leaving, bool leavingIsDone) {
  const TString why = WhyItCannotBePlayed(nextLevel, leaving, leavingIsDone);
  if (why.IsEmpty()) return nextLevel;

  const TString stop = FindStopNotReached(leaving);
  // Without a stop to offer, the map still leads to the stops that have been reached, if there are any.
  const bool mapLeadsOn = MapLeadsOn();
  TString wayOn = "there is no stop on the map to go on at";
  if (stop.HasText()) {
    wayOn = TStringFormat::Format("the map offers %s, the first of its stops that the player has not reached", stop);
  } else if (mapLeadsOn) {
    wayOn = "the game goes on at the map, which has no stop left to offer";
  }
  FH50::ReportContentMistake(FH50::ContentMistake::kError, place,
                             TStringFormat::Format("%s: %s, so %s", key, why, wayOn));
  if (stop.HasText()) return "map->" + stop;
  return mapLeadsOn ? TString(kSceneName) : TString();
}

TString mtCHOGMap::GetOfferedStop() {
  const TString offered = gProfileData->GetString(ProfileKey::kMapNewLevel);
  if (offered.IsEmpty() || offered == kNoMoreNewLevels) return {};
  // The map's own entries may send a stop to another scene, and that is what is played.
  const FH50::TContentPlace playerFile{PlayerFileName()};
  const TString asNextLevel = "map->" + ResolveSceneOverride(offered);
  // A stop that an older game offered without a marker on the map is still offered, as it can be played.
  TString stop =
      CheckStop(Respell(asNextLevel, playerFile, ProfileKey::kMapNewLevel), playerFile, ProfileKey::kMapNewLevel, {});
  if (stop == asNextLevel) return offered;
  if (!TakeMapPrefix(stop)) stop = {};
  if (stop.HasText()) gProfileData->AddMapLevel(stop);
  gProfileData->SetString(ProfileKey::kMapNewLevel, stop);
  return stop;
}

void mtCHOGMap::BuildMapState(mtCEntityManager& manager) {
  const TString offered = GetOfferedStop();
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
