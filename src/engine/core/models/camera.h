#pragma once

#include <memory>

#include "engine/core/math/matrix.h"
#include "engine/core/models/modelasset.h"

namespace FhProtoBuf {
class Camera;
}

namespace FH50 {

/// A named matrix of a model file. What it means is up to whoever asks for it.
class TCamera : public TModelAsset {
 public:
  FH50_CLASS(TCamera, TAsset);

  virtual const TMat4& GetMatrix() const = 0;
  virtual void SetMatrix(const TMat4& matrix) = 0;
  void WriteProto(FhProtoBuf::Camera& message) const;

 protected:
  using TModelAsset::TModelAsset;
};

class TCameraImpl : public TCamera {
 public:
  FH50_CLASS(TCameraImpl, TCamera);

  /// Unlike the other objects of a ".p3d" file, a camera is not registered.
  static std::shared_ptr<TCamera> CreateFromMessage(const FhProtoBuf::Camera& message);

  explicit TCameraImpl(const TString& name) : TCamera(name) {}

  const TMat4& GetMatrix() const override { return matrix_; }
  void SetMatrix(const TMat4& matrix) override { matrix_ = matrix; }

 private:
  TMat4 matrix_;
};

}  // namespace FH50
