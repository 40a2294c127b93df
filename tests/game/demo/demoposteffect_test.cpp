// The cutscene's post-effect track (fade plates, cross-fades, the 3D
// background) and screen-filter track over the generated "adv_test"
// container and background animation, stepped the way the demo state steps
// them (current frame, then a run; the capture pass after it), with a demo
// state the demo information makes current.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "advposteffectbuilder.h"
#include "advscriptbuilder.h"
#include "animation/zokxanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/effect/kxdemoposteffectstate.h"
#include "demo/effect/kxdemoscreenfilterstate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxmodelprimitive.h"
#include "model/zokxtransformnode.h"
#include "render/zokxframebuffersampling.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuisprite.h"

namespace {

using testsupport::kAdvTestDataPath;
using testsupport::kPtImgBgPath;

kxGameDrawEnv& PostEnv() { return kxGame::GetDrawEnv(); }

kxDemoPostEffectKey PostKey(int32_t row, int32_t start, int32_t end = 0, zokxColor from = {}, zokxColor to = {},
                            int32_t mode = 0) {
  kxDemoPostEffectKey k;
  k.row = row;
  k.startFrame = start;
  k.endFrame = end;
  k.colorFrom = from;
  k.colorTo = to;
  k.mode = mode;
  return k;
}

kxDemoPostEffectKey BackgroundKey(int32_t start, int32_t end, const char* texture) {
  kxDemoPostEffectKey k = PostKey(kxDemoPostEffectState::kCreate3dObj, start, end);
  k.path.assign(kAdvTestDataPath);
  k.name.assign(texture);
  return k;
}

kxDemoScreenFilterKey FilterKey(int32_t row, int32_t start, const char* name = testsupport::kAdvTestFilterAnm) {
  kxDemoScreenFilterKey k;
  k.row = row;
  k.startFrame = start;
  k.path.assign(kAdvTestDataPath);
  k.name.assign(name);
  return k;
}

template <class Track>
void PostRun(Track& track, int32_t frame) {
  track.currentFrame = frame;
  track.RunStates();
}

class DemoPostEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : {kAdvTestDataPath, kPtImgBgPath}) {
      ASSERT_TRUE(sys_.Write(
          path, path == kPtImgBgPath ? testsupport::BuildPtImgBgFile() : testsupport::BuildAdvTestDataFile()));
      zokxTgbinDocManager::Get().RequestLoad(path);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    info_.ctrl = ctrl_;
    depthBefore_ = PostEnv().GetParamDepth();
    savedViewport_ = PostEnv().GetViewport(1);
    kxGame::ClearScreenCapture();
  }
  void TearDown() override {
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    info_.ctrl = nullptr;
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    if (ownsSampling_) zokxFrameBufferSampling::Destroy();
    kxGame::ClearScreenCapture();
    PostEnv().PopParams(depthBefore_);
    PostEnv().SetViewportRect(1, savedViewport_.x, savedViewport_.y, savedViewport_.width, savedViewport_.height);
    PostEnv().SetNoiseFilterEnabled(0, 0, 0);
    PostEnv().ResetNoiseFilter(0, 0);
    PostEnv().ResetZRange(0);
    for (const char* path : {kAdvTestDataPath, kPtImgBgPath}) zokxTgbinDocManager::Get().Release(path);
  }
  // The sampling object a running engine has (its slot-0 wrapper only).
  void WithSampling() {
    if (zokxFrameBufferSampling::GetInstance() != nullptr) return;
    zokxFrameBufferSampling::Create();
    ownsSampling_ = true;
  }
  static void ExpectColor(const zokxColor& c, const zokxColor& want) {
    EXPECT_NEAR(c.r, want.r, 1e-6f);
    EXPECT_NEAR(c.g, want.g, 1e-6f);
    EXPECT_NEAR(c.b, want.b, 1e-6f);
    EXPECT_NEAR(c.a, want.a, 1e-6f);
  }

  testsupport::TgbinLoadSystem sys_{1};
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
  kxLoDemoDemoState* demo_ = nullptr;
  uint32_t depthBefore_ = 0;
  kxGameDrawEnv::Viewport savedViewport_;
  bool ownsSampling_ = false;
};

// ---- the fade plate

TEST_F(DemoPostEffectTest, TheNewPlateIsAHiddenBlackScreenAtDepthMinus104) {
  kxDemoPostEffectState track;
  kxUiSprite* plate = track.GetPlate();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetKind(), kxUiObject::kKindNoFile);
  EXPECT_EQ(plate->GetLayerIndex(), 1);
  EXPECT_EQ(plate->position.z, -104.0f);
  EXPECT_EQ(plate->size.x, 1280.0f);
  EXPECT_EQ(plate->size.y, 720.0f);
  EXPECT_EQ(plate->visible, 0);
  EXPECT_EQ(plate->active, 1);
  ExpectColor(plate->colour, zokxColor(0, 0, 0, 0));
}

TEST_F(DemoPostEffectTest, KeyedFadesBlendBetweenTheKeyColoursFromTheStartFrame) {
  const zokxColor clear(0, 0, 0, 0), black(0, 0, 0, 1);
  struct Probe {
    int32_t frame;
    int32_t visible;
    float alpha;
  };
  struct Case {
    const char* name;
    int32_t start, end;
    std::vector<Probe> probes;
    // The run at this frame requests "FADE2" (-1: none checked).
    int32_t fade2At;
  } cases[] = {
      {"10 to 20", 10, 20, {{9, 0, 0}, {10, 1, 0}, {15, 1, 0.5f}, {20, 1, 1}, {25, 1, 1}, {40, 1, 1}}, 20},
      {"end = start: the start colour, then FADE2", 10, 10, {{9, 0, 0}, {10, 1, 0}, {30, 1, 0}}, 10},
      {"no end frame: the end colour at once", 10, 0, {{10, 1, 1}, {30, 1, 1}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoPostEffectState track;
    track.AddParamKey(PostKey(kxDemoPostEffectState::kStartFade2, c.start, c.end, clear, black));
    track.NextKey();
    int32_t frame = 0;
    for (const Probe& p : c.probes) {
      for (; frame <= p.frame; ++frame) {
        PostRun(track, frame);
        if (frame == c.fade2At) {
          EXPECT_TRUE(track.IsChangeRequested()) << "the run of frame " << frame << " asks for FADE2";
          EXPECT_EQ(track.GetRequestedState(), kxDemoPostEffectState::kFade2);
        }
      }
      SCOPED_TRACE(p.frame);
      EXPECT_EQ(track.GetPlate()->visible, p.visible);
      if (p.visible == 1) {
        EXPECT_NEAR(track.GetPlate()->colour.a, p.alpha, 1e-6f);
      }
    }
    EXPECT_STREQ(track.GetStateName(), "INIT") << "past the last key the track rests";
  }
}

TEST_F(DemoPostEffectTest, ACrossFadeCapturesOnlyOnTheFirstTrackAndHidesAfterItsEnd) {
  WithSampling();
  // A timed cutscene: the capture waits for the key's start frame.
  demo_->endFrame = 100;
  const zokxColor white(1, 1, 1, 1), clearWhite(1, 1, 1, 0), red(1, 0, 0, 1);
  struct Case {
    const char* name;
    bool captures;  // the first track: its capture pass runs
  } cases[] = {{"first track", true}, {"second or third track", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxGame::ClearScreenCapture();
    kxDemoPostEffectState track;
    track.AddParamKey(PostKey(kxDemoPostEffectState::kStartFade2, 10, 20, white, clearWhite, 1));
    // After the cross-fade a plain plate: the captured picture is not kept.
    track.AddParamKey(PostKey(kxDemoPostEffectState::kReset, 25, 0, red, red, 0));
    track.NextKey();
    kxUiSprite* plate = track.GetPlate();
    std::vector<int32_t> shown;
    for (int32_t frame = 0; frame <= 22; ++frame) {
      PostRun(track, frame);
      if (c.captures) track.CaptureStep();
      if (frame == 10) {
        EXPECT_EQ(plate->visible, 0) << "the picture is not there yet";
        EXPECT_EQ(kxGame::IsScreenCaptured(), c.captures);
        EXPECT_EQ(track.capturePending, c.captures ? 0 : 1);
      }
      if (plate->visible == 1) shown.push_back(frame);
      if (frame == 15 && c.captures) {
        EXPECT_EQ(plate->sourceKind, 1) << "the plate shows the capture";
        EXPECT_EQ(plate->textureId, zokxFrameBufferSampling::GetTexture(0)->GetId());
        EXPECT_NEAR(plate->colour.a, 0.5f, 1e-6f);
      }
    }
    if (c.captures) {
      EXPECT_EQ(shown, (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    } else {
      EXPECT_TRUE(shown.empty()) << "no capture, no plate";
    }
    EXPECT_EQ(plate->visible, 0) << "FADE2 hid it in the run after the end";
    ExpectColor(plate->colour, zokxColor(0, 0, 0, 0));
    EXPECT_EQ(track.keyIndex, 2) << "and took the next key";
    PostRun(track, 25);
    EXPECT_EQ(plate->visible, 1);
    EXPECT_EQ(plate->sourceKind, 0) << "a plain key after a cross-fade shows its colour only";
    ExpectColor(plate->colour, red);
  }
}

// A fade in leaves its plate shown at alpha 0; the cross-fade after it must
// not turn that plate to its own colour before the capture pass of its
// start frame, or the capture copies a white plate instead of the scene.
TEST_F(DemoPostEffectTest, ACrossFadeLeavesAShownPlateAloneUntilItsCapture) {
  WithSampling();
  demo_->endFrame = 100;
  const zokxColor black(0, 0, 0, 1), clear(0, 0, 0, 0), white(1, 1, 1, 1), clearWhite(1, 1, 1, 0);
  kxDemoPostEffectState track;
  track.AddParamKey(PostKey(kxDemoPostEffectState::kStartFade2, 0, 5, black, clear, 0));
  track.AddParamKey(PostKey(kxDemoPostEffectState::kStartFade2, 10, 20, white, clearWhite, 1));
  track.NextKey();
  kxUiSprite* plate = track.GetPlate();
  for (int32_t frame = 0; frame <= 9; ++frame) {
    PostRun(track, frame);
    track.CaptureStep();
  }
  ASSERT_EQ(plate->visible, 1) << "the fade in ends shown";
  ExpectColor(plate->colour, clear);
  PostRun(track, 10);
  EXPECT_EQ(track.capturePending, 1);
  EXPECT_EQ(plate->sourceKind, 0) << "what the capture pass of frame 10 sees";
  ExpectColor(plate->colour, clear);
  track.CaptureStep();
  EXPECT_TRUE(kxGame::IsScreenCaptured());
  PostRun(track, 11);
  EXPECT_EQ(plate->sourceKind, 1) << "the picture from the next frame";
  EXPECT_NEAR(plate->colour.a, 0.9f, 1e-6f);
}

TEST_F(DemoPostEffectTest, KeysAlreadyDueActInOneFrameAndTheDirectFadeEndsVisible) {
  const zokxColor a(0.2f, 0.4f, 0.6f, 0.8f), b(1, 0.5f, 0, 1);
  {
    SCOPED_TRACE("RESET and SET POSZ due at frame 5");
    kxDemoPostEffectState track;
    track.AddParamKey(PostKey(kxDemoPostEffectState::kReset, 0, 0, a, b));
    kxDemoPostEffectKey posZ = PostKey(kxDemoPostEffectState::kSetPosZ, 3);
    posZ.z = -50.0f;
    track.AddParamKey(posZ);
    track.currentFrame = 5;
    track.NextKey();
    EXPECT_EQ(track.keyIndex, 2);
    EXPECT_EQ(track.GetPlate()->visible, 1);
    ExpectColor(track.GetPlate()->colour, b);
    EXPECT_EQ(track.plateZ, -50.0f);
    EXPECT_EQ(track.GetPlate()->position.z, -50.0f);
  }
  {
    SCOPED_TRACE("a direct fade of -1 frames through the script request");
    kxDemoPostEffectState track;
    kxDemoScriptKey fields;
    for (const char* name : {"colorFrom", "colorTo"}) {
      kxDemoKeyField& f = fields.fields.emplace_back();
      f.name = name;
      f.type = kxDemoKeyField::kVector;
      const zokxColor& c = name[5] == 'F' ? a : b;
      f.vector[0] = c.r;
      f.vector[1] = c.g;
      f.vector[2] = c.b;
      f.vector[3] = c.a;
    }
    kxDemoKeyField& frames = fields.fields.emplace_back();
    frames.name = "fadeFrames";
    frames.number = -1.0;
    kxDemoPostEffectState::GetKind().RequestRow(&track, kxDemoPostEffectState::kStartFade, fields);
    EXPECT_EQ(track.fadeFrames, -1);
    ExpectColor(track.key.colorFrom, a);
    PostRun(track, 0);
    EXPECT_EQ(track.GetPlate()->visible, 1);
    ExpectColor(track.GetPlate()->colour, b);
    PostRun(track, 1);
    EXPECT_STREQ(track.GetStateName(), "INIT");
    EXPECT_EQ(track.GetPlate()->visible, 1);
  }
}

// ---- the background

TEST_F(DemoPostEffectTest, TheBackgroundFollowsItsCoordinateAndGoesAtItsEndFrame) {
  kxDemoPostEffectState track;
  track.AddParamKey(BackgroundKey(2, 12, testsupport::kAdvTestBackgroundTexture));
  track.NextKey();
  demo_->endFrame = 30;
  std::vector<float> heights;
  for (int32_t frame = 0; frame <= 14; ++frame) {
    PostRun(track, frame);
    SCOPED_TRACE(frame);
    zokxModelPrimitive* plane = track.GetBackground();
    if (frame < 2) {
      EXPECT_EQ(plane, nullptr) << "made from its start frame";
      continue;
    }
    if (frame >= 12) {
      EXPECT_EQ(plane, nullptr) << "deleted at its end frame";
      EXPECT_EQ(PostEnv().GetParamDepth(), depthBefore_) << "with its snapshot";
      continue;
    }
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(track.GetBackgroundAnm(), nullptr);
    EXPECT_EQ(plane->layerId, 12u);
    EXPECT_EQ(plane->vertexCount, 4);
    EXPECT_EQ(PostEnv().GetParamDepth(), depthBefore_ + 1);
    zokxVector<void*> coords;
    track.GetBackgroundAnm()->CollectObjectsByKey(&zokxChunkTypeCoord, zokxChunkKey::Make("dummy_img_bg"), &coords,
                                                  true);
    ASSERT_FALSE(coords.empty());
    const zokxMatrix44& world = static_cast<zokxTransformNode*>(coords[0])->GetWorldMatrix();
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(plane->matrix.m[r][k], world.m[r][k]);
    EXPECT_EQ(plane->alpha, 1.0f);
    heights.push_back(plane->matrix.m[2][3]);
  }
  ASSERT_GE(heights.size(), 3u);
  EXPECT_GE(heights.front(), testsupport::kPtImgBgFrom[2]);
  EXPECT_GT(heights.back(), heights.front()) << "the plane rises with dummy_img_bg";
  EXPECT_LE(heights.back(), testsupport::kPtImgBgTo[2]);

  // Without a positive end frame of the demo the background stays.
  demo_->endFrame = 0;
  kxDemoPostEffectState stays;
  stays.AddParamKey(BackgroundKey(0, 1, testsupport::kAdvTestBackgroundTexture));
  stays.NextKey();
  for (int32_t frame = 0; frame < 5; ++frame) PostRun(stays, frame);
  EXPECT_NE(stays.GetBackground(), nullptr);
}

TEST_F(DemoPostEffectTest, BackgroundsKeepOneSnapshotOnTheStackAndGiveItBack) {
  PostEnv().PushParams();
  PostEnv().PushParams();
  const uint32_t before = PostEnv().GetParamDepth();
  {
    SCOPED_TRACE("a missing texture chunk changes only the end frame");
    kxDemoPostEffectState track;
    track.AddParamKey(BackgroundKey(0, 33, "adv_test_no_such_texture"));
    track.NextKey();
    EXPECT_EQ(track.GetBackground(), nullptr);
    EXPECT_EQ(track.GetBackgroundAnm(), nullptr);
    EXPECT_EQ(track.bgEndFrame, 33);
    EXPECT_EQ(PostEnv().GetParamDepth(), before);
  }
  {
    SCOPED_TRACE("a second background replaces the first and its snapshot");
    kxDemoPostEffectState track;
    track.AddParamKey(BackgroundKey(0, 100, testsupport::kAdvTestBackgroundTexture));
    track.AddParamKey(BackgroundKey(0, 100, testsupport::kAdvTestBackgroundTexture));
    track.NextKey();
    EXPECT_EQ(track.keyIndex, 2);
    EXPECT_NE(track.GetBackground(), nullptr);
    EXPECT_EQ(PostEnv().GetParamDepth(), before + 1);
    EXPECT_EQ(track.savedEnvDepth, static_cast<int32_t>(before));
  }
  EXPECT_EQ(PostEnv().GetParamDepth(), before) << "a track deleted with its background pops its snapshot";
  {
    SCOPED_TRACE("the snapshot gives back the groups the background reset");
    PostEnv().SetBlurEnabled(0, 1);
    kxDemoPostEffectState track;
    track.AddParamKey(BackgroundKey(0, 100, testsupport::kAdvTestBackgroundTexture));
    track.AddParamKey(PostKey(kxDemoPostEffectState::kDelete3dObj, 5));
    track.NextKey();
    EXPECT_EQ(PostEnv().GetBlur(0).enabled, 0);
    PostRun(track, 5);
    EXPECT_EQ(track.GetBackground(), nullptr);
    EXPECT_EQ(PostEnv().GetBlur(0).enabled, 1);
    EXPECT_EQ(PostEnv().GetParamDepth(), before);
    PostEnv().ResetBlur(0);
    PostEnv().SetBlurEnabled(0, 0);
  }
  {
    SCOPED_TRACE("DELETE_3D_OBJ without a background pops to the fresh track's depth 0");
    kxDemoPostEffectState track;
    track.AddParamKey(PostKey(kxDemoPostEffectState::kDelete3dObj, 0));
    track.NextKey();
    EXPECT_EQ(PostEnv().GetParamDepth(), 0u);
  }
}

TEST_F(DemoPostEffectTest, TheZRangeRowSetsScreenZero) {
  kxDemoPostEffectState track;
  kxDemoPostEffectKey k = PostKey(kxDemoPostEffectState::kSetZRange, 0);
  k.zRange = zokxVector2(12.0f, 3456.0f);
  track.AddParamKey(k);
  track.NextKey();
  EXPECT_EQ(PostEnv().GetParams(0).zRange.nearPlane, 12.0f);
  EXPECT_EQ(PostEnv().GetParams(0).zRange.farPlane, 3456.0f);
}

// ---- the screen filter

TEST_F(DemoPostEffectTest, TheScreenFilterIsMadeOnceAtTheScreenCentreAndShownWithItsParticles) {
  ASSERT_NE(zokxParticleRootManager::GetInstance(), nullptr);
  PostEnv().SetViewportRect(1, 0, 0, 1280, 720);
  kxDemoScreenFilterState track;
  track.AddParamKey(FilterKey(kxDemoScreenFilterState::kCreate, 0));
  kxDemoScreenFilterKey hide = FilterKey(kxDemoScreenFilterState::kSetDisp, 0);
  hide.display = 0;
  track.AddParamKey(hide);
  track.AddParamKey(FilterKey(kxDemoScreenFilterState::kCreate, 3, "adv_test_body_c2"));
  kxDemoScreenFilterKey show = FilterKey(kxDemoScreenFilterState::kSetDisp, 5);
  show.display = 1;
  track.AddParamKey(show);
  track.NextKey();
  PostRun(track, 0);
  kxAdvBaseAnm* filter = track.GetFilter();
  ASSERT_NE(filter, nullptr) << "CREATE and SET_DISP acted in the first run";
  ASSERT_NE(filter->player, nullptr);
  EXPECT_EQ(track.keyIndex, 3) << "the second CREATE taken, waiting for its frame";
  EXPECT_EQ(filter->drawEnabled, 0);
  zokxParticleRoot* root = zokxParticleRootManager::GetInstance()->FindRoot(filter->player->particleHandle);
  ASSERT_NE(root, nullptr) << "the filter's page holds its particles";
  ASSERT_GT(root->GetEmitterCount(), 0);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 1);
  EXPECT_EQ(filter->position.x, 640.0f);
  EXPECT_EQ(filter->position.y, 360.0f);
  EXPECT_EQ(filter->position.z, 100.0f);
  EXPECT_NEAR(filter->rotation.m[1][2], 1.0f, 1e-6f) << "turned -90 degrees about x";
  EXPECT_NEAR(filter->rotation.m[2][1], -1.0f, 1e-6f);
  for (int32_t frame = 1; frame <= 5; ++frame) PostRun(track, frame);
  EXPECT_EQ(track.GetFilter(), filter) << "a second CREATE keeps the first filter";
  EXPECT_EQ(filter->drawEnabled, 1);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 0);
  EXPECT_EQ(track.keyIndex, 4);
}

TEST_F(DemoPostEffectTest, TheNoiseRowsSwitchNoiseFilterZeroOnThenSetTheKeyColour) {
  kxDemoScreenFilterState track;
  kxDemoScreenFilterKey noise = FilterKey(kxDemoScreenFilterState::kInitNoize, 50);
  noise.noiseColor = 0xFF000080u;
  track.AddParamKey(noise);
  track.currentFrame = 10;
  track.NextKey();
  const kxNoiseFilterParams& filter = PostEnv().GetParams(0).noiseFilters[0];
  for (int32_t frame = 10; frame < 50; ++frame) {
    PostRun(track, frame);
    ASSERT_EQ(filter.enabled, 1) << frame;
    ASSERT_EQ(filter.color[3], 0.1f) << frame;
  }
  PostRun(track, 50);
  EXPECT_EQ(filter.color[0], 1.0f);
  EXPECT_EQ(filter.color[1], 0.0f);
  EXPECT_EQ(filter.color[2], 0.0f);
  EXPECT_NEAR(filter.color[3], 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(track.keyIndex, 1);
  EXPECT_TRUE(track.IsChangeRequested()) << "the next key (none: INIT)";
  EXPECT_EQ(track.GetRequestedState(), kxDemoScreenFilterState::kInit);
}

}  // namespace
