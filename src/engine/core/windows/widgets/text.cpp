#include "engine/core/windows/widgets/text.h"

#include <utility>

#include "engine/core/base/log.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/script/luatable.h"
#include "engine/core/text/markup.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/windows/modalwindow.h"
#include "engine/core/windows/widgets/button.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowstyle.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kSizeInPlaceOfZero = 12;
// Bright green, so that a description without a colour is noticed.
constexpr TColor kDefaultColor(0.0f, 1.0f, 0.0f, 1.0f);
constexpr float kScrollRounding = 0.5f;

// The description's font = {face, size, colour}.
TFontSpec ReadFont(const TWindowStyle& style) {
  TFontSpec font{"__DEFAULT", kDefaultFontSize, kDefaultColor};
  if (const auto table = style.GetTable("font")) {
    font.face = table->GetString(1, font.face);
    font.size = TruncateToInt(table->GetNumber(2, font.size));
    font.colour = table->GetColor(3, font.colour);
  }
  if (font.size == 0) font.size = kSizeInPlaceOfZero;
  return font;
}

// Numbers, the empty label and labels marked with "#" are not looked up.
TString Translate(const TString& label) {
  if (!TWindowManager::Instance()->TranslatesLabels()) return label;
  if (label.StartsWith("#")) return label.Substring(1);
  if (label.View().find_first_not_of("0123456789.") == std::string_view::npos) return label;
  return TPlatform::Instance()->GetStringTable()->GetString(label);
}

TVec2 ToVec2(TPoint point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

}  // namespace

TText::TText() : TText(0) {}

TText::TText(uint32_t extraFlags) : TWindow(kDisplayKind | extraFlags) {}

TText::~TText() = default;

void TText::Init(const TWindowStyle& style) {
  const TString label = Translate(style.GetString("label"));
  TWindow::Init(style);
  if (GetWidth() == 0 || GetHeight() == 0) {
    LogFormat("ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'", GetName(), label);
    return;
  }

  const TFontSpec font = ReadFont(style);
  const int flags = style.GetInt("flags", style.GetInt("defflags", 0));
  graphic_ = TTextGraphic::Create(label, GetWidth(), GetHeight(), flags, font.face, font.size, font.colour);
  SetText(label);
  graphic_->SetLineSpacing(style.GetInt("padding", 0));
  ApplyRotation(style);
}

void TText::ApplyRotation(const TWindowStyle& style) {
  const auto degrees = static_cast<float>(style.GetNumber("rotation", 0));
  if (degrees == 0) return;
  const auto negatedOrigin = [&](Axis axis, const char* key, int32_t size) {
    const Anchor anchor = AnchorOf(style.GetInt("rotationAlign", 0), axis);
    const TExtent origin = ResolveExtent({style.GetInt(key, 0), size}, anchor, GetParentSize(axis));
    return TruncateToInt(-static_cast<double>(origin.position));
  };
  graphic_->SetRotation(degrees, negatedOrigin(Axis::kHorizontal, "rotationOriginX", GetWidth()),
                        negatedOrigin(Axis::kVertical, "rotationOriginY", GetHeight()));
}

void TText::SetText(const TString& text) {
  if (graphic_) graphic_->SetText(text);
}

TString TText::GetText() const { return graphic_ ? graphic_->GetText() : TString(); }

void TText::Draw() {
  if (!graphic_) return;
  const End2dGuard block;
  graphic_->Draw({0, 0}, static_cast<uint32_t>(GetHeight()));
}

void TText::ScrollTo(float fraction) {
  if (!graphic_) return;
  const float firstLine = (static_cast<float>(graphic_->GetFirstFittingLine(1)) + kScrollRounding) * fraction;
  if (firstLine != static_cast<float>(graphic_->GetLineCount())) graphic_->SetScroll(firstLine);
}

bool TText::OnMouseMove(TPoint point) {
  if (!graphic_) return false;
  const TVec2 position = ToVec2(point);
  const bool changed = graphic_->SetHoverPoint(&position);
  SetMouseTracking(changed);
  return changed;
}

bool TText::OnMouseLeave() {
  if (graphic_) graphic_->SetHoverPoint(nullptr);
  SetMouseTracking(false);
  return true;
}

bool TText::OnMouseDown(TPoint point) {
  if (!graphic_) return false;
  pressedLink_ = graphic_->LinkAt(ToVec2(point));
  return pressedLink_.HasText();
}

bool TText::OnMouseUp(TPoint point) {
  const TString link = std::exchange(pressedLink_, TString());
  if (link.IsEmpty()) return false;
  if (graphic_->LinkAt(ToVec2(point)) == link) PressLinkedButton(link);
  return true;
}

void TText::PressLinkedButton(const TString& name) {
  TModalWindow* modal = FindModalAncestor();
  TWindow* window = modal ? modal->FindChild(name) : nullptr;
  if (auto* button = ClassCast<TButton>(window)) {
    button->Press();
  } else if (window) {
    LogFormat("ERROR: Command window %s not a derived class of TButton", name);
  } else {
    LogFormat("ERROR: Command window %s not found", name);
  }
}

}  // namespace FH50
