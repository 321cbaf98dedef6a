#include "framework/platform/scene3d/3ddataqm.h"

#include "engine/core/models/findmodel.h"
#include "engine/core/sprites/findanimation.h"

namespace {

/// The extension only serves to find a variant of the file. Without it, the engine also accepts a ".p3d" file.
TString ObjectOfFile(const TString& stem, const char* selector) {
  const TString file = mtCResourceFileName("models/" + stem + ".dae").GetName();
  return file.Substring(0, file.FindLastChar('.')) + selector;
}

}  // namespace

mtC3dModelDataQM::mtC3dModelDataQM(const TString& name)
    : model(FH50::FindModel(ObjectOfFile(name + "/" + name, "<MaxScene>"), /*loadNow=*/true)) {}

mtC3dAnimDataQM::mtC3dAnimDataQM(const TString& name)
    : animation(FH50::FindAnimation(ObjectOfFile(name, "<animation>"), /*wait=*/true)) {}

std::shared_ptr<mtI3dModelData> Create3dModelData(const TString& name) {
  return std::make_shared<mtC3dModelDataQM>(name);
}

std::shared_ptr<mtI3dAnimData> Create3dAnimData(const TString& name) { return std::make_shared<mtC3dAnimDataQM>(name); }
