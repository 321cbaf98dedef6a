#include "framework/minigames/spotthediffcomponent.h"

#include <algorithm>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/entities/entitygroup.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/system/stringtable.h"

TString mtCSpotTheDiffComponent::GetPartnerName(const TString& name) {
  return name.Substring(0, name.Length() - 1) + (name.EndsWith("a") ? "b" : "a");
}

void mtCSpotTheDiffComponent::UpdateDifferencesText(std::span<mtCSpotTheDiffComponent* const> halves) {
  auto* counter = FindWindow<mtCTextBox>("GUIMiniGameDifferences");
  if (!counter) return;
  // Only the differences that the player can find count, so that a lone half never leaves one that cannot be had.
  const auto canBeFound = [](const mtCSpotTheDiffComponent* half) { return half->CanBeSolved(); };
  const auto found = std::ranges::count_if(
      halves, [&](const mtCSpotTheDiffComponent* half) { return canBeFound(half) && half->IsSolved(); });
  const auto differences = std::ranges::count_if(halves, canBeFound);
  counter->SetText(TStringFormat::Format("%s %d %s %d", gStringTable->GetString("differences"),
                                         static_cast<int>(found / 2), gStringTable->GetString("of"),
                                         static_cast<int>(differences / 2)));
}

const mtCHOGEntity* mtCSpotTheDiffComponent::FindOtherHalf() const {
  const TString partner = GetPartnerName(GetEntityName(GetOwner()));
  for (const mtCHOGEntity* entity : GetGroupEntities()) {
    if (entity->GetComponent<mtCSpotTheDiffComponent>() && GetEntityName(*entity) == partner) return entity;
  }
  return nullptr;
}

bool mtCSpotTheDiffComponent::CanBeSolved() const {
  const mtCHOGEntity* other = FindOtherHalf();
  return other && (IsInPlay() || other->GetComponent<mtCSpotTheDiffComponent>()->IsInPlay());
}

TString mtCSpotTheDiffComponent::DescribeMissingMatch() const {
  if (FindOtherHalf()) return {};
  return TStringFormat::Format("%s has no other half: there is no %s, so the puzzle ends without it",
                               GetEntityName(GetOwner()), GetPartnerName(GetEntityName(GetOwner())));
}

bool mtCSpotTheDiffComponent::OnActiveClick(mtCHOGEntity* /*selected*/) {
  const mtCHOGEntity* partner = FindEntityByName(Logic().GetPieceLists(), GetPartnerName(GetEntityName(GetOwner())));
  if (auto* other = partner ? partner->GetComponent<mtCSpotTheDiffComponent>() : nullptr) {
    SetBothFound(*other);
    UpdateDifferencesText(Logic().GetPieces<mtCSpotTheDiffComponent>());
  }
  return true;
}

void mtCSpotTheDiffComponent::SetBothFound(mtCSpotTheDiffComponent& other) {
  PlayConfiguredEffect("sfxDiffFindDiff", "audio/sfx/find.ogg");
  Solve();
  other.Solve();
}

void mtCSpotTheDiffComponent::Solve() {
  found_ = true;
  ShowHitMarker();
}

void mtCSpotTheDiffComponent::Activate() {
  if (found_) ShowHitMarker();
}

void mtCSpotTheDiffComponent::ShowHitMarker() {
  if (!hitMarker_) {
    hitMarker_ = CreateAnimatingSprite("diff/hit.xml");
    hitMarker_->SetPosition(GetEntityPosition(GetOwner()));
    hitMarker_->SetDrawOrder(mtCEntityGroup::kEffectDrawOrder);
    if (markerParent_) markerParent_->AddAnimatingSpriteChild(hitMarker_);
  }
  hitMarker_->Play();
}

void mtCSpotTheDiffComponent::Init() {
  if (!std::exchange(justLoaded_, false)) found_ = false;
}

void mtCSpotTheDiffComponent::Save(TString& text) { AppendLine(text, found_); }

void mtCSpotTheDiffComponent::Load(TString& reader) {
  found_ = TakeLine(reader).ToInt() != 0;
  justLoaded_ = true;
}
