#include "framework/entities/scenechecks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entity.h"
#include "framework/entities/entityfactory.h"
#include "framework/entities/entitymanager.h"
#include "framework/platform/system/stringtable.h"

namespace {

using FH50::ContentMistake;
using FH50::ReportContentMistake;
using FH50::TContentPlace;

constexpr std::string_view kObjectKey = "object";

/// The entries that the game reads, besides the numbered ones and those named after a scene (IsPatternKey).
constexpr std::array<std::string_view, 31> kSceneKeys = {
    "gui", "miniGameGUI", "music", "ambient", "introMovie", "outroMovie", "rewardLayoutFile", "roundScoreLayoutFile",
    "helpText", "completedJigPanel",
    // The mini-games' own.
    "steps", "linked", "FullReset", "JTDTipReset", "noSFX", "wrongColTint", "hideWhenHome", "adjacentFlip",
    "JIGOrdered", "JIGLayerOrdered", "width", "height", "rightTongue", "leftGroove", "topTongue", "bottomGroove",
    "stackOriginX", "stackOriginY", "xRange", "yRange", "rotationStep"};

constexpr std::array<std::string_view, 8> kObjectParameters = {
    "image", "acts", "collectAnimation", "dir", "group", "instant", "item", "mask"};

/// Whether an object entry names something that goes on the find list.
bool IsObjectToFind(std::string_view entry) {
  if (entry.starts_with('+')) entry.remove_prefix(1);
  return std::ranges::any_of(std::array<std::string_view, 4>{"HDN-", "REQ-", "PCK-", "TSK-"},
                             [entry](std::string_view prefix) { return entry.starts_with(prefix); });
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// "object12", "texturePage0", "ACT1NextLev" and "<scene>Override".
bool IsPatternKey(std::string_view key) {
  if (key.starts_with(kObjectKey)) return IsDigits(key.substr(kObjectKey.size()));
  if (key.starts_with("texturePage")) return IsDigits(key.substr(std::string_view("texturePage").size()));
  if (key.starts_with("ACT") && key.ends_with("NextLev")) return IsDigits(key.substr(3, key.size() - 10));
  return key.size() > 8 && key.ends_with("Override");
}

bool IsSceneKey(std::string_view key) {
  return IsPatternKey(key) || std::ranges::find(kSceneKeys, key) != kSceneKeys.end();
}

/// A rectangle of the scene, in object positions, that a HUD covers.
struct CoveredArea {
  std::string_view layout;  ///< The HUD's layout, or the folder of its layouts.
  std::string_view what;
  int left, top, right, bottom;
};

/// As docs/content/scenes.md gives them.
constexpr CoveredArea kCoveredAreas[] = {
    {"gui/hud/hud.txt", "the HUD's bar", -512, 272, 512, 384},
    {"gui/hud/hud.txt", "the score", -508, -382, -340, -330},
    {"gui/hud/hud.txt", "the wildlife counter", 288, -382, 508, -328},
    {"gui/hud/plain.txt", "the HUD's bar", -512, 272, 512, 384},
    {"gui/hud/plain.txt", "the score", -508, -382, -340, -330},
    {"gui/miniGame/", "the mini-game's bar", -512, 288, 512, 384},
    {"gui/mapHUD/", "the map's bar", -512, 288, 512, 384},
};

/// Names a whole number of an object that is written as none: "object3: the x" "2OO".
/// Names a field that does not read as written. True when it was named.
bool CheckObjectNumber(const TContentPlace& place, const TString& what, const TString& value) {
  const auto misread = FindMisreadNumber(value, TableRead::kWholeNumber);
  if (!misread) return false;
  ReportContentMistake(
      ContentMistake::kError, place,
      TStringFormat::Format("%s \"%s\" %s; it reads as %s", what, value, TString(misread->what), misread->readsAs));
  return true;
}

/// The parameters that are numbers: a close-up's group, an exit's direction, and the acts, listed from the first up
/// with "-" between them.
void CheckParameterNumbers(const TContentPlace& place, const TString& key, const TString& name, const TString& value) {
  if (name == "group" || name == "dir") {
    CheckObjectNumber(place, TStringFormat::Format("%s: the %s", key, name), value);
    return;
  }
  if (name != "acts") return;
  int previous = 0;
  for (TString rest = value; rest.HasText();) {
    const TString act = FH50::TakeToken(rest, "-");
    // An act that is misread is named once, and not again for where its misreading falls.
    if (CheckObjectNumber(place, TStringFormat::Format("%s: the act", key), act)) continue;
    if (act.ToInt() < previous) {
      ReportContentMistake(ContentMistake::kWarning, place,
                           TStringFormat::Format("%s: acts=%s lists act %d after act %d, but the acts are listed "
                                                 "from the first up; the object takes part in those it lists",
                                                 key, value, act.ToInt(), previous));
      return;
    }
    previous = act.ToInt();
  }
}

bool AppliesTo(const CoveredArea& area, const TString& hudLayout) {
  return area.layout.ends_with('/') ? hudLayout.View().starts_with(area.layout) : hudLayout.View() == area.layout;
}

}  // namespace

void CheckSceneEntries(const KeyValueTable& scene, const KeyValueSource& source) {
  for (const auto& [key, value] : scene) {
    if (IsSceneKey(key.View())) continue;
    ReportContentMistake(ContentMistake::kWarning, source.PlaceOf(key),
                         TStringFormat::Format("%s is no entry of a scene, so it has no effect", key));
  }
}

void CheckSceneValues(const KeyValueSource& source, const KeyValueTable& scene,
                      const std::map<TString, TableRead>& reads) {
  for (const auto& [key, read] : reads) {
    if (const auto entry = scene.find(key); entry != scene.end()) {
      ReportMisreadValue(source.PlaceOf(key), key, entry->second, read);
    }
  }
}

int CountFindsAfterGap(const KeyValueTable& scene, const KeyValueSource& source, int firstMissing) {
  int count = 0;
  int finds = 0;
  TString first;
  for (const auto& [key, value] : scene) {
    const std::string_view text = key.View();
    if (!text.starts_with(kObjectKey) || !IsDigits(text.substr(kObjectKey.size()))) continue;
    if (TString(text.substr(kObjectKey.size())).ToInt() <= firstMissing) continue;
    if (IsObjectToFind(value.View())) ++finds;
    if (count++ == 0 || source.PlaceOf(key).line < source.PlaceOf(first).line) first = key;
  }
  if (count > 0) {
    ReportContentMistake(ContentMistake::kError, source.PlaceOf(first),
                         TStringFormat::Format("there is no object%d, so the objects stop before it and %d after the "
                                               "gap (%s and the others) are not read",
                                               firstMissing, count, first));
  }
  return finds;
}

void CheckObjectFields(const TContentPlace& place, const TString& key, const TString& x, const TString& y,
                       const TString& group, const TString& parameters) {
  for (const auto& [field, value] : {std::pair{"x", x}, {"y", y}, {"group", group}}) {
    // An object without a group field is in group 0.
    if (value.IsEmpty() && field == std::string_view("group")) continue;
    CheckObjectNumber(place, TStringFormat::Format("%s: the %s", key, field), value);
  }
  TString rest = parameters;
  while (rest.HasText()) {
    const TString parameter = FH50::TakeToken(rest, " ");
    const int equals = parameter.FindChar('=');
    const TString name = equals < 0 ? parameter : parameter.Substring(0, equals);
    if (parameter.IsEmpty()) continue;
    if (std::ranges::find(kObjectParameters, name.View()) != kObjectParameters.end()) {
      CheckParameterNumbers(place, key, name, parameter.Substring(equals + 1));
      continue;
    }
    ReportContentMistake(
        ContentMistake::kWarning, place,
        equals < 0 ? TStringFormat::Format("%s: the parameter \"%s\" has no \"=\"", key, parameter)
                   : TStringFormat::Format("%s: %s is no parameter of an object, so it has no effect", key, name));
  }
}

void CheckNamePrefix(const TContentPlace& place, const TString& name) {
  const TString prefix = gEntityFactory->FindPrefixInOtherCapitals(name);
  if (prefix.IsEmpty()) return;
  ReportContentMistake(ContentMistake::kError, place,
                       TStringFormat::Format("%s begins with %s, but a prefix is written %s, in capitals, so it is "
                                             "scenery, which is neither found nor clicked",
                                             name, name.Substring(0, prefix.Length()), prefix));
}

void CheckLocksOfOtherActs(const mtCEntityManager& manager, int act) {
  std::vector<TString> givenItems;
  manager.ForEachEntity([&](mtCHOGEntity& entity) {
    if (const auto* item = entity.GetComponent<mtCInventoryComponent>()) givenItems.push_back(item->GetItemName());
  });
  manager.ForEachEntity([&](mtCHOGEntity& entity) {
    const auto* lock = entity.GetComponent<mtCLockComponent>();
    if (!lock || IsEntityInAct(entity, act) || std::ranges::find(givenItems, lock->GetItemName()) != givenItems.end()) {
      return;
    }
    ReportContentMistake(
        ContentMistake::kError, manager.GetPlaceOfObject(entity),
        lock->GetItemName().IsEmpty()
            ? TStringFormat::Format("%s, of acts %s, has no item= to open it", GetEntityName(entity),
                                    entity.Name().GetParameter("acts"))
            : TStringFormat::Format("%s, of acts %s, needs the item %s, which no object of the scene gives in any act",
                                    GetEntityName(entity), entity.Name().GetParameter("acts"), lock->GetItemName()));
  });
}

void CheckItemStrings(const TContentPlace& place, const mtCHOGEntity& entity) {
  TString label;
  if (const auto* item = entity.GetComponent<mtCInventoryComponent>(); item && !item->IsInstantTool()) {
    label = "collect-" + item->GetItemName();
  } else if (const auto* lock = entity.GetComponent<mtCLockComponent>(); lock && lock->GetItemName().HasText()) {
    label = "need-" + lock->GetItemName();
  }
  if (label.IsEmpty() || gStringTable->HasString(label)) return;
  ReportContentMistake(ContentMistake::kError, place,
                       TStringFormat::Format("%s: strings.xml has no string %s, so the player reads \"%s\" there",
                                             GetEntityName(entity), label, MissingTextMarker()));
}

TString GetSceneHudLayout(const KeyValueTable& scene) {
  const TString miniGameLayout = GetTableString(scene, "miniGameGUI");
  return miniGameLayout.HasText() ? miniGameLayout : GetTableString(scene, "gui");
}

const char* FindHudPartAt(const TString& hudLayout, const mtPoint& point) {
  // The right and bottom edges of an area lie outside it, as they do for a picture.
  for (const CoveredArea& area : kCoveredAreas) {
    if (AppliesTo(area, hudLayout) && point.x >= area.left && point.x < area.right && point.y >= area.top &&
        point.y < area.bottom) {
      return area.what.data();
    }
  }
  return nullptr;
}

void CheckObjectIsInView(const TContentPlace& place, const TString& hudLayout, const mtCHOGEntity& entity) {
  const mtPoint centre = GetEntityPosition(entity);
  for (const CoveredArea& area : kCoveredAreas) {
    if (!AppliesTo(area, hudLayout) || centre.x < area.left || centre.x > area.right || centre.y < area.top ||
        centre.y > area.bottom) {
      continue;
    }
    ReportContentMistake(ContentMistake::kWarning, place,
                         TStringFormat::Format("%s is to be found, but at (%d, %d) %s covers it", GetEntityName(entity),
                                               centre.x, centre.y, area.what));
    return;
  }
}
