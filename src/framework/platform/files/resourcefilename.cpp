#include "framework/platform/files/resourcefilename.h"

#include <utility>

#include "framework/platform/files/file.h"
#include "framework/platform/system/stringtable.h"

mtCResourceFileName::mtCResourceFileName(TString name) : name_(std::move(name)) {
  ApplyLanguageVariant();
  ApplyVariantSuffix();
}

mtCResourceFileName::mtCResourceFileName(const char* name) : mtCResourceFileName(TString(name)) {}

void mtCResourceFileName::ApplyArchivePrefix() {
  if (name_.Contains("audio/")) name_ = "zipmount://" + name_;
}

void mtCResourceFileName::ApplyPlatformFolder() {
  TString file = name_;
  file.ReplaceAll("\\", "/");
  const TString folder = name_.Substring(0, name_.FindLastChar('/') + 1);
  UseIfExists(folder + "!3ds/" + file.Substring(file.FindLastChar('/') + 1));
}

bool mtCResourceFileName::IsTextFileName(const TString& name) { return name.Contains(".txt"); }

void mtCResourceFileName::ApplyLanguageVariant() {
  TString suffix;
  if (gStringTable && gStringTable->GetLocaleSuffix(suffix)) UseIfExists(InsertBeforeExtension(name_, suffix));
}

void mtCResourceFileName::ApplyVariantSuffix() {
  if (variantSuffix.HasText()) UseIfExists(InsertBeforeExtension(name_, variantSuffix));
}

void mtCResourceFileName::UseIfExists(const TString& candidate) {
  if (FileExists(candidate)) name_ = candidate;
}

TString InsertBeforeExtension(const TString& name, const TString& suffix) {
  const int dot = name.FindLastChar('.');
  return dot == TString::kNotFound ? name + suffix : name.Substring(0, dot) + suffix + name.Substring(dot);
}

TString CutFileNameAtFirstDot(const TString& name) {
  const int dot = name.FindChar('.', TStringFlags::None, name.FindLastChar('/') + 1);
  return dot == TString::kNotFound ? name : name.Substring(0, dot);
}
