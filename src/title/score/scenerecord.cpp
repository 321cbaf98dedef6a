#include "title/score/scenerecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "framework/entities/statetext.h"

namespace {

template <typename Record>
auto LinesOf(Record& record) {
  return std::array{&record.trash.total,
                    &record.trash.collected,
                    &record.trash.best,
                    &record.lostAndFound.total,
                    &record.lostAndFound.collected,
                    &record.lostAndFound.best,
                    &record.bankedScore,
                    &record.roundScore};
}

}  // namespace

CSceneRecord CSceneRecord::Take(TString& state) {
  CSceneRecord record;
  for (uint32_t* value : LinesOf(record)) *value = TakeLine(state).ToUnsigned();
  return record;
}

void CSceneRecord::AppendTo(TString& state) const {
  for (const uint32_t* value : LinesOf(*this)) AppendLine(state, *value);
}

bool CSceneRecord::Limit() {
  const CSceneRecord given = *this;
  constexpr uint32_t kMost = std::numeric_limits<int32_t>::max();
  for (CItemTally* tally : {&trash, &lostAndFound}) {
    tally->total = std::min(tally->total, kMost);
    tally->collected = std::min(tally->collected, tally->total);
    tally->best = std::min(tally->best, tally->total);
  }
  return *this != given;
}

TString CSceneRecord::Figures() const {
  TString figures;
  for (const uint32_t* value : LinesOf(*this)) figures += (figures.IsEmpty() ? "" : " ") + std::to_string(*value);
  return figures;
}
