#pragma once

#include <cstddef>

#include "engine/core/base/bytereader.h"
#include "engine/core/base/string.h"
#include "engine/core/math/color.h"
#include "engine/core/math/matrix.h"
#include "engine/core/render/material.h"
#include "engine/core/render/vertex.h"

// Conversions between the messages of a model file and the engine's values. An absent message reads as zeros, and
// a written one has all its fields.

namespace FhProtoBuf {
class Color;
class Mat4;
class Material;
class P3dFile;
class Vec2;
class Vec3;
class Vec4;
enum PrimitiveType : int;
}  // namespace FhProtoBuf

namespace FH50 {

/// Parses the bytes of a ".p3d" file. False when they are malformed, nested deeper than 64 levels, larger than
/// 64 MiB or short of a required field; `file` is then of no use.
bool ParseP3dFile(TByteSpan bytes, FhProtoBuf::P3dFile& file);
/// Whether the messages that the bytes of a ".p3d" file hold would cost no more than those of a model of their size.
/// Each costs the parser about a hundred bytes, even one of two bytes in the file, so a file of empty ones would cost
/// forty times its size. False, and a log line that names `fileName`, for a file that holds too many.
bool AdmitP3dFile(const TString& fileName, TByteSpan bytes);

TVec2 ProtoToVec2(const FhProtoBuf::Vec2& message);
TVec3 ProtoToVec3(const FhProtoBuf::Vec3& message);
TVec4 ProtoToVec4(const FhProtoBuf::Vec4& message);
TMat4 ProtoToMat4(const FhProtoBuf::Mat4& message);
TColor ProtoToColor(const FhProtoBuf::Color& message);
TColor32 ProtoToColor32(const FhProtoBuf::Color& message);
TMaterial ProtoToMaterial(const FhProtoBuf::Material& message);

void Vec2ToProto(const TVec2& vector, FhProtoBuf::Vec2& message);
void Vec3ToProto(const TVec3& vector, FhProtoBuf::Vec3& message);
void Vec4ToProto(const TVec4& vector, FhProtoBuf::Vec4& message);
void Mat4ToProto(const TMat4& matrix, FhProtoBuf::Mat4& message);
void ColorToProto(const TColor& colour, FhProtoBuf::Color& message);
void Color32ToProto(TColor32 colour, FhProtoBuf::Color& message);
void MaterialToProto(const TMaterial& material, FhProtoBuf::Material& message);

// An unknown type becomes a triangle fan.
Primitive ProtoToPrimitiveType(FhProtoBuf::PrimitiveType type);
FhProtoBuf::PrimitiveType PrimitiveTypeToProto(Primitive primitive);

/// One row of a table between an engine enumeration and its form in the file. The first row of a table stands for
/// every value that is not listed.
template <typename Engine, typename Proto>
struct TEnumPair {
  Engine engine;
  Proto proto;
};

template <typename Engine, typename Proto, size_t Size>
Engine ProtoToEnum(const TEnumPair<Engine, Proto> (&table)[Size], Proto value) {
  for (const auto& row : table) {
    if (row.proto == value) return row.engine;
  }
  return table[0].engine;
}

template <typename Engine, typename Proto, size_t Size>
Proto EnumToProto(const TEnumPair<Engine, Proto> (&table)[Size], Engine value) {
  for (const auto& row : table) {
    if (row.engine == value) return row.proto;
  }
  return table[0].proto;
}

}  // namespace FH50
