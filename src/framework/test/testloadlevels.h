#pragma once

#include <vector>

#include "framework/test/testlogic.h"

/// Loads every scene once, shows it briefly, and returns to the main menu.
class mtCTestLoadLevels final : public mtCTestRoundTrip {
 public:
  static constexpr const char* kTypeName = "mtCTestLoadLevels";

  mtCTestLoadLevels();

 private:
  bool IsHeldUp() const override;
  void StartGame() override;
  void Run() override;

  std::vector<TString> levels_;
  size_t next_ = 0;
};
