#pragma once

#include "framework/platform/service.h"
#include "framework/platform/types.h"

/// Localised texts by label.
class mtIStringTable {
 public:
  virtual ~mtIStringTable() = default;

  /// The label's text; MissingTextMarker() for an unknown label, and an empty text for an empty one.
  virtual TString GetString(const TString& /*label*/) const { return "Interface!"; }
  /// Answers whether the language changed.
  virtual bool SetLanguage(int /*language*/, int /*mode*/) { return false; }
  /// Gives the suffix that marks the localised variants of files, where there is one.
  virtual bool GetLocaleSuffix(TString& /*suffix*/) const { return false; }
};

inline Service<mtIStringTable> gStringTable;

/// Creates gStringTable over the engine's table, unless it exists, and stops that table logging unknown labels.
void CreateStringTable();

/// What GetString answers for an unknown label.
inline TString MissingTextMarker() { return "#####"; }
