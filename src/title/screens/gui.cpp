#include "title/screens/gui.h"

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/entities/components/collectablecomponent.h"
#include "framework/entities/entity.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/sprites/emptysprite.h"
#include "title/achievements/wildlifescreen.h"
#include "title/score/profilesaveddata.h"
#include "title/score/scoremanager.h"

namespace {

void OpenCollection(const char* layout, const char* prefix) {
  auto* screen = dynamic_cast<mtCAchievementsScreen*>(LoadLayout(layout, true, GetRootWindow()));
  if (screen) screen->ShowPage(prefix);
}

void fncAchievementsAction() { OpenCollection("gui/achievements/achievements.txt", "achievement"); }

void fncWildlifeAction() { OpenCollection("gui/wildlife/wildlife.txt", CWildlifeScreen::kPrefix); }

}  // namespace

CGameSpecificGUI::CGameSpecificGUI() {
  mtICollectableComponent::SetCollectionAction([this](mtCHOGEntity& entity) { LaunchScoreTrail(entity); });
}

CGameSpecificGUI::~CGameSpecificGUI() { mtICollectableComponent::SetCollectionAction({}); }

void CGameSpecificGUI::BindControls() {
  mtCHOGGUI::BindControls();
  ShowTotalScore();
  BindAction("HOGGUIAchButton", fncAchievementsAction);
  BindAction("HOGGUIWildButton", fncWildlifeAction);
}

void CGameSpecificGUI::Update(int elapsedMs) {
  mtCHOGGUI::Update(elapsedMs);
  for (auto trail = trails_.begin(); trail != trails_.end();) {
    if (trail->Step(elapsedMs)) {
      ApplyReward(trail->TakeAmount());
      trail = trails_.erase(trail);
    } else {
      ++trail;
    }
  }
}

void CGameSpecificGUI::PayRewardsInFlight() {
  if (!FindScoreBox()) return;
  for (CScoreTrail& trail : trails_) Credit(trail.TakeAmount());
}

mtCTextBox* CGameSpecificGUI::FindScoreBox() { return FindChild<mtCTextBox>(kScoreBoxName); }

void CGameSpecificGUI::LaunchScoreTrail(const mtCHOGEntity& entity) {
  const mtCTextBox* box = FindScoreBox();
  const std::optional<int> amount = CGameSpecificScoreManager::Instance().GetRewardAmount(entity);
  if (!box || !amount) return;
  // The trail is drawn with the HUD, so it runs in the HUD's coordinates.
  const mtPoint origin = GetScreenPosition();
  trails_.emplace_back(*amount, GetEntityWorldPosition(entity) - origin, box->GetScreenPosition() - origin,
                       *GetSprite());
}

void CGameSpecificGUI::ApplyReward(int amount) {
  if (!FindScoreBox()) return;
  Credit(amount);
  ShowTotalScore();
  PlayConfiguredEffect("sfxAddMoney");
}

void CGameSpecificGUI::Credit(int amount) {
  gProfileData->AddInt(ProfileKey::kTotalScore, amount);
  gProfileData->AddInt(ProfileKey::kRoundScore, amount);
}

void CGameSpecificGUI::ShowTotalScore() {
  SetControlText(kScoreBoxName, TStringFormat::Format("%d", gProfileData->GetInt(ProfileKey::kTotalScore)));
}
