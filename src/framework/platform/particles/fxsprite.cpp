#include "framework/platform/particles/fxsprite.h"

#include <lua.hpp>
#include <set>

#include "engine/core/script/luabinder.h"
#include "engine/core/script/luatable.h"
#include "framework/platform/particles/fxspriteanimtask.h"

namespace {

constexpr const char* kParentGlobal = "gParent";
/// Stops a script that creates itself as it loads.
constexpr int kMaxNestedLoads = 8;

int nestedLoads = 0;
std::set<const void*> liveSprites;

/// Scripts can write the global, and in a shared Lua state it outlives its sprite, so it is checked before use.
TFxSprite* FindParent(lua_State* state) {
  lua_getglobal(state, kParentGlobal);
  void* address = lua_touserdata(state, -1);
  lua_pop(state, 1);
  return liveSprites.contains(address) ? static_cast<TFxSprite*>(address) : nullptr;
}

}  // namespace

std::shared_ptr<TFxSprite> TFxSprite::Create(int32_t layer, const TString& scriptName, const TVec2& startPosition) {
  auto sprite = std::make_shared<TFxSprite>(layer);
  sprite->emitterLocus_.Set(startPosition);
  const int slash = scriptName.FindChar('/');
  if (slash != TString::kNotFound) sprite->scriptFolder_ = scriptName.Substring(0, slash);
  sprite->InstallLuaGlobals();
  sprite->Load(scriptName, false);
  return sprite;
}

TFxSprite::TFxSprite(int32_t layer) : TSprite(layer) { liveSprites.insert(this); }

TFxSprite::~TFxSprite() { liveSprites.erase(this); }

bool TFxSprite::Load(const TString& scriptName, bool rebuild) {
  if (rebuild) {
    drawn_ = false;
    particleSystem_.BuildEnvironment();
    InstallLuaGlobals();
  }
  if (scriptName.IsEmpty()) return true;

  particleSystem_.RegisterExternalFunction("dLocus", &emitterLocus_);
  particleSystem_.RegisterExternalFunction("dUp", &emitterUp_);
  // The particle system has named the script and the reason.
  if (!particleSystem_.Load(scriptName)) return false;
  scriptName_ = scriptName;
  GetFxSpriteAnimTask().Enrol(GetShared());
  return true;
}

void TFxSprite::Step(int32_t elapsedMs) {
  if (drawn_) particleSystem_.Update(elapsedMs);
}

void TFxSprite::DrawSelf(const FH50::TDrawSpec& spec) {
  emitterLocus_.Set({spec.matrix[2].x, spec.matrix[2].y});
  emitterUp_.Set({spec.matrix[1].x, -spec.matrix[1].y});
  drawn_ = true;
  TSprite::DrawSelf(spec);
  particleSystem_.Draw(particleOffset);
}

std::shared_ptr<TFxSprite> TFxSprite::GetShared() { return std::static_pointer_cast<TFxSprite>(shared_from_this()); }

void TFxSprite::InstallLuaGlobals() {
  lua_State* state = particleSystem_.GetLuaState();
  FH50::BindRawFunction(state, "CreateFx", [weakOwner = std::weak_ptr(GetShared())](lua_State* caller) {
    if (const std::shared_ptr<TFxSprite> owner = weakOwner.lock()) owner->CreateFx(caller);
    return 0;
  });
  lua_pushlightuserdata(state, this);
  lua_setglobal(state, kParentGlobal);
}

void TFxSprite::CreateFx(lua_State* state) {
  lua_settop(state, 1);
  const FH50::TLuaTable arguments(state);
  const FH50::TVec3 position(static_cast<float>(arguments.GetNumber("x")), static_cast<float>(arguments.GetNumber("y")),
                             1.0f);
  const int32_t layer = TruncateToInt(arguments.GetNumber("layer"));
  TString spec = arguments.GetString("spec");
  if (spec.HasText() && scriptFolder_.HasText()) spec = scriptFolder_ + "/" + spec;
  if (nestedLoads == kMaxNestedLoads) {
    LogFormat("ERROR: CreateFx: %s is nested too deeply", spec);
    return;
  }

  TFxSprite* parent = FindParent(state);
  ++nestedLoads;
  const std::shared_ptr<TFxSprite> child = Create(layer, spec, {});
  --nestedLoads;
  child->drawSpec.matrix[2] = position;
  (parent ? parent : this)->AddChild(child);
}
