#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/base/string.h"

namespace FH50 {

/// Keeps the last value and a stopwatch for every game state, and the playing time of all runs; and writes records to
/// the metrics file. Until it has a folder it writes nothing.
///
/// A record is a line of comma-separated fields: its name, the date, the time, the playing time in seconds, then its
/// own fields. "time.dat", beside it, holds the playing time as four little-endian bytes of milliseconds.
class TMetricsRecorder {
 public:
  TMetricsRecorder();

  void SetFolder(const TString& folder);
  /// Names the metrics file within the folder, in place of "metrics.txt".
  void SetFileName(const TString& name);

  void LoadTime();
  void SaveTime() const;
  /// In milliseconds: of the earlier runs, and of those and this one.
  uint32_t GetPriorTime() const { return priorTime_; }
  uint32_t GetPlayingTime() const;

  /// Stores a state's value and works its stopwatch: "0" stops it, "restart..." starts it from 0 and anything else lets
  /// it run. A state "elapsed-time:<name>" sets that name's stopwatch to the value.
  void NoteState(const TString& name, const TString& value);
  /// Empty, and 0, for a state that was never set.
  TString GetValue(const TString& name) const;
  int64_t GetElapsedMilliseconds(const TString& name) const;

  void WriteRecord(const TString& name, const std::vector<TString>& fields) const;
  /// Writes the description of the machine as two records, one of names and one of values.
  void WriteComputerSpecs() const;

 private:
  struct Stopwatch {
    int64_t stored = 0;
    bool running = false;
    uint32_t startTime = 0;

    int64_t Read() const;
  };

  std::map<TString, TString> values_;
  std::map<TString, Stopwatch> stopwatches_;
  uint32_t sessionStart_;
  uint32_t priorTime_ = 0;
  TString folder_;
  TString fileName_ = "/metrics.txt";
};

/// Begins the names under which stopwatches are set and read.
inline constexpr char kElapsedTimePrefix[] = "elapsed-time";

/// What follows `prefix` and one separator character in `name`.
TString TextAfterPrefix(const TString& name, const TString& prefix);

}  // namespace FH50
