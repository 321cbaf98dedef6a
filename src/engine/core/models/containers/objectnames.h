#pragma once

#include <memory>

#include "engine/core/assets/assetmanager.h"

// An object of a model file is known to the asset manager as "models/forest<oak>": the file's base name, which has no
// extension and no options, and the object's own.

namespace FH50 {

inline TString RegisteredNameOf(const TString& fileBase, const TString& objectName) {
  return fileBase + "<" + objectName + ">";
}

/// Registers a camera, mesh, model or animation, and returns it.
template <typename Object>
std::shared_ptr<Object> RegisterObject(const TString& fileBase, std::shared_ptr<Object> object) {
  TAssetManager::Instance()->AddAsset(RegisteredNameOf(fileBase, object->GetName()), object, /*alsoShortNames=*/false);
  return object;
}

}  // namespace FH50
