#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/base/string.h"

namespace FH50 {

/// What the Lua text of a key frame asked of its player, by setting the fields of these names in "thisAnim".
struct TKeyFrameCommands {
  std::optional<int32_t> defaultTime;
  TString switchToTimeline;
  TString jumpTo;  ///< A key frame's index or name.
  std::optional<int32_t> delay;
  std::optional<int32_t> textureFrame;
};

/// One player's table in "gAnimData" of the window script, where its key frames' Lua texts run. The table is made on
/// first use and goes with this object.
class TKeyFrameScript {
 public:
  TKeyFrameScript() = default;
  ~TKeyFrameScript();
  TKeyFrameScript(const TKeyFrameScript&) = delete;
  TKeyFrameScript& operator=(const TKeyFrameScript&) = delete;

  /// Runs `text` with the table as "thisAnim", then takes the commands out of it. Errors are logged.
  TKeyFrameCommands Run(const TString& text, const TString& timelineName, int32_t keyFrame, int32_t defaultFrameTime);

 private:
  uint32_t serial_ = 0;  ///< The table's key; 0 while there is no table.
};

}  // namespace FH50
