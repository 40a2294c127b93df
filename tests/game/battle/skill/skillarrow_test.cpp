#include "battle/skill/actor/kxskillactorarrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillcontact.h"
#include "math/kxcollisioncontact.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

// One action of the given actor type with the given value elements.
int32_t RegisterShot(SkillFixture& f, const std::string& type, std::vector<XmlElement> values) {
  XmlElement action = SkillActionXml(0, type);
  for (XmlElement& v : values) action.Add(v);
  XmlElement skill = SkillXml("SHOT");
  skill.Child("Actions").Set("num", "1").Add(action);
  return f.Register(skill);
}

TEST(SkillArrow, FlightSteps) {
  struct Case {
    const char* name;
    uint32_t frameRate;
    std::vector<XmlElement> values;
    int32_t frames;
    float x, z;  // where the shot is after `frames`
    bool keepsTarget;
  } const cases[] = {
      {"Gravity 0, HomingType 2: straight, target cleared",
       30,
       {SkillValueXml("Velocity", "10"), SkillValueXml("Gravity", "0"), SkillValueXml("HomingType", "2")},
       3,
       30.0f,
       0.0f,
       false},
      {"NotUpdateFirst at 60: two frames still, then half steps",
       60,
       {SkillValueXml("Velocity", "10"), SkillValueXml("HomingType", "2"), SkillValueXml("NotUpdateFirst", "true")},
       4,
       10.0f,
       0.0f,
       false},
      {"gravity 1 at 30: falls by g per squared step",
       30,
       {SkillValueXml("Velocity", "10"), SkillValueXml("Gravity", "1"), SkillValueXml("HomingType", "2")},
       2,
       20.0f,
       -kxSkillActor::kGravityPerStep,
       false},
  };
  for (const Case& c : cases) {
    SkillFixture f(c.frameRate);
    // The shot launches along -Y of its orientation: direction (1, 0, 0).
    kxGameObjectSkill* s = f.Spawn(RegisterShot(f, "SKILL_ACTION_TYPE_ARROW", c.values), 0, zokxVector3());
    ASSERT_NE(s, nullptr) << c.name;
    ASSERT_NE(dynamic_cast<kxSkillActorArrow*>(s->GetActor()), nullptr) << c.name;
    s->targetId = 5;
    for (int32_t i = 0; i < c.frames; ++i) f.Step();
    EXPECT_NEAR(s->GetPositionRef().x, c.x, 1e-3f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().y, 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().z, c.z, 1e-3f) << c.name;
    EXPECT_EQ(s->targetId == 5, c.keepsTarget) << c.name;
  }
}

TEST(SkillArrow, BounceOffAFightersDamageShape) {
  struct Case {
    const char* name;
    zokxVector3 velocity;
    const char* degree;
    int32_t group;  // of the touched shape
    bool bounces;
    float upDegrees;  // of the new velocity above the horizontal
  } const cases[] = {
      {"ReflectDegree 45 leaves at 45 degrees", {10.0f, 0.0f, 0.0f}, "45", 5, true, 45.0f},
      {"ReflectDegree 0 leaves level", {6.0f, 8.0f, 3.0f}, "0", 4, true, 0.0f},
      {"vertical: a horizontal direction is drawn", {0.0f, 0.0f, -10.0f}, "30", 5, true, 30.0f},
      {"an attack shape does nothing", {10.0f, 0.0f, 0.0f}, "45", 9, false, 0.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    const int32_t index = RegisterShot(f, "SKILL_ACTION_TYPE_ARROW",
                                       {SkillValueXml("Velocity", "10"), SkillValueXml("ReflectDegree", c.degree),
                                        XmlElement("ReflectOpposite").Set("value", "true")});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    auto* arrow = dynamic_cast<kxSkillActorArrow*>(s->GetActor());
    ASSERT_NE(arrow, nullptr);
    s->velocity = c.velocity;
    const uint64_t generator = f.Fighter(0).GetRandomState();
    kxSkillContact result;
    kxCollisionContact contact;
    contact.otherGroups.Set(c.group);
    contact.value = 0.5f;
    arrow->OnContact(s->GetServices(), &result, &contact);
    const zokxVector3 v = s->velocity;
    if (!c.bounces) {
      EXPECT_EQ(v.x, c.velocity.x) << c.name;
      EXPECT_EQ(s->GetPositionRef().x, 0.0f) << c.name;
      continue;
    }
    const float h = std::sqrt(v.x * v.x + v.y * v.y);
    EXPECT_NEAR(v.Length(), c.velocity.Length(), 1e-3f) << c.name;
    EXPECT_NEAR(std::atan2(v.z, h) * 57.29578f, c.upDegrees, 0.01f) << c.name;
    const zokxVector3 ch(c.velocity.x, c.velocity.y, 0.0f);
    if (ch.Length() > 0.0f) {
      // Straight back along the horizontal approach, no draw.
      EXPECT_NEAR(v.x * ch.x + v.y * ch.y, -h * ch.Length(), 1e-3f) << c.name;
      EXPECT_EQ(f.Fighter(0).GetRandomState(), generator) << c.name;
    } else {
      EXPECT_GT(h, 1.0f) << c.name;
      EXPECT_NE(f.Fighter(0).GetRandomState(), generator) << c.name;
    }
    // Half the step with the old velocity, half with the new one.
    const zokxVector3 p = s->GetPositionRef();
    EXPECT_NEAR(p.x, c.velocity.x * 0.5f + v.x * 0.5f, 1e-3f) << c.name;
    EXPECT_NEAR(p.z, c.velocity.z * 0.5f + v.z * 0.5f, 1e-3f) << c.name;
  }
}

TEST(SkillArrow, SteerToPointLandsWithinOneAndAHalfSteps) {
  struct Case {
    const char* name;
    float distance;  // in steps of speed 10, along +Y, flying along +X
    int32_t steering;
  } const cases[] = {
      {"1.4 steps: lands on it", 1.4f, 0},
      {"1.6 steps: turns, keeps its speed", 1.6f, 1},
  };
  for (const Case& c : cases) {
    zokxVector3 v(10.0f, 0.0f, 0.0f);
    const zokxVector3 point(0.0f, c.distance * 10.0f, 0.0f);
    EXPECT_EQ(kxSkillActorArrowAfterHoming::SteerToPoint(&v, zokxVector3(), point, 0.5f), c.steering) << c.name;
    if (c.steering == 0) {
      EXPECT_NEAR(v.x, 0.0f, 1e-4f) << c.name;
      EXPECT_NEAR(v.y, point.y, 1e-4f) << c.name;
    } else {
      EXPECT_NEAR(v.Length(), 10.0f, 1e-4f) << c.name;
      EXPECT_GT(v.y, 0.0f) << c.name;
      EXPECT_GT(v.x, 0.0f) << c.name;
    }
  }
  zokxVector3 still;
  EXPECT_EQ(kxSkillActorArrowAfterHoming::SteerToPoint(&still, zokxVector3(), zokxVector3(5.0f, 0.0f, 0.0f), 0.5f), 0);
  zokxVector3 v(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(kxSkillActorArrowAfterHoming::SteerToPoint(&v, zokxVector3(), zokxVector3(), 0.5f), 0);
  EXPECT_EQ(v.x, 1.0f);
}

TEST(SkillArrow, OneHomingLevelLaunchTurnsOnlyHorizontally) {
  SkillFixture f(30);
  // The target point: the enemy fighter, up and to the side.
  f.Fighter(1).SetPosition(zokxVector3(100.0f, 100.0f, 50.0f));
  const int32_t index = RegisterShot(
      f, "SKILL_ACTION_TYPE_ARROW_ONE_HOMING",
      {SkillValueXml("Velocity", "10"), SkillValueXml("InductiveType", "1"), SkillValueXml("HomingType", "2")});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  ASSERT_NE(s, nullptr);
  ASSERT_NE(dynamic_cast<kxSkillActorArrowOneHoming*>(s->GetActor()), nullptr);
  const zokxVector3 target = s->GetServices()->GetTargetPoint();
  ASSERT_GT(target.y, 0.0f) << "the fixture's target kind gives no target point";
  EXPECT_EQ(s->velocity.z, 0.0f);
  EXPECT_NEAR(s->velocity.Length(), 10.0f, 1e-4f);
  EXPECT_NEAR(std::atan2(s->velocity.y, s->velocity.x), std::atan2(target.y, target.x), 1e-4f);
}

TEST(SkillArrow, FactoryMakesTheArrowKinds) {
  struct Case {
    const char* type;
    bool afterHoming;
  } const cases[] = {
      {"SKILL_ACTION_TYPE_ARROW", false},
      {"SKILL_ACTION_TYPE_TROMBA_VELKO_SPIRN_A", false},
      {"SKILL_ACTION_TYPE_ARROW_AFTER_HOMING", true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    kxGameObjectSkill* s = f.Spawn(RegisterShot(f, c.type, {SkillValueXml("Velocity", "10")}), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<kxSkillActorArrow*>(s->GetActor()), nullptr) << c.type;
    auto* after = dynamic_cast<kxSkillActorArrowAfterHoming*>(s->GetActor());
    EXPECT_EQ(after != nullptr, c.afterHoming) << c.type;
    if (after != nullptr) {
      EXPECT_EQ(after->targetUpdateOff, 1);
    }
  }
}

}  // namespace
