#include "framework/hiddenobject/shop/catalogueparser.h"

namespace {

constexpr const char* kIconPrefixKey = "iconFilesBase";

TString GetEntryValue(const KeyValueTable& file, int entry, const char* key) {
  return GetTableString(file, TStringFormat::Format("entry%d%s", entry, key));
}

TString GetPictureName(const KeyValueTable& file, const char* prefixKey, const TString& name) {
  return TStringFormat::Format("%s%s.png", GetTableString(file, prefixKey), name);
}

std::unique_ptr<mtCShopItem> ReadItem(const KeyValueTable& file, int entry) {
  const TString name = GetEntryValue(file, entry, "itemName");
  const mtCShopItem::Purchase purchase = {
      .cost = ParseInt(GetEntryValue(file, entry, "itemCost")),
      .action = GetEntryValue(file, entry, "purchaseAction"),
      .parameter1 = GetEntryValue(file, entry, "purchaseParam1"),
      .parameter2 = GetEntryValue(file, entry, "purchaseParam2"),
  };
  return std::make_unique<mtCShopItem>(name, GetPictureName(file, kIconPrefixKey, name),
                                       GetPictureName(file, "largeImageFilesBase", name), purchase);
}

}  // namespace

std::unique_ptr<mtCShopCatalogue> mtCCatalogueParserVarTable::Parse(const TString& fileName) {
  auto root = std::make_unique<mtCShopCatalogue>();
  KeyValueTable file;
  LoadKeyValueTable(file, fileName);
  openFiles_ = {fileName};
  ReadEntries(*root, {}, file);
  return root;
}

void mtCCatalogueParserVarTable::ReadEntries(mtCShopCatalogue& root, const TString& parentName,
                                             const KeyValueTable& file) {
  for (int entry = 0;; ++entry) {
    const TString type = GetEntryValue(file, entry, "type");
    if (type.IsEmpty()) return;
    if (type == "category") ReadCategory(root, parentName, GetEntryValue(file, entry, "categoryFile"));
    if (type == "item") root.AddEntry(parentName, ReadItem(file, entry));
  }
}

void mtCCatalogueParserVarTable::ReadCategory(mtCShopCatalogue& root, const TString& parentName,
                                              const TString& fileName) {
  if (!openFiles_.insert(fileName).second) {
    LogFormat("ERROR: the shop category %s contains itself", fileName);
    return;
  }
  KeyValueTable file;
  LoadKeyValueTable(file, fileName);
  const TString name = GetTableString(file, "categoryName");
  root.AddEntry(parentName, std::make_unique<mtCShopCategory>(name, GetPictureName(file, kIconPrefixKey, name)));
  ReadEntries(root, name, file);
  openFiles_.erase(fileName);
}
