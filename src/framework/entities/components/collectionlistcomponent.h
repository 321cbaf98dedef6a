#pragma once

#include "framework/entities/component.h"

/// Gives an entity an entry on a list of things to find.
class mtCCollectionListComponent final : public ComponentClass<mtCCollectionListComponent> {
 public:
  static constexpr const char* kTypeName = "mtCCollectionListComponent";
  using ComponentClass::ComponentClass;

  /// Whether the first of the entity's collectable components is collected.
  bool FirstEntryFlag() const;
};
