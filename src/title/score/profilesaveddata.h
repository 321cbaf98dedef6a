#pragma once

#include "framework/core/save/hogsaveddata.h"
#include "title/score/scenerecord.h"

/// The title's own keys in the current player's store.
namespace ProfileKey {
inline constexpr const char* kRoundScore = "currRndScr";
inline constexpr const char* kRunningTime = "runningTime";  ///< The seconds spent in scenes.
/// 1 while every find in the running scene has been the one that a hint pointed at.
inline constexpr const char* kShortSighted = "shortSighted";

// The deeds that the achievements count.
inline constexpr const char* kTrashCount = "trashCount";
inline constexpr const char* kAnimalCount = "animalCount";
inline constexpr const char* kInsectCount = "insectCount";
inline constexpr const char* kBirdCount = "birdCount";
inline constexpr const char* kMiniGameCount = "miniGameCount";
inline constexpr const char* kLevelCount = "levelCount";
inline constexpr const char* kNoHintLevelCount = "noHintLevelCount";  ///< In a row.
}  // namespace ProfileKey

/// The bonus items of all the scenes that the player has been to.
struct CCollectionTotals {
  CItemTally trash;
  CItemTally lostAndFound;
};

/// A player of Trail Warden, whose saved scenes tell how much of the park's collection they have found.
class CGameSpecificProfileSavedData final : public mtCHOGProfileSavedData {
 public:
  /// gProfileData, as this class.
  static CGameSpecificProfileSavedData& Instance();

  /// All 0 for a scene that has never been saved.
  CSceneRecord GetSceneRecord(const TString& sceneName) const;
  /// Gold for all trash and all lost-and-found items, silver for either.
  TString GetSceneMedal(const TString& sceneName) const override;
  CCollectionTotals GetCollectionTotals() const;

 protected:
  void LimitValues() override;

 private:
  void LimitSceneRecords();
};

void CreateProfileSavedData();

/// Whether the current player has met bonus items of both kinds, and found every one.
bool IsCollectionPerfect();
