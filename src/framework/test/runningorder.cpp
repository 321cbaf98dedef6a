#include "framework/test/runningorder.h"

#include <algorithm>

#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/platform/files/filelist.h"

namespace {

using SceneNames = std::vector<TString>;

constexpr const char* kMiniGamePrefixes[] = {"diff_", "flp_", "jig_", "jtd_", "prs_", "rot_", "ins_"};

bool IsMiniGameScene(const TString& name) {
  return std::ranges::any_of(kMiniGamePrefixes, [&name](const char* prefix) { return name.StartsWith(prefix); });
}

auto CountSceneVisits(const SceneNames& list, const TString& scene) { return std::ranges::count(list, scene); }

TString ReadSceneName(const TString& file, const TString& key) {
  KeyValueTable table;
  LoadKeyValueTable(table, file);
  return NormaliseSceneName(GetTableString(table, key));
}

SceneNames BuildRunningOrder(const TString& path) {
  SceneNames visits;
  TString scene = ReadSceneName(path + "appSettings.txt", "firstScene");
  for (TString file = FindSceneFile(scene, path); file.HasText(); file = FindSceneFile(scene, path)) {
    visits.push_back(scene);
    scene = ReadSceneName(file, TStringFormat::Format("ACT%dNextLev", CountSceneVisits(visits, scene)));
    if (mtCHOGMap::TakeMapPrefix(scene)) visits.push_back(mtCHOGMap::kSceneName);
  }

  SceneNames order;
  for (const TString& visit : visits) {
    if (CountSceneVisits(order, visit) == 0) order.push_back(visit);
  }
  return order;
}

SceneNames ListSceneFolders(const TString& path) {
  const auto list = CreateFileList();
  list->List(path + "scenes", "", false);
  SceneNames folders;
  for (const bool miniGames : {false, true}) {
    for (const FileListEntry& entry : list->GetEntries()) {
      if (entry.isFolder && IsMiniGameScene(entry.name) == miniGames) folders.push_back(entry.name);
    }
  }
  return folders;
}

}  // namespace

TString NormaliseSceneName(TString name) {
  name.ReplaceAll("\\", "/");
  if (const int slash = name.FindLastChar('/'); slash != TString::kNotFound) name.Erase(0, slash + 1);
  if (const int dot = name.FindLastChar('.'); dot != TString::kNotFound) name.Erase(dot);
  return FH50::TakeToken(name, "-ACT");
}

std::vector<TString> BuildTestLevelList(TString path) {
  if (path.HasText() && !path.EndsWith("/") && !path.EndsWith("\\")) path += "/";
  const SceneNames order = BuildRunningOrder(path);
  const SceneNames folders = ListSceneFolders(path);
  if (folders.size() <= order.size()) return order;
  for (const TString& folder : folders) {
    if (CountSceneVisits(order, folder) == 0) LogFormat("Scene %s is not in the running order.", folder);
  }
  return folders;
}
