#include "engine/core/script/scriptcode.h"

#include <lua.hpp>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luafiles.h"
#include "host/system/closer.h"

namespace FH50 {
namespace {

int AppendBytes(lua_State*, const void* bytes, size_t count, void* buffer) {
  static_cast<std::string*>(buffer)->append(static_cast<const char*>(bytes), count);
  return 0;
}

// The asset manager's registrations are weak, and nobody else holds a chunk once it has run.
void KeepForTheRun(const TString& name, std::shared_ptr<TScriptCode> code) {
  static std::mutex mutex;
  static std::map<TString, std::shared_ptr<TScriptCode>> kept;
  const std::lock_guard lock(mutex);
  kept[name] = std::move(code);
}

}  // namespace

TScriptCode::TScriptCode(TString bytes) : bytes_(std::move(bytes)) { SetLoadedState(); }

std::shared_ptr<TScriptCode> TScriptCode::Compile(const TString& name, TString* errorText) {
  if (name.IsEmpty()) return nullptr;
  const TString fileName = StripAssetOptions(name);
  TAssetManager* assets = TAssetManager::Instance();
  if (auto cached = assets ? ClassCast<TScriptCode>(assets->FindAsset(fileName)) : nullptr) return cached;

  const std::unique_ptr<lua_State, host::Closer<lua_close>> state(luaL_newstate());
  if (LuaLoadFile(state.get(), fileName.CStr()) != 0) {
    if (errorText) *errorText = LuaToStr(state.get(), -1);
    return nullptr;
  }
  std::string bytes;
  lua_dump(state.get(), AppendBytes, &bytes);

  auto code = std::make_shared<TScriptCode>(TString(bytes.data(), static_cast<int>(bytes.size())));
  if (assets) {
    assets->AddAsset(fileName, code, false);
    KeepForTheRun(fileName, code);
  }
  return code;
}

}  // namespace FH50
