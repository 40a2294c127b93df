// The model bounding box and small records built on the math types.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/zokxboundingbox.h"
#include "math/zokxvector.h"
#include "zokxtextmarkupspan.h"

namespace {

void ExpectVector(const zokxVector3& v, float x, float y, float z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

TEST(BoundingBox, ExtendGrowsFromTheOriginOfAResetBox) {
  struct Row {
    const char* name;
    zokxVector3 point;
    zokxVector3 min, max;
  };
  const Row rows[] = {
      {"positive point", {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
      {"negative point", {-1, -2, -3}, {-1, -2, -3}, {0, 0, 0}},
      {"mixed point", {-1, 2, 0}, {-1, 0, 0}, {0, 2, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    zokxBoundingBox box;
    box.Extend(r.point, r.point);
    zokxVector3 min, max;
    box.GetMin(min);
    box.GetMax(max);
    ExpectVector(min, r.min.x, r.min.y, r.min.z);
    ExpectVector(max, r.max.x, r.max.y, r.max.z);
  }
  // Several extensions keep the outermost values; a value that is not a
  // number is taken as given.
  zokxBoundingBox box(zokxVector3(-1, -1, -1), zokxVector3(1, 1, 1));
  box.Extend(zokxVector3(-5, 0, 0), zokxVector3(0, 7, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  box.Extend(zokxVector3(0, 0, nan), zokxVector3(0, 0, 0));
  zokxVector3 min, max;
  box.GetMin(min);
  box.GetMax(max);
  EXPECT_EQ(min.x, -5.0f);
  EXPECT_TRUE(std::isnan(min.z));
  EXPECT_EQ(max.y, 7.0f);
  EXPECT_EQ(max.x, 1.0f);
  box.SetZero();
  box.GetMax(max);
  ExpectVector(max, 0, 0, 0);
}

TEST(BoundingBox, InitKeepsReversedCornersAndTheCentreIsTheirMean) {
  zokxBoundingBox box;
  box.Init(zokxVector3(4, 4, 4), zokxVector3(0, 2, -4));
  zokxVector3 min, centre;
  box.GetMin(min);
  ExpectVector(min, 4, 4, 4);
  box.GetCenter(centre);
  ExpectVector(centre, 2, 3, 0);
  box.Set(1, 2, 3, 5, 6, 7);
  box.GetCenter(centre);
  ExpectVector(centre, 3, 4, 5);
}

TEST(SmallRecords, Vector4SetXyzClearsWAndANewSpanIsEmptyBlack) {
  zokxVector4 v(9, 9, 9, 9);
  v.SetXyz(1, 2, 3);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.z, 3.0f);
  EXPECT_EQ(v.w, 0.0f);

  zokxTextMarkupSpan span;
  EXPECT_EQ(span.tag, nullptr);
  EXPECT_EQ(span.start.x, 0.0f);
  EXPECT_EQ(span.end.y, 0.0f);
  EXPECT_EQ(span.colour.r, 0.0f);
  EXPECT_EQ(span.colour.a, 1.0f);
}

}  // namespace
