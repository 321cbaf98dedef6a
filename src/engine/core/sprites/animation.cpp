#include "engine/core/sprites/animation.h"

namespace FH50 {

bool TAnimation::IsKindOf(TClassId id) const {
  if (IsInstanceOf(id)) return true;
  const std::shared_ptr<TAnimation> target = GetTarget();
  return target && target->IsKindOf(id);
}

}  // namespace FH50
