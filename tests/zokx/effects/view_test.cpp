#include <gtest/gtest.h>

#include <cmath>

#include "math/zokxmathutil.h"
#include "model/zokxcamera.h"
#include "effects/zokxview.h"

namespace {

constexpr float kPi = 3.14159265f;

float Deg(float degrees) { return degrees * kPi / 180.0f; }

// A camera at the origin looking along +y with z up. Its view matrix maps
// world +y to view -z and world +z to view +y.
zokxCamera LookAlongY(float fov, int32_t kind = 0) {
  zokxCamera camera;
  camera.SetDefaults(kind, fov);
  camera.target = zokxVector3(0.0f, 100.0f, 0.0f);
  camera.viewMatrix = zokxMatrix44(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);
  return camera;
}

// A full-screen view with the camera above applied.
struct ViewFixture : ::testing::Test {
  void Apply(float fov, int32_t kind = 0) {
    view.SetViewport(0.0f, 0.0f, zokxViewLogicalWidth(), zokxViewLogicalHeight());
    view.SetCamera(LookAlongY(fov, kind));
  }
  zokxView view{1};
};

TEST_F(ViewFixture, PerspectiveCameraCoversItsHorizontalAngleAcrossTheScreen) {
  Apply(60.0f);
  EXPECT_NEAR(view.projection.m[0][0], 1.0f / std::tan(Deg(30.0f)), 1e-4f);
  EXPECT_NEAR(view.projection.m[1][1] * zokxViewLogicalHeight() / zokxViewLogicalWidth(), 1.0f / std::tan(Deg(30.0f)),
              1e-4f);
  EXPECT_EQ(zokxView::GetCurrent(), &view);

  const float tanV = std::tan(Deg(30.0f)) * zokxViewLogicalHeight() / zokxViewLogicalWidth();
  const float ahead = 100.0f;
  struct Case {
    const char* name;
    zokxVector3 point;
    bool visible;
  } cases[] = {
      {"straight ahead", {0.0f, ahead, 0.0f}, true},
      {"behind the camera", {0.0f, -ahead, 0.0f}, false},
      {"nearer than the near plane", {0.0f, 0.5f, 0.0f}, false},
      {"beyond the far plane", {0.0f, kzokxViewDefaultFar * 2.0f, 0.0f}, false},
      {"29 degrees right", {ahead * std::tan(Deg(29.0f)), ahead, 0.0f}, true},
      {"31 degrees right", {ahead * std::tan(Deg(31.0f)), ahead, 0.0f}, false},
      {"31 degrees left", {-ahead * std::tan(Deg(31.0f)), ahead, 0.0f}, false},
      {"just inside the top edge", {0.0f, ahead, ahead * tanV * 0.98f}, true},
      {"just above the top edge", {0.0f, ahead, ahead * tanV * 1.02f}, false},
      {"just below the bottom edge", {0.0f, ahead, -ahead * tanV * 1.02f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.IsPointVisible(c.point), c.visible) << c.name;
}

TEST_F(ViewFixture, OrthographicCameraGivesAPixelBoxAroundTheCentre) {
  view.SetViewport(0.0f, 0.0f, 1280.0f, 720.0f);
  view.SetCamera(LookAlongY(60.0f, 1));
  // The box -640..640 by -360..360: scale 2 / size, no offset.
  EXPECT_NEAR(view.projection.m[0][0], 2.0f / 1280.0f, 1e-7f);
  EXPECT_NEAR(view.projection.m[1][1], 2.0f / 720.0f, 1e-7f);
  EXPECT_NEAR(view.projection.m[0][3], 0.0f, 1e-6f);
  EXPECT_NEAR(view.projection.m[1][3], 0.0f, 1e-6f);
  EXPECT_EQ(view.fov, 45.0f);
  EXPECT_EQ(view.orthographic, 1);
  // No side planes: a point well off the axis in front is seen, one behind is not.
  EXPECT_TRUE(view.IsPointVisible(zokxVector3(300.0f, 100.0f, -200.0f)));
  EXPECT_FALSE(view.IsPointVisible(zokxVector3(300.0f, -100.0f, 0.0f)));
}

TEST_F(ViewFixture, SphereTestUsesTheRoundedHalfAngle) {
  Apply(60.0f);
  const float angle = std::round(30.0f * 65536.0f / 360.0f) * 2.0f * kPi / 65536.0f;
  EXPECT_NEAR(view.tanHalfFov, std::tan(angle), 1e-6f);
  EXPECT_NEAR(view.sinHalfFov, std::sin(angle), 1e-6f);

  const float r = 10.0f, y = 200.0f;
  const float depth = y + r * std::sin(angle);
  const float sideLimit = depth * std::tan(angle);
  const float upLimit = sideLimit * zokxViewLogicalHeight() / zokxViewLogicalWidth();
  struct Case {
    const char* name;
    zokxVector3 centre;
    bool visible;
  } cases[] = {
      {"ahead", {0.0f, y, 0.0f}, true},
      {"side beyond depth*tan by 5", {sideLimit + 5.0f, y, 0.0f}, true},
      {"side beyond depth*tan by 15", {sideLimit + 15.0f, y, 0.0f}, false},
      {"left beyond by 15", {-sideLimit - 15.0f, y, 0.0f}, false},
      {"up beyond by 5", {0.0f, y, upLimit + 5.0f}, true},
      {"up beyond by 15", {0.0f, y, upLimit + 15.0f}, false},
      {"behind, touching the near plane", {0.0f, -8.0f, 0.0f}, true},
      {"behind, clear of the near plane", {0.0f, -20.0f, 0.0f}, false},
      {"beyond the far plane", {0.0f, kzokxViewDefaultFar + 20.0f, 0.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.IsSphereVisible(zokxPointRadius(c.centre, r)), c.visible) << c.name;

  // An orthographic camera keeps the depth test only.
  Apply(60.0f, 1);
  EXPECT_TRUE(view.IsSphereVisible(zokxPointRadius(zokxVector3(5000.0f, y, 0.0f), r)));
  EXPECT_FALSE(view.IsSphereVisible(zokxPointRadius(zokxVector3(0.0f, -20.0f, 0.0f), r)));
}

TEST_F(ViewFixture, SetFovKeepsTheCullingValuesOfTheLastCamera) {
  Apply(60.0f);
  const float tanBefore = view.tanHalfFov;
  view.SetFov(zokxMatrix44(), 90.0f);
  EXPECT_EQ(view.tanHalfFov, tanBefore);
  EXPECT_NEAR(view.projection.m[0][0], 1.0f, 1e-5f);  // 45 degrees each side
  // The identity view looks along -z.
  EXPECT_TRUE(view.IsPointVisible(zokxVector3(0.0f, 0.0f, -10.0f)));
  EXPECT_FALSE(view.IsPointVisible(zokxVector3(0.0f, 10.0f, 0.0f)));
}

TEST_F(ViewFixture, WorldToScreenGivesViewportPixelsYDownwards) {
  Apply(60.0f);
  view.minDepth = 0.25f;
  view.maxDepth = 0.75f;
  const float w = view.viewportWidth, h = view.viewportHeight;
  zokxVector3 out;

  view.WorldToScreen(out, zokxVector3(0.0f, 100.0f, 0.0f));
  EXPECT_NEAR(out.x, w / 2.0f, 1e-3f);
  EXPECT_NEAR(out.y, h / 2.0f, 1e-3f);

  // The right edge of the 60-degree angle and a point above the centre.
  view.WorldToScreen(out, zokxVector3(100.0f * std::tan(Deg(30.0f)), 100.0f, 0.0f));
  EXPECT_NEAR(out.x, w, 0.05f);
  view.WorldToScreen(out, zokxVector3(0.0f, 100.0f, 10.0f));
  EXPECT_LT(out.y, h / 2.0f);

  // Depth runs from the minimum at the near plane to the maximum at the far plane.
  view.WorldToScreen(out, zokxVector3(0.0f, kzokxViewDefaultNear, 0.0f));
  EXPECT_NEAR(out.z, 0.25f, 1e-4f);
  view.WorldToScreen(out, zokxVector3(0.0f, kzokxViewDefaultFar, 0.0f));
  EXPECT_NEAR(out.z, 0.75f, 1e-3f);

  // The eye itself projects to infinity: the output stays zero.
  out = zokxVector3(7.0f, 7.0f, 7.0f);
  view.WorldToScreen(out, zokxVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_EQ(out.z, 0.0f);
}

TEST_F(ViewFixture, BillboardAndReferenceProjectionFollowTheView) {
  // Identity view: the reference axis (0, 1, 0) stays, so the billboard turns
  // a quarter turn about z.
  view.SetFov(zokxMatrix44(), 45.0f);
  zokxMatrix44 quarter;
  zokxMatrix44::RotationZ(quarter, kPi / 2.0f);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(view.billboardRotation, quarter));

  // 60 degrees square, seen from 100 units behind the camera: a point at
  // 100·tan 30 sideways lands on the right edge.
  const float x = 100.0f * std::tan(Deg(30.0f));
  const zokxMatrix44& p = view.referenceProjection;
  const float clipX = p.m[0][0] * x + p.m[0][3];
  const float clipW = p.m[3][0] * x + p.m[3][3];
  EXPECT_NEAR(clipX / clipW, 1.0f, 1e-3f);
  EXPECT_NEAR(p.m[1][1], p.m[0][0], 1e-6f);

  // A camera looking along +y turns the axis onto view -z: no extra turn.
  Apply(60.0f);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(view.billboardRotation, zokxMatrix44()));
}

TEST(ViewBox, IntersectsSphereWhenTheDistanceIsAtMostTheRadius) {
  const zokxBox box(zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(1.0f, 1.0f, 1.0f));
  struct Case {
    const char* name;
    zokxVector3 centre;
    float radius;
    bool hit;
  } cases[] = {
      {"distance exactly 1", {2.0f, 0.5f, 0.5f}, 1.0f, true}, {"radius 0.99", {2.0f, 0.5f, 0.5f}, 0.99f, false},
      {"centre inside", {0.5f, 0.5f, 0.5f}, 0.0f, true},      {"off a corner", {2.0f, 2.0f, 2.0f}, 1.7f, false},
      {"reaching a corner", {2.0f, 2.0f, 2.0f}, 1.75f, true}, {"below the box", {0.5f, 0.5f, -0.5f}, 0.5f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(box.IntersectsSphere(zokxPointRadius(c.centre, c.radius)), c.hit) << c.name;
}

}  // namespace
