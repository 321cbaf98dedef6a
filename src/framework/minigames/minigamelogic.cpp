#include "framework/minigames/minigamelogic.h"

#include <algorithm>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/minigames/flipsawcomponent.h"
#include "framework/minigames/jigsawcomponent.h"
#include "framework/minigames/jointhedotscomponent.h"
#include "framework/minigames/pairscomponent.h"
#include "framework/minigames/rotatecomponent.h"
#include "framework/minigames/spotthediffcomponent.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr int kFlipsawShuffleRounds = 32;

template <typename... Pieces>
PieceLists GatherPieces(const mtCEntityGroup& group) {
  return {group.GetEntitiesWith<Pieces>()...};
}

template <typename Piece>
void InitAll(const std::vector<Piece*>& pieces) {
  for (Piece* piece : pieces) piece->Init();
}

}  // namespace

mtCJigsawComponent* mtCMiniGameLogic::FindJigsaw(const mtCHOGEntity& entity) {
  return entity.GetComponent<mtCJigsawComponent>();
}

void mtCMiniGameLogic::ReadSettings(const KeyValueTable& scene) {
  const auto isOn = [&scene](const char* key) { return GetTableInt(scene, key, 0) == 1; };
  settings_ = {.jigOrdered = isOn("JIGOrdered"),
               .jigLayerOrdered = isOn("JIGLayerOrdered"),
               .fullReset = isOn("FullReset"),
               .jtdTipReset = isOn("JTDTipReset")};
}

void mtCMiniGameLogic::SetUpGroup(const KeyValueTable& scene, bool restoring) {
  mtCEntityGroup* group = owner_.GetCurrentGroup();
  if (!group) return;
  pieceLists_ = GatherPieces<mtCRotateComponent, mtCPairsComponent, mtCSpotTheDiffComponent, mtCJigsawComponent,
                             mtCJoinTheDotsComponent, mtCFlipsawComponent>(*group);

  const auto jigsaw = GetPieces<mtCJigsawComponent>();
  group->ForEach([&jigsaw](mtCHOGEntity& entity) { mtCJigsawComponent::PairStartEntity(jigsaw, entity); });
  for (auto* dot : GetPieces<mtCJoinTheDotsComponent>()) dot->FindMask(*group);
  if (!restoring) ArrangeNewPieces(scene);

  InitAll(jigsaw);
  InitAll(GetPieces<mtCRotateComponent>());
  InitAll(GetPieces<mtCSpotTheDiffComponent>());
  InitAll(GetPieces<mtCPairsComponent>());
  if (!restoring) {
    NamePuzzlesSolvedFromTheStart();
    NameClosingDotsOutOfPlace();
  }
  // A restored scene is in its first order again, in which placed pieces could cover loose ones.
  for (const auto* piece : jigsaw) {
    if (piece->IsPlaced() && !settings_.jigLayerOrdered) group->MoveToBack(piece->GetOwner());
  }
}

void mtCMiniGameLogic::ArrangeNewPieces(const KeyValueTable& scene) {
  const auto tiles = GetPieces<mtCFlipsawComponent>();
  for (auto* tile : tiles) tile->SetHomeHere();
  for (int round = 0; round < kFlipsawShuffleRounds; ++round) mtCFlipsawComponent::ShuffleRound(tiles);

  for (auto* card : GetPieces<mtCPairsComponent>()) card->Reset();
  for (auto* piece : GetPieces<mtCJigsawComponent>()) piece->MoveToStart(scene);
  for (auto* piece : GetPieces<mtCRotateComponent>()) piece->Shuffle();
  for (auto* dot : GetPieces<mtCJoinTheDotsComponent>()) {
    dot->Init();
    dot->ApplySettings(settings_);
  }
  for (auto* piece : GetPieces<mtCJigsawComponent>()) piece->ApplySettings(settings_);
}

template <typename Piece>
void mtCMiniGameLogic::NameIfSolvedFromTheStart(const char* puzzle) const {
  const auto pieces = GetPieces<Piece>();
  if (pieces.empty() || !std::ranges::all_of(pieces, [](const Piece* piece) { return piece->IsSolved(); })) return;
  const mtCHOGEntity& first = pieces.front()->GetOwner();
  FH50::ReportContentMistake(
      FH50::ContentMistake::kError, owner_.GetPlaceOfObject(first),
      TStringFormat::Format("every piece of the %s (%d, the first %s) is solved as the scene starts, so the puzzle is "
                            "won before the player has done anything",
                            puzzle, static_cast<int>(pieces.size()), GetEntityName(first)));
}

void mtCMiniGameLogic::NameClosingDotsOutOfPlace() const {
  const mtCHOGEntity* plainDot = nullptr;
  for (const auto* dot : GetPieces<mtCJoinTheDotsComponent>()) {
    if (!dot->IsClosingDot()) {
      if (!plainDot) plainDot = &dot->GetOwner();
      continue;
    }
    if (!plainDot) continue;
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, owner_.GetPlaceOfObject(dot->GetOwner()),
        TStringFormat::Format(
            "%s is a closing dot, as its name holds a capital X, but it stands after the plain dot %s, "
            "which could then never be clicked in order; it joins once the plain dots are joined, as "
            "if it stood first",
            GetEntityName(dot->GetOwner()), GetEntityName(*plainDot)));
  }
}

void mtCMiniGameLogic::NamePuzzlesSolvedFromTheStart() const {
  NameIfSolvedFromTheStart<mtCRotateComponent>("rotate puzzle");
  NameIfSolvedFromTheStart<mtCPairsComponent>("pairs");
  NameIfSolvedFromTheStart<mtCSpotTheDiffComponent>("spot the difference");
  NameIfSolvedFromTheStart<mtCJigsawComponent>("jigsaw");
  NameIfSolvedFromTheStart<mtCJoinTheDotsComponent>("join the dots");
  NameIfSolvedFromTheStart<mtCFlipsawComponent>("flipsaw");
}

void mtCMiniGameLogic::LinkRotatePieces(mtCEntityGroup& group, const KeyValueTable& scene) {
  if (GetTableString(scene, "linked").Contains("true")) group.LinkRotateComponents();
}

void mtCMiniGameLogic::Activate() {
  selected_ = nullptr;
  const mtCEntityGroup* group = owner_.GetCurrentGroup();
  if (!group) return;
  group->ForEach([](mtCHOGEntity& entity) {
    if (auto* piece = entity.FindComponent<mtISelectableMiniGameComponent>()) piece->Activate();
  });
  HideJoinedDots();
  mtCSpotTheDiffComponent::UpdateDifferencesText(GetPieces<mtCSpotTheDiffComponent>());
}

void mtCMiniGameLogic::HideJoinedDots() const {
  for (auto* dot : GetPieces<mtCJoinTheDotsComponent>()) {
    if (dot->IsSolved()) dot->ShowDot(false);
  }
}

void mtCMiniGameLogic::OnSpotTheDiffMiss(const mtPoint& point) {
  const mtCEntityGroup* group = owner_.GetCurrentGroup();
  if (!group || group->GetEntitiesWith<mtCSpotTheDiffComponent>().empty()) return;
  if (!missMarker_) {
    missMarker_ = CreateAnimatingSprite("diff/miss.xml");
    missMarker_->SetDrawOrder(mtCEntityGroup::kEffectDrawOrder);
    group->GetRootSprite()->AddAnimatingSpriteChild(missMarker_);
  }
  missMarker_->SetPosition(point);
  missMarker_->Play();
  PlayConfiguredEffect("sfxDiffMissedClick", "audio/sfx/fail.ogg");
}

bool mtCMiniGameLogic::PickUpJigsawPiece(mtCHOGEntity& entity) {
  mtCJigsawComponent* piece = FindJigsaw(entity);
  if (!piece || piece->IsPlaced()) return false;
  piece->Lift();
  owner_.RemoveEntityFromCurrentGroup(entity);
  return true;
}

bool mtCMiniGameLogic::RotateJigsawPiece(mtCHOGEntity& entity) {
  mtCJigsawComponent* piece = FindJigsaw(entity);
  if (!piece || !piece->Rotate(kSnapTolerance)) return false;
  if (settings_.jigLayerOrdered) return true;
  if (piece->IsSolved()) {
    owner_.AddEntityToCurrentGroup(entity);
  } else {
    owner_.RemoveEntityFromCurrentGroup(entity);
  }
  return true;
}

bool mtCMiniGameLogic::DropJigsawPiece(mtCHOGEntity& entity, bool final) {
  mtCJigsawComponent* piece = FindJigsaw(entity);
  if (!piece) return false;
  const bool placed = piece->Drop(kSnapTolerance, final);
  if (settings_.jigLayerOrdered) {
    owner_.SortGroupEntities();
  } else if (placed) {
    owner_.AddEntityToCurrentGroup(entity);
  }
  return true;
}

void mtCMiniGameLogic::SolveAll() {
  const mtCEntityGroup* group = owner_.GetCurrentGroup();
  if (!group) return;
  group->ForEach([](mtCHOGEntity& entity) {
    if (auto* piece = entity.FindComponent<mtIBoomerangComponent>()) piece->Solve();
    if (entity.GetComponent<mtCLockComponent>()) entity.Sprite().SetVisible(false);
  });
  HideJoinedDots();
}

void mtCMiniGameLogic::LockRotatePieces() {
  for (auto* piece : GetPieces<mtCRotateComponent>()) piece->Finish();
}

bool mtCMiniGameLogic::ResetAll() {
  bool any = false;
  for (const auto& group : owner_.GetGroups()) {
    std::vector<mtCFlipsawComponent*> tiles;
    group->ForEach([&](mtCHOGEntity& entity) {
      for (auto* piece : entity.GetComponentsImplementing<mtIBoomerangComponent>()) {
        piece->Reset();
        any = true;
      }
      if (auto* tile = entity.GetComponent<mtCFlipsawComponent>()) tiles.push_back(tile);
    });
    mtCFlipsawComponent::ShuffleRound(tiles);
  }
  return any;
}
