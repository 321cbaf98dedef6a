#include "framework/minigames/jigsawcutter.h"

#include "framework/entities/entitymanager.h"
#include "framework/minigames/jigsawcomponent.h"
#include "framework/minigames/puzzleparameters.h"
#include "framework/platform/textures/texture.h"

namespace {

constexpr int kMaxPieces = mtCEntityGroup::kEffectDrawOrder;

std::shared_ptr<mtITexture> CreateOpaqueTexture(int width, int height) {
  const auto row = CreateBlankTexture(width, 1, false);
  for (int x = 0; x < width; ++x) row->SetPixelAlpha(x, 0, mtITexture::kHit);
  auto texture = CreateBlankTexture(width, height, false);
  for (int y = 0; y < height; ++y) BlitTexture(row, 0, y, texture);
  return texture;
}

}  // namespace

mtJigsawMasks mtJigsawMasks::Load(const KeyValueTable& scene) {
  const auto load = [&scene](const char* key) { return CreateTextureFromFile(GetTableString(scene, key)); };
  return {load("rightTongue"), load("leftGroove"), load("topTongue"), load("bottomGroove")};
}

bool mtCJigsawComponentCutter::LoadPicture(const KeyValueTable& scene, const TString& sceneFile) {
  const TString pictureFile = sceneFile.Substring(0, sceneFile.FindLastChar('.')) + ".jpg";
  picture_ = CreateTextureFromFile(pictureFile);
  pieceSize_ = {ReadPuzzleParameter(scene, mtPuzzleParameters::kJigsawPieceWidth),
                ReadPuzzleParameter(scene, mtPuzzleParameters::kJigsawPieceHeight)};
  CountPieces();
  const mtCEntityManager* manager = mtCEntityManager::Current();
  if (columns_ == 0 || rows_ == 0) {
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError,
        // The size that leaves no column or row is named.
        manager ? manager->GetPlaceOfEntry(columns_ > 0 && rows_ == 0 ? "height" : "width")
                : FH50::TContentPlace{sceneFile},
        TStringFormat::Format("%s cannot be cut into pieces of width %d and height %d, so the jigsaw has no piece",
                              pictureFile, pieceSize_.x, pieceSize_.y));
    return false;
  }
  if (const mtPoint asked = pieceSize_; FitPieceCount()) {
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, manager ? manager->GetPlaceOfEntry("width") : FH50::TContentPlace{sceneFile},
        TStringFormat::Format("%s would be cut into more than %d pieces of width %d and height %d, so it is cut into "
                              "%d of width %d and height %d",
                              pictureFile, kMaxPieces, asked.x, asked.y, columns_ * rows_, pieceSize_.x, pieceSize_.y));
  }
  masks_ = mtJigsawMasks::Load(scene);
  body_ = CreateOpaqueTexture(pieceSize_.x, pieceSize_.y + masks_.topTongue->GetHeight());
  return true;
}

void mtCJigsawComponentCutter::CountPieces() {
  columns_ = pieceSize_.x > 0 ? picture_->GetWidth() / pieceSize_.x : 0;
  rows_ = pieceSize_.y > 0 ? picture_->GetHeight() / pieceSize_.y : 0;
}

bool mtCJigsawComponentCutter::FitPieceCount() {
  bool grown = false;
  // Each step widens the pieces across the picture's longer count, so that they keep near the shape asked for.
  while (columns_ > kMaxPieces / rows_) {
    ++(columns_ >= rows_ ? pieceSize_.x : pieceSize_.y);
    CountPieces();
    grown = true;
  }
  return grown;
}

TString mtCJigsawComponentCutter::GetPieceName(int row, int column) const {
  return TStringFormat::Format("JIG-piece%d", columns_ * row + column);
}

mtJigsawPieceCut mtCJigsawComponentCutter::CutPiece(int row, int column) const {
  // Every inner seam joins a tongue to a groove; the outer edges are flat.
  const bool hasRightTongue = column < columns_ - 1;
  const bool hasTopTongue = row > 0;
  const int right = hasRightTongue ? masks_.rightTongue->GetWidth() : 0;
  const int top = hasTopTongue ? masks_.topTongue->GetHeight() : 0;

  const auto mask = CreateBlankTexture(pieceSize_.x + right, pieceSize_.y + top, false);
  BlitTexture(body_, 0, 0, mask);
  if (hasRightTongue) BlitTexture(masks_.rightTongue, pieceSize_.x, top, mask);
  if (column > 0) BlitTexture(masks_.leftGroove, 0, top, mask);
  if (hasTopTongue) BlitTexture(masks_.topTongue, 0, 0, mask);
  if (row < rows_ - 1) BlitTexture(masks_.bottomGroove, 0, mask->GetHeight() - masks_.bottomGroove->GetHeight(), mask);

  const mtPoint cell(pieceSize_.x * column, pieceSize_.y * row);
  return {mask, cell + mtPoint(right / 2, -top / 2), cell - mtPoint(0, top)};
}

void mtCJigsawComponentCutter::Cut(const KeyValueTable& scene, const TString& sceneFile, const PieceSource& getPiece) {
  if (!LoadPicture(scene, sceneFile)) return;
  const mtPoint origin = GetEntityPosition(GetOwner()) + mtPoint(pieceSize_.x / 2, pieceSize_.y / 2);
  // Every piece copies from the picture. Locked once for all of them, it is not copied out and back for each.
  picture_->Lock();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      mtCHOGEntity* entity = getPiece(GetPieceName(row, column));
      if (!entity) continue;
      const mtJigsawPieceCut cut = CutPiece(row, column);
      if (auto* piece = entity->GetComponent<mtCJigsawComponent>()) {
        piece->BuildPieceImage(picture_, cut.mask, cut.source);
      }
      SetEntityPosition(*entity, origin + cut.centreOffset);
    }
  }
  picture_->Unlock();
}

void mtCJigsawComponentCutter::CreatePieces(const KeyValueTable& scene, const TString& sceneFile, int groupId) {
  Cut(scene, sceneFile, [groupId](const TString& name) {
    mtCEntityManager& manager = *mtCEntityManager::Current();
    mtCHOGEntity* entity = manager.CreateEntity(name, groupId, "");
    if (entity) manager.InitEntity(name, "");
    return entity;
  });
}

void mtCJigsawComponentCutter::CutRestoredPieces(const KeyValueTable& scene, const TString& sceneFile,
                                                 const mtCEntityGroup& group) {
  Cut(scene, sceneFile, [&group](const TString& name) { return group.FindFirst(FncEntityNameMatch{name}); });
}
