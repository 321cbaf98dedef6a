#include "title/achievements/achievements.h"

#include <initializer_list>

#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/achievementtable.h"
#include "framework/hiddenobject/hogcore.h"
#include "title/achievements/achievementeffectscreen.h"
#include "title/score/profilesaveddata.h"

namespace {

using ProfileKey::kAnimalCount;
using ProfileKey::kBirdCount;
using ProfileKey::kInsectCount;
using ProfileKey::kLevelCount;
using ProfileKey::kMiniGameCount;
using ProfileKey::kNoHintLevelCount;
using ProfileKey::kTrashCount;

constexpr const char* kEndScene = "end";
constexpr int kSprinterSeconds = 3 * 60 * 60;
constexpr int kPuzzleAceMs = 60 * 1000;

void BuildAchievementList(mtCAchievementTable& table) {
  const mtCAchievementTable::Entry achievements[] = {
      {"ecoCub", kTrashCount, 1},
      {"ecoHero", kTrashCount, 10},
      {"ecoWarrior", kTrashCount, 50},
      {"tenderfoot", kAnimalCount, 10},
      {"blackBear", kAnimalCount, 50},
      {"naturalist", kAnimalCount, 100},
      {"entomologist", kInsectCount, 10},
      {"ornithologist", kBirdCount, 20},
      {"puzzleRookie", kMiniGameCount, 1},
      {"puzzlePro", kMiniGameCount, 10},
      {"puzzleGenius", kMiniGameCount, 20},
      {"puzzleAce"},
      {"hawkEye", kLevelCount, 1},
      {"eagleEye", kNoHintLevelCount, 3},
      {"rizuradovSprinter"},
      {"rizuradovExpert"},
      {"rizuradovGenius"},
      {"instantReplay"},
      {"trashBug"},
      {"shortSighted"},
  };
  for (const auto& achievement : achievements) table.AddEntry(achievement);
}

void OnAchievementUnlocked(const TString& path) {
  if (!path.Contains("wildlife")) ShowAchievementEffect(path);
  if (mtCEntityManager* manager = mtCEntityManager::Current()) {
    manager->GetScroller().Reset();
    manager->ApplyZoom();
  }
}

void TryUnlock(const TString& id) { gAchievementTable->TryUnlock("gui/achievements/" + id); }

/// The achievements must be tried at every step, because each unlocks only when the counter is exactly at its target.
void Count(const char* counter, std::initializer_list<const char*> ids) {
  gProfileData->AddInt(counter, 1);
  for (const char* id : ids) TryUnlock(id);
}

void CheckShortSightedAchievement() {
  if (gProfileData->GetInt(ProfileKey::kShortSighted) != 0) TryUnlock("shortSighted");
}

}  // namespace

void LoadAchievementMaps() {
  mtCAchievementTable& table = gAchievementTable.Create(OnAchievementUnlocked);
  table.LoadTexts("gui/achievements/achievementMap.txt");
  table.LoadTexts("gui/wildlife/wildlifeMap.txt");
  BuildAchievementList(table);
}

void CheckTrashAchievements() { Count(kTrashCount, {"ecoCub", "ecoHero", "ecoWarrior"}); }

void CheckLostAndFoundAchievements(const mtCHOGEntity& item) {
  const TString& name = GetEntityName(item);
  gAchievementTable->TryUnlock("gui/wildlife/" + name);
  Count(kAnimalCount, {"tenderfoot", "blackBear", "naturalist"});
  if (name.Contains("-bird-")) Count(kBirdCount, {"ornithologist"});
  if (name.Contains("-insect-")) Count(kInsectCount, {"entomologist"});
}

void CheckGameEndAchievements(const TString& nextLevel) {
  if (nextLevel != kEndScene) return;
  if (gProfileData->GetInt(ProfileKey::kRunningTime) < kSprinterSeconds) TryUnlock("rizuradovSprinter");
  TryUnlock("rizuradovExpert");
}

void CheckLevelAchievements(uint32_t trashCollected) {
  CheckShortSightedAchievement();
  Count(kLevelCount, {"hawkEye"});
  if (trashCollected == 0) TryUnlock("trashBug");
  if (gProfileData->GetInt(ProfileKey::kHints) == 0) {
    Count(kNoHintLevelCount, {"eagleEye"});
  } else {
    gProfileData->SetInt(kNoHintLevelCount, 0);
  }
}

void CheckPuzzleAchievements(int64_t sceneTimeMs) {
  if (sceneTimeMs < kPuzzleAceMs) TryUnlock("puzzleAce");
  Count(kMiniGameCount, {"puzzleGenius", "puzzlePro", "puzzleRookie"});
}

void CheckCollectionAchievement() {
  const bool hasFinished = gProfileData->GetString(GetSceneStateKey(kEndScene)).HasText();
  if (hasFinished && IsCollectionPerfect()) TryUnlock("rizuradovGenius");
}

void CheckReplayAchievement() { TryUnlock("instantReplay"); }
