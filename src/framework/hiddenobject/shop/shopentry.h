#pragma once

#include <memory>
#include <vector>

#include "framework/platform/types.h"

/// A node of the shop's catalogue: the root, a category or an item. It owns the entries below it.
class mtIShopEntry {
 public:
  mtIShopEntry(const mtIShopEntry&) = delete;
  mtIShopEntry& operator=(const mtIShopEntry&) = delete;
  virtual ~mtIShopEntry() = default;

  const TString& GetName() const { return name_; }
  /// The picture of the entry's button.
  const TString& GetIconFile() const { return iconFile_; }
  // Labels of the string table; empty where the kind of entry has no such text.
  virtual TString GetTitleKey() const { return {}; }
  virtual TString GetDescriptionKey() const { return {}; }

  /// Null for the root.
  const mtIShopEntry* GetParent() const { return parent_; }
  int CountChildren() const { return static_cast<int>(children_.size()); }
  /// Null for an index out of range.
  const mtIShopEntry* GetChild(int index) const;
  void AddChild(std::unique_ptr<mtIShopEntry> child);
  /// The first entry of that name below this one, depth first; null when there is none.
  mtIShopEntry* FindEntry(const TString& name);

 protected:
  mtIShopEntry(TString name, TString iconFile) : name_(std::move(name)), iconFile_(std::move(iconFile)) {}

 private:
  TString name_;
  TString iconFile_;
  const mtIShopEntry* parent_ = nullptr;
  std::vector<std::unique_ptr<mtIShopEntry>> children_;
};

class mtCShopCatalogue final : public mtIShopEntry {
 public:
  mtCShopCatalogue() : mtIShopEntry({}, {}) {}

  /// Places the entry under the first one named `parentName`, or at the top when that is empty. Without such a
  /// parent the entry is dropped.
  void AddEntry(const TString& parentName, std::unique_ptr<mtIShopEntry> entry);
};

class mtCShopCategory final : public mtIShopEntry {
 public:
  mtCShopCategory(TString name, TString iconFile) : mtIShopEntry(std::move(name), std::move(iconFile)) {}

  TString GetTitleKey() const override { return "shopCat_" + GetName(); }
};

class mtCShopItem final : public mtIShopEntry {
 public:
  /// What buying the item takes and does.
  struct Purchase {
    int cost = 0;
    TString action;  ///< Its name at the purchase manager.
    TString parameter1;
    TString parameter2;
  };

  mtCShopItem(TString name, TString iconFile, TString largeImageFile, Purchase purchase)
      : mtIShopEntry(std::move(name), std::move(iconFile)),
        largeImageFile_(std::move(largeImageFile)),
        purchase_(std::move(purchase)) {}

  TString GetTitleKey() const override { return "shopItem_" + GetName(); }
  TString GetDescriptionKey() const override { return "shopDesc_" + GetName(); }
  const TString& GetLargeImageFile() const { return largeImageFile_; }
  const Purchase& GetPurchase() const { return purchase_; }

 private:
  TString largeImageFile_;
  Purchase purchase_;
};
