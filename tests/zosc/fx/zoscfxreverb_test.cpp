#include "fx/zoscfxreverb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "object/zosceffectholder.h"

namespace {

constexpr uint32_t kReverbTestPeriod = 64;

// A repeatable noise burst followed by silence, interleaved.
std::vector<float> ReverbTestSignal(uint32_t frames, uint32_t channels, uint32_t burst = 300) {
  std::vector<float> v(size_t{frames} * channels);
  uint32_t seed = 12345;
  for (uint32_t f = 0; f < std::min(frames, burst); ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      seed = seed * 1664525u + 1013904223u;
      v[size_t{f} * channels + c] = static_cast<float>(static_cast<int32_t>(seed >> 8) - (1 << 23)) / (1 << 23);
    }
  }
  return v;
}

// Engine memory, started plugin lists with the built-ins.
class ZoscFxReverbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_.resize(size_t{8} << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    ASSERT_EQ(zoscStartPluginLists(48000, 480), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  }
  void TearDown() override {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  zoscEffectInstance* Make(const char* name, uint32_t channels) {
    zoscEffectInstance* instance = nullptr;
    EXPECT_EQ(zoscCreateEffectInstance(zoscEffectIdFromName(name), &instance, channels), kZoscOk) << name;
    if (instance != nullptr) made_.push_back(instance);
    return instance;
  }
  // Runs the signal through in 64-frame periods, in place.
  std::vector<float> Run(zoscEffectInstance* instance, std::vector<float> io, uint32_t channels) {
    std::vector<float> scratch(size_t{kReverbTestPeriod} * (4 + channels));
    const uint32_t frames = static_cast<uint32_t>(io.size() / channels);
    for (uint32_t start = 0; start < frames; start += kReverbTestPeriod) {
      float* p = io.data() + size_t{start} * channels;
      EXPECT_EQ(zoscEffectInstanceProcess(instance, kReverbTestPeriod, p, p, nullptr, scratch.data(),
                                          static_cast<uint32_t>(scratch.size() * 4)),
                kZoscOk);
    }
    return io;
  }
  std::vector<uint64_t> block_;
  std::vector<zoscEffectInstance*> made_;
};

std::unique_ptr<zoscFreeverb> ReverbTestUnit(float room, float damp, float wet, float dry, float width) {
  auto unit = std::make_unique<zoscFreeverb>();
  unit->Init();
  unit->SetRoomSizeUnscaled(room);
  unit->SetDamp(damp / 0.4f);
  unit->wet = wet;
  unit->dry = dry;
  unit->width = width;
  return unit;
}

// The reference stereo reverb on channels (a, b) of an interleaved bus.
std::vector<float> ReverbTestStereo(zoscFreeverb& unit, const std::vector<float>& in, uint32_t channels, uint32_t a,
                                    uint32_t b) {
  const size_t frames = in.size() / channels;
  std::vector<float> l(frames), r(frames), ol(frames), orr(frames);
  for (size_t f = 0; f < frames; ++f) {
    l[f] = in[f * channels + a];
    r[f] = in[f * channels + b];
  }
  unit.ProcessStereo(l.data(), r.data(), ol.data(), orr.data(), static_cast<uint32_t>(frames), 1);
  std::vector<float> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    out[2 * f] = ol[f];
    out[2 * f + 1] = orr[f];
  }
  return out;
}

void ExpectChannelEq(const std::vector<float>& got, uint32_t channels, uint32_t c, const std::vector<float>& want,
                     uint32_t wantChannels, uint32_t wc) {
  const size_t frames = got.size() / channels;
  for (size_t f = 0; f < frames; ++f) {
    ASSERT_FLOAT_EQ(got[f * channels + c], want[f * wantChannels + wc]) << "channel " << c << " frame " << f;
  }
}

TEST_F(ZoscFxReverbTest, InstancesHaveTheirSizesAndDefaults) {
  struct Case {
    const char* name;
    uint32_t instanceSize;
    uint32_t paramSize;
  };
  const Case cases[] = {
      {"LightReverb", 321192, 272}, {"Freeverb", 160360, 24}, {"SingleChannel_Freeverb", 1443264, 216}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscEffectInstance* instance = Make(c.name, 2);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->size, c.instanceSize + 72);
    EXPECT_EQ(instance->paramSize, c.paramSize);
    EXPECT_EQ(instance->secondValue, 0u);
    std::vector<uint8_t> got(c.paramSize);
    ASSERT_EQ(zoscEffectInstanceGetParams(instance, got.data(), nullptr, nullptr), kZoscOk);
    const void* defaults = c.paramSize == 272  ? static_cast<const void*>(&zoscLightReverbDefaults())
                           : c.paramSize == 24 ? static_cast<const void*>(&zoscFreeverbDefaults())
                                               : static_cast<const void*>(&zoscSingleFreeverbDefaults());
    EXPECT_EQ(std::memcmp(got.data(), defaults, c.paramSize), 0);
    EXPECT_EQ(instance->ops.extension(instance->State(), 0, nullptr, nullptr), kZoscEffectNotSupported);
  }
  // The defaults as written out.
  const zoscLightReverbUnitParams& u = zoscLightReverbDefaults().units[0];
  EXPECT_EQ(u.inputWeights[0][0], 1.0f);
  EXPECT_EQ(u.inputWeights[1][1], 1.0f);
  EXPECT_EQ(u.inputWeights[0][1], 0.0f);
  EXPECT_EQ(u.wetMix, 1.0f / 3.0f);
  EXPECT_EQ(zoscLightReverbDefaults().units[1].level, 0.0f);
}

TEST_F(ZoscFxReverbTest, LightReverbDefaultsKeepTheStereoBusAndAddTheReverb) {
  zoscEffectInstance* fx = Make("LightReverb", 2);
  ASSERT_NE(fx, nullptr);
  const std::vector<float> in = ReverbTestSignal(kReverbTestPeriod * 40, 2);
  const std::vector<float> out = Run(fx, in, 2);
  // Before the shortest comb line comes round the output is the dry path.
  for (size_t i = 0; i < 2 * 4 * kReverbTestPeriod; ++i) ASSERT_FLOAT_EQ(out[i], in[i] * 4.0f / 3.0f) << i;
  // Room 0.5 * 0.28 + 0.7, damping 0.5 * 0.4, wet 1/3 * 3, dry 2/3 * 2.
  auto unit = ReverbTestUnit(0.84f, 0.2f, 1.0f, 4.0f / 3.0f, 1.0f);
  const std::vector<float> want = ReverbTestStereo(*unit, in, 2, 0, 1);
  ExpectChannelEq(out, 2, 0, want, 2, 0);
  ExpectChannelEq(out, 2, 1, want, 2, 1);
  // The tail is there after the burst.
  EXPECT_NE(out[out.size() - 2], 0.0f);
}

TEST_F(ZoscFxReverbTest, LightReverbParameterCases) {
  struct Case {
    const char* name;
    void (*edit)(zoscLightReverbParams&);
    void (*check)(const zoscLightReverbState&);
  };
  const Case cases[] = {
      {"pre-delay past the limit is cut", [](zoscLightReverbParams& p) { p.units[0].preDelaySeconds = 1.0f; },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].preDelayLength, 14400u); }},
      {"pre-delay at 44.1 kHz", [](zoscLightReverbParams& p) { p.units[0].preDelaySeconds = 0.01f; },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].preDelayLength, 441u); }},
      {"a filter below 40 Hz is none", [](zoscLightReverbParams& p) { p.units[0].filterHz = 39.0f; },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].lowCut, -1); }},
      {"a filter of 100 Hz", [](zoscLightReverbParams& p) { p.units[0].filterHz = 100.0f; },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].lowCutHz, 100.0f); }},
      {"room mode 1 passes the room unscaled",
       [](zoscLightReverbParams& p) {
         p.roomMode = 1;
         p.units[0].roomSize = 0.9f;
       },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].roomSize, 0.9f); }},
      {"room mode 0 scales the room", [](zoscLightReverbParams& p) { p.units[0].roomSize = 0.9f; },
       [](const zoscLightReverbState& s) { EXPECT_FLOAT_EQ(s.units[0].roomSize, 0.9f * 0.28f + 0.7f); }},
      {"freeze", [](zoscLightReverbParams& p) { p.units[0].freeze = 2.0f; },
       [](const zoscLightReverbState& s) { EXPECT_EQ(s.units[0].mode, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscEffectInstance* fx = Make("LightReverb", 2);
    ASSERT_NE(fx, nullptr);
    zoscLightReverbParams p = zoscLightReverbDefaults();
    c.edit(p);
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    c.check(*static_cast<const zoscLightReverbState*>(fx->State()));
  }
}

TEST_F(ZoscFxReverbTest, LightReverbUnitsAreWeightedAndLevelTurnsThemOff) {
  // Both units off: silence, on every channel.
  {
    zoscEffectInstance* fx = Make("LightReverb", 2);
    zoscLightReverbParams p = zoscLightReverbDefaults();
    p.units[0].level = 0;
    p.units[1].level = -1;
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
    for (float v : Run(fx, ReverbTestSignal(kReverbTestPeriod * 3, 2), 2)) ASSERT_EQ(v, 0.0f);
  }
  // Unit 1 takes half of channels 2 and 3 into both inputs and sends its
  // output to channels 2 (left) and 4 (right) of an 8-channel bus; unit 0 is
  // the default on 0 and 1; channels 6 and 7 fall silent.
  constexpr uint32_t kCh = 8;
  zoscEffectInstance* fx = Make("LightReverb", kCh);
  zoscLightReverbParams p = zoscLightReverbDefaults();
  zoscLightReverbUnitParams& u = p.units[1];
  u = p.units[0];
  std::memset(u.inputWeights, 0, sizeof(u.inputWeights));
  std::memset(u.leftOutWeights, 0, sizeof(u.leftOutWeights));
  std::memset(u.rightOutWeights, 0, sizeof(u.rightOutWeights));
  u.inputWeights[2][0] = 0.5f;
  u.inputWeights[3][1] = 0.5f;
  u.leftOutWeights[2] = 2.0f;
  u.rightOutWeights[4] = 0.25f;
  u.wetMix = 0.5f;
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
  const std::vector<float> in = ReverbTestSignal(kReverbTestPeriod * 30, kCh);
  const std::vector<float> out = Run(fx, in, kCh);
  auto unit0 = ReverbTestUnit(0.84f, 0.2f, 1.0f, 4.0f / 3.0f, 1.0f);
  const std::vector<float> want0 = ReverbTestStereo(*unit0, in, kCh, 0, 1);
  ExpectChannelEq(out, kCh, 0, want0, 2, 0);
  ExpectChannelEq(out, kCh, 1, want0, 2, 1);
  std::vector<float> half(in.size());
  for (size_t i = 0; i < in.size(); ++i) half[i] = in[i] * 0.5f;
  auto unit1 = ReverbTestUnit(0.84f, 0.2f, 1.5f, 1.0f, 1.0f);
  const std::vector<float> want1 = ReverbTestStereo(*unit1, half, kCh, 2, 3);
  const size_t frames = in.size() / kCh;
  for (size_t f = 0; f < frames; ++f) {
    ASSERT_FLOAT_EQ(out[f * kCh + 2], want1[2 * f] * 2.0f) << f;
    ASSERT_FLOAT_EQ(out[f * kCh + 4], want1[2 * f + 1] * 0.25f) << f;
    for (uint32_t c : {3u, 5u, 6u, 7u}) ASSERT_EQ(out[f * kCh + c], 0.0f) << c;
  }
}

TEST_F(ZoscFxReverbTest, FreeverbDefaultsReverberateChannelsZeroAndOne) {
  constexpr uint32_t kCh = 4;
  zoscEffectInstance* fx = Make("Freeverb", kCh);
  const std::vector<float> in = ReverbTestSignal(kReverbTestPeriod * 40, kCh);
  const std::vector<float> out = Run(fx, in, kCh);
  auto unit = ReverbTestUnit(0.84f, 0.2f, 1.0f, 0.0f, 1.0f);
  const std::vector<float> want = ReverbTestStereo(*unit, in, kCh, 0, 1);
  ExpectChannelEq(out, kCh, 0, want, 2, 0);
  ExpectChannelEq(out, kCh, 1, want, 2, 1);
  ExpectChannelEq(out, kCh, 2, in, kCh, 2);
  ExpectChannelEq(out, kCh, 3, in, kCh, 3);
  // Dry 0: nothing before the first comb comes round.
  for (size_t i = 0; i < 1000 * kCh; i += kCh) ASSERT_EQ(out[i], 0.0f);
  // A one-channel bus passes unchanged.
  zoscEffectInstance* mono = Make("Freeverb", 1);
  const std::vector<float> monoIn = ReverbTestSignal(kReverbTestPeriod * 3, 1);
  EXPECT_EQ(Run(mono, monoIn, 1), monoIn);
}

TEST_F(ZoscFxReverbTest, FreeverbBlendWeighsEveryValue) {
  zoscEffectInstance* fx = Make("Freeverb", 2);
  const zoscFreeverbParams a = {1, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  const zoscFreeverbParams b = {0, 0.6f, 0.8f, 0.2f, 0.4f, 0.0f};
  const void* blocks[] = {&a, &b};
  const float weights[] = {0.25f, 0.75f};
  zoscFreeverbParams out{};
  ASSERT_EQ(zoscEffectInstanceBlendParams(fx, &out, 2, blocks, weights), kZoscOk);
  const float* fa = &a.freeze;
  const float* fb = &b.freeze;
  const float* fo = &out.freeze;
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(fo[k], 0.25f * fa[k] + 0.75f * fb[k]) << k;
  // A missing block ends the sum.
  const void* cut[] = {&a, nullptr};
  ASSERT_EQ(zoscEffectInstanceBlendParams(fx, &out, 2, cut, weights), kZoscOk);
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(fo[k], 0.25f * fa[k]) << k;
  // The blended block applied to the unit.
  zoscFreeverbParams blended{};
  ASSERT_EQ(zoscEffectInstanceBlendParams(fx, &blended, 2, blocks, weights), kZoscOk);
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &blended, sizeof(blended), nullptr), kZoscOk);
  Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
  const auto& unit = static_cast<const zoscFreeverbFxState*>(fx->State())->unit;
  EXPECT_EQ(unit.mode, 1);
  EXPECT_FLOAT_EQ(unit.roomSize, (0.25f * 0.2f + 0.75f * 0.6f) * 0.28f + 0.7f);
  EXPECT_FLOAT_EQ(unit.dry, (0.25f * 0.8f + 0.75f * 0.4f) * 2.0f);
}

// The reference mono unit on channel c of the bus.
std::vector<float> ReverbTestMono(zoscFreeverb& unit, const std::vector<float>& in, uint32_t channels, uint32_t c) {
  std::vector<float> io(in.size() / channels);
  for (size_t f = 0; f < io.size(); ++f) io[f] = in[f * channels + c];
  unit.ProcessMono(io.data(), static_cast<uint32_t>(io.size()), 1);
  return io;
}

TEST_F(ZoscFxReverbTest, SingleChannelFreeverbRunsEachChannelApart) {
  constexpr uint32_t kCh = 4;
  zoscEffectInstance* fx = Make("SingleChannel_Freeverb", kCh);
  const std::vector<float> in = ReverbTestSignal(kReverbTestPeriod * 40, kCh);
  const std::vector<float> out = Run(fx, in, kCh);
  for (uint32_t c : {0u, 1u}) {
    SCOPED_TRACE(c);
    auto unit = ReverbTestUnit(0.84f, 0.2f, 1.0f, 4.0f / 3.0f, 1.0f);
    const std::vector<float> want = ReverbTestMono(*unit, in, kCh, c);
    ExpectChannelEq(out, kCh, c, want, 1, 0);
    // Wet 1, dry 4/3: before the combs come round, the input × 4/3.
    for (size_t f = 0; f < 256; ++f) ASSERT_FLOAT_EQ(out[f * kCh + c], in[f * kCh + c] * 4.0f / 3.0f);
  }
  ExpectChannelEq(out, kCh, 2, in, kCh, 2);
  ExpectChannelEq(out, kCh, 3, in, kCh, 3);
}

TEST_F(ZoscFxReverbTest, SingleChannelFreeverbRecordsAndLimits) {
  // A 0.5 s pre-delay is 14,400 samples at any mixing rate.
  for (uint32_t rate : {22050u, 48000u, 96000u}) {
    SCOPED_TRACE(rate);
    zoscStopPluginLists();
    made_.clear();
    ASSERT_EQ(zoscStartPluginLists(rate, 480), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
    zoscEffectInstance* fx = nullptr;
    ASSERT_EQ(zoscCreateEffectInstance(zoscFourCC("SCRV"), &fx, 2), kZoscOk);
    zoscSingleFreeverbParams p = zoscSingleFreeverbDefaults();
    p.records[0].preDelaySeconds = 0.5f;
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    const auto* s = static_cast<const zoscSingleFreeverbState*>(fx->State());
    EXPECT_EQ(s->units[0].preDelayLength, 14400u);
    EXPECT_EQ(s->units[1].preDelayLength, 0u);
    zoscDestroyEffectInstance(fx);
  }
  // Record 8's enable makes every processed channel take its values; a
  // 12-channel bus passes channels 9 to 11.
  constexpr uint32_t kCh = 12;
  zoscEffectInstance* fx = Make("SingleChannel_Freeverb", kCh);
  zoscSingleFreeverbParams p{};
  for (uint32_t r = 0; r < 9; ++r) p.records[r] = {r % 2 == 0 ? 1.0f : 0.0f, 0.1f, 0.1f, 0.1f, 0, 0};
  p.records[8] = {1, 0.9f, 0.75f, 0.5f, 200, 0.01f};
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
  const std::vector<float> in = ReverbTestSignal(kReverbTestPeriod * 30, kCh);
  const std::vector<float> out = Run(fx, in, kCh);
  const auto* s = static_cast<const zoscSingleFreeverbState*>(fx->State());
  for (uint32_t r = 0; r < 9; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FLOAT_EQ(s->units[r].roomSize, 0.9f * 0.28f + 0.7f);
    EXPECT_FLOAT_EQ(s->units[r].wet, 1.5f);
    EXPECT_EQ(s->units[r].lowCutHz, 200.0f);
    EXPECT_EQ(s->units[r].preDelayLength, 441u);
    if (r % 2 == 0) {
      auto unit = std::make_unique<zoscFreeverb>();
      unit->Init();
      unit->SetRoomSize(0.9f);
      unit->SetDamp(0.75f);
      unit->SetWet(0.5f);
      unit->SetDry(0.5f);
      unit->SetLowCut(200);
      unit->SetPreDelay(0.01f);
      ExpectChannelEq(out, kCh, r, ReverbTestMono(*unit, in, kCh, r), 1, 0);
    } else {
      ExpectChannelEq(out, kCh, r, in, kCh, r);
    }
  }
  for (uint32_t c : {9u, 10u, 11u}) ExpectChannelEq(out, kCh, c, in, kCh, c);
}

// Every effect plugin here: the dirty flag and the lock lead its state.
TEST_F(ZoscFxReverbTest, ProcessNeverWaitsForAClientHoldingTheLock) {
  const char* const names[] = {"LightReverb", "Freeverb",        "SingleChannel_Freeverb",
                               "Delay",       "EarlyReflection", "PitchShift"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    zoscEffectInstance* fx = Make(name, 2);
    ASSERT_NE(fx, nullptr);
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    auto* guard = static_cast<zoscFxGuard*>(fx->State());
    std::vector<uint8_t> block(fx->paramSize);
    ASSERT_EQ(zoscEffectInstanceGetParams(fx, block.data(), nullptr, nullptr), kZoscOk);
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, block.data(), fx->paramSize, nullptr), kZoscOk);
    // A client holds the lock: the period runs on the block it has and the
    // change waits for the next one.
    guard->lock.lock();
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    EXPECT_EQ(guard->dirty.load(), 1u);
    guard->lock.unlock();
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    EXPECT_EQ(guard->dirty.load(), 0u);
    // A client thread setting blocks 10,000 times while the mixer processes.
    std::atomic<bool> done{false};
    std::thread client([&] {
      std::vector<uint8_t> mine = block;
      for (int i = 0; i < 10000; ++i) {
        mine[8] = static_cast<uint8_t>(i);
        zoscEffectInstanceSetParams(fx, mine.data(), fx->paramSize, nullptr);
      }
      done.store(true);
    });
    std::vector<float> io(2 * kReverbTestPeriod, 0.1f);
    std::vector<float> scratch(8 * kReverbTestPeriod);
    uint32_t periods = 0;
    while (!done.load() || periods < 10) {
      zoscEffectInstanceProcess(fx, kReverbTestPeriod, io.data(), io.data(), nullptr, scratch.data(),
                                static_cast<uint32_t>(scratch.size() * 4));
      ++periods;
    }
    client.join();
    Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
    EXPECT_EQ(guard->dirty.load(), 0u);
    std::vector<uint8_t> last(fx->paramSize);
    ASSERT_EQ(zoscEffectInstanceGetParams(fx, last.data(), nullptr, nullptr), kZoscOk);
    EXPECT_EQ(last[8], static_cast<uint8_t>(9999));
  }
  // The light reverb took over the client's last block.
  zoscEffectInstance* fx = Make("LightReverb", 2);
  zoscLightReverbParams p = zoscLightReverbDefaults();
  p.units[0].roomSize = 0.99f;
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &p, sizeof(p), nullptr), kZoscOk);
  Run(fx, ReverbTestSignal(kReverbTestPeriod, 2), 2);
  EXPECT_EQ(static_cast<const zoscLightReverbState*>(fx->State())->used.units[0].roomSize, 0.99f);
}

}  // namespace
