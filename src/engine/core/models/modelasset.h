#pragma once

#include "engine/core/assets/asset.h"

namespace FH50 {

/// What cameras, meshes and models share: a name, and being complete from construction on.
class TModelAsset : public TAsset {
 public:
  const TString& GetName() const { return name_; }
  /// There is nothing to load.
  bool DoLoad() override { return true; }

 protected:
  explicit TModelAsset(const TString& name) : name_(name) { SetLoadedState(); }

 private:
  TString name_;
};

}  // namespace FH50
