#include "engine/core/models/collada/daenodes.h"

#include <cstdint>
#include <map>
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

/// The nodes of a visual scene with their parents, walked once, so that the common ancestor of any two is found by
/// climbing from them rather than by searching the scene again.
class NodeTree {
 public:
  explicit NodeTree(TDaeElement visualScene) { Add(visualScene, kNoNode, 0); }

  /// Empty when the two have none with an identifier. A node counts as its own ancestor. Of two nodes with one
  /// identifier, the first in the scene counts.
  TString CommonAncestor(const TString& a, const TString& b) const {
    if (a == b) return a;
    const auto foundA = first_.find(a);
    const auto foundB = first_.find(b);
    if (foundA == first_.end() || foundB == first_.end()) return {};
    size_t nodeA = foundA->second;
    size_t nodeB = foundB->second;
    while (nodes_[nodeA].depth > nodes_[nodeB].depth) nodeA = nodes_[nodeA].parent;
    while (nodes_[nodeB].depth > nodes_[nodeA].depth) nodeB = nodes_[nodeB].parent;
    while (nodeA != nodeB && nodeA != kNoNode) {
      nodeA = nodes_[nodeA].parent;
      nodeB = nodes_[nodeB].parent;
    }
    for (; nodeA != kNoNode; nodeA = nodes_[nodeA].parent) {
      if (nodes_[nodeA].id.HasText()) return nodes_[nodeA].id;
    }
    return {};
  }

 private:
  static constexpr size_t kNoNode = SIZE_MAX;

  struct Node {
    TString id;
    size_t parent;
    size_t depth;
  };

  void Add(TDaeElement parent, size_t parentIndex, size_t depth) {
    for (const TDaeElement node : parent.Children("node")) {
      const size_t index = nodes_.size();
      nodes_.push_back({node.Id(), parentIndex, depth});
      first_.try_emplace(node.Id(), index);
      Add(node, index, depth + 1);
    }
  }

  std::vector<Node> nodes_;
  std::map<TString, size_t> first_;
};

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
  const TString holder = "the <matrix> of node '" + node.Id() + "'";
  std::optional<TMat4> matrix = matrixElement ? ParseMatrix(matrixElement.Text(), fileName, holder) : kIdentityMat4;
  if (!matrix) {
    LogDaeError(fileName, "%s does not hold sixteen finite numbers in decimal; the node is taken as unmoved.", holder);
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
  const NodeTree tree(visualScene);
  TString root;
  for (const TString& name : names) {
    const TString common = root.IsEmpty() ? name : tree.CommonAncestor(name, root);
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
