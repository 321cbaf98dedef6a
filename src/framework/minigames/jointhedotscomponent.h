#pragma once

#include "framework/minigames/boomerangcomponent.h"

/// A dot of a join-the-dots picture. Dots are joined from the last in the scene file to the first; joining one hides it
/// and its mask, the object "MASK <short name>" that covers the line leading to it. A closing dot, one with a capital
/// X in its name, joins by itself after all the others.
class mtCJoinTheDotsComponent final : public ComponentClass<mtCJoinTheDotsComponent, mtISelectableMiniGameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCJoinTheDotsComponent";
  using ComponentClass::ComponentClass;

  void FindMask(const mtCEntityGroup& group);
  /// Shows or hides the dot together with its mask.
  void ShowDot(bool visible);
  bool IsNextDot() const;

  void ApplySettings(const mtMiniGameSettings& settings) override;
  bool IsSolved() const override { return joined_; }
  bool CanBeSolved() const override;
  void Solve() override;
  void Reset() override;
  /// No dot can be clicked while a wrong one blinks.
  bool IsActive() const override { return !joined_ && !AnyDotBlinking(); }
  void Activate() override;

  void InitLua(const KeyValueTable& scene) override;
  void Update(int elapsedMs) override;
  void Save(TString& text) override;
  void Load(TString& reader) override;

  /// A dot whose name holds a capital X, which is never clicked and joins once the plain dots are joined.
  bool IsClosingDot() const;

 protected:
  bool OnActiveClick(mtCHOGEntity* selected) override;

 private:
  static bool AnyDotBlinking();
  static bool AnyPlainDotLeft();
  static void JoinClosingDots();

  /// Without a sound when `soundKey` is null.
  void Join(const char* soundKey);

  bool joined_ = false;
  bool silent_ = false;
  int blinkLeftMs_ = 0;
  mtCHOGEntity* mask_ = nullptr;
};
