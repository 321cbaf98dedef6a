#include "engine/core/particles/luaparticlesystem.h"

#include <algorithm>
#include <set>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/math/random.h"
#include "engine/core/particles/2dparticlerenderer.h"
#include "engine/core/particles/sharedbyall.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/script.h"
#include "engine/core/script/scriptcode.h"
#include "engine/core/script/scriptwatch.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr int kLongestRecord = 255;
constexpr int kMostParticles = 1 << 20;

uint32_t nextScriptIndex = 0;

/// Raises the error of a script that runs out of memory when `capacity` particles of `stride` floats would take more
/// than a script may have: the particles are the script's own, as its tables are. Returns 0 otherwise.
int RefuseLargeStorage(lua_State* state, size_t capacity, size_t stride) {
  const size_t bytes = capacity * TParticleCollection::BytesPerRecord(stride);
  if (bytes <= kLargestScriptMemory) return 0;
  return luaL_error(
      state, "the script runs out of memory: %d particles of %d floats take %d MiB, and a script may have %d MiB",
      static_cast<int>(capacity), static_cast<int>(stride), static_cast<int>(bytes >> 20),
      static_cast<int>(kLargestScriptMemory >> 20));
}

/// The files and texts whose scripts had to be stopped. Each would hold the game again as often as it ran.
std::set<TString>& StoppedScripts() {
  static std::set<TString> stopped;
  return stopped;
}

std::shared_ptr<TRandom> CreateRandom() {
  uint32_t seed[4];
  TPlatform::CreateGuid(seed);
  auto random = std::make_shared<TRandom>();
  random->SeedByArray(seed);
  return random;
}

std::shared_ptr<TScript> CreateScript(TRandom* random) {
  auto script = std::make_shared<TScript>();
  lua_State* state = script->GetMainState();
  lua_pushcfunction(state, luaopen_math);
  lua_pushstring(state, LUA_MATHLIBNAME);
  lua_call(state, 1, 0);
  BindMethod(state, "RandomRange", random, &TRandom::RangeInt);
  BindMethod(state, "RandomFloat", random, &TRandom::NextFloat);
  TParticleCompiler::InstallLibrary(*script);
  return script;
}

std::shared_ptr<TAsset> FindUsableAsset(const TString& name, const TString& folder) {
  TAssetManager& manager = *TAssetManager::Instance();
  for (const bool create : {false, true}) {
    for (const TString& candidate : {name, folder + name}) {
      const auto asset = create ? manager.LoadAsset(candidate, true, true) : manager.FindAsset(candidate);
      if (asset && (asset->EnsureLoaded() || asset->GetLoadState() != TLoadState::kFailed)) return asset;
    }
  }
  return nullptr;
}

}  // namespace

TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer* renderer)
    : ownRenderer_(renderer ? nullptr : std::make_unique<T2dParticleRenderer>()),
      renderer_(renderer ? *renderer : *ownRenderer_),
      random_(SharedByAll<TRandom>(CreateRandom)),
      sharesScript_(GetSettingBool("lpsonescript")),
      scriptIndex_(sharesScript_ ? nextScriptIndex++ : 0) {
  BuildEnvironment();
}

TLuaParticleSystem::~TLuaParticleSystem() {
  if (script_.use_count() == 1) return;
  lua_pushnil(GetLuaState());
  LuaPopIntoGlobal(GetLuaState(), GetUpdateFunctionName().CStr());
  CollectScriptGarbage(GetLuaState());
}

lua_State* TLuaParticleSystem::GetLuaState() const { return script_->GetMainState(); }

TString TLuaParticleSystem::GetUpdateFunctionName() const {
  return sharesScript_ ? TStringFormat::Format("Update%d", scriptIndex_) : "Update";
}

void TLuaParticleSystem::BuildEnvironment() {
  compiler_.Reset();
  creationProgram_.clear();
  animationProgram_.clear();
  externals_.clear();
  collection_.Reset();
  stride_ = 0;
  stopped_ = false;

  const auto createScript = [this] { return CreateScript(random_.get()); };
  script_ = sharesScript_ ? SharedByAll<TScript>(createScript) : createScript();
  BindFunctions();
  script_->RunLibrary(renderer_.GetInitString(), "TLuaParticleSystem ParticleRenderer init string");
}

template <typename Function>
void TLuaParticleSystem::Bind(const char* name, Function function) {
  BindRawFunction(GetLuaState(), name,
                  [alive = std::weak_ptr(alive_), call = detail::ToRawFunction(std::function(function))](
                      lua_State* state) { return alive.expired() ? 0 : call(state); });
}

void TLuaParticleSystem::BindFunctions() {
  Bind("SetRendererOption1", [this](const TString& name, float a) { renderer_.SetOption(name, {a}); });
  Bind("SetRendererOption2", [this](const TString& name, float a, float b) { renderer_.SetOption(name, {a, b}); });
  Bind("SetRendererOption3", [this](const TString& name, float a, float b, float c) {
    renderer_.SetOption(name, {a, b, c});
  });
  Bind("SetRendererOption4", [this](const TString& name, float a, float b, float c, float d) {
    renderer_.SetOption(name, {a, b, c, d});
  });
  Bind("_SetTexture", [this](lua_State* state) {
    SetTexture(LuaValue<TString>::Read(state, 1), LuaCallerPlace(state));
    return 0;
  });
  Bind("SetNumParticles", [this](lua_State* state) { return SetNumParticles(state); });
  Bind("Allocate", [this](lua_State* state) { return Allocate(state); });
  Bind("AccumulateInitStream", [this] { compiler_.AccumulateInto(creationProgram_); });
  Bind("AccumulateAnimStream", [this] { compiler_.AccumulateInto(animationProgram_); });
  Bind("CompileParam", [this](lua_State* state) {
    const std::optional<int> width = compiler_.CompileParam(state);
    if (width) lua_pushinteger(state, *width);
    return width ? 1 : 0;
  });
  BindFunction(GetLuaState(), "GetParticleMemberParts", [](lua_State* state) {
    const std::optional<TParticleMember> member = ToParticleMember(state, 1);
    if (!member) return luaL_typerror(state, 1, "particle member");
    lua_pushinteger(state, member->base);
    lua_pushinteger(state, member->size);
    return 2;
  });
  BindFunction(GetLuaState(), "GetParticleCount", [this, alive = std::weak_ptr(alive_)] {
    return alive.expired() ? 0 : static_cast<int>(collection_.GetCount());
  });
  BindUpdateFunctions();
}

void TLuaParticleSystem::BindUpdateFunctions() {
  Bind("CreateParticles", [this](float count) { CreateParticles(count); });
  Bind("Done", [this] { done_ = true; });
}

int32_t TLuaParticleSystem::RegisterExternalFunction(const TString& name, TParticleFunction* function) {
  externals_.push_back(function);
  function->name = name;
  const TParticleMember member{static_cast<int16_t>(-std::ssize(externals_)), function->ResultWidth({})};
  PushParticleMember(GetLuaState(), member);
  LuaPopIntoGlobal(GetLuaState(), name.CStr());
  return member.base;
}

bool TLuaParticleSystem::Load(const TString& nameOrSource) {
  pendingCreation_ = 0;
  loaded_ = nameOrSource;
  stopped_ = StoppedScripts().contains(nameOrSource);
  if (stopped_) {
    done_ = true;
    return true;
  }
  bool found = true;
  CallScript([&] {
    if (!nameOrSource.Contains(".lua")) {
      script_->DoLuaString(nameOrSource);
    } else {
      found = RunScriptFile(nameOrSource);
    }
  });
  if (!found) return false;
  if (sharesScript_) {
    LuaPushGlobal(GetLuaState(), "Update");
    LuaPopIntoGlobal(GetLuaState(), GetUpdateFunctionName().CStr());
  }
  done_ = stopped_;
  return true;
}

template <typename Call>
void TLuaParticleSystem::CallScript(const Call& call) {
  const uint64_t stoppedBefore = CountStoppedScriptRuns();
  call();
  if (CountStoppedScriptRuns() == stoppedBefore) return;
  stopped_ = true;
  done_ = true;
  StoppedScripts().insert(loaded_);
}

bool TLuaParticleSystem::RunScriptFile(const TString& name) {
  TString error = "there is no such file";
  std::shared_ptr<TScriptCode> code;
  if (TFile::Exists(name)) {
    folder_ = GetFolderOfName(name);
    code = TScriptCode::Compile(name, &error);
  }
  if (!code) {
    // An effect is started again and again, and its script named once.
    ReportContentMistake(ContentMistake::kError, {name}, "the particle script cannot be loaded: " + error);
    return false;
  }
  // The first two find only files without an extension, because `require` reads a dot in a name as a slash.
  script_->SetPackagePath(folder_ + "?;fx/?;" + kDefaultPackagePath);
  script_->RunCode(*code, name);
  return true;
}

void TLuaParticleSystem::Update(int32_t elapsedMs) {
  if (!stopped_) CallUpdate(elapsedMs);
  AnimateParticles(elapsedMs);
}

void TLuaParticleSystem::CallUpdate(int32_t elapsedMs) {
  // In the shared state these two may still belong to another system.
  if (sharesScript_) BindUpdateFunctions();

  lua_State* state = GetLuaState();
  const LuaStackGuard guard(state);
  LuaPushGlobal(state, GetUpdateFunctionName().CStr());
  lua_pushnumber(state, elapsedMs / 1000.0);
  CallScript([&] { LuaCallWithAlert(state, 1, 0); });
}

void TLuaParticleSystem::Draw(const TVec3& origin) {
  if (collection_.GetCount() > 0) renderer_.Draw(origin, 1, collection_.GetLive(), collection_.GetCapacity());
}

int TLuaParticleSystem::Allocate(lua_State* state) {
  const uint8_t size = static_cast<uint8_t>(LuaValue<int>::Read(state, 1));
  if (stride_ + size > kLongestRecord) {
    return luaL_error(state, "a particle can hold at most %d floats", kLongestRecord);
  }
  if (const int refused = RefuseLargeStorage(state, collection_.GetCapacity(), stride_ + size)) return refused;
  PushParticleMember(state, {static_cast<int16_t>(stride_), size});
  stride_ += size;
  collection_.Allocate(collection_.GetCapacity(), stride_);
  return 1;
}

int TLuaParticleSystem::SetNumParticles(lua_State* state) {
  const int count = LuaValue<int>::Read(state, 1);
  if (count > kMostParticles) return luaL_error(state, "a system can hold at most %d particles", kMostParticles);
  if (const int refused = RefuseLargeStorage(state, std::max(count, 0), stride_)) return refused;
  collection_.Allocate(std::max(count, 0), stride_);
  return 0;
}

void TLuaParticleSystem::SetTexture(const TString& name, const TContentPlace& caller) {
  if (auto texture = TTexture::FromAsset(FindUsableAsset(name, folder_).get())) {
    renderer_.SetTexture(std::move(texture));
  } else if (caller.file.HasText()) {
    ReportContentMistake(ContentMistake::kError, caller,
                         TStringFormat::Format("SetTexture: there is no picture %s, nor %s%s, so the particles have "
                                               "none",
                                               name, folder_, name));
  } else {
    LogFormat("ERROR: Cannot find the particle texture %s", name);
  }
}

void TLuaParticleSystem::CreateParticles(float count) {
  if (collection_.GetCapacity() == 0) return;
  pendingCreation_ += count;
  if (!(pendingCreation_ > 0)) return;

  TParticleEvalContext context(externals_, *random_);
  const std::span<const float> defaults = renderer_.GetDefaultRecord();
  for (; pendingCreation_ > 0; --pendingCreation_) {
    if (collection_.IsFull()) {
      pendingCreation_ = 0;
      return;
    }
    TParticleState particle{collection_.Add()};
    std::copy_n(defaults.begin(), std::min(defaults.size(), stride_), particle.record.begin());
    RunProgram(creationProgram_, particle, context);
  }
}

void TLuaParticleSystem::AnimateParticles(int32_t elapsedMs) {
  if (collection_.GetCount() == 0) return;
  TParticleEvalContext context(externals_, *random_);
  collection_.UpdateEach([&](std::span<float> record) {
    TParticleState particle{record, static_cast<uint32_t>(elapsedMs)};
    RunProgram(animationProgram_, particle, context);
    return particle.alive;
  });
}

}  // namespace FH50
