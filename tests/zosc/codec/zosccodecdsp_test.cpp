#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"

namespace {

// DSP ADPCM decoding of frames, from the format's formulas.
std::vector<int16_t> DspTestReference(const uint8_t* frames, size_t count, const int16_t (&coefficients)[16],
                                      int h1 = 0, int h2 = 0) {
  std::vector<int16_t> out;
  for (size_t f = 0; f < count; ++f) {
    const uint8_t* frame = frames + 8 * f;
    const int pair = frame[0] >> 4;
    const int c1 = pair < 8 ? coefficients[2 * pair] : 0, c2 = pair < 8 ? coefficients[2 * pair + 1] : 0;
    const long long scale = 1LL << (frame[0] & 15);
    for (int i = 0; i < 14; ++i) {
      int v = (frame[1 + i / 2] >> ((i & 1) ? 0 : 4)) & 15;
      if (v >= 8) v -= 16;
      long long s = (1LL * c1 * h1 + 1LL * c2 * h2 + v * scale * 2048 + 1024) >> 11;
      s = std::max(-32768LL, std::min(32767LL, s));
      h2 = h1;
      h1 = static_cast<int>(s);
      out.push_back(static_cast<int16_t>(s));
    }
  }
  return out;
}

std::vector<int16_t> DspTestSine(size_t count) {
  std::vector<int16_t> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 700.0 * i / 48000));
  return v;
}

struct DspTestStream {
  std::vector<uint8_t> file;
  alignas(16) unsigned char state[104] = {};
  zoscCodecStreamInfo info{};
  zoscResult sizeResult = 0, openResult = 0;

  explicit DspTestStream(std::vector<uint8_t> data) : file(std::move(data)) {
    const uint32_t size = static_cast<uint32_t>(file.size());
    uint32_t stateSize = 0, writable = 0;
    sizeResult = zoscCodecDsp.ops.getStreamSize(nullptr, file.data(), size, size, 48000, nullptr, &stateSize);
    if (sizeResult == 0) {
      EXPECT_EQ(stateSize, 104u);
    }
    openResult = zoscCodecDsp.ops.openStream(state, nullptr, file.data(), size, size, 48000, nullptr, &info,
                                             &stateSize, &writable);
  }
  uint32_t Decode(uint32_t frames, std::vector<int16_t>& out, uint32_t* position = nullptr) {
    out.assign(frames, -1);
    int16_t* channels[1] = {out.data()};
    uint32_t got = 0, at = 0, flags = 0;
    EXPECT_EQ(zoscCodecDsp.ops.stream.decode(state, frames, channels, &got, &at, &flags, nullptr, 0), 0u);
    out.resize(got);
    if (position != nullptr) *position = at;
    return flags;
  }
};

TEST(ZoscCodecDspTest, NibbleCountChecksTheHeader) {
  struct Case {
    uint32_t samples, nibbles;
    zoscResult expected;
  };
  for (const Case& c : {Case{28, 32, 0}, Case{20, 24, 0}, Case{28, 34, kZoscCodecNotMyFormat},
                        Case{20, 22, kZoscCodecNotMyFormat}}) {
    std::vector<uint8_t> file = SoundDspHeader(c.samples, c.nibbles, 32000, 0, 0, 0);
    file.resize(96 + 16);
    DspTestStream stream(file);
    EXPECT_EQ(stream.sizeResult, c.expected) << c.samples << " " << c.nibbles;
    EXPECT_EQ(stream.openResult, c.expected);
  }
  EXPECT_EQ(DspTestStream(std::vector<uint8_t>(50)).openResult, kZoscCodecHeaderShort);
}

TEST(ZoscCodecDspTest, FramesDecodeWithTheHeaderPairs) {
  // 0x2C: pair 2 with scale 4096; one nibble of 1 after a zero history.
  int16_t coefficients[16] = {};
  coefficients[4] = 2048;
  std::vector<uint8_t> frame(8, 0);
  frame[0] = 0x2C;
  frame[1] = 0x10;  // first nibble 1, second 0
  DspTestStream one(SoundDspFile(48000, 14, coefficients, frame));
  ASSERT_EQ(one.openResult, 0u);
  std::vector<int16_t> out;
  one.Decode(3, out);
  // 1 × 4096 × 2048 >> 11 = 4096, then the pair (1.0, 0) holds it.
  EXPECT_EQ(out, (std::vector<int16_t>{4096, 4096, 4096}));

  const std::vector<int16_t> sine = DspTestSine(14 * 30);
  const std::vector<uint8_t> frames = SoundDspEncode(sine, kSoundDspCoefficients);
  DspTestStream stream(SoundDspFile(48000, 14 * 30, kSoundDspCoefficients, frames));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.frames, 420u);
  EXPECT_EQ(stream.Decode(1000, out), kZoscDecodeEnded);
  const std::vector<int16_t> expected = DspTestReference(frames.data(), 30, kSoundDspCoefficients);
  EXPECT_EQ(out, expected);
  int error = 0;
  for (size_t i = 0; i < sine.size(); ++i) error = std::max(error, std::abs(expected[i] - sine[i]));
  EXPECT_LT(error, 200);
}

TEST(ZoscCodecDspTest, LastFrameWholeSeekFromItsFrameAndShortData) {
  const std::vector<uint8_t> frames = SoundDspEncode(DspTestSine(28 * 3), kSoundDspCoefficients);
  const std::vector<int16_t> all = DspTestReference(frames.data(), 6, kSoundDspCoefficients);
  {
    DspTestStream stream(SoundDspFile(48000, 20, kSoundDspCoefficients, {frames.begin(), frames.begin() + 16}));
    std::vector<int16_t> out;
    EXPECT_EQ(stream.Decode(100, out), kZoscDecodeEnded);
    EXPECT_EQ(out, std::vector<int16_t>(all.begin(), all.begin() + 28));
  }
  {
    DspTestStream stream(SoundDspFile(48000, 84, kSoundDspCoefficients, frames));
    std::vector<int16_t> out;
    stream.Decode(5, out);  // history of the first five samples
    zoscCodecDsp.ops.stream.seek(stream.state, 30);
    uint32_t position = 0;
    stream.Decode(3, out, &position);
    EXPECT_EQ(position, 33u);
    // The frame of sample 28 from its start, over the history the first
    // frame left behind.
    const std::vector<int16_t> expected =
        DspTestReference(frames.data() + 16, 1, kSoundDspCoefficients, all[13], all[12]);
    EXPECT_EQ(out, std::vector<int16_t>(expected.begin(), expected.begin() + 3));
  }
  {
    // A header counting more samples than its frames hold plays the frames.
    DspTestStream stream(SoundDspFile(48000, 1000, kSoundDspCoefficients, {frames.begin(), frames.begin() + 24}));
    ASSERT_EQ(stream.openResult, 0u);
    EXPECT_EQ(stream.info.frames, 42u);
    std::vector<int16_t> out;
    EXPECT_EQ(stream.Decode(2000, out), kZoscDecodeEnded);
    EXPECT_EQ(out, std::vector<int16_t>(all.begin(), all.begin() + 42));
  }
}

}  // namespace
