#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "framework/entities/entity.h"
#include "framework/platform/service.h"

/// Makes the entity for a scene object. Its components are not set up yet, and it does not know its name.
class mtIEntityFactory {
 public:
  virtual ~mtIEntityFactory() = default;

  /// Without components, for a saved state to fill.
  virtual std::unique_ptr<mtCHOGEntity> CreateEmptyEntity() const = 0;
  /// With the components that the name's prefix stands for.
  virtual std::unique_ptr<mtCHOGEntity> CreateEntity(const TString& name) const = 0;
  /// With those components, besides a name and a sprite.
  virtual std::unique_ptr<mtCHOGEntity> BuildEntity(std::span<const mtTypeId> components) const = 0;
  /// The prefix that the name begins with in other capitals ("HDN-" of "hdn-guitar"), which leaves it scenery; empty
  /// where the name has a prefix as it is written, or none.
  virtual TString FindPrefixInOtherCapitals(const TString& name) const = 0;
};

/// Knows the prefixes of docs/content/scenes.md. An object with none of them is scenery.
class mtCHOGEntityFactory : public mtIEntityFactory {
 public:
  mtCHOGEntityFactory();

  std::unique_ptr<mtCHOGEntity> CreateEmptyEntity() const override;
  std::unique_ptr<mtCHOGEntity> CreateEntity(const TString& name) const override;
  std::unique_ptr<mtCHOGEntity> BuildEntity(std::span<const mtTypeId> components) const override;
  TString FindPrefixInOtherCapitals(const TString& name) const override;

 private:
  std::map<TString, std::vector<mtTypeId>> componentsByPrefix_;
};

inline Service<mtIEntityFactory> gEntityFactory;
