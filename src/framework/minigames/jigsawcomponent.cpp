#include "framework/minigames/jigsawcomponent.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/random.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/minigames/puzzleparameters.h"
#include "framework/minigames/sparklecomponent.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/textures/texture.h"

namespace {

// The settings bits, which are saved.
constexpr unsigned kOrdered = 1;
constexpr unsigned kLayerOrdered = 2;
constexpr unsigned kFullReset = 4;

constexpr int kFullTurn = 360;
/// The centre of a dropped piece stays this far above the bottom of the scene, clear of the HUD.
constexpr int kBottomMargin = 148;

/// From `origin - range` up to, but not including, `origin + range`.
int DrawAround(int origin, int range) {
  const auto span = static_cast<uint32_t>(range);
  return static_cast<int>(GameRandomGenerator::DrawBelow(2 * span) - span + static_cast<uint32_t>(origin));
}

}  // namespace

bool mtCJigsawComponent::IsStartMarker(const mtCHOGEntity& entity) { return GetEntityName(entity).Contains("-start"); }

void mtCJigsawComponent::PairStartEntity(std::span<mtCJigsawComponent* const> pieces, mtCHOGEntity& entity) {
  if (!IsStartMarker(entity)) return;
  const TString& name = GetEntityName(entity);
  const TString stem = name.Substring(0, name.FindLastChar('-'));
  for (mtCJigsawComponent* piece : pieces) {
    if (GetEntityName(piece->GetOwner()) == stem) piece->startMarker_ = &entity;
  }
}

void mtCJigsawComponent::InitLua(const KeyValueTable& scene) {
  rotationStep_ = ReadPuzzleParameter(scene, mtPuzzleParameters::kJigsawRotationStep);
  SetHomeHere();
  if (IsStartMarker(GetOwner())) GetOwner().Name().SetFlag(mtCNameComponent::kConcealed, true);
}

void mtCJigsawComponent::Init() {
  if (IsStartMarker(GetOwner())) GetOwner().RemoveComponent<mtCMinigameSparkleComponent>();
  BorrowStartPicture(!IsNearHome(kHomeTolerance));
}

void mtCJigsawComponent::ApplySettings(const mtMiniGameSettings& settings) {
  SetSetting(kOrdered, settings.jigOrdered);
  SetSetting(kLayerOrdered, settings.jigLayerOrdered);
  SetSetting(kFullReset, settings.fullReset);
}

void mtCJigsawComponent::BuildPieceImage(const std::shared_ptr<mtITexture>& picture,
                                         const std::shared_ptr<mtITexture>& mask, const mtPoint& source) {
  const auto image = CreateBlankTexture(mask->GetWidth(), mask->GetHeight(), false);
  BlitTextureMasked(picture, source.x, source.y, image, mask);
  GetOwner().Sprite().CreateTexturedSprite(image);
}

void mtCJigsawComponent::BorrowStartPicture(bool borrow) {
  if (startMarker_ && borrow != borrowed_) SwapWithStartEntity();
}

void mtCJigsawComponent::SwapWithStartEntity() {
  mtCSpriteComponent::SwapSprite(GetOwner().Sprite(), startMarker_->Sprite());
  borrowed_ = !borrowed_;
}

void mtCJigsawComponent::ReturnToMarker() {
  if (!startMarker_) return;
  MoveEntityToEntity(GetOwner(), *startMarker_);
  BorrowStartPicture(true);
}

void mtCJigsawComponent::MoveToStart(const KeyValueTable& scene) {
  if (startMarker_) {
    ReturnToMarker();
    return;
  }
  Scatter(scene);
  if (rotationStep_ != 0) RandomRotation();
}

void mtCJigsawComponent::Scatter(const KeyValueTable& scene) {
  const int rangeX = std::abs(ReadPuzzleParameter(scene, mtPuzzleParameters::kJigsawRangeX));
  const int rangeY = std::abs(ReadPuzzleParameter(scene, mtPuzzleParameters::kJigsawRangeY));
  if (rangeX == 0 || rangeY == 0) return;
  SetEntityPosition(GetOwner(), {DrawAround(GetTableInt(scene, "stackOriginX", 0), rangeX),
                                 DrawAround(GetTableInt(scene, "stackOriginY", 0), rangeY)});
  // A piece that lands outside the scene could never be picked up.
  ClampToScene();
  startPosition_ = GetEntityPosition(GetOwner());
}

void mtCJigsawComponent::RandomRotation() {
  const auto positions = static_cast<uint32_t>(std::abs(kFullTurn / rotationStep_));
  SetRotation(int64_t{GameRandomGenerator::DrawBelow(positions)} * rotationStep_);
}

void mtCJigsawComponent::SetRotation(int64_t degrees) {
  rotation_ = static_cast<int>((degrees % kFullTurn + kFullTurn) % kFullTurn);
  ApplyRotation();
}

void mtCJigsawComponent::ApplyRotation() {
  GetOwner().Sprite().SetRotation(static_cast<float>(rotation_ / double{kFullTurn} * 2.0 * kPi));
}

bool mtCJigsawComponent::Rotate(const mtPoint& tolerance) {
  // A placed piece turns too, out of its place and, in a full turn, back into it.
  if (rotationStep_ == 0) return false;
  SetRotation(int64_t{rotation_} + rotationStep_);
  TryPlace(tolerance);
  return true;
}

bool mtCJigsawComponent::CanBeLetGoAtHome() const {
  if (!gDisplayController) return true;
  // The pointer stays over the scene, and holds the piece wherever it was taken up, as far as its edge.
  const mtPoint scene = gDisplayController->GetSceneSize();
  const mtPoint size = GetOwner().Sprite().GetSize();
  const mtPoint reach(scene.x / 2 + size.x / 2 + mtCMiniGameLogic::kSnapTolerance.x,
                      scene.y / 2 + size.y / 2 + mtCMiniGameLogic::kSnapTolerance.y);
  return std::abs(int64_t{GetHome().x}) <= reach.x && std::abs(int64_t{GetHome().y}) <= reach.y;
}

TString mtCJigsawComponent::DescribeMissingMatch() const {
  if (CanBeLetGoAtHome()) return {};
  return TStringFormat::Format(
      "the place of the jigsaw piece %s, at (%d, %d), lies so far beyond the edge of the "
      "scene that a piece let go there never snaps to it, so the puzzle ends without it",
      GetEntityName(GetOwner()), GetHome().x, GetHome().y);
}

bool mtCJigsawComponent::MayPlaceInOrder() const {
  if (!HasSetting(kOrdered)) return true;
  for (const auto* piece : Logic().GetPieces<mtCJigsawComponent>()) {
    if (piece == this) return true;
    // A piece that cannot be clicked would hold every later one.
    if (!piece->placed_ && piece->CanBeSolved()) return false;
  }
  return false;
}

bool mtCJigsawComponent::TryPlace(const mtPoint& tolerance) {
  if (!MayPlaceInOrder() || !IsNearHome(tolerance) || rotation_ != 0) return false;
  PlayConfiguredEffect("sfxJigsawDropInPlace", "audio/sfx/fit.ogg");
  SetEntityPosition(GetOwner(), GetHome());
  mtCMinigameSparkleComponent::Play(GetOwner());
  placed_ = true;
  return true;
}

bool mtCJigsawComponent::Drop(const mtPoint& tolerance, bool returnToStart) {
  if (TryPlace(tolerance)) return true;
  PlayConfiguredEffect("sfxJigsawDropMiss", "audio/sfx/fail.ogg");
  if (startMarker_) {
    ReturnToMarker();
  } else if (returnToStart) {
    SetEntityPosition(GetOwner(), startPosition_);
  } else {
    ClampToScene();
  }
  placed_ = false;
  if (HasSetting(kFullReset)) UnplaceAll();
  return false;
}

void mtCJigsawComponent::ClampToScene() {
  const mtPoint scene = gDisplayController->GetSceneSize();
  const mtPoint size = GetOwner().Sprite().GetSize();
  const mtPoint limit(scene.x / 2 - size.x / 2, scene.y / 2 - size.y / 2);
  const mtPoint position = GetEntityPosition(GetOwner());
  SetEntityPosition(GetOwner(), {std::min(std::max(position.x, -limit.x), limit.x),
                                 std::min(std::max(position.y, -limit.y), scene.y / 2 - kBottomMargin)});
}

void mtCJigsawComponent::UnplaceAll() const {
  for (auto* piece : Logic().GetPieces<mtCJigsawComponent>()) {
    if (std::exchange(piece->placed_, false) && startMarker_) piece->ReturnToMarker();
  }
}

void mtCJigsawComponent::Solve() {
  BorrowStartPicture(false);
  SetEntityPosition(GetOwner(), GetHome());
  SetRotation(0);
}

void mtCJigsawComponent::Reset() {
  MoveToStart(mtCEntityManager::Current()->GetSceneTable());
  placed_ = false;
}

bool mtCJigsawComponent::OnMouseOver() const { return !IsNearHome(kHomeTolerance) || rotation_ > kLooksUprightDegrees; }

void mtCJigsawComponent::Save(TString& text) {
  AppendLine(text, startPosition_.x, startPosition_.y, rotationStep_, rotation_, placed_);
  SaveHome(text);
}

void mtCJigsawComponent::Load(TString& reader) {
  for (int* value : {&startPosition_.x, &startPosition_.y, &rotationStep_, &rotation_}) {
    *value = TakeField(reader).ToInt();
  }
  placed_ = TakeLine(reader) == "1";
  LoadHome(reader);
  // A piece saved with a step that it can hardly come upright by is played without turning, as a new scene is.
  if (KeepPlayable(rotationStep_, mtPuzzleParameters::kJigsawRotationStep) != rotationStep_) {
    rotationStep_ = 0;
    rotation_ = 0;
  }
}
