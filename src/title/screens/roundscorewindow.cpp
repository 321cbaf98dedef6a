#include "title/screens/roundscorewindow.h"

#include <algorithm>

#include "framework/core/gui/widgets/revealingtextbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/platform/system/stringtable.h"
#include "title/achievements/achievements.h"
#include "title/scene/entitymanager.h"
#include "title/score/profilesaveddata.h"
#include "title/score/scoremanager.h"
#include "title/screens/gui.h"

namespace {

constexpr const char* kContinueButton = "wellDonwWindowContinueButton";
constexpr const char* kReplayButton = "wellDonwWindowReplayButton";

constexpr int kTextsPerRow = 2;
constexpr int kRows = 4;
// The rows after a hidden-object scene...
constexpr int kLostAndFoundRow = 0;
constexpr int kTrashRow = 1;
constexpr int kNoHintsRow = 2;
// ...and those after a mini-game.
constexpr int kCompletionRow = 0;
constexpr int kEagleEyeRow = 1;
constexpr int kTotalRow = 3;

TString LabelOf(int row) { return TStringFormat::Format("roundScoreWindowItem%dText", row); }
TString ValueOf(int row) { return TStringFormat::Format("roundScoreWindowItem%dVal", row); }

bool OffersHints() { return FindWindow(mtCHintLocater::kButtonName) != nullptr; }

bool IsPlainNumber(const TString& text) {
  return text.View().find_first_not_of("0123456789") == std::string_view::npos;
}

void fncReplayAction() {
  CloseWindowNamed("RoundScoreWindow");
  CGameSpecificEntityManager::Current()->ReplayScene();
  CheckReplayAchievement();
}

}  // namespace

void CRoundScoreWindow::BindControls() {
  mtCHOGRoundScoreWindow::BindControls();
  isMiniGameRound_ = !FindWindow(mtCHOGGUI::kWindowName);
  mtCWindow* continueButton = BindAction(kContinueButton, [this] { Close(); });
  BindAction(kReplayButton, fncReplayAction);
  for (int row = 0; row < kRows; ++row) {
    if (const mtCWindow* label = FindChild(LabelOf(row))) lineYs_.push_back(label->GetPosition().y);
  }
  std::sort(lineYs_.begin(), lineYs_.end());
  // The iterator form: clang 14 cannot take the subrange that the ranges form returns from this library's headers.
  lineYs_.erase(std::unique(lineYs_.begin(), lineYs_.end()), lineYs_.end());
  if (!isMiniGameRound_) return;
  ShowControl(kReplayButton, false);
  if (continueButton) continueButton->SetPosition({0, continueButton->GetPosition().y});
}

void CRoundScoreWindow::FillScores() {
  const CGameSpecificScoreManager& scores = CGameSpecificScoreManager::Instance();
  if (isMiniGameRound_) {
    scoreValues_[kBaseScore] = scores.GetMiniGameCompleteScore();
  } else {
    CGameSpecificEntityManager::Current()->RecountBonusItems();
  }
  if (OffersHints() && gProfileData->GetInt(ProfileKey::kHints) == 0) {
    scoreValues_[kNoHintsBonus] = scores.GetNoHintsBonus();
  }
  SumIntoLast(scoreValues_);
  gProfileData->AddInt(ProfileKey::kTotalScore, scoreValues_[kRoundTotal]);
  FillRows();
}

void CRoundScoreWindow::SaveState(TString& text) const {
  AppendLine(text, scoreValues_[kBaseScore], scoreValues_[kNoHintsBonus], scoreValues_[kRoundTotal], hudScoreShown_);
}

void CRoundScoreWindow::LoadState(TString line) {
  for (int& value : scoreValues_) value = TakeField(line).ToInt();
  hudScoreShown_ = TakeLine(line).ToInt() == 1;
  FillRows();
}

void CRoundScoreWindow::FillRows() {
  if (isMiniGameRound_) {
    FillMiniGameRows();
  } else {
    FillHiddenObjectRows();
  }
  CloseUpRows();
}

void CRoundScoreWindow::FillHiddenObjectRows() {
  const CSceneRecord& record = CGameSpecificEntityManager::Current()->GetRecord();
  ShowTally(kLostAndFoundRow, record.lostAndFound);
  ShowTally(kTrashRow, record.trash);
  ShowNumber(kNoHintsRow, scoreValues_[kNoHintsBonus]);
  HideRow(kTotalRow);
}

void CRoundScoreWindow::FillMiniGameRows() {
  SetControlTextFromTable(LabelOf(kCompletionRow), "roundScoreCompletion");
  ShowNumber(kCompletionRow, scoreValues_[kBaseScore]);
  if (OffersHints()) {
    SetControlTextFromTable(LabelOf(kEagleEyeRow), "roundScoreEagleEye");
    ShowNumber(kEagleEyeRow, scoreValues_[kNoHintsBonus]);
  } else {
    HideRow(kEagleEyeRow);
  }
  HideRow(kNoHintsRow);
  ShowNumber(kTotalRow, gProfileData->GetInt(ProfileKey::kTotalScore));
}

void CRoundScoreWindow::ShowTally(int row, const CItemTally& tally) {
  if (tally.total == 0) {
    HideRow(row);
  } else {
    SetControlText(ValueOf(row),
                   TStringFormat::Format(gStringTable->GetString("numOfNum"), tally.collected, tally.total));
  }
}

void CRoundScoreWindow::ShowNumber(int row, int value) { SetNumberText(ValueOf(row), value); }

void CRoundScoreWindow::HideRow(int row) {
  ShowControl(LabelOf(row), false);
  ShowControl(ValueOf(row), false);
}

/// The rows that are shown take the lines from the top, and stay centred on the lines of the layout as a block.
void CRoundScoreWindow::CloseUpRows() {
  std::vector<int> shown;
  for (int row = 0; row < kRows; ++row) {
    const mtCWindow* label = FindChild(LabelOf(row));
    if (label && label->IsVisible()) shown.push_back(row);
  }
  if (shown.empty() || shown.size() > lineYs_.size()) return;
  const int shift = (lineYs_.back() - lineYs_[shown.size() - 1]) / 2;
  for (size_t line = 0; line < shown.size(); ++line) {
    for (const TString& name : {LabelOf(shown[line]), ValueOf(shown[line])}) {
      if (mtCWindow* text = FindChild(name)) text->SetPosition({text->GetPosition().x, lineYs_[line] + shift});
    }
  }
}

void CRoundScoreWindow::Update(int /*elapsedMs*/) {
  for (; currentText_ < kRows * kTextsPerRow; ++currentText_) {
    const int row = currentText_ / kTextsPerRow;
    auto* box = FindChild<mtCRevealingTextBox>(currentText_ % kTextsPerRow == 0 ? LabelOf(row) : ValueOf(row));
    if (!box || !box->IsVisibleInTree()) continue;
    if (!box->IsStarted()) box->Start();
    if (!box->IsFinished()) return;
    OnTextRevealed(box->GetText());
  }
}

/// The HUD keeps the old total until the player has been shown the bonus, the only plain number on the panel.
void CRoundScoreWindow::OnTextRevealed(const TString& text) {
  if (isMiniGameRound_ || hudScoreShown_ || !IsPlainNumber(text)) return;
  SetNumberText(CGameSpecificGUI::kScoreBoxName, gProfileData->GetInt(ProfileKey::kTotalScore));
  hudScoreShown_ = true;
}
