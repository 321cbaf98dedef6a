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
#include "host/system/closer.h"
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
  std::vector<opj_image_cmptparm_t> components(3);
  for (size_t i = 0; i < components.size(); ++i) {
    components[i].dx = components[i].dy = i == 0 ? 1 : kind.chromaStep;
    components[i].w = (kind.width + components[i].dx - 1) / components[i].dx;
    components[i].h = (kind.height + components[i].dy - 1) / components[i].dy;
    components[i].prec = kind.precision;
  }
  const bool ycc = kind.chromaStep > 1;
  const std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>> image(
      opj_image_create(components.size(), components.data(), ycc ? OPJ_CLRSPC_SYCC : OPJ_CLRSPC_SRGB));
  image->x1 = kind.width;
  image->y1 = kind.height;
  for (size_t i = 0; i < components.size(); ++i) {
    const opj_image_cmptparm_t& component = components[i];
    for (OPJ_UINT32 y = 0; y < component.h; ++y) {
      for (OPJ_UINT32 x = 0; x < component.w; ++x) {
        image->comps[i].data[y * component.w + x] =
            SampleAt(static_cast<int>(i), x * component.dx, y * component.dy, kind.precision);
      }
    }
  }
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.irreversible = 1;
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = kind.compression;
  parameters.cp_disto_alloc = 1;
  parameters.tcp_mct = ycc || !kind.colourTransform ? 0 : 1;
  if (kind.tileSide > 0) {
    parameters.tile_size_on = OPJ_TRUE;
    parameters.cp_tdx = parameters.cp_tdy = kind.tileSide;
  }
  const std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>> codec(opj_create_compress(OPJ_CODEC_J2K));
  const std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>> stream(
      opj_stream_create_default_file_stream(file.c_str(), /*p_is_input=*/OPJ_FALSE));
  Require(codec && stream && opj_setup_encoder(codec.get(), &parameters, image.get()) &&
              opj_start_compress(codec.get(), image.get(), stream.get()) && opj_encode(codec.get(), stream.get()) &&
              opj_end_compress(codec.get(), stream.get()),
          "encode a JPEG 2000 picture");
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

}  // namespace bench
