#pragma once

#include <string>
#include <vector>

#include "support/playfixture.h"
#include "support/recordingaudio.h"

namespace support {

/// The framework's game with the layouts, pictures and texts that are shipped, and with recorded sound. Its first
/// scene is an empty "camp".
class MenuTest : public PlayTest {
 protected:
  MenuTest();

  /// Replaces the app settings by the few that are always needed, and these.
  void WriteSettings(const std::string& entries);
  /// Starts at the splash screens, with `strings` added to the shipped texts. The players are created if they are not
  /// there yet, and the last new one is current.
  void Launch(const std::vector<TString>& players = {"Ada"});
  /// Goes on from there to the main menu, faded in.
  void LaunchToMainMenu(const std::vector<TString>& players = {"Ada"});
  /// Goes straight to a scene.
  void LaunchInto(const TString& scene);
  /// Loads a layout, modal, under the root window.
  mtCWindow* Open(const TString& layout);
  void FinishFade();

  static bool IsOpen(const TString& name) { return FindWindow(name) != nullptr; }
  /// Whether the named panel or button shows that file.
  static bool ShowsPicture(const TString& name, const TString& file);
  static TString CaptionOf(const TString& buttonName);
  /// The whole text of the message box that is open, as the player reads it turning its pages, without the lines that
  /// count them; it stays open at its last page. Each page must fit its box, and each of its words a line.
  std::string ReadNoticePages();
  /// The string table's text, which must exist.
  static TString Text(const TString& label);
  static std::string ShippedFile(const std::string& name);
  static RecordingAudio& Sound() { return dynamic_cast<RecordingAudio&>(*gAudioManager); }
  static int TimesPlayed(const std::string& file);
};

}  // namespace support
