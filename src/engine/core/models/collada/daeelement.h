#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/string.h"
#include "engine/core/files/xmldocument.h"

namespace FH50 {

/// An element of a Collada document, or the lack of one. A missing element has no children, and a missing attribute
/// or text is empty, so a path through the document needs no checks on the way.
class TDaeElement {
 public:
  TDaeElement(const TiXmlElement* element = nullptr) : element_(element) {}

  explicit operator bool() const { return element_ != nullptr; }
  bool operator==(const TDaeElement&) const = default;

  /// The first of that name.
  TDaeElement Child(const char* name) const { return element_ ? element_->FirstChildElement(name) : nullptr; }
  std::vector<TDaeElement> Children(const char* name) const;
  /// The `name` children of every `parent` child, such as the items of all libraries of one kind.
  std::vector<TDaeElement> Grandchildren(const char* parent, const char* name) const;
  /// The last "input" child with that semantic.
  TDaeElement Input(const char* semantic) const;

  std::string_view Name() const { return element_ ? element_->Name() : ""; }
  std::string_view Text() const;
  TString Attribute(const char* name) const { return element_ ? element_->Attribute(name) : nullptr; }
  /// 0 when the attribute is absent; nothing when it is no integer.
  std::optional<int> IntAttribute(const char* name) const;
  TString Id() const { return Attribute("id"); }
  /// The identifier that an attribute such as url="#body" points at.
  TString Reference(const char* name) const { return Attribute(name).Substring(1); }

 private:
  const TiXmlElement* element_;
};

/// Logs what is wrong with a document: `what`, a format, with its arguments. A file names the first few of each kind
/// (TFaultScope, FaultKind). Returns false, for the step that gives up.
template <typename... Arguments>
bool LogDaeError(const TString& fileName, std::string_view what, const Arguments&... arguments) {
  const std::string format = "ERROR: Collada File %s: " + std::string(what);
  if (TFaultScope::Names(FaultKind(format, fileName, arguments...))) {
    LogMessage(TStringFormat::Format(TString(format), fileName, arguments...));
  }
  return false;
}

}  // namespace FH50
