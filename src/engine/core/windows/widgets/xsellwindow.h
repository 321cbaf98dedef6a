#pragma once

#include <array>

#include "engine/core/windows/window.h"

namespace tinyxml2 {
class XMLElement;
}

namespace FH50 {

/// Presents up to eight other games of the publisher, as an XML file describes them; "XSellWindow" in scripts.
///
/// The dialog supplies children with agreed names: the texts "descrip1" to "descrip8", "centertext1" and "centertext2",
/// the buttons "xsellbutton1" to "xsellbutton8", and "gamesite", "sitelogo" and "quillmerelogo". The Lua functions
/// "SetupXSell" and "LaunchGameLink" act on the newest of these windows, and do nothing once it is gone.
class TXSellWindow : public TWindow {
 public:
  FH50_CLASS(TXSellWindow, TWindow);

  TXSellWindow();

  void Init(const TWindowStyle& style) override;

  /// Fills in the texts, hides the slots without a game, and centres the buttons and logos on their positions.
  void SetupXSell();
  /// Opens the address of game 1 to 7, or for 0 and 8 that of the publisher's site.
  void LaunchGameLink(int number) const;

 private:
  static constexpr int kSlotCount = 8;

  int ReadGames(const tinyxml2::XMLElement& root);
  void ReadPublisher(const tinyxml2::XMLElement& root);
  void SetChildText(const TString& name, const TString& text);
  void HideChild(const TString& name);
  void CenterChild(const TString& name);

  std::array<TString, kSlotCount> links_;  ///< The last slot shares its address with the site.
  TString config_ = "xsell/xsell.xml";
  bool autoExpand_ = false;
};

}  // namespace FH50
