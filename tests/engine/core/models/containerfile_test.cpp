#include "engine/core/models/camera.h"
#include "engine/core/models/effects/inkingeffect.h"
#include "engine/core/models/findmodel.h"
#include "engine/core/models/meshes/mesh.h"
#include "engine/core/models/modelinstance.h"
#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "engine/core/models/skinnedmodel.h"
#include "engine/core/sprites/findanimation.h"
#include "modeltest.h"
#include "support/memory.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;
class ContainerFile : public ModelTest {
 protected:
  /// A file loaded, with what the log gained while it was read.
  struct Logged {
    std::shared_ptr<TContainerFile> file;
    std::string log;
  };

  Logged LoadLogged(const std::string& name, const std::string& bytes) {
    const size_t before = Log().size();
    Logged loaded{Load(name, bytes)};
    loaded.log = Log().substr(before);
    return loaded;
  }
};

void FillTriangle(FhProtoBuf::Mesh& mesh, const std::string& name) {
  const std::vector<TVertex> corners(3, {{1, 2, 3}, TColor32(0x80112233), {0.5f, 1}});
  TMeshImpl(name, corners, {0, 1, 2}, Primitive::kTriangleStrip).WriteProto(mesh);
}

/// A camera, an animation, the meshes "oak" and "elm", and the model "oak" of both.
FhProtoBuf::P3dFile Forest() {
  FhProtoBuf::P3dFile file;
  TCameraImpl camera("eye");
  camera.SetMatrix(TMat4().Translate({1, 2, 3}));
  camera.WriteProto(*file.add_cameras());
  TSkeletalAnimation("sway", {{"trunk", {{}}}}, 3).WriteProto(*file.add_animations());
  FillTriangle(*file.add_meshes(), "oak");
  FillTriangle(*file.add_meshes(), "elm");

  FhProtoBuf::Model& model = *file.add_models();
  model.set_name("oak");
  model.mutable_skeleton()->set_name("bones");
  Mat4ToProto(TMat4().Scale(2, 2, 2), *model.mutable_matrix());
  for (const char* name : {"oak", "gone", "elm"}) model.add_mesh_entries()->set_mesh_name(name);
  T3dEffect surface;
  surface.SetNextEffect(std::make_shared<TInkingEffect>());
  surface.WriteProto(*model.mutable_mesh_entries(0)->mutable_effect());
  return file;
}

std::vector<TString> MeshNames(const TModel::MeshDataList& pieces) {
  std::vector<TString> names;
  for (const auto& piece : pieces) names.push_back(piece.mesh->GetName());
  return names;
}

TEST_F(ContainerFile, BuildsAndFindsEveryKindOfObject) {
  const auto file = Load("models/forest.p3d", Forest().SerializeAsString());
  EXPECT_EQ(file->GetCamera("eye")->GetMatrix()[3], TVec4(1, 2, 3, 1));
  EXPECT_EQ(file->GetMesh("elm")->GetPrimitive(), Primitive::kTriangleStrip);
  EXPECT_EQ(file->GetMesh("elm")->GetColorVertices()[2].colour.argb, 0x80112233);
  EXPECT_THAT(MeshNames(file->GetModel("oak")->GetMeshData()), ElementsAre("oak", "elm"));
  EXPECT_EQ(file->FindObject("oak"), file->GetMesh("oak"));
  EXPECT_EQ(file->FindObject("Oak"), nullptr);

  TAssetManager& assets = *TAssetManager::Instance();
  EXPECT_EQ(assets.FindAsset("models/forest<sway>"), file->GetAnimation("sway"));
  EXPECT_EQ(assets.LoadAsset("models/forest<eye>"), file->GetCamera("eye"));
  EXPECT_EQ(TContainerFile::Get("models/forest", false), file);
  EXPECT_EQ(FindModel("models/forest<oak>", true), file->GetModel("oak"));
  EXPECT_EQ(FindAnimation("models/forest<sway>", true)->GetLength(), 3);
  EXPECT_EQ(TContainerFile::Get("models/forest.p3d?fresh", false)->GetMeshes().Size(), 2);

  WritePicture("models/leaf.png", 2, 2, kGreen);
  for (const char* name : {"models/forest", "models/forest>oak<", "models/forest<ash>", "models/leaf<oak>",
                           "models/gone<oak>", "models/gone.p3d<oak>"}) {
    EXPECT_EQ(FindModel(name, true), nullptr) << name;
  }
  EXPECT_THAT(Log(), HasSubstr("Model file models/forest.p3d holds no model ash."));
}

TEST_F(ContainerFile, ARepeatedLoadReplacesTheContents) {
  const auto file = Load("forest.p3d", Forest().SerializeAsString());
  const auto first = file->GetMesh("elm");
  file->Load();
  EXPECT_EQ(file->GetMeshes().Size(), 2);
  EXPECT_NE(file->GetMesh("elm"), first);
  EXPECT_EQ(file->GetModel("oak")->FindMeshData("elm")->mesh, file->GetMesh("elm"));
}

TEST_F(ContainerFile, AFileThatDoesNotParseGivesNothing) {
  EXPECT_TRUE(Load("empty.p3d", "")->IsLoaded());
  FhProtoBuf::P3dFile forest = Forest();
  forest.mutable_meshes(1)->mutable_vertices(0)->mutable_position()->clear_z();
  const auto file = Load("forest.p3d", forest.SerializePartialAsString());
  EXPECT_EQ(file->GetLoadState(), TLoadState::kFailed);
  EXPECT_TRUE(file->GetCameras().IsEmpty());
  EXPECT_THAT(Log(), HasSubstr("Model file forest.p3d is malformed"));
  EXPECT_EQ(TContainerFile::Get("gone.p3d", true)->GetLoadState(), TLoadState::kFailed);
  EXPECT_THAT(Log(), HasSubstr("Model file gone.p3d cannot be read"));
}

TEST_F(ContainerFile, AFaultyObjectIsLeftOut) {
  FhProtoBuf::P3dFile forest = Forest();
  forest.mutable_meshes(0)->set_indices(0, 65537);
  forest.mutable_meshes(1)->set_indices(0, 3);
  forest.mutable_animations(0)->mutable_channels(0)->clear_scale_keys();
  forest.mutable_models(0)->clear_skeleton();
  FhProtoBuf::Skin& skin = *forest.add_skins();
  skin.set_name("bark");
  FillTriangle(*skin.mutable_mesh(), "odd");
  skin.mutable_mesh()->set_vertex_type(FhProtoBuf::VERTEX_RESERVED_3);
  FhProtoBuf::Effect& effect = *forest.mutable_models(0)->mutable_mesh_entries(0)->mutable_effect();
  effect.mutable_basic_effect()->set_texture("bark.png");
  effect.mutable_next_effect()->Clear();
  effect.mutable_next_effect()->mutable_toon_shading_effect()->set_shading_texture("models/moss.png");
  FhProtoBuf::Effect& leaf =
      *forest.mutable_models(0)->mutable_mesh_entries(0)->mutable_effect()->mutable_next_effect();
  leaf.mutable_toon_shading_effect()->set_texture("leaf.png");
  WriteAsset("leaf.png", "\xFF\xD8\xFF\xE0JFIF");

  const auto file = Load("forest.p3d", forest.SerializeAsString());
  ASSERT_EQ(file->GetMeshes().Size(), 1);
  EXPECT_THAT(file->GetMesh("oak")->GetIndices(), ElementsAre(1, 1, 2));
  EXPECT_THAT(MeshNames(file->GetModel("oak")->GetMeshData()), ElementsAre("oak"));
  EXPECT_FALSE(ClassCast<T3dAnimation>(file->GetAnimation("sway"))->Evaluate("trunk", 0));
  EXPECT_THAT(Log(), HasSubstr("forest<elm> has the index 3"));
  EXPECT_THAT(Log(), HasSubstr("unknown vertex type 3"));
  EXPECT_FALSE(file->GetModel("oak")->FindMeshData("oak")->effect->GetTexture()) << "it draws untextured";
  EXPECT_THAT(Log(), HasSubstr("Model file forest names the picture bark.png, which cannot be found"));
  EXPECT_THAT(Log(), HasSubstr("Model file forest names the picture models/moss.png, which cannot be found"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: forest: the model file names the picture leaf.png, which is no PNG picture"));
}

TEST_F(ContainerFile, AFileOfMoreMessagesThanAModelHoldsCostsNoMemoryForThem) {
  // A mesh of four million empty vertices, two bytes each in the file, which the parser would hold in some 270 MB
  // before it found them short of their positions; then the same mesh as a skin's, and one that its last vertex cuts
  // short.
  FhProtoBuf::P3dFile file;
  FhProtoBuf::Mesh& mesh = *file.add_meshes();
  mesh.set_name("m");
  std::string meshBytes = mesh.SerializeAsString();
  for (int vertex = 0; vertex < 4'000'000; ++vertex) meshBytes += "\x12\x00"s;
  const auto field = [](char tag, const std::string& payload) {
    std::string bytes(1, tag);
    for (size_t left = payload.size(); bytes.size() == 1 || left > 0; left >>= 7) {
      bytes += static_cast<char>((left & 0x7F) | (left > 0x7F ? 0x80 : 0));
    }
    return bytes + payload;
  };
  constexpr char kMeshes = 0x1A, kSkins = 0x22, kSkinMesh = 0x1A;
  const std::string skinName = "\x0A\x01s"s;
  // The messages: the mesh and its vertices; for the skin also the skin. Names do not read as messages.
  const std::tuple<std::string, std::string, const char*> cases[] = {
      {"vertices.p3d", field(kMeshes, meshBytes), "4000001"},
      {"skin.p3d", field(kSkins, skinName + field(kSkinMesh, meshBytes)), "4000002"},
      {"cut.p3d", field(kMeshes, meshBytes + "\x12\x05"s), "4000002"},
  };

  const int64_t before = support::PeakMemoryMiB();
  for (const auto& [name, bytes, messages] : cases) {
    EXPECT_EQ(Load(name, bytes)->GetLoadState(), TLoadState::kFailed) << name;
    EXPECT_THAT(Log(), HasSubstr("Model file " + name + " holds " + messages + " messages in " +
                                 std::to_string(bytes.size()) + " bytes"));
  }
  EXPECT_LE(support::PeakMemoryMiB() - before, 64);

  // Five thousand vertices of nothing but a position, each wholly bound to one joint, without indices: some 30 bytes
  // a vertex, whose packed lists are no messages.
  FhProtoBuf::P3dFile skinned;
  FhProtoBuf::Skin& skin = *skinned.add_skins();
  skin.set_name("s");
  skin.mutable_mesh()->set_name("s");
  for (int vertex = 0; vertex < 5000; ++vertex) {
    Vec3ToProto({vertex * 0.001f, 1, 2}, *skin.mutable_mesh()->add_vertices()->mutable_position());
    FhProtoBuf::Skin::VertexSkinData& influence = *skin.add_vertex_influences();
    influence.add_joint_indices(10);
    influence.add_weights(1);
  }
  for (int joint = 0; joint <= 10; ++joint) skin.add_joint_names("j" + std::to_string(joint));
  const auto loaded = Load("skinned.p3d", skinned.SerializeAsString());
  EXPECT_EQ(loaded->GetLoadState(), TLoadState::kLoaded);
  ASSERT_TRUE(loaded->GetMesh("s"));
  EXPECT_EQ(loaded->GetMesh("s")->GetVertexCount(), 5000u);

  // Five thousand entries of a model, each with an effect of no settings, which takes two bytes; and as many vertices
  // of a skin with no influences, two bytes each as well.
  FhProtoBuf::P3dFile entries;
  FhProtoBuf::Model& model = *entries.add_models();
  for (int entry = 0; entry < 5000; ++entry) {
    FhProtoBuf::Model::MeshData& data = *model.add_mesh_entries();
    data.set_mesh_name("m");
    data.mutable_effect();
  }
  FhProtoBuf::P3dFile uninfluenced = skinned;
  for (FhProtoBuf::Skin::VertexSkinData& influence : *uninfluenced.mutable_skins(0)->mutable_vertex_influences()) {
    influence.Clear();
  }
  uninfluenced.mutable_skins(0)->mutable_mesh()->clear_vertices();
  for (const auto& [name, message] : {std::pair("entries.p3d", entries), std::pair("uninfluenced.p3d", uninfluenced)}) {
    const size_t logged = Log().size();
    Load(name, message.SerializeAsString());
    EXPECT_THAT(Log().substr(logged), Not(HasSubstr("messages in"))) << name;
  }
}

TEST_F(ContainerFile, WhatAFileCannotGiveIsNamed) {
  FhProtoBuf::P3dFile forest = Forest();
  forest.mutable_meshes(0)->clear_vertices();
  forest.mutable_meshes(1)->set_indices(1, 5);
  Load("forest.p3d", forest.SerializeAsString());
  forest = Forest();
  forest.mutable_meshes(1)->set_indices(1, 65536 + 2);
  Load("wide.p3d", forest.SerializeAsString());
  Load("nothing.p3d", "");
  WriteAsset("box.zae", "PK\3\4");
  EXPECT_FALSE(FindModel("box.zae<box>", true));
  for (const char* line : {"ERROR: Mesh forest<oak> has no vertices, so it is left out.",
                           "ERROR: Mesh forest<elm> has the index 5 but only 3 vertices.",
                           "ERROR: Model forest<oak> names the mesh gone, which its file does not hold.",
                           "Warning: Mesh wide<elm> has the index 65538, beyond the 16 bits that an index holds; it is "
                           "read as 2.",
                           "ERROR: Model file nothing.p3d is empty, so it holds no model.",
                           "ERROR: box.zae is a kind of file that the game makes no asset of; unpack its .dae and name "
                           "that."}) {
    EXPECT_THAT(Log(), HasSubstr(line));
  }
}

TEST_F(ContainerFile, AFileOfManyBrokenMeshesCostsTheLogAFewLines) {
  // Empty named meshes, each a few bytes, and a model that names as many that are missing; its oak is whole.
  FhProtoBuf::P3dFile forest = Forest();
  for (int index = 0; index < 20'000; ++index) {
    forest.add_meshes()->set_name("m" + std::to_string(index));
    forest.mutable_models(0)->add_mesh_entries()->set_mesh_name("gone" + std::to_string(index));
  }
  const auto [file, log] = LoadLogged("forest.p3d", forest.SerializeAsString());
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 12);
  EXPECT_THAT(log, HasSubstr("ERROR: Mesh forest<m4> has no vertices, so it is left out."));
  EXPECT_THAT(log, HasSubstr("ERROR: forest.p3d: 19995 more like \"Mesh ... has no vertices, so it is left out.\" "
                             "are not named one by one"));
  EXPECT_THAT(log, HasSubstr("ERROR: forest.p3d: 19996 more like \"Model ... names the mesh ..., which its file does "
                             "not hold.\" are not named one by one"));
  EXPECT_THAT(MeshNames(file->GetModel("oak")->GetMeshData()), ElementsAre("oak", "elm"));
}

TEST_F(ContainerFile, AModelOfManyEffectsThatCannotBeMadeCostsTheLogAFewLines) {
  // Each entry of the oak has an effect whose picture is missing, and one of a kind that no effect can be made of.
  FhProtoBuf::P3dFile forest = Forest();
  FhProtoBuf::Model& oak = *forest.mutable_models(0);
  for (int index = 0; index < 2'000; ++index) {
    FhProtoBuf::Model::MeshData& textured = *oak.add_mesh_entries();
    textured.set_mesh_name("elm");
    textured.mutable_effect()->mutable_effect_3d();
    textured.mutable_effect()->mutable_basic_effect()->set_texture("bark" + std::to_string(index) + ".png");
    FhProtoBuf::Model::MeshData& plain = *oak.add_mesh_entries();
    plain.set_mesh_name("elm");
    plain.mutable_effect()->mutable_basic_effect();
  }
  const auto [file, log] = LoadLogged("forest.p3d", forest.SerializeAsString());
  EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 30);
  EXPECT_THAT(log, HasSubstr("ERROR: Model file forest names the picture bark4.png, which cannot be found."));
  EXPECT_THAT(log, HasSubstr("ERROR: forest.p3d: 1995 more like \"Model file ... names the picture ..., which cannot "
                             "be found.\" are not named one by one"));
  EXPECT_THAT(log, HasSubstr("forest.p3d: 1995 more like \"An un-subclassed TBasicEffect"));
  EXPECT_EQ(file->GetModel("oak")->GetMeshData().Size(), 2 + 4'000) << "every piece is drawn, untextured";
}

TEST_F(ContainerFile, APictureThatAModelNamesAgainAndAgainIsNamedOnceAndLeavesRoomForTheOthers) {
  // A thousand pieces of moss, and then four pictures of their own: each of the five is missing and named.
  FhProtoBuf::P3dFile forest = Forest();
  FhProtoBuf::Model& oak = *forest.mutable_models(0);
  std::vector<std::string> pictures(1'000, "moss.png");
  for (const char* picture : {"a.png", "b.png", "c.png", "d.png"}) pictures.emplace_back(picture);
  for (const std::string& picture : pictures) {
    FhProtoBuf::Model::MeshData& piece = *oak.add_mesh_entries();
    piece.set_mesh_name("elm");
    piece.mutable_effect()->mutable_effect_3d();
    piece.mutable_effect()->mutable_basic_effect()->set_texture(picture);
  }
  const std::string log = LoadLogged("forest.p3d", forest.SerializeAsString()).log;
  for (const char* picture : {"moss.png", "a.png", "b.png", "c.png", "d.png"}) {
    EXPECT_THAT(log, HasSubstr("ERROR: Model file forest names the picture " + std::string(picture) +
                               ", which cannot be found."));
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << "and no count of more: " << log;
}

TEST_F(ContainerFile, PlaceholdersWaitForTheFileWhenTheyAreUsed) {
  WriteAsset("forest.p3d", Forest().SerializeAsString());
  const auto file = TContainerFile::Get("forest.p3d", true);
  file->SetLoadState(TLoadState::kNotLoaded);
  const auto oak = FindModel("forest.p3d<oak>", false);
  const auto ash = FindModel("forest.p3d<ash>", false);
  const auto sway = FindAnimation("forest.p3d<sway>", false);
  ASSERT_TRUE(ClassCast<TProxyModel>(oak) && ClassCast<TProxyAnimation>(sway));
  EXPECT_FALSE(file->IsLoaded() || oak->IsLoaded() || sway->IsLoaded());

  EXPECT_EQ(&oak->GetMeshData(), &file->GetModel("oak")->GetMeshData());
  EXPECT_TRUE(oak->IsKindOf(TSkinnedModel::ClassId()));
  EXPECT_EQ(TModelInstance(oak).GetTransform()[0].x, 2);
  EXPECT_EQ(ResolveAnimation<T3dAnimation>(sway), file->GetAnimation("sway"));
  EXPECT_TRUE(ash->GetMeshData().IsEmpty());
  EXPECT_EQ(ash->GetTransform(), kIdentityMat4);
  EXPECT_TRUE(oak->IsLoaded() && sway->IsLoaded());
  EXPECT_EQ(ash->GetLoadState(), TLoadState::kFailed);
}

TEST_F(ContainerFile, InstancesShareMeshesButNotEffects) {
  const auto model = Load("forest.p3d", Forest().SerializeAsString())->GetModel("oak");
  TModelInstance instance(model);
  const TModel::TModelMeshData original = *model->FindMeshData("oak");
  const TModel::TModelMeshData copy = *instance.FindMeshData("oak");
  EXPECT_EQ(copy.mesh, original.mesh);
  EXPECT_NE(copy.effect, original.effect);
  EXPECT_NE(copy.effect->GetNextEffect(), original.effect->GetNextEffect());
  EXPECT_TRUE(ClassCast<TInkingEffect>(copy.effect->GetNextEffect()));
  EXPECT_EQ(instance.FindMeshData("elm")->effect, nullptr);

  EXPECT_FALSE(instance.AddMeshData(copy));
  EXPECT_TRUE(instance.RemoveMeshData("oak"));
  EXPECT_FALSE(instance.RemoveMeshData("oak"));
  EXPECT_TRUE(instance.AddMeshData(copy));
  EXPECT_THAT(MeshNames(instance.GetMeshData()), ElementsAre("elm", "oak"));
  EXPECT_THAT(MeshNames(model->GetMeshData()), ElementsAre("oak", "elm"));
}

}  // namespace
}  // namespace FH50
