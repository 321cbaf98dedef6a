#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/string.h"
#include "engine/core/math/vector.h"
#include "engine/core/particles/particlecollection.h"
#include "engine/core/particles/particlecompiler.h"
#include "engine/core/particles/particleprogram.h"

struct lua_State;

namespace FH50 {

class TParticleRenderer;
class TScript;

/// One particle effect, written as a Lua script (see particles.lua). The script runs once, to describe how particles
/// begin and change, and its function "Update" runs on every update, with the elapsed seconds, to create them. Lua is
/// never entered for a single particle.
///
/// Each system has a Lua state of its own, unless the setting "lpsonescript" makes all share one. Main thread only.
class TLuaParticleSystem {
 public:
  /// A given renderer must outlive the system. Without one, particles are 2-D quads.
  explicit TLuaParticleSystem(TParticleRenderer* renderer = nullptr);
  ~TLuaParticleSystem();
  TLuaParticleSystem(const TLuaParticleSystem&) = delete;
  TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

  /// Forgets the script, its particles and the outside functions, so that a script can be loaded anew. A Lua state of
  /// the system's own is replaced.
  void BuildEnvironment();

  /// Lets the script that is loaded next read a function, which must outlive the system, as the global `name`. Returns
  /// the negative base of the member that stands for it.
  int32_t RegisterExternalFunction(const TString& name, TParticleFunction* function);

  /// Runs a script file or, when the text does not contain ".lua", the text itself. False only for a file that is
  /// missing or does not compile; errors of a running script are logged. A script that once had to be stopped, because
  /// it did not return, is not run again in this process: the system is done at once.
  bool Load(const TString& nameOrSource);

  void Update(int32_t elapsedMs);
  /// Draws inside a 2-D block, with the particles' positions counted from `origin`.
  void Draw(const TVec3& origin);

  /// Whether the script has called "Done", or had to be stopped. The system goes on working until it is destroyed,
  /// but a stopped script is not called again.
  bool IsDone() const { return done_; }

  /// For binding further functions. Valid until the next `BuildEnvironment`.
  lua_State* GetLuaState() const;
  const TParticleCollection& GetParticles() const { return collection_; }

 private:
  template <typename Function>
  void Bind(const char* name, Function function);
  void BindFunctions();
  void BindUpdateFunctions();
  bool RunScriptFile(const TString& name);
  void CallUpdate(int32_t elapsedMs);
  /// Makes a call into the script, and gives the script up when the call had to be stopped.
  template <typename Call>
  void CallScript(const Call& call);
  TString GetUpdateFunctionName() const;

  int Allocate(lua_State* state);
  int SetNumParticles(lua_State* state);
  /// A picture that cannot be found is named at `caller`, the line of the script that asked for it, when there is one.
  void SetTexture(const TString& name, const TContentPlace& caller);
  void CreateParticles(float count);
  void AnimateParticles(int32_t elapsedMs);

  const std::unique_ptr<TParticleRenderer> ownRenderer_;
  TParticleRenderer& renderer_;
  const std::shared_ptr<TRandom> random_;
  const bool sharesScript_;
  const uint32_t scriptIndex_;  ///< Tells this system's "Update" from the others in the shared state.
  std::shared_ptr<TScript> script_;
  /// Expires with the system, for the functions that stay behind in the shared state.
  const std::shared_ptr<bool> alive_ = std::make_shared<bool>();

  TString folder_;
  size_t stride_ = 0;
  TParticleCollection collection_;
  std::vector<TParticleFunction*> externals_;
  TParticleCompiler compiler_;
  TParticleProgram creationProgram_;
  TParticleProgram animationProgram_;
  float pendingCreation_ = 0;  ///< Particles asked for and not yet created; fractions carry over.
  TString loaded_;             ///< The file or text that was loaded last.
  bool done_ = false;
  bool stopped_ = false;
};

}  // namespace FH50
