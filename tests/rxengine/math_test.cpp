#include "math/rxmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
TEST(RxMath, BitsPerPixelOfEveryFormat) {
  // The table by ranges of engine format numbers, checked at every number.
  struct Range {
    std::uint32_t first, last, bits;
  };
  const Range ranges[] = {
      {0, 0, 0},    {1, 3, 128},  {4, 6, 96},   {7, 14, 64}, {15, 15, 40}, {16, 32, 32},
      {33, 42, 16}, {43, 47, 8},  {48, 48, 32}, {49, 50, 4}, {51, 54, 8},  {55, 56, 4},
      {57, 58, 8},  {59, 60, 16}, {61, 64, 32}, {65, 68, 8}, {69, 69, 16},
  };
  std::uint32_t covered = 0;
  for (const Range& r : ranges) {
    for (std::uint32_t f = r.first; f <= r.last; ++f, ++covered) {
      EXPECT_EQ(rxFormatBitsPerPixel(f), r.bits) << "format " << f;
      EXPECT_EQ(rxFormatBytesPerPixel(f), r.bits / 8) << "format " << f;
    }
  }
  EXPECT_EQ(covered, static_cast<std::uint32_t>(kRxFormatCount));
  EXPECT_EQ(rxFormatBytesPerPixel(49), 0u);
  EXPECT_EQ(rxFormatBytesPerPixel(15), 5u);
  EXPECT_EQ(rxFormatBitsPerPixel(70), 0u);
}

TEST(RxMath, MatrixIdentityAndTranspose) {
  rxMatrix44 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const rxMatrix44 t = m.Transposed();
  const float firstRow[4] = {0, 4, 8, 12};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(t(0, c), firstRow[c]);
  EXPECT_EQ(t(3, 1), 7.0f);
  m.SetIdentity();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m(r, c), r == c ? 1.0f : 0.0f);
}

TEST(RxMath, PlaneFromNormalPointDistanceAndNormalize) {
  const rxPlane p = rxPlane::FromNormalAndPoint({0, 1, 0}, {5, 2, -3});
  EXPECT_FLOAT_EQ(p.d, -2.0f);
  EXPECT_FLOAT_EQ(p.Distance({0, 5, 0}), 3.0f);

  struct Case {
    rxPlane in, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{0, 0, 0, 5}, {0, 0, 0, 5}},  // zero normal stays
      {{0, 0, 2, 4}, {0, 0, 1, 2}},
      {{0, 1, 0, 7}, {0, 1, 0, 7}},  // already unit length
      {{3, 0, 4, 10}, {0.6f, 0, 0.8f, 2}},
  };
  for (const Case& c : cases) {
    rxPlane q = c.in;
    q.Normalize();
    EXPECT_FLOAT_EQ(q.a, c.out.a);
    EXPECT_FLOAT_EQ(q.b, c.out.b);
    EXPECT_FLOAT_EQ(q.c, c.out.c);
    EXPECT_FLOAT_EQ(q.d, c.out.d);
  }
  rxPlane q{nan, 0, 0, 1};
  q.Normalize();
  EXPECT_TRUE(std::isnan(q.a));
  EXPECT_EQ(q.d, 1.0f);
}

TEST(RxMath, NearlyEqualAttributesAndByteSwaps) {
  EXPECT_TRUE(rxNearlyEqual(1.0f, 1.5f, 0.5f));
  EXPECT_TRUE(rxNearlyEqual(1.0f, 0.5f, 0.5f));
  EXPECT_FALSE(rxNearlyEqual(1.0f, 1.75f, 0.5f));

  struct Range {
    bool (*test)(std::uint32_t);
    std::uint32_t first, last;
  };
  const Range ranges[] = {
      {rxIsPositionAttribute, 1, 16}, {rxIsNormalAttribute, 50, 65},        {rxIsBinormalAttribute, 66, 81},
      {rxIsTangentAttribute, 82, 97}, {rxIsBlendIndicesAttribute, 98, 113}, {rxIsBlendWeightAttribute, 114, 129},
  };
  for (const Range& r : ranges) {
    EXPECT_FALSE(r.test(r.first - 1)) << r.first;
    EXPECT_TRUE(r.test(r.first)) << r.first;
    EXPECT_TRUE(r.test(r.last)) << r.last;
    EXPECT_FALSE(r.test(r.last + 1)) << r.last;
  }

  EXPECT_EQ(rxByteSwap16(0x1234), 0x3412);
  EXPECT_EQ(rxByteSwap32(0x12345678u), 0x78563412u);
}
}  // namespace
