#include <gmock/gmock.h>
#include <ogg/ogg.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/codec.h>

#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/base/settings/settings.h"
#include "engine/core/sound/soundfixture.h"
#include "support/memory.h"
#include "support/theoramovie.h"

namespace FH50 {
namespace {

using SoundLoading = SoundFixture;
using testing::HasSubstr;

TEST_F(SoundLoading, ANameGivesFileAndGroup) {
  WriteAsset("audio/theme.ogg", support::EncodeOgg(0.5, 1, 22050));
  const std::pair<const char*, int> cases[] = {
      {"audio/theme", 0},
      {"audio/theme?group=1&inmemory", 1},
      {"audio/theme.ogg?inmemory?group=2", 2},
      {"audio/theme.ogg?group=", 0},
      {"audio/theme.ogg?groupp=3", 0},
      {"Audio/Theme.OGG?group=-2", -2},
  };
  for (const auto& [name, group] : cases) {
    SCOPED_TRACE(name);
    const auto sound = TSound::Get(name);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetName().Lowered(), "audio/theme.ogg");
    EXPECT_EQ(sound->GetGroup(), group);
    EXPECT_EQ(sound->GetLength(), 0.5f);
    EXPECT_EQ(TSound::Get(name), sound);
  }
}

using support::WithOggChecksums;

/// The file with the rate of its first page changed.
std::string WithRate(std::string ogg, uint32_t rate) {
  constexpr size_t kRateAt = 28 + 12;  // After the page's head and the identification's type, name, version, channels.
  for (size_t byte = 0; byte < 4; ++byte) ogg[kRateAt + byte] = static_cast<char>(rate >> (8 * byte));
  return WithOggChecksums(ogg);
}

TEST_F(SoundLoading, WhatIsNoSoundGivesNull) {
  const auto other = std::make_shared<TAsset>();
  assets_.AddAsset("picture", other, false);
  for (const char* name : {"", "?group=1", "missing", "picture"}) EXPECT_FALSE(TSound::Get(name)) << name;
  EXPECT_EQ(Log(), "");

  // Each is named once, as what it is or what is wrong in it, however often it is played. A sound whose setup
  // header has lost its last bytes, one that claims a rate beyond any, and one whose damage would have the decoder
  // seek for ever, are Ogg files that say why.
  const std::string sound = support::EncodeOgg(0.5);
  std::string damaged = sound;
  const size_t setupEnd = damaged.find("OggS", damaged.find("vorbis", damaged.find("vorbis", 30) + 6));
  damaged.replace(setupEnd - 40, 40, std::string(40, '\0'));
  const std::pair<const char*, std::string> files[] = {
      {"text", "not a sound"},
      {"empty", ""},
      {"wave", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) + std::string(20000, '\x55')},
      {"song", "ID3\x04\0\0\0\0\0\0"},
      {"movie", support::EncodeMovie({.frameCount = 2})},
      {"damaged", WithOggChecksums(damaged)},
      {"fast", WithRate(sound, UINT32_MAX)},
      {"unsought",
       WithOggChecksums(support::ReadFile(support::SourcePath("tests/fuzz/inputs/ogg/seeks-for-ever.ogg")))},
  };
  std::string expected;
  for (const auto& [name, bytes] : files) {
    WriteAsset(std::string(name) + ".ogg", bytes);
    for (const char* how : {"", "?inmemory", ""}) {
      const auto sound = TSound::Get(std::string(name) + how);
      EXPECT_FALSE(sound->Play()) << name;
      EXPECT_EQ(sound->GetLength(), 0);
    }
  }
  for (const char* line :
       {"ERROR: text.ogg: the file is no Ogg Vorbis sound, so it cannot be played\r\n",
        "ERROR: empty.ogg: the file is empty, so it cannot be played\r\n",
        "ERROR: wave.ogg: the file is a WAV sound, not Ogg Vorbis, so it cannot be played\r\n",
        "ERROR: song.ogg: the file is an MP3 sound, not Ogg Vorbis, so it cannot be played\r\n",
        "ERROR: movie.ogg: the file is an Ogg file in which no Vorbis sound can be read, so it cannot be "
        "played\r\n",
        "ERROR: damaged.ogg: the file has damaged Vorbis headers, so it cannot be played\r\n",
        "ERROR: fast.ogg: the file claims 4294967295 Hz in 1 channel, so it cannot be played\r\n",
        "ERROR: unsought.ogg: the file is damaged so that it cannot be sought in, so it cannot be played\r\n"}) {
    expected += line;
  }
  const std::string log = Log();
  std::string logged;
  for (std::string_view rest = log; !rest.empty();) {
    const size_t end = std::min(rest.find('\n'), rest.size() - 1);
    const std::string_view line = rest.substr(0, end + 1);
    logged += line.substr(std::min(line.find(": ") + 2, line.size()));
    rest.remove_prefix(end + 1);
  }
  EXPECT_EQ(logged, expected);
}

TEST_F(SoundLoading, OnlyShortSoundsInMemoryAreDecodedAtOnceAndAllReadAlike) {
  WriteAsset("short.ogg", support::EncodeOgg(0.8, 2));
  WriteAsset("long.wav.ogg", support::EncodeOgg(2, 2));
  const struct {
    const char* name;
    bool stream;
    const char* keepUncompressed;
    bool decoded;
    uint32_t size;
  } cases[] = {
      {"short.ogg", true, "1", false, 141120},
      {"short", false, "0", true, 141120},
      {"long.wav", false, "0", false, 352800},
      {"long.wav", false, "1", true, 352800},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    SetSetting("keepogguncompressed", each.keepUncompressed);
    const auto source = TSoundDataSourceBuilder::CreateSource(each.name, each.stream);
    ASSERT_TRUE(source);
    EXPECT_EQ(dynamic_cast<TMemDataSource*>(source.get()) != nullptr, each.decoded);
    ASSERT_EQ(source->GetSize(), each.size);

    const Samples whole = Decode(*source, 0, each.size + 400);
    ASSERT_EQ(whole.size(), each.size / 2);
    EXPECT_EQ(Decode(*source, 4000, 1000), Samples(whole.begin() + 2000, whole.begin() + 2500));
    EXPECT_THAT(Decode(*source, each.size + 4, 1000), testing::IsEmpty());
    EXPECT_EQ(Decode(*source, 0, each.size), whole);
  }
}

TEST_F(SoundLoading, AShortSoundOfManySamplesIsNotDecodedAtOnce) {
  // 80 s at 44,100 Hz, read at 1.6 GHz: 0.002 s of 7 MB.
  WriteAsset("fast.ogg", WithRate(support::EncodeOgg(80, 1), 1600000000));
  const auto source = TSoundDataSourceBuilder::CreateSource("fast.ogg", false);
  ASSERT_TRUE(source);
  EXPECT_LT(source->GetLength(), 0.01);
  EXPECT_EQ(source->GetSize(), 80u * 44100 * 2);
  EXPECT_FALSE(dynamic_cast<TMemDataSource*>(source.get()));
}

/// The file with its packets, counted from 0 with the headers, changed by `change`, and paged again, as another
/// tool writes them: in pages of about `pageBytes` where that is given.
std::string Repacked(const std::string& ogg, const std::function<void(int, std::vector<unsigned char>&)>& change,
                     int pageBytes = 0) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state in, out;
  ogg_stream_init(&in, 1);
  ogg_stream_init(&out, 1);
  std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(ogg.size())), ogg.data(), ogg.size());
  ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
  std::string result;
  const auto append = [&](ogg_page& page) {
    result.append(reinterpret_cast<char*>(page.header), page.header_len)
        .append(reinterpret_cast<char*>(page.body), page.body_len);
  };
  // Each packet gets the position that it ends at, as each may end a page now.
  vorbis_info info;
  vorbis_comment comment;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  long lastBlock = -1;
  int64_t frames = 0;
  ogg_page page;
  for (int index = 0; ogg_sync_pageout(&sync, &page) == 1;) {
    ogg_stream_pagein(&in, &page);
    for (ogg_packet packet; ogg_stream_packetout(&in, &packet) == 1; ++index) {
      if (index < 3) {
        vorbis_synthesis_headerin(&info, &comment, &packet);
      } else {
        const long block = vorbis_packet_blocksize(&info, &packet);
        if (lastBlock >= 0) frames += (lastBlock + block) / 4;
        lastBlock = block;
        if (packet.granulepos < 0) packet.granulepos = frames;
      }
      std::vector<unsigned char> bytes(packet.packet, packet.packet + packet.bytes);
      change(index, bytes);
      packet.packet = bytes.data();
      packet.bytes = static_cast<long>(bytes.size());
      ogg_stream_packetin(&out, &packet);
      // The identification has a page of its own, and the headers end theirs.
      for (ogg_page made; (index == 0 || index == 2) && ogg_stream_flush(&out, &made);) append(made);
      const auto pageOut = [&](ogg_page& made) {
        return pageBytes > 0 ? ogg_stream_pageout_fill(&out, &made, pageBytes) : ogg_stream_pageout(&out, &made);
      };
      for (ogg_page made; index > 2 && pageOut(made);) append(made);
    }
  }
  for (ogg_page made; ogg_stream_flush(&out, &made);) append(made);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  ogg_stream_clear(&in);
  ogg_stream_clear(&out);
  ogg_sync_clear(&sync);
  return result;
}

/// The file with a comment header of one word of `bytes` bytes in the place of its own, as a tool that keeps a
/// picture in the comment writes it.
std::string WithLongComment(const std::string& ogg, size_t bytes) {
  return Repacked(ogg, [&](int index, std::vector<unsigned char>& packet) {
    if (index != 1) return;
    const std::string word = "TITLE=" + std::string(bytes, 'a');
    packet = {3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0, 0, 0};
    for (int shift = 0; shift < 32; shift += 8) packet.push_back(static_cast<unsigned char>(word.size() >> shift));
    packet.insert(packet.end(), word.begin(), word.end());
    packet.push_back(1);
  });
}

TEST_F(SoundLoading, ACommentCostsNoMoreMemoryThanTheFileHolds) {
  const std::string plain = support::EncodeOgg(1, 2);
  WriteAsset("plain.ogg", plain);
  WriteAsset("comment.ogg", WithLongComment(plain, 16 << 20));
  // What the library takes at its first use does not count.
  ASSERT_TRUE(TOggDataSource::Open("plain.ogg", false));
  const int64_t before = support::PeakMemoryMiB();
  for (const bool stream : {true, false}) {
    SCOPED_TRACE(stream ? "streamed" : "in memory");
    const auto source = TOggDataSource::Open("comment.ogg", stream);
    ASSERT_TRUE(source);
    const auto reference = TOggDataSource::Open("plain.ogg", stream);
    EXPECT_EQ(Decode(*source, 0, source->GetSize()), Decode(*reference, 0, reference->GetSize()));
  }
  // The library would keep the comment, and a copy of its pages: 16 MiB and more, twice. The address sanitizer keeps
  // freed memory aside for a while, so that there the peak counts every page that was read.
  if (!support::kFreedMemoryIsKept) {
    EXPECT_LE(support::PeakMemoryMiB() - before, 8);
  }
}

TEST_F(SoundLoading, ALargePacketCostsAboutWhatTheDecoderTakesForIt) {
  // A setup header, or a packet of sound, of 50 MiB more than it needs, as a faulty or hostile tool may write it. Where
  // memory is not measured, a few MiB show as well that such a sound plays whole, in a fraction of the time.
  constexpr size_t kExtraBytes = support::kFreedMemoryIsKept ? 4 << 20 : 50 << 20;
  const std::string plain = support::EncodeOgg(3, 2);
  WriteAsset("plain.ogg", plain);
  ASSERT_TRUE(TOggDataSource::Open("plain.ogg", false));
  for (const auto& [what, index] : {std::pair{"setup", 2}, std::pair{"sound", 10}}) {
    SCOPED_TRACE(what);
    // Made in a process of its own, so that making it costs this one nothing.
    WriteAsset("large.ogg", "");
    if (const pid_t child = fork(); child == 0) {
      support::WriteFile(folder / "assets/large.ogg",
                         Repacked(plain, [&](int each, std::vector<unsigned char>& packet) {
                           if (each == index) packet.resize(packet.size() + kExtraBytes);
                         }));
      _exit(0);
    } else {
      ASSERT_EQ(waitpid(child, nullptr, 0), child);
    }
    const int64_t before = support::PeakMemoryMiB();
    for (const bool stream : {true, false}) {
      const auto source = TOggDataSource::Open("large.ogg", stream);
      ASSERT_TRUE(source);
      EXPECT_EQ(Decode(*source, 0, source->GetSize()).size(), 3u * 44100 * 2) << stream;
    }
    // The decoder gathers the packet's pages, and a sound in memory is a copy of the file: some 100 MiB. Nothing else
    // may hold the packet whole.
    if (!support::kFreedMemoryIsKept) {
      EXPECT_LE(support::PeakMemoryMiB() - before, 120);
    }
  }
}

TEST_F(SoundLoading, DamagedDataEndsWhereItCanNoLongerBeDecoded) {
  std::string bytes = support::EncodeOgg(1.5, 2);
  bytes[bytes.size() * 3 / 4] ^= 0xFF;
  WriteAsset("damaged.ogg", bytes);
  const float length = TSound::Get("damaged?inmemory")->GetLength();
  EXPECT_GT(length, 0);
  EXPECT_LT(length, 1.5);

  const auto streamed = TSound::Get("damaged")->Play();
  Listen(3100);
  EXPECT_TRUE(streamed->IsDonePlaying());
}

/// A sine wave crosses zero twice in each period.
int ZeroCrossings(std::span<const int16_t> samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

/// How many lines of the log speak of the sound.
size_t LinesNaming(const std::string& log, const std::string& name) {
  const std::string named = "the Ogg file " + name + " ";
  size_t lines = 0;
  for (size_t at = log.find(named); at != std::string::npos; at = log.find(named, at + 1)) ++lines;
  return lines;
}

TEST_F(SoundLoading, EveryLinkOfAChainedFileIsDeliveredInTheFormatOfTheFirst) {
  // Half a second of 440 Hz in mono at 22,050 Hz, then half a second of 880 Hz: in stereo at 44,100 Hz, or alike.
  for (const char* name : {"chained.ogg", "chained-alike.ogg"}) {
    WriteAsset(name, support::ReadFile(support::SourcePath("tests/outside/") / name));
    for (const bool stream : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (stream ? ", streamed" : ""));
      const auto source = TOggDataSource::Open(name, stream);
      ASSERT_TRUE(source);
      EXPECT_EQ(source->GetSampleRate(), 22050);
      EXPECT_EQ(source->GetChannels(), 1);
      EXPECT_EQ(source->GetSize(), 22050u * 2);
      const Samples samples = Decode(*source, 0, 22050 * 2);
      ASSERT_EQ(samples.size(), 22050u);
      EXPECT_NEAR(ZeroCrossings(std::span(samples).first(11025)), 440, 4);
      EXPECT_NEAR(ZeroCrossings(std::span(samples).last(11025)), 880, 4);

      const Samples later = Decode(*source, 15000 * 2, 1000);
      ASSERT_EQ(later.size(), 500u);
      for (size_t i = 0; i < later.size(); ++i) ASSERT_NEAR(later[i], samples[15000 + i], 2) << i;

      // The bytes that a caller offers may start anywhere.
      std::vector<uint8_t> bytes(1001);
      ASSERT_EQ(source->Read(std::span(bytes).subspan(1), 15000 * 2), 1000u);
      Samples unaligned(later.size());
      std::memcpy(unaligned.data(), &bytes[1], 1000);
      EXPECT_EQ(unaligned, later);
    }
  }
  EXPECT_THAT(Log(), HasSubstr("Warning: the Ogg file chained.ogg changes at its link 2 from 22050 Hz and 1 channel "
                               "to 44100 Hz and 2 channels"));
  EXPECT_THAT(Log(), testing::Not(HasSubstr("chained-alike.ogg")));
}

/// The bytes with every position of a page of sound moved on by `frames`, as of a sound cut from a longer one by a tool
/// that keeps the positions that it had there.
std::string StartingAt(const std::string& ogg, int64_t frames) {
  constexpr size_t kGranuleAt = 6, kSegmentsAt = 26, kHeadBytes = 27;
  std::string moved = ogg;
  for (size_t at = 0; at + kHeadBytes <= moved.size();) {
    int64_t granule = 0;
    std::memcpy(&granule, &moved[at + kGranuleAt], sizeof(granule));
    if (granule > 0) {
      granule += frames;
      std::memcpy(&moved[at + kGranuleAt], &granule, sizeof(granule));
    }
    const auto segments = static_cast<uint8_t>(moved[at + kSegmentsAt]);
    size_t body = 0;
    for (size_t segment = 0; segment < segments; ++segment)
      body += static_cast<uint8_t>(moved[at + kHeadBytes + segment]);
    at += kHeadBytes + segments + body;
  }
  return WithOggChecksums(moved);
}

TEST_F(SoundLoading, SpoiledFilesPlayWhatDecodesAndAreNamed) {
  const auto outside = [](const char* name) { return support::ReadFile(support::SourcePath("tests/outside/") / name); };
  const struct {
    const char* name;
    std::string bytes;
    uint32_t declaredFrames;
    uint32_t decodedFrames;
    std::vector<const char*> logged;
  } cases[] = {
      // The frames of the lost page are not there to be played, and its length is what its pages hold. The position
      // after it, which counts them, is right.
      {"lost-page.ogg",
       outside("lost-page.ogg"),
       46848,
       46848,
       {"lacks a piece at 1.72 s, after which it plays on: its sound is cut there by 0.88 s"}},
      // Its first page delivers more than its positions say, which the length takes in.
      {"cut-middle.ogg", outside("cut-middle.ogg"), 37888, 37888, {}},
      {"same-serial.ogg",
       outside("same-serial.ogg"),
       22050,
       22050,
       {"begins its link 2 at 0.50 s with the serial number of its first; every link plays, one after another"}},
      // Two seconds whose last page gives no position, or one that runs back to 1.03 s: they play all that their
      // pages hold, the two seconds that the position of the whole file gave and the few frames that it cut off.
      {"unknown-end.ogg",
       outside("unknown-end.ogg"),
       44288,
       44288,
       {"gives the last page of sound no position; it plays the 2.01 s that its pages hold"}},
      {"end-runs-back.ogg",
       outside("end-runs-back.ogg"),
       44288,
       44288,
       {"gives the last page of sound the position 1.03 s, before that of an earlier page; it plays the 2.01 s that "
        "its "
        "pages hold"}},
      // A page that claims far beyond what its packets hold is held to them, wherever it lies: the last (2^40), the
      // one before it (2^62) or the first (2^40), which would also move the start.
      {"beyond-1.ogg",
       outside("beyond-1.ogg"),
       44288,
       44288,
       {"gives the last page of sound the position 49864472.92 s, beyond the 2.01 s that its packets hold; it plays "
        "the 2.01 s that its pages hold"}},
      {"beyond-2.ogg",
       outside("beyond-2.ogg"),
       44100,
       44100,
       {"gives the page of sound at 1.72 s the position 209146758205323.72 s, beyond the 1.72 s that its packets "
        "hold; it plays the 2.00 s that its pages hold"}},
      {"beyond-3.ogg",
       outside("beyond-3.ogg"),
       44100,
       44100,
       {"gives the page of sound at 0.84 s the position 49864472.92 s, beyond the 0.84 s that its packets hold; it "
        "plays the 2.00 s that its pages hold"}},
      // Where no two pages but the last agree on where the sound begins, and the last gives a start further before
      // the others' than the frames of its own packets could have cut from it, the last's counts.
      {"beyond-2-and-3.ogg",
       outside("beyond-2-and-3.ogg"),
       44100,
       44100,
       {"gives the page of sound at 0.84 s the position 418293516410647.44 s, beyond the 0.84 s that its packets "
        "hold; it plays the 2.00 s that its pages hold"}},
      // Cut from two seconds on in a longer sound, with one page of sound before the last, whose end is cut as every
      // last page's is: the two do not agree on the start, as the last page's cut takes frames off it.
      {"cut-short.ogg", StartingAt(support::EncodeOgg(0.2, 1, 22050), 44100), 4410, 4410, {}},
      {"headers-only.ogg", outside("headers-only.ogg"), 0, 0, {"holds no sound that can be decoded"}},
      {"damaged-packets.ogg", outside("damaged-packets.ogg"), 0, 0, {"holds no sound that can be decoded"}},
  };
  SetSetting("keepogguncompressed", "1");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    WriteAsset(each.name, each.bytes);
    const size_t logged = Log().size();
    for (const bool stream : {false, true}) {
      const auto source = TOggDataSource::Open(each.name, stream);
      ASSERT_TRUE(source);
      EXPECT_EQ(source->GetSize(), each.declaredFrames * 2);
      const Samples whole = Decode(*source, 0, source->GetSize());
      EXPECT_EQ(whole.size(), each.decodedFrames);
      // A seek near the end finds the samples that reading from the start gives there, also past a lost page.
      if (whole.size() < 2000) continue;
      const size_t at = whole.size() - 2000;
      const Samples tail = Decode(*source, at * 2, 1000 * 2);
      ASSERT_EQ(tail.size(), 1000u);
      for (size_t i = 0; i < tail.size(); ++i) ASSERT_NEAR(tail[i], whole[at + i], 2) << at + i;
    }
    const auto decoded = TSoundDataSourceBuilder::CreateSource(each.name, false);
    EXPECT_EQ(decoded->GetSize(), each.decodedFrames * 2);
    const std::string log = Log().substr(logged);
    // Named once, although the file was opened three times, as a sound that is streamed is at every play.
    for (const char* line : each.logged) {
      const std::string named = std::string("Warning: the Ogg file ") + each.name + " " + line;
      EXPECT_THAT(log, HasSubstr(named));
      EXPECT_EQ(log.find(named), log.rfind(named)) << named;
    }
    EXPECT_EQ(LinesNaming(log, each.name), each.logged.size());
  }
}

/// The bytes without the pages whose places among all of the file's pages, counted from 0, `isDropped` picks.
std::string WithoutPages(const std::string& ogg, const std::function<bool(int)>& isDropped) {
  std::string kept;
  int page = 0;
  for (size_t at = ogg.find("OggS"); at != std::string::npos; ++page) {
    const size_t next = ogg.find("OggS", at + 1);
    if (!isDropped(page)) kept += ogg.substr(at, next - at);
    at = next;
  }
  return kept;
}

/// The bytes with each page, counted from 0, as `edit` leaves it, and the checksums made right.
std::string WithPagesEdited(const std::string& ogg, const std::function<void(int page, std::string& bytes)>& edit) {
  std::string edited;
  int page = 0;
  for (size_t at = ogg.find("OggS"); at != std::string::npos; ++page) {
    const size_t next = ogg.find("OggS", at + 1);
    std::string bytes = ogg.substr(at, next - at);
    edit(page, bytes);
    edited += bytes;
    at = next;
  }
  return support::WithOggChecksums(edited);
}

/// How many pages the bytes hold.
int PagesOf(const std::string& ogg) {
  int pages = 0;
  for (size_t at = ogg.find("OggS"); at != std::string::npos; at = ogg.find("OggS", at + 1)) ++pages;
  return pages;
}

/// The bytes with the positions of the pages from `firstPage` on, counted from 0, raised by `frames`.
std::string Raised(const std::string& ogg, int firstPage, int64_t frames) {
  constexpr size_t kGranuleAt = 6;
  return WithPagesEdited(ogg, [=](int page, std::string& bytes) {
    int64_t granule = 0;
    std::memcpy(&granule, &bytes[kGranuleAt], sizeof(granule));
    if (page >= firstPage) granule += frames;
    std::memcpy(&bytes[kGranuleAt], &granule, sizeof(granule));
  });
}

TEST_F(SoundLoading, ACutIsNamedOnlyWhereThePositionsShowSoundLostAndThenByHowMuch) {
  // A second of sound in fourteen pages: the identification, the comment and setup, and twelve of sound.
  const std::string second = support::EncodeOgg(1);
  constexpr size_t kFlags = 5, kSequenceAt = 18;
  constexpr char kEndsStream = 4;
  const auto without = [&](int page) { return WithoutPages(second, [page](int each) { return each == page; }); };
  const size_t lastPage = second.rfind("OggS");
  const struct {
    const char* name;
    std::string bytes;
    const char* logged;
    bool isWhole;
  } cases[] = {
      {"cut2.ogg", without(2), "lacks a piece at 0.00 s, after which it plays on: its sound is cut there by 0.06 s"},
      {"cut5.ogg", without(5), "lacks a piece at 0.22 s, after which it plays on: its sound is cut there by 0.09 s"},
      // An edited position after the gap is mended; the file's own positions tell what is lost.
      {"cut9.ogg", without(9), "lacks a piece at 0.59 s, after which it plays on: its sound is cut there by 0.09 s"},
      // Whether pages followed the last is not to be told.
      {"cut13.ogg", without(13),
       "does not mark its last page, at 0.94 s, as the end of its stream; its positions do not tell whether pages of "
       "its sound are lost after it"},
      // Cut inside its last page, whose head is left.
      {"torn.ogg", second.substr(0, second.size() - 20),
       "lacks the end of its last page: its sound is cut at 0.94 s by at least 0.06 s"},
      // Cut inside the head of its last page, whose position is left, and then its serial number and its segments.
      {"torn-head.ogg", second.substr(0, lastPage + 14),
       "lacks its last page: its sound is cut at 0.94 s by at least 0.06 s"},
      {"torn-serial.ogg", second.substr(0, lastPage + 20),
       "lacks its last page: its sound is cut at 0.94 s by at least 0.06 s"},
      {"torn-segments.ogg", second.substr(0, lastPage + 28),
       "lacks its last page: its sound is cut at 0.94 s by at least 0.06 s"},
      // The last page lacks only its flag, and ends fewer frames than its packets hold, as the end of a sound does.
      {"unmarked.ogg",
       WithPagesEdited(second,
                       [](int page, std::string& bytes) {
                         if (page == 13) bytes[kFlags] &= ~kEndsStream;
                       }),
       "does not mark its last page as the end of its stream; its positions show that none of its sound is lost", true},
      {"renumbered.ogg",
       WithPagesEdited(second,
                       [](int page, std::string& bytes) {
                         if (page >= 7) ++bytes[kSequenceAt];
                       }),
       "skips page numbers at 0.41 s, but its positions show that none of its sound is lost there", true},
      // Only the last page's number skips, whose position cuts its last packet short, as the end of a sound does.
      {"last-renumbered.ogg",
       WithPagesEdited(second,
                       [](int page, std::string& bytes) {
                         if (page == 13) ++bytes[kSequenceAt];
                       }),
       "skips page numbers at 0.94 s, but its positions show that none of its sound is lost there", true},
      // Nothing lost, but the positions jump by a million frames from the middle page on, where most pages then agree
      // on a start of their own: it plays what its packets hold.
      {"raised.ogg", Raised(second, 6, 1000000),
       "gives the page of sound at 0.41 s the position 23.08 s, beyond the 0.41 s that its packets hold; it plays the "
       "1.00 s that its pages hold",
       true},
      // Five seconds in stereo with a page lost early, after which the pages agree on a start of their own.
      {"early.ogg", WithoutPages(support::EncodeOgg(5, 2), [](int page) { return page == 4; }),
       "lacks a piece at 0.13 s, after which it plays on: its sound is cut there by 0.09 s"},
  };
  const auto original = TOggDataSource::Open((WriteAsset("whole.ogg", second), "whole.ogg"), false);
  const Samples whole = Decode(*original, 0, original->GetSize());
  for (const auto& [name, bytes, logged, isWhole] : cases) {
    SCOPED_TRACE(name);
    WriteAsset(name, bytes);
    const size_t before = Log().size();
    for (const bool stream : {false, true, true}) {
      const auto source = TOggDataSource::Open(name, stream);
      ASSERT_TRUE(source);
      // It reports the length that it delivers, and a seek lands where reading from the start does, past the gap.
      const Samples samples = Decode(*source, 0, source->GetSize() + 4000);
      EXPECT_EQ(samples.size() * 2, source->GetSize());
      EXPECT_GT(samples.size(), 44100u * 9 / 10);
      if (isWhole) {
        EXPECT_EQ(samples, whole);
      }
      for (const size_t at : {samples.size() / 4 * 2, samples.size() - 2000}) {
        const Samples part = Decode(*source, static_cast<uint32_t>(at * 2), 1000 * 2);
        ASSERT_EQ(part.size(), 1000u);
        for (size_t i = 0; i < part.size(); ++i) ASSERT_NEAR(part[i], samples[at + i], 2) << at + i;
      }
    }
    const std::string log = Log().substr(before);
    const std::string line = std::string("Warning: the Ogg file ") + name + " " + logged;
    EXPECT_THAT(log, HasSubstr(line));
    EXPECT_EQ(log.find(line), log.rfind(line));
    // The positions after a gap count what it lost, and are not named as wrong.
    EXPECT_EQ(LinesNaming(log, name), 1u);
    if (isWhole) {
      EXPECT_THAT(log, Not(HasSubstr("cut")));
    }
  }

  // Every fourth page of sound lost: a few are named, and the rest counted.
  const std::string twenty = support::EncodeOgg(20);
  const auto isHole = [](int each) { return each > 2 && each % 4 == 0; };
  int holes = 0;
  int page = 0;
  for (size_t at = twenty.find("OggS"); at != std::string::npos; at = twenty.find("OggS", at + 1))
    holes += isHole(page++);
  WriteAsset("holes.ogg", WithoutPages(twenty, isHole));
  const size_t before = Log().size();
  ASSERT_TRUE(TOggDataSource::Open("holes.ogg", false));
  const std::string log = Log().substr(before);
  EXPECT_EQ(LinesNaming(log, "holes.ogg lacks a piece"), 5u);
  EXPECT_THAT(log,
              HasSubstr("Warning: holes.ogg: " + std::to_string(holes - 5) +
                        " more like \"the Ogg file ... lacks a piece at ... s, after which it plays on: its sound is "
                        "cut there by ... s\" are not named one by one"));
}

std::vector<std::string> LinksOf(const std::string& bytes) {
  constexpr size_t kFlags = 5;
  constexpr char kBeginsStream = 2;
  std::vector<std::string> links;
  size_t start = 0;
  for (size_t at = bytes.find("OggS", 1); at != std::string::npos; at = bytes.find("OggS", at + 1)) {
    if (!(bytes[at + kFlags] & kBeginsStream)) continue;
    links.push_back(bytes.substr(start, at - start));
    start = at;
  }
  links.push_back(bytes.substr(start));
  return links;
}

TEST_F(SoundLoading, EveryLinkOfAChainPlaysOnceWhateverItsSerialNumber) {
  // Links of half a second: 440 Hz and then 880 Hz of one serial number, in mono at 22,050 Hz; and 440 Hz, and then
  // 880 Hz in stereo at 44,100 Hz, of two.
  const std::string sameSerial = support::ReadFile(support::SourcePath("tests/outside/same-serial.ogg"));
  const std::string chained = support::ReadFile(support::SourcePath("tests/outside/chained.ogg"));
  const struct {
    const char* name;
    std::string bytes;
    std::vector<const char*> logged;
  } cases[] = {
      {"joined.ogg", sameSerial + sameSerial, {"begins its link 2 at 0.50 s with the serial number of its first"}},
      {"repeated.ogg",
       sameSerial + chained,
       {"begins its link 2 at 0.50 s with the serial number of its first",
        "changes at its link 4 from 22050 Hz and 1 channel to 44100 Hz and 2 channels"}},
      {"twice.ogg",
       chained + chained,
       {"begins its link 3 at 1.00 s with the serial number of its first",
        "changes at its link 2 from 22050 Hz and 1 channel to 44100 Hz and 2 channels"}},
  };
  constexpr size_t kLinkFrames = 11025;
  constexpr int kPitches[] = {440, 880, 440, 880};
  SetSetting("keepogguncompressed", "1");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    WriteAsset(each.name, each.bytes);
    const size_t logged = Log().size();
    const auto streamed = TOggDataSource::Open(each.name, true);
    const auto loaded = TSoundDataSourceBuilder::CreateSource(each.name, false);
    ASSERT_TRUE(streamed && loaded);
    ASSERT_EQ(streamed->GetSize(), 4 * kLinkFrames * 2);
    EXPECT_EQ(loaded->GetSize(), streamed->GetSize());

    const Samples samples = Decode(*streamed, 0, streamed->GetSize() + 4000);
    ASSERT_EQ(samples.size(), 4 * kLinkFrames);
    EXPECT_EQ(Decode(*loaded, 0, loaded->GetSize()), samples);
    const std::vector<std::string> links = LinksOf(each.bytes);
    ASSERT_EQ(links.size(), 4u);
    for (size_t link = 0; link < links.size(); ++link) {
      SCOPED_TRACE(link);
      const auto part = std::span(samples).subspan(link * kLinkFrames, kLinkFrames);
      EXPECT_NEAR(ZeroCrossings(part), kPitches[link], 4);
      // A link in the first one's format is delivered as it is, without a frame more or less at the joins.
      WriteAsset("link.ogg", links[link]);
      const auto alone = TOggDataSource::Open("link.ogg", true);
      if (alone->GetSampleRate() == 22050 && alone->GetChannels() == 1) {
        EXPECT_EQ(Decode(*alone, 0, alone->GetSize()), Samples(part.begin(), part.end()));
      }
    }
    // Sought into a repeated link and into the last.
    for (const uint32_t frame : {kLinkFrames + 5000, 3 * kLinkFrames + 2000}) {
      const Samples later = Decode(*streamed, frame * 2, 1000);
      ASSERT_EQ(later.size(), 500u);
      for (size_t i = 0; i < later.size(); ++i) ASSERT_NEAR(later[i], samples[frame + i], 2) << frame << " + " << i;
    }

    const std::string log = Log().substr(logged);
    for (const char* line : each.logged) {
      EXPECT_THAT(log, HasSubstr(std::string("Warning: the Ogg file ") + each.name + " " + line));
    }
    EXPECT_EQ(LinesNaming(log, each.name), each.logged.size());
  }

  // A link without sound, such as a movie's, is passed over.
  WriteAsset("with-movie.ogg", sameSerial + support::EncodeMovie({}) + sameSerial);
  const auto source = TOggDataSource::Open("with-movie.ogg", true);
  ASSERT_TRUE(source);
  const auto joined = TOggDataSource::Open("joined.ogg", true);
  EXPECT_EQ(source->GetSize(), joined->GetSize());
  EXPECT_EQ(Decode(*source, 0, source->GetSize()), Decode(*joined, 0, joined->GetSize()));
  EXPECT_THAT(Log(), HasSubstr("Warning: the Ogg file with-movie.ogg holds a link at byte 8228 that has no sound to "
                               "decode; it is passed over"));

  // A damaged page whose claimed size reaches over the start of the next link hides no link, whether it would begin a
  // stream or go on with the first link's.
  constexpr size_t kHeadFields = 26, kFlags = 5, kChecksum = 22;
  for (const char flags : {'\2', '\0'}) {
    SCOPED_TRACE(static_cast<int>(flags));
    std::string falsePage = sameSerial.substr(0, kHeadFields) + "\4" + std::string(4, '\xFF');
    falsePage[kFlags] = flags;
    falsePage[kChecksum] ^= 1;
    WriteAsset("hidden.ogg", sameSerial + falsePage + sameSerial);
    const auto hidden = TOggDataSource::Open("hidden.ogg", true);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetSize(), joined->GetSize());
    EXPECT_EQ(Decode(*hidden, 0, hidden->GetSize()), Decode(*joined, 0, joined->GetSize()));
  }
}

TEST_F(SoundLoading, ASeekPastBrokenPagesLandsWhereAStraightReadDoes) {
  constexpr size_t kSequenceAt = 18, kGranuleAt = 6;
  const auto unchanged = [](int, std::vector<unsigned char>&) {};
  // Pages of tens of thousands of frames, as an encoder at a low rate writes them.
  const std::string longPages = Repacked(support::EncodeOgg(10), unchanged);
  const std::string midPages = Repacked(support::EncodeOgg(10, 2), unchanged, 1500);
  const std::string mono = support::EncodeOgg(3);
  const int monoPages = PagesOf(mono);
  const auto renumbered = [](const std::string& ogg, int from, int by) {
    return WithPagesEdited(ogg, [=](int page, std::string& bytes) {
      if (page >= from) bytes[kSequenceAt] = static_cast<char>(bytes[kSequenceAt] + by);
    });
  };
  const struct {
    const char* name;
    std::string bytes;
    int channels;
  } cases[] = {
      {"long-page-lost.ogg", WithoutPages(longPages, [](int page) { return page == 3; }), 1},
      {"pages-lost.ogg", WithoutPages(midPages, [](int page) { return page == 4 || page == 7; }), 2},
      {"short-page-lost.ogg", WithoutPages(mono, [](int page) { return page == 3; }), 1},
      // Nothing lost, but the numbers skip.
      {"renumbered.ogg", renumbered(midPages, 3, 2), 2},
      {"renumbered-long.ogg", renumbered(longPages, 4, 1), 1},
      // After a lost page, positions that count 8,000 frames fewer than the packets hold.
      {"shifted.ogg",
       WithPagesEdited(WithoutPages(mono, [](int page) { return page == 6; }),
                       [](int page, std::string& bytes) {
                         int64_t granule = 0;
                         std::memcpy(&granule, &bytes[kGranuleAt], sizeof(granule));
                         if (page >= 6 && granule > 8000) granule -= 8000;
                         std::memcpy(&bytes[kGranuleAt], &granule, sizeof(granule));
                       }),
       1},
      // Nothing lost, but the positions jump by a million frames from a third of the way on.
      {"raised.ogg", Raised(midPages, PagesOf(midPages) / 3, 1000000), 2},
      // A gap in the second link of a chain.
      {"chained-gap.ogg", WithoutPages(mono + longPages, [&](int page) { return page == monoPages + 3; }), 1},
  };
  for (const auto& [name, bytes, channels] : cases) {
    WriteAsset(name, bytes);
    for (const bool stream : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (stream ? ", streamed" : ", in memory"));
      const auto source = TOggDataSource::Open(name, stream);
      ASSERT_TRUE(source);
      const Samples whole = Decode(*source, 0, source->GetSize() + 4000);
      ASSERT_EQ(whole.size() * 2, source->GetSize());
      const size_t frames = whole.size() / channels;
      // Seeks at uneven steps, so that they fall on every part of a page.
      constexpr size_t kSeeks = 211, kFrames = 300;
      std::vector<size_t> missed;
      for (size_t seek = 0; seek < kSeeks; ++seek) {
        const size_t frame = (frames - kFrames) * seek / (kSeeks - 1);
        const Samples part = Decode(*source, static_cast<uint32_t>(frame * channels * 2), kFrames * channels * 2);
        const auto there = std::span(whole).subspan(frame * channels, kFrames * channels);
        const bool lands =
            part.size() == there.size() && std::equal(part.begin(), part.end(), there.begin(),
                                                      [](int one, int other) { return std::abs(one - other) <= 2; });
        if (!lands) missed.push_back(frame);
      }
      EXPECT_THAT(missed, testing::IsEmpty()) << bytes.size() << " bytes, " << frames << " frames";
    }
  }
}

TEST_F(SoundLoading, ACutFileIsSoughtInWhatItDelivers) {
  for (const auto& [name, frames] : {std::pair{"cut-middle.ogg", 37888u}, std::pair{"unknown-end.ogg", 44288u},
                                     std::pair{"end-runs-back.ogg", 44288u}}) {
    WriteAsset(name, support::ReadFile(support::SourcePath("tests/outside/") / name));
    for (const bool stream : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (stream ? ", streamed" : ", in memory"));
      const auto source = TOggDataSource::Open(name, stream);
      const Samples whole = Decode(*source, 0, source->GetSize());
      ASSERT_EQ(whole.size(), frames);
      // Before, inside and after the frames that the first page delivers ahead of its position, on later pages, and on
      // the last, whose position may be mended.
      for (const uint32_t frame : {100u, 4000u, 9000u, 13500u, 20000u, 36000u, frames - 600}) {
        const Samples part = Decode(*source, frame * 2, 1000);
        ASSERT_EQ(part.size(), 500u) << frame;
        for (size_t i = 0; i < part.size(); ++i) ASSERT_NEAR(part[i], whole[frame + i], 2) << frame << " + " << i;
      }
    }
  }
}

TEST_F(SoundLoading, ASoundInMoreThanTwoChannelsIsNamedWithItsCount) {
  WriteAsset("six.ogg", support::ReadFile(support::SourcePath("tests/outside/six-channels.ogg")));
  const auto sound = TSound::Get("six", true);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->GetDataSource()->GetChannels(), 6);
  // Also when the load is repeated, as after a reset of the device.
  sound->Load();
  EXPECT_THAT(Log(), HasSubstr("TSound Loader: six.ogg has 6 channels, and only one or two can be played"));
  EXPECT_EQ(Log().find("six.ogg has"), Log().rfind("six.ogg has"));
}

TEST_F(SoundLoading, WithoutAVoiceASoundIsSilentUntilStopped) {
  const auto expectSilent = [this](const std::shared_ptr<TSound>& sound, const char* logged) {
    const auto instance = sound->Play();
    EXPECT_THAT(Listen(7000), testing::Each(0));
    EXPECT_FALSE(instance->IsDonePlaying());
    instance->Stop(1);
    EXPECT_TRUE(instance->IsDonePlaying());
    EXPECT_THAT(Log(), HasSubstr(logged));
  };
  const auto sound = NewSound("beep", 0.1);
  audio_.voiceResult = host::Result::kOutOfMemory;
  expectSilent(sound, "(0x8007000e), File soundinstancedata, Line 128");

  audio_.hasDevice = false;
  StartManager();
  EXPECT_THAT(Log(), HasSubstr("(0x88780078), File soundmanagerdata, Line 40"));
  expectSilent(sound, "Warning: No DirectSound handle found. No sound device on system?");
}

}  // namespace
}  // namespace FH50
