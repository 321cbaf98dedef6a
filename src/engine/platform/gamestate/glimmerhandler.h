#pragma once

#include "engine/platform/gamestate/metricsgamestatehandler.h"

namespace FH50 {

/// The built-in play metrics: each block becomes a record of the metrics file, which the engine may post at exit.
class TGlimmerHandler final : public TMetricsGameStateHandler {
 public:
  ~TGlimmerHandler() override {
    CheckTimers();
    SaveTime();
  }

 private:
  void WriteBlock(const TStatusBlock& block, const TMetricsRecorder& recorder) override {
    recorder.WriteRecord(block.name, block.Evaluate(recorder));
  }
};

}  // namespace FH50
