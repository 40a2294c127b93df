#include <gtest/gtest.h>

#include "renderbridge/zorx.h"
#include "threadmatrixstack.h"

namespace {

class ViewState : public ::testing::Test {
 protected:
  testsupport::ThreadMatrixStackGuard stack_;
  void SetUp() override {
    zorxResetViewMatrix();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    zorxSetProjectionMatrix(identity);
    zorxSetMatrixStack(nullptr, 0);
  }
  // The camera set here would otherwise be the one the next bridge start
  // finds, and the thread's stack would stay without its buffer.
  void TearDown() override { zorxDestroyViewState(); }
  static void expectNear(const float* got, const float* want) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "element " << i;
  }
};

TEST_F(ViewState, ProjectionSettersConvertDepthToZeroOne) {
  const float p[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, -3, -1, 0, 0, -8, 0};
  zorxSetProjectionMatrix(p);
  EXPECT_EQ(zorxGetViewState()->projection[10], -2.0f);  // (-3 + -1) / 2
  EXPECT_EQ(zorxGetViewState()->projection[14], -4.0f);
  float back[16];
  zorxGetProjectionMatrixSignedDepth(back);
  expectNear(back, p);

  zorxSetOrthoProjection(0, 1280, 720, 0, 0, 1);
  const float* o = zorxGetViewState()->projection;
  EXPECT_FLOAT_EQ(o[10], -1.0f);
  EXPECT_FLOAT_EQ(o[14], 0.0f);
  EXPECT_FLOAT_EQ(o[0], 2.0f / 1280);
  EXPECT_FLOAT_EQ(o[5], -2.0f / 720);
  EXPECT_FLOAT_EQ(o[12], -1.0f);
  EXPECT_FLOAT_EQ(o[13], 1.0f);

  zorxSetPerspectiveProjection(16384, 2.0f, 1.0f, 3.0f);
  const float* q = zorxGetViewState()->projection;
  EXPECT_NEAR(q[5], 1.0f, 1e-6f);
  EXPECT_NEAR(q[0], 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(q[11], -1.0f);
  EXPECT_FLOAT_EQ(q[10], (-2.0f - 1.0f) * 0.5f);  // ((-n - f)/(f - n) + -1) / 2
  EXPECT_FLOAT_EQ(q[14], -1.5f);                  // -2nf/(f - n) / 2

  zorxSetFrustumProjection(-1, 1, -1, 1, 1, 3);
  const float* f = zorxGetViewState()->projection;
  EXPECT_FLOAT_EQ(f[0], 1.0f);
  EXPECT_FLOAT_EQ(f[5], 1.0f);
  EXPECT_FLOAT_EQ(f[15], 0.0f);
}

TEST_F(ViewState, LookAtBuildsTheViewAndTheCachesFollow) {
  const float eye[3] = {0, 0, 5}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  zorxSetLookAt(eye, target, up);
  float v[16];
  zorxGetViewMatrix(v);
  const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
  expectNear(v, want);

  // A camera on the x axis looking back at the origin: x = up × z.
  const float eye2[3] = {5, 0, 0};
  zorxSetLookAt(eye2, target, up);
  zorxGetViewMatrix(v);
  const float want2[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -5, 1};
  expectNear(v, want2);

  // The world-view cache: a world translation by (1, 2, 3) seen from there.
  zorxTranslateMatrix(1, 2, 3);
  const float* wv = zorxGetWorldViewMatrix();
  EXPECT_NEAR(wv[12], -3.0f, 1e-5f);
  EXPECT_NEAR(wv[13], 2.0f, 1e-5f);
  EXPECT_NEAR(wv[14], 1.0f - 5.0f, 1e-5f);
  const float point[3] = {0, 0, 0};
  EXPECT_EQ(zorxPointDepthKey(point, 0.0f), zorxDepthKey(-4.0f));

  // The world-view-projection cache follows a projection change.
  zorxSetOrthoProjection(-1, 1, -1, 1, -1, 1);  // depth row: z' = -z/2 + 1/2
  const float* wvp = zorxGetWorldViewProjectionMatrix();
  EXPECT_NEAR(wvp[14], 4.0f * 0.5f + 0.5f, 1e-5f);
}

// Only the four side planes: behind the camera still counts, touching a plane
// from outside is visible, just beyond it is not.
TEST_F(ViewState, SphereTestUsesTheFourSidePlanes) {
  zorxSetOrthoProjection(-10, 10, -10, 10, 1, 100);
  zorxViewState& vs = *zorxGetViewState();
  const struct {
    float x, y, z, radius;
    bool visible;
  } cases[] = {
      {0, 0, 0, 1, true},        {0, 0, 500, 1, true},  // behind the camera
      {11, 0, 0, 1, true},       {11.01f, 0, 0, 1, false}, {0, -12, 0, 2, true},
      {0, -12.01f, 0, 2, false}, {-30, 0, -50, 5, false},
  };
  for (const auto& c : cases) {
    const float centre[3] = {c.x, c.y, c.z};
    EXPECT_EQ(vs.IsSphereVisible(centre, c.radius), c.visible) << c.x << " " << c.y << " " << c.z;
  }
  // A setter makes the planes rebuild.
  const float eye[3] = {100, 0, 0}, target[3] = {100, 0, -1}, up[3] = {0, 1, 0};
  zorxSetLookAt(eye, target, up);
  const float moved[3] = {100, 0, 0};
  EXPECT_TRUE(vs.IsSphereVisible(moved, 0.5f));
  const float origin[3] = {0, 0, 0};
  EXPECT_FALSE(vs.IsSphereVisible(origin, 0.5f));
}

}  // namespace
