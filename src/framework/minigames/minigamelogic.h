#pragma once

#include <memory>
#include <vector>

#include "framework/entities/entity.h"

class mtCEntityGroup;
class mtCEntityManager;
class mtCJigsawComponent;
class mtIAnimatingSprite;

/// The pieces of a scene, a list for each kind, in the order that their group had when it was set up.
using PieceLists = std::vector<EntityList>;

/// The scene file's switches for the mini-games.
struct mtMiniGameSettings {
  bool jigOrdered = false;       ///< Jigsaw pieces can be placed only in their order.
  bool jigLayerOrdered = false;  ///< Jigsaw pieces keep their draw order.
  bool fullReset = false;        ///< One mistake undoes all progress.
  bool jtdTipReset = false;
};

/// Ties the pieces of a scene together: arranges, activates, solves and resets them, and carries what they share. The
/// rules of each mini-game are in its pieces. Every entity manager owns one.
class mtCMiniGameLogic {
 public:
  /// How far from home, in pixels on each axis, a jigsaw piece still snaps into place.
  static constexpr mtPoint kSnapTolerance{40, 40};

  explicit mtCMiniGameLogic(mtCEntityManager& owner) : owner_(owner) {}

  static mtCJigsawComponent* FindJigsaw(const mtCHOGEntity& entity);

  void ReadSettings(const KeyValueTable& scene);
  /// Gathers the pieces of the current group and, unless `restoring`, mixes them up.
  void SetUpGroup(const KeyValueTable& scene, bool restoring);
  /// Couples the group's rotate pieces when the scene says "linked".
  void LinkRotatePieces(mtCEntityGroup& group, const KeyValueTable& scene);
  /// Makes every piece show its state.
  void Activate();

  const PieceLists& GetPieceLists() const { return pieceLists_; }
  /// The pieces of one kind.
  template <typename Piece>
  std::vector<Piece*> GetPieces() const {
    std::vector<Piece*> pieces;
    for (const EntityList& list : pieceLists_) {
      for (const mtCHOGEntity* entity : list) {
        if (auto* piece = entity->GetComponent<Piece>()) pieces.push_back(piece);
      }
    }
    return pieces;
  }

  /// The piece whose last click was accepted; null when there is none.
  mtCHOGEntity* GetSelectedEntity() const { return selected_; }
  void SetSelectedEntity(mtCHOGEntity* entity) { selected_ = entity; }

  /// Marks a click that hit nothing, in a spot-the-difference scene.
  void OnSpotTheDiffMiss(const mtPoint& point);

  // Each answers false for an entity that is no jigsaw piece, or cannot do that now.
  bool PickUpJigsawPiece(mtCHOGEntity& entity);
  bool RotateJigsawPiece(mtCHOGEntity& entity);
  /// With `final`, a piece that misses goes back to where it started.
  bool DropJigsawPiece(mtCHOGEntity& entity, bool final);

  void SolveAll();
  void LockRotatePieces();
  /// Puts the pieces of every group back to an unsolved state. Answers whether there are any.
  bool ResetAll();

 private:
  void ArrangeNewPieces(const KeyValueTable& scene);
  /// Names each puzzle of the group that the arrangement of a new scene leaves solved, which is won before the player
  /// has done anything.
  void NamePuzzlesSolvedFromTheStart() const;
  template <typename Piece>
  void NameIfSolvedFromTheStart(const char* puzzle) const;
  /// Names each closing dot that is listed after a plain one; the dots play as if it stood first.
  void NameClosingDotsOutOfPlace() const;
  void HideJoinedDots() const;

  mtCEntityManager& owner_;
  mtMiniGameSettings settings_;
  PieceLists pieceLists_;
  mtCHOGEntity* selected_ = nullptr;
  std::shared_ptr<mtIAnimatingSprite> missMarker_;
};
