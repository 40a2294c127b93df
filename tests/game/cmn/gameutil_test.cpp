#include <gtest/gtest.h>

#include "cmn/kxgameutil.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "zokxsystem.h"
#include "std/zokxstring.h"
#include "zokxhash.h"

namespace {

TEST(GameUtilStick, MagnitudeAndAngle) {
  struct Case {
    const char* name;
    int16_t values[4];
    int32_t stick;
    float deadZone;
    float magnitude;
    int32_t angle;
  };
  const Case cases[] = {
      {"FirstFull", {32767, 0, 0, 0}, 0, 0.0f, 1.0f, 16384},
      {"SecondNegates", {0, 32767, 0, 0}, 0, 0.0f, 1.0f, -16384},
      {"FourthFull", {0, 0, 0, 32767}, 0, 0.0f, 1.0f, 0},
      {"ThirdNegates", {0, 0, 32767, 0}, 0, 0.0f, 1.0f, 32768},
      {"DiagonalCapped", {32767, 0, 0, 32767}, 0, 0.0f, 1.0f, 8192},
      {"BelowDeadZone", {3276, 0, 0, 0}, 0, 0.2f, 0.0f, 16384},
      {"AboveDeadZoneRescaled", {16384, 0, 0, 0}, 0, 0.2f, (16384.0f / 32767.0f - 0.2f) / 0.8f, 16384},
      {"OtherStick", {32767, 0, 0, 0}, 1, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    float m = -1;
    int32_t a = -1;
    ReadStick(&m, &a, c.values, c.stick, c.deadZone);
    EXPECT_NEAR(m, c.magnitude, 1e-5f) << c.name;
    EXPECT_EQ(a, c.angle) << c.name;
  }
}

TEST(GameUtil, UpperCaseHash) {
  zokxString text("btn_a");
  uint32_t hash = 0;
  EXPECT_TRUE(UpperCaseNameHash(&text, &hash));
  EXPECT_EQ(text, zokxString("BTN_A"));
  EXPECT_EQ(hash, NameCrc32String("BTN_A"));
  zokxString empty;
  EXPECT_FALSE(UpperCaseNameHash(&empty, &hash));
}

TEST(GameUtil, BoxAndPlane) {
  const zokxVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_TRUE(PointInOrientedBox({1, 2, 3}, {0, 0, 0}, axes, {1, 2, 3}));  // on the faces
  EXPECT_FALSE(PointInOrientedBox({1.01f, 0, 0}, {0, 0, 0}, axes, {1, 2, 3}));
  EXPECT_FALSE(PointInOrientedBox({-5, 0, 0}, {-2, 0, 0}, axes, {1, 2, 3}));
  zokxVector3 n;
  float d = 0;
  PlaneFromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2}, &n, &d);
  EXPECT_FLOAT_EQ(n.z, 1.0f);
  EXPECT_FLOAT_EQ(d, 2.0f);
}

bool g_duelEven = false;
bool DuelEven() { return g_duelEven; }

TEST(GameUtil, MovingSpheres) {
  // Two unit spheres 4 apart closing at 1 each: touch at t = 1 (gap 2).
  const kxMovingSphere a{{0, 0, 0}, {1, 0, 0}, 1};
  const kxMovingSphere b{{4, 0, 0}, {-1, 0, 0}, 1};
  float t = -1;
  ASSERT_TRUE(MovingSphereContact(a, b, &t));
  EXPECT_FLOAT_EQ(t, 1.0f);
  const kxMovingSphere far{{10, 0, 0}, {-1, 0, 0}, 1};
  EXPECT_FALSE(MovingSphereContact(a, far, &t));  // earlier root beyond the step
  const kxMovingSphere left{{0, 0, 0}, {-1, 0, 0}, 1};
  const kxMovingSphere right{{4, 0, 0}, {1, 0, 0}, 1};
  EXPECT_FALSE(MovingSphereContact(left, right, &t));  // parting: both roots negative
  // The duel-time query halves the time only at 60 frames per second, which
  // needs a system object; without one the default rate of 60 is assumed.
  SetSphereContactTimeQuery(&DuelEven);
  g_duelEven = true;
  ASSERT_TRUE(MovingSphereContact(a, b, &t));
  EXPECT_FLOAT_EQ(t, 0.5f);
  // The step's limit applies to the scaled time: an earlier root of 1.5 is
  // a contact at 0.75, and none while the query answers false.
  const kxMovingSphere later{{5, 0, 0}, {-1, 0, 0}, 1};
  ASSERT_TRUE(MovingSphereContact(a, later, &t));
  EXPECT_FLOAT_EQ(t, 0.75f);
  g_duelEven = false;
  EXPECT_FALSE(MovingSphereContact(a, later, &t));
  SetSphereContactTimeQuery(nullptr);
}

TEST(GameUtil, MovingSphereAgainstPlane) {
  const zokxVector3 up(0, 0, 1);
  float t = -1;
  zokxVector3 p;
  ASSERT_TRUE(MovingSphereVsPlane({{0, 0, 5}, {0, 0, -8}, 1}, up, 0, &t, &p));
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  ASSERT_TRUE(MovingSphereVsPlane({{3, 0, 0.5f}, {0, 0, 1}, 1}, up, 0, &t, &p));  // already touching
  EXPECT_EQ(t, 0.0f);
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  EXPECT_FALSE(MovingSphereVsPlane({{0, 0, 5}, {0, 0, 1}, 1}, up, 0, &t, &p));  // away
  EXPECT_FALSE(MovingSphereVsPlane({{0, 0, 5}, {1, 0, 0}, 1}, up, 0, &t, &p));  // parallel
}

TEST(GameUtil, KeyedListFind) {
  int v1 = 1, v2 = 2, v3 = 3;
  kxKeyedListNode head{}, n1{}, n2{}, n3{};
  head.next = &n1;
  n1.next = &n2;
  n2.next = &n3;
  n3.next = &head;
  n1.key = 7;
  n1.value = &v1;
  n2.key = 9;
  n2.value = &v2;
  n3.key = 9;
  n3.value = &v3;
  EXPECT_EQ(KeyedListFind(&head, 9), &v2);  // the first match
  EXPECT_EQ(KeyedListFind(&head, 8), nullptr);
  EXPECT_EQ(KeyedListFind(nullptr, 7), nullptr);
  const kxInitPair pair;
  EXPECT_EQ(pair.first, 1);
  EXPECT_EQ(pair.second, -1);
}

}  // namespace

namespace {

// Screen 0 of a screen manager set up as the game's, on a 1920 x 1080
// system screen. The view projects (x, y, z) to clip space (x, y, z, z), so
// points with z > 0 are in front and x / z, y / z span the viewport.
class GameUtilScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetScreenSize(1920, 1080);
    system_->ApplyScreenSize();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(2);
    kxCmnScreen* screen = screens_.GetScreen(0);
    screen->SetViewport(0, 0, 1920, 1080, 1, 1000);
    zokxView* view = screen->GetView();
    view->minDepth = 0.25f;
    view->maxDepth = 0.75f;
    view->view = zokxMatrix44();
    view->projection = zokxMatrix44();
    view->projection.m[3][2] = 1.0f;
    view->projection.m[3][3] = 0.0f;
    SetGameScreenManager(&screens_);
  }
  void TearDown() override {
    SetGameScreenManager(nullptr);
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    zokxSystem::Destroy();
  }
  zokxSystem* system_ = nullptr;
  kxCmnScreenManager screens_;
};

TEST_F(GameUtilScreens, WorldToUiScreenProjectsThroughScreenZero) {
  struct Case {
    const char* name;
    zokxVector3 world;
    bool inFront;
    zokxVector3 ui;
  };
  const Case cases[] = {
      {"Centre", {0, 0, 5}, true, {640, 360, 0.75f}},       {"RightHalf", {2.5f, 0, 5}, true, {960, 360, 0.75f}},
      {"UpperHalf", {0, 2.5f, 5}, true, {640, 180, 0.75f}}, {"Behind", {2.5f, 0, -5}, false, {320, 360, 0.75f}},
      {"NotFinite", {1, 1, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    zokxVector3 out(-1, -1, -1);
    EXPECT_EQ(WorldToUiScreen(&out, &c.world), c.inFront) << c.name;
    EXPECT_NEAR(out.x, c.ui.x, 1e-3f) << c.name;
    EXPECT_NEAR(out.y, c.ui.y, 1e-3f) << c.name;
    EXPECT_NEAR(out.z, c.ui.z, 1e-5f) << c.name;
  }
  zokxVector3 out, world(0, 0, 5);
  EXPECT_FALSE(WorldToUiScreen(nullptr, &world));
  EXPECT_FALSE(WorldToUiScreen(&out, nullptr));
  SetGameScreenManager(nullptr);
  EXPECT_FALSE(WorldToUiScreen(&out, &world));
}

TEST_F(GameUtilScreens, ScreenLayerStateFindsTheLayerOfAScreensSet) {
  zokxLayerSet* set = screens_.GetScreen(1)->GetLayerSetRef()->GetLayerSet();
  uint32_t used = 64, empty = 64;
  for (uint32_t id = 0; id < 64; ++id) {
    if (set->GetSelector(id) != nullptr && used == 64) used = id;
    if (set->GetSelector(id) == nullptr && empty == 64) empty = id;
  }
  ASSERT_LT(used, 64u);
  ASSERT_LT(empty, 64u);
  EXPECT_EQ(GetScreenLayerState(1, used), set->GetSelector(used));
  EXPECT_NE(GetScreenLayerState(0, used), GetScreenLayerState(1, used));  // each screen its own set
  EXPECT_EQ(GetScreenLayerState(1, empty), nullptr);
  EXPECT_EQ(GetScreenLayerState(1, 64), nullptr);
  EXPECT_EQ(GetScreenLayerState(2, used), nullptr);  // no such screen
  SetGameScreenManager(nullptr);
  EXPECT_EQ(GetScreenLayerState(0, used), nullptr);
}

}  // namespace
