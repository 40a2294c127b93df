#include "dsp/zoscfreeverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<zoscFreeverb> NewReverb() {
  auto reverb = std::make_unique<zoscFreeverb>();
  std::memset(reverb.get(), 0x5A, sizeof(*reverb));
  reverb->Init();
  return reverb;
}

double CombEnergy(const zoscFreeverb& r) {
  double sum = 0;
  for (const zoscFreeverbComb& c : r.combs) {
    for (uint32_t i = 0; i < c.length; ++i) sum += double(r.block[c.offset + i]) * r.block[c.offset + i];
  }
  return sum;
}

int FirstNonZero(const std::vector<float>& v, size_t from = 0) {
  for (size_t i = from; i < v.size(); ++i) {
    if (v[i] != 0) return static_cast<int>(i);
  }
  return -1;
}

TEST(ZoscFreeverb, LowCutSelection) {
  struct Case {
    const char* name;
    float hz;
    float selected;  // 0: none
  };
  const Case cases[] = {
      {"below 40 Hz", 39.9f, 0},
      {"40 Hz takes the lowest", 40, 80},
      {"80 Hz", 80, 80},
      {"an exact entry", 100, 100},
      {"just above an entry", 101, 128},
      {"inside the table", 5000, 5120},
      {"top of the search", 12800, 12800},
      {"above 12.8 kHz", 12801, 16000},
      {"20 kHz", 20000, 16000},
      {"NaN", NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = NewReverb();
    r->SetLowCut(c.hz);
    EXPECT_EQ(r->lowCutHz, c.selected);
    if (c.selected == 0) {
      EXPECT_EQ(r->lowCut, -1);
    } else {
      ASSERT_GE(r->lowCut, 0);
      EXPECT_EQ(kZoscFreeverbLowCuts[r->lowCut].hz, c.selected);
    }
  }
  auto r = NewReverb();
  r->SetLowCut(1000);
  r->x1 = r->y1 = r->x2 = 1;
  r->ResetLowCut();
  EXPECT_EQ(r->lowCut, -1);
  EXPECT_EQ(r->x1, 0);
  EXPECT_EQ(r->y1, 0);
}

TEST(ZoscFreeverb, PreDelayLengths) {
  struct Case {
    const char* name;
    float seconds;
    uint32_t length;
  };
  const Case cases[] = {{"one second is held at the maximum", 1.0f, 14400},
                        {"100 ms", 0.1f, 4410},
                        {"negative", -0.5f, 0},
                        {"NaN", NAN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = NewReverb();
    r->SetPreDelay(c.seconds);
    EXPECT_EQ(r->preDelayLength, c.length);
    EXPECT_EQ(r->preDelayPosition, 0u);
  }
}

// The block holds the combs interleaved left/right, then the all-passes,
// then the pre-delay; an impulse comes out first after the first comb's
// line, the right channel after the right one's, later by the pre-delay.
TEST(ZoscFreeverb, DelayBlockLayoutAndImpulseArrival) {
  auto r = NewReverb();
  EXPECT_EQ(sizeof(r->block) / sizeof(float), 39880u);
  const uint32_t combL[8] = {1116, 1188, 1280, 1356, 1424, 1492, 1560, 1620};
  const uint32_t combR[8] = {1140, 1212, 1300, 1380, 1448, 1516, 1580, 1640};
  const uint32_t apL[4] = {556, 444, 344, 228};
  const uint32_t apR[4] = {580, 464, 364, 248};
  uint32_t offset = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(r->combs[2 * i].offset, offset);
    EXPECT_EQ(r->combs[2 * i].length, combL[i]);
    offset += combL[i];
    EXPECT_EQ(r->combs[2 * i + 1].offset, offset);
    EXPECT_EQ(r->combs[2 * i + 1].length, combR[i]);
    offset += combR[i];
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r->allpasses[2 * i].offset, offset);
    EXPECT_EQ(r->allpasses[2 * i].length, apL[i]);
    EXPECT_EQ(r->allpasses[2 * i].feedback, 0.5f);
    offset += apL[i];
    EXPECT_EQ(r->allpasses[2 * i + 1].offset, offset);
    EXPECT_EQ(r->allpasses[2 * i + 1].length, apR[i]);
    offset += apR[i];
  }
  EXPECT_EQ(r->PreDelayBuffer(), r->block + offset);
  EXPECT_EQ(offset + kZoscFreeverbMaxPreDelay, 39880u);

  const uint32_t frames = 4000;
  std::vector<float> stereo(frames * 2, 0.0f);
  stereo[0] = 1;
  r->ProcessStereo(stereo.data(), stereo.data() + 1, stereo.data(), stereo.data() + 1, frames, 2);
  std::vector<float> left(frames), right(frames);
  for (uint32_t f = 0; f < frames; ++f) {
    left[f] = stereo[2 * f];
    right[f] = stereo[2 * f + 1];
  }
  EXPECT_EQ(FirstNonZero(left), 1116);
  EXPECT_EQ(FirstNonZero(right), 1140);
  for (float v : stereo) ASSERT_TRUE(std::isfinite(v));

  auto m = NewReverb();
  m->SetPreDelay(100.0f / 44100.0f + 1e-6f);
  ASSERT_EQ(m->preDelayLength, 100u);
  std::vector<float> mono(frames, 0.0f);
  mono[0] = 1;
  m->ProcessMono(mono.data(), frames, 1);
  EXPECT_EQ(FirstNonZero(mono), 1216);
}

TEST(ZoscFreeverb, DryOnlyPassesTheInput) {
  auto r = NewReverb();
  r->SetWet(0);
  r->SetDry(0.5f);
  std::vector<float> in(512 * 2);
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.05f * static_cast<float>(i)) * 0.7f;
  std::vector<float> out(in.size());
  r->ProcessStereo(in.data(), in.data() + 1, out.data(), out.data() + 1, 512, 2);
  EXPECT_EQ(out, in);
  std::vector<float> mono(in.begin(), in.begin() + 512);
  r->ProcessMono(mono.data(), 512, 1);
  EXPECT_TRUE(std::equal(mono.begin(), mono.end(), in.begin()));
}

TEST(ZoscFreeverb, FreezeSustainsAndIgnoresInput) {
  auto r = NewReverb();
  std::vector<float> buf(2 * 1024, 0.0f);
  for (int i = 0; i < 64; ++i) buf[2 * i] = buf[2 * i + 1] = 0.5f;
  r->ProcessStereo(buf.data(), buf.data() + 1, buf.data(), buf.data() + 1, 1024, 2);
  r->SetMode(1);
  std::fill(buf.begin(), buf.end(), 0.0f);
  r->ProcessStereo(buf.data(), buf.data() + 1, buf.data(), buf.data() + 1, 1024, 2);
  EXPECT_EQ(r->gain, 0.0f);
  const double frozen = CombEnergy(*r);
  ASSERT_GT(frozen, 0);

  // Ten seconds of loud new input change nothing of the circulating tail.
  std::vector<float> noise(2 * 1024);
  uint32_t seed = 12345;
  double lastBlock = 0;
  for (int block = 0; block < 430; ++block) {
    for (float& v : noise) {
      seed = seed * 1664525u + 1013904223u;
      v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    r->ProcessStereo(noise.data(), noise.data() + 1, noise.data(), noise.data() + 1, 1024, 2);
    lastBlock = 0;
    for (float v : noise) lastBlock += double(v) * v;
  }
  EXPECT_NEAR(CombEnergy(*r), frozen, frozen * 1e-5);
  EXPECT_GT(lastBlock, 0);

  // Mute does nothing while frozen; unfrozen it clears the lines and keeps
  // the positions.
  std::vector<float> before(r->block, r->block + kZoscFreeverbBlockFloats);
  r->Mute();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), r->block));
  r->SetMode(0);
  const uint32_t position = r->combs[3].position;
  r->Mute();
  EXPECT_EQ(CombEnergy(*r), 0.0);
  EXPECT_EQ(r->combs[3].position, position);
}

// The low-cut sits in the reverb's input: a high corner takes a low tone
// almost entirely out of the tail, and leaves the dry path alone.
TEST(ZoscFreeverb, LowCutFiltersTheReverbInput) {
  auto energy = [](float hz) {
    auto r = NewReverb();
    r->SetLowCut(hz);
    std::vector<float> io(8192);
    for (size_t i = 0; i < io.size(); ++i) io[i] = std::sin(2 * static_cast<float>(M_PI) * 100 * i / 44100.0f);
    r->ProcessMono(io.data(), 8192, 1);
    double sum = 0;
    for (float v : io) sum += double(v) * v;
    return sum;
  };
  const double open = energy(0), cut = energy(16000);
  ASSERT_GT(open, 0);
  EXPECT_LT(cut, open * 1e-3);
  EXPECT_GT(energy(80), open * 0.5);
}

}  // namespace
