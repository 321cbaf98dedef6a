#include "engine/core/files/xmldocument.h"

#include <optional>
#include <string>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/faulttally.h"
#include "engine/core/base/format.h"
#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filestream.h"
#include "engine/core/files/xmlattributes.h"
#include "engine/core/files/zxml.h"

namespace FH50 {
namespace {

constexpr char kCannotOpen[] = "Failed to open file";
constexpr char kEmpty[] = "Error document empty.";

/// In place, as the text only shrinks.
void TurnLineEndsIntoLineFeeds(std::string& text) {
  size_t length = 0;
  char previous = 0;
  for (const char byte : text) {
    if (byte != '\n' || previous != '\r') text[length++] = byte == '\r' ? '\n' : byte;
    previous = byte;
  }
  text.resize(length);
}

}  // namespace

bool TiXmlDocument::LoadFile(const TString& name) {
  name_ = name;
  return Load(OpenFile(name).get(), name);
}

bool TiXmlDocument::LoadFile(TFile* file, const TString& nameToLog) { return Load(file, nameToLog); }

bool TiXmlDocument::Load(TFile* file, const TString& nameToLog) {
  if (!file) return Fail(kCannotOpen);
  document_.Clear();
  if (file->Length() == 0) return Fail(kEmpty);
  // The file's bytes go before the text is parsed, as the parser keeps a copy of its own.
  std::optional<TXmlText> xml;
  if (const std::optional<TBytes> bytes = file->ReadAll()) xml = UnpackXml(*bytes);
  if (!xml) return Fail(kCannotOpen);
  const std::string& refusal = xml->refusal.empty() ? xml->damage : xml->refusal;
  if (refusal.empty()) {
    TurnLineEndsIntoLineFeeds(xml->text);
    return Parse(document_, xml->text, nameToLog);
  }
  if (nameToLog.HasText()) LogFormat("ERROR: the compressed XML document %s cannot be read: %s", nameToLog, refusal);
  return Fail(TStringFormat::Format("%s: %s", kCannotOpen, refusal));
}

bool TiXmlDocument::ParseString(const TString& text, const TString& nameToLog) {
  if (document_.NoChildren()) return Parse(document_, text.View(), nameToLog);
  // The library's parser starts from an empty document, so the new nodes are parsed apart and copied in.
  tinyxml2::XMLDocument addition;
  if (!Parse(addition, text.View(), nameToLog)) return false;
  for (const tinyxml2::XMLNode* node = addition.FirstChild(); node; node = node->NextSibling()) {
    document_.InsertEndChild(node->DeepClone(&document_));
  }
  return true;
}

bool TiXmlDocument::SaveFile(TFile* file) const {
  tinyxml2::XMLPrinter printer;
  document_.Print(&printer);
  return file && FilePuts(file, printer.CStr());
}

TString TiXmlDocument::SaveToString() const {
  TFile buffer;
  buffer.Open("buffer:", TFileMode::kWrite);
  SaveFile(&buffer);
  return buffer.GetText();
}

TiXmlElement* TiXmlDocument::AddElement(const char* name) {
  return document_.InsertEndChild(document_.NewElement(name))->ToElement();
}

bool TiXmlDocument::Parse(tinyxml2::XMLDocument& target, std::string_view text, const TString& nameToLog) {
  error_ = {};
  errorReason_ = {};
  errorLine_ = 0;
  const TAttributeBound bound = FindSurplusAttributes(text);
  const std::optional<TFaultScope> faults =
      nameToLog.HasText() ? std::make_optional<TFaultScope>(nameToLog) : std::nullopt;
  for (const TSurplusAttributes& element : bound.surplus) {
    if (nameToLog.IsEmpty()) break;
    ReportContentFault(ContentMistake::kWarning, {nameToLog, element.line},
                       "the element <%s> has %d attributes; only its first %d are read", TString(element.element),
                       element.attributes, kReadAttributes);
  }
  if (bound.repeatedLine > 0) {
    const char* name = tinyxml2::XMLDocument::ErrorIDToName(tinyxml2::XML_ERROR_PARSING_ATTRIBUTE);
    Fail(TStringFormat::Format("%s in line %d", name, bound.repeatedLine));
    errorLine_ = bound.repeatedLine;
    errorReason_ = TStringFormat::Format("%s, at the attribute %s given twice", name, TString(bound.repeatedName));
    return false;
  }
  const std::string blanked = bound.blanks.empty() ? std::string() : WithoutSurplusAttributes(text, bound);
  if (!bound.blanks.empty()) text = blanked;
  const tinyxml2::XMLError result = target.Parse(text.data(), text.size());
  if (result == tinyxml2::XML_SUCCESS) return true;
  if (result == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) return Fail(kEmpty);
  if (result == tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED) return FailTooDeep(target, text);
  Fail(TStringFormat::Format("%s in line %d", target.ErrorName(), target.ErrorLineNum()));
  errorLine_ = target.ErrorLineNum();
  // The parser's own text ends with what it found, after the line number.
  const std::string_view detail = target.ErrorStr();
  const size_t found = detail.find(": ", detail.find("Line number="));
  errorReason_ = found == std::string_view::npos
                     ? TString(target.ErrorName())
                     : TStringFormat::Format("%s, at %s", target.ErrorName(), TString(detail.substr(found + 2)));
  return false;
}

bool TiXmlDocument::FailTooDeep(const tinyxml2::XMLDocument& target, std::string_view text) {
  const TString why = TStringFormat::Format(
      "its elements with end tags nest %d deep, deeper than the %d levels of such elements that the XML parser reads",
      DeepestNestingWithEndTags(text), kDeepestElementsWithEndTags);
  Fail(TStringFormat::Format("%s in line %d: %s", target.ErrorName(), target.ErrorLineNum(), why));
  errorLine_ = target.ErrorLineNum();
  errorReason_ = TStringFormat::Format("%s, as %s", target.ErrorName(), why);
  return false;
}

bool TiXmlDocument::Fail(const TString& reason) {
  error_ = reason;
  errorReason_ = {};
  errorLine_ = 0;
  return false;
}

}  // namespace FH50
