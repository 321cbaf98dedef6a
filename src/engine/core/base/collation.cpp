#include "engine/core/base/collation.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/base/utf8.h"
#include "host/system/paths.h"

namespace FH50 {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

int FoldedByte(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte < 0x80 ? static_cast<int>(ToLowerAscii(byte)) : byte;
}

int CompareIgnoringCase(const char* a, const char* b) {
  while (*a && FoldedByte(*a) == FoldedByte(*b)) {
    ++a;
    ++b;
  }
  return FoldedByte(*a) - FoldedByte(*b);
}

}  // namespace

TDllCollateHandler::TDllCollateHandler(std::unique_ptr<host::SharedLibrary> library, Collate* collate)
    : library_(std::move(library)), collate_(collate) {}

std::unique_ptr<TDllCollateHandler> TDllCollateHandler::Create(const std::string& programPath) {
  const size_t slash = programPath.rfind('/');
  if (slash == std::string::npos) return nullptr;
  const std::string folder = programPath.substr(0, slash + 1);
  auto library = host::SharedLibrary::Load(folder + "qmlocale.dll");
  if (!library) library = host::SharedLibrary::Load(folder + "assets/qmlocale.dll");
  Collate* collate = library ? library->Find<Collate>("qmCollate") : nullptr;
  return collate ? std::make_unique<TDllCollateHandler>(std::move(library), collate) : nullptr;
}

const TDllCollateHandler* TDllCollateHandler::Installed() {
  // Never unloaded: static tables keyed by strings are used until the very end.
  static const TDllCollateHandler* const handler = Create(host::ProgramPath()).release();
  return handler;
}

int CollateCompare(const char* a, const char* b, bool ignoreCase) {
  if (const TDllCollateHandler* handler = TDllCollateHandler::Installed()) return Sign(handler->Compare(a, b));
  return Sign(ignoreCase ? CompareIgnoringCase(a, b) : std::strcmp(a, b));
}

}  // namespace FH50
