#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/entities/component.h"

class mtCNameComponent;
class mtCSpriteComponent;

/// A set of components, at most one of each class, which are walked in ascending type id.
class mtIEntity {
 public:
  using Components = std::map<mtTypeId, std::unique_ptr<mtIComponent>>;

  virtual ~mtIEntity() = default;

  /// A component of a class that the entity already has is dropped.
  void AddComponent(std::unique_ptr<mtIComponent> component);
  const Components& GetComponents() const { return components_; }
  /// Null when there is none.
  mtIComponent* GetComponent(mtTypeId id) const;

  template <typename Component>
  Component* GetComponent() const {
    return static_cast<Component*>(GetComponent(Component::GetTypeId()));
  }

  template <typename Component>
  void RemoveComponent() {
    components_.erase(Component::GetTypeId());
  }

  template <typename Interface>
  std::vector<Interface*> GetComponentsImplementing() const {
    std::vector<Interface*> found;
    for (const auto& entry : components_) {
      if (auto* component = dynamic_cast<Interface*>(entry.second.get())) found.push_back(component);
    }
    return found;
  }

  /// The first component that is an `Interface`; null when there is none.
  template <typename Interface>
  Interface* FindComponent() const {
    for (const auto& entry : components_) {
      if (auto* component = dynamic_cast<Interface*>(entry.second.get())) return component;
    }
    return nullptr;
  }

 private:
  Components components_;
};

/// An object of a scene. Every entity in a group has a name and a sprite component.
class mtCHOGEntity final : public mtIEntity {
 public:
  mtCNameComponent& Name() const;
  mtCSpriteComponent& Sprite() const;
};

using EntityList = std::vector<mtCHOGEntity*>;

/// The full name, such as "HDN-compass".
const TString& GetEntityName(const mtCHOGEntity& entity);
/// What the player reads: the string table's text for the short name.
TString GetEntityDisplayName(const mtCHOGEntity& entity);

/// The centre of the entity's picture, from the centre of the scene.
mtPoint GetEntityPosition(const mtCHOGEntity& entity);
/// The same with the scene's zoom and scrolling applied.
mtPoint GetEntityWorldPosition(const mtCHOGEntity& entity);
/// Moves all that the entity shows.
void SetEntityPosition(mtCHOGEntity& entity, const mtPoint& position);
void MoveEntityToEntity(mtCHOGEntity& entity, const mtCHOGEntity& target);
/// Shows or hides all that the entity shows.
void SetEntityVisible(mtCHOGEntity& entity, bool visible);

/// Shows the entity if it takes part in the act and has not been taken away. Tutorial steps show themselves.
void RefreshEntity(mtCHOGEntity& entity, int act);

/// Whether the entity takes part in the scene during that act.
bool IsEntityInAct(const mtCHOGEntity& entity, int act);
/// Whether the entity takes part in the act and is not concealed: what the game plays with, and the scene check too.
bool IsEntityInPlay(const mtCHOGEntity& entity, int act);
/// Whether the entity is an object that still waits to be found. Hot objects and tutorial steps never are.
bool IsEntityCollectableNow(const mtCHOGEntity& entity, int act);
bool IsMiniGameEntityInAct(int act, const mtCHOGEntity& entity);

/// A test for mtCEntityGroup::FindFirst.
struct FncEntityNameMatch {
  bool operator()(const mtCHOGEntity& entity) const { return GetEntityName(entity) == name; }

  TString name;
};
