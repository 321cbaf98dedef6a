#pragma once

#include <span>

#include "framework/core/gui/window.h"
#include "framework/core/typeid.h"

/// The base of every screen. A screen is never built in code: a layout names its class, and the screen finds its
/// controls by name in BindControls, which must tolerate a second call and a layout that lacks some of them.
class mtIHOGMenu : public mtCWindow {
 public:
  void BindControls() override = 0;
  virtual mtTypeId GetMenuTypeId() const = 0;

 protected:
  // Each acts on the descendant of that name, and does nothing when there is none or it is of another class.
  void ShowControl(const TString& name, bool visible);
  void SetControlText(const TString& name, const TString& text);
  void SetControlTextFromTable(const TString& name, const TString& label);
  /// See mtCTextBox::SetTextWithName.
  void SetControlTextWithName(const TString& name, const TString& format, const TString& playerName,
                              std::span<const int> sizes = {});
  void SetControlImage(const TString& name, const TString& fileName);

  /// Makes the named button open a layout, modal, as a child of this screen.
  void BindSubMenu(const TString& buttonName, const char* layout);
  /// Closes this screen, which may delete it at once.
  void Close();
};

/// Gives the screen class `Derived`, which declares `kTypeName`, its identity.
template <typename Derived, typename Base = mtIHOGMenu>
class MenuClass : public Base {
 public:
  static constexpr mtTypeId GetTypeId() { return TypeIdOf<Derived>(); }
  mtTypeId GetMenuTypeId() const override { return GetTypeId(); }
};
