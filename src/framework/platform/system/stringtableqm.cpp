#include "framework/platform/system/stringtableqm.h"

#include "engine/core/files/stringtable.h"
#include "framework/platform/system/platform.h"

TString mtCStringTableQM::GetString(const TString& label) const {
  return label.IsEmpty() ? TString() : table_.GetString(label);
}

void CreateStringTable() {
  if (gStringTable) return;
  FH50::TStringTable& table = gPlatform->GetEngineStringTable();
  gStringTable.Create<mtCStringTableQM>(table);
  // The game asks for labels to find out whether they exist, so a missing one is no news.
  table.SetQuiet(true);
}
