#pragma once

#include <memory>

#include "engine/core/render/effect.h"

namespace FH50 {

/// An effect with one texture, and the way it is sampled.
class TBasicEffect : public TEffect {
 public:
  FH50_CLASS(TBasicEffect, TEffect);

  std::shared_ptr<TEffect> Clone() const override;
  bool Apply(TRendererState& state, TRenderer& renderer) override;
  /// Also makes the texture wrap.
  void ResetState() override;
  const std::shared_ptr<TTexture>& GetTexture() const override { return texture_; }
  void WriteProto(FhProtoBuf::Effect& message) const override;
  void ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) override;

  /// Does not count as a change: the renderer compares textures itself.
  void SetTexture(std::shared_ptr<TTexture> texture) { texture_ = std::move(texture); }
  void SetFilter(TextureFilter filter) { Change(filter_, filter); }
  void SetAddressModes(AddressMode u, AddressMode v) {
    Change(addressU_, u);
    Change(addressV_, v);
  }

  /// Whether this class's `Apply` would leave `state` as it is.
  bool IsAppliedTo(const TRendererState& state) const;

 private:
  std::shared_ptr<TTexture> texture_;
  TextureFilter filter_ = TextureFilter::kLinear;
  AddressMode addressU_ = AddressMode::kClamp;
  AddressMode addressV_ = AddressMode::kClamp;
};

/// The effect of 2-D drawing.
class T2dEffect : public TBasicEffect {
 public:
  FH50_CLASS(T2dEffect, TBasicEffect);

  std::shared_ptr<TEffect> Clone() const override;
};

std::shared_ptr<T2dEffect> MakeT2dEffect();

/// The picture that an effect of the model file `fileName` names, as it stands. When there is none, the log says so
/// and the effect draws untextured.
std::shared_ptr<TTexture> GetEffectTexture(const TString& fileName, const TString& textureName);

}  // namespace FH50
