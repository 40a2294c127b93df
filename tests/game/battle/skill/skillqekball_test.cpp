#include "battle/skill/actor/kxskillactorqekball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "skillfixture.h"
#include "stagepolygonbuilder.h"

namespace {

using testsupport::RegisterSkillActions;
using testsupport::SkillActorActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::StagePolygonBuilder;
using testsupport::XmlElement;

// Walls the ball slides along have attribute bit 0 clear.
constexpr uint32_t kBallWall = 0x00010000u;

// A ball of radius 5 with the values; a second action (id 1) to return to.
kxGameObjectSkill* SpawnBall(SkillFixture& f, std::vector<XmlElement> values, const zokxVector3& at,
                             const zokxVector3& velocity) {
  values.push_back(SkillValueXml("Gravity", "0"));
  values.push_back(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "5").Set("hitRadiusWorld", "5"));
  const int32_t index = RegisterSkillActions(f, "QEK",
                                             {SkillActorActionXml(0, "SKILL_ACTION_TYPE_QEK_BALL", values),
                                              SkillActorActionXml(1, "SKILL_ACTION_TYPE_NONE", {})});
  kxGameObjectSkill* s = f.Spawn(index, 0, at);
  s->velocity = velocity;
  return s;
}

kxSkillActorQekBall* Ball(kxGameObjectSkill* s) { return dynamic_cast<kxSkillActorQekBall*>(s->GetActor()); }

// A floor at 0 under a ceiling at 300, with a wall at x = 30 when asked;
// true once installed.
bool InstallStage(StagePolygonBuilder& stage, bool wall) {
  stage.Floor(0.0f, 999.0f).Floor(300.0f, 999.0f);
  if (wall) stage.Wall(zokxVector3(30.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f), 200.0f, 200.0f, kBallWall);
  return stage.Install() > 0;
}

// Steps until the landing has been taken (the ball no longer flies).
int32_t StepUntilLanded(SkillFixture& f, kxGameObjectSkill* s, int32_t limit = 20) {
  for (int32_t i = 0; i < limit; ++i) {
    f.Step();
    if (Ball(s)->flying == 0) return i;
  }
  return -1;
}

TEST(SkillQekBall, WallsStopAllButKindFour) {
  struct Case {
    const char* name;
    const char* kind;
    bool passes;
  } const cases[] = {
      {"the default ball touches the wall, slows and falls harder", "0", false},
      {"kind 4 passes through walls", "4", true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    ASSERT_TRUE(InstallStage(stage, true));
    kxGameObjectSkill* s = SpawnBall(f, {SkillValueXml("IronType", c.kind)}, zokxVector3(0.0f, 0.0f, 100.0f),
                                     zokxVector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(Ball(s), nullptr) << c.name;
    for (int32_t i = 0; i < 6; ++i) f.Step();
    if (c.passes) {
      EXPECT_NEAR(s->GetPositionRef().x, 60.0f, 1e-3f) << c.name;
      EXPECT_EQ(Ball(s)->wallBounced, 0) << c.name;
      EXPECT_EQ(Ball(s)->flying, 1) << c.name;
    } else {
      EXPECT_LT(s->GetPositionRef().x, 30.0f) << c.name;
      EXPECT_EQ(Ball(s)->wallBounced, 1) << c.name;
      EXPECT_EQ(Ball(s)->flying, 0) << c.name;
      EXPECT_EQ(Ball(s)->acceleration.z, -2.0f) << c.name;
    }
  }
}

TEST(SkillQekBall, ASlowBallIsSpedUpToItsMinimum) {
  struct Case {
    const char* name;
    float speed;
    float after;
  } const cases[] = {
      {"below (30 / frame rate) x minimum: the minimum", 1.5f, 4.0f},
      {"between the threshold and the minimum: kept", 3.0f, 3.0f},
      {"standing still: kept", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(60);
    kxGameObjectSkill* s = SpawnBall(f, {SkillValueXml("IronMinSpeed", "4")}, zokxVector3(0.0f, 0.0f, 100.0f),
                                     zokxVector3(c.speed, 0.0f, 0.0f));
    f.Step();
    EXPECT_NEAR(s->velocity.Length(), c.after, 1e-4f) << c.name;
  }
}

TEST(SkillQekBall, OnlyTheFirstLandingStartsTheReturn) {
  SkillFixture f(30);
  StagePolygonBuilder stage;
  ASSERT_TRUE(InstallStage(stage, false));
  kxGameObjectSkill* s = SpawnBall(
      f,
      {SkillValueXml("IronTimeToRet", "100"), SkillValueXml("IronReturnAct", "1"), SkillValueXml("Restitution", "0.9")},
      zokxVector3(0.0f, 0.0f, 7.0f), zokxVector3(0.0f, 0.0f, -4.0f));
  ASSERT_GE(StepUntilLanded(f, s), 0);
  kxSkillActorQekBall* ball = Ball(s);
  EXPECT_EQ(ball->returnPending, 1);
  EXPECT_EQ(ball->acceleration.z, -1.0f);
  float countdown = ball->returnCountdown;
  int32_t landings = 1;
  for (int32_t i = 0; i < 40; ++i) {
    f.Step();
    if (ball->landingRequest != 0) ++landings;
    EXPECT_NEAR(ball->returnCountdown, countdown - 1.0f, 1e-4f) << "step " << i;
    countdown = ball->returnCountdown;
  }
  EXPECT_GE(landings, 3) << "the ball should have bounced on";
  EXPECT_EQ(s->GetCurrentActionId(), 0);
}

TEST(SkillQekBall, NegativeTimeToReturnReturnsAtOnce) {
  struct Case {
    const char* name;
    const char* timeToReturn;
    bool returned;  // right after the landing's state step
  } const cases[] = {
      {"negative: countdown 0, the return action is requested", "-5", true},
      {"3: still counting", "3", false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    ASSERT_TRUE(InstallStage(stage, false));
    kxGameObjectSkill* s =
        SpawnBall(f, {SkillValueXml("IronTimeToRet", c.timeToReturn), SkillValueXml("IronReturnAct", "1")},
                  zokxVector3(0.0f, 0.0f, 7.0f), zokxVector3(0.0f, 0.0f, -4.0f));
    ASSERT_GE(StepUntilLanded(f, s), 0) << c.name;
    EXPECT_EQ(Ball(s) != nullptr && Ball(s)->returnPending == 0, c.returned) << c.name;
    f.Step();
    EXPECT_EQ(s->GetCurrentActionId() == 1, c.returned) << c.name;
  }
}

TEST(SkillQekBall, TwistUpTwistsAKindThreeBallOnce) {
  struct Case {
    const char* name;
    const char* kind;
    bool twists;
  } const cases[] = {
      {"kind 3: twisted once however often told", "3", true},
      {"kind 1: nothing", "1", false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    StagePolygonBuilder stage;
    ASSERT_TRUE(InstallStage(stage, false));
    kxGameObjectSkill* s =
        SpawnBall(f,
                  {SkillValueXml("IronType", c.kind), SkillValueXml("IronTimeToRet", "5"),
                   SkillValueXml("IronReturnAct", "1"), XmlElement("IgnRetOnEarth").Set("value", "true")},
                  zokxVector3(0.0f, 0.0f, 7.0f), zokxVector3(0.0f, 0.0f, -4.0f));
    ASSERT_GE(StepUntilLanded(f, s), 0) << c.name;
    kxSkillActorQekBall* ball = Ball(s);
    EXPECT_EQ(ball->twistArmed == 1, c.twists) << c.name;
    s->NotifyActor("TwistUp");
    s->NotifyActor("TwistUp");
    f.Step();
    if (!c.twists) {
      EXPECT_EQ(ball->twistRequest, 0) << c.name;
      EXPECT_EQ(ball->frozen, 0) << c.name;
      continue;
    }
    EXPECT_EQ(ball->frozen, 1) << c.name;
    EXPECT_EQ(ball->delayedReturnPending, 1) << c.name;
    EXPECT_NEAR(ball->delayedReturnCountdown, 19.0f, 1e-4f) << c.name;
    // Upright.
    EXPECT_NEAR(s->orientation.GetAxisZ().z, 1.0f, 1e-5f) << c.name;
    const zokxVector3 at = s->GetPositionRef();
    s->NotifyActor("TwistUp");
    f.Step();
    EXPECT_EQ(ball->twistRequest, 0) << c.name;
    EXPECT_NEAR(ball->delayedReturnCountdown, 18.0f, 1e-4f) << c.name;
    EXPECT_EQ(s->GetPositionRef().x, at.x) << c.name;
    // 20 steps after the twist: the landing hit box and the return.
    for (int32_t i = 0; i < 25 && ball->delayedReturnPending != 0; ++i) f.Step();
    EXPECT_EQ(ball->delayedReturnDone, 1) << c.name;
    EXPECT_EQ(ball->carriedValue, 2) << c.name;
    EXPECT_EQ(ball->returnPending, 1) << c.name;
  }
}

TEST(SkillQekBall, AnswersItsQueriesAndBouncesOffADefender) {
  SkillFixture f(30);
  kxGameObjectSkill* s = SpawnBall(f,
                                   {SkillValueXml("IronType", "1"), SkillValueXml("ReflectDegree", "45"),
                                    XmlElement("ReflectOpposite").Set("value", "true")},
                                   zokxVector3(0.0f, 0.0f, 100.0f), zokxVector3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(s->QueryActor("IsFlying"), 1);
  EXPECT_EQ(s->QueryActor("ScanFirstFly"), 1);
  EXPECT_EQ(s->QueryActor("Other"), 0);
  kxSkillEventEntry hit;
  hit.type = 6;
  Ball(s)->OnEvent(s->GetServices(), hit);
  EXPECT_NEAR(s->velocity.x, -10.0f / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(s->velocity.z, 10.0f / std::sqrt(2.0f), 1e-3f);
  EXPECT_EQ(s->QueryActor("ScanFirstFly"), 0);
  EXPECT_EQ(s->QueryActor("IsFlying"), 1);
  // Other events do nothing.
  kxSkillEventEntry other;
  other.type = 5;
  const zokxVector3 v = s->velocity;
  Ball(s)->OnEvent(s->GetServices(), other);
  EXPECT_EQ(s->velocity.x, v.x);
}

}  // namespace
