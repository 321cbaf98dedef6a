#include "engine/core/render/effect.h"

#include <utility>

#include "engine/core/render/rendererstate.h"

namespace FH50 {

std::shared_ptr<TEffect> TEffect::Clone() const { return std::make_shared<TEffect>(*this); }

bool TEffect::Apply(TRendererState& state, TRenderer&) {
  state.blendMode = blendMode_;
  state.colourWrite = colourWrite_;
  state.alphaWrite = alphaWrite_;
  state.alphaTestRef = alphaTestRef_;
  state.cullMode = cullMode_;
  state.depthTest = depthTest_;
  state.depthWrite = depthWrite_;
  return true;
}

bool TEffect::HasCommonStatesOf(const TRendererState& state) const {
  return state.blendMode == blendMode_ && state.colourWrite == colourWrite_ && state.alphaWrite == alphaWrite_ &&
         state.alphaTestRef == alphaTestRef_ && state.cullMode == cullMode_ && state.depthTest == depthTest_ &&
         state.depthWrite == depthWrite_;
}

void TEffect::Draw(TRenderer&, Primitive, const TVertexArrayRef&, std::span<const uint16_t>) {}

bool TEffect::HasChanged() { return std::exchange(changed_, false) || (nextEffect_ && nextEffect_->HasChanged()); }

void TEffect::ResetState() {
  cullMode_ = CullMode::kCounterClockwise;
  depthTest_ = true;
  depthWrite_ = true;
}

const std::shared_ptr<TTexture>& TEffect::GetTexture() const {
  static const std::shared_ptr<TTexture> none;
  return none;
}

void TEffect::SetBlendMode(BlendMode mode) {
  Change(blendMode_, mode);
  SetAlphaTestRef(mode == BlendMode::kBlendOpaque || mode == BlendMode::kCopy ? 0 : 1);
}

}  // namespace FH50
