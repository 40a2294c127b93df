// The cutscene cameras and the adventure manager that installs them in
// screen 0's camera table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "adventure/factory/kxadvfactorydemo.h"
#include "adventure/system/kxadvmanager.h"
#include "animation/zokxanm.h"
#include "cmn/kxcmncamerachangers.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxlodemodemostate.h"
#include "zokxhash.h"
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

// ---- the camera track over the installed cameras ----

kxDemoCameraCommand DemoCamCommand(int32_t row, int32_t start, int32_t duration, zokxVector3 eyeTo = {0, 0, 0},
                                   zokxVector3 targetTo = {0, 0, 0}, float fovyTo = 45.0f, float rollTo = 0.0f) {
  kxDemoCameraCommand c;
  c.command = row;
  c.startFrame = start;
  c.duration = duration;
  c.eyeTo = eyeTo;
  c.targetTo = targetTo;
  c.fovyTo = fovyTo;
  c.rollTo = rollTo;
  return c;
}

class DemoCameraTrackTest : public AdvManagerTest {
 protected:
  void SetUp() override {
    AdvManagerTest::SetUp();
    kxAdvManager::Create();
    kxAdvManager::GetInstance()->CreateCameras();
    camera_ = kxDemoCamera::Get();
    ASSERT_NE(camera_, nullptr);
    camera_->eye = zokxVector3(1, 2, 3);
    camera_->target = zokxVector3(0, 10, 0);
    track_ = ZOKX_NEW kxDemoCameraState();
  }
  void TearDown() override {
    zokxDestroy(track_);
    AdvManagerTest::TearDown();
  }
  // Starts the timeline at frame 0 and runs the track once a frame up to
  // `last`, calling `look` after each frame's run.
  template <class F>
  void Play(int32_t last, F look) {
    track_->currentFrame = 0;
    track_->NextCommand();
    look(0);
    for (int32_t frame = 1; frame <= last; ++frame) {
      track_->currentFrame = frame;
      track_->RunStates();
      look(frame);
    }
  }
  kxDemoCamera* camera_ = nullptr;
  kxDemoCameraState* track_ = nullptr;
};

TEST_F(DemoCameraTrackTest, AMoveRunsFromTheCapturedViewToTheRecordsAndHandsOnAtItsEnd) {
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kMoveByCoord, 10, 30, {31, 2, 3}, {0, 10, 30}, 75.0f));
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kSetRoll2, 0, 0, {}, {}, 45.0f, 30.0f));
  struct Probe {
    int32_t frame;
    float eyeX, targetZ, fovy, roll;
  } probes[] = {{5, 1, 0, 45, 0},    {10, 1, 0, 45, 0},    {25, 16, 15, 60, 0},
                {39, 30, 29, 74, 0}, {40, 31, 30, 75, 30}, {45, 31, 30, 75, 30}};
  size_t next = 0;
  Play(45, [&](int32_t frame) {
    if (next >= std::size(probes) || probes[next].frame != frame) return;
    const Probe& p = probes[next++];
    SCOPED_TRACE(frame);
    EXPECT_NEAR(camera_->eye.x, p.eyeX, 1e-4f);
    EXPECT_NEAR(camera_->target.z, p.targetZ, 1e-4f);
    EXPECT_NEAR(camera_->fovy, p.fovy, 1e-4f);
    EXPECT_EQ(camera_->roll, p.roll) << "the roll is the next command's, from the move's last frame";
  });
  EXPECT_EQ(next, std::size(probes));
  EXPECT_EQ(track_->commandIndex, 2);
}

TEST_F(DemoCameraTrackTest, SetsActAtTheirFramesAndBlendsEndByRuns) {
  struct Case {
    const char* name;
    std::vector<kxDemoCameraCommand> commands;
    int32_t frames;
    int32_t writtenAt;  // first frame the camera shows the end values
    zokxVector3 eye, target;
    float fovy, roll;
  } cases[] = {
      {"a blend of duration 0 sets the end values in its first run",
       {DemoCamCommand(kxDemoCameraState::kSetByCoord, 0, 0, {5, 5, 5}, {6, 6, 6}, 30.0f, 10.0f)},
       3,
       0,
       {5, 5, 5},
       {6, 6, 6},
       30.0f,
       10.0f},
      {"three passed sets act in one frame, in list order",
       {DemoCamCommand(kxDemoCameraState::kSetByCoord2, 0, 0, {1, 1, 1}, {1, 1, 1}),
        DemoCamCommand(kxDemoCameraState::kSetByCoord2, 0, 0, {2, 2, 2}, {2, 2, 2}),
        DemoCamCommand(kxDemoCameraState::kSetByCoord2, 0, 0, {3, 3, 3}, {3, 3, 3}, 20.0f, 5.0f)},
       2,
       0,
       {3, 3, 3},
       {3, 3, 3},
       20.0f,
       5.0f},
      {"a target set at 20 writes at 21",
       {DemoCamCommand(kxDemoCameraState::kSetTargetByCoord2, 20, 0, {9, 9, 9}, {4, 4, 4})},
       22,
       21,
       {1, 2, 3},
       {4, 4, 4},
       45.0f,
       0.0f},
      {"an eye set at 20 writes at 20",
       {DemoCamCommand(kxDemoCameraState::kSetPositionByCoord2, 20, 0, {7, 7, 7}, {9, 9, 9})},
       22,
       20,
       {7, 7, 7},
       {0, 10, 0},
       45.0f,
       0.0f},
      {"a roll set takes the record's roll",
       {DemoCamCommand(kxDemoCameraState::kSetRoll2, 0, 0, {9, 9, 9}, {9, 9, 9}, 10.0f, 90.0f)},
       1,
       0,
       {1, 2, 3},
       {0, 10, 0},
       45.0f,
       90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxDestroy(track_);
    kxDemoCamera::Get()->Reset();
    camera_->eye = zokxVector3(1, 2, 3);
    camera_->target = zokxVector3(0, 10, 0);
    track_ = ZOKX_NEW kxDemoCameraState();
    for (const kxDemoCameraCommand& command : c.commands) track_->AddCommand(command);
    int32_t written = -1;
    Play(c.frames, [&](int32_t frame) {
      const bool shows = camera_->eye.x == c.eye.x && camera_->eye.z == c.eye.z && camera_->target.x == c.target.x &&
                         camera_->target.y == c.target.y && camera_->fovy == c.fovy && camera_->roll == c.roll;
      if (shows && written < 0) written = frame;
    });
    EXPECT_EQ(written, c.writtenAt);
    EXPECT_EQ(track_->GetState(), kxDemoCameraState::kInit) << "the timeline ended";
  }
}

TEST_F(DemoCameraTrackTest, ABlendEnteredFromAnotherRowsUpdateCountsFromZeroThenTwo) {
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kSetRoll2, 0, 0, {}, {}, 45.0f, 0.0f));
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kSetByCoord, 0, 4, {5, 2, 3}, {0, 10, 0}));
  std::vector<float> eyes;
  Play(2, [&](int32_t) { eyes.push_back(camera_->eye.x); });
  // Eye 1 -> 5 over 4 runs: r = 0, then 2 / 4.
  ASSERT_EQ(eyes.size(), 3u);
  EXPECT_FLOAT_EQ(eyes[0], 1.0f);
  EXPECT_FLOAT_EQ(eyes[1], 3.0f);
}

TEST_F(DemoCameraTrackTest, TwoShakesDueTogetherUseTheKeyHeldBeforeTheFirst) {
  for (float a : {1.0f, 2.0f, 3.0f}) {
    kxDemoCameraShakeKey key;
    key.amplitude = zokxVector3(a, 0, 0);
    key.period = static_cast<int32_t>(a);
    key.duration = 8;
    track_->AddShakeKey(key);
  }
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kShakeStart, 0, 0));
  track_->AddCommand(DemoCamCommand(kxDemoCameraState::kShakeStart, 0, 0));
  track_->NextShakeKey();
  Play(1, [](int32_t) {});
  EXPECT_EQ(camera_->vibration.amplitude.x, 1.0f);
  EXPECT_EQ(camera_->vibration.period, 1);
  EXPECT_EQ(track_->shakeKeyIndex, 3) << "the key after the second command is replaced at once";
  EXPECT_EQ(track_->shakeAmplitude.x, 3.0f);
}

TEST_F(DemoCameraTrackTest, LookModeAnimationBindingAndTheDestructorsReset) {
  // Set up with look mode 0: later requests change nothing.
  track_->InitCameras(0);
  track_->SetLookMode(1);
  EXPECT_EQ(camera_->lookMode, 0);
  // Set up with look mode 1: the requests reach both operators.
  kxDemoCameraState looking;
  looking.InitCameras(1);
  EXPECT_EQ(camera_->lookMode, 1);
  looking.SetLookMode(0);
  EXPECT_EQ(camera_->lookMode, 0);
  auto* anm = IsKindOf<kxDemoCameraAnm>(screens_.GetCameraTable(0)->Get(11));
  ASSERT_NE(anm, nullptr);
  looking.SetLookMode(1);
  EXPECT_EQ(anm->flags & 2, 2);
  // Screen 1 has no demo cameras: nothing is bound.
  track_->PlayCameraAnm(nullptr, 1);
  EXPECT_EQ(track_->cameraAnmActive, 0);

  kxCmnCameraTable* table = screens_.GetCameraTable(0);
  camera_->fovy = 20.0f;
  table->current = table->next = 10;
  zokxDestroy(track_);
  track_ = nullptr;
  EXPECT_EQ(table->current, 0u);
  EXPECT_EQ(table->next, 0u);
  ExpectVec(camera_->eye, 0, 0, 0);
  ExpectVec(camera_->target, 0, 0, 0);
  EXPECT_EQ(camera_->fovy, 45.0f);
}

// A character track stand-in: where its character stands, if it has one.
class DemoCamCastTrack : public kxDemoTrackBase {
 public:
  DemoCamCastTrack() : kxDemoTrackBase(kStates, 1) {}
  bool GetCastPoint(zokxVector3* out) const override {
    if (!hasCharacter) return false;
    *out = point;
    return true;
  }
  bool hasCharacter = false;
  zokxVector3 point{0, 0, 0};

 private:
  static constexpr State kStates[1] = {{"INIT", nullptr, nullptr, nullptr, nullptr}};
};

TEST_F(DemoCameraTrackTest, ACastPullsTheTargetATenthTowardTheCharacter) {
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  kxDemoInfo* savedInfo = owned.demoInfo;
  kxDemoInfo info;
  owned.demoInfo = &info;
  auto* ctrl = ZOKX_NEW kxDemoCtrl();
  auto* demo = ZOKX_NEW kxLoDemoDemoState();
  ctrl->demoState = demo;
  auto* cast = ZOKX_NEW DemoCamCastTrack();
  cast->nameKey = NameCrc32String("fighter");
  demo->AddListTrack(kDemoListChara, cast);
  struct Case {
    const char* name;
    const char* castName;
    bool hasCharacter;
    zokxVector3 point;
    zokxVector3 target;
  } cases[] = {
      {"no character track of the name", "nobody", true, {10, 10, 10}, {0, 10, 0}},
      {"a track without its character", "fighter", false, {10, 10, 10}, {0, 10, 0}},
      {"a character without \"t0\" draws toward the origin", "fighter", true, {0, 0, 0}, {0, 9, 0}},
      {"a character at (10, 20, 10)", "fighter", true, {10, 20, 10}, {1, 11, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxDestroy(track_);
    camera_->eye = zokxVector3(1, 2, 3);
    camera_->target = zokxVector3(0, 10, 0);
    cast->hasCharacter = c.hasCharacter;
    cast->point = c.point;
    track_ = ZOKX_NEW kxDemoCameraState();
    kxDemoCameraCommand command = DemoCamCommand(kxDemoCameraState::kSetByCast2, 0, 0, {4, 4, 4}, {9, 9, 9}, 30.0f);
    command.name.assign(c.castName);
    track_->AddCommand(command);
    Play(0, [](int32_t) {});
    ExpectVec(camera_->eye, 4, 4, 4);
    EXPECT_EQ(camera_->fovy, 30.0f);
    ExpectVec(camera_->target, c.target.x, c.target.y, c.target.z);
  }
  ctrl->demoState = nullptr;
  zokxDestroy(demo);
  zokxDestroy(ctrl);
  owned.demoInfo = savedInfo;
}

}  // namespace
