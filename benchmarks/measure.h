#pragma once

#include <functional>
#include <string>

namespace bench {

/// A line of the table: what the engine costs, and what it is held against.
struct Figures {
  double engine = 0;
  double floor = 0;
  /// Further figures of the row, printed after the usual ones.
  std::string more;
};

/// `usual`, or the environment's ROUNDS when that is less.
int Rounds(int usual);

/// How long the work takes, in milliseconds.
double Time(const std::function<void()>& work);

/// The medians of what the two sides return. They take turns, so that a change in the machine's load meets both, and
/// their first turn, which compiles shaders and fills caches, does not count.
Figures Compare(int rounds, const std::function<double()>& engine, const std::function<double()>& floor);

/// Ends the program with a failure unless `holds`: a figure for work that was not done would mislead.
void Require(bool holds, const char* what);

}  // namespace bench
