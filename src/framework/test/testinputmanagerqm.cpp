#include <sstream>
#include <vector>

#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"
#include "framework/core/game.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/files/file.h"
#include "framework/platform/files/resourcefilename.h"
#include "framework/test/testinputmanager.h"

namespace {

/// "events-3-11-9-6.txt" on 3 November at 09:05.
TString MakeEventsFileName() {
  const auto now = [](const char* field) { return FH50::TPlatform::Instance()->FormatLocalTime(field).ToInt(); };
  return TStringFormat::Format("events-%s-%s-%s-%s.txt", now("%d"), now("%m"), now("%H"), now("%M") + 1);
}

/// The copy of the player's data that goes with a recording.
TString GetSnapshotName(const TString& eventsFile) { return CutFileNameAtFirstDot(eventsFile) + "Usr.dat"; }

class mtCTestInputManagerQM final : public mtITestInputManager {
 public:
  explicit mtCTestInputManagerQM(const TString& input) {
    if (input == "record") {
      mode_ = Mode::kRecord;
      eventsFile_ = MakeEventsFileName();
      gProfileData->SaveCopy(GetSnapshotName(eventsFile_));
    } else if (input.HasText()) {
      mode_ = Mode::kReplay;
      Load(input);
    }
  }

  ~mtCTestInputManagerQM() override {
    if (mode_ == Mode::kRecord) Save();
  }

  void RecordEvent(const FH50::TEngineEvent& event) override {
    if (mode_ == Mode::kRecord && gGame) events_.push_back({static_cast<int32_t>(gGame->GetRunningTime()), event});
  }

  bool HasDueEvent() const override {
    return mode_ == Mode::kReplay && !events_.empty() && events_.back().time >= 0 &&
           events_.back().time <= gGame->GetRunningTime();
  }

  void NextEvent(FH50::TEngineEvent& event) override {
    if (mode_ != Mode::kReplay || events_.empty()) return;
    event = events_.back().event;
    events_.pop_back();
  }

  uint32_t FilterSeed(uint32_t seed) override {
    if (mode_ != Mode::kReplay) seed_ = seed;
    return seed_;
  }

 private:
  enum class Mode { kOff, kRecord, kReplay };

  struct mtRecordedEvent {
    int32_t time;
    FH50::TEngineEvent event;
  };

  void Load(const TString& replayFile) {
    if (!FileExists(replayFile)) LogFormat("ERROR: the recording %s is missing", replayFile);
    if (FileExists(GetSnapshotName(eventsFile_), true)) gProfileData->Load(GetSnapshotName(eventsFile_));

    // A recording can run to megabytes, too much to cut its words off the front one by one.
    std::istringstream words(ReadAssetText(replayFile).Str());
    std::string word;
    if (words >> word) seed_ = TString(word).ToUnsigned();
    while (words >> word) AddRecord(word);
  }

  void AddRecord(TString record) {
    // A stray word would read as type 0, which quits.
    if (!record.Contains(",")) return;
    FH50::TEngineEvent event;
    event.type = static_cast<FH50::EventType>(TakeField(record).ToInt());
    for (int32_t* field : {&event.param, &event.x, &event.y}) *field = TakeField(record).ToInt();
    events_.push_back({record.ToInt(), event});
  }

  void Save() const {
    TString text = TStringFormat::Format("%d ", static_cast<int32_t>(seed_));
    for (auto record = events_.rbegin(); record != events_.rend(); ++record) {
      const FH50::TEngineEvent& event = record->event;
      text += TStringFormat::Format("%d,%d,%d,%d,%d ", event.type, event.param, event.x, event.y, record->time);
    }
    if (!WriteOwnFile(text, eventsFile_)) LogFormat("ERROR: the recording %s could not be written", eventsFile_);
  }

  Mode mode_ = Mode::kOff;
  TString eventsFile_ = "events.txt";
  uint32_t seed_ = 0;
  /// The last is the newest while recording, and the next to send while replaying.
  std::vector<mtRecordedEvent> events_;
};

}  // namespace

void InitTestInput() {
  gTestInputManager.Create<mtCTestInputManagerQM>(GetTableString(mtCHOGCore::Instance().GetAppSettings(), "input"));
}
