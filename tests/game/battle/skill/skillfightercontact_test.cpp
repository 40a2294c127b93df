#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillcontact.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillinteraction.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/character/kxcharactermanager.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "collisionmanagerfixture.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;
using testsupport::XmlElement;

// What the object hands its movement behaviour after a hit result.
struct Result {
  int32_t defenderId;
  zokxVector3 point;
};
std::vector<Result>* g_results = nullptr;

class ResultRecorder : public kxSkillActor {
 public:
  void OnHitResult(kxSkillActorServices*, const kxDamageInfo&, int32_t defenderId, const zokxVector3& p) override {
    if (g_results != nullptr) g_results->push_back({defenderId, p});
  }
};
kxSkillActor* CreateResultRecorder() { return new (__FILE__, __LINE__) ResultRecorder(); }

struct SkillSpec {
  std::string id = "SHOT";
  bool notBreak = false;
  bool hitMySide = false;
  bool hitMySideNoDamage = false;
};

// A high-priority skill with a character hit and one damage entry (damage
// row 0, 30 HH gauge).
int32_t RegisterSkill(SkillFixture& f, const SkillSpec& spec) {
  XmlElement skill = SkillXml(spec.id);
  skill.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
  action.Add(XmlElement("SkillAttack").Set("Index", "0").Set("Amount", "40").Set("HHGauge", "30"));
  if (spec.notBreak) action.Add(XmlElement("NotBreak").Set("value", "true"));
  if (spec.hitMySide) action.Add(XmlElement("HitMySide").Set("value", "true"));
  if (spec.hitMySideNoDamage) action.Add(XmlElement("HitMySideNoDamage").Set("value", "true"));
  skill.Child("Actions").Set("num", "1").Add(action);
  const int32_t index = f.Register(skill);
  // The test data has no damage table: the entry takes row 0 directly.
  auto& definition = const_cast<kxSkillDefinition&>(*GetGameSkillManager()->Get(index));
  for (auto& [key, entry] : definition.actions[0]->damages) entry.damageParamIndex = 0;
  return index;
}

kxCollisionContact FighterContact(const kxPlayer& fighter, int32_t group) {
  kxCollisionContact c;
  c.otherOwnerKind = Component::kOwnerPlayer;
  c.otherOwnerId = static_cast<int32_t>(fighter.GetObjectId());
  c.otherGroups.Set(group);
  c.point = zokxVector3(7.0f, 0.0f, 0.0f);
  return c;
}

// Arms the fighter's own attack group with these hit-record bits.
void ArmAttack(kxPlayer& fighter, const std::vector<int32_t>& bits) {
  kxDamageSpec spec;
  for (int32_t b : bits) spec.attributes.Set(b);
  fighter.SetHitShapeGroup(0, &spec, "ATTACK");
}

class SkillFighterContact : public ::testing::Test {
 protected:
  void SetUp() override { g_results = &results; }
  void TearDown() override { g_results = nullptr; }
  std::vector<Result> results;
};

TEST_F(SkillFighterContact, WhoseTouchIsRecorded) {
  struct Case {
    const char* name;
    bool ownerTimeStopped;
    bool touchedIsSupport;
    bool recorded;
  } const cases[] = {
      {"a fighter's damage shape", false, false, true},
      {"a time-stopped owner records nothing", true, false, false},
      {"a support counts as its side's fighter", false, true, true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    kxGameObjectSkill* s = f.Spawn(RegisterSkill(f, {}), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    f.Fighter(0).timeStopped = c.ownerTimeStopped;
    // The touched body: side 1's fighter, or a support of side 1.
    kxCharacterManager* characters = kxGame::Get().owned.characterManager;
    characters->PushHeap();
    auto* support = kxNew<testsupport::SkillStandIn>(*characters);
    characters->PopHeap();
    characters->AddCharacter(support);
    support->SetSide(1);
    support->isSupport = 1;
    const int32_t supportId = static_cast<int32_t>(support->GetObjectId());
    const kxPlayer& touched = c.touchedIsSupport ? static_cast<const kxPlayer&>(*support) : f.Fighter(1);
    kxCollisionContact contact = FighterContact(touched, 5);
    kxGameObjectSkill::CharacterContactFn(s, &contact);
    const int32_t sideFighter = static_cast<int32_t>(f.Fighter(1).GetObjectId());
    EXPECT_EQ(s->HasHitCharacter(sideFighter), c.recorded) << c.name;
    EXPECT_FALSE(s->HasHitCharacter(supportId)) << c.name;
    characters->Remove(static_cast<uint32_t>(supportId));
  }
}

TEST_F(SkillFighterContact, AFightersAttackBreaksReflectsOrConsumesTheSkill) {
  constexpr uint32_t kListA = 0xd097c4a1u, kListB = 0x94827269u;
  constexpr int32_t kBreak = 20, kReflect = 45;
  struct Case {
    const char* name;
    std::vector<int32_t> bits;
    bool notBreak;
    uint32_t idHash;  // 0: the skill's own
    bool reflectGuard;
    bool broken, reflected, consumed;
  } const cases[] = {
      {"bit 20 breaks", {kBreak}, false, 0, false, true, false, true},
      {"bit 20 with NotBreak only consumes", {kBreak}, true, 0, false, false, false, true},
      {"AttrReflect reflects", {kReflect}, false, 0, false, false, true, true},
      {"list B is not reflected under condition 75", {kReflect}, false, kListB, true, false, false, false},
      {"list B without the condition is reflected", {kReflect}, false, kListB, false, false, true, true},
      {"a plain attack passes a plain skill", {}, false, 0, false, false, false, false},
      {"a plain attack consumes a list-A skill", {}, false, kListA, false, false, false, true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    SkillSpec spec;
    spec.notBreak = c.notBreak;
    const int32_t index = RegisterSkill(f, spec);
    if (c.idHash != 0) const_cast<kxSkillDefinition&>(*GetGameSkillManager()->Get(index)).idHash = c.idHash;
    auto& definition = const_cast<kxSkillDefinition&>(*GetGameSkillManager()->Get(index));
    definition.reflectEnable = 1;
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    ArmAttack(f.Fighter(1), c.bits);
    if (c.reflectGuard) f.Fighter(1).conditions.push_back(75);
    kxCollisionContact contact = FighterContact(f.Fighter(1), 10);
    kxGameObjectSkill::CharacterContactFn(s, &contact);
    const int32_t attacker = static_cast<int32_t>(f.Fighter(1).GetObjectId());
    EXPECT_EQ(s->broken != 0, c.broken) << c.name;
    if (c.broken) {
      EXPECT_EQ(s->breakerId, attacker) << c.name;
      EXPECT_EQ(s->breakKind, 1) << c.name;
      EXPECT_LE(s->hitPoints, 0) << c.name;
    }
    EXPECT_EQ(s->reflected != 0, c.reflected) << c.name;
    EXPECT_EQ(s->side, c.reflected ? 1 : 0) << c.name;
    // A touch that led to nothing leaves the fighter free to be hit again
    // (a reflection places the shapes anew, which empties the list).
    if (!c.reflected) {
      EXPECT_EQ(s->HasHitCharacter(attacker), c.consumed) << c.name;
    }
  }
}

TEST_F(SkillFighterContact, AListASkillIsConsumedOncePerUpdateStep) {
  SkillFixture f(30);
  const int32_t index = RegisterSkill(f, {});
  const_cast<kxSkillDefinition&>(*GetGameSkillManager()->Get(index)).idHash = 0xd097c4a1u;
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  ASSERT_NE(s, nullptr);
  ArmAttack(f.Fighter(1), {});
  const int32_t attacker = static_cast<int32_t>(f.Fighter(1).GetObjectId());
  kxCollisionContact contact = FighterContact(f.Fighter(1), 10);
  kxGameObjectSkill::CharacterContactFn(s, &contact);
  ASSERT_EQ(s->reHitList.size(), 1u);
  EXPECT_EQ(s->reHitList[0], attacker);
  // The update step forgets the re-hit list.
  f.Step();
  EXPECT_TRUE(s->reHitList.empty());
}

TEST_F(SkillFighterContact, DeliveredHitsByTheDefendersSide) {
  struct Case {
    const char* name;
    SkillSpec spec;
    int32_t defenderSide;
    bool delivered;
    float gauge;
  } const cases[] = {
      {"an enemy takes the gauge", {}, 1, true, 30.0f},
      {"HitMySide: no gauge for the own side", {"S", false, true, false}, 0, true, 0.0f},
      {"HitMySideNoDamage delivers nothing to the own side", {"S", false, true, true}, 0, false, 0.0f},
      {"HitMySideNoDamage still hits an enemy", {"S", false, true, true}, 1, true, 30.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    kxGameObjectSkill* s = f.Spawn(RegisterSkill(f, c.spec), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    const int32_t points = s->hitPoints;
    s->AttackCharacterAt(&f.Fighter(c.defenderSide), zokxVector3(1.0f, 2.0f, 3.0f), 0);
    EXPECT_EQ(s->hitCounter, c.delivered ? 1 : 0) << c.name;
    EXPECT_EQ(s->hitPoints, c.delivered ? points - 1 : points) << c.name;
    if (!c.delivered) continue;
    EXPECT_EQ(s->lastHit.gaugeAmount, c.gauge) << c.name;
    EXPECT_EQ(s->lastHit.sourceKind, 4) << c.name;
    EXPECT_EQ(s->lastHit.senderObjectId, s->objectId) << c.name;
    EXPECT_TRUE(s->lastHit.attributes.Has(0)) << c.name;
    EXPECT_TRUE(s->lastHit.attributes.Has(15)) << c.name;
  }
}

TEST_F(SkillFighterContact, HitResultsFindTheirDefender) {
  SkillFixture f(30);
  kxSkillActorFactory::GetInstance()->Register(1, &CreateResultRecorder);
  kxGameObjectSkill* s = f.Spawn(RegisterSkill(f, {}), 0, zokxVector3());
  ASSERT_NE(s, nullptr);
  s->AttackCharacterAt(&f.Fighter(1), zokxVector3(4.0f, 0.0f, 0.0f), 0);
  kxDamageInfo hit = s->lastHit;
  const int32_t enemy = static_cast<int32_t>(f.Fighter(1).GetObjectId());
  struct Case {
    const char* name;
    int32_t result;
    bool knownSerial;
    kxPlayer* defender;
    int32_t defenderId;
    float x;
  } const cases[] = {
      {"the serial's place", 1, true, &f.Fighter(1), enemy, 4.0f},
      {"an unknown serial", 1, false, &f.Fighter(1), -1, 0.0f},
      // Result 12 takes the defender itself even with the serial known.
      {"result 12", 12, true, &f.Fighter(0), static_cast<int32_t>(f.Fighter(0).GetObjectId()), 9.0f},
      {"result 12 without defender", 12, true, nullptr, -1, 9.0f},
  };
  for (const Case& c : cases) {
    s->AttackCharacterAt(&f.Fighter(1), zokxVector3(4.0f, 0.0f, 0.0f), 0);
    hit = s->lastHit;
    hit.hitResult = c.result;
    hit.hitPosition = zokxVector3(9.0f, 0.0f, 0.0f);
    if (!c.knownSerial) hit.serial += 1000;
    results.clear();
    s->OnHitResult(hit, c.defender);
    ASSERT_EQ(results.size(), 1u) << c.name;
    EXPECT_EQ(results[0].defenderId, c.defenderId) << c.name;
    EXPECT_EQ(results[0].point.x, c.x) << c.name;
    EXPECT_TRUE(s->hitPlaces.empty()) << c.name;
  }
}

TEST_F(SkillFighterContact, HitSerialsRestartAtEveryDuelSetUp) {
  SkillFixture f(30);
  kxGameObjectSkill* s = f.Spawn(RegisterSkill(f, {}), 0, zokxVector3());
  ASSERT_NE(s, nullptr);
  std::vector<int32_t> serials;
  for (int32_t duel = 0; duel < 2; ++duel) {
    f.Duel().SetupJudge();
    for (int32_t i = 0; i < 2; ++i) {
      kxDamageInfo hit;
      ASSERT_TRUE(s->BuildDamageInfo(&hit, *s->GetSkillRecord(), zokxVector3()));
      serials.push_back(hit.serial);
    }
  }
  EXPECT_EQ(serials, (std::vector<int32_t>{0, 1, 0, 1}));
  // No record while the enemy blocks skill hits.
  f.Fighter(1).skillHitBlock = 1;
  kxDamageInfo blocked;
  EXPECT_FALSE(s->BuildDamageInfo(&blocked, *s->GetSkillRecord(), zokxVector3()));
}

}  // namespace

namespace {

// One script of 16 homing arrows (8 per side) through the update step, the
// attack pass, the clash step, the after-collision step and the removal
// step; per frame a checksum of every object's id, action, position, hit
// points and hit count.
std::vector<uint64_t> RunArrowScript(uint32_t seed, int32_t* left = nullptr) {
  testsupport::ScopedCollisionManager collision;
  SkillFixture f(60);
  kxCharacterBase::SeedAllCharacters(static_cast<int32_t>(seed));
  f.Fighter(0).SetPosition(zokxVector3(-150.0f, 0.0f, 0.0f));
  f.Fighter(1).SetPosition(zokxVector3(150.0f, 0.0f, 0.0f));
  XmlElement skill = SkillXml("SCRIPT");
  skill.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_LOW");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "15").Set("hitRadiusSkill", "15"));
  action.Add(testsupport::SkillValueXml("Velocity", "8"))
      .Add(testsupport::SkillValueXml("Gravity", "0"))
      .Add(testsupport::SkillValueXml("RandomDirection", "20"))
      .Add(testsupport::SkillValueXml("Inductivity", "3"))
      .Add(testsupport::SkillValueXml("InductiveType", "1"));
  // A cleared arrow's action 8 ends it at once.
  XmlElement vanish = SkillActionXml(8);
  vanish.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "0")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  skill.Child("Actions").Set("num", "2").Add(action).Add(vanish);
  const int32_t index = f.Register(skill);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t n = 0; n < 8; ++n)
      f.Spawn(index, side, zokxVector3(side == 0 ? -120.0f : 120.0f, static_cast<float>(n * 12 - 48), 60.0f),
              zokxVector3(side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f));
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  std::vector<uint64_t> sums;
  for (int32_t frame = 0; frame < 90; ++frame) {
    std::vector<kxGameObjectSkill*> objects;
    for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next()) objects.push_back(o);
    kxSkillInteraction::GetInstance()->ClearCollideResult();
    for (kxGameObjectSkill* o : objects) o->Ctrl();
    collision.manager.UpdateAll();
    collision.manager.Execute_AttackTimmingQEL(0);
    kxSkillInteraction::GetInstance()->ProcPostCollision();
    for (kxGameObjectSkill* o : objects) o->CtrlAfterCollision();
    registry->Ctrl();
    collision.manager.Purge();
    f.SetDuelFrame(frame + 1);
    uint64_t sum = 1469598103934665603ull;
    auto mix = [&sum](uint64_t v) { sum = (sum ^ v) * 1099511628211ull; };
    for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next()) {
      const zokxVector3& p = o->GetPositionRef();
      uint32_t bits[3];
      std::memcpy(bits, &p, sizeof bits);
      for (uint32_t b : bits) mix(b);
      mix(static_cast<uint64_t>(o->objectId));
      mix(static_cast<uint64_t>(o->GetCurrentActionId()));
      mix(static_cast<uint64_t>(o->hitPoints + 1000));
      mix(static_cast<uint64_t>(o->hitCounter));
      mix(static_cast<uint64_t>(o->cleared));
    }
    sums.push_back(sum);
  }
  if (left != nullptr) {
    *left = 0;
    for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next()) ++*left;
  }
  return sums;
}

TEST(SkillLockstep, OneScriptFromOneSeedGivesTheSameStateEveryFrame) {
  int32_t left = 0;
  const std::vector<uint64_t> first = RunArrowScript(77, &left);
  // The arrows met: clashes removed some of them.
  EXPECT_LT(left, 16);
  const std::vector<uint64_t> second = RunArrowScript(77);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The seed reaches the arrows' spread.
  EXPECT_NE(RunArrowScript(78), first);
}

}  // namespace

namespace {

// The hit centre offset turns with the action's yaw on top of the
// orientation; the world shape stays on the object.
TEST(SkillShapes, TheHitOffsetTurnsWithTheObjectsAngles) {
  struct Case {
    const char* yaw;
    float x, y;
  } const cases[] = {{"0", 10.0f, 0.0f}, {"90", 0.0f, 10.0f}};
  for (const Case& c : cases) {
    SkillFixture f(30);
    XmlElement skill = SkillXml("TURN");
    skill.Child("Hit").Set("hitPoint", "1");
    XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_NONE");
    action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "5").Set("HitOffsetX", "10"));
    action.Add(testsupport::SkillValueXml("RotYaw", c.yaw));
    skill.Child("Actions").Set("num", "1").Add(action);
    // Facing +y: the orientation's x axis is +x.
    kxGameObjectSkill* s =
        f.Spawn(f.Register(skill), 0, zokxVector3(100.0f, 0.0f, 0.0f), zokxVector3(0.0f, -1.0f, 0.0f));
    ASSERT_NE(s, nullptr);
    s->UpdateCollisionShapes();
    const zokxVector3& centre = s->collisions[kxGameObjectSkill::kCollisionCharacter].GetLastCentre();
    const zokxVector3 axis = s->orientation.GetAxisX();
    ASSERT_NEAR(std::fabs(axis.x) + std::fabs(axis.y), 1.0f, 1e-4f);
    const zokxVector3 d(centre.x - 100.0f, centre.y, centre.z);
    EXPECT_NEAR(std::fabs(d.x), std::fabs(c.x), 1e-3f) << "yaw " << c.yaw;
    EXPECT_NEAR(std::fabs(d.y), std::fabs(c.y), 1e-3f) << "yaw " << c.yaw;
    EXPECT_EQ(s->collisions[kxGameObjectSkill::kCollisionWorld].GetLastCentre().x, 100.0f) << "yaw " << c.yaw;
  }
}

}  // namespace
