#include <gtest/gtest.h>

#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/models/schema/protoconvert.h"

namespace FH50 {
namespace {

using namespace std::string_literals;

bool Parses(const std::string& bytes) {
  FhProtoBuf::P3dFile file;
  return ParseP3dFile(AsBytes(bytes), file);
}

/// A file whose deepest message is at `level`: file, model, mesh entry, and then a chain of effects.
std::string FileNestedTo(int level) {
  FhProtoBuf::P3dFile file;
  FhProtoBuf::Model_MeshData& entry = *file.add_models()->add_mesh_entries();
  entry.set_mesh_name("m");
  FhProtoBuf::Effect* effect = entry.mutable_effect();
  for (int reached = 3; reached < level; ++reached) effect = effect->mutable_next_effect();
  return file.SerializeAsString();
}

TEST(ModelSchema, AHandWrittenFileIsRead) {
  // A mesh named "m" with the packed indices 1 and 300, a strip, an unknown field 9 and an invalid vertex type.
  const std::string bytes = "\x1A\x0E\x0A\x01m\x22\x03\x01\xAC\x02\x28\x03\x48\x07\x18\x09";
  FhProtoBuf::P3dFile file;
  ASSERT_TRUE(ParseP3dFile(AsBytes(bytes), file));
  ASSERT_EQ(file.meshes_size(), 1);
  const FhProtoBuf::Mesh& mesh = file.meshes(0);
  EXPECT_EQ(mesh.name(), "m");
  EXPECT_EQ(std::vector(mesh.indices().begin(), mesh.indices().end()), (std::vector<uint32_t>{1, 300}));
  EXPECT_EQ(ProtoToPrimitiveType(mesh.primitive_type()), Primitive::kTriangleStrip);
  EXPECT_EQ(mesh.vertex_type(), FhProtoBuf::VERTEX_POSITION_NORMAL_UV);
}

TEST(ModelSchema, MalformedAndIncompleteFilesAreRefused) {
  EXPECT_TRUE(Parses(""));
  EXPECT_TRUE(Parses(FileNestedTo(64)));
  EXPECT_FALSE(Parses(FileNestedTo(65)));
  EXPECT_FALSE(Parses("\x1A\x00"s)) << "a mesh without a name";
  EXPECT_FALSE(Parses("\x1A\x05\x0A\x01m\x12\x00"s)) << "a vertex without a position";
  EXPECT_FALSE(Parses("\x1A\x09\x0A\x01m")) << "a length that runs past the end";
  EXPECT_FALSE(Parses("\x00"s)) << "a zero tag";
  EXPECT_FALSE(Parses("\x0C")) << "the end of a group that never began";
}

TEST(ModelSchema, ValuesSurviveTheirMessages) {
  const TMat4 matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  FhProtoBuf::Mat4 matrixMessage;
  Mat4ToProto(matrix, matrixMessage);
  EXPECT_EQ(matrixMessage.row3().x(), 13);
  EXPECT_EQ(ProtoToMat4(matrixMessage), matrix);

  const TMaterial material{{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 0}, 8};
  FhProtoBuf::Material materialMessage;
  MaterialToProto(material, materialMessage);
  EXPECT_EQ(materialMessage.diffuse().argb(), 0x80FF0000);
  EXPECT_EQ(materialMessage.emissive().argb(), 0x00FFFF00u);
  EXPECT_EQ(ProtoToMaterial(materialMessage), material);

  EXPECT_EQ(PrimitiveTypeToProto(Primitive::kTriangleList), 1);
  EXPECT_EQ(PrimitiveTypeToProto(static_cast<Primitive>(9)), FhProtoBuf::PRIMITIVE_TRIANGLE_FAN);
}

}  // namespace
}  // namespace FH50
