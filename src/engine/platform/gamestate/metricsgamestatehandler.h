#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/platform/gamestate/gamestatehandler.h"
#include "engine/platform/gamestate/metricsrecorder.h"

namespace FH50 {

/// One field of a record, to be worked out when the record is written.
struct TGameStateValue {
  enum class Kind {
    kConstant,     ///< The text itself.
    kStatus,       ///< The last value of the state of that name.
    kElapsedTime,  ///< The whole seconds on the stopwatch of that name.
  };

  Kind kind;
  TString text;

  TString GetText(const TMetricsRecorder& recorder) const;
};

/// The plan of one record.
struct TStatusBlock {
  TString name;
  std::vector<TGameStateValue> values;

  std::vector<TString> Evaluate(const TMetricsRecorder& recorder) const;
};

/// Turns the game state into play metrics. A script says what to record by setting states in this order:
///
///     begin-status, begin-session or begin-elapsed:<minute>     the value names the record
///     add-value, add-state or add-timer                         any number of times
///     end-<anything>
///
/// A status block is written at its end, a session block at shutdown, and an elapsed block when the playing time of all
/// runs reaches its minute. No other handler sees the states of a block.
class TMetricsGameStateHandler : public TGameStateHandler {
 public:
  ~TMetricsGameStateHandler() override { recorder_.WriteComputerSpecs(); }

  bool StateChanged(const char* name, const char* value) override;
  /// Answers "elapsed-time:<name>" with the milliseconds on that stopwatch.
  const char* Query(const char* name, const char* value) override;
  bool QueryRestartMode() override { return CheckTimersAndDecline(); }
  bool QueryJumpToMenu() override { return CheckTimersAndDecline(); }
  bool QueryMuteGame() override { return CheckTimersAndDecline(); }
  bool QueryWaitForHost() override { return CheckTimersAndDecline(); }
  void Shutdown() override;

 protected:
  virtual void WriteBlock(const TStatusBlock& block, const TMetricsRecorder& recorder) = 0;
  /// Writes the elapsed blocks that are due.
  void CheckTimers();
  void SaveTime() const { recorder_.SaveTime(); }

 private:
  enum class ParseState { kIdle, kSession, kStatus, kElapsed, kSkipping };

  bool CheckTimersAndDecline();
  bool BeginBlock(const TString& line, const TString& blockName);
  void BeginElapsedBlock(const TString& line);
  void ContinueBlock(const TString& line, const TString& value);

  TMetricsRecorder recorder_;
  bool enabled_ = false;
  ParseState parseState_ = ParseState::kIdle;
  TStatusBlock* currentBlock_ = nullptr;
  TStatusBlock statusBlock_;
  std::map<TString, TStatusBlock> sessionBlocks_;
  std::map<uint32_t, TStatusBlock> elapsedBlocks_;  ///< By minute.
  TString answer_;
};

}  // namespace FH50
