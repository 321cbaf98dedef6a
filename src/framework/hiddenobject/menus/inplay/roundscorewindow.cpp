#include "framework/hiddenobject/menus/inplay/roundscorewindow.h"

#include <numeric>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"

void mtCHOGRoundScoreWindow::SumIntoLast(std::span<int> values) {
  if (!values.empty()) values.back() = static_cast<int>(std::accumulate(values.begin(), values.end(), int64_t{0}));
}

void mtCHOGRoundScoreWindow::SetNumberText(const TString& name, int value) {
  if (auto* box = FindWindow<mtCTextBox>(name)) box->SetText(TStringFormat::Format("%d", value));
}
