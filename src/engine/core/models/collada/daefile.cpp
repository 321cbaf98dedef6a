#include "engine/core/models/collada/daefile.h"

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/models/collada/daereader.h"

namespace FH50 {

bool TDaeFile::ReadContents(const TString& path, TContainerContents& contents) {
  const std::unique_ptr<TFile> file = OpenFile(path);
  if (!file) return false;
  // A file of thousands of broken geometries names a few of them.
  const TFaultScope faults(path);
  TiXmlDocument document;
  // The parser keeps nothing of a document that it refuses, which its reason names.
  if (!document.LoadFile(file.get(), path)) return LogDaeError(path, "%s", document.ErrorDesc());

  const TiXmlElement* root = document.RootElement();
  if (!root) {
    LogFormat("ERROR: Collada File %s has no root element.", GetFileName());
    return false;
  }
  if (TString(root->Name()) != "COLLADA") {
    LogFormat("ERROR: Collada File %s missing 'COLLADA' element.", GetFileName());
    return false;
  }
  const bool ok = TDaeReader(path, root, contents).ReadDocument();
  RegisterContents();
  return ok;
}

}  // namespace FH50
