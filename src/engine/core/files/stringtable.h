#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/string.h"

namespace FH50 {

/// The localised texts, by label. Its files are spreadsheets saved as XML, plain or ZXML, with the label in the first
/// cell of a row and the text in the second. Main thread only.
class TStringTable {
 public:
  /// Empties the table, then adds the file.
  bool Load(const TString& name);
  /// Merges a file; its texts replace those of the same label. False when it cannot be opened.
  bool AddFile(const TString& name);
  /// Merges the "string*.xml" files of "user:" and then those of "common:".
  void AddOverrideFiles();

  /// The text with "%1%" to "%5%" replaced by the arguments, "%label%" by that label's text and "%%" by "%". An
  /// argument may itself be a "%label%". What cannot be looked up gives "#####" and a log line.
  TString GetString(const TString& label, const TString& a1 = {}, const TString& a2 = {}, const TString& a3 = {},
                    const TString& a4 = {}, const TString& a5 = {}) const;

  /// Whether the table holds the label, whatever its text.
  bool HasLabel(const TString& label) const { return texts_.contains(label); }
  /// The file and the line whose text the label has; an empty place for a label that the table does not hold.
  TContentPlace PlaceOf(const TString& label) const;

  /// The labels that begin with `prefix`, in the table's order.
  std::vector<TString> LabelsStartingWith(const TString& prefix) const;

  /// Appends the labels meant for Flash movies: those beginning with "FLASH_", or failing that "flash" and a number.
  void GetFlashLabels(std::vector<TString>& labels) const;

  /// A quiet table does not log missing labels.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

 private:
  using Arguments = std::array<TString, 5>;

  std::optional<TString> StoredText(const TString& label) const;
  std::optional<TString> Expand(const TString& label, const Arguments& arguments) const;
  std::optional<TString> ExpandToken(const TString& token, const Arguments& arguments) const;

  std::map<TString, TString> texts_;
  std::map<TString, TContentPlace> places_;
  bool quiet_ = false;
  /// The setting "stringtest", read at the first successful lookup.
  mutable std::optional<bool> masked_;
};

}  // namespace FH50
