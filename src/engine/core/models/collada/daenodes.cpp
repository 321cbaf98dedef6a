#include "engine/core/models/collada/daenodes.h"

#include <utility>

#include "engine/core/models/collada/daetext.h"

namespace FH50 {
namespace {

/// The nodes from a top one down to the first with that identifier; empty when there is none.
std::vector<TDaeElement> PathToNode(TDaeElement parent, const TString& id) {
  for (const TDaeElement node : parent.Children("node")) {
    if (node.Id() == id) return {node};
    if (std::vector<TDaeElement> path = PathToNode(node, id); !path.empty()) {
      path.insert(path.begin(), node);
      return path;
    }
  }
  return {};
}

/// Empty when the two have none with an identifier. A node counts as its own ancestor.
TString FindCommonAncestor(TDaeElement visualScene, const TString& a, const TString& b) {
  if (a == b) return a;
  const std::vector<TDaeElement> pathA = PathToNode(visualScene, a);
  const std::vector<TDaeElement> pathB = PathToNode(visualScene, b);
  TString deepest;
  for (size_t i = 0; i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]; ++i) {
    if (pathA[i].Id().HasText()) deepest = pathA[i].Id();
  }
  return deepest;
}

void CollectSkeletonNames(TDaeElement parent, std::vector<TString>& names) {
  for (const TDaeElement node : parent.Children("node")) {
    for (const TDaeElement skeleton : node.Grandchildren("instance_controller", "skeleton")) {
      names.push_back(TString(skeleton.Text()).Substring(1));
    }
    CollectSkeletonNames(node, names);
  }
}

void ReadBone(std::vector<TBone>& bones, TDaeElement node, uint32_t parentIndex, const TDaeSpace& space,
              const TString& fileName) {
  if (node.Id().IsEmpty()) return;
  const TString sid = node.Attribute("sid");
  const TDaeElement matrixElement = node.Child("matrix");
  std::optional<TMat4> matrix = matrixElement ? ParseMatrix(matrixElement.Text()) : kIdentityMat4;
  if (!matrix) {
    LogDaeError(fileName, "the <matrix> of node '" + node.Id() +
                              "' does not hold sixteen finite numbers in decimal; the node is taken as unmoved.");
  }
  const auto index = static_cast<uint32_t>(bones.size());
  bones.emplace_back(sid.HasText() ? sid : "NOT_A_BONE", node.Id(), parentIndex,
                     matrix ? space.Transform(*matrix) : kIdentityMat4);
  for (const TDaeElement child : node.Children("node")) ReadBone(bones, child, index, space, fileName);
}

}  // namespace

TString FindSkeletonRoot(TDaeElement visualScene) {
  std::vector<TString> names;
  CollectSkeletonNames(visualScene, names);
  TString root;
  for (const TString& name : names) {
    const TString common = root.IsEmpty() ? name : FindCommonAncestor(visualScene, name, root);
    if (common.HasText()) root = common;
  }
  return root;
}

std::optional<TSkeleton> BuildSkeleton(TDaeElement document, const TString& rootId, const TDaeSpace& space,
                                       const TString& fileName) {
  if (rootId.IsEmpty()) return std::nullopt;
  for (const TDaeElement visualScene : document.Grandchildren("library_visual_scenes", "visual_scene")) {
    const std::vector<TDaeElement> path = PathToNode(visualScene, rootId);
    if (path.empty()) continue;
    std::vector<TBone> bones;
    ReadBone(bones, path.back(), TBone::kNoParent, space, fileName);
    const TString name = bones.front().GetJointName();
    return TSkeleton(name, std::move(bones));
  }
  return std::nullopt;
}

}  // namespace FH50
