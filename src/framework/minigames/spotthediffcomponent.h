#pragma once

#include <memory>
#include <span>

#include "framework/minigames/boomerangcomponent.h"

/// One half of a difference between two pictures. The halves have the same name but for a last "a" or "b", and a click
/// on either finds both.
class mtCSpotTheDiffComponent final : public ComponentClass<mtCSpotTheDiffComponent, mtISelectableMiniGameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCSpotTheDiffComponent";
  using ComponentClass::ComponentClass;

  static TString GetPartnerName(const TString& name);
  /// Shows on the HUD how many of the differences are found.
  static void UpdateDifferencesText(std::span<mtCSpotTheDiffComponent* const> halves);

  void SetMarkerParent(std::shared_ptr<mtISpriteBase> parent) { markerParent_ = std::move(parent); }

  bool IsSolved() const override { return found_; }
  void Solve() override;
  void Reset() override { found_ = false; }
  /// A half without its other half cannot be found, nor a pair of which neither half can be clicked: a click on either
  /// finds both.
  bool CanBeSolved() const override;
  TString DescribeMissingMatch() const override;
  bool IsActive() const override { return !found_; }
  void Activate() override;
  /// Any other cursor would give the differences away.
  mtHoverCursor GetHoverCursor() const override { return {}; }

  void Init() override;
  void Save(TString& text) override;
  void Load(TString& reader) override;

 protected:
  bool OnActiveClick(mtCHOGEntity* selected) override;

 private:
  const mtCHOGEntity* FindOtherHalf() const;
  void SetBothFound(mtCSpotTheDiffComponent& other);
  void ShowHitMarker();

  bool found_ = false;
  bool justLoaded_ = false;
  std::shared_ptr<mtISpriteBase> markerParent_;
  std::shared_ptr<mtIAnimatingSprite> hitMarker_;
};
