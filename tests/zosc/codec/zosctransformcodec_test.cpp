// The wideband transform frames (encoder and decoder against each other,
// the format's tables for the bit-level cases) and the frame coder that
// wraps them for buffers of any length.
#include "codec/zosctransformcodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/zoscframecoder.h"
#include "codec/zosctransformformat.h"
#include "mixer/zosccore.h"

namespace {

std::vector<int16_t> TcTestSine(double hz, double amplitude, uint32_t count, double rate = 32000.0) {
  std::vector<int16_t> v(count);
  for (uint32_t i = 0; i < count; ++i) {
    v[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * i / rate)));
  }
  return v;
}

// Encodes the samples frame by frame and decodes the frames again; the
// decoded sound lags the input by one frame.
std::vector<int16_t> TcTestRoundTrip(uint32_t bitRate, const std::vector<int16_t>& input) {
  int16_t encoder[640] = {};
  int16_t decoder[320];
  zoscTransformResetDecoder(decoder);
  std::vector<int16_t> out;
  std::vector<uint8_t> frame(zoscTransformFrameBytes(bitRate));
  for (size_t at = 0; at + 640 <= input.size(); at += 640) {
    uint32_t bytes = 0;
    EXPECT_EQ(zoscTransformEncodeFrame(bitRate, input.data() + at, encoder, frame.data(), &bytes), kZoscTransformOk);
    EXPECT_EQ(bytes, frame.size());
    int16_t decoded[640];
    EXPECT_EQ(zoscTransformDecodeFrame(bitRate, frame.data(), bytes, decoder, decoded), kZoscTransformOk);
    out.insert(out.end(), decoded, decoded + 640);
  }
  return out;
}

double TcTestRms(const int16_t* v, size_t count) {
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<double>(v[i]) * v[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// The frequency of the largest DFT magnitude, scanned in 10 Hz steps.
double TcTestPeakHz(const int16_t* v, size_t count, double rate = 32000.0) {
  double best = 0.0, bestHz = 0.0;
  for (double hz = 50.0; hz < 8000.0; hz += 10.0) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < count; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / rate;
      re += v[i] * std::cos(a);
      im += v[i] * std::sin(a);
    }
    const double m = re * re + im * im;
    if (m > best) {
      best = m;
      bestHz = hz;
    }
  }
  return bestHz;
}

TEST(TransformFrames, SineComesBackAtItsFrequencyAndLevelAtEveryRate) {
  const std::vector<int16_t> sine = TcTestSine(1000.0, 8000.0, 640 * 12);
  const double inputRms = TcTestRms(sine.data() + 640, 640 * 8);
  for (uint32_t bitRate : {24000u, 32000u, 48000u}) {
    SCOPED_TRACE(bitRate);
    const std::vector<int16_t> out = TcTestRoundTrip(bitRate, sine);
    ASSERT_EQ(out.size(), sine.size());
    // Frames 2..9 of the output are input frames 1..8.
    const int16_t* steady = out.data() + 2 * 640;
    EXPECT_NEAR(TcTestPeakHz(steady, 640 * 4), 1000.0, 10.0);
    const double db = 20.0 * std::log10(TcTestRms(steady, 640 * 8) / inputRms);
    EXPECT_LT(std::fabs(db), 2.0) << db << " dB";
    // The waveform itself: the error stays well under the signal.
    double error = 0.0;
    for (size_t i = 0; i < 640 * 8; ++i) error += std::pow(static_cast<double>(steady[i]) - sine[640 + i], 2.0);
    EXPECT_LT(std::sqrt(error / (640 * 8)), inputRms / 4.0);
  }
}

TEST(TransformFrames, ShortFrameIsRefusedAndLeavesTheHistory) {
  struct Case {
    const char* name;
    uint32_t bitRate;
    uint32_t available;
    uint8_t status;
  };
  const Case cases[] = {
      {"24 kbit/s, 60 bytes", 24000, 60, kZoscTransformOk},
      {"24 kbit/s, 59 bytes", 24000, 59, kZoscTransformShort},
      {"32 kbit/s, 79 bytes", 32000, 79, kZoscTransformShort},
      {"48 kbit/s, 120 bytes", 48000, 120, kZoscTransformOk},
      {"65,596 bytes read as 60", 24000, 65596, kZoscTransformOk},
      {"65,536 bytes read as 0", 24000, 65536, kZoscTransformShort},
  };
  EXPECT_EQ(zoscTransformFrameBytes(24000), 60u);
  std::vector<uint8_t> frame(120, 0x5A);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t history[320];
    for (int i = 0; i < 320; ++i) history[i] = static_cast<int16_t>(i * 7 - 1000);
    int16_t before[320];
    std::memcpy(before, history, sizeof(history));
    int16_t out[640];
    std::fill_n(out, 640, int16_t{123});
    EXPECT_EQ(zoscTransformDecodeFrame(c.bitRate, frame.data(), c.available, history, out), c.status);
    if (c.status == kZoscTransformShort) {
      EXPECT_EQ(std::memcmp(before, history, sizeof(history)), 0);
      EXPECT_EQ(out[0], 123);
    } else {
      EXPECT_NE(std::memcmp(before, history, sizeof(history)), 0);
    }
  }
}

TEST(TransformFrames, AllZeroWordsDecodeTheZeroCodesOfEveryRegion) {
  const zoscTransformTables& t = zoscTransformFormatTables();
  std::vector<uint8_t> frame(60, 0);
  zoscTransformFrameInfo info{};
  ASSERT_EQ(zoscTransformInspect(24000, frame.data(), 60, &info), kZoscTransformOk);
  EXPECT_EQ(info.powers[0], -7);
  int32_t expected = -7;
  for (uint32_t r = 1; r < 28; ++r) {
    // The all-zero code of a region's tree is its first symbol in code order.
    const zoscTransformCode& code = zoscTransformPowerCode(t, r);
    EXPECT_EQ(code.code[code.sorted[0]], 0u);
    expected = std::max(expected + static_cast<int32_t>(code.sorted[0]) - 12, -15);
    EXPECT_EQ(info.powers[r], expected) << "region " << r;
  }
  EXPECT_EQ(info.control, 0u);
}

TEST(TransformFrames, NoiseRegionsTakeTheirSignsFromTheSharedGenerator) {
  // A faint tone: the frame's scale is at its finest, so even the empty
  // regions, coded as noise (category 7), get a noise amplitude above 0.
  std::vector<int16_t> loud = TcTestSine(3000.0, 20.0, 640);
  int16_t encoder[640] = {};
  std::vector<uint8_t> frame(60);
  uint32_t bytes = 0;
  zoscTransformEncodeFrame(24000, loud.data(), encoder, frame.data(), &bytes);
  zoscTransformEncodeFrame(24000, loud.data(), encoder, frame.data(), &bytes);
  zoscTransformFrameInfo info{};
  zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
  ASSERT_EQ(zoscTransformInspect(24000, frame.data(), 60, &info), kZoscTransformOk);
  uint32_t region = 28;
  for (uint32_t r = 0; r < 28 && region == 28; ++r) {
    if (info.categories[r] == 7) region = r;
  }
  ASSERT_LT(region, 28u) << "a quiet region is coded as noise";
  // Decode again from the seed: the noise state advances once per region of
  // category 5 to 7 before the chosen one.
  uint32_t state = kZoscTransformNoiseSeed;
  for (uint32_t r = 0; r <= region; ++r) {
    if (info.categories[r] >= 5) state *= 69069u;
  }
  zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
  int16_t coefficients[640];
  int32_t shift = 0;
  ASSERT_EQ(zoscTransformUnpack(24000, frame.data(), 60, coefficients, &shift), kZoscTransformOk);
  const int16_t* c = coefficients + 20 * region;
  const int16_t magnitude = static_cast<int16_t>(std::abs(c[0]));
  EXPECT_GT(magnitude, 0);
  for (uint32_t j = 0; j < 20; ++j) {
    EXPECT_EQ(std::abs(c[j]), magnitude) << j;
    EXPECT_EQ(c[j] > 0, ((state >> (20 - j)) & 1u) != 0) << j;
  }
  // The first region of category 7 after the seed uses 65537 x 69069.
  if (region == 0) {
    EXPECT_EQ(state, 65537u * 69069u);
  }
}

TEST(TransformFrames, CodesRunningPastTheFrameLeaveTheRestAsNoise) {
  // Random bytes: whatever the envelope says, the decoder stays inside the
  // frame, and a region whose codes run past the end is noise like every
  // region after it.
  std::srand(7);
  int ranOut = 0;
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<uint8_t> frame(60);
    for (uint8_t& b : frame) b = static_cast<uint8_t>(std::rand());
    zoscTransformFrameInfo info{};
    ASSERT_EQ(zoscTransformInspect(24000, frame.data(), 60, &info), kZoscTransformOk);
    if (info.ranOutRegion < 28) ++ranOut;
    for (uint32_t r = 0; r < 28; ++r) {
      if (r >= info.ranOutRegion) {
        EXPECT_EQ(info.categories[r], 7) << trial << " region " << r;
      }
      EXPECT_GE(info.powers[r], -15);
      EXPECT_LE(info.powers[r], 24);
    }
  }
  EXPECT_GT(ranOut, 0) << "some random frames run past their end";
  // An encoded frame's codes fit.
  const std::vector<int16_t> sine = TcTestSine(1000.0, 8000.0, 640);
  int16_t encoder[640] = {};
  std::vector<uint8_t> frame(60);
  uint32_t bytes = 0;
  zoscTransformEncodeFrame(24000, sine.data(), encoder, frame.data(), &bytes);
  zoscTransformFrameInfo info{};
  ASSERT_EQ(zoscTransformInspect(24000, frame.data(), 60, &info), kZoscTransformOk);
  EXPECT_EQ(info.ranOutRegion, 28u);
}

TEST(TransformFrames, AfterAResetTheOutputDependsOnlyOnTheNextFrame) {
  const std::vector<int16_t> a = TcTestSine(440.0, 9000.0, 1280);
  const std::vector<int16_t> b = TcTestSine(2500.0, 12000.0, 640);
  int16_t encoder[640] = {};
  std::vector<uint8_t> fa(80), fb(80);
  uint32_t bytes = 0;
  zoscTransformEncodeFrame(32000, a.data(), encoder, fa.data(), &bytes);
  zoscTransformEncodeFrame(32000, a.data() + 640, encoder, fa.data(), &bytes);
  zoscTransformEncodeFrame(32000, b.data(), encoder, fb.data(), &bytes);
  int16_t history[320];
  int16_t first[640], second[640];
  zoscTransformResetDecoder(history);
  ASSERT_EQ(zoscTransformDecodeFrame(32000, fb.data(), 80, history, first), kZoscTransformOk);
  // Other frames in between, then a reset: the same frame gives the same
  // output.
  zoscTransformDecodeFrame(32000, fa.data(), 80, history, second);
  zoscTransformDecodeFrame(32000, fb.data(), 80, history, second);
  zoscTransformResetDecoder(history);
  EXPECT_EQ(zoscTransformNoiseState(), kZoscTransformNoiseSeed);
  ASSERT_EQ(zoscTransformDecodeFrame(32000, fb.data(), 80, history, second), kZoscTransformOk);
  EXPECT_EQ(std::memcmp(first, second, 320 * sizeof(int16_t)), 0);
}

// The frame coder with the core pool on the C heap.
class FrameCoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zoscCoreSetAllocator([](size_t size) { return std::malloc(size); },
                         [](size_t alignment, size_t size) { return std::aligned_alloc(alignment, size); },
                         [](void* block) { std::free(block); });
  }
  void TearDown() override {
    zoscCoreUseEngineAllocator();
    zoscCoreUseEngineAlignedAllocator();
    zoscCoreUseEngineFree();
  }
};

TEST_F(FrameCoderTest, CarriesSamplesUntilAFrameIsFull) {
  zoscFrameCoder* coder = zoscFrameCoderCreate();
  ASSERT_NE(coder, nullptr);
  ASSERT_EQ(coder->Allocate(2, 0, 1280), kZoscOk);
  ASSERT_EQ(coder->SetMode(0), kZoscOk);
  const std::vector<int16_t> mono = TcTestSine(700.0, 6000.0, 1400);
  std::vector<int16_t> stereo(2 * mono.size());
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  std::vector<uint8_t> out(4 * 120, 0xEE);
  for (int call = 0; call < 6; ++call) {
    uint32_t bytes = 99;
    EXPECT_EQ(coder->Encode(2, 100, stereo.data() + 200 * call, out.data(), &bytes), 1u) << call;
    EXPECT_EQ(bytes, 0u);
  }
  EXPECT_EQ(coder->Carried(), 600u);
  uint32_t bytes = 0;
  EXPECT_EQ(coder->Encode(2, 100, stereo.data() + 1200, out.data(), &bytes), kZoscOk);
  EXPECT_EQ(bytes, 120u) << "one 60-byte frame per channel";
  EXPECT_EQ(coder->Carried(), 60u);
  EXPECT_EQ(out[120], 0xEE) << "nothing behind the two frames";
  // Both channels got the same samples, so the same frame.
  EXPECT_EQ(std::memcmp(out.data(), out.data() + 60, 60), 0);
  // Too many samples or channels.
  EXPECT_EQ(coder->Encode(2, 1281, stereo.data(), out.data(), &bytes), kZoscFrameCoderRefused);
  EXPECT_EQ(coder->Encode(3, 10, stereo.data(), out.data(), &bytes), kZoscFrameCoderRefused);
  zoscFrameCoderDestroy(nullptr, coder);
}

TEST_F(FrameCoderTest, ModesAndTheirFrameSizes) {
  zoscFrameCoder* coder = zoscFrameCoderCreate();
  ASSERT_NE(coder, nullptr);
  struct Case {
    uint32_t mode;
    zoscResult result;
    uint32_t bitRate;
    uint32_t bytes;
  };
  const Case cases[] = {{0, kZoscOk, 24000, 60},     {1, kZoscOk, 32000, 80}, {2, kZoscOk, 48000, 120},
                        {3, 0x80000000, 48000, 120}, {0, kZoscOk, 24000, 60}, {7, 0x80000000, 24000, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(coder->SetMode(c.mode), c.result) << c.mode;
    EXPECT_EQ(coder->BitRate(), c.bitRate) << c.mode;
    EXPECT_EQ(coder->BytesPerFrame(), c.bytes) << c.mode;
  }
  EXPECT_EQ(coder->Allocate(11, 0, 640), kZoscFrameCoderRefused) << "at most ten channels";
  zoscFrameCoderDestroy(nullptr, coder);
  zoscFrameCoderDestroy(nullptr, nullptr);
}

TEST_F(FrameCoderTest, DecodesTwoFramesPerChannelInOrder) {
  zoscFrameCoder* coder = zoscFrameCoderCreate();
  ASSERT_NE(coder, nullptr);
  ASSERT_EQ(coder->Allocate(2, 0, 1280), kZoscOk);
  ASSERT_EQ(coder->SetMode(2), kZoscOk);
  EXPECT_EQ(coder->FramesPerCall(), 2u);
  // Left a low tone, right a high one, three frames of each.
  const std::vector<int16_t> low = TcTestSine(500.0, 7000.0, 1920);
  const std::vector<int16_t> high = TcTestSine(3000.0, 7000.0, 1920);
  std::vector<int16_t> stereo(2 * 1920);
  for (size_t i = 0; i < 1920; ++i) {
    stereo[2 * i] = low[i];
    stereo[2 * i + 1] = high[i];
  }
  std::vector<uint8_t> frames(8 * 120);
  uint32_t bytes = 0;
  ASSERT_EQ(coder->Encode(2, 1280, stereo.data(), frames.data(), &bytes), kZoscOk);
  ASSERT_EQ(bytes, 4u * 120);
  ASSERT_EQ(coder->Encode(2, 640, stereo.data() + 2 * 1280, frames.data() + 480, &bytes), kZoscOk);
  ASSERT_EQ(bytes, 2u * 120);
  std::vector<int16_t> out(2 * 1280);
  uint32_t samples = 0;
  ASSERT_EQ(coder->Decode(2, 1280, frames.data(), out.data(), &samples), kZoscOk);
  EXPECT_EQ(samples, 2u * 1280);
  ASSERT_EQ(coder->Decode(2, 1280, frames.data() + 480, out.data(), &samples), kZoscOk);
  // Decoded frame 2 (the first of this call) is input frame 1 of each channel.
  std::vector<int16_t> left(640), right(640);
  for (size_t i = 0; i < 640; ++i) {
    left[i] = out[2 * i];
    right[i] = out[2 * i + 1];
  }
  EXPECT_NEAR(TcTestPeakHz(left.data(), 640), 500.0, 20.0);
  EXPECT_NEAR(TcTestPeakHz(right.data(), 640), 3000.0, 20.0);
  zoscFrameCoderDestroy(nullptr, coder);
}

}  // namespace
