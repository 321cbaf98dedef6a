#pragma once

#include <span>

#include "framework/minigames/boomerangcomponent.h"

/// A tile of a picture whose tiles have changed places. The player selects one tile and then another to exchange them.
/// A tile that has come home stays there.
class mtCFlipsawComponent final : public ComponentClass<mtCFlipsawComponent, mtISelectableMiniGameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCFlipsawComponent";
  using ComponentClass::ComponentClass;

  /// Exchanges the tiles in random pairs, but for the exchanges that would bring a tile home.
  static void ShuffleRound(std::span<mtCFlipsawComponent* const> tiles);

  bool IsSolved() const override { return IsNearHome(kHomeTolerance); }
  /// A tile that cannot be clicked never moves, so neither it nor the tile whose home it stands on comes home.
  bool CanBeSolved() const override;
  void Solve() override;
  /// One tile cannot be mixed up by itself; the controller shuffles them together.
  void Reset() override {}
  bool IsActive() const override { return !IsSolved(); }
  void Activate() override { UpdateLook(false); }

  void InitLua(const KeyValueTable& scene) override;
  void Save(TString& text) override;
  void Load(TString& reader) override;

 protected:
  bool OnActiveClick(mtCHOGEntity* selected) override;
  void OnInactiveClick(mtCHOGEntity* selected) override;

 private:
  static constexpr const char* kNoTint = "ffffffff";

  /// Which tiles may lie between two tiles that are joined.
  enum class Chain { kAnyTiles, kOverHomeTiles };

  static void SwapTiles(mtCHOGEntity& a, mtCHOGEntity& b);
  /// Whether the two tiles touch, at an edge or a corner.
  static bool Touch(const mtCHOGEntity& one, const mtCHOGEntity& other);
  /// Whether a chain of tiles, each touching the next, leads from this tile to `other`.
  bool IsJoinedTo(const mtCHOGEntity& other, Chain chain) const;
  /// Whether the two tiles may be exchanged. With adjacentFlip, they touch, or the tiles between them are home: a tile
  /// at home no longer moves, and were it a wall, the tiles on its two sides could never come home.
  bool AreNeighbours(const mtCHOGEntity& other) const;
  void UpdateLook(bool justPlaced);

  bool hideWhenHome_ = false;
  bool adjacentFlip_ = false;
  TString wrongColTint_ = kNoTint;
};
