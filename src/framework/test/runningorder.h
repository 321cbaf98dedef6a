#pragma once

#include <vector>

#include "framework/platform/types.h"

/// The scenes for the load test to visit: the chain from "firstScene" through each scene's next level, without repeats.
/// When there are more scene folders than that, it is all of them instead, the mini-games last.
///
/// `path` is the folder, below "assets/", that holds "appSettings.txt" and "scenes".
std::vector<TString> BuildTestLevelList(TString path);

/// "scenes\forest\forest-ACT2.txt" gives "forest".
TString NormaliseSceneName(TString name);
