#include "engine/core/sprites/animationdescription.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/assets/assetname.h"
#include "engine/core/base/bytereader.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/base/numbertext.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/math/convert.h"
#include "engine/core/sprites/keyframedanimation.h"

namespace FH50 {
namespace {

constexpr int32_t kDefaultFrameTime = 50;

/// As the first of a transform's six numbers: there is no transform.
constexpr float kNoTransform = -10000000.0f;

bool ReadsOldScripts() {
  static const bool reads = GetSettingBool("animreadoldscript");
  return reads;
}

std::optional<TMat3> ToTransform(const std::array<float, 6>& n) {
  if (n[0] == kNoTransform) return std::nullopt;
  return TMat3(n[0], n[1], 0, n[2], n[3], 0, n[4], n[5], 1);
}

TRect ToRect(TPoint corner, TPoint size) {
  return {corner.x, corner.y, TruncateToInt(1.0 * corner.x + size.x), TruncateToInt(1.0 * corner.y + size.y)};
}

void CreateDefaultTimeline(TAnimationDescription& description) {
  auto timeline = std::make_shared<TKeyFramedAnimation>(kMainTimeline, kDefaultFrameTime);
  for (int32_t frame = 0; std::cmp_less(frame, description.frames.size()); ++frame) {
    timeline->GetKeyFrames().PushBack({kTimeDefault, frame, KeyFrameType::kFrame});
  }
  description.timelines[kMainTimeline] = std::move(timeline);
}

// The XML form. A missing attribute reads as the empty text or as 0. A number that is not one as a whole reads as far
// as it goes, as it always has, and is named with its file and line.

TString TextOf(const TiXmlElement& element, const char* attribute) { return element.Attribute(attribute); }

void NameNonNumber(const TString& fileName, const TiXmlElement& element, const char* attribute,
                   const TString& readsAs) {
  // Each attribute of each element is a kind of its own. The elements read are those of the form, whose names hold no
  // conversion.
  const std::string kind =
      "<" + std::string(element.Value()) + ">: the " + attribute + " \"%s\" is not a number; it reads as %s";
  ReportContentFault(ContentMistake::kError, {fileName, element.GetLineNum()}, kind.c_str(), TextOf(element, attribute),
                     readsAs);
}

int32_t IntOf(const TString& fileName, const TiXmlElement& element, const char* attribute) {
  const TString text = TextOf(element, attribute);
  if (text.IsEmpty()) return 0;
  if (const std::optional<int> value = ParseInt(text.View())) return *value;
  NameNonNumber(fileName, element, attribute, TStringFormat::Format("%d", text.ToInt()));
  return text.ToInt();
}

TPoint PointOf(const TString& fileName, const TiXmlElement& element, const char* x, const char* y) {
  return {IntOf(fileName, element, x), IntOf(fileName, element, y)};
}

std::vector<const TiXmlElement*> ChildrenOf(const TiXmlElement& parent, const char* tag) {
  std::vector<const TiXmlElement*> children;
  for (auto* child = parent.FirstChildElement(tag); child; child = child->NextSiblingElement(tag)) {
    children.push_back(child);
  }
  return children;
}

/// Up to six numbers; those that are missing are 0.
std::optional<TMat3> ParseTransform(const TString& fileName, const TiXmlElement& element) {
  TString text = TextOf(element, "xform");
  const bool whole = ParseFloats(text.View()).has_value();
  std::array<float, 6> numbers = {kNoTransform};
  for (float& number : numbers) {
    if (text.HasText()) number = TakeToken(text, " ").ToFloat();
  }
  if (!whole) {
    NameNonNumber(fileName, element, "xform",
                  TStringFormat::Format("%g %g %g %g %g %g", numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                                        numbers[5]));
  }
  return ToTransform(numbers);
}

AnimationFrame ReadFrame(const TString& fileName, const TiXmlElement& element, const AnimationFrame& previous) {
  AnimationFrame frame;
  frame.name = TextOf(element, "name");
  frame.line = element.GetLineNum();
  frame.rect = ToRect(PointOf(fileName, element, "x", "y"), PointOf(fileName, element, "w", "h"));
  frame.registration = element.Attribute("regx") ? PointOf(fileName, element, "regx", "regy") : previous.registration;
  frame.transform = element.Attribute("xform") ? ParseTransform(fileName, element) : previous.transform;
  if (const TString alpha = TextOf(element, "alpha"); alpha.HasText()) {
    frame.alpha = alpha.ToFloat();
    if (!ParseFloat(alpha.View())) NameNonNumber(fileName, element, "alpha", TStringFormat::Format("%g", frame.alpha));
  }
  for (const TiXmlElement* anchor : ChildrenOf(element, "anchor")) {
    frame.anchors.push_back({TextOf(*anchor, "name"), PointOf(fileName, *anchor, "x", "y")});
  }
  return frame;
}

T2dKeyFrame ReadKeyFrame(const TString& fileName, const TiXmlElement& element) {
  static constexpr std::pair<const char*, KeyFrameType> kCommands[] = {
      {"jumpto", KeyFrameType::kJumpTo},
      {"switchtotimeline", KeyFrameType::kSwitchToTimeline},
      {"lua", KeyFrameType::kLua},
      {"comment", KeyFrameType::kComment},
  };

  T2dKeyFrame keyFrame;
  keyFrame.name = TextOf(element, "name");
  if (const TString time = TextOf(element, "time"); time.HasText()) {
    keyFrame.time = time == "pause" ? kTimePause : IntOf(fileName, element, "time");
  }
  if (TextOf(element, "frame").HasText()) {
    keyFrame.type = KeyFrameType::kFrame;
    keyFrame.frame = TruncateToInt(IntOf(fileName, element, "frame") - 1.0);
  }
  for (const auto& [attribute, type] : kCommands) {
    keyFrame.text = TextOf(element, attribute);
    if (keyFrame.text.IsEmpty()) continue;
    keyFrame.type = type;
    if (type == KeyFrameType::kJumpTo || type == KeyFrameType::kSwitchToTimeline) keyFrame.frame = 0;
    break;
  }
  return keyFrame;
}

std::shared_ptr<TKeyFramedAnimation> ReadAnimationTimeline(const TString& fileName, const TiXmlElement& element) {
  const TString name = TextOf(element, "name");
  auto timeline = std::make_shared<TKeyFramedAnimation>(name.HasText() ? name : kMainTimeline,
                                                        IntOf(fileName, element, "frametime"));
  for (const TiXmlElement* child : ChildrenOf(element, "keyframe")) {
    timeline->GetKeyFrames().PushBack(ReadKeyFrame(fileName, *child));
  }
  timeline->ResolveJumps();
  return timeline;
}

std::nullopt_t Fail(const char* message, const TString& assetName) {
  LogFormat(TString("ERROR: ") + message, assetName);
  return std::nullopt;
}

std::optional<TAnimationDescription> ReadXmlDescription(const TString& fileName, const TString& assetName) {
  // A description of many frames may hold a mistake in each.
  const TFaultScope faults(fileName);
  TiXmlDocument document;
  const TiXmlElement* root = document.LoadFile(fileName) ? document.RootElement() : nullptr;
  if (!root && document.ErrorLine() > 0) {
    ReportContentMistake(
        ContentMistake::kError, {fileName, document.ErrorLine()},
        TStringFormat::Format("the animation %s is no well-formed XML: %s", assetName, document.ErrorReason()));
    return std::nullopt;
  }
  if (!root) return Fail("Animation %s does not contain a sequence node", assetName);
  const TiXmlElement* image = root->FirstChildElement("img");
  if (!image) return Fail("Animation %s does not contain an img node", assetName);
  const TiXmlElement* frameList = root->FirstChildElement("framelist");
  if (!frameList) return Fail("Animation %s does not contain a framelist node", assetName);

  TAnimationDescription description;
  description.sequenceName = TextOf(*root, "name");
  description.source = TextOf(*root, "source");
  description.imageName = TextOf(*image, "name");
  description.maskName = TextOf(*image, "mask");
  if (image->Attribute("regx")) description.imageRegistration = PointOf(fileName, *image, "regx", "regy");
  description.imageWidth = IntOf(fileName, *image, "w");
  description.imageHeight = IntOf(fileName, *image, "h");

  std::vector<AnimationFrame>& frames = description.frames;
  for (const TiXmlElement* element : ChildrenOf(*frameList, "frame")) {
    frames.push_back(ReadFrame(fileName, *element, frames.empty() ? AnimationFrame() : frames.back()));
  }
  if (frames.empty()) return Fail("Animation %s does not contain any frames!", assetName);

  for (const TiXmlElement* element : ChildrenOf(*root, "timeline")) {
    const std::shared_ptr<TKeyFramedAnimation> timeline = ReadAnimationTimeline(fileName, *element);
    description.timelines[timeline->GetName()] = timeline;
  }
  if (description.timelines.empty()) CreateDefaultTimeline(description);

  if (const TiXmlElement* script = root->FirstChildElement("script"); script && ReadsOldScripts()) {
    description.scriptText = TextOf(*script, "luascript");
    if (description.scriptText.IsEmpty()) description.scriptText = script->GetText();
  }
  return description;
}

// The binary form: tagged chunks of 32-bit numbers and counted strings.

constexpr int32_t kVersionWithImageFloats = 1;
constexpr size_t kFieldSize = 4;
constexpr size_t kSmallestFrame = 14 * kFieldSize;
constexpr size_t kSmallestAnchor = 3 * kFieldSize;

/// The number of items that follow, each of at least `itemSize` bytes; 0 when the file cannot hold that many.
size_t ReadCount(TByteReader& reader, size_t itemSize) {
  const size_t count = std::max(reader.ReadI32(), 0);
  if (!reader.Holds(count, itemSize)) reader.Fail();
  return reader.Ok() ? count : 0;
}

TString ReadString(TByteReader& reader) {
  const std::string_view text = reader.ReadText(ReadCount(reader, 1));
  return text.substr(0, text.find('\0'));
}

TPoint ReadPoint(TByteReader& reader) {
  const int32_t x = reader.ReadI32();
  return {x, reader.ReadI32()};
}

void ExpectTag(TByteReader& reader, std::string_view tag) {
  if (reader.ReadText(tag.size()) != tag) reader.Fail();
}

AnimationFrame ReadFrame(TByteReader& reader, int32_t version) {
  AnimationFrame frame;
  frame.registration = ReadPoint(reader);
  const TPoint corner = ReadPoint(reader);
  frame.rect = ToRect(corner, ReadPoint(reader));
  if (version > kVersionWithImageFloats) frame.alpha = reader.ReadFloat();
  std::array<float, 6> numbers;
  for (float& number : numbers) number = reader.ReadFloat();
  frame.transform = ToTransform(numbers);
  frame.name = ReadString(reader);
  frame.anchors.resize(ReadCount(reader, kSmallestAnchor));
  for (FrameAnchor& anchor : frame.anchors) {
    anchor.position = ReadPoint(reader);
    anchor.name = ReadString(reader);
  }
  return frame;
}

std::optional<TAnimationDescription> ReadBinaryDescription(const TString& fileName, const TString& assetName) {
  constexpr std::string_view kScriptTag = "SCRP";
  const TBytes bytes = ReadWholeFile(fileName).value_or(TBytes());
  TByteReader reader(bytes);
  TAnimationDescription description;

  ExpectTag(reader, "ANIM");
  reader.Skip(kFieldSize);
  const int32_t version = reader.ReadI32();
  description.sequenceName = ReadString(reader);
  description.source = ReadString(reader);

  ExpectTag(reader, "IMGN");
  description.imageRegistration = ReadPoint(reader);
  description.imageWidth = reader.ReadI32();
  description.imageHeight = reader.ReadI32();
  if (version == kVersionWithImageFloats) reader.Skip(4 * kFieldSize);
  description.imageName = ReadString(reader);
  description.maskName = ReadString(reader);

  ExpectTag(reader, "FRMS");
  description.frames.resize(ReadCount(reader, kSmallestFrame));
  for (AnimationFrame& frame : description.frames) frame = ReadFrame(reader, version);

  if (reader.Holds(kScriptTag.size()) && reader.ReadText(kScriptTag.size()) == kScriptTag) {
    description.scriptText = ReadString(reader);
  } else {
    CreateDefaultTimeline(description);
  }
  if (!reader.Ok()) return Fail("Animation %s does not contain a whole binary description", assetName);
  return description;
}

}  // namespace

std::optional<TAnimationDescription> LoadDescription(const TString& assetName) {
  const TString base = StripAssetOptions(assetName);
  for (const TString& fileName : {base, base + ".xml", base + ".anm"}) {
    if (!TFile::Exists(fileName)) continue;
    std::optional<TAnimationDescription> description;
    if (fileName.Lowered().Contains(".xml")) {
      description = ReadXmlDescription(fileName, assetName);
    } else if (fileName.Lowered().Contains(".anm") && ReadsOldScripts()) {
      description = ReadBinaryDescription(fileName, assetName);
    } else {
      break;
    }
    if (description) description->fileName = fileName;
    return description;
  }
  return Fail("Animation %s has no description in a form that can be read", assetName);
}

}  // namespace FH50
