#include "engine/core/models/schema/protoconvert.h"

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <vector>

#include "engine/core/base/log.h"
#include "engine/core/models/schema/p3dfile.pb.h"

namespace FH50 {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxNesting = 64;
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

/// The messages of the schema, as far as the count of what a file holds needs them.
enum class Kind {
  kFile,
  kAnimation,
  kChannel,
  kCamera,
  kMesh,
  kSkin,
  kInfluences,
  kModel,
  kMeshData,
  kSkeleton,
  kBone,
  kVertex,
  kEffect,
  kEffect3d,
  kToonShading,
  kInking,
  kMaterial,
  kVec3,
  kVec4,
  kQuat,
  kMat4,
  kPlain
};
enum class Label { kRequired, kOptional, kRepeated };

struct MessageField {
  uint64_t number;
  Kind kind;
  Label label;
};

struct KindOfMessage {
  /// What its required fields that are no messages take at the least: a text its tag and its length, a float 5 bytes.
  size_t requiredBytes;
  std::vector<MessageField> fields;
};

constexpr auto kRequired = Label::kRequired, kOptional = Label::kOptional, kRepeated = Label::kRepeated;

/// By `Kind`. Messages without fields of their own that are messages, whatever they hold, are `kPlain`, and so are
/// the vectors of two.
const KindOfMessage& KindOf(Kind kind) {
  static const std::vector<KindOfMessage> kinds = {
      {0,
       {{1, Kind::kAnimation, kRepeated},
        {2, Kind::kCamera, kRepeated},
        {3, Kind::kMesh, kRepeated},
        {4, Kind::kSkin, kRepeated},
        {5, Kind::kModel, kRepeated}}},
      {2, {{2, Kind::kChannel, kRepeated}}},
      {0, {{2, Kind::kQuat, kRepeated}, {3, Kind::kVec3, kRepeated}, {4, Kind::kVec3, kRepeated}}},
      {2, {{2, Kind::kMat4, kOptional}}},
      {2, {{2, Kind::kVertex, kRepeated}}},
      {2, {{2, Kind::kInfluences, kRepeated}, {3, Kind::kMesh, kRequired}, {5, Kind::kMat4, kRepeated}}},
      {0, {}},
      {0, {{2, Kind::kMeshData, kRepeated}, {3, Kind::kSkeleton, kOptional}, {4, Kind::kMat4, kOptional}}},
      {2, {{3, Kind::kEffect, kOptional}}},
      {2, {{2, Kind::kBone, kRepeated}}},
      {4, {{5, Kind::kVec3, kOptional}, {6, Kind::kQuat, kOptional}}},
      {0,
       {{1, Kind::kVec3, kRequired},
        {2, Kind::kVec3, kOptional},
        {3, Kind::kPlain, kOptional},
        {4, Kind::kPlain, kOptional}}},
      {0,
       {{1, Kind::kPlain, kOptional},
        {2, Kind::kPlain, kOptional},
        {3, Kind::kPlain, kOptional},
        {4, Kind::kEffect3d, kOptional},
        {5, Kind::kToonShading, kOptional},
        {6, Kind::kInking, kOptional},
        {7, Kind::kEffect, kOptional}}},
      {0, {{3, Kind::kPlain, kOptional}, {5, Kind::kMaterial, kOptional}}},
      {0, {{3, Kind::kPlain, kOptional}, {4, Kind::kMaterial, kOptional}}},
      {0, {{1, Kind::kEffect3d, kOptional}, {2, Kind::kPlain, kOptional}}},
      {0,
       {{1, Kind::kPlain, kOptional},
        {2, Kind::kPlain, kOptional},
        {3, Kind::kPlain, kOptional},
        {4, Kind::kPlain, kOptional}}},
      {15, {}},
      {20, {}},
      {0, {{1, Kind::kVec4, kRequired}}},
      {0,
       {{1, Kind::kVec4, kRequired},
        {2, Kind::kVec4, kRequired},
        {3, Kind::kVec4, kRequired},
        {4, Kind::kVec4, kRequired}}},
      {0, {}},
  };
  return kinds[static_cast<size_t>(kind)];
}

/// The bytes that a whole message takes at the least in its parent: its tag and its length, its required fields, and
/// the messages that they require in turn.
size_t LeastBytesOf(Kind kind) {
  const KindOfMessage& message = KindOf(kind);
  size_t least = 2 + message.requiredBytes;
  for (const MessageField& field : message.fields) {
    if (field.label == kRequired) least += LeastBytesOf(field.kind);
  }
  return least;
}

struct MessageCount {
  size_t messages = 0;
  /// What the messages that the parser makes of them would take at the least if they were whole. A message that a
  /// field requires is in its parent's share, and the parser makes one message of the repeats of a field of one.
  size_t leastBytes = 0;
};

/// The fields of `bytes` that the schema reads as messages of `kind`'s, and those within each of them. The count goes
/// up to where the bytes stop reading as a message, as the parser makes each message before it comes to that place,
/// and a field that the end of the bytes cuts short counts with what it holds.
void CountMessages(TByteSpan bytes, Kind kind, int depth, MessageCount& count) {
  TByteReader reader(bytes);
  std::vector<uint64_t> met;  // The fields of one message that were met.
  while (!reader.AtEnd()) {
    const uint64_t tag = ReadVarint(reader);
    const uint64_t number = tag >> kWireTypeBits;
    if (number == 0) reader.Fail();  // Field numbers begin at 1.
    switch (static_cast<WireType>(tag & ((1u << kWireTypeBits) - 1))) {
      case WireType::kVarint: ReadVarint(reader); break;
      case WireType::kFixed64: reader.Skip(sizeof(uint64_t)); break;
      case WireType::kFixed32: reader.Skip(sizeof(uint32_t)); break;
      case WireType::kLengthDelimited: {
        const uint64_t length = ReadVarint(reader);
        if (!reader.Ok()) break;
        const bool cut = length > reader.Remaining();
        const TByteSpan field = reader.ReadBytes(std::min<uint64_t>(length, reader.Remaining()));
        const std::vector<MessageField>& fields = KindOf(kind).fields;
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [number](const MessageField& each) { return each.number == number; });
        if (found != fields.end() && depth < kMaxNesting) {
          ++count.messages;
          const bool again = std::find(met.begin(), met.end(), number) != met.end();
          if (found->label == kRepeated || (found->label == kOptional && !again)) {
            count.leastBytes += LeastBytesOf(found->kind);
          }
          if (!again) met.push_back(number);
          CountMessages(field, found->kind, depth + 1, count);
        }
        if (cut) reader.Fail();
        break;
      }
      default: reader.Fail();
    }
  }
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
  MessageCount count;
  CountMessages(bytes, Kind::kFile, 0, count);
  if (count.leastBytes <= bytes.size()) return true;
  LogFormat(
      "ERROR: Model file %s holds %s in %s, where whole ones would take at least %d, so they would cost far more "
      "memory "
      "than the file holds.",
      fileName, Counted(count.messages, "message"), Counted(bytes.size(), "byte"), count.leastBytes);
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
