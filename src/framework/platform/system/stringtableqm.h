#pragma once

#include "framework/platform/system/stringtable.h"

namespace FH50 {
class TStringTable;
}

/// The engine's string table, which holds one language.
class mtCStringTableQM final : public mtIStringTable {
 public:
  explicit mtCStringTableQM(const FH50::TStringTable& table) : table_(table) {}

  TString GetString(const TString& label) const override;
  bool HasString(const TString& label) const override;
  FH50::TContentPlace PlaceOf(const TString& label) const override;
  std::vector<TString> LabelsStartingWith(const TString& prefix) const override;

 private:
  const FH50::TStringTable& table_;
};
