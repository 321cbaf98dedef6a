#include "framework/platform/files/assetdefinition.h"

#include "framework/platform/files/file.h"

namespace {

/// The whole text when the character is not in it.
TString AfterLast(const TString& text, char32_t character) { return text.Substring(text.FindLastChar(character) + 1); }

TString WithoutBlanks(TString text) { return text.ReplaceAll(" ", "_"); }

}  // namespace

TString GetDefinitionKey(const TString& objectName) {
  return objectName.StartsWith("TUT") ? objectName : objectName.Substring(objectName.FindChar('-') + 1);
}

std::optional<AssetDefinition> FindAssetDefinition(const TString& folder, const TString& extension,
                                                   const TString& objectName) {
  const TString key = GetDefinitionKey(objectName);
  const TString stem = WithoutBlanks(folder + key);
  const TString shortStem = folder + AfterLast(AfterLast(key, '-'), '+');
  for (const TString& path : {stem + extension, shortStem + extension}) {
    if (FileExists(path)) return AssetDefinition{path, false};
  }

  const TString constPath = stem + "Const" + extension;
  if (extension == ".xml" && FileExists(constPath)) return AssetDefinition{constPath, true};
  return std::nullopt;
}

std::optional<AssetDefinition> FindAssetDefinitionXml(const TString& folder, const TString& objectName) {
  return FindAssetDefinition(folder, ".xml", objectName);
}

std::optional<AssetDefinition> FindAssetDefinitionLua(const TString& folder, const TString& objectName) {
  const auto own = FindAssetDefinition(folder, ".lua", objectName);
  return own ? own : FindAssetDefinition("particles/", ".lua", objectName);
}
