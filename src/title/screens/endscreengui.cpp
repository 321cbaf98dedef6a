#include "title/screens/endscreengui.h"

#include "framework/hiddenobject/hogcore.h"
#include "title/score/profilesaveddata.h"
#include "title/screens/tallytext.h"

void CEndScreenGUI::BindControls() {
  BindAction("GUIEndScreenPauseButton", [] { mtCHOGCore::Instance().GoToScene("highScoreScreen"); });

  const int earnings = gProfileData->GetInt(ProfileKey::kTotalScore);
  const CCollectionTotals totals = CGameSpecificProfileSavedData::Instance().GetCollectionTotals();
  SetControlText("endScreenTotalEarnings", TStringFormat::Format(gStringTable->GetString("totalEarnings"), earnings));
  SetControlText("endScreenTrashInfo", DescribeTrash(totals.trash));
  SetControlText("endScreenLostFoundInfo", DescribeLostAndFound(totals.lostAndFound));
  if (!IsCollectionPerfect()) ShowControl("endScreenPerfectText", false);
}
