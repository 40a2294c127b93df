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
                                      int h1 = 0, int h2 = 0, bool signedScale = false) {
  std::vector<int16_t> out;
  for (size_t f = 0; f < count; ++f) {
    const uint8_t* frame = frames + 8 * f;
    const int pair = frame[0] >> 4;
    const int c1 = pair < 8 ? coefficients[2 * pair] : 0, c2 = pair < 8 ? coefficients[2 * pair + 1] : 0;
    long long scale = 1LL << (frame[0] & 15);
    if (signedScale && scale == 32768) scale = -32768;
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
    openResult = zoscCodecDsp.ops.openStream(state, nullptr, file.data(), size, size, 48000, nullptr, &info, &stateSize,
                                             &writable);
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
  for (const Case& c :
       {Case{28, 32, 0}, Case{20, 24, 0}, Case{28, 34, kZoscCodecNotMyFormat}, Case{20, 22, kZoscCodecNotMyFormat}}) {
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

struct IdspTestStream {
  std::vector<uint8_t> file;
  alignas(16) unsigned char state[632] = {};
  zoscCodecStreamInfo info{};
  zoscResult openResult = 0;

  explicit IdspTestStream(std::vector<uint8_t> data, uint32_t available = ~0u) : file(std::move(data)) {
    const uint32_t size = static_cast<uint32_t>(file.size());
    uint32_t stateSize = 0, writable = 0;
    EXPECT_EQ(zoscCodecIdsp.ops.getStreamSize(nullptr, file.data(), size, size, 48000, nullptr, &stateSize), 0u);
    EXPECT_EQ(stateSize, 632u);
    openResult = zoscCodecIdsp.ops.openStream(state, nullptr, file.data(), size, available < size ? available : size,
                                              48000, nullptr, &info, &stateSize, &writable);
  }
  uint32_t Decode(uint32_t frames, std::vector<std::vector<int16_t>>& out) {
    out.assign(info.channels, std::vector<int16_t>(frames, -1));
    std::vector<int16_t*> channels;
    for (auto& c : out) channels.push_back(c.data());
    uint32_t got = 0, at = 0, flags = 0;
    EXPECT_EQ(zoscCodecIdsp.ops.stream.decode(state, frames, channels.data(), &got, &at, &flags, nullptr, 0), 0u);
    for (auto& c : out) c.resize(got);
    return flags;
  }
};

std::vector<int16_t> IdspTestSignal(size_t count, double frequency) {
  std::vector<int16_t> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * frequency * i / 48000));
  return v;
}

TEST(ZoscCodecIdspTest, ChannelsInBlocksOrWhole) {
  constexpr uint32_t kFrames = 40;
  const std::vector<uint8_t> left = SoundDspEncode(IdspTestSignal(14 * kFrames, 300), kSoundDspCoefficients);
  const std::vector<uint8_t> right = SoundDspEncode(IdspTestSignal(14 * kFrames, 2100), kSoundDspCoefficients);
  const std::vector<int16_t> expectedLeft = DspTestReference(left.data(), kFrames, kSoundDspCoefficients);
  const std::vector<int16_t> expectedRight = DspTestReference(right.data(), kFrames, kSoundDspCoefficients);
  for (uint32_t interleave : {0u, 0x20u, 0x40u}) {
    IdspTestStream stream(SoundIdspFile(48000, 14 * kFrames, 0, 0, interleave, kSoundDspCoefficients, {left, right}));
    ASSERT_EQ(stream.openResult, 0u) << interleave;
    EXPECT_EQ(stream.info.channels, 2u);
    std::vector<std::vector<int16_t>> out;
    EXPECT_EQ(stream.Decode(14 * kFrames + 10, out), kZoscDecodeEnded);
    EXPECT_EQ(out[0], expectedLeft) << interleave;
    EXPECT_EQ(out[1], expectedRight) << interleave;
  }
  {
    // A seek to s delivers its frame from s modulo 14 on.
    IdspTestStream stream(SoundIdspFile(48000, 14 * kFrames, 0, 0, 0x20, kSoundDspCoefficients, {left, right}));
    zoscCodecIdsp.ops.stream.seek(stream.state, 14 * 5 + 3);
    std::vector<std::vector<int16_t>> out;
    stream.Decode(4, out);
    const std::vector<int16_t> frame = DspTestReference(left.data() + 8 * 5, 1, kSoundDspCoefficients);
    EXPECT_EQ(out[0], std::vector<int16_t>(frame.begin() + 3, frame.begin() + 7));
  }
}

TEST(ZoscCodecIdspTest, ScaleExponentFifteenIsNegative) {
  int16_t none[16] = {};
  std::vector<uint8_t> frame(8, 0);
  frame[0] = 0x0F;
  frame[1] = 0x1F;  // nibbles 1, -1
  IdspTestStream stream(SoundIdspFile(48000, 14, 0, 0, 0, none, {frame}));
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  stream.Decode(3, out);
  EXPECT_EQ(out[0], (std::vector<int16_t>{-32768, 32767, 0}));
  const std::vector<int16_t> reference = DspTestReference(frame.data(), 1, none, 0, 0, true);
  EXPECT_EQ(out[0], std::vector<int16_t>(reference.begin(), reference.begin() + 3));
}

TEST(ZoscCodecIdspTest, HistoryCarriesAcrossTheLoop) {
  const std::vector<uint8_t> frames = SoundDspEncode(IdspTestSignal(56, 900), kSoundDspCoefficients);
  // Loop 14..41: frames 0-2 play, then frame 1 again over frame 2's history.
  IdspTestStream stream(SoundIdspFile(48000, 56, 14, 41, 0, kSoundDspCoefficients, {frames}));
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  EXPECT_EQ(stream.Decode(56, out), kZoscDecodeLooped);
  std::vector<uint8_t> order(frames.begin(), frames.begin() + 24);
  order.insert(order.end(), frames.begin() + 8, frames.begin() + 16);
  EXPECT_EQ(out[0], DspTestReference(order.data(), 4, kSoundDspCoefficients));
}

TEST(ZoscCodecIdspTest, HeaderFaults) {
  const std::vector<uint8_t> frames = SoundDspEncode(IdspTestSignal(28, 900), kSoundDspCoefficients);
  const std::vector<uint8_t> good = SoundIdspFile(48000, 28, 0, 0, 8, kSoundDspCoefficients, {frames, frames});
  EXPECT_EQ(IdspTestStream(good).openResult, 0u);
  std::vector<uint8_t> other = good;
  other[0] = 'X';
  EXPECT_EQ(IdspTestStream(other).openResult, kZoscCodecNotMyFormat);
  EXPECT_EQ(IdspTestStream(good, 60).openResult, kZoscCodecHeaderShort);
  std::vector<uint8_t> nine = good;
  nine[11] = 9;
  EXPECT_EQ(IdspTestStream(nine).openResult, kZoscCodecLayoutUnsupported);
  std::vector<uint8_t> odd = good;
  odd[31] = 12;
  EXPECT_EQ(IdspTestStream(odd).openResult, kZoscCodecLayoutUnsupported);
  const std::vector<uint8_t> whole = SoundIdspFile(48000, 28, 0, 0, 0, kSoundDspCoefficients, {frames, frames});
  EXPECT_EQ(IdspTestStream(whole, 270).openResult, kZoscCodecNeedsWholeData);
  // A channel header past the data.
  std::vector<uint8_t> far = good;
  far[34] = 0x10;
  EXPECT_EQ(IdspTestStream(far).openResult, kZoscCodecHeaderShort);
  std::vector<uint8_t> cut(good.begin(), good.begin() + 64 + 96);
  EXPECT_EQ(IdspTestStream(cut).openResult, kZoscCodecHeaderShort);
}

}  // namespace
