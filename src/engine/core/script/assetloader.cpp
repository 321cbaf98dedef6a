#include "engine/core/script/assetloader.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/base/log.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/script/script.h"
#include "engine/core/textures/textureatlas.h"

namespace embedded {
extern const std::string_view kAssetLoaderSupportLua;
}

namespace FH50 {

bool TAssetLoader::RunScript(const TString& listFile, const TString& tableName) {
  TScript script;
  lua_State* state = script.GetMainState();
  BindFunction(state, "_AddFiles", [this](const TString& mask, bool exclude, bool recurse) {
    AddFiles(mask, exclude, recurse);
    return 0;
  });
  BindMethod(state, "SetFlags", this, &TAssetLoader::SetFlags);
  BindMethod(state, "Start", this, &TAssetLoader::Start);
  BindMethod(state, "GetNextFile", this, &TAssetLoader::GetNextFile);
  BindMethod(state, "_StartAtlas", this, &TAssetLoader::StartAtlas);
  BindMethod(state, "_EndAtlas", this, &TAssetLoader::EndAtlas);
  script.RunLibrary(embedded::kAssetLoaderSupportLua, "assetloadersupport.lua");

  if (!script.RunFile(listFile)) return false;
  if (tableName.IsEmpty()) return true;
  const auto list = script.GetGlobalTable(tableName);
  if (!list) return false;
  LuaPushGlobal(state, "Load");
  list->Push(state);
  LuaCallWithAlert(state, 1, 0);
  return true;
}

void TAssetLoader::Start() {
  EndAtlas();
  RequestFiles();
}

TString TAssetLoader::GetNextFile(const TString& mask, const TString& previous, bool recurse) {
  TString name = previous;
  return FindNextFile(mask, name, recurse) ? name : TString();
}

void TAssetLoader::AddFiles(const TString& mask, bool exclude, bool recurse) {
  std::set<TString>& names = atlasDepth_ > 0 ? atlasFiles_ : files_;
  for (TString name = GetNextFile(mask, {}, recurse); name.HasText(); name = GetNextFile(mask, name, recurse)) {
    if (exclude) {
      std::erase_if(names, [&](const TString& collected) { return StripAssetOptions(collected) == name; });
    } else if (!names.contains(name)) {
      names.insert(DecorateName(name));
    }
  }
}

TString TAssetLoader::DecorateName(const TString& name) const {
  TString decorated = name;
  for (auto flag = flags_.rbegin(); flag != flags_.rend(); ++flag) {
    const auto& [prefix, options] = *flag;
    if (prefix == name || !name.StartsWith(prefix)) continue;
    decorated += decorated.Contains("?") ? "," : "?";
    decorated += options;
  }
  return decorated;
}

void TAssetLoader::StartAtlas(const TString& name) {
  ++atlasDepth_;
  if (atlasName_.IsEmpty()) atlasName_ = name;
}

void TAssetLoader::EndAtlas() {
  if (atlasDepth_ == 0 || --atlasDepth_ > 0) return;
  DropAnimationFiles(atlasFiles_);
  if (atlasFiles_.empty()) return;

  const auto& atlas = atlases_.emplace_back(TTextureAtlas::Create(atlasName_));
  for (const TString& name : atlasFiles_) atlas->AddImage(name);
  atlas->StartBuild(false);
  atlasFiles_.clear();
  atlasName_ = {};
}

// An animation loads its own images, whose names begin like that of its description.
void TAssetLoader::DropAnimationFiles(std::set<TString>& names) {
  const TString extension = ".xml";
  for (const TString& name : names) {
    if (!name.EndsWith(extension)) continue;
    const TString base = name.Substring(0, name.Length() - extension.Length());
    for (auto other = names.lower_bound(base); other != names.end() && other->StartsWith(base);) {
      other = *other == name ? std::next(other) : names.erase(other);
    }
  }
}

void TAssetLoader::RequestFiles() {
  DropAnimationFiles(files_);
  for (const TString& name : files_) {
    if (auto asset = TAssetManager::Instance()->LoadAsset(name, false)) {
      assets_.push_back(std::move(asset));
    } else {
      LogFormat("TAssetLoader Failed to load %s", name);
    }
  }
  files_.clear();
}

}  // namespace FH50
