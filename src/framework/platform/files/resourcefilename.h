#pragma once

#include "framework/platform/types.h"

/// The name of an asset on its way to a loader. A variant of the file for the language or the edition takes the name's
/// place when it exists. Converts from text, so callers can simply pass one.
class mtCResourceFileName {
 public:
  mtCResourceFileName(TString name);      // NOLINT(google-explicit-constructor)
  mtCResourceFileName(const char* name);  // NOLINT(google-explicit-constructor)

  const TString& GetName() const { return name_; }

  /// Points a sound at the mounted archive.
  void ApplyArchivePrefix();
  /// Prefers the file of the same name in the handheld edition's sub-folder, when that exists.
  void ApplyPlatformFolder();
  static bool IsTextFileName(const TString& name);

  /// Marks the files of a special edition, as the locale suffix marks those of a language. This game has none.
  static inline TString variantSuffix;

 private:
  void ApplyLanguageVariant();
  void ApplyVariantSuffix();
  void UseIfExists(const TString& candidate);

  TString name_;
};

/// Puts the suffix before the name's last ".", or at its end when it has none.
TString InsertBeforeExtension(const TString& name, const TString& suffix);
/// The name up to the first "." of its file name, since a folder may have one too; the whole name when it has none.
TString CutFileNameAtFirstDot(const TString& name);
