#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillactorservices.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

XmlElement OneActionSkill(const std::string& id, XmlElement action) {
  XmlElement skill = SkillXml(id);
  skill.Child("Actions").Set("num", "1").Add(action);
  return skill;
}

TEST(SkillActorBase, GravityBecomesADownwardAccelerationPerDuelStep) {
  SkillFixture f;
  const int32_t skill = f.Register(OneActionSkill("G", SkillActionXml(0).Add(SkillValueXml("Gravity", "1"))));
  kxGameObjectSkill* object = f.Spawn(skill, 0, zokxVector3());
  ASSERT_NE(object->GetActor(), nullptr);
  EXPECT_EQ(object->GetActor()->acceleration.x, 0.0f);
  EXPECT_EQ(object->GetActor()->acceleration.y, 0.0f);
  EXPECT_NEAR(object->GetActor()->acceleration.z, -1.0896278f, 1e-6f);
}

// The launch speed: Velocity along the object's -Y axis; a reflected object
// keeps its velocity, except that a Velocity of 0 stops it.
TEST(SkillActorBase, TheLaunchSpeedAndTheReflectedObject) {
  struct Case {
    const char* name;
    const char* velocity;
    bool reflected;
    zokxVector3 expected;
  } const cases[] = {
      {"launch along the direction", "12", false, zokxVector3(12.0f, 0.0f, 0.0f)},
      {"Velocity 0 stops the object", "0", false, zokxVector3()},
      {"a reflected object keeps its velocity", "12", true, zokxVector3(0.0f, 3.0f, 0.0f)},
      {"Velocity 0 stops even a reflected object", "0", true, zokxVector3()},
  };
  for (const Case& c : cases) {
    SkillFixture f;
    XmlElement skill = SkillXml("V");
    skill.Child("Actions")
        .Set("num", "2")
        .Add(SkillActionXml(0).Add(SkillValueXml("Velocity", "12")))
        .Add(SkillActionXml(1).Add(SkillValueXml("Velocity", c.velocity)));
    kxGameObjectSkill* object = f.Spawn(f.Register(skill), 0, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f));
    object->reflected = c.reflected ? 1 : 0;
    object->velocity = zokxVector3(0.0f, 3.0f, 0.0f);
    object->RequestAction(1);
    f.Step();  // an even frame applies the request
    EXPECT_EQ(object->GetCurrentActionId(), 1) << c.name;
    EXPECT_NEAR(object->velocity.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(object->velocity.y, c.expected.y, 1e-5f) << c.name;
    EXPECT_NEAR(object->velocity.z, c.expected.z, 1e-5f) << c.name;
  }
}

// Services that record the continuous hits instead of delivering them.
class HitRecordingServices : public kxSkillActorServices {
 public:
  using kxSkillActorServices::kxSkillActorServices;
  void AttackCharacter(kxCharacterBase* character, const zokxVector3& position, int32_t flag) override {
    hits.push_back({step, character, position.x, flag});
  }
  struct Hit {
    int32_t step;
    kxCharacterBase* character;
    float x;
    int32_t flag;
  };
  int32_t step = 0;
  std::vector<Hit> hits;
};

TEST(SkillActorBase, ContinuousHitsFollowAQualifyingHit) {
  struct Case {
    const char* name;
    const char* count;
    bool lastEntry;
    int32_t result;
    std::vector<int32_t> hitSteps;
    int32_t carried;
    int32_t flag;
  } const cases[] = {
      {"3 hits every 5 steps, the last switching entries", "3", true, 1, {5, 10}, 1, 0},
      {"without the last-entry flag the entry stays", "3", false, 2, {5, 10}, 0, 0},
      {"result 12 passes its flag on", "3", false, 12, {5, 10}, 0, 1},
      {"1 hit: the series ends at once", "1", true, 1, {}, 0, 0},
      {"a result that starts nothing", "3", true, 5, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SkillFixture f;
    XmlElement action =
        SkillActionXml(0).Add(SkillValueXml("ContHitNum", c.count)).Add(SkillValueXml("ContHitDur", "5"));
    if (c.lastEntry) action.Add(SkillValueXml("UseCh2Last", "true"));
    kxGameObjectSkill* object = f.Spawn(f.Register(OneActionSkill("CONT", action)), 0, zokxVector3());
    HitRecordingServices services(object);
    kxSkillActor actor;
    actor.Begin(&services);
    kxDamageInfo hit;
    hit.hitResult = c.result;
    const int32_t defender = static_cast<int32_t>(f.Fighter(1).GetObjectId());
    actor.OnDamageResult(&services, hit, defender, zokxVector3(42.0f, 0.0f, 0.0f));
    for (services.step = 0; services.step < 20; ++services.step) actor.CtrlAfterCollision(&services);
    std::vector<int32_t> steps;
    for (const HitRecordingServices::Hit& h : services.hits) {
      steps.push_back(h.step);
      EXPECT_EQ(h.character, &f.Fighter(1)) << c.name;
      EXPECT_EQ(h.x, 42.0f) << c.name;
      EXPECT_EQ(h.flag, c.flag) << c.name;
    }
    EXPECT_EQ(steps, c.hitSteps) << c.name;
    EXPECT_EQ(actor.carriedValue, c.carried) << c.name;
    EXPECT_EQ(actor.contHitsActive, 0) << c.name;
    // A series starts once per actor.
    actor.OnDamageResult(&services, hit, defender, zokxVector3());
    EXPECT_EQ(actor.contHitsActive, 0) << c.name;
  }
}

TEST(SkillActorFactory, TypeZeroIsTheBaseAndOtherTypesRunActorless) {
  SkillFixture f;
  // Every named type has its creator: the bouncing ball's is taken away for
  // this test, and the factory is made anew afterwards.
  kxSkillActorFactory::GetInstance()->Register(5, nullptr);
  XmlElement skill = SkillXml("TYPES");
  skill.Child("Actions").Set("num", "2").Add(SkillActionXml(0)).Add(SkillActionXml(1, "SKILL_ACTION_TYPE_BOUNDBALL"));
  kxGameObjectSkill* object = f.Spawn(f.Register(skill), 0, zokxVector3());
  EXPECT_NE(object->GetActor(), nullptr);
  object->RequestAction(1);
  f.Step();
  EXPECT_EQ(object->GetCurrentActionId(), 1);
  EXPECT_EQ(object->GetActor(), nullptr);
  // The object goes on without its actor.
  f.Step();
  EXPECT_EQ(object->actionFrameCount, 2u);
  kxSkillActorFactory::Destroy();
}

TEST(SkillDataConversion, FloatsBecomeWholeNumbersSaturating) {
  struct Case {
    const char* name;
    float value;
    int32_t expected;
  } const cases[] = {
      {"toward zero", 3.9f, 3},
      {"negative toward zero", -3.9f, -3},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
      {"above the range", 1e10f, INT32_MAX},
      {"2^31", 2147483648.0f, INT32_MAX},
      {"below the range", -1e10f, INT32_MIN},
      {"-2^31 is in range", -2147483648.0f, INT32_MIN},
      {"infinity", std::numeric_limits<float>::infinity(), INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(kxSkillToInt(c.value), c.expected) << c.name;
}

}  // namespace
