#include "engine/core/models/skeletons/skeleton.h"

#include "engine/core/base/time/clock.h"
#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/skeletons/quaternion.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "modeltest.h"

namespace FH50 {
namespace {

constexpr TVec4 kNoTurn(0, 0, 0, 1);
constexpr TVec3 kUnit(1, 1, 1);

TMat4 Moved(const TVec3& offset) { return TMat4().Translate(offset).Transpose(); }
TVec3 Through(const TMat4& matrix, const TVec3& point) { return TMat4::TransformPointTransposed(matrix, point); }

std::shared_ptr<TSkeletalAnimation> Animation(const TString& bone, std::vector<TBonePose> keys, float duration = 2) {
  return std::make_shared<TSkeletalAnimation>(
      "animation", std::vector<TSkeletalAnimation::TAnimationChannel>{{bone, std::move(keys)}}, duration);
}

std::shared_ptr<T3dAnimationInstance> Holding(const TString& bone, const TBonePose& pose, float weight = 1) {
  return T3dAnimationInstance::Create(Animation(bone, {pose}), PlayMode::kLoop, 0, weight, CreateClock());
}

TEST(Quaternion, SurvivesAMatrixWhicheverComponentIsLargest) {
  for (TVec4 q : {TVec4(0.1f, 0.2f, 0.3f, 1), TVec4(1, 0.2f, 0.3f, 0.1f), TVec4(0.2f, 1, 0.3f, 0.1f),
                  TVec4(0.2f, 0.3f, 1, 0.1f), TVec4(1, 0, 0, 0)}) {
    q.Normalize();
    EXPECT_THAT(QuatFromMatrix(QuatToMatrix(q)), IsNear(q));
    EXPECT_THAT(QuatFromMatrix(Moved({1, 2, 3}) * QuatToMatrix(q).Scale(2, 2, 2)), IsNear(q));
  }
  // Stored rotations depend on this direction.
  EXPECT_THAT(Through(QuatToMatrix(TVec4(0, 0, 1, 1).Normalize()), {1, 0, 0}), IsNear(TVec3(0, -1, 0)));
}

TEST(Quaternion, SlerpTakesTheShortWayAtAnEvenPace) {
  const auto aboutZ = [](float half) { return TVec4(0, 0, std::sin(half), std::cos(half)); };
  EXPECT_THAT(QuatSlerp(kNoTurn, aboutZ(1.2f), 0.25f), IsNear(aboutZ(0.3f)));
  EXPECT_THAT(QuatSlerp(kNoTurn, -aboutZ(1.2f), 0.25f), IsNear(aboutZ(0.3f)));
  EXPECT_THAT(QuatSlerp(kNoTurn, -kNoTurn, 0.5f), IsNear(kNoTurn));
}

TEST(SkeletalAnimation, SpreadsItsKeysOverTheDurationAndHoldsTheLast) {
  std::vector<TBonePose> keys;
  for (const float x : {0.0f, 10.0f, 20.0f, 30.0f}) keys.push_back({kNoTurn, {x, 0, 0}, {1, x, 1}});
  const auto animation = Animation("arm", keys);
  for (const auto& [time, x] : {std::pair(-1.0f, 0.0f), {0.75f, 15.0f}, {1.5f, 30.0f}, {9.0f, 30.0f}}) {
    EXPECT_FLOAT_EQ(animation->Evaluate("arm", time)->translation.x, x) << time;
    EXPECT_FLOAT_EQ(animation->Evaluate("arm", time)->scale.y, x) << time;
  }
  EXPECT_FALSE(animation->Evaluate("Arm", 0));
  EXPECT_FALSE(Animation("arm", {})->Evaluate("arm", 0));
  EXPECT_EQ(Animation("arm", keys, 0)->Evaluate("arm", 1)->translation.x, 0);
}

TEST(AnimationInstance3d, PlayModesDecideWhatFollowsTheEnd) {
  const struct {
    PlayMode mode;
    uint32_t elapsedMs;
    float playTime;
  } cases[] = {{PlayMode::kLoop, 2000, 2},        {PlayMode::kLoop, 4000, 0},        {PlayMode::kLoop, 5000, 1},
               {PlayMode::kPingPong, 2500, 1.5f}, {PlayMode::kPingPong, 4500, 0.5f}, {PlayMode::kOnce, 5000, 2}};
  for (const auto& each : cases) {
    const auto clock = CreateClock();
    const auto instance = T3dAnimationInstance::Create(Animation("arm", {}), each.mode, 0.5f, 1, clock);
    clock->SetTime(each.elapsedMs - 500);
    EXPECT_FLOAT_EQ(instance->GetPlayTime(), each.playTime) << each.elapsedMs;
  }
}

TEST(Skeleton, BlendsByWeightAndReturnsToRest) {
  TSkeleton skeleton("s", {{"Hip", "hip", TBone::kNoParent, Moved({0, 1, 0})}, {"Leg", "leg", 0, Moved({0, 0, 5})}});
  const auto pose = [&](std::initializer_list<std::shared_ptr<T3dAnimationInstance>> instances) {
    T3dAnimationList list;
    for (const auto& instance : instances) list.PushBack(instance);
    skeleton.ApplyAnimations(list);
    skeleton.UpdateWorldMatrices();
    return Through(skeleton.GetBones()[1].GetWorldMatrix(), {0, 0, 1});
  };
  EXPECT_THAT(pose({Holding("leg", {kNoTurn, {}, kUnit}), Holding("leg", {kNoTurn, {4, 0, 0}, kUnit}, 3),
                    Holding("leg", {kNoTurn, {99, 0, 0}, kUnit}, 0), Holding("tail", {}, 5)}),
              IsNear(TVec3(3, 1, 1)));
  EXPECT_THAT(pose({Holding("leg", {kNoTurn, {}, kUnit * 2})}), IsNear(TVec3(0, 1, 2)));
  EXPECT_THAT(pose({Holding("hip", {kNoTurn, {}, kUnit * 2})}), IsNear(TVec3(0, 0, 6))) << "a root is not scaled";
  EXPECT_THAT(pose({}), IsNear(TVec3(0, 1, 6)));
}

TEST(Skeleton, ABoneWithoutAProperParentIsARootAndDoesNotDrift) {
  TSkeleton skeleton("s", {{"a", "a", 0, Moved({1, 0, 0})}, {"b", "b", 7, Moved({1, 0, 0})}});
  skeleton.UpdateWorldMatrices();
  for (const TBone& bone : skeleton.GetBones()) EXPECT_EQ(bone.GetWorldMatrix(), Moved({1, 0, 0}));
}

TEST(Mesh, ComputesOnlyTheMissingNormalsOfTriangles) {
  const std::vector<TNormalVertex> square = {
      {{0, 0, 0}, {5, 0, 0}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 0}, {}, {}}, {{1, 1, 0}, {}, {}}, {{9, 9, 9}, {}, {}}};
  const struct {
    Primitive primitive;
    std::vector<uint16_t> indices;
    float z;
  } cases[] = {{Primitive::kTriangleList, {0, 1, 2, 2, 1, 3}, 1},
               {Primitive::kTriangleStrip, {0, 1, 2, 3}, 1},
               {Primitive::kTriangleFan, {0, 1, 3, 2}, 1},
               {Primitive::kLineList, {0, 1, 2, 3}, 0}};
  for (const auto& each : cases) {
    const TMeshImpl mesh("square", square, each.indices, each.primitive);
    const auto vertices = mesh.GetLitVertices();
    EXPECT_EQ(vertices[0].normal, TVec3(5, 0, 0));
    for (const int i : {1, 2, 3}) EXPECT_THAT(vertices[i].normal, IsNear(TVec3(0, 0, each.z)));
    EXPECT_EQ(vertices[4].normal, TVec3());
  }
}

TEST(SkinMesh, MovesVerticesByTheirWeightedJoints) {
  const TSkeleton skeleton("s", {{"Stretch", "a", TBone::kNoParent, TMat4().Scale(2, 1, 1)},
                                 {"Lift", "b", TBone::kNoParent, Moved({0, 0, 9})}});
  const auto inner = std::make_shared<TMeshImpl>("inner", std::vector<TNormalVertex>(6, {{1, 1, 0}, {1, 1, 0}, {}}),
                                                 std::vector<uint16_t>(), Primitive::kPointList);
  TSkinMesh skin("skin", inner, {{{1}, {1}}, {{1, 0}, {0.25f, 0.75f}}, {{0, 1}, {0, 1}}, {{2}, {1}}, {{40}, {1}}},
                 {Moved({0, 0, -1}), {}, {}}, {"Lift", "Stretch", "Missing"});
  EXPECT_EQ(skin.GetLitVertices()[0].position, TVec3(1, 1, 0));

  skin.Skin(skeleton);
  skin.Skin(skeleton);
  const auto vertices = skin.GetLitVertices();
  EXPECT_THAT(vertices[0].normal, IsNear(TVec3(0.5f, 1, 0).Normalize()));
  const TVec3 expected[] = {{2, 1, 0}, {1.25f, 1, 6}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
  for (size_t i = 0; i < vertices.size(); ++i) EXPECT_THAT(vertices[i].position, IsNear(expected[i])) << i;

  skin.Skin(TSkeleton("s", {}));
  EXPECT_EQ(vertices[0].position, TVec3(1, 1, 0)) << "a smaller skeleton of the same name";
}

}  // namespace
}  // namespace FH50
