#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"

namespace {

// One stream of the wave codec over a block of sound data.
struct WavTestStream {
  std::vector<uint8_t> kept;
  alignas(16) unsigned char state[256] = {};
  zoscCodecStreamInfo info{};
  zoscResult openResult = 0;

  WavTestStream(const std::vector<uint8_t>& data, uint32_t dataSize, uint32_t available,
                const zoscCodecStreamInfo* loop = nullptr) {
    Open(data, dataSize, available, loop);
  }
  // Over its own copy of a whole file.
  explicit WavTestStream(std::vector<uint8_t> file, const zoscCodecStreamInfo* loop = nullptr) : kept(std::move(file)) {
    Open(kept, static_cast<uint32_t>(kept.size()), static_cast<uint32_t>(kept.size()), loop);
  }

  void Open(const std::vector<uint8_t>& data, uint32_t dataSize, uint32_t available, const zoscCodecStreamInfo* loop) {
    uint32_t size = 0, writable = 0;
    EXPECT_EQ(zoscCodecWav.ops.getStreamSize(nullptr, data.data(), dataSize, available, 48000, loop, &size), 0u);
    EXPECT_EQ(size, 112u);
    openResult = zoscCodecWav.ops.openStream(state, nullptr, data.data(), dataSize, available, 48000, loop, &info,
                                             &size, &writable);
    if (openResult == 0) {
      EXPECT_EQ(writable, 112u);
    }
  }

  // Decodes `frames` frames of channel 0 (and 1 when given); answers the flags.
  uint32_t Decode(uint32_t frames, std::vector<int16_t>& left, uint32_t* delivered = nullptr,
                  std::vector<int16_t>* right = nullptr) {
    left.assign(frames, -1);
    if (right != nullptr) right->assign(frames, -1);
    int16_t* channels[2] = {left.data(), right != nullptr ? right->data() : nullptr};
    uint32_t got = 0, position = 0, flags = 0;
    EXPECT_EQ(zoscCodecWav.ops.stream.decode(state, frames, channels, &got, &position, &flags, nullptr, 0), 0u);
    left.resize(got);
    if (right != nullptr) right->resize(got);
    if (delivered != nullptr) *delivered = got;
    return flags;
  }
};

std::vector<int16_t> WavTestRamp(int count) {
  std::vector<int16_t> v(count);
  for (int i = 0; i < count; ++i) v[i] = static_cast<int16_t>(i * 10);
  return v;
}

TEST(ZoscCodecWavTest, SampleSizesConvertToSixteenBits) {
  struct Case {
    uint16_t bits;
    bool isFloat;
    std::vector<uint8_t> bytes;
    int16_t expected;
  };
  const std::vector<Case> cases = {
      {24, false, {0x56, 0x34, 0x12}, 0x1234},
      {32, false, {0x78, 0x56, 0x34, 0x12}, 0x1234},
      {8, false, {0x80}, 0},
      {8, false, {0x00}, -32768},
      {16, false, {0xFE, 0xFF}, -2},
      {32, true, SoundFloatBytes({0.5f}), 16383},
      {32, true, SoundFloatBytes({-0.25f}), -8191},
      // Beyond full scale is held at full scale.
      {32, true, SoundFloatBytes({2.0f}), 32767},
      {32, true, SoundFloatBytes({-3.0f}), -32767},
  };
  for (const Case& c : cases) {
    SoundPcmSpec spec;
    spec.bits = c.bits;
    spec.isFloat = c.isFloat;
    WavTestStream stream(SoundPcmFile(spec, c.bytes));
    ASSERT_EQ(stream.openResult, 0u) << c.bits;
    EXPECT_EQ(stream.info.frames, 1u);
    std::vector<int16_t> out;
    EXPECT_EQ(stream.Decode(4, out), kZoscDecodeEnded);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], c.expected) << c.bits << " float " << c.isFloat;
  }
}

TEST(ZoscCodecWavTest, ExtensibleFormTakesItsSubFormat) {
  SoundPcmSpec spec;
  spec.bits = 32;
  spec.isFloat = true;
  spec.extensible = true;
  spec.channels = 2;
  WavTestStream stream(SoundPcmFile(spec, SoundFloatBytes({0.5f, -0.5f, 1.0f, 0.0f})));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.channels, 2u);
  EXPECT_EQ(stream.info.frames, 2u);
  std::vector<int16_t> left, right;
  stream.Decode(2, left, nullptr, &right);
  EXPECT_EQ(left, (std::vector<int16_t>{16383, 32767}));
  EXPECT_EQ(right, (std::vector<int16_t>{-16383, 0}));
  // The same bytes as extensible integer PCM take the high halves.
  spec.isFloat = false;
  WavTestStream integer(SoundPcmFile(spec, SoundFloatBytes({0.5f, -0.5f, 1.0f, 0.0f})));
  ASSERT_EQ(integer.openResult, 0u);
  integer.Decode(1, left);
  EXPECT_EQ(left[0], 0x3F00);
}

TEST(ZoscCodecWavTest, LoopsComeFromOneSamplerLoopOrTheEngine) {
  const std::vector<uint8_t> payload = SoundPcm16Bytes(WavTestRamp(8));
  SoundPcmSpec spec;
  spec.loops = {{2, 5}};
  const std::vector<uint8_t> looped = SoundPcmFile(spec, payload);
  {
    WavTestStream stream(looped);
    ASSERT_EQ(stream.openResult, 0u);
    EXPECT_EQ(stream.info.loopStart, 2u);
    EXPECT_EQ(stream.info.loopEnd, 5u);
    std::vector<int16_t> out;
    EXPECT_EQ(stream.Decode(12, out), kZoscDecodeLooped);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 10, 20, 30, 40, 50, 20, 30, 40, 50, 20, 30}));
  }
  {
    // An engine range running backwards leaves the file's loop.
    const zoscCodecStreamInfo backwards{0, 0, 0, 6, 6};
    WavTestStream stream(looped, &backwards);
    EXPECT_EQ(stream.info.loopStart, 2u);
    EXPECT_EQ(stream.info.loopEnd, 5u);
    // A forward range replaces it, its end cut to the last frame.
    const zoscCodecStreamInfo forward{0, 0, 0, 6, 100};
    WavTestStream replaced(looped, &forward);
    EXPECT_EQ(replaced.info.loopStart, 6u);
    EXPECT_EQ(replaced.info.loopEnd, 7u);
    std::vector<int16_t> out;
    replaced.Decode(11, out);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 10, 20, 30, 40, 50, 60, 70, 60, 70, 60}));
  }
  {
    // Two loops in the sampler chunk: the sound plays once.
    spec.loops = {{1, 3}, {4, 6}};
    WavTestStream stream(SoundPcmFile(spec, payload));
    EXPECT_EQ(stream.info.loopStart, 0u);
    EXPECT_EQ(stream.info.loopEnd, 0u);
    std::vector<int16_t> out;
    EXPECT_EQ(stream.Decode(12, out), kZoscDecodeEnded);
    EXPECT_EQ(out, WavTestRamp(8));
  }
}

TEST(ZoscCodecWavTest, HeaderFaults) {
  SoundPcmSpec spec;
  const std::vector<uint8_t> good = SoundPcmFile(spec, SoundPcm16Bytes(WavTestRamp(4)));
  auto openOf = [](const std::vector<uint8_t>& data) { return WavTestStream(data).openResult; };
  EXPECT_EQ(openOf(good), 0u);
  std::vector<uint8_t> notWave = good;
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  EXPECT_EQ(openOf(notWave), kZoscCodecNotMyFormat);
  std::vector<uint8_t> adpcm = good;
  adpcm[20] = 2;  // format tag
  EXPECT_EQ(openOf(adpcm), kZoscCodecNotMyFormat);
  SoundRiffBuilder noData;
  noData.chunks.push_back({"fmt ", SoundFmtPayload(1, 1, 48000, 16)});
  EXPECT_EQ(openOf(noData.Build()), kZoscCodecHeaderShort);
  EXPECT_EQ(openOf(SoundPcmFile(spec, {})), kZoscCodecLayoutUnsupported);
  // A block align of 0 is refused rather than divided by.
  std::vector<uint8_t> zeroAlign = good;
  zeroAlign[32] = zeroAlign[33] = 0;
  EXPECT_EQ(openOf(zeroAlign), kZoscCodecLayoutUnsupported);
  // Samples wider than the frame that should hold them.
  std::vector<uint8_t> wide = good;
  wide[34] = 32;
  EXPECT_EQ(openOf(wide), kZoscCodecLayoutUnsupported);
}

TEST(ZoscCodecWavTest, RingReadAcrossItsEndDeliversInTwoPasses) {
  // 20 frames in the file, a ring of 8 frames behind the header.
  SoundPcmSpec spec;
  const std::vector<uint8_t> file = SoundPcmFile(spec, SoundPcm16Bytes(WavTestRamp(20)));
  const uint32_t payload = 44;
  std::vector<uint8_t> block(file.begin(), file.begin() + payload + 16);
  WavTestStream stream(block, static_cast<uint32_t>(block.size()), static_cast<uint32_t>(block.size()));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.frames, 20u);
  std::vector<int16_t> out;
  stream.Decode(6, out);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 10, 20, 30, 40, 50}));
  EXPECT_FALSE(zoscCodecWav.ops.stream.isDataReady(stream.state, 3));
  // The reader fills the ring up to the read edge with file frames 8-13.
  void* region = nullptr;
  uint32_t size = 0, offset = 0;
  zoscCodecWav.ops.stream.getWriteRegion(stream.state, &region, &size, &offset);
  EXPECT_EQ(region, block.data() + payload);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(offset, payload + 16);
  std::memcpy(region, file.data() + offset, size);
  zoscCodecWav.ops.stream.commitWrite(stream.state, size);
  EXPECT_TRUE(zoscCodecWav.ops.stream.isDataReady(stream.state, 8));
  uint32_t delivered = 0;
  stream.Decode(6, out, &delivered);
  EXPECT_EQ(out, (std::vector<int16_t>{60, 70, 80, 90, 100, 110}));
  // Asking past what arrived delivers what is there and continues later.
  stream.Decode(6, out, &delivered);
  EXPECT_EQ(out, (std::vector<int16_t>{120, 130}));
}

TEST(ZoscCodecWavTest, WholeDataAsksForTheRestOfThePayload) {
  SoundPcmSpec spec;
  const std::vector<uint8_t> file = SoundPcmFile(spec, SoundPcm16Bytes(WavTestRamp(10)));
  std::vector<uint8_t> block = file;
  WavTestStream stream(block, static_cast<uint32_t>(block.size()), 44 + 4);
  ASSERT_EQ(stream.openResult, 0u);
  void* region = nullptr;
  uint32_t size = 0, offset = 0;
  zoscCodecWav.ops.stream.getWriteRegion(stream.state, &region, &size, &offset);
  EXPECT_EQ(region, block.data() + 48);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(offset, 48u);
  zoscCodecWav.ops.stream.commitWrite(stream.state, 16);
  zoscCodecWav.ops.stream.getWriteRegion(stream.state, &region, &size, &offset);
  EXPECT_EQ(region, nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(ZoscCodecWavTest, WrittenSineKeepsFrequencyAndLevel) {
  constexpr int kFrames = 4800;  // 0.1 s at 48 kHz
  std::vector<int16_t> sine(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    sine[i] = static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * 1000.0 * (i + 0.5) / 48000.0)));
  }
  SoundPcmSpec spec;
  WavTestStream stream(SoundPcmFile(spec, SoundPcm16Bytes(sine)));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.sampleRate, 48000u);
  std::vector<int16_t> out;
  EXPECT_EQ(stream.Decode(kFrames, out), kZoscDecodeEnded);
  ASSERT_EQ(out.size(), static_cast<size_t>(kFrames));
  int crossings = 0, peak = 0;
  for (int i = 1; i < kFrames; ++i) {
    if ((out[i - 1] < 0) != (out[i] < 0)) ++crossings;
    peak = std::max(peak, std::abs(int{out[i]}));
  }
  EXPECT_EQ(crossings, 199);
  // The samples nearest the crest lie half a sample beside it.
  EXPECT_NEAR(peak, 16000.0 * std::cos(M_PI / 48.0), 1.0);
}

}  // namespace
