#include "engine/core/files/filemap.h"

#include "engine/core/files/diskpath.h"

namespace FH50 {

bool TFileMapHandler::Open(const TString& name) {
  name_ = name;
  mapping_ = host::MappedFile::Open(MatchPathCase(name.StartsWith("::") ? name.Substring(2) : name).Str());
  return mapping_ != nullptr;
}

}  // namespace FH50
