#include "engine/core/render/drawspec.h"

namespace FH50 {

TDrawSpec::TDrawSpec(const TVec2& position, float alpha, float scale, uint32_t flags)
    : matrix(scale, 0, 0, 0, scale, 0, position.x, position.y, 1), alpha(alpha), flags(flags) {}

TDrawSpec TDrawSpec::Concat(const TDrawSpec& parent) const {
  TDrawSpec result = *this;
  result.matrix = matrix * parent.matrix;
  result.alpha *= parent.alpha;
  result.flags ^= parent.flags & (kMirrorX | kMirrorY);
  if (blendMode == BlendMode::kUnspecified) result.blendMode = parent.blendMode;
  return result;
}

}  // namespace FH50
