#include "engine/core/files/stringtable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/blanks.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/utf8.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/files/zxml.h"

namespace FH50 {
namespace {

constexpr size_t kNone = std::string_view::npos;
/// Longer than any reference that stands for a character, "#x10FFFF" with leading zeros, so that the search for the
/// end of one looks no further.
constexpr size_t kLongestReference = 32;
constexpr std::pair<std::string_view, char> kNamedEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

/// The character of what stands between '&' and ';'.
std::optional<char32_t> ReferencedCharacter(std::string_view reference) {
  for (const auto& [name, character] : kNamedEntities) {
    if (reference == name) return character;
  }
  if (!reference.starts_with('#')) return std::nullopt;
  const bool hexadecimal = reference.starts_with("#x");
  const char* end = reference.data() + reference.size();
  uint32_t value = 0;
  const auto parsed = std::from_chars(reference.data() + (hexadecimal ? 2 : 1), end, value, hexadecimal ? 16 : 10);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

TString DecodeReferences(std::string_view text) {
  TString decoded;
  for (size_t start; (start = text.find('&')) != kNone;) {
    decoded += text.substr(0, start);
    text.remove_prefix(start + 1);
    const size_t end = text.substr(0, kLongestReference + 1).find(';');
    const std::optional<char32_t> character = end == kNone ? std::nullopt : ReferencedCharacter(text.substr(0, end));
    decoded += character.value_or('&');
    if (character) text.remove_prefix(end + 1);
  }
  return decoded += text;
}

/// Removes the row up to the end of its next cell, and returns that cell's text as it stands in the file.
std::optional<std::string_view> TakeCell(std::string_view& row) {
  const size_t tagEnd = row.find('>', row.find("<Data"));
  if (tagEnd == kNone) return std::nullopt;
  row.remove_prefix(tagEnd + 1);
  const std::string_view text = row.substr(0, row.find('<'));
  row.remove_prefix(text.size());
  return text;
}

/// The lines of a file's text, counted once, so that each part's line is found without counting them again.
class LineIndex {
 public:
  explicit LineIndex(std::string_view file) : file_(file) {
    for (size_t end = file.find('\n'); end != kNone; end = file.find('\n', end + 1)) lineEnds_.push_back(end);
  }

  /// The line on which a part of the text begins.
  int LineOf(const char* part) const {
    const size_t offset = part - file_.data();
    return 1 + static_cast<int>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) - lineEnds_.begin());
  }

 private:
  std::string_view file_;
  std::vector<size_t> lineEnds_;
};

/// A cell's text with its references decoded. A text that is no UTF-8 was most likely saved as Latin-1, and reads so.
TString CellText(const TString& fileName, const LineIndex& lines, std::string_view cell) {
  if (IsUtf8(cell)) return DecodeReferences(cell);
  const TString text = DecodeReferences(Latin1ToUtf8(cell));
  ReportContentMistake(ContentMistake::kError, {fileName, lines.LineOf(cell.data())},
                       TStringFormat::Format("the text \"%s\" is not UTF-8, so it is read as Latin-1; save the string "
                                             "table as UTF-8",
                                             text));
  return text;
}

/// A label cell's text. The blanks that an author does not see around it are not asked for by any name, so they go.
TString LabelOf(const TString& fileName, const LineIndex& lines, std::string_view cell) {
  const TString label = CellText(fileName, lines, cell);
  const TString unblanked(WithoutEndBlanks(label.View()));
  if (unblanked == label || unblanked.IsEmpty()) return label;
  ReportContentMistake(ContentMistake::kWarning, {fileName, lines.LineOf(cell.data())},
                       TStringFormat::Format("the label \"%s\" has a blank at its start or end, so it is taken as %s",
                                             label, unblanked));
  return unblanked;
}

/// Whether the text closes the first element that it opens, as a table read to its end does, however the closing tag
/// is spelt within the rules of XML.
bool ClosesItsFirstElement(std::string_view text) {
  size_t open = text.find('<');
  while (open != kNone && (open + 1 >= text.size() || text[open + 1] == '?' || text[open + 1] == '!')) {
    open = text.find('<', open + 1);
  }
  if (open == kNone) return false;
  const size_t nameEnd = std::min(text.find_first_of(" \t\r\n/>", open + 1), text.size());
  const std::string closing = "</" + std::string(text.substr(open + 1, nameEnd - open - 1));
  if (text.substr(nameEnd).starts_with("/>")) return true;
  for (size_t at = text.find(closing); at != kNone; at = text.find(closing, at + 1)) {
    const size_t next = text.find_first_not_of(" \t\r\n", at + closing.size());
    if (next != kNone && text[next] == '>') return true;
  }
  return false;
}

bool IsNumber(std::string_view token) { return std::all_of(token.begin(), token.end(), IsAsciiDigit); }

TString Masked(const TString& text) {
  TString masked;
  for (int i = 0; i < text.Length(); ++i) masked += text.CharAt(i) == ' ' ? ' ' : 'x';
  return masked;
}

bool IsNumberedFlashLabel(const TString& label) {
  int number = 0;
  return std::sscanf(label.CStr(), "flash%2d", &number) == 1;
}

/// Remembers the line of a label of one file, and warns of a label that the file gave before, as only its later text
/// is kept.
void NoteLabelLine(const TString& fileName, const TString& label, int line, std::map<TString, int>& lines) {
  const auto [first, added] = lines.emplace(label, line);
  if (added) return;
  ReportContentMistake(ContentMistake::kWarning, {fileName, line},
                       TStringFormat::Format("the string %s is given again, after line %d; this later text counts",
                                             label, first->second));
}

/// Names where the table is no well-formed XML, which its rows are read despite.
void ReportIllFormedXml(const TString& name, const std::string& text, const LineIndex& lines) {
  TiXmlDocument document;
  if (document.ParseString(TString(text), name)) return;
  if (document.ErrorLine() > 0) {
    ReportContentMistake(ContentMistake::kError, {name, document.ErrorLine()},
                         TStringFormat::Format("the string table is no well-formed XML: %s; its rows are read as far "
                                               "as they can be",
                                               document.ErrorReason()));
  }
  // The parser names the element left open, which for a file cut short is often its first line.
  if (!ClosesItsFirstElement(text)) {
    ReportContentMistake(ContentMistake::kError,
                         {name, lines.LineOf(text.data() + std::max<size_t>(text.size(), 1) - 1)},
                         "the string table is cut off here, before its </Workbook>; its rows are read as far as "
                         "they go");
  }
}

}  // namespace

bool TStringTable::Load(const TString& name) {
  texts_.clear();
  places_.clear();
  quiet_ = false;
  return AddFile(name);
}

bool TStringTable::AddFile(const TString& name) {
  // The file's bytes go before the text is scanned, and the parsed document before the rows are read.
  std::optional<TXmlText> xml;
  if (const std::optional<TBytes> bytes = ReadWholeFile(name)) xml = UnpackXml(*bytes);
  if (!xml) return false;
  // Scanned as text rather than parsed, so that a file with damaged markup still yields its sound rows.
  if (!xml->refusal.empty()) {
    LogFormat("ERROR: the compressed string table %s cannot be read: %s", name, xml->refusal);
    return false;
  }
  if (!xml->damage.empty()) {
    LogFormat("ERROR: the compressed string table %s is damaged: %s; its rows are read as far as they go", name,
              xml->damage);
  }
  const std::string& text = xml->text;
  const LineIndex lines(text);
  ReportIllFormedXml(name, text, lines);
  std::map<TString, int> labelLines;
  for (size_t start = text.find("<Row"); start != kNone;) {
    const size_t next = text.find("<Row", start + 1);
    std::string_view row = std::string_view(text).substr(start, next - start);
    if (const std::optional<std::string_view> cell = TakeCell(row)) {
      const TString label = LabelOf(name, lines, *cell);
      const std::optional<std::string_view> textCell = TakeCell(row);
      const int line = lines.LineOf(cell->data());
      texts_[label] = textCell ? CellText(name, lines, *textCell) : TString();
      places_[label] = {name, line};
      // Kept, as a row of one cell defines an empty text, but most likely its text was left out.
      if (!textCell) {
        ReportContentMistake(ContentMistake::kError, {name, line},
                             TStringFormat::Format("the string %s has no text, as its row has no second cell, so it "
                                                   "shows as nothing",
                                                   label));
      }
      NoteLabelLine(name, label, line, labelLines);
    }
    start = next;
  }
  return true;
}

void TStringTable::AddOverrideFiles() {
  for (const TString folder : {"user:", "common:"}) {
    for (TString name; FindNextFile(folder, name, false);) {
      if (name.StartsWith(folder + "string") && name.Contains(".xml")) AddFile(name);
    }
  }
}

TString TStringTable::GetString(const TString& label, const TString& a1, const TString& a2, const TString& a3,
                                const TString& a4, const TString& a5) const {
  const std::optional<TString> text = Expand(label, {a1, a2, a3, a4, a5});
  if (!text) {
    if (!quiet_) LogFormat(" ##### : Missing string for label '%s'", label);
    return "#####";
  }
  if (!masked_) masked_ = GetSettingBool("stringtest");
  return *masked_ ? Masked(*text) : *text;
}

void TStringTable::GetFlashLabels(std::vector<TString>& labels) const {
  std::vector<TString> named;
  std::vector<TString> numbered;
  for (const auto& [label, text] : texts_) {
    if (label.StartsWith("FLASH_")) named.push_back(label);
    if (IsNumberedFlashLabel(label)) numbered.push_back(label);
  }
  const std::vector<TString>& chosen = named.empty() ? numbered : named;
  labels.insert(labels.end(), chosen.begin(), chosen.end());
}

std::vector<TString> TStringTable::LabelsStartingWith(const TString& prefix) const {
  std::vector<TString> labels;
  for (auto label = texts_.lower_bound(prefix); label != texts_.end() && label->first.StartsWith(prefix); ++label) {
    labels.push_back(label->first);
  }
  return labels;
}

TContentPlace TStringTable::PlaceOf(const TString& label) const {
  const auto found = places_.find(label);
  return found == places_.end() ? TContentPlace() : found->second;
}

std::optional<TString> TStringTable::StoredText(const TString& label) const {
  const auto found = texts_.find(label);
  return found == texts_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<TString> TStringTable::Expand(const TString& label, const Arguments& arguments) const {
  const std::optional<TString> stored = StoredText(label);
  if (!stored) return std::nullopt;
  TString result;
  std::string_view rest = stored->View();
  for (size_t open; (open = rest.find('%')) != kNone;) {
    result += rest.substr(0, open);
    rest.remove_prefix(open + 1);
    const size_t close = rest.find('%');
    if (close == kNone) LogFormat("Non-matched percent (%%) escape found in string %s, '%s'", label, *stored);
    const std::optional<TString> expansion = ExpandToken(rest.substr(0, close), arguments);
    if (!expansion) return std::nullopt;
    result += *expansion;
    if (close != kNone) rest.remove_prefix(close + 1);
  }
  return result += rest;
}

std::optional<TString> TStringTable::ExpandToken(const TString& token, const Arguments& arguments) const {
  if (token.IsEmpty()) return "%";
  if (!IsNumber(token.View())) return StoredText(token);
  const size_t number = token.ToUnsigned();
  if (number < 1 || number > arguments.size()) return std::nullopt;

  const TString& argument = arguments[number - 1];
  if (!argument.StartsWith("%")) return argument;
  if (argument == "%%") return "%";
  if (argument.Length() < 2 || !argument.EndsWith("%")) return std::nullopt;
  return StoredText(argument.Substring(1, argument.Length() - 2));
}

}  // namespace FH50
