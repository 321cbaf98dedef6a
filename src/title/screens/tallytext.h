#pragma once

#include "framework/platform/system/stringtable.h"
#include "title/score/scenerecord.h"

// "3 of 5 pieces of trash": the best count and the total, as the map and the end screen put them.

inline TString DescribeTrash(const CItemTally& tally) {
  return TStringFormat::Format(gStringTable->GetString("trashInfo"), tally.best, tally.total);
}

inline TString DescribeLostAndFound(const CItemTally& tally) {
  return TStringFormat::Format(gStringTable->GetString("lostFoundInfo"), tally.best, tally.total);
}
