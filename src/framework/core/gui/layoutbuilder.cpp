#include "framework/core/gui/layoutbuilder.h"

#include <utility>
#include <vector>

#include "framework/core/gui/layoutparser.h"
#include "framework/core/gui/windowelement.h"

namespace {

/// Far beyond any real screen, and far below what would exhaust the stack.
constexpr int kMaxNesting = 200;

std::unique_ptr<mtCWindow> CreateWindowOfType(const TString& typeName) {
  const mtTypeId id = ClassNameHash(typeName);
  if (gScreenFactory && gScreenFactory->Has(id)) return gScreenFactory->Create(id);
  return gWindowElementFactory->Create(id);
}

class LayoutBuilder {
 public:
  explicit LayoutBuilder(const ParsedLayout& layout) : layout_(layout) {}

  /// Builds the next element, up to and including its "}".
  std::unique_ptr<mtCWindow> BuildLayoutElement(bool inputBlocking, int depth) {
    std::unique_ptr<mtCWindow> element = CreateNextElement();
    if (!element) return nullptr;
    element->SetInputBlocking(inputBlocking);

    KeyValueTable attributes;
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
      if (!IsBrace(token)) ApplyAttribute(token, attributes);
    }
    if (!closed && depth == 0) LogFormat("ERROR: Layout %s: it ends inside an element", layout_.fileName);

    // The element's own pictures come first, so that its children are drawn over them.
    element->ReadAttributes(attributes);
    for (auto& child : children) element->AddChild(std::move(child));
    return element;
  }

 private:
  static bool IsBrace(const LayoutToken& token) { return token.name == "{" || token.name == "}"; }

  bool AtEnd() const { return position_ == layout_.tokens.size(); }

  void Complain(const char* reason, const TString& word) const {
    LogFormat("ERROR: Layout %s: %s \"%s\"", layout_.fileName, reason, word);
  }

  /// Skips everything up to the next known type name.
  std::unique_ptr<mtCWindow> CreateNextElement() {
    while (!AtEnd()) {
      const LayoutToken& token = layout_.tokens[position_++];
      if (token.isAttribute || IsBrace(token)) continue;
      if (auto element = CreateWindowOfType(token.name)) return element;
      Complain("unknown type", token.name);
    }
    return nullptr;
  }

  void ApplyAttribute(const LayoutToken& token, KeyValueTable& attributes) const {
    if (!token.isAttribute) {
      Complain("too deeply nested", token.name);
    } else if (token.name != "styleUse") {
      SetTableValue(attributes, token.name, token.value);
    } else if (const auto style = layout_.styles.find(token.value); style != layout_.styles.end()) {
      MergeTable(attributes, style->second);
    } else {
      Complain("unknown style", token.value);
    }
  }

  const ParsedLayout& layout_;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<mtCWindow> BuildLayout(const ParsedLayout& layout, bool inputBlocking) {
  auto top = LayoutBuilder(layout).BuildLayoutElement(inputBlocking, 0);
  if (!top) LogFormat("ERROR: Layout %s: there is no element to build", layout.fileName);
  return top;
}
