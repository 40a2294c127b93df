#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "characterfixture.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxspheresweep.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "stagepolygonbuilder.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::RecordingCharacter;
using testsupport::StagePolygonBuilder;

// At 30 frames per second without a duel every step is one whole time step.
TEST(CharacterMove, FrictionActsBeforeTheStepIsTaken) {
  struct Case {
    const char* name;
    int32_t groundState;
    int32_t auxFlagA;
    float override;
    float speed;
    float expected;
  };
  const Case cases[] = {
      {"standing: factor 0.35", kxCharacterBase::kStanding, 0, -1.0f, 10.0f, 6.5f},
      {"a crawl stops", kxCharacterBase::kStanding, 0, -1.0f, 0.009f, 0.0f},
      {"override 0 keeps the speed", kxCharacterBase::kStanding, 0, 0.0f, 10.0f, 10.0f},
      {"override 0.5", kxCharacterBase::kStanding, 0, 0.5f, 10.0f, 5.0f},
      {"flag A on the ground: none", kxCharacterBase::kStanding, 1, -1.0f, 10.0f, 10.0f},
      {"in the air: none", kxCharacterBase::kInAir, 0, -1.0f, -4.0f, -4.0f},
  };
  CharacterFixture fixture;
  for (const Case& k : cases) {
    RecordingCharacter* c = fixture.Make();
    c->SetGroundState(k.groundState);
    c->auxA = k.auxFlagA;
    c->SetFrictionOverride(k.override);
    c->GetMovement().forwardSpeed = k.speed;
    c->IntegrateMovement();
    EXPECT_FLOAT_EQ(c->GetForwardSpeed(), k.expected) << k.name;
    EXPECT_FLOAT_EQ(c->GetMovement().displacement.x, k.expected) << k.name;
    EXPECT_EQ(c->GetFrictionOverride(), -1.0f) << k.name;
  }
}

TEST(CharacterMove, GravityBendsTheStepAndTheSpeedStopsAtItsFloor) {
  struct Case {
    const char* name;
    float verticalSpeed, impulse, rise, nextSpeed;
  };
  const Case cases[] = {
      {"rising", 10.0f, 0.0f, 9.5f, 9.0f},
      {"falling stops at the lowest speed", -19.5f, 0.0f, -20.0f, -20.0f},
      {"impulse joins the speed first", 4.0f, 6.0f, 9.5f, 9.0f},
  };
  CharacterFixture fixture;
  for (const Case& k : cases) {
    RecordingCharacter* c = fixture.Make();
    c->SetGroundState(kxCharacterBase::kInAir);
    kxMoveRecord& m = c->GetMovement();
    m.verticalSpeed = k.verticalSpeed;
    m.verticalImpulse = k.impulse;
    m.gravity = 1.0f;
    m.lowestVerticalSpeed = -20.0f;
    c->IntegrateMovement();
    EXPECT_FLOAT_EQ(m.displacement.z, k.rise) << k.name;
    EXPECT_FLOAT_EQ(m.verticalSpeed, k.nextSpeed) << k.name;
    EXPECT_EQ(m.verticalImpulse, 0.0f) << k.name;
  }
}

TEST(CharacterMove, ForcedMoveJoinsTheStep) {
  CharacterFixture fixture;
  // On the ground the move loses its upward part and turns the character.
  RecordingCharacter* c = fixture.Make();
  kxForcedMove& f = c->GetForcedMove();
  f.active = 1;
  f.direction.Set(0, 3, 4);
  f.speed = 2.0f;
  f.facing.Set(0, -1, 0);
  f.facingAtOnce = 1;
  c->IntegrateMovement();
  EXPECT_FLOAT_EQ(c->GetMovement().displacement.y, 6.0f);
  EXPECT_NEAR(c->GetMovement().displacement.z, 0.0f, 1e-5f);
  EXPECT_EQ(c->GetFacingShown().y, -1.0f);
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kStanding);
  // Leaving the ground keeps it whole and lifts the character off.
  f.stayOnGround = 0;
  c->IntegrateMovement();
  EXPECT_FLOAT_EQ(c->GetMovement().displacement.z, 8.0f);
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kInAir);
  // The landing step ends it.
  c->MoveAndLand();
  EXPECT_EQ(c->GetForcedMove().active, 0);
}

TEST(CharacterMove, SweepSlidesAlongWhatItMeets) {
  struct Case {
    const char* name;
    zokxVector3 motion;
    zokxVector3 expected;
    bool met;
  };
  // A wall facing -x at x = 15: a sphere of radius 10 from the origin meets
  // it half-way along a move of 10.
  const Case cases[] = {
      {"straight in stops 1 short", {10, 0, 0}, {4, 0, 0}, true},
      {"parallel is unchanged", {0, 10, 0}, {0, 10, 0}, false},
      {"short of the wall", {4, 0, 0}, {4, 0, 0}, false},
      {"at an angle keeps the sideways part", {10, 10, 0}, {4, 10, 0}, true},
  };
  StagePolygonBuilder stage;
  stage.Wall(zokxVector3(15, 0, -100), zokxVector3(-1, 0, 0), 500, 200).Install();
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  for (const Case& k : cases) {
    zokxVector3 out;
    kxStageContact contact;
    const bool met = c->SweepMove(&out, &contact, kxSweepSphere{k.motion, {0, 0, 0}, 10.0f}, false,
                                  kxCharacterBase::kWallMask, nullptr);
    EXPECT_EQ(met, k.met) << k.name;
    EXPECT_NEAR(out.x, k.expected.x, 1e-3f) << k.name;
    EXPECT_NEAR(out.y, k.expected.y, 1e-3f) << k.name;
    EXPECT_NEAR(out.z, k.expected.z, 1e-3f) << k.name;
    if (met) {
      EXPECT_EQ(contact.attribute & StagePolygonBuilder::kWall, StagePolygonBuilder::kWall) << k.name;
    }
  }
}

TEST(CharacterMove, CornerHoldsTheCharacterAndRemembersItsSide) {
  StagePolygonBuilder stage;
  // A corner at (100, 100) closing the +x and +y sides, on a floor.
  stage.Floor(0, 1000).Corner(zokxVector3(100, 100, -50), zokxVector3(-1, 0, 0), zokxVector3(0, -1, 0), 400, 300);
  stage.Install();
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetPosition(zokxVector3(60, 50, 0));
  for (int32_t step = 0; step < 30; ++step) {
    c->GetMovement().displacement.Set(8, 6, 0);
    c->MoveAndLand();
    ASSERT_LE(c->GetPositionRef().x, 90.0f + 1e-3f) << step;
    ASSERT_LE(c->GetPositionRef().y, 90.0f + 1e-3f) << step;
  }
  EXPECT_NE(c->GetSlopeSide(), 0.0f);
  EXPECT_GT(c->wallContacts, 0);
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kStanding);
  // A free step forgets the side.
  c->GetMovement().displacement.Set(-5, 0, 0);
  c->MoveAndLand();
  EXPECT_EQ(c->GetSlopeSide(), 0.0f);
}

TEST(CharacterMove, LandingFollowsTheGroundStates) {
  struct Case {
    const char* name;
    int32_t state;
    float z;      // height above the floor at z = 0
    float stepZ;  // the step's z before the slide
    float verticalSpeed;
    int32_t nextState;
    float nextZ;
  };
  const Case cases[] = {
      {"standing stays on the ground", kxCharacterBase::kStanding, 0, 0, 0, kxCharacterBase::kStanding, 0},
      {"standing follows a small drop", kxCharacterBase::kStanding, 30, 0, 0, kxCharacterBase::kStanding, 0},
      {"a jump leaves the ground", kxCharacterBase::kStanding, 0, 2, 10, kxCharacterBase::kInAir, 2},
      {"falling near the ground lands", kxCharacterBase::kInAir, 3, -0.5f, -1, kxCharacterBase::kLanded, 0},
      {"rising near the ground stays up", kxCharacterBase::kInAir, 3, 0.5f, 1, kxCharacterBase::kInAir, 3.5f},
      {"high in the air stays up", kxCharacterBase::kInAir, 20, -1, -1, kxCharacterBase::kInAir, 19},
      {"just landed stands next", kxCharacterBase::kLanded, 0, 0, 0, kxCharacterBase::kStanding, 0},
  };
  StagePolygonBuilder stage;
  stage.Floor(0, 1000).Install();
  CharacterFixture fixture;
  for (const Case& k : cases) {
    RecordingCharacter* c = fixture.Make();
    c->SetGroundState(k.state);
    c->SetPosition(zokxVector3(0, 0, k.z));
    c->GetMovement().displacement.Set(0, 0, k.stepZ);
    c->GetMovement().verticalSpeed = k.verticalSpeed;
    c->MoveAndLand();
    EXPECT_EQ(c->GetGroundState(), k.nextState) << k.name;
    EXPECT_NEAR(c->GetPositionRef().z, k.nextZ, 1e-3f) << k.name;
    if (k.nextState == kxCharacterBase::kLanded) {
      EXPECT_EQ(c->GetVerticalSpeed(), 0.0f) << k.name;
      EXPECT_EQ(c->GetMovement().displacement.z, 0.0f) << k.name;
    }
    if (k.nextState != kxCharacterBase::kInAir) {
      EXPECT_EQ(c->GetGroundAttribute() & static_cast<int32_t>(StagePolygonBuilder::kFloor),
                static_cast<int32_t>(StagePolygonBuilder::kFloor))
          << k.name;
    }
  }
}

TEST(CharacterMove, WithoutAStageNothingIsHitAndTheGroundIsLost) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->GetMovement().displacement.Set(3, 4, 0);
  c->MoveAndLand();
  EXPECT_EQ(c->GetPositionRef().x, 3.0f);
  EXPECT_EQ(c->GetPositionRef().y, 4.0f);
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kInAir);
  EXPECT_EQ(c->ProbeDistance(kxSweepSphere{{100, 0, 0}, {0, 0, 0}, 1.0f}), 0.0f);
  EXPECT_FALSE(c->ProbeGround(nullptr, nullptr, zokxVector3(0, 0, 0), zokxVector3(0, 0, 1)));
}

TEST(CharacterMove, SlopeCarriesTheCharacterUp) {
  StagePolygonBuilder stage;
  stage.Floor(0, 1000, -1000).Slope(0, 0, 200, 100, 500).Floor(100, 500, 700).Install();
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  zokxVector3 ground;
  int32_t attribute = 0;
  ASSERT_TRUE(c->ProbeGround(&ground, &attribute, zokxVector3(100, 0, 40), zokxVector3(0, 0, 1)));
  // The probe sphere of radius 10 touches the slope up-hill of its centre.
  EXPECT_NEAR(ground.x, 100.0f + 10.0f * 0.4472136f, 1e-2f);
  EXPECT_NEAR(ground.z, ground.x * 0.5f, 1e-2f);
  EXPECT_EQ(attribute & static_cast<int32_t>(StagePolygonBuilder::kFloor),
            static_cast<int32_t>(StagePolygonBuilder::kFloor));
  c->SetPosition(zokxVector3(-50, 0, 0));
  for (int32_t step = 0; step < 40; ++step) {
    c->GetMovement().displacement.Set(10, 0, 0);
    c->MoveAndLand();
    ASSERT_EQ(c->GetGroundState(), kxCharacterBase::kStanding) << step;
  }
  EXPECT_GT(c->GetPositionRef().x, 350.0f);
  EXPECT_NEAR(c->GetPositionRef().z, 100.0f, 1e-2f);
}

TEST(CharacterMove, ProbesMeasureTheWalls) {
  StagePolygonBuilder stage;
  // A room from -100 to 300 on x and -50 to 200 on y.
  stage.Floor(0, 1000)
      .Wall(zokxVector3(300, 0, -10), zokxVector3(-1, 0, 0), 1000, 500)
      .Wall(zokxVector3(-100, 0, -10), zokxVector3(1, 0, 0), 1000, 500)
      .Wall(zokxVector3(0, 200, -10), zokxVector3(0, -1, 0), 1000, 500)
      .Wall(zokxVector3(0, -50, -10), zokxVector3(0, 1, 0), 1000, 500)
      .Install();
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  float left = -1, right = -1, ahead = -1, behind = -1;
  c->ProbeWalls(true, true, true, false, &left, &right, &ahead, &behind);
  // Facing +x, left is +y; measured to the point the probe sphere touches.
  EXPECT_NEAR(left, 200.0f, 1e-2f);
  EXPECT_NEAR(right, 50.0f, 1e-2f);
  EXPECT_NEAR(ahead, 300.0f, 1e-2f);
  EXPECT_EQ(behind, 0.0f);
  // A cast that meets nothing measures its whole length.
  EXPECT_FLOAT_EQ(c->ProbeDistance(kxSweepSphere{{0, 0, 80}, {0, 0, 50}, 1.0f}), 80.0f);

  // A segment into the wall ends a radius short of it and drops to the floor.
  zokxVector3 out;
  EXPECT_TRUE(
      c->ProbeSegment(&out, zokxVector3(500, 0, 50), zokxVector3(0, 0, 50), zokxVector3(0, 0, 1), false, 0, 5.0f));
  EXPECT_NEAR(out.x, 295.0f, 1e-2f);
  EXPECT_TRUE(
      c->ProbeSegment(&out, zokxVector3(500, 0, 50), zokxVector3(0, 0, 50), zokxVector3(0, 0, 1), true, 0, 5.0f));
  EXPECT_NEAR(out.z, 0.0f, 1e-3f);
  EXPECT_FALSE(
      c->ProbeSegment(&out, zokxVector3(200, 0, 50), zokxVector3(0, 0, 50), zokxVector3(0, 0, 1), false, 0, 5.0f));
  EXPECT_EQ(out.x, 200.0f);
}

TEST(CharacterMove, CameraQueriesReadScreenZerosTable) {
  struct Case {
    uint32_t slot;
    bool animating, free, smash;
  };
  const Case cases[] = {
      {0, false, true, false}, {1, true, true, true},   {2, true, false, false},
      {3, true, false, false}, {7, false, true, false}, {6, true, false, false},
  };
  EXPECT_FALSE(kxIsCameraAnimating() || kxIsCameraFree() || kxIsSmashCamera());
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  for (const Case& k : cases) {
    screens.GetCameraTable(0)->current = k.slot;
    EXPECT_EQ(kxIsCameraAnimating(), k.animating) << k.slot;
    EXPECT_EQ(kxIsCameraFree(), k.free) << k.slot;
    EXPECT_EQ(kxIsSmashCamera(), k.smash) << k.slot;
  }
  SetGameScreenManager(nullptr);
  screens.Destroy();
}

TEST(CharacterMove, DirectMoveStaysWhileAScriptedCameraRuns) {
  StagePolygonBuilder stage;
  stage.Floor(0, 1000).Install();
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetDirectMove();
  screens.GetCameraTable(0)->current = 3;
  c->GetMovement().displacement.Set(10, 5, 0);
  c->MoveAndLand();
  EXPECT_EQ(c->GetPositionRef().x, 0.0f);
  EXPECT_EQ(c->GetPositionRef().y, 0.0f);
  screens.GetCameraTable(0)->current = 0;
  c->MoveAndLand();
  EXPECT_EQ(c->GetPositionRef().x, 10.0f);
  EXPECT_EQ(c->GetPositionRef().y, 5.0f);
  SetGameScreenManager(nullptr);
  screens.Destroy();
}

TEST(CharacterMove, StartWithoutARootCoordinateIsTheOrigin) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetPosition(zokxVector3(5, 5, 5));
  c->SetDirection(zokxVector3(0, 1, 0), true);
  c->ResetToStart(true, true);
  EXPECT_EQ(c->GetPositionRef().LengthSquared(), 0.0f);
  EXPECT_EQ(c->GetMoveDirection().LengthSquared(), 0.0f);
  EXPECT_EQ(c->GetFacingTarget().y, 1.0f);
  EXPECT_EQ(c->GetNoBlendNext(), 1);
}

TEST(CharacterMove, StageStartPointsGiveCentreAndDirections) {
  struct Case {
    const char* name;
    std::vector<zokxVector3> starts;
    zokxVector3 centre, direction0;
  };
  const Case cases[] = {
      {"apart on x", {{-100, 0, 0}, {300, 0, 40}}, {100, 0, 20}, {1, 0, 0}},
      {"equal points", {{50, 50, 0}, {50, 50, 0}}, {50, 50, 0}, {0, 1, 0}},
      {"apart only in height", {{0, 0, 0}, {0, 0.5f, 90}}, {0, 0.25f, 45}, {0, 1, 0}},
      {"no start points", {}, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    StagePolygonBuilder stage;
    for (size_t i = 0; i < k.starts.size(); ++i) stage.Start(static_cast<int32_t>(i), k.starts[i]);
    stage.Install();
    const kxStageObjectManager* manager = kxStageObjectManager::Get();
    zokxVector3 centre, direction;
    manager->GetCenter(&centre);
    manager->GetStartDirection(&direction, 0);
    EXPECT_EQ(centre.x, k.centre.x) << k.name;
    EXPECT_EQ(centre.y, k.centre.y) << k.name;
    EXPECT_EQ(centre.z, k.centre.z) << k.name;
    EXPECT_EQ(direction.x, k.direction0.x) << k.name;
    EXPECT_EQ(direction.y, k.direction0.y) << k.name;
  }
  EXPECT_EQ(kxStageObjectManager::Get(), nullptr);
}

// Two characters on a stage run one script of steps from one seed; every
// frame's state digest must come out the same on a second run.
uint32_t Digest(uint32_t h, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

std::vector<uint32_t> RunScript(int32_t seed) {
  StagePolygonBuilder stage;
  stage.Floor(0, 2000)
      .Slope(200, 0, 400, 60, 300)
      .Corner(zokxVector3(600, 300, -20), zokxVector3(-1, 0, 0), zokxVector3(0, -1, 0), 800, 400)
      .Install();
  CharacterFixture fixture;
  RecordingCharacter* chars[2] = {fixture.Make(), fixture.Make()};
  chars[1]->SetPosition(zokxVector3(300, 100, 0));
  kxCharacterBase::SeedAllCharacters(seed);
  std::vector<uint32_t> digests;
  for (int32_t frame = 0; frame < 180; ++frame) {
    uint32_t h = 2166136261u;
    for (int32_t i = 0; i < 2; ++i) {
      RecordingCharacter* c = chars[i];
      kxMoveRecord& m = c->GetMovement();
      // The script: walk, turn, jump and shake at fixed frames, with a
      // random push from the character's own generator.
      if (frame % 30 == i * 5) m.forwardSpeed = 12.0f + c->RandSigned(4.0f);
      if (frame % 45 == 10) c->SetDirection(zokxVector3(c->RandSigned(1.0f), 1.0f, 0.0f), false);
      if (frame % 25 == 0) c->SetSubDirection(c->GetFacingShown());
      if (frame % 60 == 20 + i) {
        m.verticalImpulse = 15.0f;
        m.gravity = 1.5f;
        m.lowestVerticalSpeed = -30.0f;
        c->SetGroundState(kxCharacterBase::kInAir);
      }
      if (frame % 50 == 7) c->StartShake(static_cast<int32_t>(c->RandMod(4)), 8, 1.0f);
      c->IntegrateMovement();
      c->MoveAndLand();
      c->CountShake();
      zokxVector3 shake;
      c->ComputeShakeOffset(&shake);
      zokxMatrix44 model;
      c->ComputeModelMatrix(&model);
      const uint64_t state = c->GetRandomState();
      const int32_t ground = c->GetGroundState();
      h = Digest(h, &c->GetPositionRef(), sizeof(zokxVector3));
      h = Digest(h, &c->GetFacingShown(), sizeof(zokxVector3));
      h = Digest(h, &m, sizeof m);
      h = Digest(h, &shake, sizeof shake);
      h = Digest(h, &model, sizeof model);
      h = Digest(h, &state, sizeof state);
      h = Digest(h, &ground, sizeof ground);
    }
    digests.push_back(h);
  }
  return digests;
}

TEST(CharacterMove, OneScriptFromOneSeedReplaysFrameByFrame) {
  const std::vector<uint32_t> first = RunScript(0x12345678);
  const std::vector<uint32_t> second = RunScript(0x12345678);
  ASSERT_EQ(first.size(), second.size());
  for (size_t frame = 0; frame < first.size(); ++frame) ASSERT_EQ(first[frame], second[frame]) << frame;
  // The seed matters: another one draws other pushes.
  EXPECT_NE(RunScript(7), first);
}

}  // namespace
