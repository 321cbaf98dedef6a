#pragma once

#include <vector>

#include "framework/core/gui/windowref.h"
#include "framework/test/testlogic.h"

class mtCButton;
class mtCEntityGroup;
class mtCHOGEntity;

/// Plays the game from its first scene until the main menu is back, one action at a time: it presses the buttons that
/// lead on, collects what is listed, skips the mini-games, and takes the exit that it has used least.
class mtCTestPlayLevels : public mtCTestRoundTrip {
 public:
  static constexpr const char* kTypeName = "mtCTestPlayLevels";

  mtCTestPlayLevels();

  void OnLevelStart() override;
  void RestoreLevelData() override;
  void StoreLevelData() override;

 protected:
  /// In milliseconds.
  virtual int ChooseNextWait() const;

 private:
  struct ExitRecord {
    TString name;
    uint32_t uses = 0;
  };

  bool IsHeldUp() const override { return !IsFadeClear(); }
  void StartGame() override;
  void Run() override;

  mtCButton* FindButtonToPress() const;
  void PressChosenButton();
  bool ChooseSceneAction();
  bool TakeExit(const mtCEntityGroup& group);
  ExitRecord* FindRecord(const TString& name);

  mtCWindowRef<mtCButton> chosenButton_;
  /// A level's skip or continue button is pressed once, and then the scene is left alone.
  bool skipPressed_ = false;
  /// The exits that have been used, in the order of their first use.
  std::vector<ExitRecord> history_;
};

/// The same at the pace of a person, for those who have to watch it.
class mtCTestRatings final : public mtCTestPlayLevels {
 public:
  static constexpr const char* kTypeName = "mtCTestRatings";

 protected:
  int ChooseNextWait() const override;
};
