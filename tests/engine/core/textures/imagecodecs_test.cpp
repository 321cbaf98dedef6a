#include "engine/core/textures/codecs/imagecodecs.h"

#include <gmock/gmock.h>
#include <openjpeg.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>

// It needs <cstdio> before it.
#include <jpeglib.h>

#include "support/faultydisk.h"
#include "support/filefixture.h"
#include "support/memory.h"
#include "support/pictures.h"

namespace FH50 {
namespace {

using support::ColourDistance;
using support::Coordinates;
using testing::HasSubstr;

constexpr int kSide = 9;

struct PngCase {
  const char* name;
  int colourType;
  int depth;
  std::vector<png_byte> samples;  ///< Of every pixel, each in bytes of its own.
  uint32_t expected;
  bool hasAlpha = false;
  bool transparencyChunk = false;
  double gamma = 0;
  /// The colour that a transparency chunk of a picture without a palette makes transparent.
  png_color_16 key{.index = 0, .red = 1, .green = 2, .blue = 3, .gray = 0};
};

std::string EncodePngAs(const PngCase& format, int interlace) {
  return support::WritePng([&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, kSide, kSide, format.depth, format.colourType, interlace, 0, 0);
    const png_color palette[] = {{0, 0, 0}, {0x10, 0x20, 0x30}};
    const png_byte paletteAlpha[] = {0xFF, 0x40};
    if (format.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    if (format.transparencyChunk) png_set_tRNS(png, info, paletteAlpha, 2, &format.key);
    if (format.gamma != 0) png_set_gAMA(png, info, format.gamma);
    png_write_info(png, info);
    png_set_packing(png);

    std::vector<png_byte> row;
    for (int x = 0; x < kSide; ++x) row.insert(row.end(), format.samples.begin(), format.samples.end());
    std::vector<png_bytep> rows(kSide, row.data());
    png_write_image(png, rows.data());
  });
}

struct Jpeg2000Case {
  const char* name;
  OPJ_CODEC_FORMAT container;
  OPJ_UINT32 precision;
  std::vector<int> samples;  ///< One for each component.
  uint32_t expected;
  OPJ_UINT32 lastComponentStep = 1;
  OPJ_UINT32 width = kSide;
  OPJ_UINT32 height = kSide;
  /// Of the square tiles; none for one tile of the whole picture.
  int tileSide = 0;
  bool isSigned = false;
};

std::string EncodeJpeg2000(const Jpeg2000Case& format, const std::filesystem::path& scratchFile) {
  std::vector<opj_image_cmptparm_t> components(format.samples.size());
  for (opj_image_cmptparm_t& component : components) {
    component.dx = component.dy = &component == &components.back() ? format.lastComponentStep : 1;
    component.w = (format.width + component.dx - 1) / component.dx;
    component.h = (format.height + component.dy - 1) / component.dy;
    component.prec = format.precision;
    component.sgnd = format.isSigned;
  }
  opj_image_t* image =
      opj_image_create(components.size(), components.data(), components.size() < 3 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
  image->x1 = format.width;
  image->y1 = format.height;
  for (size_t i = 0; i < components.size(); ++i) {
    std::fill_n(image->comps[i].data, components[i].w * components[i].h, format.samples[i]);
  }
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.numresolution = 2;
  parameters.tcp_mct = 0;
  parameters.tile_size_on = format.tileSide > 0;
  parameters.cp_tdx = parameters.cp_tdy = format.tileSide;
  opj_codec_t* codec = opj_create_compress(format.container);
  opj_stream_t* stream = opj_stream_create_default_file_stream(scratchFile.c_str(), OPJ_FALSE);
  EXPECT_TRUE(opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
              opj_encode(codec, stream) && opj_end_compress(codec, stream));
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  return support::ReadFile(scratchFile);
}

/// The largest error of any channel of any pixel.
int DistanceFrom(const Image& image, const support::Painter& paint) {
  int distance = image ? 0 : 256;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      distance = std::max(distance, ColourDistance(image.Row(y)[x].argb, paint(x, y)));
    }
  }
  return distance;
}

/// The pixels that the library gives by itself, blue, green, red and a fourth byte, with its warnings unsaid.
std::vector<uint32_t> LibrarysOwnJpegPixels(const std::string& bytes) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct codec{.err = jpeg_std_error(&errors)};
  errors.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&codec, TRUE);
  codec.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&codec);
  std::vector<uint32_t> pixels(size_t{codec.output_width} * codec.output_height);
  while (codec.output_scanline < codec.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[size_t{codec.output_width} * codec.output_scanline]);
    jpeg_read_scanlines(&codec, &row, 1);
  }
  jpeg_destroy_decompress(&codec);
  return pixels;
}

class ImageCodecs : public support::FileFixture {
 protected:
  using Reader = Image (*)(const TString&, int);

  Image Read(Reader reader, const std::string& bytes) {
    WriteAsset("picture", bytes);
    return reader("picture", MaxTextureSize);
  }
};

TEST_F(ImageCodecs, EveryKindOfPngBecomesEnginePixels) {
  const PngCase cases[] = {
      {"grey 1", PNG_COLOR_TYPE_GRAY, 1, {1}, 0xFFFFFFFF},
      {"grey 2", PNG_COLOR_TYPE_GRAY, 2, {1}, 0xFF555555},
      {"grey 4", PNG_COLOR_TYPE_GRAY, 4, {3}, 0xFF333333},
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, {0x42}, 0xFF424242},
      {"grey 16", PNG_COLOR_TYPE_GRAY, 16, {0x42, 0xFF}, 0xFF424242},
      {"grey and alpha 8", PNG_COLOR_TYPE_GA, 8, {0x42, 0x80}, 0x80424242, true},
      {"grey and alpha 16", PNG_COLOR_TYPE_GA, 16, {0x42, 0, 0x80, 0}, 0x80424242, true},
      {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, {1}, 0xFF102030},
      {"palette 4 with transparency", PNG_COLOR_TYPE_PALETTE, 4, {1}, 0x40102030, true, true},
      {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, {1}, 0xFF102030},
      {"rgb 8", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}, 0xFF010203},
      {"rgb with a colour key", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}, 0x00010203, true, true},
      {"rgb 16 with a colour key",
       PNG_COLOR_TYPE_RGB,
       16,
       {1, 9, 2, 9, 3, 9},
       0x00010203,
       true,
       true,
       0,
       {.red = 0x109, .green = 0x209, .blue = 0x309}},
      // Only the key's full 16 bits count, not the 8 that are kept.
      {"rgb 16 near the key",
       PNG_COLOR_TYPE_RGB,
       16,
       {1, 9, 2, 9, 3, 8},
       0xFF010203,
       true,
       true,
       0,
       {.red = 0x109, .green = 0x209, .blue = 0x309}},
      {"grey with a colour key", PNG_COLOR_TYPE_GRAY, 8, {0x42}, 0x00424242, true, true, 0, {.gray = 0x42}},
      {"grey 16 with a colour key", PNG_COLOR_TYPE_GRAY, 16, {0x42, 0xFF}, 0x00424242, true, true, 0, {.gray = 0x42FF}},
      {"grey 2 with another colour key", PNG_COLOR_TYPE_GRAY, 2, {1}, 0xFF555555, true, true, 0, {.gray = 2}},
      {"rgb 16", PNG_COLOR_TYPE_RGB, 16, {1, 9, 2, 9, 3, 9}, 0xFF010203},
      {"rgba 8", PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4}, 0x04010203, true},
      {"rgba 16", PNG_COLOR_TYPE_RGBA, 16, {1, 9, 2, 9, 3, 9, 4, 9}, 0x04010203, true},
      {"linear gamma", PNG_COLOR_TYPE_RGB, 8, {0, 0x80, 0xFF}, 0xFF00BAFF, false, false, 1.0},
      {"linear gamma and a colour key",
       PNG_COLOR_TYPE_RGB,
       8,
       {0, 0x80, 0xFF},
       0x0000BAFF,
       true,
       true,
       1.0,
       {.red = 0, .green = 0x80, .blue = 0xFF}},
  };
  for (const PngCase& format : cases) {
    for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
      SCOPED_TRACE(testing::Message() << format.name << ", interlace " << interlace);
      const Image image = Read(ReadPngImage, EncodePngAs(format, interlace));
      EXPECT_EQ(DistanceFrom(image, support::Solid(format.expected)), 0);
      EXPECT_EQ(image.hasAlpha, format.hasAlpha);
    }
  }
}

TEST_F(ImageCodecs, EveryKindOfJpegIsRead) {
  using support::JpegKind;
  const auto grey = [](int x, int y) { return 0xFF000000 | 0x010101u * (x + y); };
  for (const JpegKind kind : {JpegKind::kBaseline, JpegKind::kProgressive, JpegKind::kGrey, JpegKind::kCmyk,
                              JpegKind::kAdobeCmyk, JpegKind::kYcck}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const support::Painter paint = kind == JpegKind::kGrey ? support::Painter(grey) : Coordinates;
    const Image image = Read(ReadJpegImage, support::EncodeJpeg(70, 50, paint, kind));
    EXPECT_EQ(image.GetWidth(), 70);
    EXPECT_EQ(image.GetHeight(), 50);
    EXPECT_LE(DistanceFrom(image, paint), 3);
  }
}

TEST_F(ImageCodecs, AJpegGivesTheLibrarysOwnPixelsAlsoWhereItsDataEnds) {
  constexpr int kWidth = 96;
  constexpr int kHeight = 80;
  for (const support::JpegKind kind : {support::JpegKind::kBaseline, support::JpegKind::kProgressive}) {
    const std::string whole = support::EncodeJpeg(kWidth, kHeight, Coordinates, kind);
    for (const size_t kept : {whole.size(), whole.size() * 2 / 3, whole.size() / 2}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << ", " << kept << " bytes");
      const std::string bytes = whole.substr(0, kept);
      const Image image = Read(ReadJpegImage, bytes);
      ASSERT_TRUE(image) << Log();
      const std::vector<uint32_t> expected = LibrarysOwnJpegPixels(bytes);
      int differing = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += image.Row(y)[x].argb != expected[y * kWidth + x];
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(ImageCodecs, AJpegOfMoreScansThanEncodersWriteIsRefused) {
  // Each repeat of the last scan refines coefficients that are refined already, which the library warns of and reads.
  const std::string progressive = support::EncodeJpeg(64, 48, Coordinates, support::JpegKind::kProgressive);
  const size_t lastScan = progressive.rfind("\xFF\xDA");
  const size_t end = progressive.rfind("\xFF\xD9");
  int written = 0;
  for (size_t at = progressive.find("\xFF\xDA"); at != std::string::npos; at = progressive.find("\xFF\xDA", at + 2)) {
    ++written;
  }
  const auto withScans = [&](int scans) {
    std::string bytes = progressive.substr(0, end);
    for (int scan = written; scan < scans; ++scan) bytes += progressive.substr(lastScan, end - lastScan);
    return bytes + progressive.substr(end);
  };
  WriteAsset("hundred.jpg", withScans(100));
  WriteAsset("more.jpg", withScans(101));
  EXPECT_TRUE(ReadJpegImage("hundred.jpg"));
  EXPECT_FALSE(ReadJpegImage("more.jpg"));
  EXPECT_THAT(Log(), HasSubstr("the picture more.jpg has more than 100 scans"));
  EXPECT_THAT(Log(), testing::Not(HasSubstr("hundred.jpg has more")));
}

TEST_F(ImageCodecs, EveryKindOfJpeg2000IsRead) {
  const Jpeg2000Case cases[] = {
      {"rgb in a container", OPJ_CODEC_JP2, 8, {1, 2, 3}, 0xFF010203},
      {"rgba as a code stream", OPJ_CODEC_J2K, 8, {1, 2, 3, 4}, 0x04010203},
      {"grey", OPJ_CODEC_J2K, 8, {0x42}, 0xFF424242},
      {"grey and opacity", OPJ_CODEC_JP2, 8, {0x42, 0x80}, 0x80424242},
      {"4 bits are scaled to the full range", OPJ_CODEC_JP2, 4, {15, 2, 3}, 0xFFFF2233},
      {"1 bit", OPJ_CODEC_J2K, 1, {1, 0, 1, 1}, 0xFFFF00FF},
      {"12 bits", OPJ_CODEC_JP2, 12, {0x123, 0x456, 0x789}, 0xFF124578},
      {"20 bits", OPJ_CODEC_J2K, 20, {0x12345, 0xFFFFF, 0}, 0xFF12FF00},
      {"signed", OPJ_CODEC_J2K, 8, {-127, -126, 127}, 0xFF0102FF, 1, kSide, kSide, 0, true},
      {"subsampled opacity", OPJ_CODEC_JP2, 8, {1, 2, 3, 4}, 0x04010203, 2},
  };
  for (const Jpeg2000Case& format : cases) {
    SCOPED_TRACE(format.name);
    const Image image = Read(ReadJpeg2000Image, EncodeJpeg2000(format, folder / "scratch"));
    EXPECT_EQ(image.GetWidth(), kSide);
    EXPECT_EQ(DistanceFrom(image, support::Solid(format.expected)), 0);
    EXPECT_EQ(image.hasAlpha, format.samples.size() % 2 == 0);
  }
}

TEST_F(ImageCodecs, AJpeg2000PictureInSmallTilesIsRead) {
  const Jpeg2000Case format{"", OPJ_CODEC_J2K, 8, {1, 2, 3}, 0xFF010203, 1, 2048, 1536, 32};
  const Image image = Read(ReadJpeg2000Image, EncodeJpeg2000(format, folder / "scratch"));
  EXPECT_EQ(image.GetHeight(), 1536);
  EXPECT_EQ(DistanceFrom(image, support::Solid(format.expected)), 0);
}

TEST_F(ImageCodecs, Jpeg2000InOtherColourSpacesLooksAsTheLibrarysOwnDecoderShowsIt) {
  // That decoder gives the first row and column of a picture whose chroma starts after them no chroma at all, where
  // the nearest samples serve here; they are left out of the comparison.
  for (const auto& [name, startsBetweenSamples] :
       {std::pair{"sycc.jp2", false}, std::pair{"subsampled.j2k", false}, std::pair{"offset.j2k", true},
        std::pair{"esycc.jp2", false}, std::pair{"cmyk.jp2", false}, std::pair{"rgb-subsampled.jp2", false},
        std::pair{"1-bit.jp2", false}, std::pair{"4-bit.jp2", false}, std::pair{"10-bit.j2k", false}}) {
    SCOPED_TRACE(name);
    const std::string base = std::filesystem::path(name).stem().string();
    WriteAsset(name, support::ReadFile(support::SourcePath("tests/outside/") / name));
    WriteAsset(base + ".png", support::ReadFile(support::SourcePath("tests/outside/") / (base + "-reference.png")));
    const Image image = ReadJpeg2000Image(name);
    const Image reference = ReadPngImage(base + ".png");
    ASSERT_TRUE(reference);
    const auto expected = [&](int x, int y) {
      const bool compared = !startsBetweenSamples || (x > 0 && y > 0);
      return (compared ? reference : image).Row(y)[x].argb;
    };
    EXPECT_LE(DistanceFrom(image, expected), 2);
    EXPECT_EQ(image.GetWidth(), reference.GetWidth());
  }
  EXPECT_THAT(Log(), testing::Not(HasSubstr("cannot be converted")));
  for (const auto& [name, space] :
       {std::pair{"unknown.jp2", "an unknown colour space"}, std::pair{"profile.jp2", "a colour profile"}}) {
    WriteAsset(name, support::ReadFile(support::SourcePath("tests/outside/") / name));
    EXPECT_TRUE(ReadJpeg2000Image(name)) << name;
    EXPECT_THAT(Log(), HasSubstr(std::string("picture ") + name + " has " + space + ", which cannot be converted"));
  }
}

/// How an outside encoder may have coded a picture in red, green and blue of 8 bits.
struct CodingCase {
  const char* name;
  int tileSide;
  bool colourTransform;
  float compression;
};

/// A picture of `format`, lossy, whose samples differ from pixel to pixel and from component to component.
std::string EncodeVaried(const CodingCase& format, int width, int height, const std::filesystem::path& scratchFile) {
  const support::Jpeg2000Coding coding{.width = width,
                                       .height = height,
                                       .tileSide = format.tileSide,
                                       .compression = format.compression,
                                       .colourTransform = format.colourTransform};
  const auto sample = [](int i, int x, int y) { return (x * (i + 1) + y * (3 - i) + x * y % 7) & 0xFF; };
  EXPECT_TRUE(support::WriteLossyJpeg2000(coding, sample, scratchFile));
  return support::ReadFile(scratchFile);
}

/// The library's own decode of a file of red, green and blue, as pixels.
std::vector<uint32_t> DecodeWithTheLibrary(const std::filesystem::path& file) {
  std::vector<uint32_t> pixels;
  opj_stream_t* stream = opj_stream_create_default_file_stream(file.c_str(), OPJ_TRUE);
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  opj_image_t* image = nullptr;
  if (opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) &&
      opj_decode(codec, stream, image) && opj_end_decompress(codec, stream)) {
    for (size_t i = 0; i < size_t{image->comps[0].w} * image->comps[0].h; ++i) {
      pixels.push_back(TColor32(image->comps[0].data[i], image->comps[1].data[i], image->comps[2].data[i], 0xFF).argb);
    }
  }
  opj_image_destroy(image);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  return pixels;
}

TEST_F(ImageCodecs, Jpeg2000InTilesOrWithoutTheColourTransformGivesTheLibrarysOwnSamples) {
  // The sides are no multiple of the tiles', so the last row and column of tiles are cut, and the picture is large
  // enough for its rows to be converted in bands.
  constexpr int kWidth = 1000;
  constexpr int kHeight = 600;
  const CodingCase cases[] = {
      {"tiles of 64", 64, true, 20},
      {"tiles of 64, each component alone", 64, false, 8},
      {"each component alone", 0, false, 4},
      {"one tile", 0, true, 20},
  };
  for (const CodingCase& format : cases) {
    SCOPED_TRACE(format.name);
    const Image image = Read(ReadJpeg2000Image, EncodeVaried(format, kWidth, kHeight, folder / "scratch"));
    const std::vector<uint32_t> expected = DecodeWithTheLibrary(folder / "scratch");
    ASSERT_EQ(expected.size(), size_t{kWidth} * kHeight);
    ASSERT_EQ(image.GetWidth(), kWidth);
    ASSERT_EQ(image.GetHeight(), kHeight);
    EXPECT_EQ(DistanceFrom(image, [&](int x, int y) { return expected[y * kWidth + x]; }), 0);
    EXPECT_FALSE(image.hasAlpha);
  }
}

TEST_F(ImageCodecs, ATruncatedJpegLoadsAsFarAsItGoes) {
  const std::string bytes = support::EncodeJpeg(128, 128, Coordinates);
  const Image image = Read(ReadJpegImage, bytes.substr(0, bytes.size() * 2 / 3));
  ASSERT_EQ(image.GetHeight(), 128);
  EXPECT_LE(ColourDistance(image.Row(5)[100].argb, Coordinates(100, 5)), 3);
  EXPECT_THAT(Log(), HasSubstr("Premature end of JPEG file"));
}

TEST_F(ImageCodecs, DamagedFilesFail) {
  const std::string png = support::EncodePng(64, 64, Coordinates);
  const std::string jpeg2000 = EncodeJpeg2000({"", OPJ_CODEC_JP2, 8, {1, 2, 3}, 0}, folder / "scratch");
  for (const auto reader : {ReadPngImage, ReadJpegImage, ReadJpeg2000Image}) {
    EXPECT_FALSE(reader("absent", MaxTextureSize));
    for (const std::string& bytes :
         {std::string(), std::string("no picture at all"), png.substr(0, png.size() / 2), jpeg2000.substr(0, 100)}) {
      EXPECT_FALSE(Read(reader, bytes));
    }
  }
  EXPECT_THAT(Log(), HasSubstr("Empty input file"));
  EXPECT_FALSE(Read(ReadPngImage, "\x89"));
  for (const char* reason :
       {"it holds only 0 bytes, too few for a signature", "it holds only 1 byte, too few for a signature",
        "Not a PNG file", "its IDAT chunk at byte 46 claims 135 bytes, more than the 48 that follow"}) {
    EXPECT_THAT(Log(), HasSubstr(std::string("the picture picture cannot be read as PNG: ") + reason));
  }
}

TEST_F(ImageCodecs, AJpegIsNamedWithTheLibrarysReasonInOneLine) {
  const std::string baseline = support::EncodeJpeg(64, 48, Coordinates);
  const std::string inks = support::EncodeJpeg(64, 48, Coordinates, support::JpegKind::kAdobeCmyk);
  const auto patched = [](std::string bytes, const std::string& marker, const std::string& with) {
    return bytes.replace(bytes.find(marker), with.size(), with);
  };
  const auto strayBefore = [](std::string bytes, const std::string& marker, const std::string& stray) {
    return bytes.insert(bytes.rfind(marker), stray);
  };
  const struct {
    std::string bytes;
    bool isRead;
    const char* line;
  } cases[] = {
      // A lossless frame, which the library does not decode.
      {patched(baseline, "\xFF\xC0", "\xFF\xC3"), false,
       "ERROR: the picture picture cannot be read as JPEG: Unsupported JPEG process: SOF type 0xc3"},
      // A Huffman table of a damaged picture in inks that claims more codes than a table holds.
      {patched(inks, "\xFF\xC4", "\xFF\xC4\0\x1F\0" + std::string(16, '\xFF')), false,
       "ERROR: the picture picture cannot be read as JPEG: Bogus Huffman table definition"},
      {"", false, "ERROR: the picture picture cannot be read as JPEG: Empty input file"},
      {baseline.substr(0, baseline.size() / 2), true,
       "Warning: the picture picture is damaged: Premature end of JPEG file"},
      // Stray bytes before two markers: the first is named, and the other counted.
      {strayBefore(strayBefore(baseline, "\xFF\xDA", "\1"), "\xFF\xC4", "\1\2\3"), true,
       "Warning: the picture picture is damaged: Corrupt JPEG data: 3 extraneous bytes before marker 0xc4 (and 1 more "
       "warning)\r\n"},
  };
  for (const auto& [bytes, isRead, line] : cases) {
    SCOPED_TRACE(line);
    const size_t logged = Log().size();
    EXPECT_EQ(static_cast<bool>(Read(ReadJpegImage, bytes)), isRead);
    const std::string log = Log().substr(logged);
    EXPECT_THAT(log, HasSubstr(line));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

TEST_F(ImageCodecs, AJpeg2000PictureThatCannotBeReadIsNamedWithWhatIsWrong) {
  const std::string stream = EncodeJpeg2000({"", OPJ_CODEC_J2K, 8, {1, 2, 3}, 0}, folder / "scratch");
  const std::string container = EncodeJpeg2000({"", OPJ_CODEC_JP2, 8, {1, 2, 3}, 0}, folder / "scratch");
  const auto patched = [](std::string bytes, size_t offset, char value) {
    bytes.at(offset) = value;
    return bytes;
  };
  // The size marker follows the start at once; a component's precision is its 43rd byte, less one.
  constexpr size_t kFirstPrecision = 42;
  // After the coding style marker's head, its flags, progression order, layers and transform.
  const size_t levels = stream.find("\xFF\x52") + 9;
  // After the tile-part marker's head and the tile's number.
  const size_t tilePartLength = stream.find("\xFF\x90") + 6;
  const std::pair<std::string, const char*> cases[] = {
      {patched(stream, levels, 33), "numresolutions : 34"},
      {patched(patched(patched(stream, tilePartLength + 2, 0), tilePartLength + 1, 0), tilePartLength + 3, 12),
       "Psot=12"},
      {patched(stream, kFirstPrecision, 37), "prec=38"},
      {patched(container, 15, 5), "its box at byte 12 claims a length of 5, shorter than its own head"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    const size_t logged = Log().size();
    EXPECT_FALSE(Read(ReadJpeg2000Image, bytes));
    EXPECT_THAT(Log().substr(logged), HasSubstr("ERROR: the picture picture cannot be read as JPEG 2000: "));
    EXPECT_THAT(Log().substr(logged), HasSubstr(reason));
  }
}

/// Writes `numbers` in turn from `offset` on, as a file header has them: four bytes each, the high one first.
void WriteBigEndian(std::string& bytes, size_t offset, std::initializer_list<uint32_t> numbers) {
  for (const uint32_t number : numbers) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes[offset++] = static_cast<char>(number >> shift);
  }
}

/// The picture with a chunk put in after its header. The chunk claims `claimed` bytes, or else as many as it holds.
std::string WithChunk(const std::string& png, const std::string& type, const std::string& data,
                      std::optional<uint32_t> claimed = std::nullopt) {
  constexpr size_t kAfterHeader = 33;  // The signature and the header chunk.
  std::string chunk(4, '\0');
  WriteBigEndian(chunk, 0, {claimed.value_or(static_cast<uint32_t>(data.size()))});
  chunk += type + data + std::string(4, '\0');
  const auto* typed = reinterpret_cast<const Bytef*>(chunk.data()) + 4;
  WriteBigEndian(chunk, chunk.size() - 4, {static_cast<uint32_t>(crc32(0, typed, type.size() + data.size()))});
  return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

TEST_F(ImageCodecs, AHeaderThatClaimsMoreThanATextureCanHoldCostsNoMemoryForIt) {
  // Its data fills 160 by 120 pixels. Without a look at the claim, the library would reserve the coefficients of the
  // whole progressive picture, 384 MB, and then the reader 512 MB for its pixels, before the data ran out.
  const std::string progressiveJpeg = support::ReadFile(support::SourcePath("tests/outside/claims-16000x8000.jpg"));
  std::string png = support::EncodePng(8, 8, Coordinates);
  constexpr size_t kPngHeader = 12;  // After the signature and the header's length: its type, its fields, its CRC.
  WriteBigEndian(png, kPngHeader + 4, {16000, 8000});
  WriteBigEndian(png, kPngHeader + 17,
                 {static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data()) + kPngHeader, 17))});
  const std::string jpeg2000 = EncodeJpeg2000({"", OPJ_CODEC_J2K, 8, {1, 2, 3}, 0}, folder / "scratch");
  // The picture's size, its origin and the size of its one tile.
  std::string codeStream = jpeg2000;
  WriteBigEndian(codeStream, 8, {16000, 8000, 0, 0, 16000, 8000});
  // A picture of the largest size in 32768 tiles, whose coding settings the library would reserve as it read the
  // header.
  std::string tiles = jpeg2000;
  WriteBigEndian(tiles, 8, {2048, 2048, 0, 0, 16, 8});
  // Five components of the largest size, one more than any picture shows.
  std::string components = EncodeJpeg2000({"", OPJ_CODEC_J2K, 8, {1, 2, 3, 4, 5}, 0}, folder / "scratch");
  WriteBigEndian(components, 8, {2048, 2048, 0, 0, 2048, 2048});
  // A few hundred bytes whose frame header claims a picture that a texture, or a mere source of pixels, can hold: its
  // blocks need more bytes than follow, and reading it would cost its pixels and a pass over every block.
  const auto claiming = [](std::string jpeg, const char* frameMarker, uint16_t width, uint16_t height) {
    const char sides[] = {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
                          static_cast<char>(width)};
    return jpeg.replace(jpeg.find(frameMarker) + 5, sizeof sides, sides, sizeof sides);
  };
  const std::string baselineJpeg = support::EncodeJpeg(8, 8, Coordinates);
  // In arithmetic coding a plain area takes no bytes, so that only the markers between the restart intervals weigh:
  // one for each of its units of 16 by 16 pixels but the last.
  const std::string arithmeticJpeg =
      support::ReadFile(support::SourcePath("tests/fuzz/inputs/jpeg/seed-arithmetic.jpg"));
  std::string restartsJpeg = claiming(arithmeticJpeg, "\xFF\xC9", 2048, 2048);
  restartsJpeg.insert(restartsJpeg.find("\xFF\xDA"), std::string("\xFF\xDD\0\4\0\1", 6));
  const std::string smallProgressiveJpeg = support::EncodeJpeg(8, 8, Coordinates, support::JpegKind::kProgressive);
  struct Case {
    std::string name;
    Reader reader;
    std::string small;
    std::string claim;
    std::string logged;
    int largestSide = MaxTextureSize;
  };
  std::vector<Case> cases = {
      {"claims.jpg", ReadJpegImage, support::EncodeJpeg(8, 8, Coordinates, support::JpegKind::kProgressive),
       progressiveJpeg, "picture claims.jpg claims to be 16000x8000, larger than"},
      {"claims.png", ReadPngImage, support::EncodePng(8, 8, Coordinates), png,
       "picture claims.png claims to be 16000x8000, larger than"},
      {"claims.j2k", ReadJpeg2000Image, jpeg2000, codeStream,
       "picture claims.j2k claims to be 16000x8000, larger than"},
      {"tiles.j2k", ReadJpeg2000Image, jpeg2000, tiles, "picture tiles.j2k claims 3 components in 32768 tiles"},
      {"components.j2k", ReadJpeg2000Image, jpeg2000, components, "picture components.j2k claims 5 components"},
      {"blocks.jpg", ReadJpegImage, baselineJpeg, claiming(baselineJpeg, "\xFF\xC0", 2048, 2048),
       "picture blocks.jpg claims to be 2048x2048, whose"},
      {"scans.jpg", ReadJpegImage, smallProgressiveJpeg, claiming(smallProgressiveJpeg, "\xFF\xC2", 2048, 1536),
       "picture scans.jpg claims to be 2048x1536, whose"},
      {"pixels.jpg", ReadJpegImage, baselineJpeg, claiming(baselineJpeg, "\xFF\xC0", 11585, 11585),
       "picture pixels.jpg claims to be 11585x11585, whose", kAnySide},
      {"restarts.jpg", ReadJpegImage, arithmeticJpeg, restartsJpeg,
       "picture restarts.jpg claims to be 2048x2048, whose first scan has 16384 restart intervals, but the 6264 bytes "
       "after its header cannot hold the 16383 markers between them"},
  };
  // A chunk of a small picture that claims more than the file holds, as the library would reserve it first: texts,
  // a palette suggestion, a colour profile, camera data, a calibration, a chunk of no known kind, and the pixel data.
  const std::string smallPng = support::EncodePng(8, 8, Coordinates);
  for (const auto& [type, claimed] :
       {std::pair{"tEXt", 0x7FFFFFFFu}, std::pair{"zTXt", 0x50000000u}, std::pair{"sPLT", 0x7FFFFFFFu},
        std::pair{"iCCP", 0x7FFFFFFFu}, std::pair{"eXIf", 0x7FFFFFFFu}, std::pair{"pCAL", 0x50000000u},
        std::pair{"prVt", 0x7FFFFFFFu}, std::pair{"IDAT", 0x7FFFFFFFu}}) {
    const std::string name = std::string(type) + ".png";
    cases.push_back({name, ReadPngImage, smallPng, WithChunk(smallPng, type, std::string("key\0", 4), claimed),
                     "picture " + name + " cannot be read as PNG: its " + type + " chunk at byte 33 claims " +
                         std::to_string(claimed) + " bytes"});
  }

  // What the libraries take for themselves at their first use does not count.
  for (const auto& each : cases) ASSERT_TRUE(Read(each.reader, each.small)) << each.name;
  const int64_t before = support::PeakMemoryMiB();
  for (const Case& each : cases) {
    WriteAsset(each.name, each.claim);
    EXPECT_FALSE(each.reader(each.name.c_str(), each.largestSide)) << each.name;
    EXPECT_THAT(Log(), HasSubstr(each.logged));
    // What the PNG library asks for is counted, whether or not the memory is ever touched.
    if (each.reader == ReadPngImage) {
      EXPECT_LT(LastPngLibraryClaim(), 1 << 20) << each.name;
    }
  }
  EXPECT_LE(support::PeakMemoryMiB() - before, 64);

  // A mere source of pixels may have any side, but no more pixels than an image can hold.
  std::string gigantic = support::EncodeJpeg(8, 8, Coordinates);
  gigantic.replace(gigantic.find("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01");
  WriteAsset("gigantic.jpg", gigantic);
  EXPECT_FALSE(ReadJpegImage("gigantic.jpg", kAnySide));
  EXPECT_THAT(Log(), HasSubstr("gigantic.jpg claims to be 61441x61441"));
}

TEST_F(ImageCodecs, ChunksThatThePixelsDoNotNeedCostNothing) {
  // Each compressed text unpacks to 7 MB, which the library would keep: 700 MB from a file of 700 KB.
  const std::string text(7000000, 'a');
  std::string packed(compressBound(text.size()), '\0');
  uLongf packedSize = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  // A linear gamma, which is read, so that the colours change.
  const std::string gamma = WithChunk(support::EncodePng(16, 16, Coordinates), "gAMA", std::string("\0\1\x86\xA0", 4));
  std::string png = gamma;
  for (int chunk = 0; chunk < 100; ++chunk) {
    png = WithChunk(png, "zTXt", std::string("key\0\0", 5) + packed.substr(0, packedSize));
  }

  // And many small texts whose checksums are wrong, of which the library warns one by one.
  for (int chunk = 0; chunk < 300; ++chunk) {
    png = WithChunk(png, "tEXt", std::string("key\0text", 8));
    png[33 + 8 + 8] ^= 1;
  }

  const Image reference = Read(ReadPngImage, gamma);
  ASSERT_GT(DistanceFrom(reference, Coordinates), 0);
  const int64_t before = support::PeakMemoryMiB();
  const size_t logged = Log().size();
  const Image image = Read(ReadPngImage, png);
  EXPECT_LE(support::PeakMemoryMiB() - before, 16);
  EXPECT_LT(LastPngLibraryClaim(), 1 << 20);
  EXPECT_EQ(DistanceFrom(image, [&](int x, int y) { return reference.Row(y)[x].argb; }), 0);
  // Named once, with how many more there were.
  const std::string log = Log().substr(logged);
  EXPECT_THAT(log, HasSubstr("Warning: the picture picture: tEXt: CRC error (and 299 more warnings)"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

  // Of two, the one more is one.
  std::string two = gamma;
  for (int chunk = 0; chunk < 2; ++chunk) {
    two = WithChunk(two, "tEXt", std::string("key\0text", 8));
    two[33 + 8 + 8] ^= 1;
  }
  ASSERT_TRUE(Read(ReadPngImage, two));
  EXPECT_THAT(Log(), HasSubstr("Warning: the picture picture: tEXt: CRC error (and 1 more warning)\r\n"));
}

TEST_F(ImageCodecs, WrittenFilesReadBackAndAFullDiskIsReported) {
  const Image source = Read(ReadPngImage, support::EncodePng(200, 200, Coordinates));
  const auto writePng = [&] { return WritePngImage("user:out.png", 150, 100, source.GetRows()); };
  const auto writeJpeg = [&] { return WriteJpegImage("user:out.jpg", 1, 150, 100, source.GetRows()); };
  ASSERT_TRUE(writePng() && writeJpeg());
  EXPECT_EQ(ReadPngImage("user:out.png").GetWidth(), 150);
  EXPECT_EQ(DistanceFrom(ReadPngImage("user:out.png"), Coordinates), 0);
  EXPECT_LE(DistanceFrom(ReadJpegImage("user:out.jpg"), Coordinates), 3);

  using Fault = support::FaultyDisk::Fault;
  support::FaultyDisk disk;
  for (const Fault fault : {Fault::kOpenForWriting, Fault::kWrite, Fault::kClose}) {
    disk.Fail(fault, "out.", 100);
    EXPECT_FALSE(writePng());
    EXPECT_FALSE(writeJpeg());
  }
}

}  // namespace
}  // namespace FH50
