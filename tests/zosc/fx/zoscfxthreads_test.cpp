// A client thread setting blocks while the mixing thread processes: every
// processed period runs on one whole block, never on a mix of two.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "fx/zoscfxambisonic.h"
#include "fx/zoscfxbinaural.h"
#include "fx/zoscfxdynamics.h"
#include "fx/zoscfxeq.h"
#include "fx/zoscfxgate.h"
#include "fx/zoscfxgraphiceq.h"
#include "fx/zoscfxradio.h"
#include "zoscfxhost.h"

namespace {

struct ThreadsTestCase {
  const char* name;
  uint32_t channels;
  // Writes block A (which 0) or B (which 1) over the defaults.
  std::function<void(uint8_t* block, int which)> make;
  // 0 or 1: the block the state runs on; anything else: a mix.
  std::function<int(zoscEffectInstance* fx)> check;
};

template <typename T>
void ThreadsTestPut(uint8_t* block, size_t offset, T value) {
  std::memcpy(block + offset, &value, sizeof(T));
}

void ThreadsTestBands(uint8_t* block, size_t first, size_t last, int which) {
  const zoscBiquadBand a = {1, 0, 4, 500, 1100, 0}, b = {1, 2, 2, 900, 800, 3};
  ThreadsTestPut(block, first, which == 0 ? a : b);
  ThreadsTestPut(block, last, which == 0 ? b : a);
}

int ThreadsTestUsed(const void* used, const std::vector<uint8_t> blocks[2], size_t size) {
  for (int i = 0; i < 2; ++i) {
    if (std::memcmp(used, blocks[i].data(), size) == 0) return i;
  }
  return -1;
}

std::vector<uint8_t> gThreadsBlocks[2];

std::vector<ThreadsTestCase> ThreadsTestCases() {
  std::vector<ThreadsTestCase> cases;
  cases.push_back({"EQ", 2, [](uint8_t* b, int w) { ThreadsTestBands(b, 0, 72, w); },
                   [](zoscEffectInstance* fx) {
                     const auto* s = static_cast<zoscEqFxState*>(fx->State());
                     return s->cascade.count == 6 ? static_cast<int>(s->cascade.sections[0].b1 < 0) : -1;
                   }});
  cases.push_back({"EQ_8Band", 2,
                   [](uint8_t* b, int w) {
                     ThreadsTestBands(b, 0, 168, w);
                     ThreadsTestPut<uint32_t>(b, 192, w);
                     ThreadsTestPut<float>(b, 196, w == 0 ? -10.0f : -20.0f);
                   },
                   [](zoscEffectInstance* fx) {
                     const auto* s = static_cast<zoscEq8FxState*>(fx->State());
                     const int on = static_cast<int>(s->limiter.on);
                     const bool thresholdAgrees = s->limiter.threshold == (on == 0 ? -10.0f : -20.0f);
                     return s->cascade.count == 6 && thresholdAgrees ? on : -1;
                   }});
  cases.push_back({"MPEQ", 8, [](uint8_t* b, int w) { ThreadsTestBands(b, 0, 96 * 7, w); },
                   [](zoscEffectInstance* fx) {
                     const auto* s = static_cast<zoscMpeqFxState*>(fx->State());
                     const int32_t first = s->filters.cascades[0].count, last = s->filters.cascades[7].count;
                     return first + last == 6 ? static_cast<int>(first == 2) : -1;
                   }});
  cases.push_back({"GEQ", 2,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<float>(b, 0, w == 0 ? 3.0f : 0.0f);
                     ThreadsTestPut<float>(b, 36, w == 0 ? 0.0f : 3.0f);
                   },
                   [](zoscEffectInstance* fx) {
                     const auto* s = static_cast<zoscGraphicEqState*>(fx->State());
                     const bool low = s->filters.k[0] != 0, high = s->filters.k[9] != 0;
                     return low != high ? static_cast<int>(high) : -1;
                   }});
  cases.push_back({"Compressor", 4,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<float>(b, 0, w == 0 ? -6.0f : -12.0f);
                     ThreadsTestPut<uint32_t>(b, 28, w);
                   },
                   [](zoscEffectInstance* fx) {
                     const auto* s = static_cast<zoscCompressorState*>(fx->State());
                     const int w = static_cast<int>(s->controlChannel3);
                     return s->thresholdDb == (w == 0 ? -6.0f : -12.0f) ? w : -1;
                   }});
  auto usedCase = [](const char* name, uint32_t channels, size_t last, auto member) {
    return ThreadsTestCase{name, channels,
                           [last](uint8_t* b, int w) {
                             ThreadsTestPut<float>(b, 0, w == 0 ? -6.0f : -12.0f);
                             ThreadsTestPut<uint32_t>(b, last, w);
                           },
                           [member](zoscEffectInstance* fx) { return member(fx->State()); }};
  };
  cases.push_back(usedCase("DC1", 6, 28, [](void* s) {
    return ThreadsTestUsed(&static_cast<zoscCurveLimiterState*>(s)->used, gThreadsBlocks, 32);
  }));
  cases.push_back(usedCase("ZOCompressor", 6, 24, [](void* s) {
    return ThreadsTestUsed(&static_cast<zoscPeakCompressorState*>(s)->used, gThreadsBlocks, 28);
  }));
  cases.push_back({"Gate", 2,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<float>(b, 8, w == 0 ? -30.0f : -20.0f);
                     ThreadsTestPut<float>(b, 120, w == 0 ? 0.0f : 2.0f);
                   },
                   [](zoscEffectInstance* fx) {
                     return ThreadsTestUsed(&static_cast<zoscGateState*>(fx->State())->used, gThreadsBlocks, 124);
                   }});
  cases.push_back({"Ambisonic", 4,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<uint32_t>(b, 0, w);
                     ThreadsTestPut<uint32_t>(b, 4, 1);
                     ThreadsTestPut<float>(b, 96, w == 0 ? 0.0f : 5.0f);
                   },
                   [](zoscEffectInstance* fx) {
                     return ThreadsTestUsed(&static_cast<zoscAmbisonicState*>(fx->State())->used, gThreadsBlocks, 164);
                   }});
  cases.push_back({"Binaural", 2,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<uint32_t>(b, 0, 1);
                     ThreadsTestPut<float>(b, 8, w == 0 ? -30.0f : 60.0f);
                     ThreadsTestPut<float>(b, 20, w == 0 ? 0.0f : 0.5f);
                   },
                   [](zoscEffectInstance* fx) {
                     return ThreadsTestUsed(&static_cast<zoscBinauralState*>(fx->State())->used, gThreadsBlocks, 24);
                   }});
  cases.push_back({"Radio", 2,
                   [](uint8_t* b, int w) {
                     ThreadsTestPut<float>(b, 0, w == 0 ? 1.0f : 2.0f);
                     ThreadsTestPut<float>(b, 52, w == 0 ? 0.0f : -3.0f);
                   },
                   [](zoscEffectInstance* fx) {
                     return ThreadsTestUsed(&static_cast<zoscRadioState*>(fx->State())->used, gThreadsBlocks, 56);
                   }});
  return cases;
}

using ZoscFxThreadsTest = ZoscFxHostTest;

TEST_F(ZoscFxThreadsTest, EveryPeriodRunsOnOneWholeBlock) {
  for (const ThreadsTestCase& c : ThreadsTestCases()) {
    SCOPED_TRACE(c.name);
    zoscEffectInstance* fx = Make(c.name, c.channels);
    ASSERT_NE(fx, nullptr);
    for (int w = 0; w < 2; ++w) {
      gThreadsBlocks[w].assign(fx->paramSize, 0);
      ASSERT_EQ(zoscEffectInstanceGetParams(fx, gThreadsBlocks[w].data(), nullptr, nullptr), kZoscOk);
      c.make(gThreadsBlocks[w].data(), w);
    }
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, gThreadsBlocks[0].data(), fx->paramSize, nullptr), kZoscOk);
    // A client holding the lock: the period runs on the block it has and
    // the change waits.
    const std::vector<float> signal = ZoscFxNoise(kHostPeriod, c.channels);
    Run(fx, signal, c.channels);
    EXPECT_EQ(c.check(fx), 0);
    ASSERT_EQ(zoscEffectInstanceSetParams(fx, gThreadsBlocks[1].data(), fx->paramSize, nullptr), kZoscOk);
    auto* guard = static_cast<zoscFxLock*>(static_cast<void*>(static_cast<uint8_t*>(fx->State()) + 4));
    if (std::string(c.name) == "EQ_8Band") guard = &static_cast<zoscEq8FxState*>(fx->State())->lock;
    if (std::string(c.name) == "GEQ") guard = &static_cast<zoscGraphicEqState*>(fx->State())->lock;
    guard->lock();
    Run(fx, signal, c.channels);
    EXPECT_EQ(c.check(fx), 0);
    guard->unlock();
    Run(fx, signal, c.channels);
    EXPECT_EQ(c.check(fx), 1);
    std::atomic<bool> done{false};
    std::thread client([&] {
      for (int i = 0; i < 4000; ++i) {
        zoscEffectInstanceSetParams(fx, gThreadsBlocks[i % 2].data(), fx->paramSize, nullptr);
      }
      done.store(true);
    });
    std::vector<float> io = signal;
    int periods = 0, mixed = 0;
    while (!done.load() || periods < 10) {
      zoscEffectInstanceProcess(fx, kHostPeriod, io.data(), io.data(), nullptr, scratch_.data(),
                                static_cast<uint32_t>(scratch_.size() * 4));
      const int w = c.check(fx);
      if (w != 0 && w != 1) ++mixed;
      ++periods;
    }
    client.join();
    EXPECT_EQ(mixed, 0);
    Run(fx, signal, c.channels);
    EXPECT_EQ(c.check(fx), 1);  // the client's last block
  }
}

}  // namespace
