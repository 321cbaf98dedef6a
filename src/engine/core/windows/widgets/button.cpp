#include "engine/core/windows/widgets/button.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/format.h"
#include "engine/core/math/convert.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luatable.h"
#include "engine/core/sound/sound.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/message.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/widgets/image.h"
#include "engine/core/windows/widgets/text.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "engine/core/windows/windowstyle.h"

namespace FH50 {
namespace {

constexpr int kLayerCount = 4;
constexpr int kPushLayerCount = 3;
constexpr int kRolloverOffLayer = 2;
constexpr int kTypeMask = 0xF;
constexpr uint8_t kMaskThreshold = 20;

constexpr std::pair<const char*, uint32_t> kFlagKeys[] = {{"sendToParent", TButton::kSendToParent},
                                                          {"beginGroup", TWindow::kBeginGroup},
                                                          {"close", TButton::kCloses},
                                                          {"default", TButton::kDefaultButton},
                                                          {"cancel", TButton::kCancelButton}};

// Walks siblings in the order of their creation, and gathers the radio group of one of them.
struct TRadioButtonSpider : TWindowSpider {
  explicit TRadioButtonSpider(const TButton& button) : button(button) {}

  bool Visit(TWindow& window) override {
    if (window.HasFlag(TWindow::kBeginGroup)) {
      if (passedButton) return false;
      inGroup = true;
      others.clear();
    }
    if (&window == &button) {
      passedButton = true;
    } else if (auto* other = ClassCast<TButton>(&window); other && inGroup) {
      others.push_back(other);
    }
    return true;
  }

  const TButton& button;
  bool inGroup = false;
  bool passedButton = false;
  std::vector<TButton*> others;
};

}  // namespace

void TButton::LuaAction::Execute(TButton& button) {
  TWindowManager* manager = TWindowManager::Instance();
  if (const TWindowScript* script = manager->GetScript()) {
    BindFunction(script->GetMainState(), "GetButtonName", [name = button.GetName()] { return name; });
  }
  // The command may give the button another action, so nothing of this one is touched afterwards.
  manager->OnScriptMessage(std::make_unique<TMessage>(MessageType::kCommandOnly, "LuaAction:" + button.GetName()),
                           function_.get());
}

TButton::TButton() : TLayeredWindow(kLayerCount) {}

void TButton::Init(const TWindowStyle& style) {
  TLayeredWindow::Init(style);
  SetType(static_cast<Type>(style.GetInt("type", 0) & kTypeMask));
  for (const auto& [key, flag] : kFlagKeys) {
    if (style.GetBool(key)) SetFlag(flag, true);
  }
  // Only now that it may begin a group does a radio button know which others to switch off.
  if (style.GetBool("on")) SetToggle(true);

  if (const TString name = style.GetString("sound"); name.HasText()) SetSound(name, State::kPressed);
  if (const TString name = style.GetString("rolloversound"); name.HasText()) SetSound(name, State::kRollover);
  if (const TString name = style.GetString("mask"); name.HasText()) SetMask(TTexture::GetTexture(name));
  AddStateImages(style);
  if (auto command = style.GetFunction("command")) SetAction(std::make_unique<LuaAction>(std::move(command)));
  SetLayer(kAllLayers);
}

void TButton::AddStateImages(const TWindowStyle& style) {
  const auto graphics = style.GetTable("graphics");
  if (!graphics) return;
  const auto scale = static_cast<float>(style.GetNumber("scale", 1));
  const uint32_t drawFlags = TImage::ReadMirrorFlags(style);
  const bool rotate = style.GetBool("rotate");

  const int count = type_ == Type::kPush ? kPushLayerCount : kLayerCount;
  for (int layer = 0; layer < count; ++layer) {
    const TString name = graphics->GetString(layer + 1);
    if (name.IsEmpty()) continue;
    auto image = std::make_unique<TImage>();
    image->SetTexture(TTexture::GetTexture(name), scale);
    image->SetName(TStringFormat::Format("image%d", layer));
    image->SetDrawFlags(drawFlags);
    image->SetRotate(rotate);
    SetLayer(layer);
    AddChild(std::move(image), true);
  }
  FitToChildren();
}

void TButton::PostChildrenInit(const TWindowStyle& style) {
  TLayeredWindow::PostChildrenInit(style);
  SetState(State::kNormal);
}

bool TButton::OnAttached() {
  SetState(State::kNormal);
  return true;
}

void TButton::SetToggle(bool on) {
  if (on && type_ == Type::kRadio && GetParent()) {
    TRadioButtonSpider group(*this);
    GetParent()->ForEachChild(group, true);
    for (TButton* other : group.others) other->SetToggle(false);
  }
  on_ = on;
  SetState(state_);
}

void TButton::SetState(State state) { OnStateChange(state, std::exchange(state_, state)); }

void TButton::OnStateChange(State newState, State oldState) {
  if (newState == State::kClicked) return;
  if (newState == State::kRollover && oldState != State::kRollover) PlayIfActive(rolloverSound_);

  if (type_ == Type::kPush) {
    SetLayer(static_cast<int>(newState));
  } else if (type_ == Type::kToggle || type_ == Type::kRadio) {
    const bool showsOn = newState == State::kPressed ? !on_ : on_;
    SetLayer((newState == State::kRollover ? kRolloverOffLayer : 0) + (showsOn ? 1 : 0));
  }
}

void TButton::SetSound(const TString& name, State state) {
  if (state == State::kPressed) clickSound_ = TSound::Get(name + "?inmemory");
  if (state == State::kRollover) rolloverSound_ = TSound::Get(name + "?inmemory");
}

void TButton::PlayIfActive(const std::shared_ptr<TSound>& sound) const {
  if (sound && IsActive()) sound->Play();
}

void TButton::SetMask(const std::shared_ptr<TTexture>& texture) {
  if (!texture) return;
  const int width = texture->GetWidth();
  const int height = texture->GetHeight();
  const TextureLock lock(*texture, LockMode::kReadOnly);
  if (!lock) return;
  maskWidth_ = width;
  maskHeight_ = height;
  mask_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  CopyPixelRows(lock, {mask_.data(), width}, width, height);
}

TText* TButton::FindLabel() { return ClassCast<TText>(FindChild("label")); }

TString TButton::GetLabel() { return FindLabel() ? FindLabel()->GetText() : TString(); }

void TButton::SetLabel(const TString& text) {
  if (TText* label = FindLabel()) label->SetText(text);
}

bool TButton::Press() {
  TWindowManager* manager = TWindowManager::Instance();
  if (const TModalWindow* modal = FindModalAncestor(); modal && HasFlag(kCloses)) {
    manager->PostMessage(std::make_unique<TMessage>(MessageType::kCloseWindow, modal->GetIdText()));
    if (TWindowScript* script = manager->GetScript()) script->SetGlobalString("gReturnValue", GetName());
  }

  const TWindow* sender = HasFlag(kSendToParent) ? manager->GetTopModal() : static_cast<TWindow*>(this);
  auto message =
      std::make_unique<TMessage>(MessageType::kButtonPress, GetName(), sender ? sender->GetParent() : nullptr);
  bool gone = false;
  if (action_) {
    action_->Execute(*this);
    gone = !IsWithin(manager->GetRootScreen());
  }
  if (!gone || HasFlag(kSendToParent)) manager->PostMessage(std::move(message));
  return gone;
}

bool TButton::Click() {
  OnStateChange(State::kClicked, State::kPressed);
  PlayIfActive(clickSound_);
  if (!Press()) {
    if (type_ == Type::kRadio) SetToggle(true);
    if (type_ == Type::kToggle) SetToggle(!on_);
    if (FindModalAncestor() == TWindowManager::Instance()->GetTopModal()) return true;
  }
  OnMouseLeave();
  return false;
}

bool TButton::OnMouseMove(TPoint point) {
  if (LeaveIfOutside(point)) return false;
  if (state_ == State::kNormal) {
    SetState(State::kRollover);
    SetMouseTracking(true);
  }
  return true;
}

bool TButton::OnMouseDown(TPoint point) {
  if (state_ == State::kNormal) SetMouseTracking(true);
  SetState(State::kPressed);
  LeaveIfOutside(point);
  return true;
}

bool TButton::OnMouseUp(TPoint point) {
  if (state_ == State::kNormal || LeaveIfOutside(point)) return true;
  if (state_ == State::kPressed && !Click()) return true;
  if (!IsActive()) return OnMouseLeave();
  SetState(State::kRollover);
  return true;
}

bool TButton::OnMouseLeave() {
  if (state_ != State::kNormal) SetMouseTracking(false);
  SetState(State::kNormal);
  return true;
}

bool TButton::LeaveIfOutside(TPoint point) {
  if (!IsOutside(point)) return false;
  OnMouseLeave();
  return true;
}

bool TButton::IsOutside(TPoint point) const {
  if (!GetLocalRect().Contains(point.x, point.y)) return true;
  if (mask_.empty()) return false;

  const auto toMask = [](int32_t position, int32_t size, int maskSize) {
    return TruncateToInt(static_cast<float>(position) / (static_cast<float>(size) / static_cast<float>(maskSize)));
  };
  const int x = toMask(point.x, GetWidth(), maskWidth_);
  const int y = toMask(point.y, GetHeight(), maskHeight_);
  if (x >= maskWidth_ || y >= maskHeight_) return true;
  const TColor32 pixel = mask_[static_cast<size_t>(y) * static_cast<size_t>(maskWidth_) + static_cast<size_t>(x)];
  return std::max({pixel.GetR(), pixel.GetG(), pixel.GetB()}) < kMaskThreshold;
}

}  // namespace FH50
