#include "engine/platform/gamestate/dllgamestate.h"

#include "engine/core/files/diskpath.h"
#include "engine/core/files/filesystem.h"
#include "engine/platform/gamestate/gamestate.h"

namespace FH50 {

std::unique_ptr<TDllGameState> TDllGameState::Load(const TString& fileName) {
  const TString source = ResolveFileName(fileName);
  const bool inPackOrMemory = source.StartsWith("@") || source.StartsWith("&");
  if (source.IsEmpty() || inPackOrMemory) return nullptr;

  auto library = host::SharedLibrary::Load(GetFullPath(MatchPathCase(source)).Str());
  if (!library) return nullptr;
  const auto create = library->Find<TGameStateHandler*()>("CreateHandler");
  const auto destroy = library->Find<void(TGameStateHandler*)>("DestroyHandler");
  if (!create || !destroy) return nullptr;
  Handler handler(create(), destroy);
  if (!handler) return nullptr;
  return std::unique_ptr<TDllGameState>(new TDllGameState(std::move(library), std::move(handler)));
}

void LoadGameStateModules() {
  for (TString name; FindNextFile("", name, false);) {
    // The engine has Glimmer built in.
    if (!name.Contains(".qmmod") || name == "glimmer.qmmod") continue;
    if (auto module = TDllGameState::Load(name)) TGameState::AddModule(std::move(module));
  }
}

}  // namespace FH50
