#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "effect/zoscbitreader.h"
#include "effect/zoscfft.h"
#include "effect/zoscloudness.h"
#include "effect/zosclowpass.h"
#include "effect/zoscsamplering.h"

namespace {

// Feeds `ms` milliseconds of a 48 kHz mix in 10 ms periods, as the mixer does;
// the sine of the given level sits on channel `loud`, the rest is silent.
void FeedSine(zoscLoudnessMeter* meter, uint32_t channels, int loud, float amplitude, uint32_t ms) {
  const uint32_t period = 480;
  std::vector<float> mix(period * channels);
  uint64_t t = 0;
  for (uint32_t p = 0; p < ms / 10; ++p) {
    for (uint32_t f = 0; f < period; ++f, ++t) {
      for (uint32_t c = 0; c < channels; ++c) {
        mix[f * channels + c] =
            static_cast<int>(c) == loud ? amplitude * static_cast<float>(std::sin(2 * M_PI * 1000.0 * t / 48000.0)) : 0;
      }
    }
    ASSERT_EQ(zoscLoudnessFeed(meter, mix.data(), period), 0u);
  }
}

std::unique_ptr<zoscLoudnessMeter> StartedMeter(uint32_t channels) {
  auto meter = std::make_unique<zoscLoudnessMeter>();
  std::memset(meter.get(), 0x7F, sizeof(*meter));
  zoscLoudnessStart(meter.get(), 48000, channels);
  return meter;
}

TEST(ZoscLoudness, ReadingsOfTestSignals) {
  struct Case {
    const char* name;
    uint32_t channels;
    int loud;  // -1: silence
    float momentary;
  };
  const float weighted6 = -3.0f + 10.0f * std::log10(1.41f);
  const Case cases[] = {
      {"silence", 2, -1, -70.0f},
      {"full-scale sine on channel 0", 2, 0, -3.0f},
      {"sine on channel 1 of six", 6, 1, -3.0f},
      {"channel 3 does not count", 6, 3, -70.0f},
      {"channel 4 weighs 1.41", 6, 4, weighted6},
      {"channel 5 weighs 1.41", 6, 5, weighted6},
      {"channels past six are not measured", 8, 7, -70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto meter = StartedMeter(c.channels);
    EXPECT_EQ(meter->momentary, -70.0f);
    FeedSine(meter.get(), c.channels, c.loud, 1.0f, 400);
    EXPECT_NEAR(meter->momentary, c.momentary, 0.1f);
    if (c.momentary == -70.0f) {
      EXPECT_EQ(meter->momentary, -70.0f);
      EXPECT_EQ(meter->shortTerm, -70.0f);
      EXPECT_EQ(meter->integrated, -70.0f);
    } else {
      // Both average the four windows so far, which held 1 to 4 blocks of
      // the tone: 10 log10(0.625) below the momentary reading.
      const float averaged = c.momentary + 10.0f * std::log10(0.625f);
      EXPECT_NEAR(meter->shortTerm, averaged, 0.1f);
      EXPECT_NEAR(meter->integrated, averaged, 0.1f);
    }
  }
}

TEST(ZoscLoudness, BlocksCompleteEvery100Milliseconds) {
  auto meter = StartedMeter(2);
  FeedSine(meter.get(), 2, 0, 1.0f, 90);
  EXPECT_EQ(meter->momentary, -70.0f);  // no block yet
  FeedSine(meter.get(), 2, 0, 1.0f, 10);
  // One block of four in the window: 6 dB below the steady reading.
  EXPECT_NEAR(meter->momentary, -3.0f - 6.02f, 0.15f);
  EXPECT_EQ(meter->blockSamples, 0u);
  EXPECT_EQ(meter->blockIndex, 1u);
}

TEST(ZoscLoudness, IntegratedGatesQuietPassagesAndARequestedResetClears) {
  auto meter = StartedMeter(2);
  FeedSine(meter.get(), 2, 0, 1.0f, 2000);
  // 20 dB quieter: below the relative gate of the loud part.
  FeedSine(meter.get(), 2, 0, 0.1f, 2000);
  EXPECT_NEAR(meter->momentary, -23.0f, 0.2f);
  // Ungated, the quiet half would pull the reading to about -6 LUFS; gated,
  // only the loud windows and the fades between count.
  EXPECT_GT(meter->integrated, -4.0f);
  EXPECT_LT(meter->integrated, -3.0f);
  meter->resetRequested = 1;
  FeedSine(meter.get(), 2, -1, 0.0f, 10);
  EXPECT_EQ(meter->resetRequested, 0);
  EXPECT_EQ(meter->integrated, -70.0f);
  EXPECT_EQ(meter->shortCount, 0u);
}

// The transform's arrays and table, 16-byte aligned.
struct AlignedFloats {
  explicit AlignedFloats(size_t n) : data(static_cast<float*>(std::aligned_alloc(16, (n * 4 + 15) / 16 * 16))) {
    std::memset(data, 0, n * 4);
  }
  ~AlignedFloats() { std::free(data); }
  float* data;
};

TEST(ZoscFft, EqualsAPlainDft) {
  for (uint32_t m : {5u, 6u, 9u, 13u}) {
    const uint32_t n = 1u << m;
    SCOPED_TRACE(n);
    AlignedFloats re(n), im(n), outRe(n), outIm(n), table(zoscFftTwiddleCount(n));
    uint32_t seed = 12345;
    std::vector<double> xr(n), xi(n);
    for (uint32_t i = 0; i < n; ++i) {
      seed = seed * 1664525u + 1013904223u;
      xr[i] = re.data[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
      seed = seed * 1664525u + 1013904223u;
      xi[i] = im.data[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    zoscFftBuildTwiddles(table.data, n);
    zoscFft(re.data, im.data, table.data, n, 1);
    zoscFftReorder(outRe.data, re.data, m);
    zoscFftReorder(outIm.data, im.data, m);

    std::vector<double> cosTable(n), sinTable(n);
    for (uint32_t i = 0; i < n; ++i) {
      cosTable[i] = std::cos(2 * M_PI * i / n);
      sinTable[i] = std::sin(2 * M_PI * i / n);
    }
    double largest = 0, worst = 0;
    std::vector<double> dr(n), di(n);
    for (uint32_t k = 0; k < n; ++k) {
      double sr = 0, si = 0;
      for (uint32_t j = 0; j < n; ++j) {
        const uint32_t a = static_cast<uint32_t>((uint64_t{j} * k) % n);
        sr += xr[j] * cosTable[a] + xi[j] * sinTable[a];
        si += xi[j] * cosTable[a] - xr[j] * sinTable[a];
      }
      dr[k] = sr;
      di[k] = si;
      largest = std::max(largest, std::hypot(sr, si));
    }
    for (uint32_t k = 0; k < n; ++k) {
      worst = std::max(worst, std::hypot(outRe.data[k] - dr[k], outIm.data[k] - di[k]));
    }
    EXPECT_LT(worst, 1e-4 * largest);
  }
}

TEST(ZoscFft, TwiddleTablesAndTheReorder) {
  EXPECT_EQ(zoscFftTwiddleCount(512), 1344u);
  EXPECT_EQ(zoscFftTwiddleCount(8192), 21824u);
  EXPECT_EQ(zoscFftTwiddleCount(32), 64u);
  EXPECT_EQ(zoscFftTwiddleCount(64), 128u);
  // 32 points: the low three index bits go to the top.
  for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(zoscFftNaturalIndex(i, 5), (i >> 3) | ((i & 7) << 2)) << i;
  // 64 points: the three base-4 digits reversed.
  EXPECT_EQ(zoscFftNaturalIndex(0b000110, 6), 0b100100u);
  EXPECT_EQ(zoscFftNaturalIndex(0b111001, 6), 0b011011u);
  float source[32], destination[32];
  for (int i = 0; i < 32; ++i) source[i] = static_cast<float>(i);
  zoscFftReorder(destination, source, 5);
  EXPECT_EQ(destination[4], 1.0f);  // i = 1 -> 1 << 2
  EXPECT_EQ(destination[1], 8.0f);  // i = 8 -> 1
  EXPECT_EQ(destination[31], 31.0f);
}

TEST(ZoscLowPass, DesignFromTheCutOffValue) {
  zoscLowPassSection open{-1.0f, 48000.0f, 0, 0, 0, 0};
  zoscLowPassDesign(&open, 1.0f, 0);
  const float k = static_cast<float>(M_PI);
  const float d = 1.0f / (1.0f + k + k * k);
  EXPECT_NEAR(open.b0, k * k * d, 1e-5f);
  EXPECT_NEAR(open.b1, 2 * k * k * d, 1e-5f);
  EXPECT_NEAR(open.a1, (2 * k * k - 2) * d, 1e-5f);
  EXPECT_NEAR(open.a2, (1 - k + k * k) * d, 1e-5f);
  EXPECT_EQ(open.cutoff, 1.0f);

  zoscLowPassSection shut{-1.0f, 48000.0f, 0, 0, 0, 0};
  zoscLowPassDesign(&shut, 0.0f, 0);
  EXPECT_EQ(shut.b0, 0.0f);
  EXPECT_EQ(shut.b1, 0.0f);
  EXPECT_EQ(shut.a1, -2.0f);
  EXPECT_EQ(shut.a2, 1.0f);

  // Value 0.5: about 631 Hz.
  zoscLowPassSection half{-1.0f, 48000.0f, 0, 0, 0, 0};
  zoscLowPassDesign(&half, 0.5f, 0);
  const float kh = 2 * k * std::exp(6.9077549f * 0.5f + 2.9933603f) / 48000.0f;
  EXPECT_NEAR(half.b0, kh * kh / (1 + kh + kh * kh), 1e-6f);
  // The same value is not designed again unless forced.
  half.b0 = 5.0f;
  zoscLowPassDesign(&half, 0.5f, 0);
  EXPECT_EQ(half.b0, 5.0f);
  zoscLowPassDesign(&half, 0.5f, 1);
  EXPECT_NE(half.b0, 5.0f);
}

TEST(ZoscSampleRing, CountsAndReadsAcrossTheEnd) {
  auto ring = std::make_unique<zoscSampleRing>();
  struct Case {
    const char* name;
    uint32_t read;
    uint32_t write;
    uint32_t readable;
    uint32_t writable;
  };
  const Case cases[] = {
      {"equal indices", 100, 100, 16384, 16384},
      {"read before write", 100, 300, 200, 16184},
      {"write before read", 16000, 8192, 8576, 7808},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscSampleRingInit(ring.get(), c.read, c.write);
    EXPECT_EQ(zoscSampleRingReadable(ring.get()), c.readable);
    EXPECT_EQ(zoscSampleRingWritable(ring.get()), c.writable);
  }
  zoscSampleRingInit(ring.get(), 16380, 8);
  for (uint32_t i = 0; i < 8; ++i) ring->samples[(16380 + i) % 16384] = static_cast<float>(i + 1);
  float out[8] = {};
  zoscSampleRingRead(ring.get(), out, 8);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(out[i], static_cast<float>(i + 1)) << i;
  EXPECT_EQ(ring->read, 4u);
}

TEST(ZoscBitReader, MovesReadsAndWrites) {
  uint8_t bytes[4] = {0x01, 0x80, 0xA5, 0x00};
  zoscBitReader bits(bytes, bytes + 4);
  struct Move {
    int64_t seek;
    int64_t move;
    int64_t position;
    uint32_t bit;
  };
  const Move moves[] = {
      {8, -1, 7, 7},   // bit 0 of byte 1, back one: bit 7 of byte 0
      {8, -9, -1, 7},  // before the start
      {3, 13, 16, 0}, {0, 15, 15, 7}, {20, -12, 8, 0},
  };
  for (const Move& m : moves) {
    bits.Seek(m.seek);
    bits.Move(m.move);
    EXPECT_EQ(bits.Position(), m.position) << m.seek << " " << m.move;
    EXPECT_EQ(bits.BitIndex(), m.bit) << m.seek << " " << m.move;
  }
  bits.Rewind();
  EXPECT_EQ(bits.ReadBitAdvance(), 1u);
  EXPECT_EQ(bits.ReadBit(), 0u);
  bits.Seek(15);
  EXPECT_EQ(bits.ReadBit(), 1u);
  EXPECT_EQ(bits.TestBit(16), 1u);
  EXPECT_EQ(bits.TestBit(17), 0u);
  EXPECT_EQ(bits.TestBit(16 + 2048), 1u);  // byte index modulo 256
  bits.Seek(24);
  bits.WriteBitAdvance(1);
  bits.WriteBit(1);
  EXPECT_EQ(bytes[3], 0x03);
  bits.WriteBit(0);
  EXPECT_EQ(bytes[3], 0x01);
  // Past the end bound: zeros, and writes are dropped.
  bits.Seek(32);
  EXPECT_EQ(bits.ReadBitAdvance(), 0u);
  bits.WriteBit(1);
  bits.Seek(-1);
  EXPECT_EQ(bits.ReadBit(), 0u);
  EXPECT_EQ(bits.TestBit(40), 0u);

  const uint8_t frame[2] = {0xFF, 0xFF};
  zoscBitReader reader(frame);
  reader.Seek(9);
  EXPECT_EQ(reader.ReadBit(), 1u);
  reader.WriteBit(0);  // a read-only buffer
  EXPECT_EQ(reader.ReadBit(), 1u);
}

}  // namespace
