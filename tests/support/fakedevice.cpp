#include "support/fakedevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace support {
namespace {

using namespace host;

struct PixelLayout {
  Format format;
  int bytes;
  /// Blue, green, red and alpha.
  std::array<uint32_t, 4> masks;
};

constexpr PixelLayout kLayouts[] = {
    {Format::kR8G8B8, 3, {0xFF, 0xFF00, 0xFF0000, 0}},
    {Format::kA8B8G8R8, 4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {Format::kX8B8G8R8, 4, {0xFF0000, 0xFF00, 0xFF, 0}},
    {Format::kR5G6B5, 2, {0x1F, 0x7E0, 0xF800, 0}},
    {Format::kX1R5G5B5, 2, {0x1F, 0x3E0, 0x7C00, 0}},
    {Format::kA1R5G5B5, 2, {0x1F, 0x3E0, 0x7C00, 0x8000}},
    {Format::kA4R4G4B4, 2, {0xF, 0xF0, 0xF00, 0xF000}},
    {Format::kX4R4G4B4, 2, {0xF, 0xF0, 0xF00, 0}},
    {Format::kA8R3G3B2, 2, {0x3, 0x1C, 0xE0, 0xFF00}},
    {Format::kA2B10G10R10, 4, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}},
    {Format::kA2R10G10B10, 4, {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000}},
};

constexpr PixelLayout kArgb = {Format::kA8R8G8B8, 4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}};

uint32_t Convert(uint32_t pixel, const std::array<uint32_t, 4>& from, const std::array<uint32_t, 4>& to) {
  const auto largest = [](uint32_t mask) { return mask >> std::countr_zero(mask); };
  uint32_t converted = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (from[i] == 0 || to[i] == 0) {
      converted |= to[i];
    } else {
      const uint32_t value = (pixel & from[i]) >> std::countr_zero(from[i]);
      converted |= (value * largest(to[i]) + largest(from[i]) / 2) / largest(from[i]) << std::countr_zero(to[i]);
    }
  }
  return converted;
}

/// A texture in a format that the real device lacks, drawn through a real one.
class ConvertingTexture final : public Texture {
 public:
  ConvertingTexture(std::shared_ptr<Texture> real, const TextureDesc& desc, const PixelLayout& layout)
      : real_(std::move(real)), desc_(desc), layout_(layout) {}

  const std::shared_ptr<Texture>& Real() const { return real_; }
  const TextureDesc& Desc() const override { return desc_; }
  int LevelCount() const override { return real_->LevelCount(); }
  void Preload() override { real_->Preload(); }

  Result Lock(LockMode mode, LockedPixels& pixels, CubeFace face) override {
    if (const Result result = real_->Lock(mode, locked_, face); Failed(result)) return result;
    own_ = &faces_[face];
    own_->resize(PixelCount() * layout_.bytes);
    if (desc_.kind == TextureKind::kRenderTarget) Copy(locked_.bits, kArgb, own_->data(), layout_);
    pixels = {own_->data(), desc_.width * layout_.bytes};
    return Result::kOk;
  }

  Result Unlock() override {
    if (own_) Copy(own_->data(), layout_, locked_.bits, kArgb);
    own_ = nullptr;
    return real_->Unlock();
  }

 private:
  size_t PixelCount() const { return static_cast<size_t>(desc_.width) * desc_.height; }

  void Copy(const uint8_t* from, const PixelLayout& fromLayout, uint8_t* to, const PixelLayout& toLayout) const {
    for (size_t i = 0; i < PixelCount(); ++i) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, from + i * fromLayout.bytes, fromLayout.bytes);
      pixel = Convert(pixel, fromLayout.masks, toLayout.masks);
      std::memcpy(to + i * toLayout.bytes, &pixel, toLayout.bytes);
    }
  }

  std::shared_ptr<Texture> real_;
  TextureDesc desc_;
  PixelLayout layout_;
  std::map<CubeFace, std::vector<uint8_t>> faces_;
  LockedPixels locked_;
  std::vector<uint8_t>* own_ = nullptr;
};

std::shared_ptr<Texture> Unwrap(const std::shared_ptr<Texture>& texture) {
  const auto* converting = dynamic_cast<ConvertingTexture*>(texture.get());
  return converting ? converting->Real() : texture;
}

class FakeDevice final : public Device {
 public:
  FakeDevice(FakeGraphics& graphics, std::unique_ptr<Device> real, Caps caps, const PresentParameters& parameters)
      : graphics_(graphics), real_(std::move(real)), caps_(std::move(caps)), parameters_(parameters) {
    graphics_.device = this;
  }

  ~FakeDevice() override {
    if (graphics_.device == this) graphics_.device = nullptr;
  }

  const Caps& GetCaps() const override { return caps_; }
  const PresentParameters& Parameters() const override { return parameters_; }
  Result Status() override { return graphics_.status; }

  Result Reset(PresentParameters& parameters) override {
    Result result = graphics_.Note(__func__);
    if (Succeeded(result)) {
      result = ResetAsReal(graphics_, parameters, [this](PresentParameters& plain) { return real_->Reset(plain); });
    }
    if (Succeeded(result)) parameters_ = parameters;
    return result;
  }

  Result CreateTexture(const TextureDesc& desc, std::shared_ptr<Texture>& texture) override {
    if (!Allows(desc)) return Result::kInvalidCall;
    const auto* layout = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                      [&desc](const PixelLayout& each) { return each.format == desc.format; });
    const bool converts = layout != std::end(kLayouts);
    TextureDesc plain = desc;
    if (converts) plain.format = Format::kA8R8G8B8;
    const Result result = Call(__func__, &Device::CreateTexture, plain, texture);
    if (converts && Succeeded(result)) texture = std::make_shared<ConvertingTexture>(texture, desc, *layout);
    return result;
  }

  Result SetCursorImage(Texture& image, Point hotSpot) override {
    const auto* converting = dynamic_cast<ConvertingTexture*>(&image);
    return Call(__func__, &Device::SetCursorImage, converting ? *converting->Real() : image, hotSpot);
  }

  Result Draw(const Geometry& geometry) override {
    graphics_.NoteDraw(geometry);
    return Call(__func__, &Device::Draw, geometry);
  }

  Result DrawToon(const Geometry& geometry, const ToonShading& shading) override {
    graphics_.NoteDraw(geometry);
    ToonShading plain = shading;
    for (auto* texture : {&plain.texture, &plain.ramp, &plain.normals}) *texture = Unwrap(*texture);
    return Call(__func__, &Device::DrawToon, geometry, plain);
  }

  std::optional<ResourceStats> GetResourceStats() const override {
    return graphics_.keepsResourceStats ? real_->GetResourceStats() : std::nullopt;
  }

  Result Present() override { return IsLost() ? Result::kDeviceLost : Call(__func__, &Device::Present); }
  Result BeginScene() override { return IsLost() ? Result::kDeviceLost : Call(__func__, &Device::BeginScene); }

  std::vector<uint32_t> ReadBackBuffer() override { return real_->ReadBackBuffer(); }
  Viewport GetViewport() const override { return real_->GetViewport(); }
  Matrix GetTransform(Transform which) const override { return real_->GetTransform(which); }

  Result SetDialogBoxMode(bool on) override { return Call(__func__, &Device::SetDialogBoxMode, on); }
  Result SetRenderTarget(std::shared_ptr<Texture> to) override {
    return Call(__func__, &Device::SetRenderTarget, Unwrap(to));
  }
  Result EndScene() override { return Call(__func__, &Device::EndScene); }
  Result ClearColour(uint32_t argb) override { return Call(__func__, &Device::ClearColour, argb); }
  Result ClearDepth(float depth) override { return Call(__func__, &Device::ClearDepth, depth); }
  Result SetViewport(const Viewport& viewport) override { return Call(__func__, &Device::SetViewport, viewport); }
  Result SetTexture(std::shared_ptr<Texture> to) override { return Call(__func__, &Device::SetTexture, Unwrap(to)); }
  Result SetLight(int index, const Light& light) override { return Call(__func__, &Device::SetLight, index, light); }
  Result EnableLight(int index, bool on) override { return Call(__func__, &Device::EnableLight, index, on); }

  void SetScissor(std::optional<Rect> scissor) override { Noted(__func__).SetScissor(scissor); }
  void SetTransform(Transform which, const Matrix& matrix) override { Noted(__func__).SetTransform(which, matrix); }
  void SetDepthClipping(bool on) override { Noted(__func__).SetDepthClipping(on); }
  void SetBlend(const BlendState& blend) override { Noted(__func__).SetBlend(blend); }
  void SetAlphaTest(uint8_t reference) override { Noted(__func__).SetAlphaTest(reference); }
  void SetDepth(DepthState depth) override { Noted(__func__).SetDepth(depth); }
  void SetCullMode(CullMode mode) override { Noted(__func__).SetCullMode(mode); }
  void SetShadeMode(ShadeMode mode) override { Noted(__func__).SetShadeMode(mode); }
  void SetWireframe(bool on) override { Noted(__func__).SetWireframe(on); }
  void SetAlphaSource(AlphaSource source) override { Noted(__func__).SetAlphaSource(source); }
  void SetTextureFilter(TextureFilter filter) override { Noted(__func__).SetTextureFilter(filter); }
  void SetAddressModes(int at, AddressMode u, AddressMode v) override { Noted(__func__).SetAddressModes(at, u, v); }
  void SetAmbient(uint32_t argb) override { Noted(__func__).SetAmbient(argb); }
  void SetMaterial(const Material& material) override { Noted(__func__).SetMaterial(material); }
  void SetSpecular(bool on) override { Noted(__func__).SetSpecular(on); }

 private:
  bool IsLost() const { return Failed(graphics_.status); }

  bool Allows(const TextureDesc& desc) const {
    if (desc.kind == TextureKind::kScratch) return true;
    const auto width = static_cast<uint32_t>(desc.width);
    const auto height = static_cast<uint32_t>(desc.height);
    if (caps_.powerOfTwoTexturesOnly && !(std::has_single_bit(width) && std::has_single_bit(height))) return false;
    if (caps_.squareTexturesOnly && width != height) return false;
    return width <= caps_.maxTextureWidth && height <= caps_.maxTextureHeight;
  }

  Device& Noted(const char* call) {
    graphics_.Note(call);
    return *real_;
  }

  template <class Function, class... Arguments>
  Result Call(const char* call, Function function, Arguments&&... arguments) {
    const Result failure = graphics_.Note(call);
    return Failed(failure) ? failure : (*real_.*function)(std::forward<Arguments>(arguments)...);
  }

  FakeGraphics& graphics_;
  std::unique_ptr<Device> real_;
  Caps caps_;
  PresentParameters parameters_;
};

}  // namespace

Result ResetAsReal(FakeGraphics& graphics, PresentParameters& parameters,
                   const std::function<Result(PresentParameters&)>& apply) {
  if (graphics.status == Result::kDeviceLost) return Result::kDeviceLost;
  PresentParameters plain = parameters;
  plain.format = Format::kUnknown;
  plain.multisampleType = 0;
  if (const Result result = apply(plain); Failed(result)) return result;

  parameters.width = plain.width;
  parameters.height = plain.height;
  if (parameters.format == Format::kUnknown) parameters.format = plain.format;
  graphics.status = Result::kOk;
  return Result::kOk;
}

std::unique_ptr<Device> WrapDevice(FakeGraphics& graphics, std::unique_ptr<Device> real, const Caps& caps,
                                   const PresentParameters& parameters) {
  return std::make_unique<FakeDevice>(graphics, std::move(real), caps, parameters);
}

}  // namespace support
