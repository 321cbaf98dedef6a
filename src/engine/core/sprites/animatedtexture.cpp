#include "engine/core/sprites/animatedtexture.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/sprites/keyframedanimation.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/core/textures/texturefile.h"

namespace FH50 {
namespace {

/// The name from its first '?' on.
TString OptionsOf(const TString& name) { return name.Substring(StripAssetOptions(name).Length()); }

/// What follows `option`, such as "mask=", in a name's options.
std::optional<TString> OptionValue(const TString& name, std::string_view option) {
  const std::string options = OptionsOf(name).Str();
  const size_t start = options.find(option);
  if (start == std::string::npos) return std::nullopt;
  const std::string rest = options.substr(start + option.size());
  return TString(rest.substr(0, rest.find_first_of(",?")));
}

TString GetDescriptionName(const TString& name) {
  const TString base = StripAssetOptions(name).Lowered();
  return base.Contains(".xml") ? base : base + ".xml";
}

TString WithIndex(const TString& name, int32_t index) { return TStringFormat::Format("%s[%d]", name, index); }

/// The sheet, not loaded yet. It stays out of the loader's queue, because its animation loads it.
std::shared_ptr<TTexture> CreateSheet(const TString& folder, const TString& imageName, const TString& maskName) {
  const TString file = folder + StripAssetOptions(imageName);
  const TString options = OptionsOf(imageName).Replace("?", ",");
  if (maskName.IsEmpty()) return TSurfaceTexture::CreateFromFile(file + "?noqueue" + options, false);
  return TSurfaceTexture::CreateMasked(file + "?alpha,noqueue" + options, folder + maskName, false);
}

}  // namespace

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(const TString& name, bool wait) {
  if (!TFile::Exists(GetDescriptionName(name))) return nullptr;
  TAssetManager& manager = *TAssetManager::Instance();
  if (const std::shared_ptr<TAsset> registered = manager.FindAsset(name)) return CastToAnimatedTexture(registered);
  if (const auto mask = OptionValue(name, "mask="); mask && FindTextureFile(*mask).IsEmpty()) return nullptr;

  const std::shared_ptr<TAnimatedTexture> texture(new TAnimatedTexture(name));
  manager.AddAsset(name, texture, true);
  if (!texture->proxyLoad_) texture->RequestLoad(wait);
  if (wait) texture->EnsureLoaded();
  return texture;
}

TAnimatedTexture::TAnimatedTexture(const TString& name)
    : name_(name),
      noRotate_(OptionsOf(name).Contains("norotate")),
      keepSurface_(OptionsOf(name).Contains("keepsurface")),
      proxyLoad_(OptionsOf(name).Contains("proxyload")) {}

bool TAnimatedTexture::DoLoad() {
  std::optional<TAnimationDescription> description = LoadDescription(name_);
  if (!description) return false;
  description_ = std::move(*description);
  for (const auto& [name, timeline] : description_.timelines) {
    timeline->SetOwner(CastToAnimatedTexture(shared_from_this()));
  }

  if (AdoptRegisteredFrames()) return true;
  if (!LoadSheet()) return false;
  if (!proxyLoad_) CreateFrameTextures();
  return true;
}

// The frames may have outlived an earlier texture of this name, or lie in an atlas. A name with options never finds
// any, which is as well: its sheet may be another.
bool TAnimatedTexture::AdoptRegisteredFrames() {
  if (!TTexture::Find(WithIndex(name_, 0))) return false;
  CollectFrameTextures();
  if (frameTextures_.empty() || std::count(frameTextures_.begin(), frameTextures_.end(), nullptr) > 0) return false;
  sheetHasAlpha_ = frameTextures_.front()->HasAlpha();
  return true;
}

bool TAnimatedTexture::LoadSheet() {
  const TString givenImage = OptionValue(name_, "image=").value_or(TString());
  const TString imageName = (givenImage.HasText() ? givenImage : description_.imageName) + OptionsOf(name_);
  sheet_ = CreateSheet(GetFolderOfName(StripAssetOptions(name_)), imageName, description_.maskName);
  if (!sheet_) sheet_ = CreateSheet({}, imageName, description_.maskName);
  if (!sheet_ || !(sheet_->IsLoaded() || sheet_->DoLoad())) {
    LogFormat("Animation %s cannot load its image %s", name_, imageName);
    return false;
  }
  sheet_->SetLoadedState();
  sheetHasAlpha_ = sheet_->HasAlpha();
  CheckFramesLieOnSheet();
  // Only registered textures are brought back when the device is replaced.
  if (!sheet_->IsCpuOnly()) TAssetManager::Instance()->AddAsset(TextureAssetName(*sheet_), sheet_, false);
  return true;
}

/// A frame that reaches beyond the picture shows nothing there; an author most often means the next row or a wider
/// sheet.
void TAnimatedTexture::CheckFramesLieOnSheet() const {
  const TRect sheet = sheet_->GetBounds();
  const TFaultScope faults(description_.fileName);
  for (size_t index = 0; index < description_.frames.size(); ++index) {
    const TRect& frame = description_.frames[index].rect;
    if (sheet.Contains(frame)) continue;
    ReportContentFault(ContentMistake::kError, {description_.fileName, description_.frames[index].line},
                       "frame %d, %d by %d at (%d, %d), reaches beyond its picture %s of %d by %d pixels", index + 1,
                       frame.Width(), frame.Height(), frame.left, frame.top, StripAssetOptions(sheet_->GetName()),
                       sheet.Width(), sheet.Height());
  }
}

TString TAnimatedTexture::GetFrameName(int32_t index) const { return WithIndex(StripAssetOptions(name_), index); }

void TAnimatedTexture::CreateFrameTextures() {
  frameTextures_.clear();
  int32_t index = 0;
  for (const AnimationFrame& frame : description_.frames) {
    frameTextures_.push_back(TProxyTexture::Create(GetFrameName(index++), frame.rect, sheet_, false));
  }
}

void TAnimatedTexture::CollectFrameTextures() {
  frameTextures_.resize(description_.frames.size());
  int32_t index = 0;
  for (std::shared_ptr<TTexture>& texture : frameTextures_) texture = TTexture::Find(GetFrameName(index++));
}

std::shared_ptr<TKeyFramedAnimation> TAnimatedTexture::GetTimeline(const TString& name) {
  if (!EnsureLoaded()) return nullptr;
  const auto found = description_.timelines.find(name);
  return found == description_.timelines.end() ? nullptr : found->second;
}

int32_t TAnimatedTexture::GetFrameCount() {
  return EnsureLoaded() ? static_cast<int32_t>(description_.frames.size()) : 0;
}

void TAnimatedTexture::SetCurrentFrame(int32_t index) {
  if (index >= kNoFrame && index < GetFrameCount()) currentFrame_ = index;
}

const AnimationFrame* TAnimatedTexture::GetFrame(int32_t index) {
  return index >= 0 && index < GetFrameCount() ? &description_.frames[index] : nullptr;
}

TPoint TAnimatedTexture::GetFrameRegistration(int32_t index) {
  const AnimationFrame* frame = GetFrame(index);
  return frame ? frame->registration : TPoint();
}

TRect TAnimatedTexture::GetFrameRect(int32_t index) {
  const AnimationFrame* frame = GetFrame(index);
  return frame ? frame->rect : TRect();
}

const std::shared_ptr<TTexture>& TAnimatedTexture::GetCurrentFrame() {
  EnsureLoaded();
  return GetLoadedFrameTexture();
}

const std::shared_ptr<TTexture>& TAnimatedTexture::GetLoadedFrameTexture() const {
  static const std::shared_ptr<TTexture> kNone;
  const bool exists = IsLoaded() && static_cast<size_t>(currentFrame_) < frameTextures_.size();
  return exists ? frameTextures_[currentFrame_] : kNone;
}

TDrawSpec TAnimatedTexture::ApplyCurrentFrame(const TDrawSpec& spec) {
  TDrawSpec placed = spec;
  const AnimationFrame* frame = GetFrame(currentFrame_);
  if (!frame) return placed;
  if (!(placed.flags & TDrawSpec::kUseOffset)) {
    placed.flags |= TDrawSpec::kUseOffset;
    placed.offset = TVec2(frame->registration.x, frame->registration.y);
  }
  if (frame->transform) placed.matrix = *frame->transform * placed.matrix;
  placed.alpha *= frame->alpha;
  return placed;
}

void TAnimatedTexture::Draw(const TDrawSpec& spec) {
  if (const auto& frame = GetLoadedFrameTexture()) frame->Draw(ApplyCurrentFrame(spec));
}

void TAnimatedTexture::DrawAt(float x, float y, float alpha, float scale, float angle, uint32_t flags) {
  TDrawSpec spec({x, y}, alpha, scale, flags);
  spec.matrix.Rotate(angle);
  Draw(spec);
}

void TAnimatedTexture::CopyTo(int x, int y, const TRect* sourceRect, const std::shared_ptr<TTexture>& destination) {
  if (const auto& frame = GetCurrentFrame()) frame->CopyTo(x, y, sourceRect, destination);
}

TTexture* TAnimatedTexture::GetPixelSource() {
  if (!EnsureLoaded()) return nullptr;
  return sheet_ ? sheet_.get() : GetLoadedFrameTexture().get();
}

PixelRows TAnimatedTexture::Lock(LockMode mode) {
  TTexture* source = GetPixelSource();
  return source ? source->Lock(mode) : PixelRows();
}

void TAnimatedTexture::Unlock() {
  if (TTexture* source = GetPixelSource()) source->Unlock();
}

void TAnimatedTexture::Clear() {
  if (TTexture* source = GetPixelSource()) source->Clear();
}

bool TAnimatedTexture::Save(const TString& fileName, float quality) {
  TTexture* source = GetPixelSource();
  return source && source->Save(fileName, quality);
}

bool TAnimatedTexture::IsRotated() const {
  const auto& frame = GetLoadedFrameTexture();
  return frame && frame->IsRotated();
}

}  // namespace FH50
