#include <gtest/gtest.h>

#include <cstdint>

#include "kxrandom.h"
#include "zokxrandom.h"

namespace {

// The linear generator's next 64-bit output for a given state.
uint64_t NextLcg(uint64_t state) { return (state * 214013u + 2531011u) >> 16; }

class KxRandom : public ::testing::Test {
 protected:
  void SetUp() override { zokxRandomResetForTest(); }
  void TearDown() override { zokxRandomResetForTest(); }
};

TEST_F(KxRandom, IntegerFormsUseTheLinearGenerator) {
  zokxRandomLcgSetState(1);
  EXPECT_EQ(kxRandomLcgBits(), 41);
  const uint64_t state = 0x123456789ABCull;
  zokxRandomLcgSetState(state);
  const uint32_t expected = (static_cast<uint32_t>(NextLcg(state)) ^ 0x80000000u) % 7u;
  EXPECT_EQ(kxRandomLcgInt(6), expected);
  zokxRandomLcgSetState(state);
  EXPECT_EQ(kxRandomLcgInt(0), 0u);
}

// The state whose next draw has all 31 low bits set: the largest value the
// uniform draws can see, which a plain float conversion rounds to 1.0.
uint64_t StateBeforeAllOnes() {
  const uint64_t a = 214013u;
  uint64_t inverse = a;  // Newton steps: a * inverse = 1 modulo 2^64
  for (int i = 0; i < 6; ++i) inverse *= 2u - a * inverse;
  const uint64_t next = 0x7FFFFFFFull << 16;
  return (next - 2531011u) * inverse;
}

TEST_F(KxRandom, FloatsStayInsideTheirHalfOpenRanges) {
  ASSERT_EQ(NextLcg(StateBeforeAllOnes()) & 0x7FFFFFFFu, 0x7FFFFFFFu);
  struct Case {
    const char* name;
    float (*draw)();
    float low, high;  // [low, high)
  };
  const Case cases[] = {
      {"unit", [] { return kxRandomFloat(); }, 0.0f, 1.0f},
      {"signed 3", [] { return kxRandomFloatSigned(3.0f); }, -3.0f, 3.0f},
      {"signed 1", [] { return kxRandomFloatSigned(1.0f); }, -1.0f, 1.0f},
      {"signed 0.7", [] { return kxRandomFloatSigned(0.7f); }, -0.7f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxRandomLcgSetState(StateBeforeAllOnes());
    const float top = c.draw();
    EXPECT_LT(top, c.high) << "the largest draw stays below the open end";
    EXPECT_GT(top, c.high - (c.high - c.low) * 1e-6f);
    zokxRandomLcgSetState(77);
    for (int i = 0; i < 2000; ++i) {
      const float v = c.draw();
      ASSERT_GE(v, c.low);
      ASSERT_LT(v, c.high);
    }
  }
  // The draw of an all-zero value is the closed end.
  zokxRandomLcgSetState((0ull - 2531011u) * [] {
    uint64_t inverse = 214013u;
    for (int i = 0; i < 6; ++i) inverse *= 2u - 214013u * inverse;
    return inverse;
  }());
  EXPECT_EQ(kxRandomFloatSigned(3.0f), -3.0f);
}

TEST_F(KxRandom, SignedMinKeepsTheMagnitudeBetweenTheBounds) {
  zokxRandomLcgSetState(12345);
  zokxRandomSeed(678);
  int negative = 0;
  int positive = 0;
  for (int i = 0; i < 4000; ++i) {
    for (float r : {kxRandomFloatSignedMin(2.0f, 0.5f), kxRandomSignedMin(2.0f, 0.5f)}) {
      ASSERT_GE(r < 0 ? -r : r, 0.5f - 1e-6f) << "draw " << i;
      ASSERT_LE(r < 0 ? -r : r, 2.0f + 1e-6f) << "draw " << i;
      (r < 0 ? negative : positive)++;
    }
  }
  // Both sides are hit about equally.
  EXPECT_GT(negative, 3000);
  EXPECT_GT(positive, 3000);
}

// The engine generator's draws after seeding, for the expectations below.
uint32_t MtDraw(uint32_t seed, int index) {
  zokxRandomSeed(seed);
  for (int i = 0; i < index; ++i) zokxRandom();
  return static_cast<uint32_t>(zokxRandom());
}

TEST_F(KxRandom, EngineGeneratorFormsDrawOneValueEach) {
  // Seed 1,472,677 gives 2,147,483,611 as its third draw: within 64 of 2^31.
  constexpr uint32_t kNearTopSeed = 1472677;
  ASSERT_EQ(MtDraw(kNearTopSeed, 2), 2147483611u);
  const uint32_t r = MtDraw(99, 0);
  struct Case {
    const char* name;
    uint32_t seed;
    int skip;
    double (*draw)();
    double expected;
  };
  const Case cases[] = {
      {"uint is the draw", 99, 0, [] { return static_cast<double>(kxRandomUInt()); }, static_cast<double>(r)},
      {"int(6) shifts by 2^31 before the modulo", 99, 0, [] { return static_cast<double>(kxRandomInt(6)); },
       static_cast<double>((r + 0x80000000u) % 7u)},
      {"int(0) is 0", 99, 0, [] { return static_cast<double>(kxRandomInt(0)); }, 0.0},
      {"int(0xFFFFFFFF) wraps to the draw itself", 99, 0, [] { return static_cast<double>(kxRandomInt(0xFFFFFFFFu)); },
       static_cast<double>(r)},
      {"unit of a draw near 2^31 is exactly 1", kNearTopSeed, 2, [] { return static_cast<double>(kxRandomUnit()); },
       1.0},
      {"signed of a draw near 2^31 is exactly x", kNearTopSeed, 2,
       [] { return static_cast<double>(kxRandomSigned(3.0f)); }, 3.0},
      {"unit is r * 2^-31", 99, 0, [] { return static_cast<double>(kxRandomUnit()); },
       static_cast<double>(static_cast<float>(r) * (1.0f / 2147483648.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxRandomSeed(c.seed);
    for (int i = 0; i < c.skip; ++i) zokxRandom();
    EXPECT_EQ(c.draw(), c.expected);
    const uint32_t next = static_cast<uint32_t>(zokxRandom());
    EXPECT_EQ(next, MtDraw(c.seed, c.skip + 1)) << "exactly one draw taken";
  }
  // The linear generator is left alone.
  zokxRandomLcgSetState(5);
  kxRandomInt(10);
  kxRandomSigned(1.0f);
  EXPECT_EQ(zokxRandomLcg(), (5ull * 214013u + 2531011u) >> 16);
}

}  // namespace
