#include "framework/minigames/flipsawcomponent.h"

#include <cstdlib>
#include <vector>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/random.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/minigames/sparklecomponent.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/sprite.h"

namespace {

/// The gap, in pixels, across which two tiles still touch.
constexpr int kNeighbourGap = 2;
constexpr float kSelectionShade = 0.8f;
/// A tint multiplies the tile's own picture: drawn at less than half of its alpha, a tile lets the scene behind show
/// through it more than itself, and a player barely makes it out among the others.
constexpr uint32_t kLeastSeenAlpha = 0x80;
constexpr uint32_t kAlphaBits = 0xFF;

bool HidesTiles(uint32_t tint) { return (tint & kAlphaBits) < kLeastSeenAlpha; }

/// The tint that a tile away from home shows: that of the text, or white where it is no colour, and opaque where it
/// would hide the tile.
uint32_t TintShown(const TString& text) {
  const uint32_t tint = ParseColourText(text).value_or(kWhiteColour);
  return HidesTiles(tint) ? tint | kAlphaBits : tint;
}

const char* ToWord(bool value) { return value ? "true" : "false"; }

}  // namespace

void mtCFlipsawComponent::InitLua(const KeyValueTable& scene) {
  hideWhenHome_ = GetTableInt(scene, "hideWhenHome", 0) != 0;
  adjacentFlip_ = GetTableInt(scene, "adjacentFlip", 0) != 0;
  TString tint = GetTableText(scene, "wrongColTint", kNoTint);
  // It is saved between commas.
  wrongColTint_ = TakeField(tint);
  // Read as a colour last, so that one that is none is named with the scene's other values.
  if (const uint32_t colour = GetTableColour(scene, "wrongColTint", kWhiteColour); HidesTiles(colour)) {
    const mtCEntityManager* manager = mtCEntityManager::Current();
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, manager ? manager->GetPlaceOfEntry("wrongColTint") : FH50::TContentPlace{},
        TStringFormat::Format("wrongColTint=%s has an alpha of %02x, less than half, which would leave every tile that "
                              "is not at home barely seen, so they are tinted %08x",
                              wrongColTint_, colour & kAlphaBits, colour | kAlphaBits));
  }
}

void mtCFlipsawComponent::SwapTiles(mtCHOGEntity& a, mtCHOGEntity& b) {
  const mtPoint first = GetEntityPosition(a);
  MoveEntityToEntity(a, b);
  SetEntityPosition(b, first);
}

void mtCFlipsawComponent::ShuffleRound(std::span<mtCFlipsawComponent* const> tiles) {
  std::vector<mtCFlipsawComponent*> candidates(tiles.begin(), tiles.end());
  while (candidates.size() > 1) {
    mtCFlipsawComponent* tile = candidates.front();
    candidates.erase(candidates.begin());
    const auto drawn = candidates.begin() + GameRandomGenerator::DrawBelow(static_cast<uint32_t>(candidates.size()));
    mtCFlipsawComponent* other = *drawn;
    candidates.erase(drawn);

    // Tiles that only exchange with those they touch stay among the tiles that their own place touches, or a player
    // could never bring them home.
    if (tile->adjacentFlip_ && !tile->IsJoinedTo(other->GetOwner(), Chain::kAnyTiles)) continue;
    SwapTiles(tile->GetOwner(), other->GetOwner());
    if (tile->IsSolved() || other->IsSolved()) SwapTiles(tile->GetOwner(), other->GetOwner());
  }
}

bool mtCFlipsawComponent::CanBeSolved() const {
  if (!IsInPlay()) return false;
  for (const mtCHOGEntity* entity : GetGroupEntities()) {
    const auto* tile = entity->GetComponent<mtCFlipsawComponent>();
    if (tile && tile != this && !tile->IsInPlay()) {
      const mtPoint apart = GetEntityPosition(*entity) - GetHome();
      if (std::abs(int64_t{apart.x}) <= kHomeTolerance.x && std::abs(int64_t{apart.y}) <= kHomeTolerance.y)
        return false;
    }
  }
  return true;
}

bool mtCFlipsawComponent::Touch(const mtCHOGEntity& one, const mtCHOGEntity& other) {
  const mtPoint distance = GetEntityPosition(one) - GetEntityPosition(other);
  const mtPoint size = one.Sprite().GetSize();
  const mtPoint otherSize = other.Sprite().GetSize();
  return std::abs(int64_t{distance.x}) <= size.x / 2 + otherSize.x / 2 + kNeighbourGap &&
         std::abs(int64_t{distance.y}) <= size.y / 2 + otherSize.y / 2 + kNeighbourGap;
}

bool mtCFlipsawComponent::IsJoinedTo(const mtCHOGEntity& other, Chain chain) const {
  std::vector<const mtCFlipsawComponent*> left;
  for (const mtCHOGEntity* entity : GetGroupEntities()) {
    const auto* tile = entity->GetComponent<mtCFlipsawComponent>();
    if (tile && tile != this) left.push_back(tile);
  }
  std::vector<const mtCFlipsawComponent*> reached = {this};
  for (size_t next = 0; next < reached.size(); ++next) {
    const mtCHOGEntity& from = reached[next]->GetOwner();
    for (auto tile = left.begin(); tile != left.end();) {
      if (!Touch(from, (*tile)->GetOwner())) {
        ++tile;
        continue;
      }
      if (&(*tile)->GetOwner() == &other) return true;
      if (chain == Chain::kOverHomeTiles && !(*tile)->IsSolved()) {
        ++tile;
        continue;
      }
      reached.push_back(*tile);
      tile = left.erase(tile);
    }
  }
  return false;
}

bool mtCFlipsawComponent::AreNeighbours(const mtCHOGEntity& other) const {
  return !adjacentFlip_ || IsJoinedTo(other, Chain::kOverHomeTiles);
}

bool mtCFlipsawComponent::OnActiveClick(mtCHOGEntity* selected) {
  auto* first = selected ? selected->GetComponent<mtCFlipsawComponent>() : nullptr;
  if (!first) {
    GetOwner().Sprite().SetColour(CreateColour(kSelectionShade, 0.0f, kSelectionShade, 1.0f));
    return true;
  }
  // However the second click ends, the first tile stops looking selected at once: a tint that stayed would send the
  // player's next click to a tile that is no longer chosen.
  const bool exchange = first != this && AreNeighbours(*selected);
  if (exchange) {
    SwapTiles(GetOwner(), *selected);
    UpdateLook(true);
  }
  first->UpdateLook(exchange);
  return false;
}

void mtCFlipsawComponent::OnInactiveClick(mtCHOGEntity* selected) {
  if (auto* first = selected ? selected->GetComponent<mtCFlipsawComponent>() : nullptr) first->UpdateLook(false);
}

void mtCFlipsawComponent::UpdateLook(bool justPlaced) {
  mtCSpriteComponent& sprite = GetOwner().Sprite();
  sprite.SetColour(CreateColourOf(IsSolved() ? kWhiteColour : TintShown(wrongColTint_)));
  if (!IsSolved()) return;
  if (hideWhenHome_) sprite.SetVisible(false);
  if (!justPlaced) return;
  PlayConfiguredEffect("sfxFlipsawPlacePiece", "audio/sfx/find.ogg");
  mtCMinigameSparkleComponent::Play(GetOwner());
}

void mtCFlipsawComponent::Solve() {
  SetEntityPosition(GetOwner(), GetHome());
  UpdateLook(false);
}

void mtCFlipsawComponent::Save(TString& text) {
  text += TStringFormat::Format("%s,%s,%s,", ToWord(hideWhenHome_), ToWord(adjacentFlip_), wrongColTint_);
  SaveHome(text);
}

void mtCFlipsawComponent::Load(TString& reader) {
  hideWhenHome_ = TakeField(reader) == ToWord(true);
  adjacentFlip_ = TakeField(reader) == ToWord(true);
  wrongColTint_ = TakeField(reader);
  LoadHome(reader);
}
