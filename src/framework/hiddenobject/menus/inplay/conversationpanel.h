#pragma once

#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/menus/menu.h"

/// Shows a conversation a line at a time, with the speaker's portrait and voice, while the scene waits.
///
/// A conversation has no file of its own. Line 2 of "intro", spoken by character 3, is the string "introc3m2", and
/// the first line number that no character speaks is its end, unless a later one is spoken: the lines between are
/// named as missing, and the conversation goes on with it.
class mtCHOGConversationPanel final : public MenuClass<mtCHOGConversationPanel> {
 public:
  static constexpr const char* kTypeName = "mtCHOGConversationPanel";
  static constexpr const char* kWindowName = "ConversationPanel";

  void Start(const TString& name);
  /// Closes the panel after the last line.
  void NextLine();

  void BindControls() override;

 private:
  bool FindSpeaker();
  void ShowPortrait();

  mtCLevelPause pause_;
  TString name_ = "dialogue";
  int character_ = 1;
  int line_ = 0;
};

/// Whether some character speaks a line of it: line 1, or one after a gap, which is named when it is shown.
bool ConversationExists(const TString& name);
void OpenConversation(const TString& name);
