#pragma once

#include <random>

#include "support/gamefixture.h"

/// Works pointer, keyboard and window at random. Some of its clicks are aimed at buttons and objects, so that it gets
/// somewhere.
class Monkey {
 public:
  /// A frame gets up to `burst` clicks, drags and keystrokes.
  Monkey(support::GameFixture& game, unsigned seed, int burst) : game_(game), random_(seed), burst_(burst) {}

  /// Sends that many events, or fewer if it quits the game: then the answer is false.
  bool Play(int events);
  /// Lets go of the buttons, and gives the window back its place and the focus.
  void LetGo();

  /// Pointer and key events so far.
  int EventsSent() const { return eventsSent_; }

 private:
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  bool OneIn(int count) { return Below(count) == 0; }
  template <typename List>
  auto AnyOf(const List& list) {
    return list[Below(static_cast<int>(std::size(list)))];
  }

  void Act();
  void UsePointer();
  void UseKeyboard();
  void DisturbWindow();
  mtPoint ChoosePoint();
  void Move();
  void Send(const host::Message& message);

  support::GameFixture& game_;
  std::mt19937 random_;
  const int burst_;
  int eventsSent_ = 0;
  /// One move in so many goes to a button.
  int buttonRarity_ = 1;
  bool away_ = false;
};
