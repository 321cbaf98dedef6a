#pragma once

#include "framework/minigames/boomerangcomponent.h"

/// A piece that every click turns by one step, and that is solved while it stands upright. A linked piece turns its
/// partner one step back.
class mtCRotateComponent final : public ComponentClass<mtCRotateComponent, mtISelectableMiniGameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCRotateComponent";
  using ComponentClass::ComponentClass;

  /// 0 is upright.
  int GetStep() const { return step_; }
  /// A piece cannot be its own partner: it would never move.
  void SetPartner(mtCRotateComponent& partner) { partner_ = &partner == this ? nullptr : &partner; }
  /// Turns the piece, as clicks would, until neither it nor its partner is upright.
  void Shuffle();
  /// From now on clicks do nothing.
  void Finish() { finished_ = true; }

  bool IsSolved() const override { return step_ == 0; }
  void Solve() override;
  void Reset() override;
  bool IsActive() const override { return !finished_; }

  void InitLua(const KeyValueTable& scene) override;
  void Save(TString& text) override;
  void Load(TString& reader) override;
  void PostLoad() override;

 protected:
  bool OnActiveClick(mtCHOGEntity* selected) override;

 private:
  enum class Motion { kAtOnce, kTurning };
  static constexpr int kDefaultSteps = 4;

  void Turn(Motion motion);
  void ShowStep(Motion motion);

  int steps_ = kDefaultSteps;
  int step_ = 0;
  mtCRotateComponent* partner_ = nullptr;
  bool finished_ = false;
};
