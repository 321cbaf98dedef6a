#include "framework/core/gui/layoutbuilder.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/gui/layoutparser.h"
#include "framework/core/gui/windowelement.h"

namespace {

using FH50::ContentMistake;
using FH50::ReportContentFault;
using FH50::ReportContentMistake;
using FH50::TContentPlace;

/// Far beyond any real screen, and far below what would exhaust the stack.
constexpr int kMaxNesting = 200;
/// A line of the log names no more of the words that are passed over together.
constexpr int kNamedStrayWords = 6;

/// The attributes of the element whose ReadAttributes runs, each with the token that set it last.
struct ElementBeingRead {
  KeyValueTable* attributes = nullptr;
  const LayoutToken* type = nullptr;
  std::map<TString, const LayoutToken*> written;
};

ElementBeingRead* gElementBeingRead = nullptr;

TContentPlace PlaceOf(const LayoutToken& token) { return {token.file, token.line}; }

std::unique_ptr<mtCWindow> CreateWindowOfType(const TString& typeName) {
  const mtTypeId id = ClassNameHash(typeName);
  if (gScreenFactory && gScreenFactory->Has(id)) return gScreenFactory->Create(id);
  return gWindowElementFactory->Create(id);
}

class LayoutBuilder {
 public:
  explicit LayoutBuilder(const ParsedLayout& layout) : layout_(layout) {}

  /// Builds the next element, up to and including its "}". A child's type must be the next token; the top element's
  /// is the first known type name.
  std::unique_ptr<mtCWindow> BuildLayoutElement(bool inputBlocking, int depth) {
    const LayoutToken* type = nullptr;
    std::unique_ptr<mtCWindow> element = depth == 0 ? FindFirstElement(type) : CreateChildElement(type);
    if (!element) return nullptr;
    element->SetInputBlocking(inputBlocking);

    KeyValueTable attributes;
    ElementBeingRead read{&attributes, type, {}};
    std::vector<std::unique_ptr<mtCWindow>> children;
    bool closed = false;
    while (!closed && !AtEnd()) {
      const LayoutToken& token = layout_.tokens[position_];
      if (!token.isAttribute && !IsBrace(token) && depth < kMaxNesting) {
        if (auto child = BuildLayoutElement(false, depth + 1)) children.push_back(std::move(child));
        continue;
      }
      ++position_;
      closed = token.name == "}";
      if (!IsBrace(token)) ApplyAttribute(token, read);
    }
    if (!closed && depth == 0) LogFormat("ERROR: Layout %s: it ends inside an element", layout_.fileName);

    // The element's own pictures come first, so that its children are drawn over them.
    ReadAttributes(*element, read);
    for (auto& child : children) element->AddChild(std::move(child));
    return element;
  }

 private:
  static bool IsBrace(const LayoutToken& token) { return token.name == "{" || token.name == "}"; }

  bool AtEnd() const { return position_ == layout_.tokens.size(); }

  /// A layout of many elements may hold a mistake in each: the first few of each kind are named (FH50::TFaultScope).
  template <typename... Arguments>
  static void Complain(const LayoutToken& token, const char* format, const Arguments&... arguments) {
    ReportContentFault(ContentMistake::kError, PlaceOf(token), format, arguments...);
  }

  /// Skips everything up to the first known type name; an unknown one there is passed over alone.
  std::unique_ptr<mtCWindow> FindFirstElement(const LayoutToken*& type) {
    while (!AtEnd()) {
      const LayoutToken& token = layout_.tokens[position_++];
      if (token.isAttribute || IsBrace(token)) continue;
      type = &token;
      if (auto element = CreateWindowOfType(token.name)) return element;
      Complain(token, "\"%s\" is no type of element or screen", token.name);
    }
    return nullptr;
  }

  /// The element of the type name at the position. An unknown name inside a block is a misspelt type when its own
  /// attributes and "}" follow it: that block is left out, so that the element around it keeps its attributes and its
  /// end. Any other unknown name is a stray word, such as a note glued to a value, and the search goes on from it to
  /// the next known type name, which makes the child.
  std::unique_ptr<mtCWindow> CreateChildElement(const LayoutToken*& type) {
    type = &layout_.tokens[position_++];
    if (auto element = CreateWindowOfType(type->name)) return element;
    if (const size_t end = EndOfOwnBlock(position_); end != 0) {
      Complain(*type, "\"%s\" is no type of element or screen, so it is left out up to its \"}\"", type->name);
      position_ = end;
      return nullptr;
    }
    const LayoutToken& first = *type;
    TString passedOver = first.name;
    int words = 1;
    std::unique_ptr<mtCWindow> element;
    while (!element && !AtEnd()) {
      const LayoutToken& token = layout_.tokens[position_++];
      if (token.isAttribute || token.name == "{") continue;
      type = &token;
      element = CreateWindowOfType(token.name);
      if (!element && ++words <= kNamedStrayWords) passedOver += " " + token.name;
    }
    if (words > kNamedStrayWords) passedOver += " ...";
    Complain(first, "\"%s\" is no type of element or screen, so it is passed over up to the next type name",
             passedOver);
    return element;
  }

  /// Just past the "}" that ends the attributes after the position, when at least one attribute or "{" comes before
  /// it and no other name; otherwise 0.
  size_t EndOfOwnBlock(size_t position) const {
    bool hasBlock = false;
    for (; position < layout_.tokens.size(); ++position) {
      const LayoutToken& token = layout_.tokens[position];
      if (token.name == "}") return hasBlock ? position + 1 : 0;
      if (!token.isAttribute && token.name != "{") return 0;
      hasBlock = true;
    }
    return 0;
  }

  void ApplyAttribute(const LayoutToken& token, ElementBeingRead& read) const {
    KeyValueTable& attributes = *read.attributes;
    if (!token.isAttribute) {
      Complain(token, "\"%s\" is too deeply nested", token.name);
    } else if (token.name != "styleUse") {
      SetTableValue(attributes, token.name, token.value);
      read.written.insert_or_assign(token.name, &token);
    } else if (const auto style = layout_.styles.find(token.value); style != layout_.styles.end()) {
      MergeTable(attributes, style->second);
    } else {
      Complain(token, "there is no style \"%s\"", token.value);
    }
  }

  /// Hands the attributes to the element, and names those of its own block that it did not read as it should.
  static void ReadAttributes(mtCWindow& element, ElementBeingRead& read) {
    const TableReadAudit audit(*read.attributes);
    ElementBeingRead* outer = std::exchange(gElementBeingRead, &read);
    element.ReadAttributes(*read.attributes);
    gElementBeingRead = outer;

    for (const auto& [key, token] : read.written) {
      const auto how = audit.GetReads().find(key);
      if (how == audit.GetReads().end()) {
        ReportContentFault(ContentMistake::kWarning, PlaceOf(*token), "%s does not read %s here, so it has no effect",
                           read.type->name, key);
      } else {
        ReportMisreadValue(PlaceOf(*token), key, token->value, how->second);
      }
    }
  }

  const ParsedLayout& layout_;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<mtCWindow> BuildLayout(const ParsedLayout& layout, bool inputBlocking) {
  const FH50::TFaultScope faults(layout.fileName);
  auto top = LayoutBuilder(layout).BuildLayoutElement(inputBlocking, 0);
  if (!top) LogFormat("ERROR: Layout %s: there is no element to build", layout.fileName);
  return top;
}

void ReportAttributeMistake(ContentMistake kind, const KeyValueTable& attributes, const TString& key,
                            const TString& what) {
  const ElementBeingRead* read = gElementBeingRead;
  if (!read || read->attributes != &attributes) {
    LogFormat("%s: %s: %s", kind == ContentMistake::kError ? "ERROR" : "Warning", key, what);
    return;
  }
  const auto written = read->written.find(key);
  const LayoutToken& token = written != read->written.end() ? *written->second : *read->type;
  // Each attribute of each type of element is a kind of its own; the names are those of the program, without "%".
  const std::string level = kind == ContentMistake::kError ? "ERROR: " : "Warning: ";
  if (!FH50::TFaultScope::Names(level + std::string(read->type->name.View()) + " " + std::string(key.View()) +
                                ": %s")) {
    return;
  }
  ReportContentMistake(kind, PlaceOf(token), TStringFormat::Format("%s %s: %s", read->type->name, key, what));
}

TContentPlace GetPlaceOfElementBeingRead() {
  return gElementBeingRead ? PlaceOf(*gElementBeingRead->type) : TContentPlace();
}
