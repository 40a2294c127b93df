// Skills a fighter launches itself and the limit groups that keep it from
// holding more objects of a group than the group allows: the newest stay,
// the older go, and other owners' and other groups' objects are untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "skilldefinitionbuilder.h"
#include "skillfixture.h"

namespace {

using namespace testsupport;

XmlElement OneActionSkill(const std::string& id) {
  XmlElement skill = SkillXml(id);
  skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
  return skill;
}

kxSkillGroupManager& Limits() { return *kxGame::Get().owned.skillGroupManager; }

TEST(SkillLimits, TheOwnersOlderObjectsOfTheGroupGoSoThatTheNewOneFitsTheLimit) {
  struct Case {
    int32_t limit;
    std::vector<bool> alive;  // the objects of ages 3, 1 and 2 afterwards
  } const cases[] = {
      {1, {false, false, false}},
      {2, {false, true, false}},
      {3, {false, true, true}},
      {4, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    SkillFixture f;
    const int32_t limited = f.Register(OneActionSkill("LIMITED"));
    const int32_t free = f.Register(OneActionSkill("FREE"));
    const char* names[1] = {"LIMITED"};
    const int32_t group = Limits().AddGroup(names, 1);
    ASSERT_GE(group, 0);
    Limits().SetValue(group, c.limit);

    const float ages[3] = {3.0f, 1.0f, 2.0f};
    std::vector<int32_t> ids;
    for (float age : ages) {
      kxGameObjectSkill* object = f.Spawn(limited, 0, zokxVector3());
      ASSERT_NE(object, nullptr);
      object->elapsedTime = age;
      ids.push_back(static_cast<int32_t>(object->GetId()));
    }
    const int32_t otherGroup = static_cast<int32_t>(f.Spawn(free, 0, zokxVector3())->GetId());
    const int32_t otherOwner = static_cast<int32_t>(f.Spawn(limited, 1, zokxVector3())->GetId());

    kxSkillSpawnRequest request(limited, 0, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0, 0, 1));
    request.ownerCharacterId = f.Fighter(0).GetSkillOwnerId();
    int32_t expectedRemoved = 0;
    for (bool alive : c.alive) expectedRemoved += alive ? 0 : 1;
    EXPECT_EQ(f.Fighter(0).LimitSkillObjects(request), expectedRemoved);
    // The removed ones leave the registry at its next removal step.
    f.Step();
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(f.Find(ids[i]) != nullptr, c.alive[i]) << "age " << ages[i];
    EXPECT_NE(f.Find(otherGroup), nullptr);
    EXPECT_NE(f.Find(otherOwner), nullptr);
  }
}

TEST(SkillLimits, WithoutAGroupNothingIsRemovedAndTheEmptyGroupHoldsNoSkill) {
  SkillFixture f;
  const int32_t skill = f.Register(OneActionSkill("ANY"));
  const char* names[1] = {"ANY"};
  Limits().SetValue(Limits().AddGroup(names, 1), 1);
  const int32_t id = static_cast<int32_t>(f.Spawn(skill, 0, zokxVector3())->GetId());
  kxPlayer::ResetSkillLimits();
  kxSkillSpawnRequest request(skill, 0, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0, 0, 1));
  request.ownerCharacterId = f.Fighter(0).GetSkillOwnerId();
  EXPECT_EQ(f.Fighter(0).LimitSkillObjects(request), 0);
  f.Step();
  EXPECT_NE(f.Find(id), nullptr);

  const int32_t empty = kxPlayer::AddEmptySkillLimit();
  ASSERT_GE(empty, 0);
  EXPECT_EQ(Limits().GetValue(empty), 1);
  EXPECT_EQ(Limits().FindGroup(skill), -1);
  EXPECT_EQ(f.Fighter(0).LimitSkillObjects(request), 0);
  f.Step();
  EXPECT_NE(f.Find(id), nullptr);
}

TEST(SkillLaunch, ALaunchedSkillIsTheFightersAndItsLastLaunched) {
  SkillFixture f;
  const int32_t skill = f.Register(OneActionSkill("SHOT"));
  SkillStandIn& p = f.Fighter(1);
  ASSERT_EQ(p.LaunchSkill(skill, zokxVector3(10.0f, 20.0f, 30.0f), zokxVector3(0.0f, 1.0f, 0.0f),
                          zokxVector3(0.0f, 0.0f, 1.0f)),
            0);
  kxGameObjectSkill* object = f.Find(p.GetLastSkillObjectId());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ownerCharacterId, p.GetSkillOwnerId());
  EXPECT_EQ(object->side, 1);
  EXPECT_FLOAT_EQ(object->damageRate, 1.0f);
  EXPECT_FLOAT_EQ(object->GetPositionRef().x, 10.0f);
  EXPECT_FLOAT_EQ(object->GetPositionRef().y, 20.0f);
  EXPECT_FLOAT_EQ(object->GetPositionRef().z, 30.0f);
  // Without a "trall" coordinate nothing is launched from it.
  const int32_t last = p.GetLastSkillObjectId();
  EXPECT_EQ(p.PlayEffectOnTrall(skill, zokxVector3(0.0f, 0.0f, 1.0f), nullptr), 0);
  EXPECT_EQ(p.GetLastSkillObjectId(), last);
}

}  // namespace
