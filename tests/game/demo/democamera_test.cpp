// The cutscene cameras and the adventure manager that installs them in
// screen 0's camera table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "adventure/factory/kxadvfactorydemo.h"
#include "adventure/system/kxadvmanager.h"
#include "animation/zokxanm.h"
#include "cmn/kxcmncamerachangers.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"

namespace {

float DemoCamAngleDegrees(const zokxVector3& a, const zokxVector3& b) {
  const float c = zokxVector3::Dot(a, b) / (a.Length() * b.Length());
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.29578f;
}

void ExpectVec(const zokxVector3& v, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

zokxVector3 DemoCamForward(const kxCmnCamera& camera) {
  return zokxVector3(camera.target.x - camera.eye.x, camera.target.y - camera.eye.y, camera.target.z - camera.eye.z);
}

TEST(DemoCamera, TheViewFromEyeTargetRollAndTheStick) {
  struct Case {
    const char* name;
    zokxVector3 target;
    float roll;
    float lookX, lookY;  // the look offset this frame (after its smoothing)
    zokxVector3 up;
    float turned;  // degrees between the view and +y
  } cases[] = {
      {"straight ahead", {0, 10, 0}, 0, 0, 0, {0, 0, 1}, 0},
      {"roll 180 turns the picture upside down", {0, 10, 0}, 180, 0, 0, {0, 0, -1}, 0},
      {"roll 360 is the unrolled view", {0, 10, 0}, 360, 0, 0, {0, 0, 1}, 0},
      {"looking along Z hands up (1, 0, 0)", {0, 0, 10}, 0, 0, 0, {1, 0, 0}, 90},
      {"eye on the target keeps the direction, up (1, 0, 0)", {0, 0, 0}, 0, 0, 0, {1, 0, 0}, 0},
      {"full stick sideways pitches 8.4375 degrees", {0, 10, 0}, 0, 1, 0, {0, 0, 1}, 8.4375f},
      {"full stick up yaws 15 degrees", {0, 10, 0}, 0, 0, 1, {0, 0, 1}, 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoCamera camera;
    // The last view looks along +y.
    camera.target = zokxVector3(0, 10, 0);
    camera.UpdateCamera();
    camera.target = c.target;
    camera.roll = c.roll;
    if (c.lookX != 0.0f || c.lookY != 0.0f) {
      camera.lookMode = 1;
      // Without an engine system the stick rests: the offset falls by a
      // tenth in the frame.
      camera.lookInput.x = c.lookX / 0.9f;
      camera.lookInput.y = c.lookY / 0.9f;
    }
    camera.UpdateCamera();
    const kxCmnCamera& cam = camera.GetCamera();
    if (c.lookX == 0.0f && c.lookY == 0.0f) ExpectVec(cam.up, c.up.x, c.up.y, c.up.z);
    EXPECT_NEAR(DemoCamAngleDegrees(DemoCamForward(cam), zokxVector3(0, 1, 0)), c.turned, 1e-3f);
    EXPECT_EQ(cam.fieldOfView, 45.0f);
  }
}

TEST(DemoCamera, VibrationSwingsDecayAndEnd) {
  kxDemoCamera camera;
  camera.target = zokxVector3(0, 1, 0);
  camera.StartVibration(zokxVector3(1, 0, 0), 4, 0.5f, 8);
  const kxDemoCameraVibration& v = camera.vibration;
  struct Range {
    int32_t first, last;
    float offset;  // |offset.x| at most
    float target;  // |to.x| at most
  } ranges[] = {{1, 5, 0.5f, 0.5f}, {6, 9, 0.5f, 0.25f}, {10, 14, 0.0f, 0.0f}};
  int32_t frame = 0;
  for (const Range& r : ranges) {
    for (; frame < r.last;) {
      ++frame;
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      camera.UpdateCamera();
      EXPECT_LE(std::fabs(v.offset.x), r.offset);
      EXPECT_LE(std::fabs(v.to.x), r.target);
      EXPECT_EQ(v.offset.y, 0.0f);
      EXPECT_EQ(v.offset.z, 0.0f);
      // The swing moves the eye sideways only.
      EXPECT_NEAR(camera.GetCamera().eye.x, v.offset.x, 1e-6f);
    }
  }
  EXPECT_EQ(v.GetState(), kxDemoCameraVibration::kInit);
  EXPECT_EQ(v.duration, -1) << "reset by the end";

  // Without an end the vibration keeps swinging and its counter stays.
  camera.vibration.counter = 3;
  camera.StartVibration(zokxVector3(2, 2, 2), 0, 1.0f, -1);
  for (int i = 0; i < 50; ++i) camera.UpdateCamera();
  EXPECT_EQ(v.GetState(), kxDemoCameraVibration::kVibration);
  EXPECT_EQ(v.counter, 3);
  EXPECT_EQ(v.offset.x, v.to.x) << "period 0: a new point every frame";
  camera.StopVibration();
  camera.UpdateCamera();
  ExpectVec(v.offset, 0, 0, 0, 0.0f);
}

TEST(DemoCamera, TheAnimationCameraShowsTheAnimatedViewUnlessMirroredOrOverridden) {
  zokxCamera animated;
  animated.fieldOfView = 30.0f;
  const zokxMatrix44 world = zokxMatrix44::FromColumns(zokxVector3(1, 0, 0), zokxVector3(0, 0, 1),
                                                       zokxVector3(0, -1, 0), zokxVector3(2, -10, 3));
  zokxMatrix44 view;
  zokxMatrix44::Invert(world, view);
  animated.viewMatrix = view;
  zokxAnm anm;
  anm.camera = &animated;
  struct Case {
    const char* name;
    int32_t flags;
    uint8_t overrideFlags;
    bool exact;
    zokxVector3 eye;
  } cases[] = {
      {"plain: the animated view matrix as it is", 0, 0, true, {2, -10, 3}},
      {"held height", 0, kxDemoCameraAnm::kFixHeight, false, {2, -10, 7}},
      {"fixed target", 0, kxDemoCameraAnm::kFixTarget, false, {2, -10, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoCameraAnm op;
    op.advance = 0;
    op.SetAnm(&anm);
    op.flags = c.flags;
    op.overrideFlags = c.overrideFlags;
    op.fixedHeight = 7.0f;
    op.fixedTarget = zokxVector3(0, 0, 0);
    op.UpdateCamera();
    const kxCmnCamera& cam = op.GetCamera();
    EXPECT_EQ(cam.fieldOfView, 30.0f);
    ExpectVec(cam.eye, c.eye.x, c.eye.y, c.eye.z, 1e-4f);
    bool same = true;
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) same = same && cam.viewMatrix.m[r][k] == view.m[r][k];
    EXPECT_EQ(same, c.exact);
  }
  EXPECT_STREQ(kxDemoCameraAnm::s_typeInfo.name, "kxDemoCameraAnm");
  EXPECT_EQ(kxDemoCameraAnm::s_typeInfo.parent, &kxCameraOperatorAnm::s_typeInfo);
  EXPECT_STREQ(kxDemoCamera::s_typeInfo.name, "kxDemoCamera");
  EXPECT_EQ(kxDemoCamera::s_typeInfo.parent, &kxCmnCameraOperator::s_typeInfo);
}

// Screen 0 of the game's screens with the cameras' makers the game installs.
class AdvManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    kxGame::InstallAdventureCameraMakers();
  }
  void TearDown() override {
    kxAdvManager::Destroy();
    kxAdvManager::SetCameraMakers(nullptr);
    SetGameScreenManager(nullptr);
    if (kxCmnCameraTable* table = screens_.GetCameraTable(0)) {
      table->DeleteAll();
      table->DeleteAllChangers();
    }
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  kxCmnScreenManager screens_;
};

TEST_F(AdvManagerTest, CreateCamerasTwiceLeavesOneSetAndDeleteCamerasTakesItAway) {
  kxAdvManager::Create();
  kxAdvManager* first = kxAdvManager::GetInstance();
  ASSERT_NE(first, nullptr);
  kxAdvManager::Create();
  EXPECT_EQ(kxAdvManager::GetInstance(), first) << "a second Create keeps the first manager";
  ASSERT_NE(first->GetFactory(), nullptr);
  kxCmnCameraTable* table = screens_.GetCameraTable(0);
  first->CreateCameras();
  kxCmnCameraOperator* display = table->Get(0);
  first->CreateCameras();
  EXPECT_EQ(first->camerasCreated, 1);
  int32_t used = 0;
  for (uint32_t slot = 0; slot < kxCmnCameraTable::kOperatorSlots; ++slot) used += table->Get(slot) != nullptr;
  int32_t changers = 0;
  for (uint32_t slot = 0; slot < kxCmnCameraTable::kChangerSlots; ++slot)
    changers += table->GetChanger(slot) != nullptr;
  EXPECT_EQ(used, 3);
  EXPECT_EQ(changers, 1);
  EXPECT_NE(table->Get(0), nullptr);
  EXPECT_NE(display, nullptr);
  EXPECT_NE(IsKindOf<kxDemoCamera>(table->Get(10)), nullptr);
  EXPECT_NE(IsKindOf<kxDemoCameraAnm>(table->Get(11)), nullptr);
  EXPECT_EQ(kxDemoCamera::Get(), table->Get(10));
  EXPECT_EQ(screens_.GetScreen(0)->enabled, 1);

  // The table's reset reaches the demo camera's own.
  kxDemoCamera::Get()->fovy = 10.0f;
  table->current = table->next = 10;
  table->ResetAll();
  EXPECT_EQ(kxDemoCamera::Get()->fovy, 45.0f);
  EXPECT_EQ(table->current, 0u);

  first->DeleteCameras();
  EXPECT_EQ(first->camerasCreated, 0);
  for (uint32_t slot : {0u, 10u, 11u}) EXPECT_EQ(table->Get(slot), nullptr) << slot;
  EXPECT_EQ(table->GetChanger(0), nullptr);
  EXPECT_EQ(kxDemoCamera::Get(), nullptr);

  // Once the screens have gone only the flag is cleared.
  first->CreateCameras();
  SetGameScreenManager(nullptr);
  first->DeleteCameras();
  EXPECT_EQ(first->camerasCreated, 0);
  SetGameScreenManager(&screens_);
  EXPECT_NE(table->Get(10), nullptr) << "the table itself was not touched";
  // Without a camera table nothing is made.
  SetGameScreenManager(nullptr);
  first->CreateCameras();
  EXPECT_EQ(first->camerasCreated, 0);
  SetGameScreenManager(&screens_);
}

TEST_F(AdvManagerTest, TheDemoTableFindsRecordsByNameAndDestroyWithoutAManagerDoesNothing) {
  kxAdvManager::Destroy();
  EXPECT_EQ(kxAdvManager::GetInstance(), nullptr);
  kxAdvManager::Create();
  kxAdvManager* manager = kxAdvManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetTable(), nullptr);
  manager->CreateTable();
  kxAdvDemoTable* table = manager->GetTable();
  ASSERT_NE(table, nullptr);
  manager->CreateTable();
  EXPECT_EQ(manager->GetTable(), table);
  static const kxAdvDemoNames kRow{"", "adv_test", ""};
  static const kxAdvDemoNames kOther{"a", "b", "c"};
  table->Add("adv_test", &kRow);
  table->Add("adv_test", &kOther);
  struct Case {
    const char* name;
    const kxAdvDemoNames* found;
  } cases[] = {{"adv_test", &kRow}, {"", nullptr}, {nullptr, nullptr}, {"adv_other", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(table->Find(c.name), c.found) << (c.name != nullptr ? c.name : "null");
  table->Clear();
  EXPECT_EQ(table->Find("adv_test"), nullptr);
  EXPECT_EQ(manager->partNumber, 0);
  EXPECT_STREQ(manager->demoName, "");
  EXPECT_EQ(manager->GetFactory()->GetManagerPart(), 0);
  manager->partNumber = 3;
  EXPECT_EQ(manager->GetFactory()->GetManagerPart(), 3) << "the factory loads the manager's part";
}

}  // namespace
