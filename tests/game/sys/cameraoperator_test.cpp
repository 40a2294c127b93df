// The game's camera operators (animation camera with mirror and look-around,
// the camera-source camera, the display camera of the user-interface
// screen), the two changers and the "CameraDirectorCtrl" task.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "animation/zokxanm.h"
#include "battle/character/kxcharactermanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "kxgameobject.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sys/kxcameradirector.h"
#include "cmn/kxcameraoperatoranm.h"
#include "battle/camera/kxcameraoperatordirection.h"
#include "sys/kxcameraoperatordisp.h"
#include "cmn/kxcmncamerachangers.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

zokxVector3 Column(const zokxMatrix44& m, int c) { return zokxVector3(m.m[0][c], m.m[1][c], m.m[2][c]); }
zokxVector3 Row(const zokxMatrix44& m, int r) { return zokxVector3(m.m[r][0], m.m[r][1], m.m[r][2]); }

float Determinant3(const zokxMatrix44& m) {
  const zokxVector3 a = Row(m, 0), b = Row(m, 1), c = Row(m, 2);
  zokxVector3 bc;
  zokxVector3::Cross(b, bc, c);
  return zokxVector3::Dot(a, bc);
}

void ExpectNear(const zokxVector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-4f);
  EXPECT_NEAR(v.y, y, 1e-4f);
  EXPECT_NEAR(v.z, z, 1e-4f);
}

TEST(CameraLookAround, StickEasesTheDirectionAndTheZoomStaysWithinOneAndAHalf) {
  struct Case {
    const char* name;
    int16_t axes[4];
    float startX, startY;
    int frames;
    float x, y, zoom;
  } cases[] = {
      {"one frame of full deflection", {32767, 0, 0, 0}, 0, 0, 1, 0.1f, 0, 1.1f},
      {"full deflection zooms by 1.5, not 2", {32767, 0, 0, 0}, 0, 0, 200, 1, 0, 1.5f},
      {"channel 1 turns the other way", {0, 32767, 0, 0}, 0, 0, 200, -1, 0, 1.5f},
      {"a diagonal is a unit direction", {20000, 0, 0, 20000}, 0, 0, 200, 0.70710678f, -0.70710678f, 1.5f},
      {"inside the dead zone it eases back to rest", {7000, 0, 0, 0}, 0.8f, 0.3f, 100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxInputState input{};
    std::memcpy(input.axes, c.axes, sizeof c.axes);
    kxCameraLookAround look;
    look.x = c.startX;
    look.y = c.startY;
    for (int i = 0; i < c.frames; ++i) look.Update(&input);
    EXPECT_NEAR(look.x, c.x, 1e-3f);
    EXPECT_NEAR(look.y, c.y, 1e-3f);
    EXPECT_FLOAT_EQ(look.zoom, c.zoom);
  }
  // Without an input record the stick is at rest.
  kxCameraLookAround look;
  look.x = 1.0f;
  look.Update(nullptr);
  EXPECT_FLOAT_EQ(look.x, 0.9f);
}

// An unbound animation whose camera sits at (2, -10, 0) looking along +y
// with +z up (field of view 40), under a root moved to (5, 0, 0).
class CameraOperatorAnmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera_.fieldOfView = 40.0f;
    zokxMatrix44 world;
    world = zokxMatrix44::FromColumns(zokxVector3(1, 0, 0), zokxVector3(0, 0, 1), zokxVector3(0, -1, 0),
                                      zokxVector3(2, -10, 0));
    zokxMatrix44::Invert(world, viewAtOrigin_);
    camera_.viewMatrix = viewAtOrigin_;
    anm_.camera = &camera_;
    zokxMatrix44 root;
    root.SetTranslation(5, 0, 0);
    anm_.SetRootTransform(root);
    op_.advance = 0;
    op_.SetAnm(&anm_);
  }
  zokxCamera camera_;
  zokxMatrix44 viewAtOrigin_;
  zokxAnm anm_;
  kxCameraOperatorAnm op_;
};

TEST_F(CameraOperatorAnmTest, MirrorEvaluatesUnderARootMirroredOnXAndRebuildsTheView) {
  struct Case {
    const char* name;
    int32_t flags;
    float eyeX;
  } cases[] = {
      {"plain: the animation's view is copied", 0, 7},
      {"mirrored on X", kxCameraOperatorAnm::kMirror, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_.viewMatrix = viewAtOrigin_;
    op_.flags = c.flags;
    op_.UpdateCamera();
    ExpectNear(anm_.rootTransform.GetTranslation(), 5, 0, 0);
    ExpectNear(Column(anm_.rootTransform, 0), 1, 0, 0);
    const kxCmnCamera& cam = op_.GetCamera();
    EXPECT_EQ(cam.fieldOfView, 40.0f);
    ExpectNear(cam.eye, c.eyeX, -10, 0);
    ExpectNear(cam.target, c.eyeX, -9, 0);
    ExpectNear(cam.up, 0, 0, 1);
    if (c.flags == 0) {
      EXPECT_TRUE(zokxMatrix44::NearlyEquals(cam.viewMatrix, camera_.viewMatrix));
    } else {
      // The animation's own view has a mirrored basis; the operator's is
      // rebuilt right-handed from eye, target and up.
      EXPECT_LT(Determinant3(camera_.viewMatrix), 0.0f);
      kxCmnCamera rebuilt;
      rebuilt.SetLookAt(cam.eye, cam.target, cam.up);
      rebuilt.UpdateMatrix();
      EXPECT_TRUE(zokxMatrix44::NearlyEquals(cam.viewMatrix, rebuilt.viewMatrix));
      EXPECT_GT(Determinant3(cam.viewMatrix), 0.0f);
    }
  }
}

TEST_F(CameraOperatorAnmTest, LookAroundTurnsTheViewAndEasesBackToTheAnimationsView) {
  op_.flags = kxCameraOperatorAnm::kLookAround;
  camera_.viewMatrix = viewAtOrigin_;
  op_.lookAround.x = 1.0f;  // as after a full deflection; no engine system: the stick rests
  op_.lookAround.y = 0.5f;
  op_.UpdateCamera();
  const kxCmnCamera& cam = op_.GetCamera();
  EXPECT_FALSE(zokxMatrix44::NearlyEquals(cam.viewMatrix, camera_.viewMatrix));
  EXPECT_LT(cam.fieldOfView, 40.0f);
  ExpectNear(cam.eye, 7, -10, 0);
  for (int i = 0; i < 120; ++i) {
    camera_.viewMatrix = viewAtOrigin_;  // the animation keys its camera each frame
    op_.UpdateCamera();
  }
  EXPECT_EQ(op_.lookAround.zoom, 1.0f);
  EXPECT_EQ(cam.fieldOfView, 40.0f);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(cam.viewMatrix.m[r][k], camera_.viewMatrix.m[r][k], 1e-3f) << r << k;

  // A new animation resets the zoom; without one nothing turns.
  op_.lookAround.zoom = 1.4f;
  op_.SetAnm(nullptr);
  EXPECT_EQ(op_.lookAround.zoom, 1.0f);
  const zokxMatrix44 before = cam.viewMatrix;
  op_.UpdateCamera();
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(cam.viewMatrix, before));
}

class CameraOperatorDispTest : public ::testing::Test {
 protected:
  void SetUp() override { system_ = zokxSystem::Create(); }
  void TearDown() override { zokxSystem::Destroy(); }
  void Resize(uint32_t w, uint32_t h) {
    system_->SetScreenSize(w, h);
    system_->ApplyScreenSize();
  }
  zokxSystem* system_ = nullptr;
};

TEST_F(CameraOperatorDispTest, ScaleFollowsTheScreenAndTheLayoutItsSize) {
  struct Case {
    const char* name;
    uint16_t width, height;
    float scale;
  } cases[] = {{"1280 x 720", 1280, 720, 1.0f}, {"1920 x 1080", 1920, 1080, 1.5f}, {"640 x 360", 640, 360, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resize(c.width, c.height);
    kxCameraOperatorDisp disp;
    const kxCmnCamera& cam = disp.GetCamera();
    EXPECT_EQ(cam.projectionKind & 1, 1);
    ExpectNear(cam.eye, c.width / 2.0f, c.height / 2.0f, -320);
    EXPECT_NEAR(Row(cam.viewMatrix, 0).Length(), c.scale, 1e-5f);
    EXPECT_NEAR(Row(cam.viewMatrix, 1).Length(), c.scale, 1e-5f);
    EXPECT_NEAR(Row(cam.viewMatrix, 2).Length(), 1.0f, 1e-5f);
    // The middle of the 1280 x 720 UI space is on the axis at every screen
    // size; y of the user-interface space points down; a UI unit is `scale`
    // pixels.
    zokxVector3 p;
    zokxMatrix44::TransformPoint(cam.viewMatrix, p, zokxVector3(640, 360, 0));
    ExpectNear(p, 0, 0, -320);
    zokxMatrix44::TransformPoint(cam.viewMatrix, p, zokxVector3(640, 370, 0));
    EXPECT_NEAR(p.y, -10 * c.scale, 1e-3f);
    zokxMatrix44::TransformPoint(cam.viewMatrix, p, zokxVector3(1280, 0, 0));
    EXPECT_NEAR(p.x, c.width / 2.0f, 1e-3f) << "the UI space's corner at the screen's";
  }

  // A resize: the draw environment lays the camera out again.
  Resize(1280, 720);
  kxCameraOperatorDisp disp;
  Resize(1920, 1080);
  disp.Layout(1920, 1080);
  const kxCmnCamera& cam = disp.GetCamera();
  ExpectNear(cam.eye, 960, 540, -320);
  EXPECT_NEAR(Row(cam.viewMatrix, 0).Length(), 1.5f, 1e-5f);
  zokxVector3 p;
  zokxMatrix44::TransformPoint(cam.viewMatrix, p, zokxVector3(640, 360, 0));
  ExpectNear(p, 0, 0, -320);
}

TEST(CameraOperatorTypes, TheOperatorNamesAreRegisteredUnderTheFrameworkOperator) {
  for (const char* name :
       {"kxCameraOperatorAnm", "kxCameraOperatorDirection", "kxCameraOperatorDisp", "kxCameraOperatorDispPers"}) {
    SCOPED_TRACE(name);
    const kxTypeInfo* found = nullptr;
    for (const kxTypeInfo* node = GetTypeInfoList(); node != nullptr && found == nullptr; node = node->next)
      if (std::strcmp(node->name, name) == 0) found = node;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->parent, &kxCmnCameraOperator::s_typeInfo);
  }
  kxCameraOperatorDirection direction;
  EXPECT_NE(IsKindOf<kxCmnCameraOperator>(&direction), nullptr);
  kxCmnCameraChangerCopy copy;
  EXPECT_EQ(copy.GetTypeInfo(), &kxCmnCameraChanger::s_typeInfo);
}

// A camera-source object at a position of its own, counting its updates.
class PlacedCamera : public kxCameraSourceObject {
 public:
  PlacedCamera(kxGameObjectContainerInterface& container, float x) : kxCameraSourceObject(container), x_(x) {}
  void UpdateCamera() override {
    ++updates;
    eye = zokxVector3(x_, -10, 0);
    target = zokxVector3(x_, 0, 0);
  }
  int updates = 0;

 private:
  float x_;
};

TEST(CameraOperatorDirection, FollowsTheLastObjectOfTheCameraSource) {
  kxCameraOperatorDirection op;
  kxCharacterManager*& slot = kxGame::Get().owned.cameraSource;
  ASSERT_EQ(slot, nullptr);
  EXPECT_EQ(op.QueryKind(), 0) << "no camera source";
  op.camera.SetLookAt(zokxVector3(0, 0, 0), zokxVector3(0, 1, 0), zokxVector3(0, 0, 1));
  op.UpdateCamera();
  ExpectNear(op.camera.eye, 0, 0, 0);

  kxGameObjectRegistry registry;
  auto* source = ZOKX_NEW kxCharacterManager(&registry);
  slot = source;
  EXPECT_EQ(op.QueryKind(), 0) << "an empty source";
  const uint32_t first = source->Create<PlacedCamera>(3.0f);
  const uint32_t second = source->Create<PlacedCamera>(8.0f);
  EXPECT_EQ(op.QueryKind(), 1);
  op.UpdateCamera();
  EXPECT_EQ(static_cast<PlacedCamera*>(source->Find(first))->updates, 1);
  EXPECT_EQ(static_cast<PlacedCamera*>(source->Find(second))->updates, 1);
  ExpectNear(op.camera.eye, 8, -10, 0);
  zokxVector3 p;
  zokxMatrix44::TransformPoint(op.camera.viewMatrix, p, zokxVector3(8, 0, 0));
  ExpectNear(p, 0, 0, -10);

  int32_t mode = -1, cameraSlot = -1;
  op.GetRange(&mode, &cameraSlot);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(cameraSlot, 6);
  op.SetTransitionTime(0.5f);
  op.OnSwitchedTo(0, nullptr);
  EXPECT_EQ(op.transitionActive, 0);

  slot = nullptr;
  source->Detach();
  zokxDestroy(source);
}

// An operator that stays where the test puts it.
class StillOperator : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override { ++calcs; }
  void OnChangeEnd() override { ++switchesDone; }
  void OnLeave() override {}
  int calcs = 0;
  int switchesDone = 0;
};

TEST(CameraChangers, CopyHandsCameraAndShakeOverAndEveryChangerEndsAtOnce) {
  const zokxVector3 big(5, 5, 5), small(1, 1, 1);
  struct Case {
    const char* name;
    bool copy;
    int32_t multiShake;
    bool targetShaking;
    bool extraGetsIt;  // else the main shake is the source's
  } cases[] = {
      {"copy: shaking on and a shake running: a free extra slot", true, 1, true, true},
      {"copy: shaking on, nothing running: the main shake", true, 1, false, false},
      {"copy: shaking off: the main shake is replaced", true, 0, true, false},
      {"cut: nothing handed over", false, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCmnCameraTable table;
    auto* from = ZOKX_NEW StillOperator();
    auto* to = ZOKX_NEW StillOperator();
    from->camera.SetLookAt(zokxVector3(1, 2, 3), zokxVector3(1, 5, 3), zokxVector3(0, 0, 1));
    from->camera.fieldOfView = 30.0f;
    from->AddShake(big, 3000, 0.9f, 0);
    to->multiShake = c.multiShake;
    if (c.targetShaking) to->AddShake(small, 3000, 0.9f, 0);
    table.Set(0, from);
    table.Set(1, to);
    if (c.copy)
      table.SetChanger(0, ZOKX_NEW kxCmnCameraChangerCopy());
    else
      table.SetChanger(0, ZOKX_NEW kxCmnCameraChangerCut());
    table.Switch(0, 1);
    table.Update();
    EXPECT_EQ(table.current, 1u);
    EXPECT_EQ(table.activeChanger, -1) << "done in the frame it started";
    EXPECT_EQ(to->switchesDone, 1);
    EXPECT_EQ(to->calcs, 1);
    if (c.copy) {
      EXPECT_EQ(to->camera.fieldOfView, 30.0f);
      // The shake of this frame moved eye and target together.
      ExpectNear(zokxVector3(to->camera.target.x - to->camera.eye.x, to->camera.target.y - to->camera.eye.y,
                             to->camera.target.z - to->camera.eye.z),
                 0, 3, 0);
      EXPECT_EQ(c.extraGetsIt ? to->extraShakes[0].amplitude.x : to->mainShake.amplitude.x, 5.0f);
      if (c.extraGetsIt) {
        EXPECT_EQ(to->mainShake.amplitude.x, 1.0f);
      }
    } else {
      EXPECT_EQ(to->camera.fieldOfView, 45.0f);
      EXPECT_EQ(to->mainShake.amplitude.x, 1.0f);
      EXPECT_EQ(to->extraShakes[0].duration, 0u);
    }
    table.DeleteAll();
    table.DeleteAllChangers();
  }
}

// The game's two screens, their camera tables empty.
class CameraDirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(2);
  }
  void TearDown() override {
    SetGameScreenManager(nullptr);
    for (uint32_t i = 0; i < 2; ++i) {
      screens_.GetCameraTable(i)->DeleteAll();
      screens_.GetCameraTable(i)->DeleteAllChangers();
    }
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  kxCmnScreenManager screens_;
};

TEST_F(CameraDirectorTest, StepsTheTablesOfBothScreens) {
  CameraDirectorCtrl();  // no game screens yet: nothing to step
  SetGameScreenManager(&screens_);
  CameraDirectorCtrl();  // empty tables: nothing happens
  for (uint32_t i = 0; i < 2; ++i) {
    const kxCmnCameraTable* table = screens_.GetCameraTable(i);
    EXPECT_EQ(table->current, 0u);
    EXPECT_EQ(table->next, 0u);
    EXPECT_EQ(table->activeChanger, -1);
    EXPECT_EQ(table->GetCurrent(), nullptr);
  }

  kxCmnCameraTable* game = screens_.GetCameraTable(0);
  kxCmnCameraTable* ui = screens_.GetCameraTable(1);
  auto* first = ZOKX_NEW StillOperator();
  auto* second = ZOKX_NEW StillOperator();
  auto* display = ZOKX_NEW StillOperator();
  game->Set(0, first);
  game->Set(6, second);
  game->SetChanger(0, ZOKX_NEW kxCmnCameraChangerCut());
  game->Switch(0, 6);
  ui->Set(0, display);
  CameraDirectorCtrl();
  EXPECT_EQ(game->current, 6u);
  EXPECT_EQ(second->calcs, 1);
  EXPECT_EQ(first->calcs, 0);
  EXPECT_EQ(display->calcs, 1);
  // A disabled table stays as it is.
  ui->enabled = 0;
  CameraDirectorCtrl();
  EXPECT_EQ(display->calcs, 1);
  EXPECT_EQ(second->calcs, 2);
}

}  // namespace
