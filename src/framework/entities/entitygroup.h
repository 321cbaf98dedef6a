#pragma once

#include <functional>
#include <memory>

#include "framework/entities/entity.h"

class mtIEmptySprite;

/// The entities that are on the screen together: the scene itself (group 0) or one of its sub-scenes.
class mtCEntityGroup {
 public:
  /// The draw order of what lies above every entity: sparkles and markers.
  static constexpr int kEffectDrawOrder = 1000;

  mtCEntityGroup(int id, mtISpriteBase& parent);
  ~mtCEntityGroup();

  int GetId() const { return id_; }
  const std::shared_ptr<mtIEmptySprite>& GetRootSprite() const { return root_; }

  /// In the order in which they were added.
  const std::vector<std::unique_ptr<mtCHOGEntity>>& GetOriginalOrder() const { return originalOrder_; }

  /// Puts the entity in front of the others.
  mtCHOGEntity& Add(std::unique_ptr<mtCHOGEntity> entity);
  /// Hangs what the entity shows under the group's root sprite.
  void AttachEntity(mtCHOGEntity& entity);

  // The action must not reorder the group.
  void ForEach(const std::function<void(mtCHOGEntity&)>& action) const;
  void ForEachReverse(const std::function<void(mtCHOGEntity&)>& action) const;
  /// The rearmost and the frontmost entity that passes the test; null when none does.
  mtCHOGEntity* FindFirst(const std::function<bool(mtCHOGEntity&)>& test) const;
  mtCHOGEntity* FindLast(const std::function<bool(mtCHOGEntity&)>& test) const;

  /// The entities that have a component which is an `Interface`, back to front.
  template <typename Interface>
  EntityList GetEntitiesWith() const {
    EntityList found = entities_;
    std::erase_if(found, [](const mtCHOGEntity* entity) { return !entity->FindComponent<Interface>(); });
    return found;
  }

  // These three refresh the draw order.

  /// Behind every entity that answers the pointer, but still in front of the background.
  void MoveToBack(mtCHOGEntity& entity);
  void MoveToFront(mtCHOGEntity& entity);
  /// Back to the order in which the entities were added.
  void RestoreOriginalOrder();
  void RefreshDrawOrder();

  /// Couples each rotate piece to the next one, and the last to the first.
  void LinkRotateComponents();

 private:
  int id_;
  std::shared_ptr<mtIEmptySprite> root_;
  std::vector<std::unique_ptr<mtCHOGEntity>> originalOrder_;
  EntityList entities_;
};

using EntityGroups = std::vector<std::unique_ptr<mtCEntityGroup>>;
