// The demo state of a cutscene: its clock and frame step, the finders and
// easing, the wait steps, the load slot, the teardown, the script host's
// functions, and the generated "adv_test" scripts played over the data
// folder's files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "advposteffectbuilder.h"
#include "advscriptbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "cmn/kxgameutil.h"
#include "cmnmenubuilder.h"
#include "cmnwidgetbuilder.h"
#include "demo/effect/kxdemoblurstate.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "demo/effect/kxdemofcveffectstate.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/chara/kxdemoanmstate.h"
#include "demo/chara/kxdemocharastate.h"
#include "demo/effect/kxdemoeffectkinds.h"
#include "demo/effect/kxdemoposteffectstate.h"
#include "demo/effect/kxdemoscreenfilterstate.h"
#include "demo/scene/kxdemoscenekinds.h"
#include "demo/clump/kxdemouikinds.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxdemoscripthost.h"
#include "demo/system/kxdemotrack.h"
#include "demo/system/kxlodemodemoloadstate.h"
#include "demo/system/kxlodemodemostate.h"
#include "demo/system/kxlodemowait.h"
#include "effects/zokxlayer.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrenderlayertable.h"
#include "kxcmncameraoperator.h"
#include "kxframework.h"
#include "kxscript.h"
#include "kxscriptmanager.h"
#include "memory/zokxmemory.h"
#include "stagebuilder.h"
#include "storyframebuilder.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxhash.h"

namespace {

// A track kind of the tests: rows INIT, MOVECAMERA_BY_COORD and SHOW; its
// tracks log every run (row, current frame) and every key they act on,
// and chain through all due keys in one frame as the tracks do.
class DemoTestTrack : public kxDemoTrackBase {
 public:
  DemoTestTrack() : kxDemoTrackBase(kRows, 3) {}
  struct Acted {
    int32_t row;
    int32_t frame;
    std::string path;
  };
  std::vector<int32_t> runFrames;
  std::vector<Acted> acted;
  int32_t started = 0;
  static const State kRows[3];

 private:
  static void Chain(kxStateTableTask* self) {
    auto* track = static_cast<DemoTestTrack*>(self);
    if (track->IsNextKeyDue() && track->NextKey()) track->RunStates();
  }
  static void Act(kxStateTableTask* self) {
    auto* track = static_cast<DemoTestTrack*>(self);
    const kxDemoScriptKey* key = track->GetCurrentKey();
    track->acted.push_back(
        {track->GetState(), key != nullptr ? key->frame : -1, key != nullptr ? key->GetText("path") : ""});
    if (track->IsNextKeyDue() && track->NextKey()) {
      track->RunStates();
    } else {
      track->RequestState(0);
    }
  }

 protected:
  void BeginStep() override {
    if (GetState() == 0) runFrames.push_back(currentFrame);
  }
};

const kxStateTableTask::State DemoTestTrack::kRows[3] = {
    {"INIT", nullptr, &DemoTestTrack::Chain, nullptr, nullptr},
    {"MOVECAMERA_BY_COORD", nullptr, &DemoTestTrack::Act, nullptr, nullptr},
    {"SHOW", nullptr, &DemoTestTrack::Act, nullptr, nullptr},
};

class DemoTestKind : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoTestState"; }
  int32_t GetList() const override { return kDemoListUi1; }
  const char* const* GetRows(int32_t* count) const override {
    static const char* const kRowNames[] = {"INIT", "MOVECAMERA_BY_COORD", "SHOW"};
    *count = 3;
    return kRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"path", kxDemoKeyField::kText},
                                    {"name", kxDemoKeyField::kText},
                                    {"speed", kxDemoKeyField::kNumber},
                                    {"point", kxDemoKeyField::kPoint}};
    *count = 4;
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW DemoTestTrack(); }
  void Start(kxDemoTrackBase* track) override { static_cast<DemoTestTrack*>(track)->started = 1; }
};

bool g_demoTestDecide = false;
bool DemoTestDecide() { return g_demoTestDecide; }

// A sound system that records the voice-sheet calls; the sheet goes to the
// slot the test names.
class DemoRecordingSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override { ++stops; }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  bool IsLoadIdle() const override { return idle; }
  void LoadVoiceSheet(int32_t kind, int32_t sheet, int32_t slot) override { loads.push_back({kind, sheet, slot}); }
  int32_t GetVoiceSheetSlot(int32_t) const override { return sheetSlot; }
  void UnloadVoiceSheetSlot(int32_t kind, int32_t slot) override { unloads.push_back({kind, slot, 0}); }
  struct Call {
    int32_t a, b, c;
  };
  std::vector<Call> loads, unloads;
  int32_t sheetSlot = 3;
  bool idle = true;
  int32_t stops = 0;
};

// The script state with the host's functions, the test kind, a UI resource
// manager and a load folder with a script container of the test's own.
class DemoStateTest : public ::testing::Test {
 protected:
  static constexpr const char* kScripts = "data/test/demo_scripts.tgbin";

  void SetUp() override {
    ownsScripts_ = kxScriptManager::Get() == nullptr;
    if (ownsScripts_) {
      kxScriptManager::Initialize(&kxDemoScriptHostRegister);
    } else {
      kxDemoScriptHostRegister(kxScriptManager::Get()->GetMainState());
    }
    kxDemoRegisterTrackKind(&kind_);
    resources_.Init();
    savedResources_ = kxFramework::Get().uiResources;
    kxFramework::Get().uiResources = &resources_;
    kxLoDemoSetDecideSource(&DemoTestDecide);
    g_demoTestDecide = false;
    // The running demo state is the one of the controller the demo
    // information holds.
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
  }
  void TearDown() override {
    SetCurrentDemo(nullptr);
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    kxLoDemoSetDecideSource(nullptr);
    files_.Clear();
    kxFramework::Get().uiResources = savedResources_;
    kxDemoUnregisterTrackKind(&kind_);
    if (ownsScripts_) kxScriptManager::Terminate();
  }

  // Writes the scripts as one container and loads it.
  void LoadScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    ASSERT_TRUE(load_.Write(kScripts, testsupport::BuildPartScriptFile(scripts)));
    files_.Clear();
    files_.AddWithHeap(kScripts, 0);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kScripts), 2u);
  }
  // The controller's demo state (not handed over: the test deletes it).
  void SetCurrentDemo(kxLoDemoDemoState* demo) { ctrl_->demoState = demo; }
  // A demo state started on the chunk (and made current).
  kxLoDemoDemoState* StartDemo(const char* chunk, const char* path = kScripts) {
    auto* demo = ZOKX_NEW kxLoDemoDemoState();
    SetCurrentDemo(demo);
    demo->Start(path, chunk, 0);
    return demo;
  }
  static DemoTestTrack* TestTrack(kxLoDemoDemoState* demo, const char* name) {
    return static_cast<DemoTestTrack*>(demo->FindUiTrack1(name));
  }

  testsupport::TgbinLoadSystem load_{1};
  zokxFileLoadList files_;
  DemoTestKind kind_;
  kxUiResourceManager resources_;
  kxUiResourceManager* savedResources_ = nullptr;
  bool ownsScripts_ = false;
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
};

TEST_F(DemoStateTest, TheClockRunsToTheEndFrameAndTheDemoFinishesWithItsScript) {
  struct Case {
    const char* chunk;
    const char* text;
    float clocks[4];
    int32_t finished[4];
  } cases[] = {
      {"pt_demo", "", {0.0f, 0.0f, 0.0f, 0.0f}, {1, 1, 1, 1}},
      {"demo_a", "", {0.5f, 1.0f, 1.5f, 1.5f}, {0, 1, 1, 1}},
      {"demo_open", "kxDemoWait(3)", {0.5f, 1.0f, 1.5f, 1.5f}, {0, 0, 0, 0}},
      {"pt_open", "kxDemoWait(3)", {0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
  };
  std::vector<std::pair<std::string, std::string>> scripts;
  for (const Case& c : cases) scripts.push_back({c.chunk, c.text});
  LoadScripts(scripts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    kxLoDemoDemoState* demo = StartDemo(c.chunk);
    EXPECT_EQ(demo->endFrame, std::string(c.chunk).find("pt") == 0 ? 0 : 1);
    for (int frame = 0; frame < 4; ++frame) {
      demo->RunStates();
      EXPECT_FLOAT_EQ(demo->clock, c.clocks[frame]) << "frame " << frame + 1;
      EXPECT_EQ(demo->IsFinished(), c.finished[frame]) << "frame " << frame + 1;
    }
    zokxDestroy(demo);
  }
}

TEST_F(DemoStateTest, TracksSeeTheTruncatedClockAndNothingMovesAfterEnd) {
  LoadScripts({{"demo_tracks", "kxDemoAddTrack('kxDemoTestState', 'cam')\nkxDemoSetClock{endFrame = 4}\n"}});
  kxLoDemoDemoState* demo = StartDemo("demo_tracks");
  DemoTestTrack* track = TestTrack(demo, "cam");
  ASSERT_NE(track, nullptr);
  for (int i = 0; i < 5; ++i) demo->RunStates();
  EXPECT_EQ(track->runFrames, (std::vector<int32_t>{0, 1, 1, 2, 2}));
  demo->RequestState(kxLoDemoDemoState::kEnd);
  demo->RunStates();
  const size_t runs = track->runFrames.size();
  const float clock = demo->clock;
  for (int i = 0; i < 3; ++i) demo->RunStates();
  EXPECT_EQ(track->runFrames.size(), runs) << "no track runs after END";
  EXPECT_EQ(demo->clock, clock);
  zokxDestroy(demo);
}

TEST_F(DemoStateTest, WaitingStopsTheClockAndCountsForTimeAndFrameWaits) {
  struct Case {
    int32_t endFrame;
    int32_t kind;
    int32_t counter;
  } cases[] = {{10, kDemoWaitTime, 3}, {10, kDemoWaitFrame, 3}, {10, kDemoWaitButton, 0}, {0, kDemoWaitTime, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "end " << c.endFrame << " kind " << c.kind);
    kxLoDemoDemoState demo;
    demo.endFrame = c.endFrame;
    demo.waitingFlag = 1;
    demo.waitKind = c.kind;
    for (int i = 0; i < 3; ++i) demo.RunStates();
    EXPECT_EQ(demo.waitCounter, c.counter);
    EXPECT_EQ(demo.clock, 0.0f);
  }
}

TEST_F(DemoStateTest, StartFramesJumpOnlyToAnIndexInTheList) {
  struct Case {
    int32_t index;
    float clock;
  } cases[] = {{2, 60.0f}, {0, 0.0f}, {-1, 7.0f}, {3, 7.0f}, {100, 7.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    kxLoDemoDemoState demo;
    for (int32_t frame : {0, 30, 60}) demo.AddStartFrame(frame);
    demo.clock = 7.0f;
    demo.startFrameIndex = c.index;
    demo.JumpToStartFrame();
    EXPECT_EQ(demo.clock, c.clock);
  }
}

TEST_F(DemoStateTest, EaseCurvesAndTheFinderGivesTheFirstTrackOfAName) {
  struct Case {
    int32_t kind;
    float t, d, value;
  } cases[] = {{1, 0.0f, 0.0f, 1.0f},   {3, 5.0f, 10.0f, 0.0f},
               {-1, 5.0f, 10.0f, 0.0f}, {2, 5.0f, 10.0f, std::sin(3.14159265f / 4.0f)},
               {0, 5.0f, 10.0f, 0.5f},  {0, 15.0f, 10.0f, 1.5f},
               {1, 10.0f, 10.0f, 1.0f}, {0, 3.0f, -1.0f, 1.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(kxDemoEase(c.kind, c.t, c.d), c.value, 1e-6f) << c.kind << " " << c.t << " " << c.d;

  kxLoDemoDemoState demo;
  auto* first = ZOKX_NEW DemoTestTrack();
  auto* second = ZOKX_NEW DemoTestTrack();
  first->nameKey = second->nameKey = NameCrc32String("twin");
  demo.AddListTrack(kDemoListUi1, first);
  demo.AddListTrack(kDemoListUi1, second);
  EXPECT_EQ(demo.FindUiTrack1("twin"), first);
  EXPECT_EQ(demo.FindUiTrack1("other"), nullptr);
  EXPECT_EQ(demo.FindUiTrack2("twin"), nullptr);
}

// The blur track's selector goes to post-effect parameter 16 (the radial
// blur's quality) while the scene-effect curve track holds no effect; an
// effect's curves own it otherwise.
TEST_F(DemoStateTest, TheBlurSelectorReachesThePostEffectsOnlyWhileTheCurvesHoldNoEffect) {
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  const bool ownsStack = post->GetFilterStack() == nullptr;
  if (ownsStack) zokxPostEffectManager::Initialize();
  ASSERT_NE(post->GetFilterStack(), nullptr);
  kxDemoRegisterTrackKind(&kxDemoFcvEffectState::GetKind());
  kxDemoRegisterEffectKinds();
  auto* demo = ZOKX_NEW kxLoDemoDemoState();
  demo->CreateTracks(0);
  SetCurrentDemo(demo);
  auto* blur = dynamic_cast<kxDemoBlurState*>(demo->GetSingle(kxLoDemoDemoState::kBlur));
  auto* curves = dynamic_cast<kxDemoFcvEffectState*>(demo->GetSingle(kxLoDemoDemoState::kFcvEffect));
  EXPECT_NE(blur, nullptr);
  EXPECT_NE(curves, nullptr);
  if (blur != nullptr && curves != nullptr) {
    struct Case {
      const char* name;
      bool effect;
      int32_t quality;
    } const cases[] = {{"no effect: the selector 0 is written", false, 0}, {"an effect: nothing is written", true, 2}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      post->SetParam(kxDemoBlurState::kSelectorParam, 2.0f);
      if (c.effect) curves->effect = ZOKX_NEW kxGameSceneEffect(0);
      blur->ApplySelector();
      EXPECT_EQ(post->GetFilterStack()->GetRadialBlurQuality(), c.quality);
      zokxDestroy(curves->effect);
      curves->effect = nullptr;
    }
  }
  SetCurrentDemo(nullptr);
  zokxDestroy(demo);
  kxDemoUnregisterEffectKinds();
  kxDemoUnregisterTrackKind(&kxDemoFcvEffectState::GetKind());
  if (ownsStack) zokxPostEffectManager::Shutdown();
}

TEST_F(DemoStateTest, WaitSteps) {
  kxLoDemoDemoState demo;
  demo.CreateTracks(0);
  SetCurrentDemo(&demo);
  ASSERT_EQ(demo.GetWaitCount(), 9);
  EXPECT_EQ(demo.GetWait(0), nullptr);
  // Kind 0 and kinds past the table end at once.
  for (int32_t kind : {0, 9, 12, -1}) {
    demo.waitKind = kind;
    EXPECT_EQ(demo.IsWaitEnd(), 1) << kind;
  }
  // A frame wait of 0 ends on its first poll and keeps its target at 0.
  auto* frame = static_cast<kxLoDemoWaitFrame*>(demo.GetWait(kDemoWaitFrame));
  EXPECT_EQ(frame->IsEnd(), 1);
  EXPECT_EQ(frame->targetFrames, 0);
  frame->targetFrames = 3;
  frame->frames = 2;
  EXPECT_EQ(frame->IsEnd(), 0);
  frame->frames = 3;
  EXPECT_EQ(frame->IsEnd(), 1);
  EXPECT_EQ(frame->targetFrames, 0) << "reset when it ends";
  // Tutorial ends at once; the windows never by themselves.
  struct Never {
    int32_t kind;
    int32_t end;
  } polls[] = {{kDemoWaitTutorial, 1}, {kDemoWaitOpenWindow, 0}, {kDemoWaitCloseWindow, 0}, {kDemoWaitTime, 0}};
  for (const Never& p : polls) EXPECT_EQ(demo.GetWait(p.kind)->IsEnd(), p.end) << p.kind;
  // Button or time: a decide press ends this one and every later one.
  auto* either = static_cast<kxLoDemoWaitButtonOrTime*>(demo.GetWait(kDemoWaitButtonOrTime));
  either->targetFrames = 100;
  either->frames = 0;
  EXPECT_EQ(either->IsEnd(), 0);
  g_demoTestDecide = true;
  EXPECT_EQ(either->IsEnd(), 1);
  EXPECT_EQ(demo.buttonSkip, 1);
  g_demoTestDecide = false;
  either->targetFrames = 100;
  EXPECT_EQ(either->IsEnd(), 1) << "a later wait of the same demo ends before any time passed";
  EXPECT_EQ(either->targetFrames, 100) << "ended by the skip, not the time";
  // Without a demo state it still ends on time.
  SetCurrentDemo(nullptr);
  either->frames = 100;
  EXPECT_EQ(either->IsEnd(), 1);
  EXPECT_EQ(either->targetFrames, 0);
  // The hold flag ends a window wait in "WAIT".
  SetCurrentDemo(&demo);
  demo.waitKind = kDemoWaitOpenWindow;
  demo.RequestState(kxLoDemoDemoState::kWait);
  demo.RunStates();
  demo.RunStates();
  EXPECT_EQ(demo.GetState(), kxLoDemoDemoState::kWait);
  demo.holdFlag = 1;
  demo.RunStates();
  demo.RunStates();
  EXPECT_EQ(demo.GetState(), kxLoDemoDemoState::kResume);
}

TEST_F(DemoStateTest, WaitEntriesOfKindOneEndWhenTheCounterPassesP2) {
  kxLoDemoDemoState demo;
  demo.CreateTracks(0);
  SetCurrentDemo(&demo);
  demo.endFrame = 100;
  kxLoDemoWaitEntry entry;
  entry.kind = kDemoWaitTime;
  entry.p1 = 1;
  entry.p2 = 3;
  demo.AddWaitEntry(entry);
  demo.NextWaitEntry();
  int32_t frames = 0;
  while (demo.GetState() != kxLoDemoDemoState::kInit || frames == 0) {
    demo.RunStates();
    ASSERT_LT(++frames, 100);
  }
  EXPECT_GE(demo.clock, 1.0f) << "the wait starts at its start frame";
  EXPECT_EQ(demo.waitCounter, 4) << "ends once the counter is above p2";
  EXPECT_EQ(demo.waitingFlag, 0);
}

// Screen 0 with a camera at the origin looking along +y.
class DemoStickTest : public ::testing::Test {
 protected:
  class Still : public kxCmnCameraOperator {
   public:
    void UpdateCamera() override {}
    void OnChangeEnd() override {}
    void OnLeave() override {}
  };
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(1);
    SetGameScreenManager(&screens_);
  }
  void TearDown() override {
    SetGameScreenManager(nullptr);
    screens_.GetCameraTable(0)->Delete(0);
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  kxCmnCamera* AddCamera() {
    auto* op = ZOKX_NEW Still();
    op->camera.SetLookAt(zokxVector3(0, 0, 0), zokxVector3(0, 10, 0), zokxVector3(0, 0, 1));
    op->camera.fieldOfView = 50.0f;
    screens_.GetCameraTable(0)->Set(0, op);
    return &op->camera;
  }
  kxCmnScreenManager screens_;
};

TEST_F(DemoStickTest, AimCounter) {
  kxLoDemoWaitStick stick;
  // Without a camera the counter stays.
  stick.aimCounter = 7;
  EXPECT_EQ(stick.IsEnd(), 0);
  EXPECT_EQ(stick.aimCounter, 7);
  AddCamera();
  stick.Setup(zokxVector3(0, 10, 0), nullptr);
  EXPECT_EQ(stick.savedFov, 50.0f);
  EXPECT_EQ(stick.aimCounter, 7) << "Setup keeps the counter";
  const double five = 5.0 * 3.14159265358979 / 180.0;
  const zokxVector3 exactlyFive(static_cast<float>(10.0 * std::sin(five)), static_cast<float>(10.0 * std::cos(five)),
                                0.0f);
  const zokxVector3 slightlyIn(static_cast<float>(10.0 * std::sin(five * 0.9)),
                               static_cast<float>(10.0 * std::cos(five * 0.9)), 0.0f);
  struct Case {
    const char* name;
    std::vector<zokxVector3> aims;
    int32_t counter;
    int32_t end;
  } cases[] = {
      {"exactly 5 degrees off counts off", {exactlyFive}, 0, 0},
      {"just inside counts on", {slightlyIn}, 1, 0},
      {"60 on target end it", std::vector<zokxVector3>(60, zokxVector3(0, 20, 0)), 60, 1},
      {"59 do not", std::vector<zokxVector3>(59, zokxVector3(0, 20, 0)), 59, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stick.aimCounter = 0;
    int32_t end = 0;
    for (const zokxVector3& aim : c.aims) {
      stick.targetPoint = aim;
      end = stick.IsEnd();
    }
    EXPECT_EQ(stick.aimCounter, c.counter);
    EXPECT_EQ(end, c.end);
  }
  // Alternating on and off never ends it.
  stick.aimCounter = 0;
  for (int i = 0; i < 400; ++i) {
    stick.targetPoint = i % 2 == 0 ? zokxVector3(0, 20, 0) : zokxVector3(20, 0, 0);
    ASSERT_EQ(stick.IsEnd(), 0) << i;
  }
  EXPECT_LE(stick.aimCounter, 1);
}

TEST_F(DemoStickTest, TheDemoCameraZoomsInWhileTheAimHoldsAndBackOutOtherwise) {
  kxCmnCamera* data = AddCamera();  // 50 degrees, looking along +y
  auto* demo = ZOKX_NEW kxDemoCamera();
  screens_.GetCameraTable(0)->Set(kxDemoCamera::kSlot, demo);
  kxLoDemoWaitStick stick;
  stick.Setup(zokxVector3(0, 20, 0), nullptr);
  struct Case {
    const char* name;
    zokxVector3 aim;
    float current, fovy;
  } const cases[] = {
      {"on target: toward 30", zokxVector3(0, 20, 0), 50.0f, 49.0f},
      {"on target from 40", zokxVector3(0, 20, 0), 40.0f, 39.5f},
      {"off target: back toward the saved 50", zokxVector3(20, 0, 0), 40.0f, 40.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->fieldOfView = c.current;
    stick.targetPoint = c.aim;
    stick.IsEnd();
    EXPECT_FLOAT_EQ(demo->fovy, c.fovy);
  }
  screens_.GetCameraTable(0)->Delete(kxDemoCamera::kSlot);
}

TEST_F(DemoStateTest, TheLoadSlotIsReadyWhenItsListsAreDone) {
  DemoRecordingSound sound;
  kxSndSys::SetInstance(&sound);
  {
    kxLoDemoDemoLoadState fresh;
    EXPECT_EQ(fresh.IsReady(), 1) << "no script, empty lists, sound idle";
    sound.idle = false;
    EXPECT_EQ(fresh.IsReady(), 0);
    sound.idle = true;
    // Without a script Reset and ResetAll keep the lists.
    fresh.filesA.AddWithHeap("data/test/missing_a.tgbin", 0);
    fresh.filesB.AddWithHeap("data/test/missing_b.tgbin", 0);
    fresh.Reset();
    fresh.ResetAll();
    EXPECT_EQ(fresh.filesA.GetCount(), 1u);
    EXPECT_EQ(fresh.filesB.GetCount(), 1u);
    testsupport::TgbinLoadSystem::WaitIdle();
    EXPECT_EQ(fresh.IsReady(), 0) << "a failed filesB file keeps the slot unready";
    fresh.filesB.Clear();
    EXPECT_EQ(fresh.IsReady(), 1) << "a failed filesA file counts as done";
  }
  EXPECT_TRUE(sound.unloads.empty()) << "no prefix, no sheet";
  // A "pm00_" load script loads demo voice sheet 0 into the parameter
  // file's slot; the slot goes with the load state.
  ASSERT_TRUE(load_.Write("data/test/pm00_x.tgbin", testsupport::BuildPartScriptFile({{"load", ""}})));
  files_.AddWithHeap("data/test/pm00_x.tgbin", 0);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/test/pm00_x.tgbin"), 2u);
  sound.sheetSlot = 5;
  {
    kxLoDemoDemoLoadState slot;
    slot.Start("data/test/pm00_x.tgbin", "load");
    EXPECT_EQ(slot.prefix, "pm00");
    ASSERT_EQ(sound.loads.size(), 1u);
    EXPECT_EQ(sound.loads[0].a, 1);
    EXPECT_EQ(sound.loads[0].b, 0);
    EXPECT_EQ(sound.loads[0].c, -1);
  }
  ASSERT_EQ(sound.unloads.size(), 1u);
  EXPECT_EQ(sound.unloads[0].a, 1);
  EXPECT_EQ(sound.unloads[0].b, 5) << "the slot that holds the sheet, not the sheet number";
  kxSndSys::SetInstance(nullptr);
}

// The bytes of a parameter group of the draw environment, compared before
// and after the group's own reset.
template <class T>
bool DemoGroupIsReset(const T& group, void (*reset)()) {
  std::vector<uint8_t> before(sizeof(T));
  std::memcpy(before.data(), &group, sizeof(T));
  reset();
  return std::memcmp(before.data(), &group, sizeof(T)) == 0;
}

TEST_F(DemoStateTest, TeardownPutsTheScreenBack) {
  static kxGameDrawEnv* env = nullptr;
  env = &kxGame::GetDrawEnv();
  const float colour[4] = {1, 0, 0, 1};
  kxLoDemoDemoState* demo = ZOKX_NEW kxLoDemoDemoState();
  demo->CreateTracks(0);
  const char* const names[] = {"DEMO_STAGE",
                               "DEMO_CHARA",
                               "DEMO_ANM",
                               "DEMO_3dObj",
                               "DEMO_EFFECT",
                               "DEMO_PRE ENDSCREEN",
                               "DEMO_CROSS_FADE_CAPTURE",
                               "DEMO_DRAW UI",
                               "DEMO_SCREEN_END_CAPTURE"};
  const int32_t priorities[] = {95, 95, 95, 96, 97, 109, 124, 115, 114};
  for (int i = 0; i < kxLoDemoDemoState::kTaskCount; ++i) {
    ASSERT_NE(demo->GetTask(i), nullptr) << i;
    EXPECT_STREQ(demo->GetTask(i)->GetName(), names[i]);
    EXPECT_EQ(demo->GetTask(i)->GetPriority(), priorities[i]);
  }
  for (int32_t screen = 0; screen < 2; ++screen) {
    env->SetFog(screen, colour, 1, 2, 3);
    env->SetBlurEnabled(screen, 1);
    env->SetDofEnabled(screen, 1);
  }
  env->SetNoiseFilterEnabled(0, 0, 1);
  env->SetNoiseFilter(0, 0, colour);
  env->SetGlareEnabled(0, 0);
  env->SetZRange(0, 2.0f, 3.0f);
  env->SetBrightnessRate(0.25f);
  kxDemoEffectList* savedEffects = kxDemoEffectList::GetInstance();
  kxDemoEffectList effects;
  kxDemoEffectList::SetInstance(&effects);
  effects.AddAnm(ZOKX_NEW kxAdvBaseAnm());
  ASSERT_EQ(effects.GetCount(), 1u);
  zokxDestroy(demo);
  kxDemoEffectList::SetInstance(savedEffects);
  EXPECT_EQ(effects.GetCount(), 0u);
  EXPECT_TRUE(DemoGroupIsReset(env->GetFog(0), [] { env->ResetFog(0); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetFog(1), [] { env->ResetFog(1); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetBlur(0), [] { env->ResetBlur(0); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetBlur(1), [] { env->ResetBlur(1); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetDof(1), [] { env->ResetDof(1); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetParams(0).noiseFilters[0], [] {
    env->ResetNoiseFilter(0, 0);
    env->SetNoiseFilterEnabled(0, 0, 0);
  }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetGlare(0), [] { env->SetGlareEnabled(0, 1); }));
  EXPECT_TRUE(DemoGroupIsReset(env->GetParams(0).zRange, [] { env->ResetZRange(0); }));
  EXPECT_EQ(env->GetBrightnessRate(), 1.0f);
}

TEST_F(DemoStateTest, HostKeysReachTheTrackInOrderWithTheirOwnStrings) {
  LoadScripts({{"demo_keys",
                "kxDemoAddTrack('kxDemoTestState', 'cam')\n"
                "local p = 'data/' .. 'cam' .. '.tgbin'\n"
                "kxDemoAddKey('kxDemoTestState', 'cam', {frame = 0, row = 'MOVECAMERA_BY_COORD', path = p})\n"
                "kxDemoAddKey('kxDemoTestState', 'cam', {frame = 1, row = 'SHOW', path = p .. '2', speed = 2})\n"
                "kxDemoStartTrack('kxDemoTestState', 'cam')\n"
                "p = nil\ncollectgarbage()\n"
                "kxDemoSetClock{endFrame = 10}\n"}});
  kxLoDemoDemoState* demo = StartDemo("demo_keys");
  ASSERT_EQ(demo->GetScript()->GetState(), kxScript::kFinished) << demo->GetScript()->GetLastError().c_str();
  kxScriptManager::Get()->CollectGarbage();
  DemoTestTrack* track = TestTrack(demo, "cam");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->started, 1);
  ASSERT_EQ(track->GetKeyCount(), 2);
  EXPECT_EQ(track->GetKey(1)->GetNumber("speed"), 2.0);
  for (int i = 0; i < 4; ++i) demo->RunStates();
  ASSERT_EQ(track->acted.size(), 2u);
  EXPECT_EQ(track->acted[0].row, 1);
  EXPECT_EQ(track->acted[0].path, "data/cam.tgbin");
  EXPECT_EQ(track->acted[1].row, 2);
  EXPECT_EQ(track->acted[1].frame, 1);
  EXPECT_EQ(track->acted[1].path, "data/cam.tgbin2");
  zokxDestroy(demo);
}

TEST_F(DemoStateTest, BadInputStopsTheScriptInItsFailedState) {
  const char* const bad[] = {
      "kxDemoAddTrack('kxDemoNoSuchState', 'x')",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddKey('kxDemoTestState', 'x', {frame = 0, row = 'FLY'})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddKey('kxDemoTestState', 'x', {row = 'SHOW', colour = 1})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddKey('kxDemoTestState', 'x', {row = 'SHOW', path = 3})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddKey('kxDemoTestState', 'x', {row = 'SHOW', point = {1, 2}})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddKey('kxDemoTestState', 'x', {frame = 2})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoAddTrack('kxDemoTestState', 'x')",
      "kxDemoAddKey('kxDemoTestState', 'nobody', {row = 'SHOW'})",
      "kxDemoAddTrack('kxDemoTestState', 'x')\nkxDemoRequestRow('kxDemoTestState', 'x', 'FLY')",
      "kxDemoWait(9, {})",
      "kxDemoWait(-1)",
      "kxDemoAddWaitEntry{kind = 12}",
      "kxDemoAddStartFrame(0)\nkxDemoSetStartFrame(1)",
      "kxDemoSetClock{endframe = 3}",
      "kxDemoSetClock{endFrame = 'x'}",
      "kxDemoAddLoadFile('filesA', 'data/x.tgbin')",
  };
  std::vector<std::pair<std::string, std::string>> scripts;
  for (size_t i = 0; i < std::size(bad); ++i) scripts.push_back({"demo_bad_" + std::to_string(i), bad[i]});
  LoadScripts(scripts);
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i]);
    kxLoDemoDemoState* demo = StartDemo(("demo_bad_" + std::to_string(i)).c_str());
    EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kFailed);
    for (int f = 0; f < 4; ++f) demo->RunStates();
    EXPECT_EQ(demo->IsFinished(), 0) << "a failed script never finishes";
    zokxDestroy(demo);
  }
}

// The post-effect kind's three instances by name or number, its colour and
// range vectors and its direct fade; a kind of one instance takes no name.
TEST_F(DemoStateTest, PostEffectInstancesAreNamedOneToThreeAndTakeVectors) {
  struct KindsInstalled {
    KindsInstalled() {
      kxDemoRegisterTrackKind(&kxDemoPostEffectState::GetKind());
      kxDemoRegisterTrackKind(&kxDemoScreenFilterState::GetKind());
    }
    ~KindsInstalled() {
      kxDemoUnregisterTrackKind(&kxDemoPostEffectState::GetKind());
      kxDemoUnregisterTrackKind(&kxDemoScreenFilterState::GetKind());
    }
  } installed;
  const char* const bad[] = {
      "kxDemoAddKey('kxDemoPostEffectState', '4', {row = 'INIT'})",
      "kxDemoAddKey('kxDemoPostEffectState', 0, {row = 'INIT'})",
      "kxDemoAddKey('kxDemoPostEffectState', {}, {row = 'INIT'})",
      "kxDemoAddKey('kxDemoPostEffectState', '1', {row = 'RESET', colorFrom = {1, 1, 1}})",
      "kxDemoAddKey('kxDemoPostEffectState', '1', {row = 'SET_Z_RANGE', zRange = {1, 'far'}})",
      "kxDemoAddKey('kxDemoScreenFilterState', '1', {row = 'INIT'})",
  };
  std::vector<std::pair<std::string, std::string>> scripts = {
      {"demo_post",
       "local pe = 'kxDemoPostEffectState'\n"
       "kxDemoAddKey(pe, '1', {frame = 0, row = 'START FADE2', endFrame = 5, colorFrom = {0, 0, 0, 1}, "
       "colorTo = {0, 0, 0, 0}})\n"
       "kxDemoAddKey(pe, nil, {frame = 4, row = 'SET POSZ', z = -90})\n"
       "kxDemoAddKey(pe, 2, {frame = 3, row = 'SET_Z_RANGE', zRange = {10, 2000}})\n"
       "kxDemoRequestRow(pe, '3', 'START FADE', {fadeFrames = 8, startFrame = 2, colorFrom = {1, 0, 0, 1}, "
       "colorTo = {0, 1, 0, 0.5}})\n"
       "kxDemoStartTrack(pe, '1')\n"
       "kxDemoAddKey('kxDemoScreenFilterState', nil, {frame = 1, row = 'INIT_NOIZE', noiseColor = 0xFF000080})\n"
       "kxDemoStartTrack('kxDemoScreenFilterState', nil)\n"
       "kxDemoSetClock{endFrame = 10}\n"}};
  for (size_t i = 0; i < std::size(bad); ++i) scripts.push_back({"demo_post_bad_" + std::to_string(i), bad[i]});
  LoadScripts(scripts);
  kxLoDemoDemoState* demo = StartDemo("demo_post");
  ASSERT_EQ(demo->GetScript()->GetState(), kxScript::kFinished) << demo->GetScript()->GetLastError().c_str();
  auto* first = dynamic_cast<kxDemoPostEffectState*>(demo->GetSingle(kxLoDemoDemoState::kPostEffect1));
  auto* second = dynamic_cast<kxDemoPostEffectState*>(demo->GetSingle(kxLoDemoDemoState::kPostEffect2));
  auto* third = dynamic_cast<kxDemoPostEffectState*>(demo->GetSingle(kxLoDemoDemoState::kPostEffect3));
  ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr) << "the demo made all three";
  EXPECT_TRUE(first != second && second != third);
  ASSERT_EQ(first->GetKeyCount(), 2) << "nil names the first";
  ASSERT_EQ(first->keys.size(), 2u) << "started: its keys converted";
  EXPECT_EQ(first->keys[0]->colorFrom.a, 1.0f);
  EXPECT_EQ(first->keys[1]->z, -90.0f);
  ASSERT_EQ(second->GetKeyCount(), 1);
  EXPECT_EQ(second->GetKey(0)->Find("zRange")->vector[1], 2000.0f);
  EXPECT_EQ(third->fadeFrames, 8) << "the direct fade";
  EXPECT_EQ(third->key.startFrame, 2);
  EXPECT_EQ(third->fadeColorFrom.r, 1.0f);
  EXPECT_EQ(third->key.colorTo.a, 0.5f);
  EXPECT_EQ(third->GetRequestedState(), kxDemoPostEffectState::kStartFade);
  auto* filter = dynamic_cast<kxDemoScreenFilterState*>(demo->GetSingle(kxLoDemoDemoState::kScreenFilter));
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->keys.size(), 1u);
  EXPECT_EQ(filter->keys[0]->noiseColor, 0xFF000080u);
  zokxDestroy(demo);
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i]);
    kxLoDemoDemoState* failed = StartDemo(("demo_post_bad_" + std::to_string(i)).c_str());
    EXPECT_EQ(failed->GetScript()->GetState(), kxScript::kFailed);
    zokxDestroy(failed);
  }
  SetCurrentDemo(nullptr);
}

TEST_F(DemoStateTest, DemoFunctionsFailInALoadScriptAndLoadFunctionsWork) {
  LoadScripts({{"load_bad", "kxDemoSetClock{endFrame = 3}"},
               {"load_good",
                "kxDemoAddLoadFile('filesB', 'data/test/b.tgbin')\n"
                "kxDemoAddLoadFile('uiFilesB', 'data/test/u.tgbin')"},
               {"load_refused", "kxDemoAddLoadFile('filesA', '../outside.tgbin')"},
               {"load_list", "kxDemoAddLoadFile('filesD', 'data/test/b.tgbin')"}});
  struct Case {
    const char* chunk;
    int32_t state;
    uint32_t filesB;
    uint32_t uiFilesB;
  } cases[] = {{"load_bad", kxScript::kFailed, 0, 0},
               {"load_good", kxScript::kFinished, 1, 1},
               {"load_refused", kxScript::kFailed, 0, 0},
               {"load_list", kxScript::kFailed, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    kxLoDemoDemoLoadState slot;
    slot.Start(kScripts, c.chunk);
    EXPECT_EQ(slot.GetScript()->GetState(), c.state);
    EXPECT_EQ(slot.filesB.GetCount(), c.filesB);
    EXPECT_EQ(slot.uiFilesB.GetFileCount(), c.uiFilesB);
    EXPECT_EQ(slot.filesA.GetCount(), 0u);
  }
}

TEST_F(DemoStateTest, KxDemoWaitYieldsUntilTheWaitEnds) {
  LoadScripts({{"demo_wait", "kxDemoSetClock{endFrame = 100}\nkxDemoWait(8, {frames = 5})\nkxDemoSetClock{hold = 1}"}});
  kxLoDemoDemoState* demo = StartDemo("demo_wait");
  EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kSuspended);
  int32_t frames = 0;
  while (demo->GetScript()->GetState() == kxScript::kSuspended) {
    demo->RunStates();
    ASSERT_LT(++frames, 50);
  }
  EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kFinished);
  EXPECT_EQ(frames, 6) << "entered in the first run, five frames waited";
  EXPECT_EQ(demo->holdFlag, 1) << "the script went on after the wait";
  zokxDestroy(demo);
}

TEST_F(DemoStateTest, KeyLimitAndAllDueKeysActInOneFrame) {
  LoadScripts({{"demo_limit",
                "kxDemoAddTrack('kxDemoTestState', 'x')\n"
                "for i = 1, 1024 do kxDemoAddKey('kxDemoTestState', 'x', {frame = 0, row = 'SHOW', name = 'k' .. i}) "
                "end\n"
                "kxDemoSetClock{endFrame = 10}\n"
                "kxDemoAddKey('kxDemoTestState', 'x', {frame = 0, row = 'SHOW'})\n"}});
  kxLoDemoDemoState* demo = StartDemo("demo_limit");
  EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kFailed) << "the 1,025th key";
  DemoTestTrack* track = TestTrack(demo, "x");
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->GetKeyCount(), kxDemoTrackBase::kMaxKeys);
  EXPECT_STREQ(track->GetKey(1023)->GetText("name"), "k1024");
  demo->endFrame = 10;
  demo->RunStates();
  EXPECT_EQ(track->acted.size(), 1024u) << "every due key acts in the first frame";
  zokxDestroy(demo);
}

// The generated "adv_test" scripts over the data folder's files.
class DemoGeneratedTest : public DemoStateTest {
 protected:
  void SetUp() override {
    DemoStateTest::SetUp();
    // The camera, character and scene-effect curve tracks the first demo's
    // keys go to, as the game registers them.
    kxDemoRegisterTrackKind(&kxDemoCameraState::GetKind());
    kxDemoRegisterTrackKind(&kxDemoCharaState::GetKind());
    kxDemoRegisterTrackKind(&kxDemoFcvEffectState::GetKind());
    // The stage, sound, message, title, movie and screen-parameter tracks
    // the scripts fill.
    kxDemoRegisterSceneKinds();
    kxDemoRegisterEffectKinds();
    kxDemoRegisterTrackKind(&kxDemoAnmState::GetKind());
    // The second demo's UI element tracks.
    kxDemoRegisterUiKinds();
    for (const testsupport::GameDataFile& file : testsupport::BuildAdventureScriptFiles())
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles())
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonWidgetFiles({}, {}))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    // The common menu and the part titles entry 1's title card shows.
    for (const testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles())
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    const testsupport::GameDataFile storyText = testsupport::BuildStoryTextFile();
    ASSERT_TRUE(load_.Write(storyText.path, storyText.bytes));
    part_ = testsupport::PartScriptPath(1);
    files_.AddWithHeap(part_.c_str(), 0);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(part_.c_str()), 2u);
  }
  void TearDown() override {
    kxDemoUnregisterTrackKind(&kxDemoCameraState::GetKind());
    kxDemoUnregisterTrackKind(&kxDemoCharaState::GetKind());
    kxDemoUnregisterTrackKind(&kxDemoFcvEffectState::GetKind());
    kxDemoUnregisterSceneKinds();
    kxDemoUnregisterEffectKinds();
    kxDemoUnregisterTrackKind(&kxDemoAnmState::GetKind());
    kxDemoUnregisterUiKinds();
    DemoStateTest::TearDown();
  }
  std::string part_;
};

TEST_F(DemoGeneratedTest, LoadScriptsAddTheAdvTestFileAndTheSlotsGetReady) {
  for (const char* chunk : {"adv_test_load_01", "adv_test_load_02"}) {
    SCOPED_TRACE(chunk);
    kxLoDemoDemoLoadState slot;
    slot.Start(part_.c_str(), chunk);
    EXPECT_EQ(slot.GetScript()->GetState(), kxScript::kFinished) << slot.GetScript()->GetLastError().c_str();
    // Entry 1 also loads the arena it shows; both the post effects'
    // background animation.
    const bool withArena = std::strcmp(chunk, "adv_test_load_01") == 0;
    EXPECT_EQ(slot.filesA.GetCount(), withArena ? 3u : 2u);
    EXPECT_NE(slot.filesA.GetLoadRecord(testsupport::kAdvTestDataPath), nullptr);
    EXPECT_NE(slot.filesA.GetLoadRecord(testsupport::kPtImgBgPath), nullptr);
    if (withArena) {
      EXPECT_NE(slot.filesA.GetLoadRecord(testsupport::kArenaPath), nullptr);
    }
    EXPECT_EQ(slot.prefix, "pt") << "the container's base name up to its first _";
    for (int i = 0; i < 200 && slot.IsReady() == 0; ++i) testsupport::TgbinLoadSystem::WaitIdle();
    EXPECT_EQ(slot.IsReady(), 1);
  }
}

TEST_F(DemoGeneratedTest, TheTestDemosFinishAtTheirEndFrames) {
  struct Case {
    const char* chunk;
    bool decide;
    int32_t waitFrames;
    float endFrame;
  } cases[] = {{"adv_test_demo_01", false, 30, 90.0f},
               {"adv_test_demo_02", false, 45, 60.0f},
               {"adv_test_demo_02", true, 10, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chunk << (c.decide ? " with decide" : ""));
    kxLoDemoDemoState* demo = StartDemo(c.chunk, part_.c_str());
    EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kSuspended) << demo->GetScript()->GetLastError().c_str();
    int32_t frames = 0;
    int32_t waitEnded = -1;
    while (demo->IsFinished() == 0) {
      g_demoTestDecide = c.decide && frames == c.waitFrames;
      demo->RunStates();
      ++frames;
      if (waitEnded < 0 && demo->GetScript()->GetState() == kxScript::kFinished) waitEnded = frames;
      ASSERT_LT(frames, 1000);
    }
    g_demoTestDecide = false;
    // The wait state is entered in the first run and counts its frames from 0.
    EXPECT_EQ(waitEnded, c.waitFrames + 1);
    EXPECT_GE(demo->clock, c.endFrame);
    EXPECT_LT(demo->clock - 0.5f, c.endFrame) << "finished in the frame the clock reached the end";
    EXPECT_EQ(frames, static_cast<int32_t>(c.endFrame * 2.0f));
    zokxDestroy(demo);
  }
}

}  // namespace
