#include "engine/core/windows/windowmanager.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/log.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/render/renderer.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/windows/message.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/widgets/xsellwindow.h"
#include "engine/core/windows/windowscript.h"
#include "engine/core/windows/windowspiders.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr float kFarthestDepth = 1.0f;

bool IsDeviceReady() { return TPlatform::Instance() && TPlatform::Instance()->IsDeviceReady(); }

}  // namespace

TWindowManager::TWindowManager() = default;

TWindowManager::~TWindowManager() { Shutdown(); }

TWindowManager* TWindowManager::Instance() {
  TPlatform* platform = TPlatform::Instance();
  return platform ? platform->GetWindowManager() : nullptr;
}

void TWindowManager::RegisterScriptFunctions(std::unique_ptr<TWindowScript> script) {
  script_ = script.get();
  scriptAlive_ = script->GetAliveFlag();
  script->DefineWindowType<TXSellWindow>("XSellWindow");
  if (TModalWindow* top = GetTopModal()) script->PushCreating(top);
  BindFunction(script->GetMainState(), "SetTopModalOnly", [this](bool on) { topModalOnly_ = on; });
  TPlatform::Instance()->AddTask(script.release());
}

void TWindowManager::SetRootScreen(std::unique_ptr<TScreen> screen) {
  TScreen* root = screen.get();
  rootScreen_ = root;
  PushModal(std::move(screen));
  const TRect viewport = TRenderer::Instance().GetViewport();
  root->SetSize(viewport.Width(), viewport.Height());
}

void TWindowManager::Shutdown() {
  while (!modals_.empty()) PopTop();
  rootScreen_ = {};
  FlushDeferredDestroys();
  messages_.clear();
}

TWindowScript* TWindowManager::GetScript() const { return script_ && *scriptAlive_ ? script_ : nullptr; }

TScreen* TWindowManager::GetRootScreen() const { return ClassCast<TScreen>(rootScreen_.Get()); }

bool TWindowManager::SetTranslateLabels(bool on) { return GetScript() && GetScript()->SetTranslateLabels(on); }

bool TWindowManager::TranslatesLabels() const { return GetScript() && GetScript()->TranslatesLabels(); }

void TWindowManager::Update() {
  if (modals_.empty()) return;
  if (IsDeviceReady()) {
    TPlatform::Instance()->GetTaskList()->DoAll(TTaskPass::kFrame);
    if (TModalWindow* top = GetTopModal()) top->RunTasks(TTaskPass::kFrame);
  }
  frameAborted_ = false;

  TRenderer& renderer = TRenderer::Instance();
  if (!renderer.BeginDraw()) return;
  renderer.ClearDepth(kFarthestDepth);
  DrawModals(ModalDrawMode::kAll);
  renderer.EndDraw();
}

bool TWindowManager::TimedUpdate(float) {
  TPlatform* platform = TPlatform::Instance();
  if (!platform) return false;
  platform->GetTaskList()->DoAll(TTaskPass::kTimed);
  while (!messages_.empty()) {
    std::unique_ptr<TMessage> message = std::move(messages_.front());
    messages_.pop_front();
    SendMessage(std::move(message));
  }
  if (TModalWindow* top = GetTopModal()) top->RunTasks(TTaskPass::kTimed);
  FlushDeferredDestroys();
  return true;
}

void TWindowManager::DrawModals(ModalDrawMode mode) {
  if (modals_.empty()) return;
  const bool topOnly = topModalOnly_ || mode == ModalDrawMode::kTopOnly;
  const size_t first = topOnly ? modals_.size() - 1 : FindLowestVisibleModal();
  const size_t end = topOnly || mode == ModalDrawMode::kAll ? modals_.size() : modals_.size() - 1;
  for (size_t i = first; i < end && !frameAborted_ && IsDeviceReady(); ++i) modals_[i]->DrawTree(mode);
}

size_t TWindowManager::FindLowestVisibleModal() const {
  const TScreen* root = GetRootScreen();
  if (!root) return 0;
  const auto hidesScreen = [screen = root->GetScreenRect()](const TModalWindow* modal) {
    return modal->HasFlag(TWindow::kOpaque) && modal->GetScreenRect().Contains(screen);
  };
  size_t index = modals_.size() - 1;
  while (index > 0 && !hidesScreen(modals_[index])) --index;
  return index;
}

TModalWindow* TWindowManager::GetTopModal() const { return modals_.empty() ? nullptr : modals_.back(); }

bool TWindowManager::IsOnModalStack(const TWindow* window) const {
  return std::find(modals_.begin(), modals_.end(), window) != modals_.end();
}

void TWindowManager::PushModal(std::unique_ptr<TModalWindow> modal) {
  TModalWindow* below = GetTopModal();
  TModalWindow* top = modal.get();
  if (below) below->LeaveTrackedWindows();
  modals_.push_back(top);
  if (below) {
    below->AddChild(std::move(modal), false);
    below->GetClock()->Pause();
  } else {
    bottomModal_ = std::move(modal);
  }
  AnnounceTopModal();
  top->OnAttached();
  if (below && top->GetWidth() == 0) top->SetSize(below->GetWidth(), below->GetHeight());
}

void TWindowManager::PopModal() {
  if (!modals_.empty() && modals_.back() != rootScreen_.Get()) PopTop();
}

void TWindowManager::PopTop() {
  TModalWindow* top = modals_.back();
  if (TWindow* parent = top->GetParent()) {
    SafeDestroyWindow(parent->RemoveChild(top));
  } else if (top == bottomModal_.get()) {
    SafeDestroyWindow(std::move(bottomModal_));
  }
  modals_.pop_back();
  top->KillTasks();
  AnnounceTopModal();
  TModalPoppedSpider spider;
  top->ForEachChild(spider);
  frameAborted_ = true;
}

void TWindowManager::AnnounceTopModal() {
  TModalWindow* top = GetTopModal();
  if (TWindowScript* script = GetScript()) script->ResetCreating(top);
  // At shutdown the manager may be out of the windows' reach, and a modal window would ask it to pass the focus on.
  if (top && Instance()) SetFocus(top);
}

void TWindowManager::DoPopModal(const TString& name) {
  const auto named = std::find_if(modals_.rbegin(), modals_.rend(), [&](const TModalWindow* modal) {
    return modal->GetName() == name || modal->GetIdText() == name;
  });
  if (named != modals_.rend()) {
    for (auto count = named - modals_.rbegin() + 1; count > 0; --count) PopModal();
  }
  if (TModalWindow* top = GetTopModal()) top->GetClock()->Start();
}

bool TWindowManager::SetFocus(TWindow* window) {
  TWindow* previous = GetFocus();
  focus_ = window;
  if (window) window->OnFocus(previous);
  return GetFocus() != previous;
}

void TWindowManager::SendMessage(std::unique_ptr<TMessage> message) {
  if (message->type == MessageType::kQuitNow) {
    TPlatform::Quit(0);
    return;
  }
  TWindow* receiver = message->target.Get();
  if (!receiver) receiver = GetFocus();
  if (!receiver) receiver = GetTopModal();
  if (receiver) receiver->DeliverMessage(std::move(message));
}

void TWindowManager::PostMessage(std::unique_ptr<TMessage> message) { messages_.push_back(std::move(message)); }

void TWindowManager::OnScriptMessage(std::unique_ptr<TMessage> message, const TLuaFunction* command) {
  if (TWindowScript* script = GetScript()) {
    script->QueueMessage(std::move(message), command);
    return;
  }
  LogFormat("TWindowManager::OnScriptMessage dumps message[%p] command[%p] without processing [no script]",
            message.get(), command);
}

void TWindowManager::SafeDestroyWindow(std::unique_ptr<TWindow> window) {
  if (TWindow* doomed = window.get()) Doom(*doomed, std::move(window));
}

void TWindowManager::SafeDestroyWindow(TWindow& window) { Doom(window, nullptr); }

void TWindowManager::Doom(TWindow& window, std::unique_ptr<TWindow> owner) {
  const auto entry = std::find_if(doomed_.begin(), doomed_.end(),
                                  [&](const DoomedWindow& doomed) { return doomed.window.Get() == &window; });
  if (entry == doomed_.end()) {
    doomed_.push_back({&window, std::move(owner)});
  } else {
    LogFormat("Warning:: Calling SafeDestroyWindow twice on the same window[%p:%s]", &window, window.GetName());
    if (owner) entry->owner = std::move(owner);
  }

  for (const auto& message : messages_) {
    const TWindow* target = message->target.Get();
    if (target && target->IsWithin(&window)) message->target = {};
  }
  // A window that has left the tree would swallow every untargeted message until it is destroyed.
  if (GetFocus() && GetFocus()->IsWithin(&window)) focus_ = {};
  for (TModalWindow* modal : modals_) modal->RemoveTracking(&window);
}

void TWindowManager::FlushDeferredDestroys() {
  // A destructor may hand over further windows.
  while (!doomed_.empty()) {
    for (DoomedWindow& doomed : std::exchange(doomed_, {})) {
      TWindow* window = doomed.window.Get();
      if (window && window->GetParent()) doomed.owner = window->GetParent()->RemoveChild(window);
      doomed.owner.reset();
    }
  }
}

void TWindowManager::ForgetWindow(const TWindow* window) {
  if (GetFocus() == window) focus_ = {};
  std::erase(modals_, window);
  for (TModalWindow* modal : modals_) modal->RemoveTracking(window);
}

}  // namespace FH50
