#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/platform/types.h"

class mtCEntityManager;
class mtCHOGEntity;
class mtISprite;

/// The player's inventory, its row of icons on the HUD's "InventoryPanel", and the hand: the one item or jigsaw piece
/// that follows the pointer.
class mtCInventoryInteraction {
 public:
  explicit mtCInventoryInteraction(mtCEntityManager& manager) : manager_(manager) {}

  /// From and to the profile data; the inventory goes with the player from scene to scene.
  void Load();
  void Save() const;

  bool HasItem(const TString& item) const;
  /// How many items of that name the player holds.
  int CountItem(const TString& item) const;
  /// Removes one item of that name, if there is one.
  void RemoveItem(const TString& item);
  /// Adds the item of an entity that has just been collected, and presents it; a tool goes into the hand instead.
  void CollectEntity(mtCHOGEntity& entity);
  /// Whether the HUD shows the inventory.
  bool HasBar() const;
  /// Lays the icons out anew.
  void RefreshBar();

  bool IsHolding() const { return heldPiece_ || heldItem_.HasText(); }
  /// Whether the hand holds this very entity, as it does with a tool where there is no row of icons.
  bool IsHoldingTool(const mtCHOGEntity& entity) const { return heldTool_ == &entity; }
  /// Null unless a jigsaw piece is held.
  mtCHOGEntity* GetHeldPiece() const { return heldPiece_; }
  /// Empty unless an item is held. A held item is still in the inventory.
  const TString& GetHeldItem() const { return heldItem_; }

  /// Where the icon of an item of that name is shown, for a hint or a pointer to go to; none without one.
  std::optional<mtPoint> FindIconOf(const TString& item) const;
  /// Takes the item whose icon is at the point. False when there is none.
  bool TakeItemAt(const mtPoint& point);
  /// The piece keeps its distance from the pointer.
  void HoldPiece(mtCHOGEntity& piece, const mtPoint& pointer);
  void MoveHeldTo(const mtPoint& pointer);
  /// Empties the hand. An item goes back to its place; a piece stays where it is.
  void ReleaseHeldItem();

 private:
  static void OpenCollectInventoryWindow(mtCHOGEntity& entity);
  void TakeTool(mtCHOGEntity& tool);
  void HoldItem(size_t slot, const mtPoint& pointer);

  mtCEntityManager& manager_;
  std::vector<TString> items_;
  std::vector<std::shared_ptr<mtISprite>> icons_;  ///< One for each item, when the HUD has a panel for them.
  TString heldItem_;
  std::shared_ptr<mtISprite> heldSprite_;
  mtCHOGEntity* heldTool_ = nullptr;
  mtCHOGEntity* heldPiece_ = nullptr;
  mtPoint grabOffset_;
};

/// The picture of an item in the inventory.
TString GetInventoryIconName(const TString& item);
