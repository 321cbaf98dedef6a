#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/textures/image.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/movies/movie.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texture.h"
#include "support/oggwriter.h"
#include "support/pictures.h"
#include "support/platformfixture.h"
#include "support/theoramovie.h"

namespace {

using support::ChromaFormat;
using support::EncodeMovie;
using support::YuvPixel;
using testing::HasSubstr;
using testing::Not;

/// The codec is lossy.
MATCHER_P(LooksLike, argb, "") {
  *result_listener << std::hex << arg;
  return support::ColourDistance(arg, argb) < 8;
}

class Movies : public support::PlatformTest {
 protected:
  void SetUp() override { ASSERT_TRUE(StartPlatform()); }

  std::shared_ptr<mtIMovie> Open(const std::string& bytes, bool exclusive = false) {
    WriteAsset("movies/intro.ogv", bytes);
    auto movie = CreateMovie();
    movie->Open("movies/intro.ogv", exclusive);
    return movie;
  }

  /// On a screen of 200 by 100.
  std::shared_ptr<mtISprite> Show(const std::shared_ptr<mtIMovie>& movie) {
    auto screen = CreateSprite(CreateBlankTexture(200, 100, false));
    screen->SetMovie(movie);
    Scene().AddSpriteChild(screen);
    return screen;
  }

  /// What the screen shows at each step of the game's time while the movie plays: white 'W' or black '.'.
  std::string Watch(const std::shared_ptr<mtIMovie>& movie, int stepMs) {
    const auto screen = Show(movie);
    std::string seen;
    while (!movie->IsFinished() && seen.size() < 100) {
      RunFrame();
      seen += FH50::TColor32(ScenePixel({})).GetG() > 250 ? 'W' : '.';
      gMovieList->Update(stepMs);
    }
    return seen;
  }

  /// The 40 ms steps that it plays for.
  static int CountFrames(mtIMovie& movie) {
    int steps = 0;
    for (; !movie.IsFinished() && steps < 10000; ++steps) gMovieList->Update(40);
    return steps;
  }
};

TEST(MovieSoundtrack, IsNamedAfterTheMovieInItsFolder) {
  const std::pair<const char*, const char*> cases[] = {{"movies/intro.ogv", "movies/introAudio.ogg"},
                                                       {"movies.v2/intro.ogv", "movies.v2/introAudio.ogg"},
                                                       {"intro.take2.ogv", "introAudio.ogg"},
                                                       {"movies.v2/intro", "movies.v2/introAudio.ogg"}};
  for (const auto& [movie, soundtrack] : cases) EXPECT_EQ(GetSoundtrackName(movie), soundtrack) << movie;
}

TEST_F(Movies, FramesFollowTheGamesTime) {
  WriteAsset("movies/introAudio.ogg", support::EncodeOgg(1));
  const auto movie = Open(EncodeMovie(
      {.paint = [](int frame, int, int) { return YuvPixel{static_cast<uint8_t>(frame == 1 ? 16 : 235)}; }}));
  EXPECT_EQ(gAudioManager->GetMusicName(), "movies/introAudio.ogg");

  // Each picture stands for 40 ms from the moment that the movie opens.
  EXPECT_EQ(Watch(movie, 16), "WWW..WWW");
}

TEST_F(Movies, APictureWaitsForTheTimeThatItsGranulePositionGives) {
  // Three frames to a page, and ten frames of the timeline skipped between the first page and the second. 40 ms each.
  const auto movie = Open(EncodeMovie(
      {.frameCount = 6, .framesPerPage = 3, .gapAfter = 2, .gapFrames = 10, .paint = [](int frame, int, int) {
         return YuvPixel{static_cast<uint8_t>(frame % 2 == 0 ? 235 : 16)};
       }}));
  EXPECT_EQ(Watch(movie, 40), "W.WWWWWWWWWWW.W.");
  EXPECT_THAT(Log(), HasSubstr("movies/intro.ogv: page 4 pauses its pictures for 0.400 s at 0.120 s"));
}

TEST_F(Movies, AMovieOfVaryingRateHoldsItsStills) {
  // 25 pictures, of which the 13th is held for 5 s or for 5 minutes: its positions move on by so many frames, or are
  // written from the times of the frames, which counts the delta frame after the still as though it were a key frame.
  // The positions of the pages after it bear the still out, however long it is.
  const std::pair<int64_t, const char*> stills[] = {{125, "page 16 pauses its pictures for 5.000 s at 0.520 s"},
                                                    {7500, "page 16 pauses its pictures for 300.000 s at 0.520 s"}};
  for (const auto& [frames, logged] : stills) {
    for (const bool fromTimes : {false, true}) {
      SCOPED_TRACE(testing::Message() << frames << (fromTimes ? " from times" : " moved on"));
      const size_t before = Log().size();
      const auto movie =
          Open(EncodeMovie({.frameCount = 25, .gapAfter = 12, .gapFrames = frames, .positionsFromTimes = fromTimes}));
      EXPECT_EQ(CountFrames(*movie), 25 + frames);
      EXPECT_THAT(Log().substr(before), Not(HasSubstr("ERROR: the movie")));
      EXPECT_THAT(Log().substr(before), HasSubstr(std::string("movies/intro.ogv: ") + logged));
    }
  }
}

/// The pages of a movie and a sound in one file: the first page of each, and then the movie's others and the sound's;
/// the sound's page `wildPage`, counted from 0, claims a position of ten billion frames.
std::string WithSound(const std::string& movie, const std::string& sound, size_t wildPage = 0) {
  const auto pages = [](const std::string& bytes) {
    std::vector<std::string> split;
    for (size_t at = bytes.find("OggS"); at != std::string::npos;) {
      const size_t next = bytes.find("OggS", at + 1);
      split.push_back(bytes.substr(at, next - at));
      at = next;
    }
    return split;
  };
  const std::vector<std::string> pictures = pages(movie);
  std::vector<std::string> samples = pages(sound);
  if (wildPage > 0) {
    constexpr size_t kGranuleAt = 6;
    constexpr int64_t kWild = 10'000'000'000;
    std::memcpy(&samples.at(wildPage)[kGranuleAt], &kWild, sizeof(kWild));
  }
  std::string muxed = pictures.front() + samples.front();
  for (size_t page = 1; page < pictures.size(); ++page) muxed += pictures[page];
  for (size_t page = 1; page < samples.size(); ++page) muxed += samples[page];
  return support::WithOggChecksums(muxed);
}

TEST_F(Movies, ALastStillThatNoLaterPageBearsOutIsHeldForAMinuteAtMost) {
  // 25 pictures, the last of which comes so many frames after the one before it, or one in 31,700 years; with a sound
  // in the same file that runs on for so many seconds, or none.
  const struct {
    int64_t frames;
    double soundSeconds;
    bool isWild;  ///< Whether a page of the sound in its middle claims a position far beyond its packets.
    int steps;
    const char* logged;
  } stills[] = {
      {1250, 0, false, 25 + 1250, "page 27 pauses its pictures for 50.000 s at 0.960 s"},
      {1750, 0, false, 25 + 1500,
       "page 27 places its last picture at 70.960 s, where its pictures come to 0.960 s, a still of "
       "more than a minute that no later page of its pictures bears out; it is held for a minute"},
      {1750, 71, false, 25 + 1750, "page 27 pauses its pictures for 70.000 s at 0.960 s"},
      {1750, 65, false, 25 + 1601, "it is held while the file's sound runs on, to 65.000 s"},
      {1750, 30, false, 25 + 1500, "it is held for a minute"},
      // The sound runs on only as far as its reader believes its positions.
      {1750, 10, true, 25 + 1500, "it is held for a minute"},
      {15000, 10, true, 25 + 1500, "page 27 places its last picture at 600.960 s"},
      {3000, 0, false, 25 + 1500, "page 27 places its last picture at 120.960 s"},
      {25'000'000'000'000, 0, false, 25 + 1500, "page 27 places its last picture at 1000000000000.960 s"},
  };
  for (const auto& [frames, soundSeconds, isWild, steps, logged] : stills) {
    for (const bool fromTimes : {false, true}) {
      SCOPED_TRACE(testing::Message() << frames << (fromTimes ? " from times" : " moved on") << ", " << soundSeconds);
      const size_t before = Log().size();
      const std::string movie =
          EncodeMovie({.frameCount = 25, .gapAfter = 23, .gapFrames = frames, .positionsFromTimes = fromTimes});
      const std::string sound = support::EncodeOgg(soundSeconds, 1, 8000);
      const auto played = Open(soundSeconds > 0 ? WithSound(movie, sound, isWild ? 5 : 0) : movie);
      EXPECT_EQ(CountFrames(*played), steps);
      EXPECT_THAT(Log().substr(before), Not(HasSubstr("ERROR: the movie")));
      EXPECT_THAT(Log().substr(before), HasSubstr(logged));
    }
  }
}

/// The bytes with the granule position of the page of that number moved on by so many frames, as an edit leaves them:
/// the count of key frames moves, above the encoder's shift of 6 bits.
std::string WithPageMovedOn(const std::string& ogg, uint32_t sequence, int64_t frames) {
  constexpr size_t kGranuleAt = 6, kSequenceAt = 18, kSegmentsAt = 26, kHeadBytes = 27;
  constexpr int kShift = 6;
  std::string edited = ogg;
  for (size_t at = 0; at + kHeadBytes <= edited.size();) {
    uint32_t number = 0;
    std::memcpy(&number, &edited[at + kSequenceAt], sizeof(number));
    if (number == sequence) {
      int64_t position = 0;
      std::memcpy(&position, &edited[at + kGranuleAt], sizeof(position));
      position += frames << kShift;
      std::memcpy(&edited[at + kGranuleAt], &position, sizeof(position));
    }
    const auto segments = static_cast<uint8_t>(edited[at + kSegmentsAt]);
    size_t body = 0;
    for (size_t segment = 0; segment < segments; ++segment) {
      body += static_cast<uint8_t>(edited[at + kHeadBytes + segment]);
    }
    at += kHeadBytes + segments + body;
  }
  return support::WithOggChecksums(edited);
}

TEST_F(Movies, AMovieEndsWhenItsPicturesEndWhateverTimeItsStreamClaims) {
  const auto alternate = [](int frame, int, int) { return YuvPixel{static_cast<uint8_t>(frame % 2 == 0 ? 235 : 16)}; };
  const auto encode = [](const support::MovieRecipe& recipe) { return EncodeMovie(recipe); };
  const struct {
    const char* what;
    std::string movie;
    int stepMs;
    const char* seen;
    const char* logged;
  } cases[] = {
      {"one picture a second", encode({.framesPerSecond = 1, .paint = alternate}), 500, "WW..WW", nullptr},
      {"one picture in 136 years",
       encode({.framesPerSecond = 1, .frameRateDenominator = 0xFFFFFFFF, .paint = alternate}), 500, "WW..WW",
       "movies/intro.ogv claims 1/4294967295 frames a second, slower than any movie plays; it is shown at 1"},
      // One page of ten, the fourth picture's, edited to claim a still of 64 s, or of 0.4 s: the positions after it
      // run back, so the movie neither waits nor shows its later pictures before their time.
      {"an edited still of 64 s", WithPageMovedOn(encode({.frameCount = 10, .paint = alternate}), 6, 1600), 40,
       "W.W.W.W.W.",
       "movies/intro.ogv: page 6 places its last picture at 64.120 s, where its pictures come to 0.120 s, and the "
       "positions of the pages after it run back from there"},
      {"an edited still of 0.4 s", WithPageMovedOn(encode({.frameCount = 10, .paint = alternate}), 6, 10), 40,
       "W.W.W.W.W.",
       "page 6 places its last picture at 0.520 s, where its pictures come to 0.120 s, and the positions"},
      {"a picture before the one shown", encode({.gapAfter = 1, .gapFrames = -1, .paint = alternate}), 40, "W.W",
       "movies/intro.ogv: page 5 places its last picture at 0.040 s, where its pictures come to 0.080 s"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const size_t logged = Log().size();
    EXPECT_EQ(Watch(Open(each.movie), each.stepMs), each.seen);
    if (each.logged) {
      EXPECT_THAT(Log().substr(logged), HasSubstr(each.logged));
    } else {
      EXPECT_THAT(Log().substr(logged), Not(HasSubstr("ERROR: the movie")));
    }
  }

  // A header whose shift of the key frame's count in the granule positions was edited from 6. Where a position then
  // runs back, or a key frame's counts frames since a key frame, the movie lasts as long as its pictures. A shift of 0
  // reads each position as a frame number, which could be true: a delta frame's, as a muxer writes it after a long
  // still, and a key frame's, whose stills of 2.52 s (or 30.24 s every twelve frames) are kept.
  const struct {
    int shift;
    int keyFrameEvery;
    int framesPerPage;
    int steps;
    const char* logged;
  } shifts[] = {
      {0, 12, 1, 3074, "page 15 pauses its pictures for 30.240 s at 0.480 s"},
      {0, 1, 1, 3137, "page 4 pauses its pictures for 2.520 s at 0.040 s"},
      {5, 0, 1, 50, "page 35 places its last picture at 0.040 s, where its pictures come to 1.280 s"},
      {3, 0, 5, 50, "places its last picture at"},
      {7, 0, 1, 50, "ends on a key frame whose granule position, read with the header's shift of 7 bits"},
      {10, 0, 1, 50, "read with the header's shift of 10 bits"},
      {20, 0, 1, 50, "read with the header's shift of 20 bits"},
      {31, 0, 1, 50, "read with the header's shift of 31 bits"},
  };
  for (const auto& [shift, keyFrameEvery, framesPerPage, steps, expected] : shifts) {
    SCOPED_TRACE(testing::Message() << "shift " << shift << ", a key frame every " << keyFrameEvery);
    const size_t logged = Log().size();
    EXPECT_EQ(CountFrames(*Open(EncodeMovie({.frameCount = 50,
                                             .framesPerPage = framesPerPage,
                                             .keyFrameEvery = keyFrameEvery,
                                             .announcedShift = shift}))),
              steps);
    EXPECT_THAT(Log().substr(logged), HasSubstr(expected));
  }
}

TEST_F(Movies, AnOddSizedPictureFillsItsSpriteInEveryChromaFormat) {
  const auto quarters = [](int, int x, int y) {
    constexpr YuvPixel kColours[2][2] = {{{81, 90, 240}, {145, 54, 34}}, {{41, 240, 110}, {235}}};
    return kColours[y >= 26][x >= 50];
  };
  for (const ChromaFormat chroma : {ChromaFormat::k420, ChromaFormat::k422, ChromaFormat::k444}) {
    SCOPED_TRACE(static_cast<int>(chroma));
    const auto movie = Open(
        EncodeMovie({.width = 101, .height = 53, .offsetX = 10, .offsetY = 10, .chroma = chroma, .paint = quarters}));
    const auto screen = Show(movie);
    gMovieList->Update(40);
    RunFrame();
    EXPECT_THAT(ScenePixel({-90, -42}), LooksLike(0xFFFF0000));
    EXPECT_THAT(ScenePixel({90, -42}), LooksLike(0xFF00FF00));
    EXPECT_THAT(ScenePixel({-90, 42}), LooksLike(0xFF0000FF));
    EXPECT_THAT(ScenePixel({90, 42}), LooksLike(0xFFFFFFFF));
    EXPECT_THAT(ScenePixel({104, 42}), LooksLike(0xFF000000));
  }
  EXPECT_THAT(Log(), HasSubstr("stream 5eed is Theora 112x64 25.00 fps video"));
}

TEST_F(Movies, ReadingTheFileCostsNoFrame) {
  std::minstd_rand noise;
  const std::string bytes = EncodeMovie({.width = 256, .height = 256, .frameCount = 8, .paint = [&](int, int, int) {
                                           return YuvPixel{static_cast<uint8_t>(noise())};
                                         }});
  ASSERT_GT(bytes.size(), 3u * 131072);
  EXPECT_EQ(CountFrames(*Open(bytes)), 8);
}

TEST_F(Movies, DamageShortensAMovieOrEndsItAtOnce) {
  const std::string whole = EncodeMovie({.frameCount = 6});
  EXPECT_EQ(CountFrames(*Open(whole.substr(0, whole.size() - 2))), 5);
  std::string holed = whole;
  holed[holed.rfind("OggS", holed.rfind("OggS") - 1) + 8] ^= 1;
  // The picture of a lost page is lost, and those after it keep their times.
  EXPECT_EQ(CountFrames(*Open(holed)), 6);

  for (const std::string& bytes : {std::string("no movie"), support::EncodeOgg(0.1), whole.substr(0, 200)}) {
    const auto movie = Open(bytes);
    EXPECT_TRUE(movie->IsFinished());
    EXPECT_EQ(Show(movie)->GetScale(), 1);
  }
  EXPECT_THAT(Log(), HasSubstr("movies/intro.ogv: it holds no Theora video"));
  EXPECT_THAT(Log(), HasSubstr("movies/intro.ogv: a header is damaged"));

  const auto missing = CreateMovie();
  missing->Open("movies/missing.ogv", true);
  missing->Stop();
  EXPECT_FALSE(missing->IsFinished());
  EXPECT_EQ(gMovieList->GetExclusiveMovie(), nullptr);
}

TEST_F(Movies, AMovieOfNoPictureOrOfPicturesLargerThanATextureIsNamed) {
  EXPECT_EQ(CountFrames(*Open(EncodeMovie({.frameCount = 0}))), 0);
  EXPECT_THAT(Log(), HasSubstr("the movie movies/intro.ogv ends without a picture"));

  // Its picture lies at an offset inside the coded frame, which the decoder reserves memory for.
  EXPECT_EQ(CountFrames(*Open(EncodeMovie({.width = FH50::MaxTextureSize, .offsetX = 200, .frameCount = 2}))), 2);
  const auto tooWide = Open(EncodeMovie({.width = FH50::MaxTextureSize + 1, .frameCount = 2}));
  EXPECT_TRUE(tooWide->IsFinished());
  EXPECT_THAT(Log(), HasSubstr("movies/intro.ogv: its pictures are larger than a texture can be"));

  // The picture's width and height follow the header's type, name, version and the coded size in blocks.
  constexpr size_t kPictureSizeAt = 28 + 14;
  std::string empty = EncodeMovie({.frameCount = 2});
  std::fill_n(empty.begin() + kPictureSizeAt, 6, '\0');
  const size_t logged = Log().size();
  EXPECT_TRUE(Open(support::WithOggChecksums(empty))->IsFinished());
  EXPECT_THAT(Log().substr(logged), HasSubstr("movies/intro.ogv: its pictures have a width or height of 0 pixels"));
}

TEST_F(Movies, AnExclusiveMovieHoldsTheOthersUntilItIsDestroyed) {
  const std::string bytes = EncodeMovie({.frameCount = 3});
  const auto background = Open(bytes);
  auto exclusive = Open(bytes, true);
  gMovieList->Update(40);
  exclusive->Stop();
  EXPECT_TRUE(exclusive->IsFinished());
  gMovieList->Update(40);

  exclusive.reset();
  EXPECT_EQ(CountFrames(*background), 3);
}

}  // namespace
