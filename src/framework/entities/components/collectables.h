#pragma once

#include "framework/entities/components/collectablecomponent.h"

/// An object to find.
class mtCHiddenComponent final : public ComponentClass<mtCHiddenComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCHiddenComponent";
  using ComponentClass::ComponentClass;

  /// A changing cursor would give it away.
  bool OnMouseOver() const override { return false; }

 protected:
  void OnCollect() override;
};

/// An extra that the player may find but does not need to.
class mtCBonusComponent final : public ComponentClass<mtCBonusComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCBonusComponent";
  using ComponentClass::ComponentClass;

  bool OnMouseOver() const override { return false; }
};

/// An item that goes into the inventory. With the parameter "instant=1" it is a tool that goes straight into the hand.
class mtCInventoryComponent final : public ComponentClass<mtCInventoryComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCInventoryComponent";
  using ComponentClass::ComponentClass;

  /// The short name without its trailing digits, so that "key1" and "key2" are the same kind of item.
  TString GetItemName() const;
  bool IsInstantTool() const;

  bool OnMouseOver() const override { return false; }

 protected:
  void OnCollect() override;
  void OnReset(bool wasCollected) override;
};

/// Something that is collected by using the inventory item which its parameter "item" names.
class mtCLockComponent final : public ComponentClass<mtCLockComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCLockComponent";
  /// The label of what a lock that keeps its hands off the item says.
  static constexpr const char* kNeededElsewhere = "neededElsewhere";
  /// The label of what a lock that the find list leaves out says, which never opens.
  static constexpr const char* kStaysShut = "lockStaysShut";
  using ComponentClass::ComponentClass;

  TString GetItemName() const;

  /// An empty hand only learns what is needed.
  bool OnClick() override;
  /// Tells the player why the lock stays shut: what it needs; where they hold that but the lock keeps its hands off it,
  /// that the item is needed elsewhere first; or, of a lock that never opens, that it stays shut.
  void SayWhyNot() const;
  mtHoverCursor GetHoverCursor() const override { return {CursorKind::kInvestigate}; }

 protected:
  void OnCollect() override;
};

/// Something to talk about: every click opens the conversation that has the entity's short name.
class mtCHotComponent final : public ComponentClass<mtCHotComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCHotComponent";
  using ComponentClass::ComponentClass;

  void StartConversation() const;

  bool IsTakenAway() const override { return false; }
  mtHoverCursor GetHoverCursor() const override { return {CursorKind::kInfo}; }
};

/// One step of the tutorial, collected when the player has done it. The entity's short name names the object or the
/// button that the step is about; its picture, if it has one, is shown along with the step.
class mtCTutorialComponent final : public ComponentClass<mtCTutorialComponent, mtICollectableComponent> {
 public:
  static constexpr const char* kTypeName = "mtCTutorialComponent";
  using ComponentClass::ComponentClass;

  const TString& GetTarget() const;
  /// With the parameter "mask=1", the rest of the scene takes no clicks during the step.
  bool IsMask() const;

  bool IsTakenAway() const override { return false; }
  bool HitTest(const mtPoint& /*point*/) const override { return false; }
  bool WorksWithoutPicture() const override { return true; }
};
