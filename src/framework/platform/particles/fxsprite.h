#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/particles/luaparticlesystem.h"
#include "engine/core/sprites/sprite.h"
#include "framework/platform/particles/emitter.h"
#include "framework/platform/types.h"

/// An engine sprite that runs a Lua particle effect. Besides the particle system's own functions, the script gets
///
///     dLocus, dUp                                      the sprite's place and upward direction
///     CreateFx{spec = "a.lua", x = 0, y = 0, layer = 0}  starts a further effect under the sprite "gParent"
///
/// A child's `spec` lies in the top folder of its parent's script.
class TFxSprite final : public FH50::TSprite {
 public:
  FH50_CLASS(TFxSprite, FH50::TSprite);

  static std::shared_ptr<TFxSprite> Create(int32_t layer, const TString& scriptName, const TVec2& startPosition);

  /// Use Create.
  explicit TFxSprite(int32_t layer);
  ~TFxSprite() override;

  /// Runs the script and has the effect advanced from its next draw on. With `rebuild` it starts from a clean state.
  /// An empty name loads nothing, and succeeds.
  bool Load(const TString& scriptName, bool rebuild);
  /// The script that last loaded.
  const TString& GetScriptName() const { return scriptName_; }

  /// Does nothing until the effect has been drawn.
  void Step(int32_t elapsedMs);
  bool IsDone() const { return particleSystem_.IsDone(); }
  const FH50::TLuaParticleSystem& GetParticleSystem() const { return particleSystem_; }

  /// Added to the position of every particle as it is drawn.
  FH50::TVec3 particleOffset;

 private:
  void DrawSelf(const FH50::TDrawSpec& spec) override;
  std::shared_ptr<TFxSprite> GetShared();
  void InstallLuaGlobals();
  void CreateFx(lua_State* state);

  TEmitterLocus emitterLocus_;
  TEmitterUp emitterUp_;
  FH50::TLuaParticleSystem particleSystem_;
  TString scriptName_;
  TString scriptFolder_;
  bool drawn_ = false;
};
