#pragma once

#include "framework/entities/entity.h"
#include "framework/minigames/minigamelogic.h"

/// A piece of a mini-game. The game is won when every piece is solved.
class mtIBoomerangComponent : public mtIMouseOverComponent {
 public:
  using mtIMouseOverComponent::mtIMouseOverComponent;

  /// Keeps the switches that matter to the piece. Only a new scene calls it; the piece saves them.
  virtual void ApplySettings(const mtMiniGameSettings& /*settings*/) {}
  virtual bool IsSolved() const = 0;
  /// For a player who skips.
  virtual void Solve() = 0;
  /// Back to an unsolved state.
  virtual void Reset() = 0;
  /// False for a piece that no play can solve any more, as it cannot be clicked, or what it is matched with is not in
  /// the scene, is taken or cannot be clicked: the puzzle is won without it.
  virtual bool CanBeSolved() const { return inPlay_; }
  /// What is wrong with the pieces that this one is matched with, as a content mistake of the scene; empty when
  /// nothing is. Only one piece of a faulty set names it.
  virtual TString DescribeMissingMatch() const { return {}; }

  /// Whether the player can click the piece. The scene check decides it each time it looks at the scene as a whole;
  /// it is not saved.
  bool IsInPlay() const { return inPlay_; }
  void SetInPlay(bool inPlay) { inPlay_ = inPlay; }

  mtPoint GetHome() const { return home_; }
  /// Makes the place where the piece is now its home.
  void SetHomeHere() { home_ = GetEntityPosition(GetOwner()); }
  /// Whether the piece is no further from home than that, on either axis.
  bool IsNearHome(const mtPoint& tolerance) const;

  mtHoverCursor GetHoverCursor() const override { return {CursorKind::kCollect}; }

 protected:
  /// Close enough to home to look as if it were there.
  static constexpr mtPoint kHomeTolerance{5, 5};

  /// The controller of the running scene.
  static mtCMiniGameLogic& Logic();
  /// The entities of the piece's own group, which holds whatever it can be matched with, in the scene's order.
  std::vector<mtCHOGEntity*> GetGroupEntities() const;

  /// Two lines: the home position and the settings bits.
  void SaveHome(TString& text) const;
  void LoadHome(TString& reader);

  bool HasSetting(unsigned bit) const { return (settingsBits_ & bit) != 0; }
  void SetSetting(unsigned bit, bool on) { settingsBits_ = on ? settingsBits_ | bit : settingsBits_ & ~bit; }

 private:
  mtPoint home_;
  unsigned settingsBits_ = 0;
  bool inPlay_ = true;
};

/// A piece that the player clicks.
class mtISelectableMiniGameComponent : public mtIBoomerangComponent {
 public:
  using mtIBoomerangComponent::mtIBoomerangComponent;

  /// Whether a click would do something now.
  virtual bool IsActive() const = 0;
  /// Makes the piece show its state.
  virtual void Activate() {}

  bool OnClick() final { return DispatchClick(); }

 protected:
  /// `selected` is the controller's selected entity, or null. Answering true makes this piece the selected one.
  virtual bool OnActiveClick(mtCHOGEntity* selected) = 0;
  virtual void OnInactiveClick(mtCHOGEntity* /*selected*/) {}

 private:
  bool DispatchClick();
};

/// The first piece of that full name; null when there is none.
mtCHOGEntity* FindEntityByName(const PieceLists& lists, const TString& name);
