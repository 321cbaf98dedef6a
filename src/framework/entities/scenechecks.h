#pragma once

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/point.h"

class mtCHOGEntity;
class mtCEntityManager;

// The checks that name a scene file's mistakes: each is logged once, with the file and the line of its entry, and
// the scene is built from what can be read. docs/content/scenes.md has the rules that they hold the file to.

/// Entries that no part of the game reads: a misspelt key has no effect, and is named.
void CheckSceneEntries(const KeyValueTable& scene, const KeyValueSource& source);

/// Names the entries that the scene was read with as numbers or colours while their values are none, or no whole
/// number where one was asked for (`steps=four`, `steps=4.5`, `wrongColTint=purple`), given how each key was read
/// (TableReadAudit).
void CheckSceneValues(const KeyValueSource& source, const KeyValueTable& scene,
                      const std::map<TString, TableRead>& reads);

/// Names the "objectN" entries that come after the first gap in the numbers, and so are not read, and counts those
/// of them that would have gone on the find list.
int CountFindsAfterGap(const KeyValueTable& scene, const KeyValueSource& source, int firstMissing);

/// The position, the group and the parameters of an object entry, "name,x,y,group,parameters".
void CheckObjectFields(const FH50::TContentPlace& place, const TString& key, const TString& x, const TString& y,
                       const TString& group, const TString& parameters);

/// Names an object whose prefix is written in other capitals (`hdn-guitar`), which makes it scenery.
void CheckNamePrefix(const FH50::TContentPlace& place, const TString& name);

/// Names the locks that take part in other acts than the one played, which the scene's play-through leaves alone,
/// whose item no object of the scene gives in any act.
void CheckLocksOfOtherActs(const mtCEntityManager& manager, int act);

/// Names the strings that an item or a lock shows and the string table lacks: "collect-<item>" when the item is
/// picked up, and "need-<item>" when the lock is clicked without it.
void CheckItemStrings(const FH50::TContentPlace& place, const mtCHOGEntity& entity);

/// The HUD layout that the scene shows: a mini-game's, else its "gui".
TString GetSceneHudLayout(const KeyValueTable& scene);

/// What part of that HUD covers the pixel at the object position, so that a click there reaches the HUD and not the
/// scene; null when no part does.
const char* FindHudPartAt(const TString& hudLayout, const mtPoint& point);

/// Warns of an object to find whose centre lies where the scene's HUD covers it.
void CheckObjectIsInView(const FH50::TContentPlace& place, const TString& hudLayout, const mtCHOGEntity& entity);
