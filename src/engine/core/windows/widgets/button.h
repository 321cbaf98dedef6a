#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/script/luaobject.h"
#include "engine/core/windows/widgets/layeredwindow.h"

namespace FH50 {

class TSound;
class TText;
class TTexture;

/// A push, toggle or radio button; "Button" in scripts. It has a layer for each look: normal, pressed and rollover for
/// a push button; off, on, off with rollover and on with rollover for the others.
class TButton : public TLayeredWindow {
 public:
  FH50_CLASS(TButton, TLayeredWindow);

  // Further window flags.
  static constexpr uint32_t kSendToParent = 0x10000;   ///< The press is reported to the modal window below.
  static constexpr uint32_t kCloses = 0x20000;         ///< The press closes the modal window.
  static constexpr uint32_t kDefaultButton = 0x40000;  ///< Enter presses it.
  static constexpr uint32_t kCancelButton = 0x80000;   ///< Escape presses it.

  /// Scripts see these numbers.
  enum class Type { kPush = 0, kToggle = 1, kRadio = 2 };
  /// kClicked is only ever announced to OnStateChange.
  enum class State { kNormal = 0, kPressed = 1, kRollover = 2, kClicked = 3 };

  /// What a button does on every press.
  class Action {
   public:
    virtual ~Action() = default;
    virtual void Execute(TButton& button) = 0;
  };

  /// Hands a Lua function to the window script as a command, in which "GetButtonName" tells which button ran it.
  class LuaAction : public Action {
   public:
    explicit LuaAction(std::unique_ptr<TLuaFunction> function) : function_(std::move(function)) {}
    void Execute(TButton& button) override;

   private:
    std::unique_ptr<TLuaFunction> function_;
  };

  TButton();

  void SetType(Type type) { type_ = type; }
  bool IsOn() const { return on_; }
  /// Switching a radio button on switches the other buttons of its group off. A group is a run of siblings from one
  /// with the flag kBeginGroup up to the next.
  void SetToggle(bool on);
  State GetState() const { return state_; }
  virtual void SetState(State state);
  void SetAction(std::unique_ptr<Action> action) { action_ = std::move(action); }
  /// The sound of kPressed is that of the click.
  void SetSound(const TString& name, State state);
  /// The mask is stretched over the button, and its dark pixels do not belong to it.
  void SetMask(const std::shared_ptr<TTexture>& texture);

  /// The caption is a text window named "label" anywhere below the button.
  TString GetLabel();
  void SetLabel(const TString& text);

  /// Runs the action and posts kButtonPress. True when the action has taken the button out of the window tree.
  bool Press();
  /// The pointer was released over the pressed button. False when the button no longer has the pointer afterwards.
  virtual bool Click();

  void Init(const TWindowStyle& style) override;
  void PostChildrenInit(const TWindowStyle& style) override;
  bool OnAttached() override;
  bool OnMouseDown(TPoint point) override;
  bool OnMouseUp(TPoint point) override;
  bool OnMouseMove(TPoint point) override;
  bool OnMouseLeave() override;

 protected:
  /// Plays the rollover sound and selects the layer.
  virtual void OnStateChange(State newState, State oldState);

 private:
  void AddStateImages(const TWindowStyle& style);
  TText* FindLabel();
  bool IsOutside(TPoint point) const;
  bool LeaveIfOutside(TPoint point);
  void PlayIfActive(const std::shared_ptr<TSound>& sound) const;

  Type type_ = Type::kPush;
  State state_ = State::kNormal;
  bool on_ = false;
  std::unique_ptr<Action> action_;
  std::shared_ptr<TSound> clickSound_;
  std::shared_ptr<TSound> rolloverSound_;
  std::vector<TColor32> mask_;  ///< Row by row; empty when the whole rectangle counts.
  int maskWidth_ = 0;
  int maskHeight_ = 0;
};

}  // namespace FH50
