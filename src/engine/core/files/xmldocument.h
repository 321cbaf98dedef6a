#pragma once

#include <tinyxml2.h>

#include <string_view>

#include "engine/core/base/string.h"

namespace FH50 {

class TFile;

using TiXmlElement = tinyxml2::XMLElement;

/// How deep the elements of a document that have end tags may nest, a top-level one at 1, whether or not anything lies
/// between their tags; an element closed in its own tag, as <a/>, text or a comment may lie one level below the deepest
/// of them. The parser goes no deeper, so that a hostile document cannot exhaust its stack: it counts the document
/// itself as a level, and reads whatever an element holds, its end tag too, one level below it.
inline constexpr int kDeepestElementsWithEndTags = TINYXML2_MAX_ELEMENT_DEPTH - 2;

/// A UTF-8 XML document that is read and written through the engine's files, plain or in the ZXML container. Text
/// keeps its white space. `ErrorDesc` has the reason for a failure. When a name to log is known, a container that
/// unpacks to more than XML packs from is logged with it and the reason, and so is an element whose attributes beyond
/// its first kReadAttributes (xmlattributes.h) are left out.
class TiXmlDocument {
 public:
  /// Replaces the document. Line ends become line feeds.
  bool LoadFile(const TString& name);
  bool LoadFile(TFile* file, const TString& nameToLog = {});
  /// Adds the nodes of `text` after those the document holds.
  bool ParseString(const TString& text, const TString& nameToLog = {});

  /// False unless every byte was written. A byte-order mark that was read is written again.
  bool SaveFile(TFile* file) const;
  TString SaveToString() const;

  /// The first top-level element, of that name if one is given; null when there is none.
  TiXmlElement* FirstChildElement(const char* name = nullptr) { return document_.FirstChildElement(name); }
  const TiXmlElement* FirstChildElement(const char* name = nullptr) const { return document_.FirstChildElement(name); }
  TiXmlElement* RootElement() { return FirstChildElement(); }
  const TiXmlElement* RootElement() const { return FirstChildElement(); }
  /// Appends a top-level element, to be filled with `InsertNewChildElement` and `SetText`.
  TiXmlElement* AddElement(const char* name);

  /// The name last given to `LoadFile`.
  const TString& Value() const { return name_; }
  bool Error() const { return error_.HasText(); }
  const TString& ErrorDesc() const { return error_; }
  /// The line at which parsing failed, and what the parser found there; 0 and empty for a failure of another kind.
  int ErrorLine() const { return errorLine_; }
  const TString& ErrorReason() const { return errorReason_; }

 private:
  bool Parse(tinyxml2::XMLDocument& target, std::string_view text, const TString& nameToLog);
  bool Load(TFile* file, const TString& nameToLog);
  /// For a document whose elements nest deeper than the parser goes.
  bool FailTooDeep(const tinyxml2::XMLDocument& target, std::string_view text);
  bool Fail(const TString& reason);

  tinyxml2::XMLDocument document_;
  TString name_;
  TString error_;
  TString errorReason_;
  int errorLine_ = 0;
};

}  // namespace FH50
