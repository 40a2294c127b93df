#include "battle/skill/actor/kxskillactorground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "skillfixture.h"
#include "stagepolygonbuilder.h"

namespace {

using testsupport::RegisterSkillActions;
using testsupport::SkillActorActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::StagePolygonBuilder;
using testsupport::XmlElement;

// Floors the ground movers stand on carry the ground flag bits.
constexpr uint32_t kGround = 0x20000003u;

XmlElement SphereHit(const char* radius) {
  return XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius).Set("hitRadiusWorld", radius);
}

// A floor at z = 0 under a ceiling at 300 (the stage's bounds), with the
// floor's attribute.
void InstallFloor(StagePolygonBuilder& stage, uint32_t attribute) {
  stage.Floor(0.0f, 999.0f, 0.0f, 0.0f, attribute).Floor(300.0f, 999.0f, 0.0f, 0.0f, attribute);
}

TEST(SkillGround, ElevatorRisesAtItsSpeed) {
  SkillFixture f(30);
  const int32_t index = RegisterSkillActions(
      f, "ELEV", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_ELEVATOR", {SkillValueXml("Velocity", "6")})});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  ASSERT_NE(dynamic_cast<kxSkillActorElevator*>(s->GetActor()), nullptr);
  for (int32_t i = 0; i < 3; ++i) f.Step();
  EXPECT_NEAR(s->GetPositionRef().z, 18.0f, 1e-4f);
  EXPECT_NEAR(s->GetPositionRef().x, 0.0f, 1e-4f);
}

TEST(SkillGround, CrawlerKeepsToTheGround) {
  enum Stage { kNone, kGroundFloor, kPlainFloor };
  struct Case {
    const char* name;
    Stage stage;
    zokxVector3 direction;
    float z;   // after three steps
    float vz;  // the velocity's z after three steps
  } const cases[] = {
      {"launched downward: keeps its z velocity, snapped to the ground", kGroundFloor,
       zokxVector3(0.70710678f, 0.0f, -0.70710678f), 5.0f, -7.0710678f},
      {"level over ground", kGroundFloor, zokxVector3(1.0f, 0.0f, 0.0f), 5.0f, 0.0f},
      {"no stage contact at all: its hit radius above 0", kNone, zokxVector3(1.0f, 0.0f, 0.0f), 5.0f, 0.0f},
      {"a floor without ground flags: keeps its height", kPlainFloor, zokxVector3(1.0f, 0.0f, 0.0f), 40.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    if (c.stage != kNone) {
      InstallFloor(stage, c.stage == kGroundFloor ? kGround : StagePolygonBuilder::kFloor);
      ASSERT_GT(stage.Install(), 0) << c.name;
    }
    const int32_t index = RegisterSkillActions(
        f, "CRAWL",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_CRAWLER",
                             {SkillValueXml("Velocity", "10"), SphereHit("5"), SkillValueXml("InductiveType", "3")})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(0.0f, 0.0f, 40.0f), c.direction);
    auto* crawler = dynamic_cast<kxSkillActorCrawler*>(s->GetActor());
    ASSERT_NE(crawler, nullptr) << c.name;
    EXPECT_NEAR(crawler->speed, 10.0f, 1e-4f) << c.name;
    float x = s->GetPositionRef().x;
    for (int32_t i = 0; i < 3; ++i) {
      f.Step();
      EXPECT_NEAR(s->GetPositionRef().z, c.z, 1e-3f) << c.name << " step " << i;
      EXPECT_GT(s->GetPositionRef().x, x) << c.name << " step " << i;
      x = s->GetPositionRef().x;
    }
    EXPECT_NEAR(s->velocity.z, c.vz, 1e-3f) << c.name;
    // The horizontal speed is the launch speed.
    EXPECT_NEAR(std::hypot(s->velocity.x, s->velocity.y), 10.0f, 1e-3f) << c.name;
  }
}

TEST(SkillGround, SpinShotCrawlerIsACrawler) {
  SkillFixture f(30);
  const int32_t index = RegisterSkillActions(
      f, "SPIN", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_TROMBA_VELKO_SPIRN_S", {SkillValueXml("Velocity", "10")})});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  EXPECT_NE(dynamic_cast<kxSkillActorTrombaVelkoSpirnS*>(s->GetActor()), nullptr);
}

TEST(SkillGround, BallBouncesOffTheFloor) {
  struct Case {
    const char* name;
    float fall;  // per step
    float restitution;
    const char* friction;
    float vx;  // horizontal speed before
    float leaves, vxAfter;
  } const cases[] = {
      {"falling at 3 with restitution 0.8: the bounce exceeds 2, loses 2%", 3.0f, 0.8f, "0", 0.0f, 2.352f, 0.0f},
      {"falling at 1: a slow bounce loses half", 1.0f, 0.8f, "0", 0.0f, 0.4f, 0.0f},
      {"friction 0.25 takes a quarter of the slide", 3.0f, 0.8f, "0.25", 4.0f, 2.352f, 3.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    InstallFloor(stage, kGround);
    ASSERT_GT(stage.Install(), 0) << c.name;
    const int32_t index = RegisterSkillActions(
        f, "BALL",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_BOUNDBALL",
                             {SkillValueXml("Velocity", "0"), SkillValueXml("Gravity", "0"), SphereHit("5"),
                              SkillValueXml("Restitution", std::to_string(c.restitution)),
                              SkillValueXml("Friction", c.friction), SkillValueXml("InductiveType", "3")})});
    // Half a step above the floor: it touches halfway through the step.
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(0.0f, 0.0f, 5.0f + c.fall * 0.5f));
    auto* ball = dynamic_cast<kxSkillActorBoundBall*>(s->GetActor());
    ASSERT_NE(ball, nullptr) << c.name;
    s->velocity = zokxVector3(c.vx, 0.0f, -c.fall);
    f.Step();
    EXPECT_EQ(ball->grounded, 1) << c.name;
    EXPECT_NEAR(s->velocity.z, c.leaves, 1e-4f) << c.name;
    EXPECT_NEAR(s->velocity.x, c.vxAfter, 1e-4f) << c.name;
    // At the contact point, lifted out by 1.
    EXPECT_NEAR(s->GetPositionRef().z, 6.0f, 1e-3f) << c.name;
  }
}

// The rolling turn of a ball that moved 10 with radius 5 (37.7 degrees
// about the world's Y axis) shows when its velocity is zero; moving on,
// the orientation along the velocity replaces it; a broken orientation
// becomes the identity.
TEST(SkillGround, BallRollsWhereItsVelocityLeavesItsOrientation) {
  struct Case {
    const char* name;
    bool stop;
    bool broken;
  } const cases[] = {
      {"moving on: oriented along the velocity", false, false},
      {"stopped: the rolling turn shows", true, false},
      {"a non-finite orientation becomes the identity", true, true},
  };
  const float turn = 10.0f * 18.849556f / 5.0f * 0.017453292f;
  for (const Case& c : cases) {
    SkillFixture f(30);
    const int32_t index =
        RegisterSkillActions(f, "ROLL",
                             {SkillActorActionXml(0, "SKILL_ACTION_TYPE_BOUNDBALL",
                                                  {SkillValueXml("Velocity", "10"), SkillValueXml("Gravity", "0"),
                                                   SphereHit("5"), SkillValueXml("InductiveType", "3")})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(0.0f, 0.0f, 50.0f));
    f.Step();  // rolls 10 along +X
    if (c.stop) s->velocity = zokxVector3();
    if (c.broken) s->orientation.m[0][0] = std::nanf("");
    f.Step();
    const zokxVector3 z = s->orientation.GetAxisZ();
    if (c.broken) {
      EXPECT_EQ(s->orientation.m[0][0], 1.0f) << c.name;
      EXPECT_EQ(z.z, 1.0f) << c.name;
    } else if (c.stop) {
      EXPECT_NEAR(std::fabs(z.x), std::sin(turn), 1e-4f) << c.name;
      EXPECT_NEAR(z.z, std::cos(turn), 1e-4f) << c.name;
    } else {
      EXPECT_NEAR(z.z, 1.0f, 1e-5f) << c.name;
      EXPECT_NEAR(s->orientation.GetAxisY().x, -1.0f, 1e-5f) << c.name;
    }
  }
}

TEST(SkillGround, BallSlidesAlongWallsUnlessToldNot) {
  struct Case {
    const char* name;
    bool notReflectWall;
    bool passes;
  } const cases[] = {
      {"stopped by the wall", false, false},
      {"NotReflectWall passes through", true, true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    InstallFloor(stage, kGround);
    stage.Wall(zokxVector3(30.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f), 200.0f, 200.0f);
    ASSERT_GT(stage.Install(), 0) << c.name;
    std::vector<XmlElement> values = {SkillValueXml("Velocity", "10"), SkillValueXml("Gravity", "0"), SphereHit("5"),
                                      SkillValueXml("InductiveType", "3")};
    if (c.notReflectWall) values.push_back(XmlElement("NotReflectWall").Set("value", "true"));
    kxGameObjectSkill* s =
        f.Spawn(RegisterSkillActions(f, "BALL", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_BOUNDBALL", values)}), 0,
                zokxVector3(0.0f, 0.0f, 20.0f));
    for (int32_t i = 0; i < 6; ++i) f.Step();
    if (c.passes)
      EXPECT_NEAR(s->GetPositionRef().x, 60.0f, 1e-3f) << c.name;
    else
      EXPECT_LT(s->GetPositionRef().x, 30.0f) << c.name;
  }
}

TEST(SkillGround, BeamStretchesUpToItsLength) {
  struct Case {
    const char* name;
    const char* velocity;
    const char* initLength;
    const char* maxLength;
    float lengthAfter[3];
  } const cases[] = {
      {"Velocity 0 keeps the initial length", "0", "2", "10", {2.0f, 2.0f, 2.0f}},
      {"grows by Velocity a step up to the maximum", "3", "2", "10", {5.0f, 8.0f, 10.0f}},
      {"LaserLength below LaserInitLength: the maximum at once", "1", "4", "1", {1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    XmlElement box = XmlElement("Hit")
                         .Set("Shape", "obb")
                         .Set("ObbHitRadX", "1")
                         .Set("ObbHitRadY", "4")
                         .Set("ObbHitRadZ", "1")
                         .Set("hitRadiusWorld", "3");
    const int32_t index = RegisterSkillActions(
        f, "BEAM",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_LASER",
                             {SkillValueXml("Velocity", c.velocity), SkillValueXml("LaserInitLength", c.initLength),
                              SkillValueXml("LaserLength", c.maxLength), box})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(5.0f, 0.0f, 0.0f));
    auto* beam = dynamic_cast<kxSkillActorLaser*>(s->GetActor());
    ASSERT_NE(beam, nullptr) << c.name;
    float shown = beam->length;
    for (float expected : c.lengthAfter) {
      f.Step();
      // The shapes show the length the step began with.
      EXPECT_NEAR(s->boxHalfExtents.y, 4.0f * shown, 1e-4f) << c.name;
      EXPECT_NEAR(s->boxHalfExtents.x, 1.0f, 1e-4f) << c.name;
      EXPECT_NEAR(beam->length, expected, 1e-4f) << c.name;
      shown = beam->length;
    }
    EXPECT_NEAR(s->GetPositionRef().x, 5.0f, 1e-5f) << c.name;
  }
}

}  // namespace
