#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/rect.h"

namespace FH50 {

class TKeyFramedAnimation;

/// The timeline that a description without any gets, and the name of one that is given none.
inline constexpr char kMainTimeline[] = "main";

/// A named point of a frame.
struct FrameAnchor {
  TString name;
  TPoint position;
};

struct AnimationFrame {
  TString name;
  TRect rect;           ///< In the sheet.
  TPoint registration;  ///< The pixel of the frame that lands on the position it is drawn at.
  std::vector<FrameAnchor> anchors;
  std::optional<TMat3> transform;  ///< Applies before the matrix that the frame is drawn with.
  float alpha = 1;
  int line = 0;  ///< Of its element in the description file; 0 in the binary form.
};

/// What a description file says about an animated texture. The XML form is
///
///     <sequence name="fox" source="fox.svg">
///       <img name="fox.png" mask="foxmask.png" w="256" h="64" regx="0" regy="0"/>
///       <framelist>
///         <frame x="0" y="0" w="64" h="64" regx="32" regy="60" alpha="1" xform="1 0 0 1 0 0">
///           <anchor name="nose" x="60" y="20"/>
///         </frame>
///       </framelist>
///       <timeline name="main" frametime="80">
///         <keyframe name="start" frame="1" time="200"/>
///         <keyframe jumpto="start"/>
///       </timeline>
///     </sequence>
///
/// A frame without a registration point or a transform takes the previous frame's. A key frame's "frame" counts from 1
/// and its "time" may be "pause"; in place of "jumpto" it may have "switchtotimeline", "lua" or "comment".
struct TAnimationDescription {
  TString fileName;  ///< The description file that was read.
  TString sequenceName;
  TString source;
  TString imageName;
  TString maskName;  ///< Empty for a sheet that brings its own alpha.
  TPoint imageRegistration;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  TString scriptText;  ///< Read only under the setting "animreadoldscript".
  std::vector<AnimationFrame> frames;
  std::map<TString, std::shared_ptr<TKeyFramedAnimation>> timelines;
};

/// Finds and reads the description of an animated texture: XML or, under the setting "animreadoldscript", the older
/// binary ".anm" form. Nothing on failure, and then the log has the reason.
std::optional<TAnimationDescription> LoadDescription(const TString& assetName);

}  // namespace FH50
