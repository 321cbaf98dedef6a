#pragma once

#include "support/gamefixture.h"

/// Plays the park by pointer alone. It looks at the entities to know where to click, but never calls on them.
class Player : public support::GameTest {
 protected:
  /// Drawing is most of what a frame costs, so waits take long steps.
  Player() { waitStepMs = 100; }

  /// Goes on until the entity manager's scene is complete, or for at most `moves` moves.
  void PlayScene(int moves = 200);
  /// Presses whatever leads on, until that scene runs with no dialog open.
  void TravelTo(const TString& scene);
  /// Clicks through what is open, and waits for the badges.
  void ClearDialogs();
  /// Clicks the first of these that the topmost dialog shows. False when it shows none.
  bool PressAnyOf(std::initializer_list<const char*> buttons);

 private:
  static mtCHOGEntity* ChooseTarget();
  void MakeMove(mtCHOGEntity& target);
  void TurnUpPair(const mtCHOGEntity& card);
  void PlaceJigsawPiece(mtCHOGEntity& entity);
};
