#pragma once

#include <memory>

#include "framework/core/typeid.h"
#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/input/cursor.h"
#include "framework/platform/types.h"

class mtCHOGEntity;
class mtISpriteBase;

/// One aspect of an entity: its name, its picture, that it can be collected.
///
/// A new entity's components get Init, then PostInit, then InitLua. A restored entity's get Load, Init, PostInit and,
/// once the whole scene is back, PostLoad.
class mtIComponent {
 public:
  explicit mtIComponent(mtCHOGEntity& owner) : owner_(owner) {}
  mtIComponent(const mtIComponent&) = delete;
  mtIComponent& operator=(const mtIComponent&) = delete;
  virtual ~mtIComponent() = default;

  mtCHOGEntity& GetOwner() const { return owner_; }
  virtual mtTypeId GetComponentTypeId() const = 0;
  /// A fresh component of the same class. No state is copied.
  virtual std::unique_ptr<mtIComponent> Clone(mtCHOGEntity& owner) const = 0;

  /// Sets the component up from its entity's name and parameters.
  virtual void Init() {}
  /// For what needs the entity's other components to be set up.
  virtual void PostInit() {}
  /// Reads the settings that hold for the whole scene.
  virtual void InitLua(const KeyValueTable& /*scene*/) {}
  virtual void Update(int /*elapsedMs*/) {}

  /// Appends whole lines, without tabs.
  virtual void Save(TString& /*text*/) {}
  /// Takes exactly the lines that Save wrote off the front of `reader`.
  virtual void Load(TString& /*reader*/) {}
  virtual void PostLoad() {}

  /// Whether an entity with this component makes sense without a picture file.
  virtual bool WorksWithoutPicture() const { return false; }

 private:
  mtCHOGEntity& owner_;
};

/// A component that puts something on the screen.
class mtISceneComponent : public mtIComponent {
 public:
  using mtIComponent::mtIComponent;

  virtual void SetDrawOrder(int order) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual mtPoint GetPosition() const = 0;
  virtual void SetPosition(const mtPoint& position) = 0;
  virtual void AttachToParent(std::shared_ptr<mtISpriteBase> parent) = 0;
  virtual void DetachFromParent() = 0;
};

/// The cursor that an entity shows: the kind that lies `offset` places after `kind`.
struct mtHoverCursor {
  CursorKind kind = CursorKind::kDefault;
  int offset = 0;
};

/// A component that makes its entity answer the pointer. The pointer passes through all other entities.
class mtIMouseOverComponent : public mtIComponent {
 public:
  using mtIComponent::mtIComponent;

  /// Whether the point, in scene units, lies on an opaque pixel of the entity's visible picture.
  virtual bool HitTest(const mtPoint& point) const { return IsOnShape(point); }
  /// Whether the point lies where the entity's picture takes the pointer, whatever the state of the entity: the rule
  /// beneath every HitTest, which the scene check asks of the states that it imagines.
  bool IsOnShape(const mtPoint& point) const;
  /// Answers whether the click was used.
  virtual bool OnClick() = 0;
  /// Answers whether the cursor changes over the entity.
  virtual bool OnMouseOver() const { return true; }
  virtual mtHoverCursor GetHoverCursor() const { return {}; }
};

/// Gives the class `Derived`, which declares `kTypeName`, its identity. Type ids are saved with a scene, so a
/// component's `kTypeName` can never change.
template <typename Derived, typename Base = mtIComponent>
class ComponentClass : public Base {
 public:
  explicit ComponentClass(mtCHOGEntity& owner) : Base(owner) {}

  static constexpr mtTypeId GetTypeId() { return TypeIdOf<Derived>(); }
  mtTypeId GetComponentTypeId() const final { return GetTypeId(); }
  std::unique_ptr<mtIComponent> Clone(mtCHOGEntity& owner) const final { return std::make_unique<Derived>(owner); }
};
