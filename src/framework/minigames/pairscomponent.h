#pragma once

#include <vector>

#include "framework/minigames/boomerangcomponent.h"

/// A card of the memory game. The entity's picture is the card's back, and its face is whatever lies underneath. Two
/// cards pair when their names differ only in the last character.
class mtCPairsComponent final : public ComponentClass<mtCPairsComponent, mtISelectableMiniGameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCPairsComponent";
  using ComponentClass::ComponentClass;

  bool IsTurned() const { return turned_; }

  bool IsSolved() const override { return matched_; }
  void Solve() override;
  void Reset() override;
  /// A card can be matched while another card that is not matched pairs with it.
  bool CanBeSolved() const override;
  TString DescribeMissingMatch() const override;
  /// No third card can be turned while two that do not pair are face up.
  bool IsActive() const override { return !turned_ && GetOpenCards().size() <= 1; }
  void Activate() override { ShowBack(!turned_); }

  void Update(int elapsedMs) override;
  /// A card that is face up but unmatched is saved face down.
  void Save(TString& text) override;
  void Load(TString& reader) override;

 protected:
  bool OnActiveClick(mtCHOGEntity* selected) override;

 private:
  /// The cards that are face up and not matched.
  static std::vector<mtCPairsComponent*> GetOpenCards();
  static void AnnounceTurn();
  static void TurnBackUnmatched();
  static void OnMatch(mtCPairsComponent& a, mtCPairsComponent& b);

  bool IsPairOf(const mtCPairsComponent& other) const;
  /// The other cards of the group that pair with this one.
  std::vector<const mtCPairsComponent*> FindPartners() const;
  void ShowBack(bool back);
  void Blink();

  bool turned_ = false;
  bool matched_ = false;
  int countdownMs_ = 0;
};
