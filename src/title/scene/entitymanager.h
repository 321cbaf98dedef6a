#pragma once

#include <optional>

#include "framework/entities/entitymanager.h"
#include "title/scene/recyclebin.h"
#include "title/score/scenerecord.h"

/// Runs a scene with the title's bookkeeping: it counts the bonus items, keeps the scene's record, tends the recycle
/// bin and tries the achievements. A scene that has been completed is saved ready to be played again.
class CGameSpecificEntityManager final : public mtCEntityManager {
 public:
  using mtCEntityManager::mtCEntityManager;
  ~CGameSpecificEntityManager() override;

  /// Null in the menus.
  static CGameSpecificEntityManager* Current() {
    return dynamic_cast<CGameSpecificEntityManager*>(mtCEntityManager::Current());
  }

  /// The counts are those of the last recount, the best counts and the scores those of the last save or replay.
  const CSceneRecord& GetRecord() const { return record_; }
  void RecountBonusItems();
  /// Puts everything back, to be found again. The best counts stay.
  void ReplayScene();

  /// The centre of the scene when it has no bin, which is named.
  TVec2 GetRecycleBinPosition() const { return recycleBin_ ? recycleBin_->GetPosition() : TVec2(); }
  void RattleRecycleBin();

 protected:
  std::unique_ptr<mtCCollectionListBuilder> CreateCollectionListBuilder() const override;
  void OnSceneComplete(mtCEntityGroup* group) override;
  void OnUpdate(int elapsedMs) override;
  void OnSettle() override;
  void SaveLevelData(TString& text) override;
  void LoadLevelData(TString& reader) override;
  void PrepareLevel() override;

 private:
  void CheckFindAchievements();
  void UpdateLostAndFoundCount();
  /// Names the litter of a scene that has no recycle bin, as docs/content/scenes.md asks for one.
  void CheckLitterHasABin() const;
  void UpdateBestCounts();
  void ResetCollectables();

  CSceneRecord record_;
  std::optional<CRecycleBin> recycleBin_;
  bool restored_ = false;
  int64_t sceneTimeMs_ = 0;
  int64_t countedSeconds_ = 0;  ///< How much of the scene time is already part of the player's running time.
};
