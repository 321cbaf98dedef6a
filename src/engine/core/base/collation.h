#pragma once

#include <memory>
#include <string>

#include "host/system/sharedlibrary.h"

namespace FH50 {

/// The optional module "qmlocale.dll", whose export "qmCollate" orders texts by the rules of a language. It must give
/// a total order that never changes, and bear being called from several threads.
class TDllCollateHandler {
 public:
  using Collate = int(const char* a, const char* b);

  /// Loads the module from the program's folder, or else from "assets" there. Null when there is none.
  static std::unique_ptr<TDllCollateHandler> Create(const std::string& programPath);
  /// The handler of the running program, which is looked for once; null when there is none.
  static const TDllCollateHandler* Installed();

  TDllCollateHandler(std::unique_ptr<host::SharedLibrary> library, Collate* collate);

  /// Negative, 0 or positive.
  int Compare(const char* a, const char* b) const { return collate_(a, b); }

 private:
  std::unique_ptr<host::SharedLibrary> library_;
  Collate* collate_;
};

/// -1, 0 or 1: by the installed module, which alone decides about case, or else by unsigned bytes.
int CollateCompare(const char* a, const char* b, bool ignoreCase);

}  // namespace FH50
