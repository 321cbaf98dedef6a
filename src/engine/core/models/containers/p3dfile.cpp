#include "engine/core/models/containers/p3dfile.h"

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/models/camera.h"
#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "engine/core/models/skinnedmodel.h"

namespace FH50 {

bool TP3dFile::ReadContents(const TString& path, TContainerContents& contents) {
  const std::optional<TBytes> bytes = ReadWholeFile(path);
  if (!bytes) {
    LogFormat("ERROR: Model file %s cannot be read.", path);
    return false;
  }
  if (bytes->empty()) LogFormat("ERROR: Model file %s is empty, so it holds no model.", path);
  GOOGLE_PROTOBUF_VERIFY_VERSION;
  FhProtoBuf::P3dFile file;
  if (!AdmitP3dFile(path, *bytes)) return false;
  if (!ParseP3dFile(*bytes, file)) {
    LogFormat("ERROR: Model file %s is malformed or lacks a required field.", path);
    return false;
  }

  // A file of a million broken meshes names a few of them.
  const TFaultScope faults(path);
  const TString base = GetBaseName();
  const auto add = [](auto& list, const auto& object) {
    if (object) list.PushBack(object);
  };
  for (const auto& each : file.animations())
    add(contents.animations, TSkeletalAnimation::CreateFromMessage(base, each));
  for (const auto& each : file.cameras()) add(contents.cameras, TCameraImpl::CreateFromMessage(each));
  for (const auto& each : file.meshes()) add(contents.meshes, TMeshImpl::CreateFromMessage(base, each));
  for (const auto& each : file.skins()) add(contents.meshes, TSkinMesh::CreateFromMessage(base, each));
  // Last, because they look their meshes up by name.
  for (const auto& each : file.models()) add(contents.models, TSkinnedModel::CreateFromMessage(base, each));
  return true;
}

}  // namespace FH50
