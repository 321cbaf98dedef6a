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
