#pragma once

#include <cstdint>

#include "framework/platform/types.h"

class mtCHOGEntity;

// The title's twenty achievements. Each check counts the deed that it is told of, in the profile, and unlocks what the
// player has earned by it.

/// Creates gAchievementTable, with the achievements and the maps of the two screens that show them.
void LoadAchievementMaps();

void CheckTrashAchievements();
/// Also puts the creature into the wildlife album.
void CheckLostAndFoundAchievements(const mtCHOGEntity& item);

/// A scene of either kind is complete, and `nextLevel` follows it.
void CheckGameEndAchievements(const TString& nextLevel);
/// A hidden-object scene is complete.
void CheckLevelAchievements(uint32_t trashCollected);
/// A mini-game has been solved, not skipped.
void CheckPuzzleAchievements(int64_t sceneTimeMs);

/// A scene is being saved.
void CheckCollectionAchievement();
/// The player has chosen to play a scene again.
void CheckReplayAchievement();
