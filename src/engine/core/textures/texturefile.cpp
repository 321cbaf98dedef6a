#include "engine/core/textures/texturefile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/assets/assetname.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filekind.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/texture.h"
#include "engine/core/textures/texturedata.h"

namespace FH50 {
namespace {

struct Extension {
  std::string_view text;
  ImageFormat format;
};

/// In the order in which they are tried.
constexpr Extension kExtensions[] = {{".pvr", ImageFormat::kPvr},
                                     {".jpg", ImageFormat::kJpeg},
                                     {".png", ImageFormat::kPng},
                                     {".jp2", ImageFormat::kJpeg2000}};

/// A load in progress. It works on a copy of the flags, so that the slow part needs no lock.
struct LoadRequest {
  TString name;
  TString maskName;
  TextureFlags flags;
  bool hasMask = false;
  bool noAlpha = false;
  TString file;
  TString maskFile;
};

/// The name from its first '?' on.
std::string_view OptionTextOf(const TString& name) {
  const std::string_view text = name.View();
  return text.substr(std::min(text.find('?'), text.size()));
}

/// Options are found as substrings, so the order of the tests matters: "noalpha" contains "alpha".
void ApplyOptions(LoadRequest& request) {
  const std::string_view options = OptionTextOf(request.name);
  const auto has = [&](std::string_view word) { return options.find(word) != std::string_view::npos; };
  TextureFlags& flags = request.flags;

  flags.scratch |= has("slow") || has("simple");
  flags.noRotate |= has("norotate");
  flags.mipmaps |= has("mipmap");
  request.noAlpha = has("noalpha");
  if (has("alpha")) {
    flags.alpha = !request.noAlpha;
    flags.alphaFromFile = false;
  }
  if (constexpr std::string_view kMask = "mask="; has(kMask)) {
    const std::string_view rest = options.substr(options.find(kMask) + kMask.size());
    request.maskName = rest.substr(0, rest.find_first_of(",?"));
    request.hasMask = flags.alpha = true;
    flags.alphaFromFile = false;
  }
}

bool FindFiles(LoadRequest& request) {
  request.file = FindTextureFile(StripAssetOptions(request.name));
  if (request.file.IsEmpty()) return false;
  if (request.hasMask) {
    request.maskFile = FindTextureFile(StripAssetOptions(request.maskName));
    return request.maskFile.HasText();
  }
  if (ImageFormatOf(request.file) == ImageFormat::kJpeg) {
    const TString companion = request.file.Substring(0, request.file.FindLastChar('.')) + ".mask.png";
    if (TFile::Exists(companion)) {
      request.maskFile = companion;
      request.hasMask = true;
      request.flags.alpha |= !request.noAlpha;
    }
  }
  return true;
}

/// The longest side that a picture may have: a drawn texture's, unless it may become a mere source of pixels.
int LargestSideFor(const TextureFlags& flags) {
  return flags.scratch || GetSettingBool("autoslow") ? kAnySide : MaxTextureSize;
}

/// Each reader names the file and why it cannot be read in one line.
Image Decode(const TString& file, int largestSide) {
  switch (ImageFormatOf(file)) {
    case ImageFormat::kPng: return ReadPngImage(file, largestSide);
    case ImageFormat::kJpeg: return ReadJpegImage(file, largestSide);
    case ImageFormat::kJpeg2000: return ReadJpeg2000Image(file, largestSide);
    default: break;
  }
  LogFormat("ERROR: the picture %s cannot be read", file);
  return {};
}

bool MergeMask(const LoadRequest& request, Image& image) {
  // A mask of another format is no error, but has no pixels.
  const ImageFormat format = ImageFormatOf(request.maskFile);
  const bool readable = format == ImageFormat::kPng || format == ImageFormat::kJpeg;
  const Image mask = readable ? Decode(request.maskFile, LargestSideFor(request.flags)) : Image();
  if (readable && !mask) return false;

  const int width = std::min(image.GetWidth(), mask.GetWidth());
  const int height = std::min(image.GetHeight(), mask.GetHeight());
  for (int y = 0; y < height; ++y) {
    TColor32* pixels = image.Row(y);
    const TColor32* opacity = mask.Row(y);
    for (int x = 0; x < width; ++x) pixels[x].SetA(opacity[x].GetR());
  }
  if (mask.GetWidth() != image.GetWidth() || mask.GetHeight() != image.GetHeight()) {
    LogFormat("ERROR: Attempting to merge two textures that don't have identical dimensions! [%s][%s]", request.name,
              request.maskName);
  }
  return true;
}

bool AdmitSize(const Image& image, TextureFlags& flags) {
  if (flags.scratch || std::max(image.GetWidth(), image.GetHeight()) <= MaxTextureSize) return true;
  flags.scratch = GetSettingBool("autoslow");
  return flags.scratch;
}

/// True also when the device cannot make the texture.
bool Upload(const LoadRequest& request, Image image, TTextureData& data) {
  const TMutexLock lock(TRenderer::Instance().GetMutex());
  data.flags = request.flags;
  data.maskName = request.maskFile;
  // A texture that the device cannot make keeps its size, so that layouts keep their shape, and draws nothing until
  // a reset of the device makes it, from its file or from the pixels kept.
  if (data.Create(image.GetWidth(), image.GetHeight(), /*clear=*/false)) {
    // This is refused while the device is lost or being reset, and then the texture is filled afterwards.
    data.SetPixels(image);
  } else {
    LogFormat("ERROR: the device cannot make the texture %s of %dx%d", request.file, image.GetWidth(),
              image.GetHeight());
  }
  if (data.flags.keepPixels) data.keptPixels = std::move(image);
  return true;
}

}  // namespace

ImageFormat ImageFormatOf(const TString& fileName) {
  const TString extension = "." + ExtensionOfName(fileName);
  for (const Extension& known : kExtensions) {
    if (extension.View() == known.text) return known.format;
  }
  return ImageFormat::kUnknown;
}

TString FindTextureFile(const TString& name) {
  const TString baseName = StripAssetOptions(name);
  if (AssetFileExists(baseName)) return ImageFormatOf(baseName) == ImageFormat::kUnknown ? TString() : name;
  for (const Extension& extension : kExtensions) {
    if (AssetFileExists(baseName, extension.text)) return baseName + extension.text + OptionTextOf(name);
  }
  return {};
}

TString WhyNoPicture(const TString& name) {
  const TString file = StripAssetOptions(FindTextureFile(name));
  if (file.IsEmpty()) return "is missing";
  const FileKind kind = KindOfFile(file);
  const auto is = [kind](FileKind expected, const char* notIt) {
    return kind == expected ? TString() : TString(notIt);
  };
  switch (ImageFormatOf(file)) {
    case ImageFormat::kPng: return is(FileKind::kPng, "is no PNG picture");
    case ImageFormat::kJpeg: return is(FileKind::kJpeg, "is no JPEG picture");
    case ImageFormat::kJpeg2000: return is(FileKind::kJpeg2000, "is no JPEG 2000 picture");
    case ImageFormat::kPvr: return {};
    case ImageFormat::kUnknown: break;
  }
  return "is no picture";
}

bool LoadTextureData(TTextureData& data) {
  LoadRequest request;
  request.name = data.name;
  request.maskName = data.maskName;
  request.flags = data.flags;
  request.hasMask = data.maskName.HasText();
  ApplyOptions(request);
  if (!FindFiles(request)) return false;

  const ImageFormat format = ImageFormatOf(request.file);
  if (format == ImageFormat::kPvr) return data.LoadPvr(request.file, request.maskFile);
  Image image = Decode(request.file, LargestSideFor(request.flags));
  if (!image) return false;
  if (request.flags.alphaFromFile && format != ImageFormat::kJpeg) request.flags.alpha = image.hasAlpha;
  // JPEG 2000 is too slow to decode again after every reset.
  request.flags.keepPixels |= format == ImageFormat::kJpeg2000;

  if (request.hasMask && !MergeMask(request, image)) return false;
  return AdmitSize(image, request.flags) && Upload(request, std::move(image), data);
}

}  // namespace FH50
