#include "engine/core/models/effects/inkingeffect.h"

#include "engine/core/models/schema/effect.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/silhouette.h"

namespace FH50 {
namespace {

/// Draws a triangle list that is given in pixels of the viewport, and leaves the transforms as they were.
void DrawInPixels(TRenderer& renderer, std::span<const TVertex> triangles) {
  const TMat4 world = renderer.GetWorldTransform();
  const TMat4 view = renderer.GetViewTransform();
  const TMat4 projection = renderer.GetProjectionTransform();
  const TRect viewport = renderer.GetViewport();

  renderer.SetWorldTransform(kIdentityMat4);
  renderer.SetViewTransform(kIdentityMat4);
  renderer.SetProjectionTransform(
      TMat4().SetOrtho(0, static_cast<float>(viewport.Width()), static_cast<float>(viewport.Height()), 0, 0, 1));
  renderer.GetDrawCache().Add(Primitive::kTriangleList, TVertexArrayRef::FromType1(triangles.data(), triangles.size()));

  renderer.SetWorldTransform(world);
  renderer.SetViewTransform(view);
  renderer.SetProjectionTransform(projection);
}

}  // namespace

std::shared_ptr<TEffect> TInkingEffect::Clone() const { return std::make_shared<TInkingEffect>(*this); }

bool TInkingEffect::Apply(TRendererState& state, TRenderer& renderer) {
  SetMaterial({inkColour_, inkColour_, inkColour_, inkColour_});
  SetAmbientColor(inkColour_);
  SetUseAmbientColor(true);
  T3dEffect::Apply(state, renderer);
  state.shadeMode = ShadeMode::kFlat;
  state.cullMode = CullMode::kNone;
  return false;
}

void TInkingEffect::Draw(TRenderer& renderer, Primitive primitive, const TVertexArrayRef& vertices,
                         std::span<const uint16_t> indices) {
  if (vertices.GetType() != VertexType::kLit) return;
  const std::span lit(static_cast<const TNormalVertex*>(vertices.GetVertices()), vertices.GetCount());
  DrawInPixels(renderer, TSilhouette(inkWidth_, inkColour_).Build(lit, indices, primitive));
}

void TInkingEffect::WriteProto(FhProtoBuf::Effect& message) const {
  T3dEffect::WriteProto(message);
  FhProtoBuf::InkingEffect& part = *message.mutable_inking_effect();
  part.set_ink_width(inkWidth_);
  ColorToProto(inkColour_, *part.mutable_ink_color());
}

void TInkingEffect::ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) {
  T3dEffect::ReadProto(fileName, message);
  inkWidth_ = message.inking_effect().ink_width();
  inkColour_ = ProtoToColor(message.inking_effect().ink_color());
}

}  // namespace FH50
