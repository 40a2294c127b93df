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

TEST_F(KxRandom, FloatsStayInTheirRanges) {
  zokxRandomLcgSetState(77);
  for (int i = 0; i < 2000; ++i) {
    const float u = kxRandomFloat();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    const float s = kxRandomFloatSigned(3.0f);
    ASSERT_GE(s, -3.0f);
    ASSERT_LE(s, 3.0f);
  }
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

}  // namespace
