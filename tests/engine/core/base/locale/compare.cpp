// Prints how engine strings compare under whatever collation module lies beside this program.

#include <cstdio>

#include "engine/core/base/string.h"

int main() {
  using FH50::TString;
  std::printf("%d %d", TString("B").Compare("a"), TString("A") == "a");
}
