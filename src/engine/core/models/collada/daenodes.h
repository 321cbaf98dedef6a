#pragma once

#include <optional>

#include "engine/core/models/collada/daeelement.h"
#include "engine/core/models/collada/daespace.h"
#include "engine/core/models/skeletons/skeleton.h"

// Finding the skeleton among the nodes of a visual scene.

namespace FH50 {

/// The identifier of the deepest node that holds all the joints which the scene's "skeleton" elements name; empty
/// when there are no such elements.
TString FindSkeletonRoot(TDaeElement visualScene);

/// A bone for the node `rootId` of any visual scene and for each node below it, except where a node has no
/// identifier. Nothing when there is no such node. A faulty matrix is named in the log, with `fileName`, and read as
/// none.
std::optional<TSkeleton> BuildSkeleton(TDaeElement document, const TString& rootId, const TDaeSpace& space,
                                       const TString& fileName);

}  // namespace FH50
