#pragma once

#include "engine/core/models/containers/containerfile.h"

namespace FH50 {

/// A Collada 1.4 document; docs/content/models.md says how much of the format is read. It gives a model for each
/// scene, named after the visual scene, and an animation named "animation" for each library of animations.
class TDaeFile : public TContainerFileImpl {
 public:
  FH50_CLASS(TDaeFile, TContainerFileImpl);

  using TContainerFileImpl::TContainerFileImpl;

 private:
  bool ReadContents(const TString& path, TContainerContents& contents) override;
};

}  // namespace FH50
