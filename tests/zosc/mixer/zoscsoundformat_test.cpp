#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/zoscfourcc.h"
#include "mixer/zoscsoundformat.h"
#include "soundfilebuilder.h"

namespace {

uint32_t SoundId(const char (&text)[5]) { return zoscFourCC(text); }

std::vector<uint8_t> PcmWave(uint16_t channels, uint16_t bits, uint32_t dataBytes) {
  SoundRiffBuilder riff;
  riff.chunks.push_back({"fmt ", SoundFmtPayload(1, channels, 48000, bits)});
  riff.chunks.push_back({"data", std::vector<uint8_t>(dataBytes, 0x11)});
  return riff.Build();
}

struct IdentifyCase {
  const char* name;
  std::vector<uint8_t> data;
  size_t available;  // 0: all of the data
  zoscResult result;
  uint32_t id;
};

TEST(ZoscSoundIdentify, TableOfHeaders) {
  SoundRiffBuilder farFmt;
  farFmt.chunks.push_back({"JUNK", std::vector<uint8_t>(64)});
  farFmt.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 48000, 16)});

  SoundRiffBuilder oddJunk;  // an odd chunk is padded before the next one
  oddJunk.chunks.push_back({"JUNK", std::vector<uint8_t>(5)});
  oddJunk.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 48000, 16)});

  SoundRiffBuilder tag2;
  tag2.chunks.push_back({"fmt ", SoundFmtPayload(2, 2, 48000, 4)});

  SoundRiffBuilder at9;
  at9.chunks.push_back({"fmt ", SoundFmtExtensiblePayload(2, 48000, 16, 0x47E142D2)});
  SoundRiffBuilder extWav;
  extWav.chunks.push_back({"fmt ", SoundFmtExtensiblePayload(2, 48000, 16, 1)});
  SoundRiffBuilder xma2;
  xma2.chunks.push_back({"XMA2", std::vector<uint8_t>(8)});
  SoundRiffBuilder tags[4];
  const uint16_t tagValues[4] = {0x11, 0x165, 0x166, 0x270};
  for (int i = 0; i < 4; ++i) tags[i].chunks.push_back({"fmt ", SoundFmtPayload(tagValues[i], 1, 48000, 4)});

  // An extensible "fmt " chunk whose sub-format lies past the end of the
  // buffer: only its id, size and tag are there.
  std::vector<uint8_t> nearEnd = SoundRiffBuilder{}.Build();
  nearEnd.insert(nearEnd.end(), {'f', 'm', 't', ' ', 40, 0, 0, 0, 0xFE, 0xFF, 2, 0});

  std::vector<uint8_t> twelve(12, 0);
  const std::vector<IdentifyCase> cases = {
      {"pcm wave", PcmWave(2, 16, 64), 0, kZoscOk, SoundId("WAV ")},
      {"padded odd chunk", oddJunk.Build(), 0, kZoscOk, SoundId("WAV ")},
      {"fmt beyond the available bytes", farFmt.Build(), 12 + 72, kZoscFormatTruncated, 0},
      {"fmt twelve bytes before the end", nearEnd, 0, kZoscFormatTruncated, 0},
      {"tag 2 falls to the DSP test", tag2.Build(), 0, kZoscFormatUnknown, 0},
      {"extensible ATRAC9", at9.Build(), 0, kZoscOk, SoundId("AT9 ")},
      {"extensible PCM", extWav.Build(), 0, kZoscOk, SoundId("WAV ")},
      {"XMA2 chunk", xma2.Build(), 0, kZoscOk, SoundId("XMA2")},
      {"IMA4 tag", tags[0].Build(), 0, kZoscOk, SoundId("IMA4")},
      {"XMA tag", tags[1].Build(), 0, kZoscOk, SoundId("XMA ")},
      {"XMA2 tag", tags[2].Build(), 0, kZoscOk, SoundId("XMA2")},
      {"AT3 tag", tags[3].Build(), 0, kZoscOk, SoundId("AT3 ")},
      {"PLVQ with IS22", SoundMagicHeader("PLVQ", "IS22", 64), 0, kZoscOk, SoundId("IS22")},
      {"PLVQ with IDSP", SoundMagicHeader("PLVQ", "IDSP", 64), 0, kZoscOk, SoundId("IDSP")},
      {"PLVQ with another id", SoundMagicHeader("PLVQ", "ABCD", 64), 0, kZoscFormatUnknown, 0},
      {"PLVJ with an id", SoundMagicHeader("PLVJ", "ABCD", 64), 0, kZoscOk, SoundId("ABCD")},
      {"OggS", SoundMagicHeader("OggS", "", 64), 0, kZoscOk, SoundId("OGG ")},
      {"caff", SoundMagicHeader("caff", "", 64), 0, kZoscOk, SoundId("CAF ")},
      {"VAGp", SoundMagicHeader("VAGp", "", 64), 0, kZoscOk, SoundId("VAG ")},
      {"FORM", SoundMagicHeader("FORM", "AIFF", 64), 0, kZoscOk, SoundId("AIFF")},
      {"IPCM", SoundMagicHeader("IPCM", "", 64), 0, kZoscOk, SoundId("IPCM")},
      {"OPUS", SoundMagicHeader("OPUS", "", 64), 0, kZoscOk, SoundId("OPUS")},
      {"ADTS header", SoundAdtsStream(2, 100, 2, 3), 0, kZoscOk, SoundId("AAC ")},
      {"DSP 28 samples, 32 nibbles", SoundDspHeader(28, 32, 32000, 0, 0, 0), 0, kZoscOk, SoundId("DSP ")},
      {"DSP 28 samples, 34 nibbles", SoundDspHeader(28, 34, 32000, 0, 0, 0), 0, kZoscFormatUnknown, 0},
      {"DSP 29 samples, 35 nibbles", SoundDspHeader(29, 35, 32000, 0, 0, 0), 0, kZoscOk, SoundId("DSP ")},
      {"DSP 29 samples, 33 nibbles", SoundDspHeader(29, 33, 32000, 0, 0, 0), 0, kZoscFormatUnknown, 0},
      {"zeros", twelve, 0, kZoscFormatUnknown, 0},
  };
  for (const IdentifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An exactly sized copy, so the sanitizers see any read past the end.
    const size_t available = c.available != 0 ? c.available : c.data.size();
    std::vector<uint8_t> exact(c.data.begin(), c.data.begin() + available);
    uint32_t id = 0xDEADBEEF;
    EXPECT_EQ(zoscIdentifySound(exact.data(), static_cast<uint32_t>(exact.size()), &id), c.result);
    EXPECT_EQ(id, c.id);
  }
}

TEST(ZoscSoundIdentify, ShortOrNullArguments) {
  const std::vector<uint8_t> wave = PcmWave(2, 16, 64);
  uint32_t id = 0xDEADBEEF;
  EXPECT_EQ(zoscIdentifySound(wave.data(), 11, &id), kZoscFormatTruncated);
  EXPECT_EQ(id, 0xDEADBEEFu);
  EXPECT_EQ(zoscIdentifySound(wave.data(), 64, nullptr), kZoscFormatNullArgument);
}

struct FormatCase {
  const char* name;
  std::vector<uint8_t> data;
  zoscSoundFormatInfo expected;
};

TEST(ZoscSoundFormatInfo, TableOfHeaders) {
  SoundRiffBuilder twoLoops;
  twoLoops.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 44100, 16)});
  twoLoops.chunks.push_back({"smpl", SoundSmplPayload({{10, 100}, {20, 200}})});
  twoLoops.chunks.push_back({"data", std::vector<uint8_t>(400)});

  SoundRiffBuilder oneLoop = twoLoops;
  oneLoop.chunks[1].payload = SoundSmplPayload({{10, 100}});
  SoundRiffBuilder backwardsLoop = twoLoops;
  backwardsLoop.chunks[1].payload = SoundSmplPayload({{100, 10}});

  SoundRiffBuilder dataFirst;
  dataFirst.chunks.push_back({"data", std::vector<uint8_t>(400)});
  dataFirst.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 44100, 16)});

  SoundRiffBuilder atrac;
  atrac.chunks.push_back({"fmt ", SoundFmtExtensiblePayload(2, 48000, 16, 0x47E142D2)});
  atrac.chunks.push_back({"fact", SoundFactPayload(9000, 256)});
  atrac.chunks.push_back({"smpl", SoundSmplPayload({{1256, 5256}})});

  // Steps of a stereo VAG: a start mark at step 2, an end mark at step 5,
  // then a later pair that wins.
  const std::vector<uint8_t> vagFlags = {0, 0, 6, 0, 0, 3, 0, 6, 3, 0};
  const std::vector<uint8_t> vagNoEnd = {0, 6, 0, 0};

  const uint32_t kUnset = 0xABABABAB;
  const std::vector<FormatCase> cases = {
      {"wave frames", PcmWave(2, 16, 4000), {SoundId("WAV "), 1000, 2, 48000, 0, 0, 16}},
      {"wave 8-bit mono", PcmWave(1, 8, 301), {SoundId("WAV "), 301, 1, 48000, 0, 0, 8}},
      {"smpl with two loops", twoLoops.Build(), {SoundId("WAV "), 100, 2, 44100, 0, 0, 16}},
      {"smpl with one loop", oneLoop.Build(), {SoundId("WAV "), 100, 2, 44100, 10, 100, 16}},
      {"smpl loop backwards", backwardsLoop.Build(), {SoundId("WAV "), 100, 2, 44100, 0, 0, 16}},
      {"data before fmt", dataFirst.Build(), {SoundId("WAV "), 0, 2, 44100, 0, 0, 16}},
      {"AT9 fact and loop", atrac.Build(), {SoundId("AT9 "), 9000, 2, 48000, 1000, 5000, 16}},
      {"ADTS, third header corrupt", SoundAdtsStream(5, 200, 2, 4, 2), {SoundId("AAC "), 2048, 2, 44100, 0, 0, kUnset}},
      {"ADTS, five frames", SoundAdtsStream(5, 200, 6, 3), {SoundId("AAC "), 5120, 6, 48000, 0, 0, kUnset}},
      {"VAG loop flags",
       SoundVagFile(22050, 2, vagFlags),
       {SoundId("VAG "), 280, 2, 22050, 7 * 28, 8 * 28 + 27, kUnset}},
      {"VAG start without end", SoundVagFile(22050, 1, vagNoEnd), {SoundId("VAG "), 112, 1, 22050, 0, 0, kUnset}},
      {"DSP loop",
       SoundDspHeader(280, 320, 32000, 1, 0x22, 0x105),
       {SoundId("DSP "), 280, 1, 32000, 28, 224 + 3, kUnset}},
      {"DSP without loop",
       SoundDspHeader(280, 320, 32000, 0, 0x22, 0x105),
       {SoundId("DSP "), 280, 1, 32000, 0, 0, kUnset}},
      {"IPCM",
       SoundMagicHeader("IPCM", "", 64, {{8, 2}, {16, 48000}, {20, 999}, {24, 5}, {28, 50}}),
       {SoundId("IPCM"), 999, 2, 48000, 5, 50, kUnset}},
      {"OPUS extra word",
       SoundMagicHeader("OPUS", "", 64, {{8, 960}, {12, 2}, {16, 48000}, {20, 1}, {24, 2}, {28, 77}}),
       {SoundId("OPUS"), 960, 2, 48000, 1, 2, 77}},
      {"PLVQ IS22 without a loop chunk",
       SoundMagicHeader("PLVQ", "IS22", 64, {{16, 12}, {24, 48000}, {28, 4800}}),
       {SoundId("IS22"), 4800, 0, 48000, 0, 0, kUnset}},
      {"OggS has no reader", SoundMagicHeader("OggS", "", 64, {{8, 5}}), {SoundId("OGG "), 0, 0, 0, 0, 0, kUnset}},
      {"PLVJ id has no reader",
       SoundMagicHeader("PLVJ", "IPCM", 64, {{20, 5}}),
       {SoundId("IPCM"), 0, 0, 0, 0, 0, kUnset}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    zoscSoundFormatInfo info;
    std::memset(&info, 0xAB, sizeof(info));
    EXPECT_EQ(zoscGetSoundFormatInfo(c.data.data(), static_cast<uint32_t>(c.data.size()), 0, &info), kZoscOk);
    EXPECT_EQ(info.codecId, c.expected.codecId);
    EXPECT_EQ(info.frames, c.expected.frames);
    EXPECT_EQ(info.channels, c.expected.channels);
    EXPECT_EQ(info.sampleRate, c.expected.sampleRate);
    EXPECT_EQ(info.loopStart, c.expected.loopStart);
    EXPECT_EQ(info.loopEnd, c.expected.loopEnd);
    EXPECT_EQ(info.extra, c.expected.extra);
  }
}

TEST(ZoscSoundFormatInfo, Is22LoopChunkAfterTheFormatChunk) {
  std::vector<uint8_t> data = SoundMagicHeader("PLVQ", "IS22", 64, {{16, 12}, {24, 48000}, {28, 4800}});
  data[22] = 0;
  data[23] = 2;  // channels, big-endian u16
  std::memcpy(data.data() + 32, "loop", 4);
  data[43] = 100;   // start at loop + 8
  data[46] = 0x10;  // end 0x1000 at loop + 12
  zoscSoundFormatInfo info{};
  ASSERT_EQ(zoscGetSoundFormatInfoChecked(data.data(), static_cast<uint32_t>(data.size()), &info), kZoscOk);
  EXPECT_EQ(info.channels, 2u);
  EXPECT_EQ(info.loopStart, 100u);
  EXPECT_EQ(info.loopEnd, 0x1000u);
}

TEST(ZoscSoundFormatInfo, FieldsPastTheAvailableBytesReadAsZero) {
  // The "fmt " chunk is cut after its channel count: no rate, no bits.
  std::vector<uint8_t> wave = PcmWave(2, 16, 64);
  std::vector<uint8_t> cut(wave.begin(), wave.begin() + 12 + 8 + 4);
  zoscSoundFormatInfo info{};
  ASSERT_EQ(zoscGetSoundFormatInfo(cut.data(), static_cast<uint32_t>(cut.size()), 0, &info), kZoscOk);
  EXPECT_EQ(info.codecId, SoundId("WAV "));
  EXPECT_EQ(info.channels, 2u);
  EXPECT_EQ(info.sampleRate, 0u);
  EXPECT_EQ(info.frames, 0u);
}

TEST(ZoscSoundFormatInfo, Failures) {
  zoscSoundFormatInfo info{};
  const std::vector<uint8_t> zeros(64, 0);
  EXPECT_EQ(zoscGetSoundFormatInfo(nullptr, 64, 0, &info), kZoscFormatUnidentified);
  EXPECT_EQ(zoscGetSoundFormatInfo(zeros.data(), 64, 0, &info), kZoscFormatUnidentified);
  EXPECT_EQ(info.codecId, 0u);
  EXPECT_EQ(zoscGetSoundFormatInfoChecked(zeros.data(), 64, nullptr), kZoscFormatNullArgument);
}

std::vector<uint8_t> ChunkFile(bool bigEndian) {
  SoundRiffBuilder riff;
  riff.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 48000, 16)});
  riff.chunks.push_back({"JUNK", std::vector<uint8_t>(7, 0x5C)});
  std::vector<uint8_t> samples(96);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 37 + 1);
  riff.chunks.push_back({"data", samples});
  return bigEndian ? SoundBuildBigEndianChunkFile(riff) : riff.Build();
}

TEST(ZoscUnscramble, ScrambledFilesComeBackByteForByte) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "byte-swapped sizes" : "stored sizes");
    const std::vector<uint8_t> plain = ChunkFile(bigEndian);
    std::vector<uint8_t> file = SoundScrambleChunkFile(plain, bigEndian);
    ASSERT_NE(file, plain);
    EXPECT_EQ(zoscUnscrambleChunkFile(file.data(), static_cast<uint32_t>(file.size())), kZoscOk);
    EXPECT_EQ(file, plain);
    EXPECT_EQ(zoscUnscrambleChunkFile(file.data(), static_cast<uint32_t>(file.size())), kZoscFormatNotScrambled);
    EXPECT_EQ(file, plain);
  }
}

TEST(ZoscUnscramble, RefusedInputs) {
  std::vector<uint8_t> plain = ChunkFile(false);
  const std::vector<uint8_t> copy = plain;
  EXPECT_EQ(zoscUnscrambleChunkFile(plain.data(), static_cast<uint32_t>(plain.size())), kZoscFormatNotScrambled);
  EXPECT_EQ(plain, copy);
  EXPECT_EQ(zoscUnscrambleChunkFile(nullptr, 64), kZoscFormatNullArgument);
  std::vector<uint8_t> scrambled = SoundScrambleChunkFile(copy);
  EXPECT_EQ(zoscUnscrambleChunkFile(scrambled.data(), 11), kZoscFormatTruncated);

  // No data chunk.
  SoundRiffBuilder noData;
  noData.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 48000, 16)});
  std::vector<uint8_t> file = SoundScrambleChunkFile(noData.Build());
  EXPECT_EQ(zoscUnscrambleChunkFile(file.data(), static_cast<uint32_t>(file.size())), kZoscFormatTruncated);
}

TEST(ZoscUnscramble, ChunksRunningPastTheBufferStayInside) {
  struct Case {
    const char* name;
    int64_t junkSize;  // stated size of the chunk before the data
    size_t junkBytes;
  };
  const Case cases[] = {
      {"size runs past the buffer", 100000, 8},
      {"larger than the data payload", 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundRiffBuilder riff;
    riff.chunks.push_back({"data", std::vector<uint8_t>(16, 0x33)});
    riff.chunks.push_back({"JUNK", std::vector<uint8_t>(c.junkBytes, 0x44), c.junkSize});
    std::vector<uint8_t> file = SoundScrambleChunkFile(riff.Build());
    // An exactly sized heap copy: the sanitizers catch any access outside.
    std::vector<uint8_t> exact(file);
    EXPECT_EQ(zoscUnscrambleChunkFile(exact.data(), static_cast<uint32_t>(exact.size())), kZoscFormatTruncated);
    EXPECT_EQ(std::memcmp(exact.data(), "RIFF", 4), 0);
  }
}

TEST(ZoscBankChunks, FindsPackAndOffsetTables) {
  auto block = [](std::vector<std::string> ids) {
    std::vector<uint8_t> out(12);
    for (const std::string& id : ids) {
      const size_t at = out.size();
      out.resize(at + 8 + 4);
      std::memcpy(out.data() + at, id.data(), 4);
      out[at + 4] = 4;
    }
    return out;
  };
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    zoscResult pack;
    size_t packAt;
    zoscResult offsets;
    size_t offsetsAt;
  };
  const Case cases[] = {
      {"both after known chunks", {"TNID", "JUNK", "PACK", "ADOF"}, kZoscOk, 36, kZoscOk, 48},
      {"unknown id ends the walk", {"TNID", "WHAT", "PACK"}, kZoscFormatUnknown, 0, kZoscFormatUnknown, 0},
      {"no pack", {"INDX", "ADOF"}, kZoscFormatUnknown, 0, kZoscOk, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> data = block(c.ids);
    const uint8_t* chunk = nullptr;
    EXPECT_EQ(zoscFindBankPackChunk(data.data(), static_cast<uint32_t>(data.size()), &chunk), c.pack);
    if (c.pack == kZoscOk) {
      EXPECT_EQ(chunk, data.data() + c.packAt);
    }
    EXPECT_EQ(zoscFindBankOffsetChunk(data.data(), static_cast<uint32_t>(data.size()), &chunk), c.offsets);
    if (c.offsets == kZoscOk) {
      EXPECT_EQ(chunk, data.data() + c.offsetsAt);
    }
  }
}

}  // namespace
