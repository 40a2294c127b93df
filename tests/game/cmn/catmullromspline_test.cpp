#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cmn/cmncatmullromspline.h"

namespace {

void ExpectNear(const zokxVector3& got, const zokxVector3& want, const char* label) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << label;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << label;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << label;
}

TEST(CatmullRomSpline, EvaluatesTwoPointsOnALine) {
  cmnCatmullRomSpline spline;
  spline.SetEndPoints({-10, 0, 0}, {20, 0, 0});
  spline.AddPoint({0, 0, 0}, 0.0f);
  spline.AddPoint({10, 0, 0}, 10.0f);
  spline.AddPoint({99, 99, 99}, -2.0f);  // ignored
  spline.AddPoint({99, 99, 99}, std::numeric_limits<float>::quiet_NaN());
  ASSERT_EQ(spline.GetPoints().size(), 2u);
  struct Case {
    const char* label;
    float key;
    zokxVector3 want;
  } cases[] = {
      // Evenly spaced neighbours on one line: the curve runs straight and
      // evenly, so s = 0.5 is the middle and s = 0.25 a quarter.
      {"middle of the segment", 5.0f, {5, 0, 0}}, {"quarter of the segment", 2.5f, {2.5f, 0, 0}},
      {"beyond the last key", 20.0f, {10, 0, 0}}, {"at the last key", 10.0f, {10, 0, 0}},
      {"negative key", -1.0f, {0, 0, 0}},         {"at the first key", 0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(spline.Evaluate(c.key), c.want, c.label);
}

TEST(CatmullRomSpline, InnerPointsSortedByKeyAndHitExactly) {
  cmnCatmullRomSpline spline;
  spline.SetEndPoints({0, 0, 0}, {0, 0, 0});
  spline.AddPoint({20, 0, 0}, 20.0f);
  spline.AddPoint({0, 0, 0}, 0.0f);
  spline.AddPoint({10, 5, 0}, 10.0f);
  spline.AddPoint({11, 6, 0}, 10.0f);  // equal keys keep their order
  float last = -1.0f;
  for (const cmnCatmullRomSpline::Point& p : spline.GetPoints()) {
    EXPECT_GE(p.key, last);
    last = p.key;
  }
  ExpectNear(spline.Evaluate(10.0f), {10, 5, 0}, "first of the equal keys");
  // A new pair of end points starts an empty curve.
  spline.SetEndPoints({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(spline.GetPoints().empty());
  ExpectNear(spline.Evaluate(5.0f), {0, 0, 0}, "no points");
}

TEST(CatmullRomSpline, NeedsEndPoints) {
  cmnCatmullRomSpline spline;
  spline.AddPoint({1, 2, 3}, 0.0f);
  spline.AddPoint({4, 5, 6}, 1.0f);
  ExpectNear(spline.Evaluate(0.5f), {0, 0, 0}, "no end points");
}

TEST(CatmullRomSpline, StartPointOnTheFirstPointBendsTowardUp) {
  // With no direction from the first point toward the start point, (0, 1, 0)
  // stands in: the first tangent is (1, -1, 0)/sqrt(2) of length 10.
  cmnCatmullRomSpline spline;
  spline.SetEndPoints({0, 0, 0}, {20, 0, 0});
  spline.AddPoint({0, 0, 0}, 0.0f);
  spline.AddPoint({10, 0, 0}, 10.0f);
  const float k = 10.0f / std::sqrt(2.0f) * 0.0625f;
  ExpectNear(spline.Evaluate(5.0f), {k + 4.375f, -k, 0}, "bent start");
}

}  // namespace
