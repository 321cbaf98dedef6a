#include "framework/hiddenobject/shop/shopentry.h"

const mtIShopEntry* mtIShopEntry::GetChild(int index) const {
  return index >= 0 && index < CountChildren() ? children_[index].get() : nullptr;
}

void mtIShopEntry::AddChild(std::unique_ptr<mtIShopEntry> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

mtIShopEntry* mtIShopEntry::FindEntry(const TString& name) {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (mtIShopEntry* found = child->FindEntry(name)) return found;
  }
  return nullptr;
}

void mtCShopCatalogue::AddEntry(const TString& parentName, std::unique_ptr<mtIShopEntry> entry) {
  if (mtIShopEntry* parent = parentName.IsEmpty() ? this : FindEntry(parentName)) parent->AddChild(std::move(entry));
}
