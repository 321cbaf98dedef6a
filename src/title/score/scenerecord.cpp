#include "title/score/scenerecord.h"

#include <array>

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
