#include "engine/core/models/schema/protoconvert.h"

#include <google/protobuf/io/coded_stream.h>

#include "engine/core/models/schema/p3dfile.pb.h"

namespace FH50 {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxNesting = 64;

constexpr TEnumPair<Primitive, FhProtoBuf::PrimitiveType> kPrimitives[] = {
    {Primitive::kTriangleFan, FhProtoBuf::PRIMITIVE_TRIANGLE_FAN},
    {Primitive::kTriangleList, FhProtoBuf::PRIMITIVE_TRIANGLE_LIST},
    {Primitive::kTriangleStrip, FhProtoBuf::PRIMITIVE_TRIANGLE_STRIP},
    {Primitive::kLineList, FhProtoBuf::PRIMITIVE_LINE_LIST},
    {Primitive::kLineStrip, FhProtoBuf::PRIMITIVE_LINE_STRIP},
    {Primitive::kPointList, FhProtoBuf::PRIMITIVE_POINT_LIST},
};

}  // namespace

bool ParseP3dFile(TByteSpan bytes, FhProtoBuf::P3dFile& file) {
  if (bytes.size() > kMaxFileBytes) return false;
  google::protobuf::io::CodedInputStream input(bytes.data(), static_cast<int>(bytes.size()));
  input.SetRecursionLimit(kMaxNesting);
  // The partial parse, because the complete one prints its complaints on standard error.
  return file.ParsePartialFromCodedStream(&input) && input.ConsumedEntireMessage() && file.IsInitialized();
}

TVec2 ProtoToVec2(const FhProtoBuf::Vec2& message) { return {message.x(), message.y()}; }
TVec3 ProtoToVec3(const FhProtoBuf::Vec3& message) { return {message.x(), message.y(), message.z()}; }
TVec4 ProtoToVec4(const FhProtoBuf::Vec4& message) { return {message.x(), message.y(), message.z(), message.w()}; }

TMat4 ProtoToMat4(const FhProtoBuf::Mat4& message) {
  return {ProtoToVec4(message.row0()), ProtoToVec4(message.row1()), ProtoToVec4(message.row2()),
          ProtoToVec4(message.row3())};
}

TColor ProtoToColor(const FhProtoBuf::Color& message) { return TColor::FromColor32(ProtoToColor32(message)); }
TColor32 ProtoToColor32(const FhProtoBuf::Color& message) { return TColor32(message.argb()); }

TMaterial ProtoToMaterial(const FhProtoBuf::Material& message) {
  return {.diffuse = ProtoToColor(message.diffuse()),
          .ambient = ProtoToColor(message.ambient()),
          .specular = ProtoToColor(message.specular()),
          .emissive = ProtoToColor(message.emissive()),
          .power = message.power()};
}

void Vec2ToProto(const TVec2& vector, FhProtoBuf::Vec2& message) {
  message.set_x(vector.x);
  message.set_y(vector.y);
}

void Vec3ToProto(const TVec3& vector, FhProtoBuf::Vec3& message) {
  message.set_x(vector.x);
  message.set_y(vector.y);
  message.set_z(vector.z);
}

void Vec4ToProto(const TVec4& vector, FhProtoBuf::Vec4& message) {
  message.set_x(vector.x);
  message.set_y(vector.y);
  message.set_z(vector.z);
  message.set_w(vector.w);
}

void Mat4ToProto(const TMat4& matrix, FhProtoBuf::Mat4& message) {
  Vec4ToProto(matrix[0], *message.mutable_row0());
  Vec4ToProto(matrix[1], *message.mutable_row1());
  Vec4ToProto(matrix[2], *message.mutable_row2());
  Vec4ToProto(matrix[3], *message.mutable_row3());
}

void ColorToProto(const TColor& colour, FhProtoBuf::Color& message) { Color32ToProto(TColor32(colour), message); }
void Color32ToProto(TColor32 colour, FhProtoBuf::Color& message) { message.set_argb(colour.argb); }

void MaterialToProto(const TMaterial& material, FhProtoBuf::Material& message) {
  ColorToProto(material.diffuse, *message.mutable_diffuse());
  ColorToProto(material.ambient, *message.mutable_ambient());
  ColorToProto(material.specular, *message.mutable_specular());
  ColorToProto(material.emissive, *message.mutable_emissive());
  message.set_power(material.power);
}

Primitive ProtoToPrimitiveType(FhProtoBuf::PrimitiveType type) { return ProtoToEnum(kPrimitives, type); }
FhProtoBuf::PrimitiveType PrimitiveTypeToProto(Primitive primitive) { return EnumToProto(kPrimitives, primitive); }

}  // namespace FH50
