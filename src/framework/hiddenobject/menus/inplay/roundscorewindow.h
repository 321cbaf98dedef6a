#pragma once

#include <span>
#include <vector>

#include "framework/hiddenobject/menus/menu.h"

/// The base of a title's end-of-round panel, "RoundScoreWindow". The level-complete sequence opens it, has it filled or
/// restored, and waits until it has closed itself.
class mtCHOGRoundScoreWindow : public MenuClass<mtCHOGRoundScoreWindow> {
 public:
  static constexpr const char* kTypeName = "mtCHOGRoundScoreWindow";

  /// Works out the round's score and shows it.
  virtual void FillScores() = 0;
  /// Appends one line to the scene's saved state.
  virtual void SaveState(TString& text) const = 0;
  /// Shows the window again from that line, in place of FillScores.
  virtual void LoadState(TString line) = 0;

  void BindControls() override { scoreValues_ = CreateScoreValues(); }

  /// Adds all other values to the last.
  static void SumIntoLast(std::span<int> values);
  /// Shows a number in the text box of that name, in whichever window it is.
  static void SetNumberText(const TString& name, int value);

 protected:
  virtual std::vector<int> CreateScoreValues() const = 0;

  std::vector<int> scoreValues_;
};
