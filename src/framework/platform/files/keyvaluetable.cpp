#include "framework/platform/files/keyvaluetable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/platform/files/file.h"

namespace {

using FH50::ContentMistake;
using FH50::ReportContentFault;

constexpr std::string_view kCommentMark = "--";
constexpr std::string_view kBlanks = " \t\r";
/// What ends the key of a line that may begin an entry of its own.
constexpr std::string_view kKeyEnds = " \t\r\n=\",";

TableReadAudit* gAudit = nullptr;

/// The text before `end`, which may lie beyond it, without the bytes that are not ASCII.
std::string AsciiOf(std::string_view text, size_t end) {
  std::string taken(text.substr(0, end));
  std::erase_if(taken, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  return taken;
}

/// Whether what follows `position` on its line holds nothing but blanks.
bool EndsLine(std::string_view text, size_t position) {
  const size_t next = text.find_first_not_of(kBlanks, position);
  return next == std::string_view::npos || text[next] == '\n';
}

/// Whether the next line after `lineEnd` that is neither blank nor a note starting with "--" holds "=" before any
/// comma, and so an entry of its own. A note line that holds "=" is a commented entry, which counts as one.
bool StartsEntry(std::string_view text, size_t lineEnd) {
  for (size_t start = lineEnd + 1; start < text.size();) {
    const size_t first = text.find_first_not_of(kBlanks, start);
    if (first == std::string_view::npos) return false;
    const size_t stop = std::min(text.find_first_of(",\n", first), text.size());
    const size_t equals = text.find('=', first);
    if (equals < stop) return true;
    const bool blank = text[first] == '\n';
    if (!blank && !text.substr(first).starts_with(kCommentMark)) return false;
    start = std::min(text.find('\n', first), text.size()) + 1;
  }
  return false;
}

/// Where a quoted value that goes on from `from` ends: the first quote after which only blanks or tabs stand before a
/// comma. Gives the quote and the position of that comma, or the end of the text twice.
std::pair<size_t, size_t> FindQuotedEnd(std::string_view text, size_t from) {
  for (size_t quote = text.find('"', from); quote != std::string_view::npos; quote = text.find('"', quote + 1)) {
    const size_t next = text.find_first_not_of(" \t", quote + 1);
    if (next != std::string_view::npos && text[next] == ',') return {quote, next};
  }
  return {text.size(), text.size()};
}

/// Whether the line that begins at `start` begins a quoted entry of its own: a key, "=" and an opening quote, with
/// blanks between them at most.
bool StartsQuotedEntry(std::string_view text, size_t start) {
  const size_t key = text.find_first_not_of(kBlanks, start);
  if (key == std::string_view::npos) return false;
  const size_t keyEnd = std::min(text.find_first_of(kKeyEnds, key), text.size());
  if (keyEnd == key) return false;
  const size_t equals = text.find_first_not_of(kBlanks, keyEnd);
  if (equals == std::string_view::npos || text[equals] != '=') return false;
  const size_t quote = text.find_first_not_of(kBlanks, equals + 1);
  return quote != std::string_view::npos && text[quote] == '"';
}

/// The end of the text before `end` without its trailing blanks and line breaks, but not before `start`.
size_t TrimmedEnd(std::string_view text, size_t start, size_t end) {
  const size_t last = end == 0 ? std::string_view::npos : text.find_last_not_of(" \t\r\n", end - 1);
  return last == std::string_view::npos || last < start ? start : last + 1;
}

/// Walks a text of entries, and keeps count of the lines for naming mistakes.
class KeyValueParser {
 public:
  KeyValueParser(KeyValueTable& table, std::string_view text, KeyValueSource* source)
      : table_(table), text_(text), source_(source) {}

  void Parse() {
    while (position_ < text_.size()) {
      const size_t keyEnd = text_.find_first_of("=\n", position_);
      std::string key = AsciiOf(Rest(), keyEnd == std::string_view::npos ? keyEnd : keyEnd - position_);
      const bool hasValue = keyEnd != std::string_view::npos && text_[keyEnd] == '=';
      const int keyLine = LineAt(std::min(keyEnd, text_.size()));
      MoveTo(keyEnd == std::string_view::npos ? text_.size() : keyEnd + 1);
      if (!hasValue) continue;

      std::erase_if(key, [](char character) { return character == ' ' || character == '\t'; });
      const std::string value = TakeValue(key, keyLine);
      if (!key.starts_with(kCommentMark)) Store(key, value, keyLine);
      // Every way of taking a value leaves the position on the character that ended it, which is never part of the
      // next key.
      MoveTo(position_ + 1);
    }
  }

 private:
  std::string_view Rest() const { return text_.substr(position_); }

  void MoveTo(size_t position) { position_ = std::min(position, text_.size()); }

  /// The line of a position at or after the last one asked for.
  int LineAt(size_t position) {
    line_ += static_cast<int>(std::count(text_.begin() + counted_, text_.begin() + position, '\n'));
    counted_ = position;
    return line_;
  }

  /// A file of many lines may hold a mistake on each: the first few of each kind are named (FH50::TFaultScope).
  template <typename... Arguments>
  void Complain(ContentMistake kind, int line, const char* format, const Arguments&... arguments) const {
    if (source_ && source_->fileName.HasText()) {
      ReportContentFault(kind, {source_->fileName, line}, format, arguments...);
    }
  }

  /// Leaves the position at the comma or line end that ends the value, or at the end of the text.
  std::string TakeValue(const std::string& key, int line) {
    MoveTo(std::min(text_.find_first_not_of(" \t\r\n", position_), text_.size()));
    if (!Rest().starts_with('"')) return TakePlainValue(key, line);

    MoveTo(position_ + 1);
    const auto [end, behind] = FindQuotedEnd(text_, position_);
    // A quote that ends its line, before the one that is followed by the comma, is one whose comma was forgotten
    // when an entry follows it. Otherwise it is part of the value, as a line may well end in a quote.
    for (size_t quote = text_.find('"', position_); quote < end; quote = text_.find('"', quote + 1)) {
      if (!EndsLine(text_, quote + 1)) continue;
      const size_t lineEnd = text_.find('\n', quote);
      if (lineEnd == std::string_view::npos || !StartsEntry(text_, lineEnd)) continue;
      if (const size_t early = OpenedEntryBefore(quote); early != std::string_view::npos) {
        return TakeUnclosedValue(key, early);
      }
      Complain(ContentMistake::kError, LineAt(quote), "%s: a comma is missing after the closing quote", key);
      std::string value = AsciiOf(Rest(), quote - position_);
      MoveTo(quote);
      return value;
    }
    // A value may hold line breaks, but never the start of the next quoted entry: its own closing quote is missing.
    if (const size_t early = OpenedEntryBefore(end); early != std::string_view::npos) {
      return TakeUnclosedValue(key, early);
    }
    std::string value = AsciiOf(Rest(), end - position_);
    MoveTo(behind);
    return value;
  }

  /// The first line end, from the position on and before `limit`, that is followed by a line beginning a quoted entry;
  /// npos when there is none.
  size_t OpenedEntryBefore(size_t limit) const {
    for (size_t lineEnd = text_.find('\n', position_); lineEnd < limit; lineEnd = text_.find('\n', lineEnd + 1)) {
      if (StartsQuotedEntry(text_, lineEnd + 1)) return lineEnd;
    }
    return std::string_view::npos;
  }

  /// The value of a quoted entry whose closing quote has no comma behind it, on the line before the next entry. When
  /// that line holds a quote with text behind it (a note, a stray character), the quote closes the value and the text
  /// is passed over; without one, the closing quote is missing and the value runs to the end of the line.
  std::string TakeUnclosedValue(const std::string& key, size_t lineEnd) {
    const size_t lineStart = std::max(position_, text_.rfind('\n', lineEnd - 1) + 1);
    const size_t quote = text_.substr(0, lineEnd).rfind('"');
    if (quote != std::string_view::npos && quote >= lineStart) {
      const size_t passedStart = std::min(text_.find_first_not_of(" \t", quote + 1), lineEnd);
      size_t passedEnd = TrimmedEnd(text_, passedStart, lineEnd);
      if (passedEnd > passedStart && text_[passedEnd - 1] == ',') {
        passedEnd = TrimmedEnd(text_, passedStart, passedEnd - 1);
      }
      Complain(ContentMistake::kError, LineAt(quote), "%s: the text \"%s\" after the closing quote is passed over", key,
               AsciiOf(text_.substr(passedStart), passedEnd - passedStart));
      std::string value = AsciiOf(Rest(), quote - position_);
      MoveTo(lineEnd);
      return value;
    }
    Complain(ContentMistake::kError, LineAt(position_),
             "%s: the closing quote is missing, so the entry ends with its line", key);
    std::string value = AsciiOf(Rest(), TrimmedEnd(text_, position_, lineEnd) - position_);
    MoveTo(lineEnd);
    return value;
  }

  std::string TakePlainValue(const std::string& key, int line) {
    size_t end = std::min(text_.find(',', position_), text_.size());
    const size_t lineEnd = text_.find('\n', position_);
    if (lineEnd < end && StartsEntry(text_, lineEnd)) {
      Complain(ContentMistake::kError, line, "%s: a comma is missing at the end of the line", key);
      std::string value = AsciiOf(Rest(), TrimmedEnd(text_, position_, lineEnd) - position_);
      MoveTo(lineEnd);
      return value;
    }
    // The last entry of a file may end with it, and its line end is no part of the value. Nor are blanks before the
    // comma, which would make a name that no file has.
    const size_t valueEnd = end == text_.size() ? TrimmedEnd(text_, position_, end) : BlanksTrimmedEnd(end);
    std::string value = AsciiOf(Rest(), valueEnd - position_);
    MoveTo(end);
    return value;
  }

  /// The end of the value before `end` without the blanks and tabs that come last in it.
  size_t BlanksTrimmedEnd(size_t end) const {
    while (end > position_ && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    return end;
  }

  void Store(const std::string& key, const std::string& value, int line) {
    const auto [entry, added] = table_.emplace(key, value);
    if (!source_) return;
    if (added) {
      source_->lines.emplace(key, line);
    } else if (const auto first = source_->lines.find(key); first != source_->lines.end()) {
      Complain(ContentMistake::kWarning, line, "%s is given again; the first, on line %d, counts", key, first->second);
    }
  }

  KeyValueTable& table_;
  std::string_view text_;
  KeyValueSource* source_;
  size_t position_ = 0;
  size_t counted_ = 0;
  int line_ = 1;
};

const TString* FindValue(const KeyValueTable& table, const TString& key, TableRead read) {
  const auto found = table.find(key);
  if (found == table.end()) return nullptr;
  if (gAudit) TableReadAudit::Note(table, key, read);
  return &found->second;
}

}  // namespace

FH50::TContentPlace KeyValueSource::PlaceOf(const TString& key) const {
  const auto line = lines.find(key);
  return {fileName, line == lines.end() ? 0 : line->second};
}

void LoadKeyValueTable(KeyValueTable& table, const TString& fileName, KeyValueSource* source) {
  KeyValueSource ownSource;
  if (!source) source = &ownSource;
  source->fileName = fileName;
  ParseKeyValueText(table, ReadAssetText(fileName), source);
}

void ParseKeyValueText(KeyValueTable& table, const TString& text, KeyValueSource* source) {
  const std::optional<FH50::TFaultScope> faults =
      source && source->fileName.HasText() ? std::make_optional<FH50::TFaultScope>(source->fileName) : std::nullopt;
  KeyValueParser(table, text.View(), source).Parse();
}

int GetTableInt(const KeyValueTable& table, const TString& key, int fallback) {
  const TString* value = FindValue(table, key, TableRead::kWholeNumber);
  return value ? ParseInt(*value) : fallback;
}

float GetTableFloat(const KeyValueTable& table, const TString& key, float fallback) {
  const TString* value = FindValue(table, key, TableRead::kNumber);
  return value ? ParseFloat(*value) : fallback;
}

std::optional<uint32_t> ParseColourText(const TString& text, std::string_view* rest) {
  std::string_view digits = text.View();
  digits.remove_prefix(std::min(digits.find_first_not_of(" \t\r\n"), digits.size()));
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
  // The digits end at the first character that is none; a shorter text is a smaller number, so "ff00ff" is opaque
  // green.
  const size_t end = std::min(digits.find_first_not_of("0123456789abcdefABCDEF"), digits.size());
  std::string_view after = digits.substr(end);
  after.remove_prefix(std::min(after.find_first_not_of(" \t\r\n"), after.size()));
  if (rest) *rest = after;
  constexpr size_t kMostDigits = 8;
  if (end == 0 || end > kMostDigits) return std::nullopt;
  return TString(digits.substr(0, end)).ToUnsigned(0, 16);
}

uint32_t GetTableColour(const KeyValueTable& table, const TString& key, uint32_t fallback) {
  const TString* value = FindValue(table, key, TableRead::kColour);
  return value ? ParseColourText(*value).value_or(fallback) : fallback;
}

TString GetTableText(const KeyValueTable& table, const TString& key, const TString& fallback) {
  const TString* value = FindValue(table, key, TableRead::kText);
  return value ? *value : fallback;
}

TString GetTableString(const KeyValueTable& table, const TString& key) { return GetTableText(table, key, {}); }

void SetTableValue(KeyValueTable& table, const TString& key, const TString& value) {
  table.insert_or_assign(key, value);
}

void MergeTable(KeyValueTable& destination, const KeyValueTable& source) {
  for (const auto& [key, value] : source) SetTableValue(destination, key, value);
}

int ParseInt(const TString& text) { return text.ToInt(); }

float ParseFloat(const TString& text) {
  const float value = text.ToFloat();
  return std::isfinite(value) ? value : 0.0f;
}

bool IsNumberText(const TString& text) {
  std::string_view rest = text.View();
  const auto skipBlanks = [&] { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size())); };
  const auto skipDigits = [&] {
    const size_t count = std::min(rest.find_first_not_of("0123456789"), rest.size());
    rest.remove_prefix(count);
    return count;
  };
  skipBlanks();
  if (rest.starts_with('-') || rest.starts_with('+')) rest.remove_prefix(1);
  size_t digits = skipDigits();
  if (rest.starts_with('.')) {
    rest.remove_prefix(1);
    digits += skipDigits();
  }
  if (digits == 0) return false;
  if (rest.starts_with('e') || rest.starts_with('E')) {
    rest.remove_prefix(1);
    if (rest.starts_with('-') || rest.starts_with('+')) rest.remove_prefix(1);
    if (skipDigits() == 0) return false;
  }
  skipBlanks();
  return rest.empty();
}

std::optional<MisreadNumber> FindMisreadNumber(const TString& value, TableRead read) {
  if (read != TableRead::kNumber && read != TableRead::kWholeNumber) return std::nullopt;
  const bool whole = read == TableRead::kWholeNumber;
  const TString readsAs =
      whole ? TStringFormat::Format("%d", ParseInt(value)) : TStringFormat::Format("%g", ParseFloat(value));
  if (!IsNumberText(value)) return MisreadNumber{kNotANumber, readsAs};
  // A point or an exponent: the whole number is what comes before it.
  if (whole && value.FindFirstOf(".eE") >= 0) return MisreadNumber{kNotAWholeNumber, readsAs};
  if (whole) {
    // The digits as written, against the most that the game holds.
    std::string_view digits = value.View();
    digits.remove_prefix(std::min(digits.find_first_of("0123456789"), digits.size()));
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    constexpr std::string_view kMost = "2147483647";
    const bool negative = value.View().find('-') < value.View().find_first_of("0123456789");
    const std::string_view most = negative ? "2147483648" : kMost;
    if (digits.size() > most.size() || (digits.size() == most.size() && digits > most)) {
      return MisreadNumber{"is beyond the whole numbers that the game reads, from -2147483648 to 2147483647", readsAs};
    }
  }
  return std::nullopt;
}

void ReportMisreadValue(const FH50::TContentPlace& place, const TString& key, const TString& value, TableRead read) {
  using FH50::ContentMistake;
  std::string_view rest;
  if (read == TableRead::kColour && !ParseColourText(value, &rest)) {
    FH50::ReportContentFault(ContentMistake::kError, place,
                             "%s=%s is no colour of hexadecimal digits rrggbbaa, so the usual colour is shown", key,
                             value);
  } else if (read == TableRead::kColour && !rest.empty()) {
    FH50::ReportContentFault(ContentMistake::kError, place,
                             "%s=%s: \"%s\" after the colour's digits is no part of it, and is left out", key, value,
                             TString(rest));
  } else if (const auto misread = FindMisreadNumber(value, read)) {
    // Each kind keeps its own words in the pattern, so that many of one kind are counted together.
    const std::string_view what = misread->what;
    if (what == kNotANumber) {
      FH50::ReportContentFault(ContentMistake::kError, place, "%s=%s is not a number; it reads as %s", key, value,
                               misread->readsAs);
    } else if (what == kNotAWholeNumber) {
      FH50::ReportContentFault(ContentMistake::kError, place, "%s=%s is not a whole number; it reads as %s", key, value,
                               misread->readsAs);
    } else {
      FH50::ReportContentFault(ContentMistake::kError, place,
                               "%s=%s is beyond the whole numbers that the game reads, from -2147483648 to "
                               "2147483647; it reads as %s",
                               key, value, misread->readsAs);
    }
  }
}

TableReadAudit::TableReadAudit(const KeyValueTable& table) : table_(table), outer_(gAudit) { gAudit = this; }

TableReadAudit::~TableReadAudit() { gAudit = outer_; }

void TableReadAudit::Note(const KeyValueTable& table, const TString& key, TableRead read) {
  // An audit of another table, begun meanwhile, leaves the reads of this one to be noted all the same.
  for (TableReadAudit* audit = gAudit; audit; audit = audit->outer_) {
    if (&audit->table_ != &table) continue;
    audit->reads_.insert_or_assign(key, read);
    return;
  }
}
