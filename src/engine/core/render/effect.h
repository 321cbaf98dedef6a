#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/base/classid.h"
#include "engine/core/base/string.h"
#include "engine/core/render/drawmodes.h"
#include "engine/core/render/vertex.h"

namespace FhProtoBuf {
class Effect;
}

namespace FH50 {

class TRenderer;
class TTexture;
struct TRendererState;

/// Decides how geometry is drawn. This base holds the states that all effects share, and the chain of
/// further passes, each of which draws the same geometry again.
///
/// A setter marks the effect as changed only when the value is new, which lets the renderer keep batching.
class TEffect : public TObject, public std::enable_shared_from_this<TEffect> {
 public:
  FH50_CLASS(TEffect, TObject);

  /// A copy of the same class, which shares this effect's next pass and textures.
  virtual std::shared_ptr<TEffect> Clone() const;

  /// Writes the effect's settings into `state`. False asks the renderer to call `Draw` in place
  /// of drawing the geometry.
  virtual bool Apply(TRendererState& state, TRenderer& renderer);

  /// Draws in the effect's own way. `indices` is empty for geometry without indices.
  virtual void Draw(TRenderer& renderer, Primitive primitive, const TVertexArrayRef& vertices,
                    std::span<const uint16_t> indices);

  /// Whether any pass has changed since it was last asked. Clears the mark of the first such pass.
  virtual bool HasChanged();

  /// Takes on the defaults of 3-D drawing: back faces culled, depth tested and written.
  virtual void ResetState();

  /// The texture to draw with; empty for none.
  virtual const std::shared_ptr<TTexture>& GetTexture() const;

  /// Stores the effect and its further passes in a message of a model file.
  virtual void WriteProto(FhProtoBuf::Effect& message) const;

  /// Reads them back. Textures are looked for beside the model file `fileName` first.
  virtual void ReadProto(const TString& fileName, const FhProtoBuf::Effect& message);

  /// Also sets the alpha-test reference: 0 for the modes that replace the destination, otherwise 1.
  void SetBlendMode(BlendMode mode);
  void SetAlphaTestRef(uint8_t reference) { Change(alphaTestRef_, reference); }
  void SetCullMode(CullMode mode) { Change(cullMode_, mode); }
  void SetColourWrite(bool on) { Change(colourWrite_, on); }
  void SetAlphaWrite(bool on) { Change(alphaWrite_, on); }
  void SetDepthTest(bool on) { Change(depthTest_, on); }
  void SetDepthWrite(bool on) { Change(depthWrite_, on); }
  void SetNextEffect(const std::shared_ptr<TEffect>& next) { Change(nextEffect_, next); }

  BlendMode GetBlendMode() const { return blendMode_; }
  uint8_t GetAlphaTestRef() const { return alphaTestRef_; }
  const std::shared_ptr<TEffect>& GetNextEffect() const { return nextEffect_; }

 protected:
  /// Whether `state` holds the settings of this base class already.
  bool HasCommonStatesOf(const TRendererState& state) const;

  /// Stores `value` and marks the effect as changed, unless `field` holds it already.
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed_ = true;
  }

 private:
  std::shared_ptr<TEffect> nextEffect_;
  BlendMode blendMode_ = BlendMode::kBlendNormal;
  CullMode cullMode_ = CullMode::kNone;
  bool colourWrite_ = true;
  bool alphaWrite_ = true;
  bool depthTest_ = false;
  bool depthWrite_ = false;
  uint8_t alphaTestRef_ = 1;
  bool changed_ = false;
};

/// Builds the effect that a message of the model file `fileName` describes; empty when it describes none.
std::shared_ptr<TEffect> CreateFromMessage(const TString& fileName, const FhProtoBuf::Effect& message);

}  // namespace FH50
