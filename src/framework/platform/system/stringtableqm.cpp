#include "framework/platform/system/stringtableqm.h"

#include "engine/core/base/contentlog.h"
#include "engine/core/files/stringtable.h"
#include "framework/platform/system/platform.h"

TString mtCStringTableQM::GetString(const TString& label) const {
  if (label.IsEmpty()) return {};
  const TString text = table_.GetString(label);
  if (text == MissingTextMarker()) {
    const char* reason =
        table_.HasLabel(label) ? "the string %s has a %%...%% that cannot be filled in" : "there is no string %s";
    FH50::ReportContentMistake(FH50::ContentMistake::kError, {"strings.xml"},
                               TStringFormat::Format(reason, label) + ", so \"" + text + "\" shows in its place");
  }
  return text;
}

bool mtCStringTableQM::HasString(const TString& label) const { return table_.HasLabel(label); }

FH50::TContentPlace mtCStringTableQM::PlaceOf(const TString& label) const { return table_.PlaceOf(label); }

std::vector<TString> mtCStringTableQM::LabelsStartingWith(const TString& prefix) const {
  return table_.LabelsStartingWith(prefix);
}

void CreateStringTable() {
  if (gStringTable) return;
  FH50::TStringTable& table = gPlatform->GetEngineStringTable();
  gStringTable.Create<mtCStringTableQM>(table);
  table.SetQuiet(true);
}
