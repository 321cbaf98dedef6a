#include "measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {
namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int Rounds(int usual) {
  const char* most = std::getenv("ROUNDS");
  return most ? std::clamp(std::atoi(most), 1, usual) : usual;
}

double Time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Figures Compare(int rounds, const std::function<double()>& engine, const std::function<double()>& floor) {
  engine();
  floor();
  std::vector<double> engineFigures;
  std::vector<double> floorFigures;
  for (int round = 0; round < Rounds(rounds); ++round) {
    engineFigures.push_back(engine());
    floorFigures.push_back(floor());
  }
  return {Median(engineFigures), Median(floorFigures)};
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "The benchmark could not %s.\n", what);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace bench
