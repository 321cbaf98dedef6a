#include "engine/core/models/camera.h"

#include "engine/core/models/schema/camera.pb.h"
#include "engine/core/models/schema/protoconvert.h"

namespace FH50 {

void TCamera::WriteProto(FhProtoBuf::Camera& message) const {
  message.set_name(GetName().Str());
  Mat4ToProto(GetMatrix(), *message.mutable_matrix());
}

std::shared_ptr<TCamera> TCameraImpl::CreateFromMessage(const FhProtoBuf::Camera& message) {
  auto camera = std::make_shared<TCameraImpl>(message.name());
  camera->SetMatrix(ProtoToMat4(message.matrix()));
  return camera;
}

}  // namespace FH50
