#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"

namespace {

// IMA ADPCM, from the format's formulas.
struct CafTestIma {
  int predictor = 0;
  int index = 0;

  void Preamble(const uint8_t* part) {
    const int preamble = (part[0] << 8) | part[1];
    predictor = static_cast<int16_t>(preamble & 0xFF80);
    index = std::min(preamble & 0x7F, 88);
  }
  int16_t Step(int code) {
    static const int kSteps[89] = {
        7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
        31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
        130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
        544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
        2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int kIndex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    const int step = kSteps[index];
    int diff = step >> 3;
    if (code & 4) diff += step;
    if (code & 2) diff += step >> 1;
    if (code & 1) diff += step >> 2;
    predictor = std::max(-32768, std::min(32767, predictor + ((code & 8) ? -diff : diff)));
    index = std::max(0, std::min(88, index + kIndex[code & 7]));
    return static_cast<int16_t>(predictor);
  }
  static int Code(const uint8_t* part, int j) { return (part[2 + j / 2] >> ((j & 1) ? 4 : 0)) & 15; }
};

constexpr uint32_t kCafTestAudio = 104;

const uint8_t* CafTestPart(const std::vector<uint8_t>& file, int packet, int channel, int channels) {
  return file.data() + kCafTestAudio + 34 * (packet * channels + channel);
}

struct CafTestStream {
  std::vector<uint8_t> file;
  alignas(16) unsigned char state[256] = {};
  zoscCodecStreamInfo info{};
  zoscResult sizeResult = 0, openResult = 0;

  explicit CafTestStream(std::vector<uint8_t> data) : file(std::move(data)) {
    const uint32_t size = static_cast<uint32_t>(file.size());
    uint32_t stateSize = 0, writable = 0;
    sizeResult = zoscCodecCaf.ops.getStreamSize(nullptr, file.data(), size, size, 48000, nullptr, &stateSize);
    if (sizeResult == 0) {
      EXPECT_LE(stateSize, sizeof(state));
    }
    openResult = zoscCodecCaf.ops.openStream(state, nullptr, file.data(), size, size, 48000, nullptr, &info, &stateSize,
                                             &writable);
  }
  uint32_t Decode(uint32_t frames, std::vector<std::vector<int16_t>>& out, uint32_t* position = nullptr) {
    out.assign(info.channels, std::vector<int16_t>(frames, -1));
    std::vector<int16_t*> channels;
    for (auto& c : out) channels.push_back(c.data());
    uint32_t got = 0, at = 0, flags = 0;
    EXPECT_EQ(zoscCodecCaf.ops.stream.decode(state, frames, channels.data(), &got, &at, &flags, nullptr, 0), 0u);
    for (auto& c : out) c.resize(got);
    if (position != nullptr) *position = at;
    return flags;
  }
};

std::vector<int16_t> CafTestSine(size_t count, double frequency) {
  std::vector<int16_t> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * frequency * i / 44100));
  return v;
}

TEST(ZoscCodecCafTest, PacketsDecodeWithTheirPreambles) {
  const std::vector<uint8_t> file = SoundCafIma4File(44100, {CafTestSine(200, 440), CafTestSine(200, 1320)});
  CafTestStream stream(file);
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.frames, 200u);
  EXPECT_EQ(stream.info.channels, 2u);
  EXPECT_EQ(stream.info.sampleRate, 44100u);
  std::vector<std::vector<int16_t>> out;
  uint32_t position = 0;
  // The packet of the last sample is delivered whole in the ending call.
  EXPECT_EQ(stream.Decode(300, out, &position), kZoscDecodeEnded);
  EXPECT_EQ(position, 256u);
  for (int c = 0; c < 2; ++c) {
    std::vector<int16_t> expected;
    for (int p = 0; p < 4; ++p) {
      CafTestIma ima;
      ima.Preamble(CafTestPart(file, p, c, 2));
      for (int j = 0; j < 64; ++j) expected.push_back(ima.Step(CafTestIma::Code(CafTestPart(file, p, c, 2), j)));
    }
    EXPECT_EQ(out[c], expected) << c;
    const std::vector<int16_t> source = CafTestSine(200, c == 0 ? 440 : 1320);
    // Past the first samples, in which the step size adapts from its least.
    int error = 0;
    for (int i = 32; i < 200; ++i) error = std::max(error, std::abs(expected[i] - source[i]));
    EXPECT_LT(error, 1500);
  }
}

TEST(ZoscCodecCafTest, SeekKeepsTheStateInsideAPacket) {
  const std::vector<uint8_t> file = SoundCafIma4File(44100, {CafTestSine(256, 700)});
  CafTestStream stream(file);
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  stream.Decode(10, out);
  CafTestIma ima;
  ima.Preamble(CafTestPart(file, 0, 0, 1));
  for (int j = 0; j < 10; ++j) ima.Step(CafTestIma::Code(CafTestPart(file, 0, 0, 1), j));
  // Into packet 1 at sample 6: packet 0's state continues.
  zoscCodecCaf.ops.stream.seek(stream.state, 70);
  stream.Decode(3, out);
  std::vector<int16_t> expected;
  for (int j = 6; j < 9; ++j) expected.push_back(ima.Step(CafTestIma::Code(CafTestPart(file, 1, 0, 1), j)));
  EXPECT_EQ(out[0], expected);
  // A packet start takes its preamble.
  zoscCodecCaf.ops.stream.seek(stream.state, 128);
  stream.Decode(2, out);
  CafTestIma fresh;
  fresh.Preamble(CafTestPart(file, 2, 0, 1));
  expected.clear();
  for (int j = 0; j < 2; ++j) expected.push_back(fresh.Step(CafTestIma::Code(CafTestPart(file, 2, 0, 1), j)));
  EXPECT_EQ(out[0], expected);
}

TEST(ZoscCodecCafTest, HeaderFaultsAndDamagedFiles) {
  const std::vector<uint8_t> good = SoundCafIma4File(44100, {CafTestSine(300, 700)});
  EXPECT_EQ(CafTestStream(good).openResult, 0u);
  std::vector<uint8_t> notCaf = good;
  notCaf[0] = 'X';
  EXPECT_EQ(CafTestStream(notCaf).openResult, kZoscCodecNotMyFormat);
  std::vector<uint8_t> notIma = good;
  notIma[31] = '5';
  EXPECT_EQ(CafTestStream(notIma).sizeResult, kZoscCodecNotMyFormat);
  EXPECT_EQ(CafTestStream(notIma).openResult, kZoscCodecNotMyFormat);
  std::vector<uint8_t> noChannels = good;
  noChannels[47] = 0;
  EXPECT_EQ(CafTestStream(noChannels).openResult, kZoscCodecLayoutUnsupported);
  std::vector<uint8_t> noFrames = good;
  noFrames[43] = 0;
  EXPECT_EQ(CafTestStream(noFrames).openResult, kZoscCodecLayoutUnsupported);
  std::vector<uint8_t> noData = good;
  noData[88] = 'x';
  EXPECT_EQ(CafTestStream(noData).openResult, kZoscCodecHeaderShort);
  // Cut inside the packet table.
  EXPECT_EQ(CafTestStream(std::vector<uint8_t>(good.begin(), good.begin() + 76)).openResult, kZoscCodecHeaderShort);
  // Cut inside the audio: only the whole packets present play.
  CafTestStream cut(std::vector<uint8_t>(good.begin(), good.begin() + kCafTestAudio + 34 * 2 + 20));
  ASSERT_EQ(cut.openResult, 0u);
  EXPECT_EQ(cut.info.frames, 128u);
  std::vector<std::vector<int16_t>> out;
  EXPECT_EQ(cut.Decode(1000, out), kZoscDecodeEnded);
  EXPECT_EQ(out[0].size(), 128u);
  zoscCodecCaf.ops.stream.seek(cut.state, 500);
  EXPECT_EQ(cut.Decode(10, out), kZoscDecodeEnded);
  EXPECT_TRUE(out[0].empty());
}

}  // namespace
