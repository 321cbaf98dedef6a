#pragma once

#include <functional>
#include <memory>

#include "framework/entities/entity.h"

class mtCEntityGroup;
class mtITexture;

/// The four shapes that a piece's edges are stamped with; only their alpha matters. A tongue adds to the piece, and a
/// groove replaces the part of its body that it covers. A missing shape has the size 0 and leaves its edges flat.
struct mtJigsawMasks {
  static mtJigsawMasks Load(const KeyValueTable& scene);

  std::shared_ptr<mtITexture> rightTongue;
  std::shared_ptr<mtITexture> leftGroove;
  std::shared_ptr<mtITexture> topTongue;
  std::shared_ptr<mtITexture> bottomGroove;
};

/// The shape and the place of one piece.
struct mtJigsawPieceCut {
  std::shared_ptr<mtITexture> mask;
  mtPoint centreOffset;  ///< From the centre of the picture's first cell to the centre of the mask.
  mtPoint source;        ///< The pixel of the picture under the mask's top left corner.
};

/// Cuts the picture beside the scene file into jigsaw pieces, each time the scene loads. The entity's position is
/// where the picture's top left corner belongs.
class mtCJigsawComponentCutter final : public ComponentClass<mtCJigsawComponentCutter> {
 public:
  static constexpr const char* kTypeName = "mtCJigsawComponentCutter";
  using ComponentClass::ComponentClass;

  /// For a new scene: creates the pieces, each at its home.
  void CreatePieces(const KeyValueTable& scene, const TString& sceneFile, int groupId);
  /// For a restored scene: gives the pieces that the group holds their pictures.
  void CutRestoredPieces(const KeyValueTable& scene, const TString& sceneFile, const mtCEntityGroup& group);

  /// These two need one of the calls above to have loaded the picture.
  TString GetPieceName(int row, int column) const;
  mtJigsawPieceCut CutPiece(int row, int column) const;

  bool WorksWithoutPicture() const override { return true; }

 private:
  using PieceSource = std::function<mtCHOGEntity*(const TString& name)>;

  bool LoadPicture(const KeyValueTable& scene, const TString& sceneFile);
  /// The columns and rows of the picture in pieces of the piece size.
  void CountPieces();
  /// Grows the pieces until a scene can hold them all; whether they had to grow.
  bool FitPieceCount();
  void Cut(const KeyValueTable& scene, const TString& sceneFile, const PieceSource& getPiece);

  std::shared_ptr<mtITexture> picture_;
  std::shared_ptr<mtITexture> body_;  ///< Opaque, as wide as a cell and as high as the highest mask.
  mtJigsawMasks masks_;
  mtPoint pieceSize_;
  int columns_ = 0;
  int rows_ = 0;
};
