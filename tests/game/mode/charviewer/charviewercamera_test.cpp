// The character viewer's orbit camera: pitch limits, the pan factor, the
// reset from the view settings and frame-rate independent steps.
#include <gtest/gtest.h>

#include <cmath>

#include "mode/gallery/charviewer/kxcharviewercamera.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "zokxsystem.h"

namespace {

class CharViewerCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetFrameRate(60);
  }
  void TearDown() override { zokxSystem::Destroy(); }
  zokxSystem* system_ = nullptr;
  kxCharViewerViewSettings settings_;
};

TEST_F(CharViewerCamera, ResetFromDefaultSettingsAndWithout) {
  kxCharViewerCamera cam;
  cam.pan.Set(5.0f, 0.0f, 5.0f);
  cam.pitch = 30.0f;
  cam.fieldOfView = 80.0f;
  cam.Reset(&settings_);
  EXPECT_EQ(cam.eyeOffset.x, 0.0f);
  EXPECT_EQ(cam.eyeOffset.y, -530.0f);
  EXPECT_EQ(cam.eyeOffset.z, 100.0f);
  EXPECT_EQ(cam.lookAtOffset.y, 25.0f);
  EXPECT_EQ(cam.lookAtOffset.z, -20.0f);
  EXPECT_EQ(cam.target.y, 0.0f);
  EXPECT_EQ(cam.target.z, 100.0f);
  EXPECT_EQ(cam.minFieldOfView, 20.0f);
  EXPECT_EQ(cam.maxFieldOfView, 90.0f);
  EXPECT_EQ(cam.fieldOfView, 45.0f);
  EXPECT_EQ(cam.pitch, 0.0f);
  EXPECT_EQ(cam.panLimit, 60.0f);
  EXPECT_EQ(cam.pan.x, 0.0f);

  cam.Reset(nullptr);
  EXPECT_EQ(cam.eyeOffset.y, 0.0f);
  EXPECT_EQ(cam.target.z, 0.0f);
  EXPECT_EQ(cam.maxFieldOfView, 60.0f);
  EXPECT_EQ(cam.panLimit, 60.0f);
}

TEST_F(CharViewerCamera, PitchStopsAtTheMinimumAndAtSeventy) {
  settings_.viewValues[6] = -12.0f;
  kxCharViewerCamera cam;
  cam.Reset(&settings_);
  for (int i = 0; i < 200; ++i) cam.TiltDown();
  EXPECT_EQ(cam.pitch, -12.0f);
  for (int i = 0; i < 200; ++i) cam.TiltUp();
  EXPECT_EQ(cam.pitch, 70.0f);
  for (int i = 0; i < 200; ++i) cam.TiltBy(-3.0f);
  EXPECT_EQ(cam.pitch, -12.0f);
}

TEST_F(CharViewerCamera, PanFactorFollowsZoomAndEyeDistance) {
  struct Case {
    const char* name;
    float eyeY, fov;
    float wantPanX;
  } cases[] = {
      {"widest view, default eye", -530.0f, 90.0f, -2.0f},
      {"half the widest view", -530.0f, 45.0f, -1.0f},
      {"eye twice as far counts as one", -1060.0f, 90.0f, -2.0f},
      {"eye at half the distance", -265.0f, 90.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCharViewerCamera cam;
    cam.Reset(&settings_);
    cam.eyeOffset.y = c.eyeY;
    cam.fieldOfView = c.fov;
    cam.PanLeft();
    EXPECT_FLOAT_EQ(cam.pan.x, c.wantPanX);
    EXPECT_EQ(cam.pan.z, 0.0f);
  }
}

TEST_F(CharViewerCamera, ZoomAndPanStayWithinTheirBounds) {
  settings_.viewMin = 30.0f;
  settings_.viewMax = 50.0f;
  kxCharViewerCamera cam;
  cam.Reset(&settings_);
  for (int i = 0; i < 200; ++i) cam.ZoomIn();
  EXPECT_EQ(cam.fieldOfView, 30.0f);
  for (int i = 0; i < 200; ++i) cam.ZoomOut();
  EXPECT_EQ(cam.fieldOfView, 50.0f);
  for (int i = 0; i < 500; ++i) {
    cam.PanRight();
    cam.PanUp();
  }
  EXPECT_EQ(cam.pan.x, 60.0f);
  EXPECT_EQ(cam.pan.z, 60.0f);
  for (int i = 0; i < 500; ++i) cam.PanHorizontal(-8.0f);
  EXPECT_EQ(cam.pan.x, -60.0f);
}

TEST_F(CharViewerCamera, HeldInputsCoverTheSameAngleAtAnyFrameRate) {
  float yaw[2], pitch[2];
  const uint32_t rates[2] = {30, 60};
  for (int k = 0; k < 2; ++k) {
    system_->SetFrameRate(rates[k]);
    kxCharViewerCamera cam;
    cam.Reset(&settings_);
    for (uint32_t f = 0; f < rates[k]; ++f) {
      cam.TurnRight();
      cam.TiltBy(1.0f);
    }
    yaw[k] = cam.yaw;
    pitch[k] = cam.pitch;
  }
  EXPECT_NEAR(yaw[0], 90.0f, 1e-3f);
  EXPECT_NEAR(yaw[1], 90.0f, 1e-3f);
  EXPECT_NEAR(pitch[0], 30.0f, 1e-3f);
  EXPECT_NEAR(pitch[1], 30.0f, 1e-3f);
}

TEST_F(CharViewerCamera, ComputePlacesTheEyeAroundTheTarget) {
  kxCharViewerCamera cam;
  cam.Reset(&settings_);
  cam.Compute();
  // Yaw 0 looks along +y from in front: the eye sits 530 back and 100 up
  // from the target at height 100.
  const kxCmnCamera& c = cam.GetCamera();
  EXPECT_NEAR(c.eye.x, 0.0f, 1e-3f);
  EXPECT_NEAR(c.eye.y, -530.0f, 1e-3f);
  EXPECT_NEAR(c.eye.z, 200.0f, 1e-3f);
  EXPECT_NEAR(c.target.y, 25.0f, 1e-3f);
  EXPECT_NEAR(c.target.z, 80.0f, 1e-3f);
  EXPECT_EQ(c.fieldOfView, 45.0f);
  // A quarter turn moves the eye onto the x axis; the distance is kept.
  cam.yaw = 90.0f;
  cam.Compute();
  EXPECT_NEAR(std::fabs(cam.GetCamera().eye.x), 530.0f, 0.1f);
  EXPECT_NEAR(cam.GetCamera().eye.y, 0.0f, 0.1f);
  // Angles are snapped to the engine's 16-bit unit.
  EXPECT_FLOAT_EQ(kxCharViewerCamera::SnapToRadians(90.0f), 16384 * 9.58738e-5f);
}

}  // namespace
