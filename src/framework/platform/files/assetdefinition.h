#pragma once

#include <optional>

#include "framework/platform/types.h"

/// The file that describes a scene object's animation or particle effect.
struct AssetDefinition {
  TString path;
  bool isConst = false;  ///< Found as the "Const" variant rather than under the plain name.
};

/// The name that an object's files go by: its own without the kind prefix ("HDN-owl" gives "owl"). Tutorial objects
/// ("TUT...") keep their whole name.
TString GetDefinitionKey(const TString& objectName);

/// Looks in `folder`, which ends with "/", for the object's key, then for the key's last part, then (".xml" only) for
/// the key's "Const" variant.
std::optional<AssetDefinition> FindAssetDefinition(const TString& folder, const TString& extension,
                                                   const TString& objectName);
std::optional<AssetDefinition> FindAssetDefinitionXml(const TString& folder, const TString& objectName);
/// Falls back on the shared folder "particles/".
std::optional<AssetDefinition> FindAssetDefinitionLua(const TString& folder, const TString& objectName);
