// The full-band transform decoder on frames from the frame writer (values
// compared with the indices written), on hand-made frames for the flags and
// the edge cases, and on random bytes held in buffers of exactly the frame's
// size.
#include "effect/zoscg719.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "effect/zoscaes.h"
#include "effect/zoscg719format.h"
#include "soundg719writer.h"

namespace {

struct G719Channel {
  std::unique_ptr<zoscG719State> state = std::make_unique<zoscG719State>();
  std::vector<uint8_t> work = std::vector<uint8_t>(kZoscG719WorkBytes);
  std::vector<int16_t> out = std::vector<int16_t>(960);

  explicit G719Channel(uint32_t frameBytes) {
    std::memset(state.get(), 0, sizeof(zoscG719State));
    zoscG719InitState(state.get(), 8 * frameBytes);
  }
  void Decode(const std::vector<uint8_t>& frame) {
    ASSERT_EQ(
        zoscG719DecodeFrame(frame.data(), out.data(), state.get(), work.data(), static_cast<uint32_t>(work.size())),
        kZoscOk);
  }
};

// The value the decoder must give coefficient `k` of a coded band, from the
// indices the writer chose.
double G719Expected(const SoundG719FrameContent& content, uint32_t band, uint32_t k) {
  const zoscG719Tables& t = zoscG719FormatTables();
  const uint32_t offset = k - t.bandStart[band];
  const uint32_t vector = offset / 8, m = offset % 8;
  const std::vector<uint32_t>& index = content.indices[band];
  double value = 0;
  if (content.bits[band] == 1) {
    const bool quiet = vector > 0 && index[vector] < 16 && index[vector - 1] < 128;
    value = quiet ? 1.0 / 64 : t.codebook[index[vector]][m] / 1.1 + 1.0 / 64;
  } else {
    const int32_t r = content.bits[band];
    int32_t point[8], sum = 0;
    for (uint32_t j = 0; j < 8; ++j) {
      point[j] = static_cast<int32_t>(index[8 * vector + j]) - (1 << (r - 1));
      sum += point[j];
    }
    if (sum % 2 != 0) point[0] += point[0] > 0 ? -1 : 1;
    value = point[m] * 6.0 / (1 << r) + 1.0 / 64;
  }
  return value * std::pow(2.0, 17.0 - 0.5 * content.norms[band]);
}

std::vector<uint8_t> G719Norms(uint32_t seed, int spread) {
  std::mt19937 random(seed);
  std::vector<uint8_t> norms(44);
  int v = 12;
  for (uint8_t& n : norms) {
    v = std::clamp(v + static_cast<int>(random() % (2 * spread + 1)) - spread, 0, 39);
    n = static_cast<uint8_t>(v);
  }
  return norms;
}

TEST(ZoscG719, WriterFramesDecodeToTheValuesWritten) {
  struct Case {
    const char* name;
    uint32_t frameBytes;
    bool transient;
    bool allBands;
    bool normCoded;
    bool indexCoded;
  };
  const Case cases[] = {
      {"stationary 32 kbit/s", 80, false, true, false, false},
      {"stationary 64 kbit/s, coded norms", 160, false, true, true, false},
      {"stationary 128 kbit/s, coded indices", 320, false, true, false, true},
      {"stationary 36 bands", 120, false, false, true, true},
      {"transient 64 kbit/s", 160, true, true, false, false},
      {"transient 36 bands, all coded", 320, true, false, true, true},
  };
  for (const Case& c : cases) {
    SoundG719FrameSpec spec;
    spec.frameBytes = c.frameBytes;
    spec.transient = c.transient;
    spec.allBands = c.allBands;
    spec.normCoded = c.normCoded;
    spec.indexCoded = c.indexCoded;
    spec.norms = G719Norms(c.frameBytes, c.normCoded ? 1 : 4);
    SoundG719FrameContent content;
    const std::vector<uint8_t> frame = SoundG719Frame(spec, &content);
    EXPECT_LE(content.bitsWritten, 8 * c.frameBytes) << c.name;
    G719Channel channel(c.frameBytes);
    channel.Decode(frame);
    EXPECT_EQ(channel.state->previousTransient, c.transient ? 1u : 0u) << c.name;
    const zoscG719Tables& t = zoscG719FormatTables();
    uint32_t coded = 0, rates = 0;
    for (uint32_t b = 0; b < 44; ++b) {
      if (content.bits[b] == 0) continue;
      ++coded;
      rates |= 1u << content.bits[b];
      for (uint32_t k = t.bandStart[b]; k < t.bandStart[b + 1]; ++k) {
        const double expected = G719Expected(content, b, k);
        ASSERT_NEAR(channel.state->previousCoefficients[k], expected, std::fabs(expected) * 1e-6 + 1e-6)
            << c.name << " band " << b << " k " << k;
      }
    }
    EXPECT_GT(coded, 0u) << c.name;
    EXPECT_NE(rates & ~3u, 0u) << c.name << ": some band has two bits or more";
    for (uint32_t k = 800; k < 960; ++k) ASSERT_EQ(channel.state->previousCoefficients[k], 0.0f) << c.name;
    // Without the band-count flag bands 36 to 43 carry no indices; in a
    // stationary frame they are folded down from the last coded band and
    // scaled by their own norms.
    if (!c.allBands) {
      for (uint32_t b = 36; b < 44; ++b) EXPECT_EQ(content.bits[b], 0u) << c.name;
    }
    if (!c.allBands && !c.transient) {
      uint32_t last = 0;
      for (uint32_t b = 0; b < 44; ++b) {
        if (content.bits[b] != 0) last = b;
      }
      const uint32_t end = t.bandStart[last + 1];
      auto bandOf = [&](uint32_t k) {
        uint32_t b = 0;
        while (t.bandStart[b + 1] <= k) ++b;
        return b;
      };
      auto bare = [&](uint32_t k) {
        return channel.state->previousCoefficients[k] / std::pow(2.0, 17.0 - 0.5 * content.norms[bandOf(k)]);
      };
      for (uint32_t j = 0; j < 4; ++j) EXPECT_NEAR(bare(end + j), bare(end - 1 - j), 1e-6) << c.name << " " << j;
      EXPECT_NE(channel.state->previousCoefficients[t.bandStart[40]], 0.0f) << c.name;
    }
  }
}

TEST(ZoscG719, EncipheredFrameHeadsDecodeLikeThePlainTwin) {
  const char* key = "QEL test key for frames";
  auto aes = std::make_unique<zoscAesState>();
  std::memset(aes.get(), 0, sizeof(zoscAesState));
  ASSERT_EQ(zoscAesBuildTables(aes.get()), kZoscOk);
  ASSERT_EQ(zoscAesSetKey(aes.get(), key), kZoscOk);
  G719Channel plain(160), enciphered(160);
  for (uint32_t f = 0; f < 4; ++f) {
    SoundG719FrameSpec spec;
    spec.transient = f == 2;
    spec.norms = G719Norms(f + 10, 3);
    spec.seed = f + 1;
    const std::vector<uint8_t> clear = SoundG719Frame(spec);
    spec.key = key;
    std::vector<uint8_t> stream = SoundG719Frame(spec);
    ASSERT_NE(std::memcmp(stream.data(), clear.data(), 16), 0);
    // As the codec does it: decrypt the head in place, decode, put it back.
    uint8_t saved[16];
    std::memcpy(saved, stream.data(), 16);
    zoscAesDecryptBlock(aes.get(), stream.data(), stream.data());
    EXPECT_EQ(std::memcmp(stream.data(), clear.data(), 16), 0);
    enciphered.Decode(stream);
    std::memcpy(stream.data(), saved, 16);
    plain.Decode(clear);
    EXPECT_EQ(enciphered.out, plain.out) << f;
  }
}

TEST(ZoscG719, FlagsOfTheFirstByte) {
  struct Case {
    const char* name;
    uint8_t first;
    uint16_t transient;
  };
  const Case cases[] = {{"0x01 is transient", 0x01, 1}, {"0x02 is stationary", 0x02, 0}, {"0x00", 0x00, 0}};
  std::vector<std::vector<float>> spectra;
  for (const Case& c : cases) {
    std::vector<uint8_t> frame(160, 0);
    frame[0] = c.first;
    G719Channel channel(160);
    channel.Decode(frame);
    EXPECT_EQ(channel.state->previousTransient, c.transient) << c.name;
    spectra.emplace_back(channel.state->previousCoefficients, channel.state->previousCoefficients + 960);
  }
  // The band-count flag of 0x02 codes bands 36 to 43, which 0x00 folds.
  const uint32_t band36 = zoscG719FormatTables().bandStart[36];
  EXPECT_FALSE(std::equal(spectra[1].begin() + band36, spectra[1].begin() + 800, spectra[2].begin() + band36));
}

TEST(ZoscG719, AllocationStopsAtNineBits) {
  uint8_t norms[44];
  std::fill_n(norms, 44, 39);
  norms[0] = 0;  // one band far louder than the rest
  uint8_t bits[44], sorted[44];
  zoscG719Allocate(norms, 44, 0, 8 * 12, bits, sorted);
  EXPECT_EQ(sorted[0], 0u);
  EXPECT_EQ(bits[0], 9u);
  const zoscG719Tables& t = zoscG719FormatTables();
  uint32_t spent = 0, others = 0;
  for (uint32_t b = 0; b < 44; ++b) {
    spent += bits[b] * t.bandWidth[b];
    if (b != 0) others += bits[b];
  }
  EXPECT_LE(spent, 96u);
  EXPECT_GT(others, 0u);  // the three steps band 0 cannot take went elsewhere
}

TEST(ZoscG719, NoCodedBandGivesTheLatticeOffsetTimesTheNorms) {
  // 29 bytes: the 5-bit norms leave fewer bits than the narrowest band.
  SoundG719FrameSpec spec;
  spec.frameBytes = 29;
  spec.norms.assign(44, 10);
  SoundG719FrameContent content;
  const std::vector<uint8_t> frame = SoundG719Frame(spec, &content);
  for (uint8_t b : content.bits) ASSERT_EQ(b, 0u);
  G719Channel channel(29);
  channel.Decode(frame);
  const float expected = static_cast<float>(std::pow(2.0, 17.0 - 5.0) / 64.0);
  for (uint32_t k = 0; k < 800; ++k) ASSERT_FLOAT_EQ(channel.state->previousCoefficients[k], expected) << k;
  // The second frame adds the first one's overlap.
  const std::vector<int16_t> first = channel.out;
  channel.Decode(frame);
  EXPECT_NE(channel.out, first);
}

TEST(ZoscG719, LoudFramesSaturate) {
  SoundG719FrameSpec spec;
  spec.frameBytes = 320;
  spec.norms.assign(44, 0);
  G719Channel channel(320);
  int16_t low = 0, high = 0;
  for (uint32_t f = 0; f < 3; ++f) {
    spec.seed = f + 5;
    channel.Decode(SoundG719Frame(spec));
    low = std::min(low, *std::min_element(channel.out.begin(), channel.out.end()));
    high = std::max(high, *std::max_element(channel.out.begin(), channel.out.end()));
  }
  EXPECT_EQ(low, -32768);
  EXPECT_EQ(high, 32767);
}

TEST(ZoscG719, RandomBytesStayInsideTheirFrame) {
  std::mt19937 random(2024);
  const uint32_t sizes[] = {80, 120, 160, 320};
  for (uint32_t i = 0; i < 400; ++i) {
    const uint32_t bytes = sizes[i % 4];
    std::vector<uint8_t> frame(bytes);  // exactly the frame: a read past it is caught
    for (uint8_t& b : frame) b = static_cast<uint8_t>(random());
    G719Channel channel(bytes);
    channel.Decode(frame);
    for (float v : channel.state->previousCoefficients) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(ZoscG719, WorkAreaSizes) {
  SoundG719FrameSpec spec;
  spec.norms = G719Norms(3, 2);
  const std::vector<uint8_t> frame = SoundG719Frame(spec);
  G719Channel reference(160);
  reference.Decode(frame);
  struct Case {
    const char* name;
    uint32_t size;
    bool silent;
  };
  const Case cases[] = {
      {"64 KiB and more", 70000, false}, {"the engine's 32 KiB", 32768, false}, {"too small", 4000, true}};
  for (const Case& c : cases) {
    G719Channel channel(160);
    std::vector<uint8_t> work(c.size);
    std::vector<int16_t> out(960, 1);
    zoscG719DecodeFrame(frame.data(), out.data(), channel.state.get(), work.data(), c.size);
    if (c.silent) {
      EXPECT_EQ(out, std::vector<int16_t>(960, 0)) << c.name;
    } else {
      EXPECT_EQ(out, reference.out) << c.name;
    }
  }
  // The stack hands out aligned blocks and pops them by their stored size.
  std::vector<uint8_t> area(256);
  zoscScratchStack stack;
  stack.Reset(area.data(), 256);
  void* a = stack.Push(10);
  void* b = stack.Push(100);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
  EXPECT_EQ(stack.Push(200), nullptr);
  stack.Pop();
  EXPECT_EQ(stack.Push(100), b);
}

}  // namespace
