#pragma once

#include <vector>

#include "engine/core/base/contentlog.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"

/// Localised texts by label.
class mtIStringTable {
 public:
  virtual ~mtIStringTable() = default;

  /// The label's text; MissingTextMarker() for an unknown label, and an empty text for an empty one. The first time
  /// that a label cannot be looked up, the log names it.
  virtual TString GetString(const TString& /*label*/) const { return "Interface!"; }
  /// Whether the table holds the label, for a caller that only asks; nothing is logged. This one answers every label.
  virtual bool HasString(const TString& /*label*/) const { return true; }
  /// The file and line that give the label its text, for naming a mistake near it; an empty place when none does.
  virtual FH50::TContentPlace PlaceOf(const TString& /*label*/) const { return {}; }
  /// The labels that the table holds beginning with `prefix`; this one holds none.
  virtual std::vector<TString> LabelsStartingWith(const TString& /*prefix*/) const { return {}; }
  /// Answers whether the language changed.
  virtual bool SetLanguage(int /*language*/, int /*mode*/) { return false; }
  /// Gives the suffix that marks the localised variants of files, where there is one.
  virtual bool GetLocaleSuffix(TString& /*suffix*/) const { return false; }
};

inline Service<mtIStringTable> gStringTable;

/// Creates gStringTable over the engine's table, unless it exists. The service names each unknown label once, so the
/// engine's table, which would name it at every lookup, is made quiet.
void CreateStringTable();

/// What GetString answers for an unknown label.
inline TString MissingTextMarker() { return "#####"; }
