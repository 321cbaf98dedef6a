#include "engine/core/models/schema/protoconvert.h"

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/models/schema/p3dfile.pb.h"

namespace FH50 {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxNesting = 64;
/// The fewest bytes that a message of the schema takes with what it must hold: a mesh entry, whose one required field
/// is the name of its mesh, takes 4 with an empty name. A vertex with only its position takes 19 bytes for its two
/// messages, and a whole one nearer 12 for each of its four; the park's badge, 10.3.
constexpr size_t kLeastBytesPerMessage = 4;
/// What any small file may hold, however few its bytes.
constexpr size_t kFewMessages = 1024;

enum class WireType { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5 };
constexpr int kWireTypeBits = 3;
constexpr uint8_t kVarintMore = 0x80;
constexpr int kVarintBits = 7;
constexpr int kLongestVarint = 64;

uint64_t ReadVarint(TByteReader& reader) {
  uint64_t value = 0;
  for (int shift = 0; shift < kLongestVarint; shift += kVarintBits) {
    const uint8_t byte = reader.ReadU8();
    value |= uint64_t{byte & (kVarintMore - 1u)} << shift;
    if (!(byte & kVarintMore)) return value;
  }
  reader.Fail();
  return 0;
}

struct MessageCount {
  size_t messages = 0;
  bool whole = true;  ///< Whether the bytes read as fields to their end.
};

/// The length-delimited fields of `bytes` that read as messages, and those within each of them, without the schema. A
/// field counts when it reads as a message to its end or holds one: a text or a packed list seldom does. The count goes
/// up to where the bytes stop reading as a message, as the parser reserves each field before it comes to that place,
/// and a field that the end of the bytes cuts short counts with what it holds.
MessageCount CountMessages(TByteSpan bytes, int depth) {
  TByteReader reader(bytes);
  MessageCount count;
  while (!reader.AtEnd()) {
    const uint64_t tag = ReadVarint(reader);
    if (tag >> kWireTypeBits == 0) reader.Fail();  // Field numbers begin at 1.
    switch (static_cast<WireType>(tag & ((1u << kWireTypeBits) - 1))) {
      case WireType::kVarint: ReadVarint(reader); break;
      case WireType::kFixed64: reader.Skip(sizeof(uint64_t)); break;
      case WireType::kFixed32: reader.Skip(sizeof(uint32_t)); break;
      case WireType::kLengthDelimited: {
        const uint64_t length = ReadVarint(reader);
        if (!reader.Ok()) break;
        const bool cut = length > reader.Remaining();
        const TByteSpan field = reader.ReadBytes(std::min<uint64_t>(length, reader.Remaining()));
        const MessageCount inner = depth < kMaxNesting ? CountMessages(field, depth + 1) : MessageCount{};
        count.messages += inner.messages + (inner.whole || inner.messages > 0 || cut ? 1 : 0);
        if (cut) reader.Fail();
        break;
      }
      default: reader.Fail();
    }
  }
  count.whole = reader.Ok();
  return count;
}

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

bool AdmitP3dFile(const TString& fileName, TByteSpan bytes) {
  const size_t messages = CountMessages(bytes, 0).messages;
  const size_t most = bytes.size() / kLeastBytesPerMessage + kFewMessages;
  if (messages <= most) return true;
  LogFormat(
      "ERROR: Model file %s holds %d messages in %d bytes, more than the %d that a model of its size holds, so they "
      "would cost far more memory than the file holds.",
      fileName, messages, bytes.size(), most);
  return false;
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
