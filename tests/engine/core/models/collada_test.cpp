#include "support/collada.h"

#include <fstream>

#include "engine/core/models/collada/daenodes.h"
#include "engine/core/models/collada/daespace.h"
#include "engine/core/models/findmodel.h"
#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/modelinstance.h"
#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "modeltest.h"
#include "support/memory.h"

namespace FH50 {
namespace {

using support::ColladaSource;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Not;

constexpr char kVertexInput[] = "<input semantic='VERTEX' offset='0'/>";

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

/// The geometry "g" with four positions, five normals, four texture coordinates and a colour.
std::string Geometry(const std::string& groups) {
  return "<library_geometries><geometry id='g'><mesh>" +
         ColladaSource("p", 3, {100, 0, 50, 1, 0, 0, 1, 1, 0, 0, 1, 0}) +
         ColladaSource("n", 3, {0, 0, 2, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0}) +
         ColladaSource("t", 2, {0.25f, 0.75f, 1, 0, 1, 1, 0, 1}) + ColladaSource("c", 3, {1, 0.5f, 0}) +
         "<vertices><input semantic='POSITION' source='#p'/></vertices>" + groups +
         "</mesh></geometry></library_geometries>";
}

std::string Triangle(const std::string& material = "") {
  return "<triangles count='1' material='" + material + "'>" + kVertexInput + "<p>0 1 2</p></triangles>";
}

std::string Scene(const std::string& nodes) {
  return "<library_visual_scenes><visual_scene id='s'>" + nodes +
         "</visual_scene></library_visual_scenes><scene><instance_visual_scene url='#s'/></scene>";
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class Collada : public ModelTest {
 protected:
  std::shared_ptr<TContainerFile> Read(const std::string& content) {
    return Load("doc" + std::to_string(++documents_) + ".dae", support::ColladaDocument(content));
  }

 private:
  int documents_ = 0;
};

TEST_F(Collada, TuplesBecomeSharedVerticesInMetres) {
  const auto mesh = Read("<asset><unit meter='0.01'/></asset>" + Geometry(R"(<triangles count='2'>
      <input semantic='VERTEX' offset='0'/><input semantic='NORMAL' source='#n' offset='1'/>
      <input semantic='TEXCOORD' source='#n' offset='1' set='3'/><input semantic='COLOR' source='#c' offset='1'/>
      <input semantic='TEXCOORD' source='#t' offset='2' set='1'/>
      <p>
        0 0 0  1 1 1	2 2 2
0 0 0 2 4 2 3 3 3 </p></triangles>)"))
                        ->GetMesh("g");
  ASSERT_TRUE(mesh);
  EXPECT_THAT(mesh->GetIndices(), ElementsAre(0, 1, 2, 0, 3, 4));
  const TNormalVertex first = mesh->GetLitVertices()[0];
  EXPECT_THAT(first.position, IsNear(TVec3(1, 0, 0.5f)));
  EXPECT_EQ(first.normal, TVec3(0, 0, 2));
  EXPECT_EQ(first.uv, TVec2(0.25f, 0.25f));
}

TEST_F(Collada, EachGroupIsAMeshOfItsOwn) {
  const auto file = Read(Geometry(std::string("<lines count='1'>") + kVertexInput +
                                  "<input semantic='COLOR' source='#c' offset='1'/><p>0 0 1 0 2 0</p></lines>"
                                  "<polylist count='1'/><tristrips count='1'>" +
                                  kVertexInput + "<p>0 1 3 2</p><p>0 1 2</p></tristrips>"));
  ASSERT_EQ(file->GetMeshes().Size(), 2);
  const auto strip = file->GetMeshes().Front();
  const auto line = file->GetMeshes().Back();
  EXPECT_EQ(strip->GetPrimitive(), Primitive::kTriangleStrip);
  EXPECT_EQ(strip->GetIndices().size(), 4u);
  EXPECT_EQ(line->GetIndices().size(), 2u);
  EXPECT_EQ(line->GetColorVertices()[0].colour.argb, 0xFFFF7F00);
  EXPECT_EQ(TAssetManager::Instance()->FindAsset("g"), strip);
  EXPECT_EQ(TAssetManager::Instance()->FindAsset("g_"), line);

  // The first sixteen meshes of a geometry keep the names that find them; the rest only its model holds.
  std::string groups;
  for (int group = 0; group < 20; ++group) groups += Triangle();
  const auto many = Read(Replaced(Geometry(groups), "<geometry id='g'>", "<geometry id='h'>") +
                         Scene("<node><instance_geometry url='#h'/></node>"));
  ASSERT_EQ(many->GetMeshes().Size(), 20);
  EXPECT_EQ(many->GetModel("s")->GetMeshData().Size(), 20);
  std::vector<std::shared_ptr<TMesh>> meshes(many->GetMeshes().begin(), many->GetMeshes().end());
  EXPECT_EQ(TAssetManager::Instance()->FindAsset("h" + std::string(15, '_')), meshes[15]);
  EXPECT_FALSE(TAssetManager::Instance()->FindAsset("h" + std::string(16, '_')));
  EXPECT_THAT(Log(), HasSubstr("doc2.dae: more than 16 meshes are named 'h'; the model shows them all, but only the "
                               "first 16 can be found by name"));
}

TEST_F(Collada, UnnamedParametersAreSkipped) {
  const auto mesh = Read(Replaced(Geometry(Triangle()), "<param name='V' type='float3'/>",
                                  "<param name='X'/><param type='float'/><param name='Z' type='FLOAT'/>"))
                        ->GetMesh("g");
  EXPECT_EQ(mesh->GetLitVertices()[0].position, TVec3(100, 50, 0));
}

TEST_F(Collada, ArraysWithoutAnIdentifierBelongToTheirOwnSources) {
  std::string geometry = Geometry(Replaced(Triangle(), "<p>", "<input semantic='NORMAL' source='#n' offset='0'/><p>"));
  for (const std::string id : {"p", "n"}) {
    geometry = Replaced(Replaced(geometry, "id='" + id + "-array'", ""), "#" + id + "-array", "#" + id);
  }
  const auto mesh = Read(geometry)->GetMesh("g");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->GetLitVertices()[0].position, TVec3(100, 0, 50));
  EXPECT_EQ(mesh->GetLitVertices()[0].normal, TVec3(0, 0, 2));
}

TEST_F(Collada, FaultyNumbersFailTheirSourceOrGroup) {
  const struct {
    const char* sound;
    const char* faulty;
    const char* logged;
  } cases[] = {
      {"count='12'", "count='2000000000'", "count of array 'p-array'"},
      {"count='12'", "count='-1'", "count of array 'p-array'"},
      {"count='4' stride='3'", "count='5' stride='3'", "source 'p' reaches outside"},
      {"stride='3'", "stride='-3'", "source 'p' reaches outside"},
      {"stride='3'", "stride='2147483647' offset='2147483647'", "source 'p' reaches outside"},
      {"stride='3'", "stride='0'", "the <accessor> of source 'p' has a stride of 0"},
      {"stride='3'", "stride='2'", "source 'p' has a stride of 2, shorter than the 3 values of its params"},
      {"stride='3'", "stride='3x'", "source 'p' has a stride that is no integer: '3x'"},
      {"count='4' stride='3'", "count='4,0' stride='3'", "source 'p' has a count that is no integer: '4,0'"},
      {"count='12'", "count='0xC'", "count of array 'p-array'"},
      {"#p-array", "#other", "source 'p' names an unknown array"},
      {"<p>0 1 2", "<p>0 1 4", "index outside its source"},
      {"<p>0 1 2", "<p>0 -1 2", "index outside its source"},
      {"<p>0 1 2", "<p> ", "has no indices"},
      {"<p>0 1 2", "<p>zero one two", "a <triangles> of geometry 'g' has a word in its <p> that is no index"},
      {"<p>0 1 2", "<p>0 1.5 2", "word in its <p>"},
      {"<p>0 1 2", "<p>0 +-1 2", "word in its <p>"},
      {"<triangles count='1'", "<triangles count='2'", "count that does not fit"},
      {"<triangles count='1'", "<triangles count='2147483647'", "count that does not fit"},
      {"<triangles count='1'", "<triangles count='1.0'", "<triangles> of geometry 'g' has a count that is no integer"},
      {"offset='0'", "offset='0,0'", "has an <input> whose offset is no integer: '0,0'"},
      {"100 0 50", "nan 0 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "100 -inf 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "100 -1e39 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "1e400 0 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "1,5 0 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "0x1p3 0 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "100 0 50cm", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"100 0 50", "+-100 0 50", "<float_array> 'p-array' holds a value that is not a finite number"},
      {"offset='0'", "offset='2147483647'", "count that does not fit"},
      {"offset='0'", "offset='-1'", "negative offset"},
      {"'VERTEX'", "'OTHER'", "has no positions"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.faulty);
    const size_t logged = Log().size();
    const auto file = Read(Replaced(Geometry(Triangle()), each.sound, each.faulty));
    EXPECT_EQ(file->GetLoadState(), TLoadState::kFailed);
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    EXPECT_THAT(Log().substr(logged), HasSubstr(each.logged));
  }
}

TEST_F(Collada, OnlyWhatUsesASourceThatCannotBeReadFails) {
  // Old Windows exporters wrote a value that is no number as "-1.#IND", which the reader always took for -1.
  const auto windows = Read(Replaced(Geometry(Triangle()), "100 0 50", "-1.#IND 1.#QNAN0 50"));
  EXPECT_EQ(windows->GetLoadState(), TLoadState::kLoaded);
  ASSERT_TRUE(windows->GetMesh("g"));
  EXPECT_EQ(windows->GetMesh("g")->GetLitVertices()[0].position, TVec3(-1, 1, 50));
  EXPECT_THAT(Log(), HasSubstr("<float_array> 'p-array' holds '-1.#IND', which an old exporter wrote for a value that "
                               "is no number; it is read as -1"));

  const std::string normals = Replaced(Geometry(Triangle()), "0 0 2", "0 0 nan");
  size_t logged = Log().size();
  const auto unused = Read(normals);
  EXPECT_EQ(unused->GetLoadState(), TLoadState::kLoaded);
  EXPECT_TRUE(unused->GetMesh("g"));
  EXPECT_THAT(Log().substr(logged), HasSubstr("<float_array> 'n-array' holds a value that is not a finite number"));
  EXPECT_THAT(Log().substr(logged), Not(HasSubstr("reaches outside")));

  logged = Log().size();
  const auto used = Read(Replaced(normals, "<p>", "<input semantic='NORMAL' source='#n' offset='0'/><p>"));
  EXPECT_EQ(used->GetLoadState(), TLoadState::kFailed);
  EXPECT_FALSE(used->GetMesh("g"));
  EXPECT_THAT(Log().substr(logged), HasSubstr("a <triangles> of geometry 'g' uses source 'n', which cannot be read."));
}

TEST_F(Collada, OldWindowsNonNumbersReadAsBeforeWhereverNumbersAre) {
  const std::string document = Geometry(Triangle("paint")) + R"(
    <library_effects><effect id='paint'><profile_COMMON><technique><phong>
      <diffuse><color>0 0 1 1</color></diffuse><shininess><float>8</float></shininess>
    </phong></technique></profile_COMMON></effect></library_effects>
    <library_controllers><controller id='body'><skin source='#g'>
      <bind_shape_matrix>1 0 0 2 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>
      <source id='j'><Name_array count='1'>Hip</Name_array>
        <technique_common><accessor source='#j' count='1'><param name='J'/></accessor></technique_common></source>)" +
                               ColladaSource("b", 16, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}) +
                               ColladaSource("w", 1, {1}) + R"(
      <joints><input semantic='JOINT' source='#j'/><input semantic='INV_BIND_MATRIX' source='#b'/></joints>
      <vertex_weights count='1'><input semantic='JOINT' source='#j'/><input semantic='WEIGHT' source='#w'/>
        <vcount>1</vcount><v>0 0</v></vertex_weights>
    </skin></controller></library_controllers>)" +
                               Scene(
                                   "<node id='hip' sid='Hip'><matrix>1 0 0 3 0 1 0 0 0 0 1 0 0 0 0 1</matrix>"
                                   "<instance_controller url='#body'><skeleton>#hip</skeleton>"
                                   "</instance_controller></node>");
  // The model with its skeleton and effects, and the skin with its bind shape folded in.
  const auto written = [&](const std::string& text) {
    const auto file = Read(text);
    EXPECT_EQ(file->GetLoadState(), TLoadState::kLoaded);
    FhProtoBuf::Model model;
    FhProtoBuf::Skin skin;
    if (file->GetModel("s")) file->GetModel("s")->WriteProto(model);
    if (file->GetMesh("body")) ClassCast<TSkinMesh>(file->GetMesh("body"))->WriteProto(skin);
    EXPECT_EQ(model.mesh_entries_size(), 1);
    return model.SerializeAsString() + skin.SerializeAsString();
  };
  const std::string sound = written(document);
  const struct {
    const char* from;
    const char* to;
    const char* logged;
  } cases[] = {
      {"<matrix>1 0 0 3", "<matrix>1 0 0 3.#IND", "the <matrix> of node 'hip' holds '3.#IND'"},
      {"<bind_shape_matrix>1 0 0 2", "<bind_shape_matrix>1 0 0 2.#QNAN0",
       "the <bind_shape_matrix> of controller 'body' holds '2.#QNAN0'"},
      {"<color>0 0 1 1", "<color>0 0 1.#INF 1", "the <color> of <diffuse> in effect 'paint' holds '1.#INF'"},
      {"<float>8</float>", "<float>8.#SNAN</float>", "the <float> of <shininess> in effect 'paint' holds '8.#SNAN'"},
  };
  for (const auto& [from, to, logged] : cases) {
    SCOPED_TRACE(to);
    const size_t before = Log().size();
    EXPECT_EQ(written(Replaced(document, from, to)), sound);
    EXPECT_THAT(Log().substr(before),
                HasSubstr(std::string(logged) + ", which an old exporter wrote for a value that is no number"));
  }
}

TEST_F(Collada, CommentsAndAttributesCostLittleMoreThanTwiceTheirText) {
  // Written a part at a time, so that the test's own copies do not hide what the document takes.
  constexpr int kMiB = 1 << 20;
  const std::string document = support::ColladaDocument("<!--comment--><extra note='note'/>" + Geometry(Triangle()));
  {
    std::ofstream file(WorkingFolder() / "assets" / "big.dae", std::ios::binary);
    const std::string part(kMiB, 'x');
    size_t from = 0;
    for (const std::string mark : {"comment", "note"}) {
      const size_t at = document.find(mark, from);
      file << document.substr(from, at - from);
      for (int written = 0; written < 8; ++written) file << part;
      from = at + mark.size();
    }
    file << document.substr(from);
  }
  WriteAsset("other.dae", "");
  const int64_t before = support::PeakMemoryMiB();
  EXPECT_TRUE(TContainerFile::Get("big.dae", true)->IsLoaded());
  if (!support::kFreedMemoryIsKept) {
    EXPECT_LE(support::PeakMemoryMiB() - before, 3 * 16);
  }
}

TEST_F(Collada, ADeclaredUpAxisTurnsIntoOursInWhichZIsUp) {
  const struct {
    const char* axis;
    TVec3 position;
    TVec3 normal;
  } cases[] = {
      {"", {1, 0, 0.5f}, {0, 0, 2}},
      {"<up_axis>Z_UP</up_axis>", {1, 0, 0.5f}, {0, 0, 2}},
      {"<up_axis>Y_UP</up_axis>", {1, -0.5f, 0}, {0, -2, 0}},
      {"<up_axis> X_UP\n</up_axis>", {0, -0.5f, 1}, {0, -2, 0}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.axis);
    const std::string group = Replaced(Triangle(), "<p>", "<input semantic='NORMAL' source='#n' offset='0'/><p>");
    const auto mesh =
        Read("<asset><unit meter='0.01'/>" + std::string(each.axis) + "</asset>" + Geometry(group))->GetMesh("g");
    ASSERT_TRUE(mesh);
    EXPECT_THAT(mesh->GetLitVertices()[0].position, IsNear(each.position));
    EXPECT_THAT(mesh->GetLitVertices()[0].normal, IsNear(each.normal));
  }
}

TEST(ColladaSpace, MatricesTurnWithThePointsThatTheyMoveAndNothingIsMirrored) {
  // In column-vector form, as documents write them.
  const TMat4 move = TMat4().RotateX(0.3f).RotateZ(1.1f).Scale(1, 2, 1).Translate({1, 2, 3}).Transpose();
  const TVec3 point(0.5f, -1, 2);
  const std::pair<const char*, TVec3> cases[] = {{"Z_UP", {0, 0, 1}}, {"Y_UP", {0, 1, 0}}, {"X_UP", {1, 0, 0}}};
  for (const auto& [axis, up] : cases) {
    SCOPED_TRACE(axis);
    TiXmlDocument document;
    ASSERT_TRUE(document.ParseString(
        support::ColladaDocument("<asset><unit meter='2'/><up_axis>" + std::string(axis) + "</up_axis></asset>")));
    const TDaeSpace space(document.RootElement(), "axes.dae");
    EXPECT_THAT(TMat4::TransformPointTransposed(space.Transform(move), space.Point(point)),
                IsNear(space.Point(TMat4::TransformPointTransposed(move, point))));
    EXPECT_THAT(space.Direction(up), IsNear(TVec3(0, 0, 1)));
    EXPECT_THAT(Cross(space.Direction({1, 0, 0}), space.Direction({0, 1, 0})), IsNear(space.Direction({0, 0, 1})));
  }
}

TEST_F(Collada, AnExtensionInCapitalsIsAModelFileAsAnyOther) {
  const std::string document =
      support::ColladaDocument(Geometry(Triangle()) + Scene("<node><instance_geometry url='#g'/></node>"));
  WriteAsset("models/Tree.DAE", document);
  WriteAsset("models/Bush.Dae", document);
  const auto tree = FindModel("models/Tree.DAE<s>", true);
  ASSERT_TRUE(tree);
  EXPECT_EQ(TAssetManager::Instance()->FindAsset("models/Tree<s>"), tree);
  EXPECT_TRUE(TAssetManager::Instance()->LoadAsset("models/Bush.Dae<s>"));
}

TEST_F(Collada, AFailedDocumentKeepsWhatWasReadButOffersNoModelByName) {
  const auto file = Read(Geometry(Triangle() + "<lines/>") + Scene("<node><instance_geometry url='#g'/></node>"));
  EXPECT_TRUE(file->GetModel("s"));
  EXPECT_EQ(FindModel("doc1.dae<s>", true), nullptr);

  EXPECT_FALSE(Load("lower.dae", "<collada/>")->IsLoaded());
  EXPECT_FALSE(Load("cut.dae", "<COLLADA><asset>")->IsLoaded());
  EXPECT_THAT(Log(), HasSubstr("ERROR: Collada File lower.dae missing 'COLLADA' element."));
  // A skeleton of 256 joints in a chain nests deeper than the parser goes.
  std::string chain;
  for (int joint = 0; joint < 256; ++joint) chain += "<node id='j" + std::to_string(joint) + "' type='JOINT'>";
  for (int joint = 0; joint < 256; ++joint) chain += "</node>";
  EXPECT_FALSE(Load("deep.dae", support::ColladaDocument(Scene(chain)))->IsLoaded());
  // The parser's reason says what is wrong, and nothing follows it of a root that it did not keep.
  EXPECT_THAT(Log(), HasSubstr("ERROR: Collada File cut.dae: XML_ERROR_MISMATCHED_ELEMENT in line 1"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: Collada File deep.dae: XML_ELEMENT_DEPTH_EXCEEDED in line 1: its elements "
                               "with end tags nest 259 deep, deeper than the 98 levels of such elements that the XML "
                               "parser reads"));
  EXPECT_THAT(Log(), Not(HasSubstr("root element")));
}

TEST_F(Collada, ThousandsOfBrokenGeometriesCostTheLogAFewLines) {
  // Each geometry's group has no positions; the last is whole, and is shown.
  std::string geometries;
  const std::string broken = Replaced(Geometry(Triangle()), "'VERTEX'", "'OTHER'");
  const std::string geometry =
      broken.substr(broken.find("<geometry "), broken.find("</library_geometries>") - broken.find("<geometry "));
  for (int index = 0; index < 3000; ++index)
    geometries += Replaced(geometry, "'g'", "'g" + std::to_string(index) + "'");
  const std::string whole = Geometry(Triangle());
  const std::string document = Replaced(whole, "<library_geometries>", "<library_geometries>" + geometries);
  const size_t logged = Log().size();
  const auto file = Load("broken.dae", support::ColladaDocument(document));
  const std::string log = Log().substr(logged);
  EXPECT_EQ(Occurrences(log, "has no positions, or a negative offset.\r\n"), 5);
  EXPECT_THAT(log, HasSubstr("ERROR: broken.dae: 2995 more like \"Collada File ...: a <...> of geometry '...' has no "
                             "positions, or a negative offset.\" are not named one by one"));
  EXPECT_EQ(file->GetMeshes().Size(), 1);
}

TEST_F(Collada, ThousandsOfUnreadInputsOfTheirOwnNamesCostTheLogAFewLines) {
  // Each input of the positions has a semantic of its own, which the reader leaves out; the geometry is whole.
  std::string inputs;
  for (int index = 0; index < 3000; ++index) inputs += "<input semantic='S" + std::to_string(index) + "' source='#p'/>";
  const std::string document = Replaced(Geometry(Triangle()), "</vertices>", inputs + "</vertices>");
  const size_t logged = Log().size();
  const auto file = Load("inputs.dae", support::ColladaDocument(document));
  const std::string log = Log().substr(logged);
  EXPECT_EQ(Occurrences(log, "<input> of a <vertices> is not read, so what it holds is not shown\r\n"), 5);
  EXPECT_THAT(log, HasSubstr("Warning: Collada File inputs.dae: the S4 <input> of a <vertices> is not read"));
  EXPECT_THAT(log, HasSubstr("Warning: inputs.dae: 2995 more like \"Collada File ...: the ... <input> of a <vertices> "
                             "is not read, so what it holds is not shown\" are not named one by one"));
  EXPECT_EQ(file->GetMeshes().Size(), 1);
}

TEST_F(Collada, WhatTheReaderLeavesOutIsNamedOnceForEachFile) {
  const auto file = Load("exported.dae", support::ReadFile(support::SourcePath("tests/outside/unread.dae")));
  ASSERT_TRUE(file->GetModel("MaxScene"));
  // The strip, and its skin on the first skeleton.
  EXPECT_EQ(file->GetModel("MaxScene")->GetMeshData().Size(), 2);
  for (const char* unread : {"<polylist>", "<polygons>", "a <p> after the first of a <tristrips>", "<convex_mesh>",
                             "a <library_geometries> after the first", "the NORMAL <input> of a <vertices>", "<morph>",
                             "an <instance_controller> in a visual scene without a <skeleton>",
                             "an <instance_controller> posed by a second skeleton", "<instance_node>",
                             "a COLOR <input> beside a NORMAL one", "a TEXCOORD <input> of a set above the lowest"}) {
    EXPECT_EQ(Occurrences(Log(), std::string("Warning: Collada File exported.dae: ") + unread + " is not read"), 1)
        << unread;
  }
  EXPECT_THAT(Log(), testing::Not(HasSubstr("has no geometry")));

  const auto empty = Read(Geometry("<polylist count='1'><vcount>3</vcount><p>0 1 2</p></polylist>") +
                          Scene("<node><instance_geometry url='#g'/></node>"));
  EXPECT_EQ(empty->GetLoadState(), TLoadState::kLoaded);
  EXPECT_THAT(Log(), HasSubstr("Collada File doc1.dae: <polylist> is not read"));
  EXPECT_THAT(Log(), HasSubstr("Collada File doc1.dae: the visual scene 's' has no geometry that the game can show"));
}

TEST_F(Collada, AVisualSceneMakesOneModelHoweverManyScenesNameIt) {
  std::string document = Geometry(Triangle()) + Scene("<node><instance_geometry url='#g'/></node>");
  for (int scene = 0; scene < 3; ++scene) document += "<scene><instance_visual_scene url='#s'/></scene>";
  const auto file = Read(document);
  EXPECT_EQ(file->GetLoadState(), TLoadState::kLoaded);
  EXPECT_EQ(file->GetModels().Size(), 1);
  EXPECT_EQ(Occurrences(Log(),
                        "Warning: Collada File doc1.dae: a further <scene> names the visual scene 's', whose "
                        "model is made once"),
            1);
}

TEST_F(Collada, NoMissingElementOrAttributeDoesHarm) {
  WritePicture("textures/skin.png", 2, 2, kWhite);
  const std::string sound = support::BendingCucumber();
  std::set<std::string> names;
  for (size_t end = 0; (end = sound.find_first_of("= >", end + 1)) != sound.npos;) {
    const size_t start = sound.find_last_of("< >", end - 1);
    if (start != sound.npos && std::isalpha(sound[start + 1]) && (sound[end] == '=' || sound[start] == '<')) {
      names.insert(sound.substr(start + 1, end - start - 1));
    }
  }
  int drawn = 0;
  for (const std::string& name : names) {
    const auto file = Load(name + ".dae", TString(sound).ReplaceAll(name, name + "X").Str());
    ASSERT_NE(file->GetLoadState(), TLoadState::kNotLoaded) << name;
    TModelInstance instance(file->GetModel("MaxScene"));
    instance.GetAnimations().PushBack(
        T3dAnimationInstance::Create(file->GetAnimation("animation"), PlayMode::kLoop, 0.5f, 1, nullptr));
    Draw([&] {
      Renderer().Begin3d();
      instance.Draw();
      Renderer().End3d();
    });
    drawn += !instance.GetMeshData().IsEmpty();
  }
  EXPECT_GT(drawn, 20);
  EXPECT_GT(std::ssize(names) - drawn, 20);
}

/// A skin controller of five joints over the geometry "g", which weighs its first position with five joints and its
/// second with the bind shape.
std::string Controller(const std::string& id) {
  return "<controller id='" + id + R"('><skin source='#g'>
      <bind_shape_matrix>1 0 0 2 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>
      <source id='j'><IDREF_array count='5'>Hip Knee Ankle Heel Toe</IDREF_array>
        <technique_common><accessor source='#j' count='5'><param name='J'/></accessor></technique_common></source>)" +
         ColladaSource("b", 16, {3, 0, 0, 0, 0, 1, 0, 8, 0, 0, 1, 0, 0, 0, 0, 1}) +
         ColladaSource("w", 1, {0.1f, 0.4f, 0.2f}) + R"(
      <joints><input semantic='JOINT' source='#j'/><input semantic='INV_BIND_MATRIX' source='#b'/></joints>
      <vertex_weights count='2'><input semantic='JOINT'/><input semantic='WEIGHT' source='#w'/>
        <vcount>5 1</vcount><v>0 0 1 1 2 2 3 2 4 0 -1 0</v></vertex_weights>
    </skin></controller>)";
}

TEST_F(Collada, SkinsKeepTheFourHeaviestJointsAndFoldInTheBindShape) {
  const std::string controller =
      "<asset><unit meter='0.5'/></asset><library_controllers>" + Controller("body") + "</library_controllers>";
  const std::string document =
      Geometry(Triangle()) + controller +
      Scene("<node id='hip'><instance_controller url='#body'><skeleton>#hip</skeleton></instance_controller></node>");
  FhProtoBuf::Skin skin;
  ClassCast<TSkinMesh>(Read(document)->GetMesh("body"))->WriteProto(skin);
  EXPECT_THAT(skin.vertex_influences(0).joint_indices(), ElementsAre(1, 3, 2, 4));
  EXPECT_THAT(skin.vertex_influences(0).weights(),
              ElementsAre(FloatEq(0.4f / 0.9f), FloatEq(0.2f / 0.9f), FloatEq(0.2f / 0.9f), FloatEq(0.1f / 0.9f)));
  EXPECT_THAT(skin.vertex_influences(1).joint_indices(), ElementsAre(65535));
  EXPECT_THAT(skin.joint_names(), ElementsAre("Hip", "Knee", "Ankle", "Heel", "Toe"));
  EXPECT_EQ(TMat4::TransformPointTransposed(ProtoToMat4(skin.inverse_bind_matrices(0)), {}), TVec3(3, 4, 0));

  // The places of a tuple of <v> come from the inputs' offsets, whatever their order.
  FhProtoBuf::Skin swapped;
  ClassCast<TSkinMesh>(Read(Replaced(document, "<input semantic='JOINT'/><input semantic='WEIGHT' source='#w'/>",
                                     "<input semantic='WEIGHT' source='#w' offset='1'/><input semantic='JOINT' "
                                     "offset='0'/>"))
                           ->GetMesh("body"))
      ->WriteProto(swapped);
  EXPECT_EQ(swapped.SerializeAsString(), skin.SerializeAsString());

  const struct {
    const char* from;
    const char* to;
    const char* logged;
  } refusals[] = {
      {"5 1</vcount>", "5 2</vcount>", "controller 'body'"},
      {"5 1</vcount>", "5 -1</vcount>", "controller 'body'"},
      {"5 1</vcount>", "2000000000 1</vcount>", "controller 'body'"},
      {"5 1</vcount>", "5 one</vcount>", "controller 'body'"},
      {"5 1</vcount>", "5  </vcount>",
       "the <vertex_weights> of controller 'body': its <vcount> holds 1 number where its count says 2."},
      {"5 1</vcount>", "5 1 0</vcount>",
       "the <vertex_weights> of controller 'body': its <vcount> holds 3 numbers where its count says 2."},
      {"<input semantic='JOINT'/>", "<input semantic='JOINT' offset='-1'/>", "controller 'body'"},
      {"<input semantic='JOINT'/>", "<input semantic='JOINT' offset='0,5'/>", "controller 'body'"},
      {"1 0 0 2 0", "1 0 0 2,5 0",
       "the <bind_shape_matrix> of controller 'body' does not hold sixteen finite numbers in decimal."},
      {" 0 0 1</bind_shape_matrix>", " 0 0</bind_shape_matrix>",
       "the <bind_shape_matrix> of controller 'body' does not hold sixteen finite numbers in decimal."},
      {" 0 0 1</bind_shape_matrix>", " 0 0 1 1</bind_shape_matrix>",
       "the <bind_shape_matrix> of controller 'body' does not hold sixteen finite numbers in decimal."},
      {"0.1 0.4 0.2", "0.1 nan 0.2", "the <skin> of controller 'body' uses source 'w', which cannot be read."},
      {"3 0 0 0 0 1 0 8", "3 0 0 0 0 1 0 8,0",
       "the <skin> of controller 'body' uses source 'b', which cannot be read."},
      {"count='5'>Hip", "count='6'>Hip", "the <skin> of controller 'body' uses source 'j', which cannot be read."},
  };
  for (const auto& [from, to, expected] : refusals) {
    SCOPED_TRACE(to);
    const size_t logged = Log().size();
    const auto file = Read(Replaced(document, from, to));
    EXPECT_TRUE(file->IsLoaded() && !file->GetMesh("body"));
    EXPECT_THAT(Log().substr(logged), HasSubstr(expected));
  }

  // Even the lightest of five weights, which is dropped, must be on a joint of the skin.
  for (const char* joint : {"5", "-2"}) {
    SCOPED_TRACE(joint);
    const auto file = Read(Replaced(document, "<v>0 0", std::string("<v>") + joint + " 0"));
    EXPECT_TRUE(file->IsLoaded() && !file->GetMesh("body"));
    EXPECT_THAT(Log(), HasSubstr(std::string(": the <vertex_weights> of controller 'body': they weigh joint ") + joint +
                                 ", and its <joints> name 5 joints."));
  }
}

TEST_F(Collada, AFaultOfAnotherKindIsNamedHoweverManyOfOneKindComeBefore) {
  // Nine skins: five whose <vcount> disagrees with their count, one that weighs a joint that it does not have, and
  // three whole ones.
  std::string controllers;
  std::string nodes;
  for (int index = 0; index < 9; ++index) {
    const std::string id = "body" + std::to_string(index);
    std::string controller = Controller(id);
    if (index < 5) controller = Replaced(controller, "5 1</vcount>", "5 1 0</vcount>");
    if (index == 5) controller = Replaced(controller, "<v>0 0", "<v>7 0");
    controllers += controller;
    nodes += "<node id='" + id + "'><instance_controller url='#" + id + "'><skeleton>#body0</skeleton>" +
             "</instance_controller></node>";
  }
  const size_t logged = Log().size();
  const auto file =
      Read(Geometry(Triangle()) + "<library_controllers>" + controllers + "</library_controllers>" + Scene(nodes));
  const std::string log = Log().substr(logged);
  EXPECT_EQ(Occurrences(log, "its <vcount> holds 3 numbers where its count says 2."), 5);
  EXPECT_THAT(log, HasSubstr(": the <vertex_weights> of controller 'body5': they weigh joint 7, and its <joints> name "
                             "5 joints."));
  EXPECT_THAT(log, Not(HasSubstr("more like")));
  EXPECT_TRUE(file->GetMesh("body8"));
}

TEST_F(Collada, WholeMatrixChannelsKeepAnUnevenScaleUnderRotation) {
  const TMat4 key(0, -3, 0, 7, 2, 0, 0, 8, 0, 0, 4, 9, 0, 0, 0, 1);
  const auto entries = key.ToArray();
  std::string library = "<library_animations><animation>" + ColladaSource("t", 1, {1.5f}) +
                        ColladaSource("m", 16, {entries.begin(), entries.end()}) +
                        "<sampler id='k'><input semantic='INPUT' source='#t'/><input semantic='OUTPUT' source='#m'/>"
                        "</sampler>";
  for (const std::string target : {"a/transform", "b/matrix", "c/transform(3)(0)", "d/translate"}) {
    library += "<channel source='#k' target='" + target + "'/>";
  }
  const auto animation =
      ClassCast<T3dAnimation>(Read(library + "</animation></library_animations>")->GetAnimation("animation"));
  EXPECT_EQ(animation->GetLength(), 1.5f);
  EXPECT_TRUE(animation->Evaluate("b", 0) && !animation->Evaluate("c", 0) && !animation->Evaluate("d", 0));

  const TBone parent("", "", TBone::kNoParent, {});
  TBone bone("", "", 0, {});
  bone.SetPose(animation->Evaluate("a", 0));
  bone.Update(&parent);
  for (int row = 0; row < 4; ++row) EXPECT_THAT(bone.GetWorldMatrix()[row], IsNear(key[row]));
}

TEST(ColladaNodes, TheSkeletonStartsAtTheCommonAncestorOfTheNamedJoints) {
  TiXmlDocument document;
  ASSERT_TRUE(document.ParseString(support::ColladaDocument(Scene(R"(
    <node id='world'><node id='hip' sid='Hip'><node id='left'><node id='toe' sid='Toe'/></node>
      <node><node id='lost'/></node><node id='right' sid='Right'/></node></node>
    <node id='stray'><instance_controller>
      <skeleton>#toe</skeleton><skeleton>#stray</skeleton><skeleton>#right</skeleton><skeleton>#left</skeleton>
    </instance_controller></node>)"))));
  const TDaeElement root = document.RootElement();
  EXPECT_EQ(FindSkeletonRoot(root.Child("library_visual_scenes").Child("visual_scene")), "hip");

  const std::optional<TSkeleton> skeleton = BuildSkeleton(root, "hip", TDaeSpace(), "skeleton.dae");
  std::vector<std::pair<TString, int>> bones;
  for (const TBone& bone : skeleton->GetBones()) bones.emplace_back(bone.GetJointName(), bone.GetParentIndex());
  EXPECT_EQ(bones, (decltype(bones){{"Hip", -1}, {"NOT_A_BONE", 0}, {"Toe", 1}, {"Right", 0}}));
  EXPECT_FALSE(BuildSkeleton(root, "tail", TDaeSpace(), "skeleton.dae"));
}

TEST_F(Collada, MaterialsBecomeEffects) {
  WritePicture("textures/wood.png", 2, 2, kRed);
  WriteAsset("textures/note.png", "a picture is to come");
  const auto model = Read(Geometry(Triangle("wood") + Triangle("paint") + Triangle("none") + Triangle("lost")) + R"(
    <library_images><image id='note'><init_from>note.png</init_from></image></library_images>
    <library_effects><effect id='woodFx'><image id='i'><init_from>..\maps\wood.png</init_from></image><profile_COMMON>
      <newparam sid='sampler'><sampler2D><source>surface</source>
        <wrap_s>MIRROR</wrap_s><magfilter>NEAREST</magfilter></sampler2D></newparam>
      <newparam sid='surface'><surface><init_from>i</init_from></surface></newparam>
      <technique><constant><diffuse><texture texture='sampler'/></diffuse></constant></technique>
    </profile_COMMON></effect>
    <effect id='paint'><profile_COMMON><technique><phong>
      <diffuse><color>1 0 0 1</color></diffuse><emission><color>0 1</color></emission>
      <shininess><float>20</float></shininess></phong></technique></profile_COMMON></effect>
    <effect id='lost'><profile_COMMON><image id='i'><init_from>gone.png</init_from></image>
      <newparam sid='surface'><surface><init_from>i</init_from></surface></newparam>
      <newparam sid='sampler'><sampler2D><source>surface</source></sampler2D></newparam>
      <technique><blinn><diffuse><texture texture='sampler'/></diffuse></blinn></technique>
    </profile_COMMON></effect></library_effects>
    <library_materials><material id='wood'><instance_effect url='#woodFx'/></material></library_materials>)" +
                          Scene("<node id='crate'><instance_geometry url='#g'/></node>"))
                         ->GetModel("s");
  FhProtoBuf::Model message;
  model->WriteProto(message);
  ASSERT_EQ(message.mesh_entries_size(), 4);
  EXPECT_EQ(message.mesh_entries(0).attachment_bone(), "crate");

  const FhProtoBuf::Effect& wood = message.mesh_entries(0).effect();
  EXPECT_EQ(wood.basic_effect().texture(), "textures/wood.png");
  EXPECT_EQ(wood.basic_effect().filter(), FhProtoBuf::FILTER_POINT);
  EXPECT_EQ(wood.basic_effect().address_u(), FhProtoBuf::ADDRESS_MIRROR);
  EXPECT_EQ(wood.basic_effect().address_v(), FhProtoBuf::ADDRESS_WRAP);
  EXPECT_EQ(wood.abstract_effect().cull_mode(), FhProtoBuf::CULL_NONE);
  EXPECT_EQ(wood.effect_3d().shade_mode(), FhProtoBuf::SHADE_FLAT);
  EXPECT_EQ(wood.effect_3d().material().diffuse().argb(), kWhite);

  const FhProtoBuf::Material& paint = message.mesh_entries(1).effect().effect_3d().material();
  EXPECT_EQ(paint.diffuse().argb(), kRed);
  EXPECT_EQ(paint.emissive().argb(), 0x0000FF00u);
  EXPECT_EQ(paint.power(), 20);
  EXPECT_FALSE(message.mesh_entries(2).has_effect());
  EXPECT_EQ(message.mesh_entries(3).effect().basic_effect().texture(), "textures/gone.png");
  // Neither draws as more than black, so both are named with the document.
  EXPECT_THAT(Log(), HasSubstr("ERROR: doc1.dae: the image i names the texture textures/gone.png, which is missing, "
                               "so the model is drawn black where it is used"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: doc1.dae: the image note names the texture textures/note.png, which is no PNG "
                               "picture"));
  EXPECT_THAT(Log(), Not(HasSubstr("textures/wood.png,")));
}

TEST_F(Collada, AFaultyNumberOutsideAnArrayIsNamedAndReadAsNone) {
  FhProtoBuf::Model message;
  Read(Geometry(Triangle("paint")) + R"(<library_effects><effect id='paint'><profile_COMMON><technique><phong>
      <diffuse><color>1,0 0 0 1</color></diffuse><specular><color>0 0 1.0f +1</color></specular>
      <shininess><float>0x1p3</float></shininess></phong></technique></profile_COMMON></effect></library_effects>)" +
       Scene("<node><instance_geometry url='#g'/></node>"))
      ->GetModel("s")
      ->WriteProto(message);
  const FhProtoBuf::Material& paint = message.mesh_entries(0).effect().effect_3d().material();
  EXPECT_EQ(paint.diffuse().argb(), 0u);
  EXPECT_EQ(paint.specular().argb(), 0xFF0000FFu);
  EXPECT_EQ(paint.power(), 0);
  EXPECT_THAT(Log(), HasSubstr("doc1.dae: the <color> of <diffuse> in effect 'paint' holds a value that is not a "
                               "finite number in decimal; it reads as black."));
  EXPECT_THAT(Log(), HasSubstr("doc1.dae: the <float> of <shininess> in effect 'paint' is not one finite number"));

  TiXmlDocument document;
  ASSERT_TRUE(document.ParseString(support::ColladaDocument(
      Scene("<node id='hip'><matrix>1 0 0 1,5 0 1 0 0 0 0 1 0 0 0 0 1</matrix><node id='toe'/></node>"))));
  TBone hip = BuildSkeleton(document.RootElement(), "hip", TDaeSpace(), "bones.dae")->GetBones().front();
  hip.Update(nullptr);
  EXPECT_EQ(hip.GetWorldMatrix(), kIdentityMat4);
  EXPECT_THAT(Log(), HasSubstr("bones.dae: the <matrix> of node 'hip' does not hold sixteen finite numbers"));
  ASSERT_TRUE(document.ParseString(support::ColladaDocument(
      Scene("<node id='hip'><matrix>1 0 0 5 0 1 0 0 0 0 1 0</matrix><node id='toe'/></node>"))));
  hip = BuildSkeleton(document.RootElement(), "hip", TDaeSpace(), "short.dae")->GetBones().front();
  hip.Update(nullptr);
  EXPECT_EQ(hip.GetWorldMatrix(), kIdentityMat4);
  EXPECT_THAT(Log(), HasSubstr("short.dae: the <matrix> of node 'hip' does not hold sixteen finite numbers"));

  const auto unit = Read("<asset><unit meter='0,01'/></asset>" + Geometry(Triangle()))->GetMesh("g");
  EXPECT_EQ(unit->GetLitVertices()[0].position, TVec3(100, 0, 50));
  EXPECT_THAT(Log(), HasSubstr("doc2.dae: the <unit> has a meter of '0,01', which is no length"));

  // Numbers that the text lacks are zeros, as before, but not in silence.
  EXPECT_TRUE(Read(Replaced(Geometry(Triangle()), "count='12'", "count='13'"))->IsLoaded());
  EXPECT_THAT(Log(), HasSubstr("doc3.dae: <float_array> 'p-array' holds 12 values where its count says 13; the rest "
                               "read as 0"));
}

}  // namespace
}  // namespace FH50
