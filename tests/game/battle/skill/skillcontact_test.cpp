#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillcontact.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;
using testsupport::XmlElement;

// Records the contacts the object hands to its movement behaviour.
struct Handed {
  std::string kind;
  zokxVector3 point;
  uint32_t ownPriority, otherPriority;
};
std::vector<Handed>* g_handed = nullptr;

class RecordingActor : public kxSkillActor {
 public:
  void OnListedContact(kxSkillActorServices*, kxSkillContact* result, kxCollisionContact* contact) override {
    Record("world", *result, *contact);
  }
  void OnSkillContact(kxSkillActorServices*, kxSkillContact* result, kxCollisionContact* contact) override {
    Record("skill", *result, *contact);
  }

 private:
  static void Record(const char* kind, const kxSkillContact& r, const kxCollisionContact& c) {
    if (g_handed != nullptr) g_handed->push_back({kind, c.point, r.ownPriority, r.otherPriority});
  }
};
kxSkillActor* CreateRecorder() { return new (__FILE__, __LINE__) RecordingActor(); }

XmlElement ContactSkill(const std::string& id, const std::string& priority, bool assist = false) {
  XmlElement skill = SkillXml(id);
  skill.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", priority);
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  if (assist) action.Add(XmlElement("HitMySideAssistSkill").Set("value", "true"));
  skill.Child("Actions").Set("num", "1").Add(action);
  return skill;
}

class SkillContact : public ::testing::Test {
 protected:
  void SetUp() override { g_handed = &handed; }
  // The game's start-up makes a fresh factory: the recorder is registered
  // with every fixture.
  static void UseRecorder() { kxSkillActorFactory::GetInstance()->Register(1, &CreateRecorder); }
  void TearDown() override { g_handed = nullptr; }
  std::vector<Handed> handed;
};

kxCollisionContact WorldContact(float x) {
  kxCollisionContact c;
  c.otherOwnerKind = Component::kOwnerWorld;
  c.otherGroups.Set(8);
  c.point = zokxVector3(x, 0.0f, 0.0f);
  return c;
}

TEST_F(SkillContact, OnlyTheFirstWorldContactOfAFrameCounts) {
  struct Case {
    const char* name;
    int32_t contacts;
    bool ownerTimeStopped;
    bool oddFrame;
    int32_t handedCount;
  } const cases[] = {
      {"three contacts: the first", 3, false, true, 1},
      {"no contact", 0, false, true, 0},
      {"the owner is time-stopped", 2, true, true, 0},
      {"an even frame processes nothing", 2, false, false, 0},
  };
  for (const Case& c : cases) {
    SkillFixture f(60);
    UseRecorder();
    handed.clear();
    kxGameObjectSkill* s = f.Spawn(f.Register(ContactSkill("W", "SKILL_PRIORITY_NORMAL_HIGH")), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    f.Fighter(0).timeStopped = c.ownerTimeStopped;
    for (int32_t i = 0; i < c.contacts; ++i) {
      kxCollisionContact contact = WorldContact(10.0f + static_cast<float>(i));
      kxGameObjectSkill::WorldContactFn(s, &contact);
    }
    f.SetDuelFrame(c.oddFrame ? 1 : 2);
    s->CtrlAfterCollision();
    ASSERT_EQ(static_cast<int32_t>(handed.size()), c.handedCount) << c.name;
    if (c.handedCount == 0) continue;
    EXPECT_EQ(handed[0].kind, "world");
    EXPECT_EQ(handed[0].point.x, 10.0f) << c.name;
    EXPECT_EQ(handed[0].ownPriority, 0u) << c.name;
    EXPECT_EQ(s->lastHitPosition.x, 10.0f) << c.name;
  }
}

TEST_F(SkillContact, SkillCollisionTouchesCountOnlyOnTheSameSide) {
  struct Case {
    const char* name;
    int32_t otherSide;
    bool ownerTimeStopped;
    int32_t otherGroup;
    bool handedOver;
  } const cases[] = {
      {"same side's skill shape", 0, false, 66, true},
      {"the other side's skill", 1, false, 66, false},
      {"the owner is time-stopped", 0, true, 66, false},
      {"a shape outside the skill shapes", 0, false, 8, false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    UseRecorder();
    handed.clear();
    const int32_t ia = f.Register(ContactSkill("A", "SKILL_PRIORITY_NORMAL_HIGH"));
    const int32_t ib = f.Register(ContactSkill("B", "SKILL_PRIORITY_NORMAL_LOW"));
    kxGameObjectSkill* a = f.Spawn(ia, 0, zokxVector3());
    kxGameObjectSkill* b = f.Spawn(ib, c.otherSide, zokxVector3());
    ASSERT_NE(b, nullptr);
    f.Fighter(0).timeStopped = c.ownerTimeStopped;
    kxCollisionContact contact;
    contact.otherOwnerKind = Component::kOwnerProjectile;
    contact.otherOwnerId = b->objectId;
    contact.otherGroups.Set(c.otherGroup);
    contact.point = zokxVector3(3.0f, 0.0f, 0.0f);
    // A second report of the same touch in the pass is dropped.
    kxGameObjectSkill::SkillContactFn(a, &contact);
    kxGameObjectSkill::SkillContactFn(a, &contact);
    ASSERT_EQ(handed.size(), c.handedOver ? 1u : 0u) << c.name;
    EXPECT_EQ(a->collisions[kxGameObjectSkill::kCollisionSkill].HasHit(b->objectId), c.handedOver) << c.name;
    if (!c.handedOver) continue;
    EXPECT_EQ(handed[0].ownPriority, 500u);
    EXPECT_EQ(handed[0].otherPriority, 200u);
  }
}

TEST_F(SkillContact, ASupportsSkillTouchesItsFightersOnlyWhenTheFightersSkillAllowsIt) {
  for (bool assist : {false, true}) {
    SkillFixture f(30);
    UseRecorder();
    handed.clear();
    kxGameObjectSkill* fighters =
        f.Spawn(f.Register(ContactSkill("F", "SKILL_PRIORITY_NORMAL_HIGH", assist)), 0, zokxVector3());
    kxGameObjectSkill* supports = f.Spawn(f.Register(ContactSkill("S", "SKILL_PRIORITY_NORMAL_LOW")), 1, zokxVector3());
    ASSERT_NE(supports, nullptr);
    // The support acts for side 0.
    f.Fighter(1).isSupport = 1;
    f.Fighter(1).SetSide(0);
    supports->side = 0;
    kxCollisionContact contact;
    contact.otherOwnerKind = Component::kOwnerProjectile;
    contact.otherOwnerId = fighters->objectId;
    contact.otherGroups.Set(66);
    kxGameObjectSkill::SkillContactFn(supports, &contact);
    EXPECT_EQ(handed.size(), assist ? 1u : 0u) << "HitMySideAssistSkill " << assist;
    f.Fighter(1).isSupport = 0;
    f.Fighter(1).SetSide(1);
  }
}

}  // namespace
