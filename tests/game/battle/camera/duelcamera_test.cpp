#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

#include "animation/zokxanm.h"
#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/camera/duel/kxcameraoperatorduel.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/camera/duel/kxcameraoperatorduelrushspeedcompare.h"
#include "battle/camera/duel/kxcameraoperatorduelsmashed.h"
#include "battle/camera/duel/kxduelcameramath.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayercamera.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxtaskcamerajudge.h"
#include "kernelmanagers.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "battle/camera/kxcameraoperatordirection.h"
#include "cmn/kxcmncamerachangers.h"
#include "effects/zokxview.h"
#include "testfighter.h"

namespace {

// A fighter whose shown switch the camera's partner visibility sets.
class ShownFighter : public testsupport::TestFighter {
 public:
  void SetModelInt(int32_t value, int32_t) override { modelShown = value; }
  float GetBodyHeight() const override { return height; }
  void PlaceAt(const zokxVector3& p) {
    SetPosition(p);
    SetGroundPosition(p);
  }
  int32_t modelShown = -1;
  float height = 100.0f;
};

// A changer whose switch is still under way until the test finishes it.
class SlowChanger : public kxCmnCameraChanger {
 public:
  void Setup() override {}
  void Update() override {}
  bool IsFinished() override { return finished; }
  void OnRemove(uint32_t) override {}
  bool finished = false;
};

bool g_rushWanted = false;
bool RushWanted() { return g_rushWanted; }

class DuelCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    kxGame::Get().owned.duelManager = &duel_;
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    fighters_[0].PlaceAt(zokxVector3(0, 0, 0));
    fighters_[1].PlaceAt(zokxVector3(300, 0, 0));
    kxResetPlayerCameraWords();
    g_rushWanted = false;
    kxCameraJudgeDuel::Requests requests;
    requests.rushCamera = &RushWanted;
    kxCameraJudgeDuel::SetRequests(requests);
    kxTaskCameraJudge::SetJudge(new kxCameraJudgeDuel());
  }
  void TearDown() override {
    kxTaskCameraJudge::ClearJudge();
    kxCameraJudgeDuel::SetRequests(kxCameraJudgeDuel::Requests{});
    kxResetPlayerCameraWords();
    for (int32_t side = 0; side < 2; ++side) {
      duel_.GetSideSlot(side).SetSupport(nullptr);
      duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    }
    kxGame::Get().owned.duelManager = nullptr;
    SetGameScreenManager(nullptr);
    screens_.Destroy();
    testsupport::RemoveKernelManagers();
  }

  kxCmnCameraTable& Table() { return *screens_.GetCameraTable(0); }
  // One camera frame: the judge at 45, the table at 46.
  void Frame() {
    kxTaskCameraJudge::Ctrl();
    Table().Update();
  }
  // A motion camera for a side: an animation with a camera node.
  zokxAnm* GiveMotionCamera(int32_t side, float inTime, float outTime) {
    anms_[side].camera = &anmCameras_[side];
    kxPlayerCameraWords& w = kxGetPlayerCameraWords(side);
    w.cameraAnm = &anms_[side];
    w.anmInTime = inTime;
    w.anmOutTime = outTime;
    return &anms_[side];
  }

  kxCmnScreenManager screens_;
  kxDuelManager duel_;
  ShownFighter fighters_[2];
  zokxAnm anms_[2];
  zokxCamera anmCameras_[2];
};

TEST_F(DuelCameraTest, SetupFillsTheSevenSlotsAndStartsOnTheMainCamera) {
  kxCmnCameraTable& t = Table();
  EXPECT_NE(IsKindOf<kxCameraOperatorDuel>(t.Get(0)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorDuelSmashed>(t.Get(1)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorDuelAnm>(t.Get(2)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorDuelGimmick>(t.Get(3)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorSituationFinish>(t.Get(4)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorDuelRushSpeedCompare>(t.Get(5)), nullptr);
  EXPECT_NE(IsKindOf<kxCameraOperatorDirection>(t.Get(6)), nullptr);
  EXPECT_EQ(t.Get(7), nullptr);
  EXPECT_NE(dynamic_cast<kxCmnCameraChangerCut*>(t.GetChanger(0)), nullptr);
  EXPECT_NE(dynamic_cast<kxCmnCameraChangerCopy*>(t.GetChanger(1)), nullptr);
  Frame();
  EXPECT_EQ(t.current, 0u);
  EXPECT_TRUE(kxIsCameraFree());
}

TEST_F(DuelCameraTest, NothingNewIsChosenWhileASwitchIsUnderWay) {
  auto* slow = new (__FILE__, __LINE__) SlowChanger();
  Table().SetChanger(2, slow);
  Table().activeChanger = 2;
  kxGetPlayerCameraWords(0).smashCamera = 1;
  kxTaskCameraJudge::Ctrl();
  EXPECT_EQ(Table().next, 0u);
  slow->finished = true;
  kxTaskCameraJudge::Ctrl();
  EXPECT_EQ(Table().next, 1u);
  EXPECT_EQ(Table().activeChanger, 1);
}

TEST_F(DuelCameraTest, SmashCameraOnlyForExactlyOneFighter) {
  kxGetPlayerCameraWords(0).smashCamera = 1;
  kxGetPlayerCameraWords(1).smashCamera = 1;
  Frame();
  EXPECT_EQ(Table().current, 0u);
  kxGetPlayerCameraWords(0).smashCamera = 0;
  Frame();
  EXPECT_EQ(Table().current, 1u);
  EXPECT_TRUE(kxIsSmashCamera());
  EXPECT_EQ(static_cast<kxCameraOperatorDuelSmashed*>(Table().Get(1))->GetSmashingSide(), 1);
}

TEST_F(DuelCameraTest, RushCameraWinsOverAMotionCameraByACut) {
  GiveMotionCamera(0, 0.3f, 0.4f);
  g_rushWanted = true;
  kxTaskCameraJudge::Ctrl();
  EXPECT_EQ(Table().next, 5u);
  EXPECT_EQ(Table().activeChanger, 0);
  g_rushWanted = false;
  Table().Update();
  EXPECT_EQ(Table().current, 5u);
  Frame();
  EXPECT_EQ(Table().current, 2u);
  EXPECT_TRUE(kxIsCameraAnimating());
}

TEST_F(DuelCameraTest, BothFightersQualifyingBindFighterOnesMotionCamera) {
  GiveMotionCamera(0, 0.3f, 0.4f);
  zokxAnm* second = GiveMotionCamera(1, 0.6f, 0.7f);
  kxGetPlayerCameraWords(0).cameraTransitionTime = 0.25f;
  Frame();
  ASSERT_EQ(Table().current, 2u);
  auto* anm = static_cast<kxCameraOperatorDuelAnm*>(Table().Get(2));
  EXPECT_EQ(anm->GetAnm(), second);
  EXPECT_FLOAT_EQ(anm->exitTransitionRate, 0.7f);
  // Re-bound in the frame's step as well: still fighter 1's times.
  anm->Rebind();
  EXPECT_EQ(anm->GetAnm(), second);
  EXPECT_FLOAT_EQ(anm->transitionRate, 0.6f);

  // Without motion cameras the judge's question releases the binding.
  kxGetPlayerCameraWords(0).cameraAnm = nullptr;
  kxGetPlayerCameraWords(1).cameraAnm = nullptr;
  Frame();
  EXPECT_EQ(anm->GetAnm(), nullptr);
  EXPECT_EQ(Table().current, 0u);
}

TEST_F(DuelCameraTest, AStoppingSideHasNoMotionCamera) {
  GiveMotionCamera(0, 0.3f, 0.4f);
  duel_.GetTimeStopManager().stopping[0] = 1;
  Frame();
  EXPECT_EQ(Table().current, 0u);
  duel_.GetTimeStopManager().stopping[0] = 0;
}

TEST(DuelCameraEase, ProgressOfTheTiltEntries) {
  struct Case {
    const char* name;
    int32_t entry;
    float distance;
    float s;
  };
  const Case cases[] = {
      {"E0 at 1000", 0, 1000.0f, 0.413f},          {"E1 at 1000", 1, 1000.0f, 0.066f},
      {"E0 at its far end", 0, 1400.0f, 0.9835f},  {"E0 beyond", 0, 3000.0f, 0.9835f},
      {"E0 before its near end", 0, 300.0f, 0.0f}, {"E2 adds nothing", 2, 1000.0f, 0.9835f},
  };
  for (const Case& c : cases) {
    const auto& e = kxCameraOperatorDuel::GetEaseEntry(c.entry);
    EXPECT_NEAR(kxCameraOperatorDuel::Ease(e, c.distance), c.s, 0.0006f) << c.name;
  }
  EXPECT_EQ(kxCameraOperatorDuel::GetEaseEntry(2).vector.LengthSquared(), 0.0f);
  // Tilt at 1400 and beyond: pitch 2.7 + 3 s, roll -2 s - 3 s.
  const float s = kxCameraOperatorDuel::Ease(kxCameraOperatorDuel::GetEaseEntry(0), 1400.0f);
  EXPECT_NEAR(2.7f + 3.0f * s, 5.65f, 0.01f);
  EXPECT_NEAR(-5.0f * s, -4.92f, 0.01f);
}

TEST_F(DuelCameraTest, PartnersInFrontOfTheirFighterAreHidden) {
  ShownFighter bodies[2];
  kxSupportChara supports[2] = {kxSupportChara(&bodies[0]), kxSupportChara(nullptr)};
  duel_.GetSideSlot(0).SetSupport(&supports[0]);
  // The main camera looks along +y from y = -1000: a smaller y is nearer.
  kxCmnCamera& cam = Table().Get(0)->camera;
  cam.SetLookAt(zokxVector3(0, -1000, 0), zokxVector3(0, 0, 0), zokxVector3(0, 0, 1));
  cam.UpdateMatrix();

  struct Case {
    const char* name;
    zokxVector3 opponent;
    zokxVector3 support;
    int32_t shown;
  };
  const Case cases[] = {
      {"10 nearer, far from the opponent", {300, 0, 0}, {-200, -10, 0}, 1},
      {"30 nearer than its fighter", {300, 0, 0}, {-200, -30, 0}, 0},
      {"10 nearer, close to a farther opponent", {300, 50, 0}, {100, -10, 0}, 0},
      {"10 nearer, close to an opponent as near", {300, 0, 0}, {100, -10, 0}, 1},
  };
  for (const Case& c : cases) {
    fighters_[1].PlaceAt(c.opponent);
    bodies[0].PlaceAt(c.support);
    bodies[0].modelShown = -1;
    kxTaskCameraJudge::Ctrl();
    EXPECT_EQ(bodies[0].modelShown, c.shown) << c.name;
  }

  // Any camera but slots 0 and 7 hides every support character.
  bodies[0].PlaceAt({-200, -10, 0});
  Table().current = 6;
  Table().next = 6;
  kxTaskCameraJudge::Ctrl();
  EXPECT_EQ(bodies[0].modelShown, 0);
}

TEST_F(DuelCameraTest, BackToTheMainCameraTakesThePreviousCamerasOutTime) {
  struct Case {
    const char* name;
    uint32_t from;
    float anmOutTime;
    int32_t fighterAction;
    float expected;
  };
  const Case cases[] = {
      {"from the smash camera", 1, 0.0f, 1, 0.1f},
      {"from a motion camera", 2, 0.45f, 1, 0.45f},
      {"from the rush camera", 5, 0.0f, 1, 0.0f},
      {"during a super attack start", 1, 0.0f, 125, 0.0f},
  };
  auto* main = static_cast<kxCameraOperatorDuel*>(Table().Get(0));
  for (const Case& c : cases) {
    fighters_[1].Become(c.fighterAction);
    if (c.from == 2) Table().Get(2)->exitTransitionRate = c.anmOutTime;
    Table().current = c.from;
    Table().Switch(1, 0);
    EXPECT_FLOAT_EQ(main->transitionRate, c.expected) << c.name;
    EXPECT_EQ(main->transitionActive, c.expected > 0.0f ? 1 : 0) << c.name;
  }
  fighters_[1].Become(1);
}

TEST_F(DuelCameraTest, MainCameraFramesBothFightersFromTheSide) {
  Frame();
  const kxCmnCamera* cam = Table().GetCurrent();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 69.0f);
  // Fighters on the x axis: the camera stands on the -y side of their
  // midpoint and looks toward +y.
  EXPECT_LT(cam->eye.y, -100.0f);
  EXPECT_GT(cam->target.y, cam->eye.y);
  EXPECT_NEAR(cam->eye.x, 150.0f, 150.0f);
}

// A scripted round: the fighters walk apart to the far end of the stage,
// close in, jump, sidestep round each other and cross over. Every frame the
// duel manager's axis follows as in the battle and the main camera's view,
// through the view the battle draws with, keeps both fighters' boxes on the
// screen.
TEST_F(DuelCameraTest, MainCameraKeepsBothFightersInsideTheFrameOverARound) {
  struct Key {
    int32_t frame;
    zokxVector3 p0, p1;
  };
  const Key keys[] = {
      {0, {-150, 0, 0}, {150, 0, 0}},   {60, {-600, 0, 0}, {600, 0, 0}},       {90, {-700, 0, 0}, {700, 0, 0}},
      {150, {-60, 0, 0}, {60, 0, 0}},   {165, {-60, 0, 0}, {60, 0, 220}},      {180, {-60, 0, 0}, {60, 0, 0}},
      {220, {-60, 0, 0}, {40, 250, 0}}, {260, {-400, -100, 0}, {300, 300, 0}}, {300, {0, 0, 250}, {60, 0, 0}},
      {330, {250, 0, 0}, {60, 0, 0}},   {390, {900, 100, 0}, {-300, -50, 0}},
  };
  constexpr float kHalfWidth = 50.0f;
  for (ShownFighter& f : fighters_) f.height = 180.0f;
  zokxView view(1);
  for (size_t k = 0; k + 1 < std::size(keys); ++k) {
    for (int32_t frame = keys[k].frame; frame < keys[k + 1].frame; ++frame) {
      const float t = static_cast<float>(frame - keys[k].frame) / static_cast<float>(keys[k + 1].frame - keys[k].frame);
      const zokxVector3 at[2] = {kxduelcamera::Toward(keys[k].p0, keys[k + 1].p0, t),
                                 kxduelcamera::Toward(keys[k].p1, keys[k + 1].p1, t)};
      for (int32_t side = 0; side < 2; ++side) fighters_[side].PlaceAt(at[side]);
      duel_.UpdateCameraFocus(frame == 0);
      Frame();
      const kxCmnCamera* cam = Table().GetCurrent();
      ASSERT_NE(cam, nullptr);
      view.SetCamera(*cam);
      zokxMatrix44 clip;
      zokxMatrix44::Multiply(view.projection, clip, view.view);
      for (int32_t side = 0; side < 2; ++side) {
        for (int32_t corner = 0; corner < 8; ++corner) {
          const zokxVector3 p = kxduelcamera::Add(
              at[side], zokxVector3((corner & 1) ? kHalfWidth : -kHalfWidth, (corner & 2) ? kHalfWidth : -kHalfWidth,
                                    (corner & 4) ? fighters_[side].height : 0.0f));
          zokxVector4 c;
          zokxMatrix44::TransformVector4(clip, c, zokxVector4(p.x, p.y, p.z, 1.0f));
          ASSERT_GT(c.w, 0.0f) << "frame " << frame << " side " << side << " behind the camera";
          EXPECT_LE(std::fabs(c.x / c.w), 1.0f) << "frame " << frame << " side " << side << " corner " << corner;
          EXPECT_LE(std::fabs(c.y / c.w), 1.0f) << "frame " << frame << " side " << side << " corner " << corner;
        }
      }
      if (HasFailure()) return;
    }
  }
}

}  // namespace
