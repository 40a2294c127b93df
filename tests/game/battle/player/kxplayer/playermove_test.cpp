// The fighter's movement: velocity entries, timed motion effects, the
// position step with push-back, stage circle and landing, the jostle of two
// fighters, the pass-through guard, and placement and relations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/kxplayerjostle.h"
#include "battle/player/kxplayermovemanager.h"
#include "characterfixture.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "collisionmanagerfixture.h"
#include "database/kxplayerparam.h"
#include "kxtask.h"
#include "math/kxboundingvolume.h"
#include "stagepolygonbuilder.h"
#include "testfighter.h"
#include "zokxsystem.h"

namespace {

using testsupport::StagePolygonBuilder;

// A fighter with a parameter row, switchable hooks and a log of the motion
// events it passes to its action.
class MoveFighter : public testsupport::TestFighter {
 public:
  MoveFighter() { row.moveSets[0].walkForward = 12; }
  const kxPlayerParamRow* GetCharaParam() const override { return &row; }
  bool CanLand() const override { return canLand; }
  bool IsInHitStop() const override { return hitStop; }
  bool IsMoveStopped() const override { return stopped; }
  void NotifyMotionEvent(int32_t kind, int32_t argument) override {
    heard.push_back(kind);
    kxPlayer::NotifyMotionEvent(kind, argument);
  }
  // A body capsule of `radius` standing at the fighter's position.
  void GiveCapsule(float radius) {
    kxGameObjCapsuleSet& set = GetBodyCapsule();
    set.Setup(1, this);
    auto* capsule = kxNew<BVCapsule>(this, nullptr, nullptr);
    capsule->Register();
    set.AddShape(0, capsule);
    PlaceCapsule(radius);
  }
  void PlaceCapsule(float radius) {
    const zokxVector3& p = GetPositionRef();
    GetBodyCapsule().SetSegment(0, zokxVector3(p.x, p.y, p.z + 20.0f), zokxVector3(p.x, p.y, p.z + 100.0f), radius);
  }

  kxPlayerParamRow row{};
  bool canLand = true;
  bool hitStop = false;
  bool stopped = false;
  std::vector<int32_t> heard;
};

// The engine system at a frame rate, made first and removed last.
struct ScopedSystem {
  explicit ScopedSystem(uint32_t rate) {
    zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(rate);
  }
  ~ScopedSystem() { zokxSystem::Destroy(); }
};

// Two fighters in the game's duel 200 apart on the x axis (side 0 at -100
// facing +x), the duel axis (1, 0, 0), and the battle direction manager.
class MoveDuel {
 public:
  explicit MoveDuel(uint32_t rate = 30) : system_(rate) {
    kxGame::Get().owned.duelManager = &duel_;
    for (int32_t side = 0; side < 2; ++side) {
      f[side] = kxNew<MoveFighter>();
      characters_.Manager().AddCharacter(f[side]);
      f[side]->SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(f[side]);
    }
    f[0]->SetPosition(zokxVector3(-100.0f, 0.0f, 0.0f));
    f[1]->SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
    f[0]->SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
    f[1]->SetDirection(zokxVector3(-1.0f, 0.0f, 0.0f), true);
    duel_.LinkEnemies();
    duel_.ResetSidePoints(false);
    kxBattleDirectionManager::Create();
  }
  ~MoveDuel() {
    kxBattleDirectionManager::Destroy();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(f[side]);
    kxGame::Get().owned.duelManager = nullptr;
  }
  void SetFrame(int32_t n) { duel_.GetTimerManager().allFrames = n; }
  // Side 0's partner is side 1 (its anchor is itself).
  void Partner() {
    f[0]->SetPartnerObjectId(static_cast<int32_t>(f[1]->GetId()));
    f[1]->SetLinkedObject(0, static_cast<int32_t>(f[1]->GetId()));
  }
  kxDuelManager& Duel() { return duel_; }

  MoveFighter* f[2] = {nullptr, nullptr};

 private:
  ScopedSystem system_;
  testsupport::ScopedCollisionManager collision_;
  testsupport::CharacterFixture characters_;
  kxDuelManager duel_;
};

void ExpectVector(const zokxVector3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-4f) << what;
  EXPECT_NEAR(v.y, y, 1e-4f) << what;
  EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

// ---- Velocity entries ----

TEST(PlayerMove, MoveByVectorSpreadsTheOffsetOverItsFrames) {
  struct Case {
    const char* name;
    zokxVector3 offset;
    float vertical;
    uint32_t frames;
    int32_t stopAtEnemy;
    float distance;  // speed x frames
    float perFrameVertical;
    float remaining;
  };
  const Case cases[] = {
      {"zero frames count as one", {30, 0, 0}, 0, 0, 0, 30, 0, 1},
      {"three frames", {30, 0, 0}, 9, 3, 0, 30, 3, 3},
      {"stopAtEnemy stops at the opponent's plane", {300, 0, 0}, 0, 3, 1, 200, 0, 3},
      {"stopAtEnemy short of it is unchanged", {150, 0, 0}, 0, 3, 1, 150, 0, 3},
  };
  for (const Case& c : cases) {
    MoveDuel d;
    MoveFighter& p = *d.f[0];
    p.GetMovement().forwardSpeed = 7.0f;
    const uint32_t frames = c.frames;
    const float remaining = p.MoveByVector(c.offset, &c.vertical, &frames, c.stopAtEnemy, 0, 0, 0);
    const kxMotionEntry& a = p.GetMoveData().m_moveA;
    const float n = c.frames == 0 ? 1.0f : static_cast<float>(c.frames);
    EXPECT_NEAR(a.p0 * n, c.distance, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(a.p1, c.perFrameVertical) << c.name;
    EXPECT_FLOAT_EQ(remaining, c.remaining) << c.name;
    EXPECT_FLOAT_EQ(a.remaining, c.remaining) << c.name;
    ExpectVector(a.dir, 1, 0, 0, c.name);
    // Entry A takes over from the base's forward speed.
    EXPECT_EQ(p.GetMovement().forwardSpeed, 0.0f) << c.name;
    EXPECT_EQ(p.GetGroundState(), c.perFrameVertical > 0 ? kxCharacterBase::kInAir : kxCharacterBase::kStanding)
        << c.name;
  }
}

TEST(PlayerMove, ANearZeroOffsetKeepsTheSubDirectionAndStillRises) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  p.SetSubDirection(zokxVector3(0.0f, 1.0f, 0.0f));
  const float vertical = 30.0f;
  const uint32_t frames = 3;
  p.MoveByVector(zokxVector3(0.0001f, 0.0f, 5.0f), &vertical, &frames, 0, 0, 0, 0);
  const kxMotionEntry& a = p.GetMoveData().m_moveA;
  ExpectVector(p.GetMoveDirection(), 0, 1, 0, "sub-direction");
  ExpectVector(a.dir, 0, 1, 0, "entry direction");
  EXPECT_LT(a.p0, 1e-3f);
  EXPECT_FLOAT_EQ(a.p1, 10.0f);
  EXPECT_EQ(p.GetGroundState(), kxCharacterBase::kInAir);
}

TEST(PlayerMove, AClampTargetBelowGroundIsLiftedBeforeTheStageSweep) {
  MoveDuel d;
  StagePolygonBuilder stage;
  // A wall across the move whose lower edge is above the floor: only a sweep
  // that ends at height 1.0 meets it.
  stage.Wall(zokxVector3(-50.0f, 0.0f, 0.25f), zokxVector3(-1.0f, 0.0f, 0.0f), 500.0f, 200.0f).Install();
  MoveFighter& p = *d.f[0];
  const uint32_t frames = 1;
  const float vertical = 0.0f;
  p.MoveByVector(zokxVector3(100.0f, 0.0f, 0.0f), &vertical, &frames, 0, 0, 0, 1);
  EXPECT_NEAR(p.GetMoveData().m_moveA.p0, 50.0f, 0.01f);
}

TEST(PlayerMove, SnailsHalveTheSpeedAndResetMoveLeavesEntryB) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  EXPECT_FLOAT_EQ(p.GetScaledMoveSpeed(1.0f), 12.0f);
  p.conditions[52] = 1;
  EXPECT_FLOAT_EQ(p.GetScaledMoveSpeed(1.0f), 6.0f);

  const uint32_t frames = 4;
  const float vertical = 0.0f;
  p.MoveByVector(zokxVector3(40.0f, 0.0f, 0.0f), &vertical, &frames, 0, 0, 0, 0);
  p.MoveByVector(zokxVector3(0.0f, 80.0f, 0.0f), &vertical, &frames, 0, 0, 1, 0);
  p.ResetMove();
  EXPECT_EQ(p.GetMoveData().m_moveA.p0, 0.0f);
  EXPECT_EQ(p.GetMoveData().m_moveA.remaining, 0.0f);
  EXPECT_FLOAT_EQ(p.GetMoveData().m_moveB.p0, 20.0f);
  EXPECT_FLOAT_EQ(p.GetMoveData().m_moveB.remaining, 4.0f);
}

TEST(PlayerMove, VelocityEntriesAddToTheIntegrationStep) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  const uint32_t frames = 2;
  const float vertical = 0.0f;
  p.MoveByVector(zokxVector3(20.0f, 0.0f, 0.0f), &vertical, &frames, 0, 0, 0, 0);
  p.MoveByVector(zokxVector3(0.0f, 6.0f, 0.0f), &vertical, &frames, 0, 0, 1, 0);
  p.IntegrateMovement();
  ExpectVector(p.GetMovement().displacement, 10, 3, 0, "both entries");
}

// ---- Timed motion effects ----

TEST(PlayerTimedMotion, HomingReaimsEveryIntervalAt30) {
  struct Case {
    const char* name;
    float interval;
    std::vector<bool> aims;
  };
  const Case cases[] = {
      {"interval 1: every frame", 1, {true, true, true, true, true, true}},
      {"interval 3: every third", 3, {false, false, true, false, false, true}},
  };
  for (const Case& c : cases) {
    MoveDuel d;
    d.Partner();
    MoveFighter& p = *d.f[0];
    d.f[1]->SetPosition(zokxVector3(100.0f, 100.0f, 0.0f));
    kxMotionEntry& h = p.GetMoveData().m_homing;
    h.p2 = 1.0f;
    h.remaining = 100.0f;
    h.duration = c.interval;
    for (size_t i = 0; i < c.aims.size(); ++i) {
      p.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
      ASSERT_EQ(p.UpdateTimedMotion(), 1);
      const bool aimed = p.GetFacingTarget().y > 0.1f;
      EXPECT_EQ(aimed, c.aims[i]) << c.name << " frame " << i;
    }
  }
}

TEST(PlayerTimedMotion, HomingTurnRateAndLimit) {
  struct Case {
    const char* name;
    float rate, limit;
    bool previousTurns;
  };
  const Case cases[] = {
      {"rate 1.0 turns the previous direction too", 1.0f, 0.0f, true},
      {"rate 0.5 swings only the direction", 0.5f, 0.0f, false},
  };
  for (const Case& c : cases) {
    MoveDuel d;
    d.Partner();
    MoveFighter& p = *d.f[0];
    // The partner 45 degrees to the left.
    d.f[1]->SetPosition(zokxVector3(100.0f, 200.0f, 0.0f));
    kxMotionEntry& h = p.GetMoveData().m_homing;
    h.p2 = c.rate;
    h.p3 = c.limit;
    h.remaining = 10.0f;
    h.duration = 1.0f;
    p.UpdateTimedMotion();
    const float k = std::sqrt(0.5f);
    if (c.previousTurns) {
      // A limit of 0 never limits: the whole 45 degrees.
      ExpectVector(p.GetFacingTarget(), k, k, 0, c.name);
      ExpectVector(p.GetFacingShown(), k, k, 0, c.name);
    } else {
      zokxVector3 half(1.0f + (k - 1.0f) * 0.5f, k * 0.5f, 0.0f);
      half.Normalize();
      ExpectVector(p.GetFacingTarget(), half.x, half.y, 0, c.name);
      ExpectVector(p.GetFacingShown(), 1, 0, 0, c.name);
    }
    ExpectVector(p.GetMoveDirection(), p.GetFacingShown().x, p.GetFacingShown().y, 0, c.name);
  }
}

TEST(PlayerTimedMotion, AnApproachWithTheOpponentBehindRunsAt15Percent) {
  struct Case {
    const char* name;
    float facing;
    float speed;
  };
  // Opponent 200 ahead: a quarter of the distance is 50, capped at 20.
  const Case cases[] = {{"ahead: capped at the maximum", 1.0f, 20.0f}, {"behind: 15 %", -1.0f, 3.0f}};
  for (const Case& c : cases) {
    MoveDuel d;
    MoveFighter& p = *d.f[0];
    p.SetDirection(zokxVector3(c.facing, 0.0f, 0.0f), true);
    kxMotionEntry& e = p.GetMoveData().m_fwdVelocityInterp;
    e.p0 = 20.0f;
    e.p1 = 0.25f;
    e.remaining = 5.0f;
    p.UpdateTimedMotion();
    EXPECT_FLOAT_EQ(p.GetMovement().forwardSpeed, c.speed) << c.name;
    EXPECT_FLOAT_EQ(e.remaining, 4.0f) << c.name;
  }
}

TEST(PlayerTimedMotion, ScaleStaysAtLeastOneAndWobblesThreePeriods) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  kxMotionEntry& s = p.GetMoveData().m_scaleChange;
  // Start and target below 1.0: never below 1.0.
  s.p0 = 0.5f;
  s.p1 = 0.2f;
  s.remaining = s.duration = 12.0f;
  for (int32_t i = 0; i < 12; ++i) {
    p.UpdateTimedMotion();
    EXPECT_GE(p.GetModelScale(), 1.0f) << i;
  }
  // Start and target 2: the wobble's three peaks of +1 at 90, 450 and 810
  // degrees, its troughs at 270, 630 and 990.
  s.p0 = s.p1 = 2.0f;
  s.remaining = s.duration = 12.0f;
  std::vector<int32_t> peaks, troughs;
  for (int32_t i = 1; i <= 12; ++i) {
    p.UpdateTimedMotion();
    if (std::fabs(p.GetModelScale() - 3.0f) < 1e-3f) peaks.push_back(i);
    if (std::fabs(p.GetModelScale() - 1.0f) < 1e-3f) troughs.push_back(i);
  }
  EXPECT_EQ(peaks, (std::vector<int32_t>{1, 5, 9}));
  EXPECT_EQ(troughs, (std::vector<int32_t>{3, 7, 11}));
}

TEST(PlayerTimedMotion, HitStopFreezesTheEntries) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  kxMoveData& m = p.GetMoveData();
  m.m_fwdVelocity.p0 = 8.0f;
  m.m_fwdVelocity.remaining = 3.0f;
  m.m_moveA.remaining = 3.0f;
  m.m_moveA.p0 = 4.0f;
  p.hitStop = true;
  EXPECT_EQ(p.UpdateTimedMotion(), 0);
  EXPECT_EQ(m.m_fwdVelocity.remaining, 3.0f);
  EXPECT_EQ(m.m_moveA.remaining, 3.0f);
  EXPECT_EQ(p.GetMovement().forwardSpeed, 0.0f);
  p.hitStop = false;
  EXPECT_EQ(p.UpdateTimedMotion(), 1);
  EXPECT_EQ(m.m_fwdVelocity.remaining, 2.0f);
  EXPECT_EQ(p.GetMovement().forwardSpeed, 8.0f);
  // A velocity entry that runs out stops.
  p.UpdateTimedMotion();
  p.UpdateTimedMotion();
  EXPECT_EQ(m.m_moveA.p0, 0.0f);
}

// ---- Push-back ----

TEST(PlayerPushBack, DurationsAt30) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  // Duration 1 applies whole at once, and nothing after.
  p.SetKnockback(10.0f, 5.0f, 1);
  EXPECT_FLOAT_EQ(p.StepKnockback(), 15.0f);
  EXPECT_EQ(p.GetKnockback().currentT, 0.0f);
  EXPECT_EQ(p.GetKnockback().currentF, 0.0f);
  EXPECT_EQ(p.StepKnockback(), 0.0f);

  // Duration 10: nothing on the first frame, then the rest over nine,
  // leaving 0.1^3.320117 of it.
  p.SetKnockback(10.0f, 0.0f, 10);
  EXPECT_FLOAT_EQ(p.StepKnockback(), 0.0f);
  float sum = 0.0f;
  for (int32_t i = 0; i < 9; ++i) sum += p.StepKnockback();
  EXPECT_NEAR(sum, 10.0f * (1.0f - std::pow(0.1f, 3.320117f)), 1e-4f);
  EXPECT_EQ(p.GetKnockback().remaining, 0);
}

TEST(PlayerPushBack, AtAWallTheTPartPassesToThePartner) {
  MoveDuel d;
  d.Partner();
  MoveFighter& p = *d.f[0];
  p.SetKnockback(8.0f, 4.0f, 5);
  p.AddSupportKnockback(6.0f, 0.0f, 5);
  p.StepKnockback();
  const float t = p.GetKnockback().currentT;
  const float f = p.GetKnockback().currentF;
  ASSERT_GT(t, 0.0f);
  p.OnWallContact();
  EXPECT_EQ(p.heard, (std::vector<int32_t>{10}));
  const kxKnockback& partner = d.f[1]->GetKnockback();
  EXPECT_FLOAT_EQ(partner.startT, t);
  EXPECT_EQ(partner.startF, 0.0f);
  EXPECT_EQ(partner.duration, 10);
  EXPECT_EQ(p.GetKnockback().startT, 0.0f);
  EXPECT_FLOAT_EQ(p.GetKnockback().startF, f);
  EXPECT_EQ(p.GetKnockback().remaining, 4);
  // The support character's push never moves over.
  EXPECT_FLOAT_EQ(p.GetSupportKnockback().startT, 6.0f);
}

TEST(PlayerPushBack, APositivePushMovesTheFighterBackAlongTheDuelAxis) {
  MoveDuel d;
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 2000.0f).Install();
  MoveFighter& p = *d.f[0];
  p.SetKnockback(10.0f, 0.0f, 1);
  p.UpdatePosition();
  ExpectVector(p.GetPositionRef(), -110, 0, 0, "facing +x: pushed to -x");
}

// ---- The position step ----

TEST(PlayerPosition, TheStageCircle) {
  struct Case {
    const char* name;
    float x;
    int32_t action;
    float expectedX;
  };
  const Case cases[] = {
      {"650 stays", 650.0f, kPlActNone, 650.0f},
      {"650.01 goes to 649", 650.01f, kPlActNone, 649.0f},
      {"thrown: exempt", 650.01f, 18, 650.01f},
      {"locked: exempt", 650.01f, 38, 650.01f},
      {"cinematic follower: exempt", 650.01f, 126, 650.01f},
      {"support entry: exempt", 650.01f, 157, 650.01f},
      {"support leave: exempt", 650.01f, 160, 650.01f},
  };
  for (const Case& c : cases) {
    MoveDuel d;
    StagePolygonBuilder stage;
    // The centre is the midpoint of the start points, 10 above the floor.
    stage.Floor(0.0f, 2000.0f).Start(0, zokxVector3(-300.0f, 0.0f, 10.0f)).Start(1, zokxVector3(300.0f, 0.0f, 10.0f));
    stage.Install();
    MoveFighter& p = *d.f[0];
    if (c.action != kPlActNone) p.Become(c.action);
    ASSERT_EQ(p.GetActionManager().GetCurrentId(), c.action) << c.name;
    p.SetPosition(zokxVector3(c.x, 0.0f, 0.0f));
    p.UpdatePosition();
    EXPECT_NEAR(p.GetPositionRef().x, c.expectedX, 1e-3f) << c.name;
    if (c.expectedX == 649.0f) {
      // Put back with Z = the fighter's Z + the centre's Z.
      EXPECT_NEAR(p.GetMovement().displacement.z, 10.0f, 1e-4f) << c.name;
    }
  }
}

TEST(PlayerPosition, WithoutFloorAFighterReturnsToItsLastGroundPoint) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  p.SetGroundPosition(zokxVector3(5.0f, 6.0f, 0.0f));
  p.SetPosition(zokxVector3(-100.0f, 0.0f, 20.0f));
  p.UpdatePosition();
  ExpectVector(p.GetPositionRef(), 5, 6, 20, "back over the last ground point");
  EXPECT_EQ(p.GetGroundState(), kxCharacterBase::kInAir);
}

TEST(PlayerPosition, Landing) {
  struct Case {
    const char* name;
    uint32_t rate;
    int32_t frame;
    int32_t state;
    float height;
    float rise;
    float verticalSpeed;
    int32_t action;
    int32_t expected;
  };
  const int32_t air = kxCharacterBase::kInAir, landed = kxCharacterBase::kLanded, standing = kxCharacterBase::kStanding;
  const Case cases[] = {
      {"in the air within 5 lands", 30, 0, air, 4.0f, 0.0f, -5.0f, kPlActNut, landed},
      {"in the air 6 above stays", 30, 0, air, 6.0f, 0.0f, -5.0f, kPlActNut, air},
      {"grounded 49 above stays", 30, 0, standing, 49.0f, 0.0f, 0.0f, kPlActNut, standing},
      {"grounded 51 above leaves", 30, 0, standing, 51.0f, 0.0f, 0.0f, kPlActNut, air},
      {"landed becomes standing", 30, 0, landed, 0.0f, 0.0f, 0.0f, kPlActNut, standing},
      {"rising over 1.0 never touches", 30, 0, standing, 0.0f, 1.5f, 0.0f, kPlActNut, air},
      {"rising jump's first frame", 30, 0, air, 2.0f, 0.0f, 5.0f, kPlActJmp, air},
      {"at 60 an even frame keeps the state", 60, 2, air, 2.0f, 0.0f, -5.0f, kPlActNut, air},
      {"at 60 an odd frame lands", 60, 3, air, 2.0f, 0.0f, -5.0f, kPlActNut, landed},
  };
  for (const Case& c : cases) {
    MoveDuel d(c.rate);
    d.SetFrame(c.frame);
    StagePolygonBuilder stage;
    stage.Floor(0.0f, 2000.0f).Install();
    MoveFighter& p = *d.f[0];
    if (c.action != kPlActNut) p.Become(c.action);
    p.SetGroundState(c.state);
    p.SetPosition(zokxVector3(-100.0f, 0.0f, c.height - c.rise));
    p.GetMovement().displacement.Set(0.0f, 0.0f, c.rise);
    p.GetMovement().verticalSpeed = c.verticalSpeed;
    p.UpdatePosition();
    EXPECT_EQ(p.GetGroundState(), c.expected) << c.name;
    if (c.expected == landed) {
      EXPECT_FLOAT_EQ(p.GetLandingSpeed(), c.verticalSpeed) << c.name;
      EXPECT_EQ(p.GetMovement().verticalSpeed, 0.0f) << c.name;
      EXPECT_NEAR(p.GetPositionRef().z, 0.0f, 1e-3f) << c.name;
      EXPECT_EQ(p.heard, (std::vector<int32_t>{9})) << c.name;
    }
  }
}

// ---- Jostling ----

struct JostleCase {
  const char* name;
  float xa, xb;   // positions on the axis
  float ra, rb;   // push radii
  float va, vb;   // movement along the axis
  float facingA;  // x of A's heading
  bool stoppedB;
  float expectA, expectB;
};

TEST(PlayerJostle, JostlePlayers) {
  const float third = 10.0f / 3.0f;
  const JostleCase cases[] = {
      // Coincident centres: no push direction, only the opposed movement.
      {"coincident centres", 0, 0, 15, 15, 5, -3, 1, false, 7, -1},
      {"equal speeds each lose overlap / k", -10, 10, 15, 15, 5, -5, 1, false, 5 - third, -5 + third},
      {"a stopped fighter stays", -10, 10, 15, 15, 5, -5, 1, true, 5 - third, -5},
      {"deep overlap facing away swaps", -1, 1, 10, 15, 0, 0, -1, false, 23.0f / 3.0f, -23.0f / 3.0f},
      {"deep overlap facing the other keeps", -1, 1, 10, 15, 0, 0, 1, false, -23.0f / 3.0f, 23.0f / 3.0f},
  };
  for (const JostleCase& c : cases) {
    MoveDuel d;
    MoveFighter& a = *d.f[0];
    MoveFighter& b = *d.f[1];
    a.SetPosition(zokxVector3(c.xa, 0.0f, 0.0f));
    b.SetPosition(zokxVector3(c.xb, 0.0f, 0.0f));
    a.GiveCapsule(c.ra);
    b.GiveCapsule(c.rb);
    a.SetDirection(zokxVector3(c.facingA, 0.0f, 0.0f), true);
    b.stopped = c.stoppedB;
    a.GetMovement().displacement.Set(c.va, 3.0f, 2.0f);
    b.GetMovement().displacement.Set(c.vb, -4.0f, 0.0f);
    // Side 1's call does nothing.
    JostlePlayers(&b, &a);
    EXPECT_EQ(a.GetMovement().displacement.y, 3.0f) << c.name;
    JostlePlayers(&a, &b);
    // The cross-axis movement is removed; the vertical stays.
    ExpectVector(a.GetMovement().displacement, c.expectA, 0, 2, c.name);
    ExpectVector(b.GetMovement().displacement, c.expectB, 0, 0, c.name);
  }
}

TEST(PlayerJostle, JostleBodyCarriesAFighterAheadOfTheBody) {
  MoveDuel d;
  MoveFighter& a = *d.f[0];
  MoveFighter& b = *d.f[1];
  a.SetPosition(zokxVector3(20.0f, 0.0f, 0.0f));
  b.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  a.GiveCapsule(15.0f);
  b.GiveCapsule(15.0f);
  // A walks back into B, which moves toward it: A is carried along and
  // pushed out by overlap / 3.
  a.GetMovement().displacement.Set(-4.0f, 0.0f, 1.0f);
  b.GetMovement().displacement.Set(6.0f, 0.0f, 0.0f);
  JostleBody(&a, &b);
  ExpectVector(a.GetMovement().displacement, 6.0f + 10.0f / 3.0f, 0, 1, "carried and pushed");
  ExpectVector(b.GetMovement().displacement, 6, 0, 0, "B unchanged");
}

// ---- The pass-through guard ----

TEST(PlayerMoveManager, TheTunnelCheck) {
  struct Case {
    const char* name;
    uint32_t rate;
    int32_t frame;
    float xa, xb, va, vb;
    int32_t tunnelA, tunnelB;
    int32_t airA;
    int32_t capsuleB;
    float expectA, expectB;
  };
  const Case cases[] = {
      {"30 apart at 10 each: t 0.5", 30, 0, -15, 15, 10, -10, 1, 1, 0, 1, 5, -5},
      {"at 60 on an even frame: t 0.25", 60, 2, -15, 15, 10, -10, 1, 1, 0, 1, 2.5f, -2.5f},
      {"at 60 on an odd frame: t 0.5", 60, 3, -15, 15, 10, -10, 1, 1, 0, 1, 5, -5},
      {"backing away keeps the move", 30, 0, -15, 15, -2, -20, 1, 1, 0, 1, -2, -20 * (5.0f / 9.0f)},
      {"15 apart with both checks reverses", 30, 0, -7.5f, 7.5f, 10, -10, 1, 1, 0, 1, -2.5f, 2.5f},
      {"15 apart, A's check clear", 30, 0, -7.5f, 7.5f, 10, -10, 0, 1, 0, 1, 10, -10},
      {"15 apart, B's check clear", 30, 0, -7.5f, 7.5f, 10, -10, 1, 0, 0, 1, 10, -10},
      {"in the air: nothing", 30, 0, -15, 15, 10, -10, 1, 1, 1, 1, 10, -10},
      {"capsule off: nothing", 30, 0, -15, 15, 10, -10, 1, 1, 0, 0, 10, -10},
      {"contact after the step: nothing", 30, 0, -60, 60, 10, -10, 1, 1, 0, 1, 10, -10},
  };
  SetSphereContactTimeQuery([] { return kxGame::BothPlayersReady() && kxGame::IsEvenDuelFrame(); });
  for (const Case& c : cases) {
    MoveDuel d(c.rate);
    d.SetFrame(c.frame);
    MoveFighter& a = *d.f[0];
    MoveFighter& b = *d.f[1];
    a.SetPosition(zokxVector3(c.xa, 0.0f, 0.0f));
    b.SetPosition(zokxVector3(c.xb, 0.0f, 0.0f));
    a.SetTunnelCheck(c.tunnelA);
    b.SetTunnelCheck(c.tunnelB);
    if (c.airA != 0) a.SetGroundState(kxCharacterBase::kInAir);
    b.SetBodyCapsuleEnabled(c.capsuleB);
    a.GetMovement().displacement.Set(c.va, 0.0f, 3.0f);
    b.GetMovement().displacement.Set(c.vb, 0.0f, 3.0f);
    kxPlayerMoveManager::GetInstance().PreCollisionCheck();
    EXPECT_NEAR(a.GetMovement().displacement.x, c.expectA, 1e-4f) << c.name;
    EXPECT_NEAR(b.GetMovement().displacement.x, c.expectB, 1e-4f) << c.name;
    // z never changes (both rise alike, so the sweep's time is that of the
    // floor plane).
    EXPECT_EQ(a.GetMovement().displacement.z, 3.0f) << c.name;
    EXPECT_EQ(b.GetMovement().displacement.z, 3.0f) << c.name;
  }
  SetSphereContactTimeQuery(nullptr);
}

TEST(PlayerMoveManager, TheTaskIsMadeOnceAndDeleted) {
  kxPlayerMoveManager& m = kxPlayerMoveManager::GetInstance();
  m.CreateTask();
  kxTask* task = m.GetTask();
  ASSERT_NE(task, nullptr);
  EXPECT_STREQ(task->GetName(), "kxPlayerMoveManager::PreCollisionCheck");
  EXPECT_EQ(task->GetPriority(), 25);
  m.CreateTask();
  EXPECT_EQ(m.GetTask(), task);
  m.DestroyTask();
  EXPECT_EQ(m.GetTask(), nullptr);
}

// ---- Placement and relations ----

TEST(PlayerRelations, WarpSetsThePositionAndTheSavedPlacements) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  const zokxVector3 to(200.0f, 0.0f, 0.0f);  // 300 away
  p.Warp(to, zokxVector3(0.0f, 1.0f, 0.0f));
  ExpectVector(p.GetPositionRef(), 200, 0, 0, "position");
  ExpectVector(p.GetStoredPosition(), 200, 0, 0, "stored position");
  for (int32_t i = 0; i < 2; ++i) {
    ExpectVector(p.GetSnapshot(i).position, 200, 0, 0, "saved position");
    ExpectVector(p.GetSnapshot(i).vectors[0], 200, 0, 0, "saved block");
    ExpectVector(p.GetSnapshot(i).vectors[2], 0, 1, 0, "saved direction");
  }
  ExpectVector(p.GetFacingShown(), 0, 1, 0, "previous direction");
}

TEST(PlayerRelations, DirectionsOnTheDuelAxis) {
  {
    MoveDuel d;
    MoveFighter& p = *d.f[0];
    p.SetDirectionOnDuelAxis(0, 1, 1);
    ExpectVector(p.GetFacingTarget(), -1, 0, 0, "direction");
    ExpectVector(p.GetFacingShown(), -1, 0, 0, "previous direction");
    ExpectVector(p.GetMoveDirection(), 1, 0, 0, "sub-direction");
  }
  testsupport::CharacterFixture characters;
  MoveFighter alone;
  alone.SetDirection(zokxVector3(0.0f, 1.0f, 0.0f), true);
  alone.SetDirectionOnDuelAxis(1, 0, 1);
  ExpectVector(alone.GetFacingTarget(), 0, 1, 0, "without a duel nothing changes");
}

TEST(PlayerRelations, PartnerAndOpponent) {
  MoveDuel d;
  d.Partner();
  MoveFighter& p = *d.f[0];
  EXPECT_EQ(p.GetLinkedPlayer(), d.f[1]);
  d.f[1]->SetPosition(zokxVector3(-100.0f, 0.05f, 0.0f));
  zokxVector3 out(7.0f, 7.0f, 7.0f);
  EXPECT_FALSE(p.GetPartnerDirection(out));
  ExpectVector(out, 7, 7, 7, "untouched");
  p.TurnToPartner(1);
  ExpectVector(p.GetFacingTarget(), 1, 0, 0, "kept");

  MoveFighter unset;
  EXPECT_EQ(unset.GetSide(), -1);
  EXPECT_EQ(unset.GetEnemy(), d.f[0]);
  EXPECT_EQ(kxOtherSide(0), 1);
  EXPECT_EQ(kxOtherSide(1), 0);
  EXPECT_EQ(kxOtherSide(2), -1);
  EXPECT_EQ(kxOtherSide(-1), -1);
}

TEST(PlayerRelations, ThePointInTheLane) {
  MoveDuel d;
  MoveFighter& p = *d.f[0];
  int32_t front = 0, back = 0, sideA = 0, sideB = 0, inLane = 0, withinB = 0, withinA = 0, beside = 0;
  p.ClassifyPointInLane(zokxVector3(0.0f, 0.0f, 0.0f), 150.0f, 200.0f, 50.0f, &front, &back, &sideA, &sideB, &inLane,
                        &withinB, &withinA, &beside);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(inLane, 1);
  EXPECT_EQ(withinA, 1);
  EXPECT_EQ(withinB, 0);
  EXPECT_EQ(beside, 0);
  EXPECT_EQ(sideA + sideB, 1);
}

TEST(PlayerRelations, ActionCountsGoToTheSideRecord) {
  MoveDuel d;
  d.f[1]->CountAction(4);
  d.f[1]->CountAction(4);
  d.f[1]->CountAction(18);  // outside the record: nothing
  EXPECT_EQ(d.Duel().GetSideCounters(1)[4], 2);
  EXPECT_EQ(d.Duel().GetSideCounters(0)[4], 0);
}

}  // namespace
