#include "engine/core/models/collada/daefile.h"

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/models/collada/daereader.h"

namespace FH50 {

bool TDaeFile::ReadContents(const TString& path, TContainerContents& contents) {
  const std::unique_ptr<TFile> file = OpenFile(path);
  if (!file) return false;
  TiXmlDocument document;
  if (!document.LoadFile(file.get(), path)) LogDaeError(path, document.ErrorDesc());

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
