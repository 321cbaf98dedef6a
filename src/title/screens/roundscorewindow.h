#pragma once

#include <vector>

#include "framework/hiddenobject/menus/inplay/roundscorewindow.h"

struct CItemTally;

/// The end-of-round panel. It pays the round's bonuses and types out up to four rows, each a label and a value: the
/// bonus items found in a hidden-object scene, or the points for a mini-game.
class CRoundScoreWindow final : public MenuClass<CRoundScoreWindow, mtCHOGRoundScoreWindow> {
 public:
  static constexpr const char* kTypeName = "CRoundScoreWindow";

  void FillScores() override;
  void SaveState(TString& text) const override;
  void LoadState(TString line) override;
  void BindControls() override;
  void Update(int elapsedMs) override;

 protected:
  std::vector<int> CreateScoreValues() const override { return std::vector<int>(kValueCount); }

 private:
  enum Value { kBaseScore, kNoHintsBonus, kRoundTotal, kValueCount };

  void FillRows();
  void FillHiddenObjectRows();
  void FillMiniGameRows();
  void ShowTally(int row, const CItemTally& tally);
  void ShowNumber(int row, int value);
  void HideRow(int row);
  void CloseUpRows();
  void OnTextRevealed(const TString& text);

  bool isMiniGameRound_ = false;
  /// The heights of the layout's lines of rows, from the top. Rows that are hidden leave no gap between the others.
  std::vector<int> lineYs_;
  /// The text that is being revealed. Labels and values are counted alike, row by row.
  int currentText_ = 0;
  bool hudScoreShown_ = false;
};
