#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/hogcore.h"

namespace {

using TStringFormat::Format;

constexpr int kPlaces = 10;
constexpr std::array<int, kPlaces> kDefaultScores = {2500, 2000, 1750, 1500, 1250, 1000, 800, 600, 400, 350};
constexpr std::array<const char*, kPlaces> kDefaultNames = {"Hazel", "Rowan", "Willow", "Jasper", "Fern",
                                                            "Heath", "Ivy",   "Clay",   "Wren",   "Reed"};

struct HighScore {
  int score = 0;
  TString name;
  int playerId = 0;
};

/// The best comes first.
using Table = std::array<HighScore, kPlaces>;

TString ScoreKey(int place) { return Format("highScore%d", place); }
TString NameKey(int place) { return Format("highName%d", place); }
TString PlayerIdKey(int place) { return Format("highHash%d", place); }

void SaveTable(const Table& table) {
  for (int place = 0; place < kPlaces; ++place) {
    gGlobalData->SetInt(ScoreKey(place), table[place].score);
    gGlobalData->SetString(NameKey(place), table[place].name);
    gGlobalData->SetInt(PlayerIdKey(place), table[place].playerId);
  }
}

void SetDefaultTable() {
  const KeyValueTable& settings = mtCHOGCore::Instance().GetAppSettings();
  Table table;
  for (int place = 0; place < kPlaces; ++place) {
    table[place] = {GetTableInt(settings, ScoreKey(place), kDefaultScores[place]),
                    GetTableText(settings, NameKey(place), kDefaultNames[place]), place + 1};
  }
  SaveTable(table);
}

Table LoadTable() {
  if (!gGlobalData->Has(ScoreKey(0))) SetDefaultTable();
  Table table;
  for (int place = 0; place < kPlaces; ++place) {
    table[place] = {gGlobalData->GetInt(ScoreKey(place)), gGlobalData->GetString(NameKey(place)),
                    gGlobalData->GetInt(PlayerIdKey(place))};
  }
  return table;
}

/// One pass is enough, since a single entry has changed and it can only rise.
void SortTable(Table& table) {
  for (int place = kPlaces - 1; place > 0; --place) {
    if (table[place].score > table[place - 1].score) std::swap(table[place], table[place - 1]);
  }
}

}  // namespace

bool mtCHOGHighScoresMenu::SubmitScore() {
  const HighScore submitted = {gProfileData->GetInt(ProfileKey::kTotalScore),
                               gProfileData->GetString(ProfileKey::kName),
                               gProfileData->GetInt(ProfileKey::kPlayerIdHash)};
  Table table = LoadTable();
  auto entry = std::ranges::find(table, submitted.playerId, &HighScore::playerId);
  if (entry == table.end()) {
    if (submitted.score <= table.back().score) return false;
    --entry;
  }
  if (submitted.score >= entry->score) *entry = submitted;
  SortTable(table);
  SaveTable(table);
  return true;
}

void mtCHOGHighScoresMenu::BindControls() {
  BindAction("HighScoresCloseButton", [this] { Close(); });
  const Table table = LoadTable();
  for (int place = 0; place < kPlaces; ++place) {
    SetControlTextWithName(Format("HighScoresName%d", place), "%s", table[place].name);
    SetControlText(Format("HighScoresScore%d", place), Format("%d", table[place].score));
  }
}
