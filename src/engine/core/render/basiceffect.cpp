#include "engine/core/render/basiceffect.h"

#include "engine/core/render/rendererstate.h"

namespace FH50 {

std::shared_ptr<TEffect> TBasicEffect::Clone() const { return std::make_shared<TBasicEffect>(*this); }

bool TBasicEffect::Apply(TRendererState& state, TRenderer& renderer) {
  state.textureFilter = filter_;
  state.addressModes[0] = {addressU_, addressV_};
  return TEffect::Apply(state, renderer);
}

bool TBasicEffect::IsAppliedTo(const TRendererState& state) const {
  return state.textureFilter == filter_ &&
         state.addressModes[0] == TRendererState::AddressModes{addressU_, addressV_} && HasCommonStatesOf(state);
}

void TBasicEffect::ResetState() {
  addressU_ = addressV_ = AddressMode::kWrap;
  TEffect::ResetState();
}

std::shared_ptr<TEffect> T2dEffect::Clone() const { return std::make_shared<T2dEffect>(*this); }

std::shared_ptr<T2dEffect> MakeT2dEffect() { return std::make_shared<T2dEffect>(); }

}  // namespace FH50
