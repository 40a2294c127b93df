#include <gtest/gtest.h>

#include "zokxorbitcamera.h"

namespace {

TEST(OrbitCamera, ConstructionValues) {
  zokxOrbitCamera cam;
  EXPECT_EQ(cam.eye.y, 0.0f);
  EXPECT_EQ(cam.target.y, 100.0f);
  EXPECT_EQ(cam.distance, 100.0f);
  EXPECT_EQ(cam.yaw, 0);
  EXPECT_EQ(cam.pitch, 0);
  EXPECT_EQ(cam.roll, 0);
  EXPECT_EQ(cam.orbitUp.z, 1.0f);
  EXPECT_EQ(cam.fixed, 1);
  EXPECT_EQ(cam.fastZoom, 1);
  EXPECT_EQ(cam.fieldOfView, 45.0f);
  EXPECT_EQ(cam.up.z, 1.0f);
  EXPECT_EQ(cam.side.x, 1.0f);
  EXPECT_EQ(cam.Query(), 0);
  zokxVector3 dir;
  cam.GetViewDirection(dir);
  EXPECT_EQ(dir.y, 1.0f);
}

TEST(OrbitCamera, DistanceYawAndPitchFromEyeAndTarget) {
  struct Case {
    const char* name;
    zokxVector3 eye, target;
    float distance;
    int32_t yaw, pitch;
  } cases[] = {
      {"ahead", {0, 0, 0}, {0, 100, 0}, 100.0f, 0, 0},
      {"along +x", {0, 0, 0}, {100, 0, 0}, 100.0f, -16384, 0},
      {"along -x", {0, 0, 0}, {-100, 0, 0}, 100.0f, 16384, 0},
      {"straight up", {0, 0, 0}, {0, 0, 100}, 100.0f, 0, 16384},
      {"straight down", {0, 0, 0}, {0, 0, -100}, 100.0f, 0, -16384},
      {"up at 45 degrees", {0, 0, 0}, {0, 100, 100}, 141.42136f, 0, 8192},
      {"behind", {0, 0, 0}, {0, -100, 0}, 100.0f, -32768, 0},
      {"offset eye", {10, 20, 30}, {10, 120, 30}, 100.0f, 0, 0},
      {"coincident", {5, 5, 5}, {5, 5, 5}, 0.0f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zokxOrbitCamera cam;
    cam.roll = 77;
    cam.SetPositionAndTarget(c.eye, c.target);
    EXPECT_FLOAT_EQ(cam.distance, c.distance);
    EXPECT_EQ(cam.yaw, c.yaw);
    EXPECT_EQ(cam.pitch, c.pitch);
    EXPECT_EQ(cam.roll, 77);
    EXPECT_EQ(cam.eye.x, c.eye.x);
    EXPECT_EQ(cam.target.z, c.target.z);
    EXPECT_EQ(cam.fixed, 1);  // the two-argument form leaves it
  }
}

TEST(OrbitCamera, ThreeArgumentFormStoresFixedFlag) {
  zokxOrbitCamera cam;
  cam.SetPositionAndTarget({0, 0, 0}, {100, 0, 0}, 0);
  EXPECT_EQ(cam.fixed, 0);
  EXPECT_EQ(cam.yaw, -16384);
  cam.SetPositionAndTarget({0, 0, 0}, {0, 100, 0});
  EXPECT_EQ(cam.fixed, 0);
}

}  // namespace
