#include "engine/core/files/xmlattributes.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace FH50 {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr std::string_view kNameEnd = " \t\r\n=/>";

/// The markup that holds no element, with the text that closes it, in the order the parser tells them apart.
constexpr std::pair<std::string_view, std::string_view> kOtherMarkup[] = {
    {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}, {"</", ">"}};

struct Attribute {
  size_t start = 0;
  size_t end = 0;
  std::string_view name;
};

class TagScanner {
 public:
  explicit TagScanner(std::string_view text) : text_(text) {}

  /// The attributes of the start tag whose name begins at `at`, as far as they are sound; `at` moves past them. The
  /// list is the scanner's own, kept from tag to tag, so that a document of many tags reserves it once.
  const std::vector<Attribute>& Attributes(size_t& at) {
    std::vector<Attribute>& attributes = attributes_;
    attributes.clear();
    at = std::min(text_.find_first_of(kNameEnd, at), text_.size());
    while (true) {
      const size_t start = text_.find_first_not_of(kWhiteSpace, at);
      if (start == text_.npos || text_[start] == '>' || text_[start] == '/') break;
      const size_t nameEnd = std::min(text_.find_first_of(kNameEnd, start), text_.size());
      const size_t equals = text_.find_first_not_of(kWhiteSpace, nameEnd);
      if (nameEnd == start || equals == text_.npos || text_[equals] != '=') break;
      const size_t quote = text_.find_first_not_of(kWhiteSpace, equals + 1);
      if (quote == text_.npos || (text_[quote] != '"' && text_[quote] != '\'')) break;
      const size_t closing = text_.find(text_[quote], quote + 1);
      if (closing == text_.npos) break;
      attributes.push_back({start, closing + 1, text_.substr(start, nameEnd - start)});
      at = closing + 1;
    }
    return attributes;
  }

  /// The line of a position, for positions that only grow.
  int LineOf(size_t at) {
    line_ += static_cast<int>(std::count(text_.begin() + counted_, text_.begin() + at, '\n'));
    counted_ = at;
    return line_;
  }

 private:
  std::string_view text_;
  std::vector<Attribute> attributes_;
  size_t counted_ = 0;
  int line_ = 1;
};

/// Where the markup at `at` holds no element, the position just past it, or npos where nothing closes it; `at` itself
/// where a start tag begins there.
size_t PastOtherMarkup(std::string_view view, size_t at) {
  const auto other = std::find_if(std::begin(kOtherMarkup), std::end(kOtherMarkup),
                                  [&](const auto& markup) { return view.substr(at).starts_with(markup.first); });
  if (other == std::end(kOtherMarkup)) return at;
  const size_t end = view.find(other->second, at + other->first.size());
  return end == view.npos ? view.npos : end + other->second.size();
}

}  // namespace

TAttributeBound FindSurplusAttributes(std::string_view view) {
  TAttributeBound bound;
  TagScanner scanner(view);
  for (size_t at = view.find('<'); at != view.npos; at = view.find('<', at)) {
    const size_t past = PastOtherMarkup(view, at);
    if (past == view.npos) break;
    if (past != at) {
      at = past;
      continue;
    }
    const size_t tag = at++;
    const std::vector<Attribute>& attributes = scanner.Attributes(at);
    if (std::ssize(attributes) <= kReadAttributes) continue;

    const size_t nameEnd = std::min(view.find_first_of(kNameEnd, tag + 1), view.size());
    bound.surplus.push_back({scanner.LineOf(tag), std::string(view.substr(tag + 1, nameEnd - tag - 1)),
                             static_cast<int>(attributes.size())});
    std::unordered_set<std::string_view> names;
    for (size_t index = 0; index < attributes.size(); ++index) {
      const Attribute& attribute = attributes[index];
      if (!names.insert(attribute.name).second && index >= kReadAttributes && bound.repeatedLine == 0) {
        bound.repeatedLine = scanner.LineOf(attribute.start);
        bound.repeatedName = attribute.name;
      }
    }
    bound.blanks.emplace_back(attributes[kReadAttributes].start, attributes.back().end);
  }
  return bound;
}

int DeepestNestingWithEndTags(std::string_view view) {
  int depth = 0;
  int deepest = 0;
  TagScanner scanner(view);
  for (size_t at = view.find('<'); at != view.npos; at = view.find('<', at)) {
    if (view.substr(at).starts_with("</")) {
      --depth;
      ++at;
      continue;
    }
    const size_t past = PastOtherMarkup(view, at);
    if (past == view.npos) break;
    if (past != at) {
      at = past;
      continue;
    }
    ++at;
    scanner.Attributes(at);
    if (view.substr(std::min(at, view.size())).find_first_not_of(kWhiteSpace) == view.npos) break;
    at = view.find_first_not_of(kWhiteSpace, at);
    if (view.substr(at).starts_with("/>")) continue;
    deepest = std::max(deepest, ++depth);
  }
  return deepest;
}

std::string WithoutSurplusAttributes(std::string_view text, const TAttributeBound& bound) {
  std::string blanked(text);
  for (const auto& [start, end] : bound.blanks) {
    for (size_t at = start; at < end; ++at) {
      if (blanked[at] != '\n' && blanked[at] != '\r') blanked[at] = ' ';
    }
  }
  return blanked;
}

}  // namespace FH50
