#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/script/script.h"
#include "engine/core/windows/windowref.h"

namespace FH50 {

class TAssetLoader;
class TFlashHost;
class TLuaFunction;
class TMessage;
class TWindowStyle;

/// The one Lua environment of dialog files, button commands and animation key frames: the engine's functions, a
/// constructor function for each window type, and the built-in library (library/*.lua) on top of them.
class TWindowScript : public TScript {
 public:
  using WindowCreator = std::function<std::unique_ptr<TWindow>()>;

  TWindowScript();
  ~TWindowScript() override;

  // Building windows. A new window becomes a child of the one on top of the creating stack, and stays on that stack
  // while its own children are built.

  /// Defines the Lua function `typeName`, with which descriptions ask for such a window.
  void DefineWindowType(const TString& typeName, WindowCreator creator);
  template <typename Window>
  void DefineWindowType(const TString& typeName) {
    DefineWindowType(typeName, [] { return std::make_unique<Window>(); });
  }
  /// Adds, initialises and pushes a window. When it is null or refused, a plain window takes its place, so that the
  /// stack stays balanced, and the result is false.
  bool AddWindow(std::unique_ptr<TWindow> window, const TWindowStyle& style);
  /// The top of the creating stack, or null.
  TWindow* GetCreating() const;
  bool IsCreating(const TWindow* window) const;
  void PushCreating(TWindow* window);
  /// Never pops the last entry.
  void PopCreating();
  /// Leaves only `window` on the stack.
  void ResetCreating(TWindow* window);

  /// Sets whether text windows look their labels up in the string table, and returns the previous setting.
  bool SetTranslateLabels(bool on);
  bool TranslatesLabels() const { return translateLabels_; }

  // Messages

  /// Resumes the coroutine that waits for a message; when none waits, appends to the library's queues. Either argument
  /// may be null.
  void QueueMessage(std::unique_ptr<TMessage> message, const TLuaFunction* command);
  /// Also serves "gDeferredCommand": a function that the coroutine wants to have run on the main state.
  int Resume(int valueCount) override;

  /// Stops and deletes the Flash movie, if there is one.
  void StopMovieIfPlaying();

 protected:
  bool InjectFunction() override;

 private:
  void BindBuildingFunctions();
  void BindMovieFunctions();
  void GenericCreate(const TLuaTable& description);
  bool TryAddWindow(std::unique_ptr<TWindow> window, const TWindowStyle& style);
  TWindow* FindInCreating(const TString& name) const;
  void DestroyWindow(const TString& name);
  int HandleGetMessage(lua_State* state);
  bool IsWaitingForMessage() const;
  void LoadAssets(const TString& listFile, const TString& tableName);
  void UnloadAssets(const TString& listFile, const TString& tableName);
  bool StartMovie(const TString& file, bool translate, bool allowInput);
  bool IsMoviePlaying();

  std::vector<TWindowRef> creating_;
  std::map<TString, WindowCreator> windowTypes_;
  std::map<TString, std::unique_ptr<TAssetLoader>> loaders_;    ///< By list file, ":" and table name.
  std::vector<std::unique_ptr<TAssetLoader>> unloadedLoaders_;  ///< Their assets stay resident.
  std::unique_ptr<TFlashHost> movie_;
  lua_State* waitingThread_ = nullptr;  ///< The coroutine that has yielded in "HandleGetMessage".
  bool translateLabels_ = false;
};

}  // namespace FH50
