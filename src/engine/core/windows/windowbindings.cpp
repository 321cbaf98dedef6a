#include "engine/core/windows/windowbindings.h"

#include <lua.hpp>

#include "engine/core/script/luabinder.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/luamessage.h"
#include "engine/core/windows/modalwindow.h"
#include "engine/core/windows/widgets/button.h"
#include "engine/core/windows/widgets/image.h"
#include "engine/core/windows/widgets/text.h"
#include "engine/core/windows/windowmanager.h"

namespace FH50 {
namespace {

TModalWindow* TopModal() { return TWindowManager::Instance() ? TWindowManager::Instance()->GetTopModal() : nullptr; }

TWindow* FindInTopModal(const TString& name) { return TopModal() ? TopModal()->FindChild(name) : nullptr; }

TWindow* FindInAnyModal(const TString& name) {
  for (TWindow* modal = TopModal(); modal; modal = modal->GetParent()) {
    if (TWindow* found = modal->FindChild(name)) return found;
  }
  return nullptr;
}

TString GetLabel(const TString& name) {
  if (!TopModal()) return {};
  TWindow* window = FindInTopModal(name);
  if (const auto* text = ClassCast<TText>(window)) return text->GetText();
  if (auto* button = ClassCast<TButton>(window)) return button->GetLabel();
  return name + (window ? "_is_not_a_TText_window_or_TButton" : "_is_not_found");
}

void SetLabel(const TString& name, const TString& label) {
  TWindow* window = FindInTopModal(name);
  if (auto* text = ClassCast<TText>(window)) text->SetText(label);
  if (auto* button = ClassCast<TButton>(window)) button->SetLabel(label);
}

void RegisterHotkey(const TString& key, const TString& buttonName) {
  if (key.HasText() && TopModal()) TopModal()->RegisterHotKey(key, buttonName);
}

TString TagHotKey(const TString& key, const TString& label) {
  if (key.IsEmpty()) return label;
  const int index = label.FindChar(key.CharAt(key.Length() - 1), TStringFlags::IgnoreCase);
  if (index == TString::kNotFound) return label;
  return TString(label).Insert(index + 1, "</u>").Insert(index, "<u>");
}

// "&Quit" gives the label "Quit" and the key "@Q".
int StripKeyFromLabel(lua_State* state) {
  TString label = lua_gettop(state) > 0 ? LuaToStr(state, -1) : TString();
  TString key;
  if (const int index = label.FindChar(U'&'); index != TString::kNotFound) {
    label.Erase(index, 1);
    const TString marked = label.Substring(index, 1);
    if (marked.HasText() && marked.IsAscii()) key = "@" + marked;
  }
  LuaPushStr(state, label);
  LuaPushStr(state, key);
  return 2;
}

void SetBitmap(const TString& name, const TString& imageName, float scale) {
  if (auto* image = ClassCast<TImage>(FindInTopModal(name))) image->SetTexture(TTexture::GetTexture(imageName), scale);
}

bool ImageLoaded(const TString& name) {
  const auto* image = ClassCast<TImage>(FindInTopModal(name));
  return image && image->GetTexture();
}

void SetPosition(const TString& name, int x, int y) {
  TWindow* window = FindInTopModal(name);
  if (!window) return;
  const auto resolve = [window](TExtent extent, Axis axis) {
    return ResolveExtent(extent, Anchor::kNear, window->GetParentSize(axis)).position;
  };
  window->MoveTo(resolve({x, window->GetWidth()}, Axis::kHorizontal),
                 resolve({y, window->GetHeight()}, Axis::kVertical));
}

int SetCommand(lua_State* state) {
  lua_settop(state, 2);
  if (auto* button = ClassCast<TButton>(FindInTopModal(LuaToStr(state, 1)))) {
    const bool hasCommand = lua_isfunction(state, 2);
    button->SetAction(hasCommand ? std::make_unique<TButton::LuaAction>(std::make_unique<TLuaFunction>(state))
                                 : nullptr);
  }
  return 0;
}

bool SetWindowVisible(const TString& name, bool visible) {
  TWindow* window = FindInAnyModal(name);
  if (!window) return false;
  window->SetFlag(TWindow::kVisible, visible);
  if (!visible && ClassCast<TButton>(window)) window->OnMouseLeave();
  return true;
}

bool GetButtonToggleState(const TString& name) {
  const auto* button = ClassCast<TButton>(FindInAnyModal(name));
  return button && button->IsOn();
}

void SetButtonToggleState(const TString& name, bool on) {
  for (TWindow* modal = TopModal(); modal; modal = modal->GetParent()) {
    if (auto* button = ClassCast<TButton>(modal->FindChild(name))) button->SetToggle(on);
  }
}

TString PushModal(const TString& name) {
  auto modal = std::make_unique<TModalWindow>();
  modal->SetName(name);
  TString id = modal->GetIdText();
  TWindowManager::Instance()->PushModal(std::move(modal));
  return id;
}

void ClearModalChildren() {
  TModalWindow* top = TopModal();
  if (!top) return;
  top->KillTasks();
  top->DeleteChildren();
  top->SetSize(0, 0);
  top->MoveTo(0, 0);
}

int GetWindowDepth() {
  int depth = 0;
  for (const TWindow* window = TopModal(); window; window = window->GetParent()) ++depth;
  return depth;
}

// Null unless the last argument is a message.
std::unique_ptr<TMessage> WrapMessageArgument(lua_State* state) {
  const TMessage* message = lua_gettop(state) > 0 ? LuaToMessage(state, -1) : nullptr;
  return message ? std::make_unique<TLuaMessageWrapper>(state, *message) : nullptr;
}

int PostMessage(lua_State* state) {
  if (auto message = WrapMessageArgument(state)) TWindowManager::Instance()->PostMessage(std::move(message));
  return 0;
}

int PostMessageToParent(lua_State* state) {
  if (auto message = WrapMessageArgument(state)) {
    message->target = TopModal() ? TopModal()->GetParent() : nullptr;
    TWindowManager::Instance()->PostMessage(std::move(message));
  }
  return 0;
}

}  // namespace

void BindWindowFunctions(lua_State* state) {
  BindFunction(state, "GetLabel", GetLabel);
  BindFunction(state, "SetLabel", SetLabel);
  BindFunction(state, "_RegisterHotkey", RegisterHotkey);
  BindFunction(state, "TagHotKey", TagHotKey);
  BindFunction(state, "StripKeyFromLabel", StripKeyFromLabel);
  BindFunction(state, "_SetBitmap", SetBitmap);
  BindFunction(state, "ImageLoaded", ImageLoaded);
  BindFunction(state, "SetPosition", SetPosition);
  BindFunction(state, "SetCommand", SetCommand);
  BindFunction(state, "SetWindowVisible", SetWindowVisible);
  BindFunction(state, "GetButtonToggleState", GetButtonToggleState);
  BindFunction(state, "SetButtonToggleState", SetButtonToggleState);
  // Every frame is drawn anew, so there is nothing to ask for.
  BindFunction(state, "UpdateWindow", [] {});

  BindFunction(state, "PushModal", PushModal);
  BindFunction(state, "DoPopModal", [](const TString& id) { TWindowManager::Instance()->DoPopModal(id); });
  BindFunction(state, "ClearModalChildren", ClearModalChildren);
  BindFunction(state, "GetWindowDepth", GetWindowDepth);

  BindFunction(state, "CreateNamedMessage", [](int type, const TString& name) {
    return std::make_unique<TMessage>(static_cast<MessageType>(type), name);
  });
  BindFunction(state, "PostMessage", PostMessage);
  BindFunction(state, "PostMessageToParent", PostMessageToParent);
}

}  // namespace FH50
