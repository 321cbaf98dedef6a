#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "floor/decoders.h"
#include "support/pictures.h"
#include "support/tempfolder.h"

namespace bench {
namespace {

constexpr int kDecodes = 10;
/// What a picture of the game's is compressed by: lossy, as pictures are shipped.
constexpr float kCompression = 20;

/// How a picture's samples are laid out and coded.
struct Jpeg2000Kind {
  const char* name;
  OPJ_UINT32 precision;
  /// The step of the second and third components; luma and chroma when it is above 1.
  OPJ_UINT32 chromaStep;
  OPJ_UINT32 width = 2048;
  OPJ_UINT32 height = 2048;
  /// The side of the square tiles, or 0 for one tile of the whole picture.
  int tileSide = 0;
  float compression = kCompression;
  bool colourTransform = true;
};

/// Soft waves with a little noise, as in a painted scene, at full range for components of `precision` bits.
int SampleAt(int component, int x, int y, OPJ_UINT32 precision) {
  const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) >> 28;
  const double waves[] = {std::sin(x / 37.0) * std::cos(y / 53.0), std::sin((x + y) / 71.0),
                          std::cos(x / 23.0 + y / 91.0)};
  const double byte = std::clamp(128 + 100 * waves[component] + static_cast<double>(hash) - 8, 0.0, 255.0);
  return static_cast<int>(byte * ((1 << precision) - 1) / 255);
}

/// Encodes the picture with the library itself, into `file`.
void WriteJpeg2000(const Jpeg2000Kind& kind, const std::filesystem::path& file) {
  const support::Jpeg2000Coding coding{.width = static_cast<int>(kind.width),
                                       .height = static_cast<int>(kind.height),
                                       .precision = static_cast<int>(kind.precision),
                                       .chromaStep = static_cast<int>(kind.chromaStep),
                                       .tileSide = kind.tileSide,
                                       .compression = kind.compression,
                                       .colourTransform = kind.colourTransform};
  const auto sample = [&kind](int component, int x, int y) { return SampleAt(component, x, y, kind.precision); };
  Require(support::WriteLossyJpeg2000(coding, sample, file), "encode a JPEG 2000 picture");
}

}  // namespace

Figures Jpeg2000() {
  // Besides the game's own kinds, two as outside encoders often write them: small tiles, and each component in the
  // 9-7 wavelet without the colour transform, lightly compressed.
  const Jpeg2000Kind kinds[] = {
      {"rgb", 8, 1},
      {"subsampled", 8, 2},
      {"4 bits", 4, 1},
      {.name = "tiles", .precision = 8, .chromaStep = 1, .height = 1536, .tileSide = 64},
      {.name = "9-7", .precision = 8, .chromaStep = 1, .compression = 4, .colourTransform = false},
  };
  support::TempFolder folder;
  FH50::SetFileFolders({(folder / "user").string(), (folder / "common").string(), (folder / "desktop").string()});
  std::vector<Figures> figures;
  for (const Jpeg2000Kind& kind : kinds) {
    const std::string name = std::string(kind.name) + ".j2k";
    std::filesystem::create_directories(folder / "user");
    WriteJpeg2000(kind, folder / "user" / name);
    const auto read = [&] { Require(static_cast<bool>(FH50::ReadJpeg2000Image("user:" + name)), "read a picture"); };
    const auto decode = [&] { Require(Decode(folder / "user" / name), "decode a picture"); };
    figures.push_back(Compare(
        kDecodes, [&] { return Time(read); }, [&] { return Time(decode); }));
  }
  FH50::SetFileFolders({});
  std::string more;
  for (size_t i = 1; i < figures.size(); ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%s%s %.2f / %.2f = %.2f", more.empty() ? "" : "; ", kinds[i].name,
                  figures[i].engine, figures[i].floor, figures[i].engine / figures[i].floor);
    more += line;
  }
  figures.front().more = more;
  return figures.front();
}

Figures Jpeg() {
  constexpr int kSide = 2048;
  constexpr int kQuality = 90;
  const auto paint = [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(SampleAt(0, x, y, 8)) << 16 |
           static_cast<uint32_t>(SampleAt(1, x, y, 8)) << 8 | static_cast<uint32_t>(SampleAt(2, x, y, 8));
  };
  const struct {
    const char* name;
    support::JpegKind kind;
  } kinds[] = {{"baseline", support::JpegKind::kBaseline}, {"progressive", support::JpegKind::kProgressive}};
  support::TempFolder folder;
  FH50::SetFileFolders({(folder / "user").string(), (folder / "common").string(), (folder / "desktop").string()});
  std::vector<Figures> figures;
  for (const auto& [name, kind] : kinds) {
    const std::string file = std::string(name) + ".jpg";
    support::WriteFile(folder / "user" / file, support::EncodeJpeg(kSide, kSide, paint, kind, kQuality));
    const auto read = [&] { Require(static_cast<bool>(FH50::ReadJpegImage("user:" + file)), "read a picture"); };
    const auto decode = [&] { Require(Decode(folder / "user" / file), "decode a picture"); };
    figures.push_back(Compare(
        kDecodes, [&] { return Time(read); }, [&] { return Time(decode); }));
  }
  FH50::SetFileFolders({});
  char more[80];
  std::snprintf(more, sizeof more, "%s %.2f / %.2f = %.2f", kinds[1].name, figures[1].engine, figures[1].floor,
                figures[1].engine / figures[1].floor);
  figures.front().more = more;
  return figures.front();
}

}  // namespace bench
