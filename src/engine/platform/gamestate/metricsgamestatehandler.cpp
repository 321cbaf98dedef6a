#include "engine/platform/gamestate/metricsgamestatehandler.h"

#include <string>

#include "engine/core/base/format.h"

namespace FH50 {
namespace {

constexpr uint32_t kMillisecondsPerMinute = 60'000;
constexpr char kBeginElapsed[] = "begin-elapsed";

}  // namespace

TString TGameStateValue::GetText(const TMetricsRecorder& recorder) const {
  switch (kind) {
    case Kind::kStatus: return recorder.GetValue(text);
    case Kind::kElapsedTime: return std::to_string(recorder.GetElapsedMilliseconds(text) / 1000);
    case Kind::kConstant: break;
  }
  return text;
}

std::vector<TString> TStatusBlock::Evaluate(const TMetricsRecorder& recorder) const {
  std::vector<TString> texts;
  for (const TGameStateValue& value : values) texts.push_back(value.GetText(recorder));
  return texts;
}

bool TMetricsGameStateHandler::StateChanged(const char* name, const char* value) {
  CheckTimers();
  const TString state = name;
  if (parseState_ != ParseState::kIdle) {
    ContinueBlock(state, value);
    return true;
  }
  if (BeginBlock(state, value)) return true;

  if (state == "userdatadir" || state == "outputfile") {
    state == "userdatadir" ? recorder_.SetFolder(value) : recorder_.SetFileName(value);
    recorder_.LoadTime();
    enabled_ = true;
  } else if (state != "commondatadir") {
    recorder_.NoteState(state, value);
  }
  return false;
}

const char* TMetricsGameStateHandler::Query(const char* name, const char* value) {
  CheckTimers();
  const TString state = name;
  if (!state.StartsWith(kElapsedTimePrefix)) return value;
  answer_ = TStringFormat::Format("%12d", recorder_.GetElapsedMilliseconds(TextAfterPrefix(state, kElapsedTimePrefix)));
  return answer_.CStr();
}

void TMetricsGameStateHandler::Shutdown() {
  for (const auto& [name, block] : sessionBlocks_) WriteBlock(block, recorder_);
  TGameStateHandler::Shutdown();
}

void TMetricsGameStateHandler::CheckTimers() {
  while (enabled_ && !elapsedBlocks_.empty()) {
    const auto next = elapsedBlocks_.begin();
    // A block that is due while its lines are still coming waits for its end.
    if (recorder_.GetPlayingTime() / kMillisecondsPerMinute < next->first || &next->second == currentBlock_) return;
    WriteBlock(next->second, recorder_);
    elapsedBlocks_.erase(next);
  }
}

bool TMetricsGameStateHandler::CheckTimersAndDecline() {
  CheckTimers();
  return false;
}

bool TMetricsGameStateHandler::BeginBlock(const TString& line, const TString& blockName) {
  if (line == "begin-status") {
    parseState_ = ParseState::kStatus;
    statusBlock_ = {};
    currentBlock_ = &statusBlock_;
  } else if (line == "begin-session") {
    parseState_ = ParseState::kSession;
    currentBlock_ = &sessionBlocks_[blockName];
  } else if (line.StartsWith(kBeginElapsed)) {
    BeginElapsedBlock(line);
  } else {
    return false;
  }
  if (currentBlock_) currentBlock_->name = blockName;
  return true;
}

void TMetricsGameStateHandler::BeginElapsedBlock(const TString& line) {
  const auto minute = static_cast<uint32_t>(TextAfterPrefix(line, kBeginElapsed).ToInt());
  if (minute == 0) recorder_.WriteRecord("TGlimmerHandlerError", {"Incorrect time value in: " + line});
  if (minute <= recorder_.GetPriorTime() / kMillisecondsPerMinute) {
    parseState_ = ParseState::kSkipping;
    return;
  }
  parseState_ = ParseState::kElapsed;
  currentBlock_ = &elapsedBlocks_[minute];
}

void TMetricsGameStateHandler::ContinueBlock(const TString& line, const TString& value) {
  using Kind = TGameStateValue::Kind;
  if (line.StartsWith("end-")) {
    if (parseState_ == ParseState::kStatus) WriteBlock(statusBlock_, recorder_);
    parseState_ = ParseState::kIdle;
    currentBlock_ = nullptr;
  }
  if (!currentBlock_) return;
  if (line == "add-value") currentBlock_->values.push_back({Kind::kConstant, value});
  if (line == "add-state") currentBlock_->values.push_back({Kind::kStatus, value});
  if (line == "add-timer") currentBlock_->values.push_back({Kind::kElapsedTime, value});
}

}  // namespace FH50
