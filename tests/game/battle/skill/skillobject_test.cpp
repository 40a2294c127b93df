#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "skillfixture.h"
#include "stagepolygonbuilder.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

// A skill whose actions are given; the first listed is the first action.
XmlElement Skill(const std::string& id, std::vector<XmlElement> actions, bool withHit = false) {
  XmlElement skill = SkillXml(id);
  if (withHit) skill.Child("Hit").Set("hitPoint", "1");
  XmlElement& list = skill.Child("Actions").Set("num", std::to_string(actions.size()));
  for (XmlElement& a : actions) list.Add(a);
  return skill;
}

XmlElement Sound(int32_t delay, int32_t repeat, int32_t interval) {
  return XmlElement("SoundEffect")
      .Set("code", "SE_100")
      .Set("delay", std::to_string(delay))
      .Set("repeat", std::to_string(repeat))
      .Set("interval", std::to_string(interval));
}

// Moves the object by its velocity times the time step.
class MoverActor : public kxSkillActor {
 public:
  void Update(kxSkillActorServices* services, float timeStep) override {
    kxGameObjectSkill* skill = services->GetSkill();
    const zokxVector3& p = skill->GetPositionRef();
    services->SetPosition(zokxVector3(p.x + skill->velocity.x * timeStep, p.y, p.z));
  }
};
kxSkillActor* CreateMover() { return new (__FILE__, __LINE__) MoverActor(); }

TEST(SkillObject, WithoutDefinitionItHasNoTasksAndGoesAtTheNextRemovalStep) {
  SkillFixture f;
  kxGameObjectSkill* object = f.Spawn(300, 0, zokxVector3());
  ASSERT_NE(object, nullptr);
  const int32_t id = static_cast<int32_t>(object->GetId());
  EXPECT_TRUE(object->GetTasks().empty());
  EXPECT_EQ(object->GetSkillName(), std::string("Unknown"));
  EXPECT_EQ(object->GetActionDef(-1), nullptr);
  f.Step();
  EXPECT_EQ(f.Find(id), nullptr);
}

TEST(SkillObject, SoundsPlayByDelayRepeatAndInterval) {
  struct Case {
    const char* name;
    int32_t delay, repeat, interval;
    std::vector<int32_t> frames;  // of the first 30
  } const cases[] = {
      {"delay 0, repeat 1: once, in the first step", 0, 1, 0, {0}},
      {"repeat 3, interval 10: three times 11 frames apart", 0, 3, 10, {0, 11, 22}},
      {"repeat 0: without end, every interval + 1", 0, 0, 5, {0, 6, 12, 18, 24}},
      {"delay 4", 4, 1, 0, {4}},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    const int32_t skill = f.Register(Skill("SND", {SkillActionXml(0).Add(Sound(c.delay, c.repeat, c.interval))}));
    ASSERT_NE(f.Spawn(skill, 0, zokxVector3()), nullptr);
    for (int32_t i = 0; i < 30; ++i) f.Step();
    std::vector<int32_t> frames;
    for (const testsupport::SkillSound::Play& p : f.Sound().plays) {
      frames.push_back(p.frame);
      EXPECT_EQ(p.soundId, 100) << c.name;
    }
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

// At 60 frames per second the odd frame puts back the even frame's state
// and moves the whole duel step; an actorless type-0 action is never put
// back.
TEST(SkillObject, TheOddFrameRestoresTheEvenFramesState) {
  struct Case {
    const char* name;
    uint32_t frameRate;
    const char* actorType;
    std::vector<float> xs;  // after each step; 7 is written after the first
  } const cases[] = {
      {"moving actor at 60", 60, "SKILL_ACTION_TYPE_ARROW", {5.0f, 10.0f, 15.0f, 20.0f}},
      {"moving actor at 30: a whole step every frame", 30, "SKILL_ACTION_TYPE_ARROW", {10.0f, 17.0f, 27.0f, 37.0f}},
      {"type 0 at 60 is never put back", 60, "SKILL_ACTION_TYPE_NONE", {0.0f, 7.0f, 7.0f, 7.0f}},
  };
  for (const Case& c : cases) {
    SkillFixture f(c.frameRate);
    kxSkillActorFactory::GetInstance()->Register(1, &CreateMover);
    const int32_t skill =
        f.Register(Skill("MOVE", {SkillActionXml(0, c.actorType).Add(SkillValueXml("Velocity", "10"))}));
    kxGameObjectSkill* object = f.Spawn(skill, 0, zokxVector3());
    ASSERT_NE(object, nullptr) << c.name;
    std::vector<float> xs;
    for (int32_t i = 0; i < 4; ++i) {
      f.Step();
      // After the first (even) frame the object is moved away from the state
      // that frame saved.
      if (i == 0) {
        xs.push_back(object->GetPositionRef().x);
        object->SetPosition(zokxVector3(7.0f, 0.0f, 0.0f));
        continue;
      }
      xs.push_back(object->GetPositionRef().x);
    }
    EXPECT_EQ(xs, c.xs) << c.name;
  }
}

TEST(SkillObject, TheOwnersSpeedRateStepsTheTimer) {
  struct Case {
    const char* name;
    float rate;
    std::vector<int32_t> forward;
  } const cases[] = {
      {"rate 1: every frame", 1.0f, {1, 1, 1, 1, 1, 1}},
      {"rate 0.5: every second frame", 0.5f, {0, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SkillFixture f;
    f.Fighter(0).rate = c.rate;
    kxGameObjectSkill* object = f.Spawn(f.Register(Skill("TIMER", {SkillActionXml(0)})), 0, zokxVector3());
    std::vector<int32_t> forward;
    for (int32_t i = 0; i < 6; ++i) {
      f.Step();
      forward.push_back(object->timer.steppedForward);
    }
    EXPECT_EQ(forward, c.forward) << c.name;
  }
}

TEST(SkillObject, AnActionIdWithoutTableEntryStaysPending) {
  SkillFixture f(30);
  kxGameObjectSkill* object = f.Spawn(f.Register(Skill("PEND", {SkillActionXml(0)})), 0, zokxVector3());
  for (int32_t id : {3, 20, 25}) {
    object->RequestAction(id);
    f.Step();
    EXPECT_EQ(object->GetCurrentActionId(), 0) << id;
    EXPECT_EQ(object->actionControl.pending, 1) << id;
    EXPECT_EQ(object->actionControl.requestedId, id) << id;
    EXPECT_EQ(object->GetActionDef(id), nullptr) << id;
  }
}

TEST(SkillObject, ReflectionTurnsTheObjectOnceAlongTheReflectorsFacing) {
  struct Case {
    const char* name;
    bool reflectable;
    bool notReflectAction;
    zokxVector3 facing;
    int32_t side;  // after the first reflection
    zokxVector3 velocity;
    int32_t refused;
  } const cases[] = {
      {"along the facing", true, false, zokxVector3(1.0f, 0.0f, 0.0f), 0, zokxVector3(5.0f, 0.0f, 0.0f), 0},
      {"the facing laid flat", true, false, zokxVector3(0.0f, 3.0f, 4.0f), 0, zokxVector3(0.0f, 5.0f, 0.0f), 0},
      {"an upright facing gives x", true, false, zokxVector3(0.0f, 0.0f, 1.0f), 0, zokxVector3(5.0f, 0.0f, 0.0f), 0},
      {"a skill that does not reflect", false, false, zokxVector3(1.0f, 0.0f, 0.0f), 1, zokxVector3(-5.0f, 0.0f, 0.0f),
       1},
      {"an action that does not reflect", true, true, zokxVector3(1.0f, 0.0f, 0.0f), 1, zokxVector3(-5.0f, 0.0f, 0.0f),
       1},
  };
  for (const Case& c : cases) {
    SkillFixture f;
    XmlElement action = SkillActionXml(0)
                            .Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "10"))
                            .Add(SkillValueXml("Velocity", "5"));
    if (c.notReflectAction) action.Add(SkillValueXml("NotReflect", "true"));
    XmlElement skill = Skill("REFL", {action}, true);
    if (c.reflectable) skill.Child("Reflect").Set("Enable", "true");
    f.Fighter(0).SetDirection(c.facing, true);
    kxGameObjectSkill* object = f.Spawn(f.Register(skill), 1, zokxVector3(), zokxVector3(-5.0f, 0.0f, 0.0f));
    ASSERT_NE(object, nullptr) << c.name;
    object->Reflect(0);
    EXPECT_EQ(object->side, c.side) << c.name;
    EXPECT_NEAR(object->velocity.x, c.velocity.x, 1e-5f) << c.name;
    EXPECT_NEAR(object->velocity.y, c.velocity.y, 1e-5f) << c.name;
    EXPECT_NEAR(object->velocity.z, c.velocity.z, 1e-5f) << c.name;
    EXPECT_EQ(object->reflectRefused, c.refused) << c.name;
    if (c.refused == 0) {
      // The character shape now belongs to side 0's skills.
      EXPECT_TRUE(object->collisions[0].GetComponent()->GetGroup().Has(64)) << c.name;
      // A second reflection only refuses.
      const zokxVector3 before = object->velocity;
      object->Reflect(1);
      EXPECT_EQ(object->reflectRefused, 1) << c.name;
      EXPECT_EQ(object->side, 0) << c.name;
      EXPECT_EQ(object->velocity.x, before.x) << c.name;
      EXPECT_EQ(object->velocity.y, before.y) << c.name;
    }
  }
}

// A stage part whose box spans x and y -500..500 and z 0..300 (the hit
// models' bounds reach 1 past their triangles): the bounds reach 1000
// further out on x and y, 150 further down, and no further up.
TEST(SkillObject, ObjectsOutsideTheStageBoundsGo) {
  struct Case {
    const char* name;
    zokxVector3 position;
    bool kept;
  } const cases[] = {
      {"x 1499 stays", zokxVector3(1499.0f, 0.0f, 10.0f), true},
      {"x 1501 goes", zokxVector3(1501.0f, 0.0f, 10.0f), false},
      {"y -1501 goes", zokxVector3(0.0f, -1501.0f, 10.0f), false},
      {"149 below stays", zokxVector3(0.0f, 0.0f, -149.0f), true},
      {"151 below goes", zokxVector3(0.0f, 0.0f, -151.0f), false},
      {"above the top goes", zokxVector3(0.0f, 0.0f, 301.0f), false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    testsupport::StagePolygonBuilder stage;
    stage.Floor(1.0f, 499.0f).Floor(299.0f, 499.0f);
    ASSERT_GT(stage.Install(), 0) << c.name;
    kxGameObjectSkill* object = f.Spawn(f.Register(Skill("BOUND", {SkillActionXml(0)})), 0, c.position);
    const int32_t id = static_cast<int32_t>(object->GetId());
    f.Step();
    EXPECT_EQ(f.Find(id) != nullptr, c.kept) << c.name;
  }
}

}  // namespace
