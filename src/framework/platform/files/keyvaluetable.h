#pragma once

#include <map>
#include <optional>

#include "engine/core/base/contentlog.h"
#include "framework/platform/types.h"

/// Tuning values and attributes by name. In a file, which is ASCII, every entry ends with a comma:
///
///     hintTime = 5000,
///     title = "Quoted, so it may hold commas",
///     -- a key that starts with two dashes = is a comment,
///
/// Keys lose their blanks and are case-sensitive, and blanks before a value's comma are no part of it. A quoted entry
/// must be the last on its line.
using KeyValueTable = std::map<TString, TString>;

/// The line of each key that a file gave to a table, so that a mistake in an entry can name its place.
struct KeyValueSource {
  TString fileName;
  std::map<TString, int> lines;

  /// The file, and the line of the key (0 when the key did not come from the file).
  FH50::TContentPlace PlaceOf(const TString& key) const;
};

/// Adds the entries of a file below "assets/"; a missing file adds nothing. A key keeps the first value it was given.
/// Mistakes against the grammar are logged with the file and the line; `source`, when given, gets the key's lines.
void LoadKeyValueTable(KeyValueTable& table, const TString& fileName, KeyValueSource* source = nullptr);
/// An entry whose comma is missing ends at its line's end when the next line that is neither blank nor a note holds an
/// entry of its own, and is named when `source` has a file name. The last entry of a text loses its trailing line end.
/// A quoted value ends at the first quote that only blanks part from a comma; one that runs on into a line that begins
/// a quoted entry lacks its closing quote, and ends with the line before, named likewise.
void ParseKeyValueText(KeyValueTable& table, const TString& text, KeyValueSource* source = nullptr);

// The fallback is for an absent key only: a value that is no number reads as 0.
int GetTableInt(const KeyValueTable& table, const TString& key, int fallback);
float GetTableFloat(const KeyValueTable& table, const TString& key, float fallback);
TString GetTableText(const KeyValueTable& table, const TString& key, const TString& fallback);
/// Empty for an absent key.
TString GetTableString(const KeyValueTable& table, const TString& key);

void SetTableValue(KeyValueTable& table, const TString& key, const TString& value);
/// Copies every entry of `source`, replacing the values of keys that both hold.
void MergeTable(KeyValueTable& destination, const KeyValueTable& source);

/// The decimal number that the text starts with, after white space, or 0. Saturates at the ends of the range.
int ParseInt(const TString& text);
/// Likewise, with "." as the decimal point. What is not finite reads as 0.
float ParseFloat(const TString& text);
/// Whether the whole text is a decimal number, as ParseFloat reads it, with blanks around it at most.
bool IsNumberText(const TString& text);

/// A colour as content writes it, "rrggbbaa": up to eight hexadecimal digits, after blanks and "0x" or not, read up to
/// the first character that is none; nothing where there is no digit or more than eight. `rest`, where given, takes
/// what follows the digits, blanks aside.
std::optional<uint32_t> ParseColourText(const TString& text, std::string_view* rest = nullptr);
/// The colour of the key, as 0xRRGGBBAA; the fallback where the key is absent or its value is no colour.
uint32_t GetTableColour(const KeyValueTable& table, const TString& key, uint32_t fallback);

/// How a key of a table was read while a TableReadAudit watched it.
enum class TableRead { kText, kNumber, kWholeNumber, kColour };

/// A value that a read as a number does not take whole, and what it reads as instead: "4O" and "4.5" read as 4, and a
/// whole number beyond those that the game holds as the nearest that it holds.
inline constexpr const char* kNotANumber = "is not a number";
inline constexpr const char* kNotAWholeNumber = "is not a whole number";
inline constexpr const char* kBeyondWholeNumbers =
    "is beyond the whole numbers that the game reads, from -2147483648 to 2147483647";
struct MisreadNumber {
  /// What is wrong with it, as words that follow the value: "is not a number".
  const char* what;
  TString readsAs;
};
/// None where the value reads as it is written, or is read as text.
std::optional<MisreadNumber> FindMisreadNumber(const TString& value, TableRead read);
/// Names an entry whose value is not what it was read as, at its place: a number that is none, or no whole one, and a
/// colour that is none. Nothing where it reads as written.
void ReportMisreadValue(const FH50::TContentPlace& place, const TString& key, const TString& value, TableRead read);

/// While it lives, the typed reads of one table are noted, so that a reader of attributes can learn afterwards which
/// keys nobody asked for and which were asked for as numbers. Audits may nest: a read is noted by the innermost audit
/// of its own table.
class TableReadAudit {
 public:
  explicit TableReadAudit(const KeyValueTable& table);
  ~TableReadAudit();
  TableReadAudit(const TableReadAudit&) = delete;
  TableReadAudit& operator=(const TableReadAudit&) = delete;

  /// How each key that was asked for was read last; a key that is absent from the table is not kept.
  const std::map<TString, TableRead>& GetReads() const { return reads_; }

  /// Called by the getters.
  static void Note(const KeyValueTable& table, const TString& key, TableRead read);

 private:
  const KeyValueTable& table_;
  TableReadAudit* outer_;
  std::map<TString, TableRead> reads_;
};
