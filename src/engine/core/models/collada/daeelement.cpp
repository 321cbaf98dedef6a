#include "engine/core/models/collada/daeelement.h"

#include "engine/core/base/log.h"
#include "engine/core/models/collada/daetext.h"

namespace FH50 {

std::vector<TDaeElement> TDaeElement::Children(const char* name) const {
  std::vector<TDaeElement> children;
  for (const TiXmlElement* child = Child(name).element_; child; child = child->NextSiblingElement(name)) {
    children.emplace_back(child);
  }
  return children;
}

std::vector<TDaeElement> TDaeElement::Grandchildren(const char* parent, const char* name) const {
  std::vector<TDaeElement> items;
  for (const TDaeElement each : Children(parent)) {
    for (const TDaeElement item : each.Children(name)) items.push_back(item);
  }
  return items;
}

TDaeElement TDaeElement::Input(const char* semantic) const {
  TDaeElement last;
  for (const TDaeElement input : Children("input")) {
    if (input.Attribute("semantic") == semantic) last = input;
  }
  return last;
}

std::optional<int> TDaeElement::IntAttribute(const char* name) const {
  const TString text = Attribute(name);
  return text.IsEmpty() ? 0 : ParseInt(text.View());
}

std::string_view TDaeElement::Text() const {
  const char* text = element_ ? element_->GetText() : nullptr;
  return text ? text : "";
}

}  // namespace FH50
