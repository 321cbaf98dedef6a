#pragma once

#include <memory>

#include "framework/core/gui/widgets/clickable.h"

class mtISprite;

/// A button with a picture at rest and one under the pointer. Hiding it stops the pointer but not its shortcut key.
class mtCButton : public mtCClickable {
 public:
  static constexpr const char* kTypeName = "Button";

  enum class State { kUp, kOver };

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCButton>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// Builds the pictures; an empty name leaves one out. The first sizes a window that has no width yet.
  void CreateImages(const TString& up, const TString& over, const mtStereoPlacement& stereo = {});
  /// Swaps the pictures that the button has.
  void SetImages(const TString& up, const TString& over);
  /// Null for a picture that was left out.
  const std::shared_ptr<mtISprite>& GetImage(State state) const { return state == State::kUp ? upImage_ : overImage_; }

  void ShowState(State state);
  /// For the slots of a list. An inverted button swaps its two pictures, unless it is also selected: then it always
  /// shows the up picture. Both show the button at rest.
  void SetInverted(bool inverted);
  void SetSelected(bool selected);

  /// Tests the opaque pixels of both pictures.
  bool HitTest(const mtPoint& point) const override;
  /// Tells the tutorial, runs the action and plays the click sound. The action may delete the button.
  void Click();

 protected:
  void ShowHighlight(bool highlighted) override { ShowState(highlighted ? State::kOver : State::kUp); }
  void Activate() override { Click(); }
  bool AcceptsShortcut() const override;

  void ReadImages(const KeyValueTable& attributes);
  void ReadShortcutKey(const KeyValueTable& attributes);

 private:
  std::shared_ptr<mtISprite> CreateImage(const TString& fileName, const mtStereoPlacement& stereo);

  std::shared_ptr<mtISprite> upImage_;
  std::shared_ptr<mtISprite> overImage_;
  bool inverted_ = false;
  bool selected_ = false;
};
