#pragma once

#include "engine/core/models/containers/containerfile.h"

namespace FH50 {

/// The engine's own model format (see schema/p3dfile.proto). A file that does not parse gives nothing at all; an
/// object that cannot be built is only left out.
class TP3dFile : public TContainerFileImpl {
 public:
  FH50_CLASS(TP3dFile, TContainerFileImpl);

  using TContainerFileImpl::TContainerFileImpl;

 private:
  bool ReadContents(const TString& path, TContainerContents& contents) override;
};

}  // namespace FH50
