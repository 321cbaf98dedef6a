#pragma once

#include "framework/entities/entityfactory.h"
#include "title/scene/bonusitems.h"

/// Builds every bonus item but trash as a listed one ("BNSL-"), so that it has an entry to fly to. The entity still
/// gets its name from the scene file.
class CGameSpecificEntityFactory final : public mtCHOGEntityFactory {
 public:
  std::unique_ptr<mtCHOGEntity> CreateEntity(const TString& name) const override {
    TString kind = name;
    if (name.StartsWith(kBonusPrefix) && !IsTrashName(name)) kind.Replace(kBonusPrefix, "BNSL-");
    return mtCHOGEntityFactory::CreateEntity(kind);
  }
};
