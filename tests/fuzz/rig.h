#pragma once

#include <string>
#include <string_view>

#include "support/gamefixture.h"

namespace fuzz {

/// Lets bytes be read as an asset while it lives. They do not touch the disk, so a read beyond them is noticed.
class MemoryAsset {
 public:
  MemoryAsset(const TString& assetName, std::string_view bytes);
  ~MemoryAsset();
  MemoryAsset(const MemoryAsset&) = delete;
  MemoryAsset& operator=(const MemoryAsset&) = delete;

  const TString name;
};

/// The running game, which serves one input after another. For speed it ticks without drawing and has no sound
/// device. It never quits.
class Rig : public support::GameFixture {
 public:
  static constexpr const char* kPlayerFile = "user00.dat";
  static constexpr const char* kGlobalFile = "globalvalues.dat";
  /// The asset that InitTestInput replays.
  static constexpr const char* kRecording = "recording.txt";

  ~Rig() { Stop(); }

  /// Launches with a new player.
  bool Prepare();

  /// Goes to an empty scene as that new player, whatever the last input has left behind.
  void Reset();
  /// Replaces a saved file by these entries under the right checksum, and loads the players again.
  void LoadSaved(const char* fileName, std::string_view entries);
  /// What a saved file holds after its checksum.
  std::string SavedEntries(const char* fileName) const;

  void Tick(int milliseconds);
  /// False when the scene does not come up.
  bool Visit(const TString& scene);
  void Tap(const mtPoint& point);
  /// Taps the controls of a window, which may close meanwhile.
  void TapControls(const mtCWindow& window);
  /// Taps at most `count` of the running scene's objects, from the front, and whatever dialogs they open.
  void TapObjects(size_t count);
  /// Asks for a hint, taps every object and goes through the end of the scene.
  void Play();

 private:
  /// The stepped clock with sleeps of their true length, or the idle sound thread would take a quarter of the time.
  class RestfulClock final : public host::Clock {
   public:
    explicit RestfulClock(host::Clock& stepped) : stepped_(stepped) {}

    std::chrono::nanoseconds Now() override { return stepped_.Now(); }
    std::time_t CalendarTime() override { return stepped_.CalendarTime(); }
    void Sleep(uint32_t milliseconds) override { Native().Sleep(milliseconds); }

   private:
    host::Clock& stepped_;
    host::Substitution<host::Clock> substitution_{*this};
  };

  void WriteSaved(const char* fileName, std::string_view entries) const;
  void AnswerDialog();

  RestfulClock restfulClock_{clock};
  const mtCWindow* fade_ = nullptr;
  std::string newPlayer_;
  std::string newGlobals_;
};

}  // namespace fuzz
