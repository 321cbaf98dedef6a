#pragma once

#include <memory>
#include <set>

#include "framework/hiddenobject/shop/shopentry.h"
#include "framework/platform/files/keyvaluetable.h"

/// Reads the shop's catalogue.
class mtICatalogueParser {
 public:
  virtual ~mtICatalogueParser() = default;

  /// Never null: a file that cannot be read gives an empty catalogue.
  virtual std::unique_ptr<mtCShopCatalogue> Parse(const TString& fileName) = 0;
};

/// Reads a catalogue from key/value files: one for the top level, and one for each category.
///
///     categoryName = "tools",
///     iconFilesBase = "shop/icons/",
///     largeImageFilesBase = "shop/large/",
///     entry0type = "category",
///     entry0categoryFile = "shop/lamps.txt",
///     entry1type = "item",
///     entry1itemName = "spade",
///     entry1itemCost = 25,
///     entry1purchaseAction = "give",
///
/// Only a category's file has a name, and the two prefixes hold for their own file only. An item may also have
/// "entry1purchaseParam1" and "entry1purchaseParam2". The list ends at the first number without a type. A category
/// whose file contains itself is logged and left out.
class mtCCatalogueParserVarTable final : public mtICatalogueParser {
 public:
  std::unique_ptr<mtCShopCatalogue> Parse(const TString& fileName) override;

 private:
  void ReadEntries(mtCShopCatalogue& root, const TString& parentName, const KeyValueTable& file);
  void ReadCategory(mtCShopCatalogue& root, const TString& parentName, const TString& fileName);

  std::set<TString> openFiles_;
};
