#include "engine/core/windows/windowscript.h"

#include <algorithm>
#include <utility>

#include "engine/core/script/assetloader.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/script/scriptwatch.h"
#include "engine/core/windows/flash/flashhost.h"
#include "engine/core/windows/luamessage.h"
#include "engine/core/windows/widgets/button.h"
#include "engine/core/windows/widgets/image.h"
#include "engine/core/windows/widgets/slider.h"
#include "engine/core/windows/widgets/textedit.h"
#include "engine/core/windows/windowbindings.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowstyle.h"

namespace embedded {
extern const std::string_view kBuildingLua;
extern const std::string_view kDialogsLua;
extern const std::string_view kServicesLua;
}  // namespace embedded

namespace FH50 {
namespace {

constexpr char kLibraryChunkName[] = "gScreenInit";

// Called with a type name, defines the function that turns a description into a builder.
constexpr char kDefineWindowType[] = R"(
  local name = ...
  _G[name] = function(description)
    Creating(name, description)
    description.typename = name
    return function() DoWindow(description) end
  end)";

void SetGlobalNumber(lua_State* state, const char* name, int32_t number) {
  lua_pushinteger(state, number);
  LuaPopIntoGlobal(state, name);
}

TString LoaderKey(const TString& listFile, const TString& tableName) { return listFile + ":" + tableName; }

}  // namespace

TWindowScript::TWindowScript() {
  lua_State* state = GetMainState();
  BindServiceFunctions(state);
  BindWindowFunctions(state);
  BindBuildingFunctions();
  BindMovieFunctions();
  BindMethod(state, "HandleGetMessage", this, &TWindowScript::HandleGetMessage);
  BindMethod(state, "_Load", this, &TWindowScript::LoadAssets);
  BindMethod(state, "_Unload", this, &TWindowScript::UnloadAssets);
  // Loaders stay registered for the whole run.
  BindFunction(state, "LoaderReset", [] {});

  DefineWindowType<TSlider>("Slider");
  DefineWindowType<TImage>("Bitmap");
  DefineWindowType<TButton>("Button");
  DefineWindowType<TText>("Text");
  DefineWindowType<TTextEdit>("TextEdit");
  DefineWindowType<TWindow>("Window");

  InstallMessageMetatable(state);
  for (const std::string_view source : {embedded::kBuildingLua, embedded::kDialogsLua, embedded::kServicesLua}) {
    RunLibrary(source, kLibraryChunkName);
  }
}

TWindowScript::~TWindowScript() {
  StopMovieIfPlaying();
  // Finalisers may call bound functions, so they should run while the members are whole.
  CollectScriptGarbage(GetMainState());
}

void TWindowScript::BindBuildingFunctions() {
  lua_State* state = GetMainState();
  // A window may enter the script while it reads its description, so these two take their own reference to the table.
  BindFunction(state, "GenericCreate", [this](TLuaTable* description) { GenericCreate(TLuaTable(*description)); });
  BindFunction(state, "PostCreate", [this](TLuaTable* description) {
    if (TWindow* window = GetCreating()) window->PostChildrenInit(TWindowStyle(TLuaTable(*description)));
  });
  BindMethod(state, "PopWindow", this, &TWindowScript::PopCreating);
  BindMethod(state, "DestroyWindow", this, &TWindowScript::DestroyWindow);
  BindFunction(state, "SetWindowName", [this](const TString& name) {
    if (TWindow* window = GetCreating()) window->SetName(name);
  });
  BindFunction(state, "DoSelectLayer", [this](int layer) {
    if (auto* window = ClassCast<TLayeredWindow>(GetCreating())) window->SetLayer(layer);
  });
  BindFunction(state, "DoFitToChildren", [this] {
    if (TWindow* window = GetCreating()) window->FitToChildren();
  });
  BindFunction(state, "RealSetFocus", [this](const TString& name) {
    if (TWindow* window = FindInCreating(name)) TWindowManager::Instance()->SetFocus(window);
  });
  BindFunction(state, "CreateCloseMessage", [this] {
    const TWindow* window = GetCreating();
    return std::make_unique<TMessage>(MessageType::kCloseWindow, window ? window->GetIdText() : TString());
  });
}

void TWindowScript::DefineWindowType(const TString& typeName, WindowCreator creator) {
  lua_State* state = GetMainState();
  const LuaStackGuard guard(state);
  luaL_loadstring(state, kDefineWindowType);
  LuaPushStr(state, typeName);
  LuaCallWithAlert(state, 1, 0);
  windowTypes_[typeName] = std::move(creator);
}

void TWindowScript::GenericCreate(const TLuaTable& description) {
  const TWindowStyle style(description);
  const auto type = windowTypes_.find(style.GetString("typename"));
  AddWindow(type != windowTypes_.end() ? type->second() : nullptr, style);
}

bool TWindowScript::AddWindow(std::unique_ptr<TWindow> window, const TWindowStyle& style) {
  if (window && TryAddWindow(std::move(window), style)) return true;
  if (!TryAddWindow(std::make_unique<TWindow>(), style)) PushCreating(nullptr);
  return false;
}

bool TWindowScript::TryAddWindow(std::unique_ptr<TWindow> window, const TWindowStyle& style) {
  TWindow* parent = GetCreating();
  TWindow* added = window.get();
  added->SetFlag(TWindow::kInitPending | TWindow::kPostInitPending, true);
  if (!parent || !parent->AddChild(std::move(window), true)) return false;

  added->Init(style);
  PushCreating(added);
  SetGlobalNumber(GetMainState(), "gDialogWidth", added->GetWidth());
  SetGlobalNumber(GetMainState(), "gDialogHeight", added->GetHeight());
  return true;
}

void TWindowScript::DestroyWindow(const TString& name) {
  TWindowManager* manager = TWindowManager::Instance();
  TWindow* window = FindInCreating(name);
  if (!window || !window->GetParent() || IsCreating(window) || manager->IsOnModalStack(window)) return;
  manager->SafeDestroyWindow(window->GetParent()->RemoveChild(window));
}

TWindow* TWindowScript::GetCreating() const { return creating_.empty() ? nullptr : creating_.back().Get(); }

TWindow* TWindowScript::FindInCreating(const TString& name) const {
  return GetCreating() ? GetCreating()->FindChild(name) : nullptr;
}

bool TWindowScript::IsCreating(const TWindow* window) const {
  return std::any_of(creating_.begin(), creating_.end(), [&](const TWindowRef& w) { return w.Get() == window; });
}

void TWindowScript::PushCreating(TWindow* window) { creating_.emplace_back(window); }

void TWindowScript::PopCreating() {
  if (creating_.size() > 1) creating_.pop_back();
}

void TWindowScript::ResetCreating(TWindow* window) { creating_.assign(1, window); }

bool TWindowScript::SetTranslateLabels(bool on) { return std::exchange(translateLabels_, on); }

void TWindowScript::LoadAssets(const TString& listFile, const TString& tableName) {
  std::unique_ptr<TAssetLoader>& loader = loaders_[LoaderKey(listFile, tableName)];
  if (!loader) loader = std::make_unique<TAssetLoader>();
  loader->RunScript(listFile, tableName);
  loader->Start();
}

void TWindowScript::UnloadAssets(const TString& listFile, const TString& tableName) {
  if (auto entry = loaders_.extract(LoaderKey(listFile, tableName))) {
    unloadedLoaders_.push_back(std::move(entry.mapped()));
  }
}

void TWindowScript::BindMovieFunctions() {
  lua_State* state = GetMainState();
  BindMethod(state, "_StartMovie", this, &TWindowScript::StartMovie);
  BindMethod(state, "_IsMoviePlaying", this, &TWindowScript::IsMoviePlaying);
  BindMethod(state, "StopMovie", this, &TWindowScript::StopMovieIfPlaying);
  BindFunction(state, "IsMovieReady", [this] { return movie_ != nullptr; });
  BindFunction(state, "_GetMovieVariable", [this](const TString& name, const TString& fallback) {
    return IsMoviePlaying() ? movie_->GetVariable(name, fallback) : fallback;
  });
  BindFunction(state, "_SetMovieVariable", [this](const TString& name, const TString& value) {
    if (!IsMoviePlaying()) return false;
    movie_->SetVariable(name, value);
    return true;
  });
}

bool TWindowScript::StartMovie(const TString& file, bool translate, bool allowInput) {
  if (file.IsEmpty()) return false;
  StopMovieIfPlaying();
  movie_ = std::make_unique<TFlashHost>(file);
  if (!movie_->Create({.translate = translate, .allowInput = allowInput})) movie_.reset();
  return movie_ != nullptr;
}

bool TWindowScript::IsMoviePlaying() { return movie_ && movie_->IsPlaying(); }

void TWindowScript::StopMovieIfPlaying() { movie_.reset(); }

}  // namespace FH50
