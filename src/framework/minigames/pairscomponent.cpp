#include "framework/minigames/pairscomponent.h"

#include <algorithm>

#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/minigames/sparklecomponent.h"

namespace {

constexpr int kMismatchMs = 2000;
/// The face shows while this bit of the countdown is set.
constexpr int kBlinkBit = 256;

TString WithoutLastCharacter(const TString& name) { return name.Substring(0, name.Length() - 1); }

}  // namespace

std::vector<mtCPairsComponent*> mtCPairsComponent::GetOpenCards() {
  auto cards = Logic().GetPieces<mtCPairsComponent>();
  std::erase_if(cards, [](const mtCPairsComponent* card) { return !card->turned_ || card->matched_; });
  return cards;
}

bool mtCPairsComponent::IsPairOf(const mtCPairsComponent& other) const {
  return WithoutLastCharacter(GetEntityName(GetOwner())) == WithoutLastCharacter(GetEntityName(other.GetOwner()));
}

std::vector<const mtCPairsComponent*> mtCPairsComponent::FindPartners() const {
  std::vector<const mtCPairsComponent*> partners;
  for (const mtCHOGEntity* entity : GetGroupEntities()) {
    const auto* card = entity->GetComponent<mtCPairsComponent>();
    if (card && card != this && card->IsPairOf(*this)) partners.push_back(card);
  }
  return partners;
}

bool mtCPairsComponent::CanBeSolved() const {
  return matched_ || (IsInPlay() && std::ranges::any_of(FindPartners(), [](const mtCPairsComponent* card) {
                        return !card->matched_ && card->IsInPlay();
                      }));
}

TString mtCPairsComponent::DescribeMissingMatch() const {
  // A card that cannot be clicked has been named as such.
  if (!IsInPlay()) return {};
  const auto partners = FindPartners();
  const TString name = GetEntityName(GetOwner());
  if (partners.empty()) {
    return TStringFormat::Format(
        "no other card pairs with %s (a name that differs only in its last letter), so the "
        "puzzle ends without it",
        name);
  }
  if (std::ranges::none_of(partners, &mtCPairsComponent::IsInPlay)) {
    return TStringFormat::Format("no card that pairs with %s can be clicked, so the puzzle ends without it", name);
  }
  // An even set pairs off whole.
  if (partners.size() % 2 == 1) return {};
  // An odd set is named once, by its first card in the scene's order.
  for (const mtCHOGEntity* entity : GetGroupEntities()) {
    const auto* card = entity->GetComponent<mtCPairsComponent>();
    if (card != this && std::ranges::find(partners, card) != partners.end()) return {};
    if (card == this) break;
  }
  return TStringFormat::Format(
      "%d cards pair with %s, so one of them is left without a partner, and the puzzle ends "
      "without it",
      partners.size() + 1, name);
}

bool mtCPairsComponent::OnActiveClick(mtCHOGEntity* /*selected*/) {
  ShowBack(false);
  countdownMs_ = kMismatchMs;
  AnnounceTurn();
  return true;
}

void mtCPairsComponent::AnnounceTurn() {
  PlayConfiguredEffect("sfxPairsTurnCard", "audio/sfx/fit.ogg");
  const auto open = GetOpenCards();
  if (open.size() < 2) return;
  if (open[1]->IsPairOf(*open[0])) {
    OnMatch(*open[1], *open[0]);
  } else {
    PlayConfiguredEffect("sfxPairsNoMatch", "audio/sfx/fail.ogg");
  }
}

void mtCPairsComponent::OnMatch(mtCPairsComponent& a, mtCPairsComponent& b) {
  mtCMinigameSparkleComponent::Play(a.GetOwner());
  mtCMinigameSparkleComponent::Play(b.GetOwner());
  a.matched_ = b.matched_ = true;
  PlayConfiguredEffect("sfxPairsMatchCards", "audio/sfx/find.ogg");
}

void mtCPairsComponent::Update(int elapsedMs) {
  if (!turned_ || matched_) return;
  const auto open = GetOpenCards();
  if (open.size() < 2) return;
  if (countdownMs_ == 0) {
    TurnBackUnmatched();
    return;
  }
  countdownMs_ = std::max(countdownMs_ - elapsedMs, 0);
  for (mtCPairsComponent* card : open) card->Blink();
}

void mtCPairsComponent::TurnBackUnmatched() {
  for (mtCPairsComponent* card : GetOpenCards()) card->ShowBack(true);
}

void mtCPairsComponent::Blink() { GetOwner().Sprite().SetVisible((countdownMs_ & kBlinkBit) == 0); }

void mtCPairsComponent::ShowBack(bool back) {
  turned_ = !back;
  GetOwner().Sprite().SetVisible(back);
}

void mtCPairsComponent::Solve() {
  matched_ = true;
  ShowBack(false);
}

void mtCPairsComponent::Reset() {
  matched_ = false;
  countdownMs_ = 0;
  ShowBack(true);
}

void mtCPairsComponent::Save(TString& text) { AppendLine(text, turned_ && matched_, matched_); }

void mtCPairsComponent::Load(TString& reader) {
  turned_ = TakeField(reader).ToInt() == 1;
  matched_ = TakeLine(reader).ToInt() == 1;
}
