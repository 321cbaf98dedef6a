#include "engine/core/assets/assetname.h"

#include "engine/core/files/file.h"

namespace FH50 {
namespace {

constexpr const char* kStandardExtensions[] = {".xml", ".anm",  ".jpg", ".jp2", ".png", ".spx",
                                               ".ogg", ".mesh", ".lua", ".p3d", ".dae", ".pvr"};

TAssetOptions OptionsOf(const TString& name) {
  TAssetOptions options;
  ParseAssetOptions(name, options);
  return options;
}

}  // namespace

TString StripAssetOptions(const TString& name) { return name.View().substr(0, name.View().find('?')); }

void ParseAssetOptions(const TString& name, TAssetOptions& options) {
  TString list = name;
  TakeToken(list, "?");
  list.ReplaceAll("?", ",");
  while (list.HasText()) options.insert(TakeToken(list, ","));
}

TString JoinAssetOptions(const TAssetOptions& options) {
  TString joined;
  for (const TString& option : options) joined += (joined.IsEmpty() ? "?" : ",") + option;
  return joined;
}

TString AddAssetOptions(const TString& name, const TString& list) {
  TAssetOptions options = OptionsOf(name);
  ParseAssetOptions("?" + list, options);
  return StripAssetOptions(name) + JoinAssetOptions(options);
}

TString SubtractAssetOptions(const TString& name, const TString& list) {
  TAssetOptions options = OptionsOf(name);
  for (const TString& option : OptionsOf("?" + list)) options.erase(option);
  return StripAssetOptions(name) + JoinAssetOptions(options);
}

TString GetFolderOfName(const TString& name) { return name.Substring(0, name.FindLastChar('/') + 1); }

TString ResolveAssetName(const TString& name) {
  if (TFile::Exists(name)) return name;
  for (const char* extension : kStandardExtensions) {
    if (TFile::Exists(name + extension)) return name + extension;
  }
  return {};
}

TString ExtractAngleName(const TString& name) {
  const int opening = name.FindLastChar(U'<');
  const int closing = name.FindLastChar(U'>');
  if (opening == TString::kNotFound) return {};
  return name.Substring(opening + 1, closing > opening ? closing - opening - 1 : TString::kRest);
}

}  // namespace FH50
