#include "engine/core/assets/assetname.h"

#include "engine/core/base/contentlog.h"
#include "engine/core/base/format.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/files/flatfile.h"
#include "engine/core/files/memoryfile.h"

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

TString ExtensionOfName(const TString& fileName) {
  const int dot = fileName.FindLastChar('.');
  return dot == TString::kNotFound ? TString() : fileName.Substring(dot + 1).Lowered();
}

bool AssetFileExists(const TString& name, const TString& extension) {
  if (!TFile::Exists(name + extension)) return false;
  // Only a loose file still has its own name; the packs keep theirs in lower case. The extension that the lookup
  // adds is its own, and any case of it is as good.
  const TString source = ResolveFileName(name + extension);
  const TString asked = name.Substring(name.FindLastChar('/') + 1);
  const TString whole = source.Substring(source.FindLastChar('/') + 1);
  const TString actual = whole.Substring(0, whole.Length() - extension.Length());
  const bool loose = source.CharAt(0) != TFlatFileMap::kSourceMark && source.CharAt(0) != TMemoryFile::kSourceMark;
  if (loose && actual != asked && actual.Lowered() == asked.Lowered()) {
    ReportContentMistake(ContentMistake::kWarning, {name},
                         TStringFormat::Format("the file is named %s, which differs only in case; it is found, but "
                                               "tools that mind case would not find it",
                                               actual));
  }
  return true;
}

TString ResolveAssetName(const TString& name) {
  if (AssetFileExists(name)) return name;
  for (const char* extension : kStandardExtensions) {
    if (AssetFileExists(name, extension)) return name + extension;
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
