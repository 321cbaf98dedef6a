#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include "host/graphics/adapter.h"
#include "host/graphics/gldevice.h"
#include "host/graphics/gltexture.h"
#include "host/window/sdlvideo.h"
#include "host/window/windowsystem.h"

namespace host {
namespace {

constexpr Size kGameSizes[] = {{800, 600}, {1024, 768}};

std::string GlText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

/// Mesa's rasterisers that draw on the processor.
bool DrawsInSoftware() {
  const std::string renderer = GlText(GL_RENDERER);
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
         renderer.find("swrast") != std::string::npos;
}

/// What OpenGL 3.3 always offers, and what its limits and extensions add.
void ReadMasks(Caps& caps) {
  using namespace capsbits;
  constexpr GLint kMostTextureCoordinateSets = 8;
  // Position, normal and colour take an attribute each.
  constexpr GLint kOtherAttributes = 3;
  GLint attributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
  const bool mirrorOnce = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge") ||
                          epoxy_has_gl_extension("GL_EXT_texture_mirror_clamp");
  const bool anisotropy = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
                          epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
  const bool hardware = !DrawsInSoftware();

  caps.masks.stretchFilter = kShrinkNearest | kShrinkLinear | kGrowNearest | kGrowLinear;
  caps.masks.textureAddress = kWrap | kMirror | kClamp | kBorder | kIndependentUV | (mirrorOnce ? kMirrorOnce : 0);
  caps.masks.primitive = kMaskDepth | kCullNone | kCullClockwise | kCullCounterClockwise | kColourWriteMask |
                         kClipsTransformedVertices | kBlendOperations | kIndependentWriteMasks | kSeparateAlphaBlend |
                         kTargetsOfIndependentDepths | kTargetsBlendAfterShading;
  caps.masks.raster = kDither | kDepthTest | kMipmapBias | (anisotropy ? kAnisotropy : 0) | kPerspectiveColour |
                      kScissorTest | kSlopeScaledDepthBias | kDepthBias | kMultisampleToggle;
  caps.masks.device = kTransformedVertices | kDrawsAfterPresent | kHardwareTransform |
                      (hardware ? kTexturesInVideoMemory | kHardwareRasterisation : 0);
  caps.masks.vertexFormat =
      static_cast<uint32_t>(std::clamp(attributes - kOtherAttributes, 0, kMostTextureCoordinateSets));
}

Caps ReadCaps() {
  GLint textureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
  Caps caps;
  caps.hardwareTransform = true;
  caps.alphaTest = true;
  caps.dynamicTextures = true;
  caps.maxTextureWidth = textureSize;
  caps.maxTextureHeight = textureSize;
  caps.maxSimultaneousTextures = 4;
  caps.maxPrimitiveCount = 1 << 20;
  caps.pixelShaderVersion = PixelShaderVersion(3, 0);
  caps.vertexShaderVersion = VertexShaderVersion(3, 0);
  caps.presentIntervals = {PresentInterval::kImmediate, PresentInterval::kOne};
  ReadMasks(caps);
  return caps;
}

/// The game's size with one side lengthened to the desktop's shape, cut to whole pixels as the engine does it.
Size InDesktopShape(Size game, const Rect& desktop) {
  return {std::max(game.width, desktop.width * game.height / desktop.height),
          std::max(game.height, desktop.height * game.width / desktop.width)};
}

class GlAdapter final : public Adapter {
 public:
  /// Asks the current context.
  GlAdapter() : identifier_{GlText(GL_RENDERER), GlText(GL_VERSION), GlText(GL_VENDOR)}, caps_(ReadCaps()) {}

  AdapterIdentifier Identifier() const override { return identifier_; }
  int MonitorIndex() const override { return Use<WindowSystem>().CurrentMonitorIndex(); }

  DisplayMode DesktopMode() const override {
    const Monitor monitor = Use<WindowSystem>().CurrentMonitor();
    return {monitor.bounds.width, monitor.bounds.height, monitor.refreshRate, Format::kX8R8G8B8};
  }

  std::vector<DisplayMode> Modes() const override {
    const DisplayMode desktop = DesktopMode();
    std::vector<DisplayMode> modes = {desktop};
    const auto add = [&](Size size) {
      const DisplayMode mode = {size.width, size.height, desktop.refreshRate, desktop.format};
      if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
    };
    const std::vector<Monitor> monitors = Use<WindowSystem>().Monitors();
    for (const Size game : kGameSizes) {
      add(game);
      for (const Monitor& monitor : monitors) {
        if (monitor.bounds.width > 0 && monitor.bounds.height > 0) add(InDesktopShape(game, monitor.bounds));
      }
    }
    return modes;
  }

  Result GetCaps(DeviceType type, Caps& caps) const override {
    if (type != DeviceType::kHardware) return Result::kNotAvailable;
    caps = caps_;
    return Result::kOk;
  }

  bool SupportsBackBuffer(DeviceType type, Format displayFormat, Format backBuffer, bool) const override {
    return Runs(type, displayFormat) && backBuffer == Format::kX8R8G8B8;
  }

  bool SupportsFormat(DeviceType type, Format displayFormat, FormatUse use, Format format) const override {
    return Runs(type, displayFormat) &&
           (use == FormatUse::kDepthStencil ? IsDepthFormat(format) : GlTexture::Supports(format));
  }

  bool DepthMatches(DeviceType type, Format displayFormat, Format backBuffer, Format depth) const override {
    return SupportsBackBuffer(type, displayFormat, backBuffer, true) && IsDepthFormat(depth);
  }

  int MultisampleQualities(DeviceType type, Format, bool, int multisampleType) const override {
    return type == DeviceType::kHardware && multisampleType == 0 ? 1 : 0;
  }

  Result CreateDevice(DeviceType type, Window& window, PresentParameters& parameters,
                      std::unique_ptr<Device>& device) override {
    std::unique_ptr<Surface> surface = type == DeviceType::kHardware ? window.CreateSurface() : nullptr;
    if (!surface) return Result::kNotAvailable;
    auto created = std::make_unique<GlDevice>(window, std::move(surface), caps_);
    const Result result = created->Reset(parameters);
    if (Succeeded(result)) device = std::move(created);
    return result;
  }

 private:
  static bool Runs(DeviceType type, Format displayFormat) {
    return type == DeviceType::kHardware && displayFormat == Format::kX8R8G8B8;
  }

  static bool IsDepthFormat(Format format) { return format == Format::kD16 || format == Format::kD24X8; }

  AdapterIdentifier identifier_;
  Caps caps_;
};

class GlGraphics final : public Graphics {
 public:
  GlGraphics() {
    if (const std::unique_ptr<Surface> probe = CreateHiddenSurface()) adapter_.emplace();
  }

  std::vector<Adapter*> Adapters() override {
    if (!adapter_) return {};
    return {&*adapter_};
  }

  std::string Shortfall() override {
    const std::string reason = adapter_ ? std::string() : MissingOpenGlReason();
    if (reason.empty()) return {};
    if (const std::string offered = OfferedOpenGlVersion(); !offered.empty()) {
      return "This game needs OpenGL 3.3, which the graphics driver of this machine does not offer: it offers OpenGL " +
             offered + " (" + reason + "). A newer driver for the graphics card may offer it.";
    }
    return "This game needs OpenGL 3.3, and this machine gives no OpenGL at all: its graphics driver could not be "
           "loaded, or the display offers none (" +
           reason + "). Installing the graphics driver again may mend it.";
  }

 private:
  std::optional<GlAdapter> adapter_;
};

}  // namespace

Graphics& Graphics::Native() {
  static GlGraphics graphics;
  return graphics;
}

}  // namespace host
