#pragma once

#include <memory>
#include <span>

#include "framework/minigames/boomerangcomponent.h"

class mtITexture;

/// A jigsaw piece, which the player drags home and, when the scene has a "rotationStep", turns upright by clicking.
///
/// A piece that the cutter made starts at a random place. A piece that is laid out in the scene file may have a start
/// marker instead: an unseen object with the piece's name plus "-start", whose place it starts at and whose picture
/// it borrows while it lies there.
class mtCJigsawComponent final : public ComponentClass<mtCJigsawComponent, mtIBoomerangComponent> {
 public:
  static constexpr const char* kTypeName = "mtCJigsawComponent";
  using ComponentClass::ComponentClass;

  /// When the entity is a start marker, gives it to its piece.
  static void PairStartEntity(std::span<mtCJigsawComponent* const> pieces, mtCHOGEntity& entity);

  /// Shows the part of the picture that the mask covers when its top left corner lies at `source`.
  void BuildPieceImage(const std::shared_ptr<mtITexture>& picture, const std::shared_ptr<mtITexture>& mask,
                       const mtPoint& source);

  /// A placed piece is never lifted or turned again.
  bool IsPlaced() const { return placed_; }
  /// In degrees.
  int GetRotation() const { return rotation_; }

  /// To the start marker, else to a random place and rotation.
  void MoveToStart(const KeyValueTable& scene);
  void Lift() { BorrowStartPicture(false); }
  /// Answers whether the piece snapped into place.
  bool Drop(const mtPoint& tolerance, bool returnToStart);
  /// Turns by one step, which may place the piece. False when it cannot turn.
  bool Rotate(const mtPoint& tolerance);

  void ApplySettings(const mtMiniGameSettings& settings) override;
  bool IsSolved() const override { return IsNearHome({0, 0}) && rotation_ == 0; }
  /// Also false where the piece's home lies so far beyond the scene's edge that no piece let go in the scene snaps
  /// there.
  bool CanBeSolved() const override { return IsInPlay() && CanBeLetGoAtHome(); }
  TString DescribeMissingMatch() const override;
  void Solve() override;
  void Reset() override;
  /// The controller handles the pointer.
  bool OnClick() override { return false; }
  bool OnMouseOver() const override;

  void InitLua(const KeyValueTable& scene) override;
  void Init() override;
  void Save(TString& text) override;
  void Load(TString& reader) override;
  void PostLoad() override { ApplyRotation(); }
  bool WorksWithoutPicture() const override { return true; }

 private:
  static bool IsStartMarker(const mtCHOGEntity& entity);

  bool CanBeLetGoAtHome() const;
  void BorrowStartPicture(bool borrow);
  void SwapWithStartEntity();
  void ReturnToMarker();
  void Scatter(const KeyValueTable& scene);
  void RandomRotation();
  void SetRotation(int64_t degrees);
  void ApplyRotation();
  bool MayPlaceInOrder() const;
  bool TryPlace(const mtPoint& tolerance);
  void ClampToScene();
  void UnplaceAll() const;

  bool placed_ = false;
  bool borrowed_ = false;
  mtCHOGEntity* startMarker_ = nullptr;
  mtPoint startPosition_;
  int rotationStep_ = 0;
  int rotation_ = 0;
};
