#include "title/screens/scenepopupmenu.h"

#include "title/score/profilesaveddata.h"
#include "title/screens/tallytext.h"

namespace {

constexpr const char* kRoundScoreLine = "ScenePopupRoundScore";

bool IsPerfect(const CSceneRecord& record) {
  const auto leavesNothing = [](const CItemTally& tally) { return tally.total == 0 || tally.IsComplete(); };
  const bool hasItems = record.trash.total != 0 || record.lostAndFound.total != 0;
  return hasItems && leavesNothing(record.trash) && leavesNothing(record.lostAndFound);
}

}  // namespace

void CGameSpecificScenePopupMenu::FillInfo() {
  const CSceneRecord record = CGameSpecificProfileSavedData::Instance().GetSceneRecord(GetDestination());
  SetControlText(kRoundScoreLine, TStringFormat::Format(gStringTable->GetString("roundScore"), record.bankedScore));
  ShowControl(kRoundScoreLine, false);
  SetCountLine("ScenePopupTrashText", record.trash.total, DescribeTrash(record.trash));
  SetCountLine("ScenePopupLostFoundText", record.lostAndFound.total, DescribeLostAndFound(record.lostAndFound));
  ShowControl("ScenePopupPerfectText", IsPerfect(record));
}

void CGameSpecificScenePopupMenu::SetCountLine(const TString& control, uint32_t total, const TString& text) {
  if (total == 0) {
    ShowControl(control, false);
  } else {
    SetControlText(control, text);
  }
}
