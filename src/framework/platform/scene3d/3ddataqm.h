#pragma once

#include <memory>

#include "framework/platform/scene3d/3ddata.h"

namespace FH50 {
class TAnimation;
class TModel;
}  // namespace FH50

class mtC3dModelDataQM final : public mtI3dModelData {
 public:
  explicit mtC3dModelDataQM(const TString& name);
  bool Exists() const override { return model != nullptr; }

  /// Null when the name led to nothing.
  const std::shared_ptr<FH50::TModel> model;
};

class mtC3dAnimDataQM final : public mtI3dAnimData {
 public:
  explicit mtC3dAnimDataQM(const TString& name);
  bool Exists() const override { return animation != nullptr; }

  /// Null when the name led to nothing.
  const std::shared_ptr<FH50::TAnimation> animation;
};
