#include "battle/skill/kxskillinteraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;
using testsupport::XmlElement;

// A skill with a "Hit" element of the given cancellation attribute and
// priority name, and its actions 0 and 8.
XmlElement ClashSkill(const std::string& id, int32_t sousai, const std::string& priority, bool ignoreOffs = false) {
  XmlElement skill = SkillXml(id);
  XmlElement& hit = skill.Child("Hit").Set("hitPoint", "1").Set("sousaiAttr", std::to_string(sousai));
  if (!priority.empty()) hit.Set("priorityCategory", priority);
  if (ignoreOffs) hit.Set("IgnoreOffs", "true");
  skill.Child("Actions").Set("num", "2").Add(SkillActionXml(0)).Add(SkillActionXml(8));
  return skill;
}

// The skill events the clashes post, as (name, owner id, id hash).
struct Posted {
  std::string name;
  int32_t ownerId;
  uint32_t idHash;
  bool operator==(const Posted&) const = default;
};

class EventLog {
 public:
  EventLog() {
    kxFramework& fw = kxFramework::Get();
    if (fw.eventManager == nullptr) {
      fw.eventManager = kxNew<kxEventManager>();
      owned_ = true;
    }
    fw.eventManager->AddListener(this, &EventLog::OnEvent);
  }
  ~EventLog() {
    kxFramework& fw = kxFramework::Get();
    fw.eventManager->RemoveListener(this);
    if (owned_) {
      kxDelete(fw.eventManager);
      fw.eventManager = nullptr;
    }
  }
  // Delivers what was posted (a posted event may wait one step).
  std::vector<Posted> Deliver() {
    for (int i = 0; i < 3; ++i) kxFramework::Get().eventManager->Update();
    return posted;
  }
  std::vector<Posted> posted;

 private:
  static void OnEvent(void* self, const kxEventRecord* record) {
    EventLog* log = static_cast<EventLog*>(self);
    for (const char* name : {"SkillVanish", "SkillClearedAnother"}) {
      if (record->nameHash != kxEventNameHash(name)) continue;
      ASSERT_EQ(record->argCount, 2u);
      EXPECT_EQ(record->args[0].type, 0u);
      EXPECT_EQ(record->args[1].type, 2u);
      log->posted.push_back(
          {name, static_cast<int32_t>(record->args[0].value), static_cast<uint32_t>(record->args[1].value)});
    }
  }
  bool owned_ = false;
};

int32_t OwnerId(SkillFixture& f, int32_t side) { return static_cast<int32_t>(f.Fighter(side).GetObjectId()); }

// Skill A of high priority for side 0 and skill B of low priority for side 1.
struct HighLow {
  kxGameObjectSkill* a;
  kxGameObjectSkill* b;
  int32_t lowIndex;
};
HighLow SpawnHighLow(SkillFixture& f, bool ignoreOffs = false) {
  const int32_t ia = f.Register(ClashSkill("A", 0, "SKILL_PRIORITY_NORMAL_HIGH", ignoreOffs));
  const int32_t ib = f.Register(ClashSkill("B", 0, "SKILL_PRIORITY_NORMAL_LOW"));
  return {f.Spawn(ia, 0, zokxVector3()), f.Spawn(ib, 1, zokxVector3()), ib};
}

// Each skill's fate after one resolve: 'v' vanished, 'c' cleared, '-' untouched.
char Fate(const kxGameObjectSkill& s) {
  if (s.cleared == 0) return '-';
  EXPECT_EQ(s.actionControl.requestedId, kxSkillInteraction::kVanishAction);
  return 'c';
}

TEST(SkillInteraction, CancellationAttributeAndPriorityDecideWhoGoes) {
  struct Case {
    const char* name;
    int32_t sousaiA, sousaiB;
    const char* priorityA;
    const char* priorityB;
    char fateA, fateB;
    std::vector<const char*> events;  // in posting order: "V" + letter of the skill, or "C" + letter
  } const cases[] = {
      {"1 vs 1 pass through each other", 1, 1, "SKILL_PRIORITY_NORMAL_HIGH", "", '-', '-', {}},
      {"1 survives a lower attribute", 1, 0, "", "SKILL_PRIORITY_NORMAL_HIGHEST", '-', 'c', {"VB"}},
      {"0 loses to 1", 0, 1, "SKILL_PRIORITY_NORMAL_HIGHEST", "", 'c', '-', {"VA"}},
      {"higher priority survives",
       0,
       0,
       "SKILL_PRIORITY_NORMAL_HIGH",
       "SKILL_PRIORITY_NORMAL_MIDDLE",
       '-',
       'c',
       {"VB"}},
      {"lower priority vanishes", 2, 0, "SKILL_PRIORITY_NORMAL_LOW", "SKILL_PRIORITY_NORMAL_MIDDLE", 'c', '-', {"VA"}},
      {"300 vs 300 both cleared, first reporter first",
       0,
       0,
       "SKILL_PRIORITY_NORMAL_MIDDLE",
       "SKILL_PRIORITY_NORMAL_MIDDLE",
       'c',
       'c',
       {"CA", "CB"}},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    EventLog log;
    const int32_t ia = f.Register(ClashSkill("A", c.sousaiA, c.priorityA));
    const int32_t ib = f.Register(ClashSkill("B", c.sousaiB, c.priorityB));
    kxGameObjectSkill* a = f.Spawn(ia, 0, zokxVector3());
    kxGameObjectSkill* b = f.Spawn(ib, 1, zokxVector3());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    kxSkillInteraction* clash = kxSkillInteraction::GetInstance();
    // Both components report the touch; A's report comes first.
    clash->AddCollideResult(a->objectId, b->objectId);
    clash->AddCollideResult(b->objectId, a->objectId);
    clash->ProcPostCollision();
    EXPECT_EQ(Fate(*a), c.fateA) << c.name;
    EXPECT_EQ(Fate(*b), c.fateB) << c.name;
    std::vector<Posted> expected;
    for (const char* e : c.events) {
      const kxGameObjectSkill& s = e[1] == 'A' ? *a : *b;
      expected.push_back(
          {e[0] == 'V' ? "SkillVanish" : "SkillClearedAnother", OwnerId(f, e[1] == 'A' ? 0 : 1), s.GetSkillIdHash()});
    }
    EXPECT_EQ(log.Deliver(), expected) << c.name;
  }
}

TEST(SkillInteraction, PairsThatNeverClash) {
  struct Case {
    const char* name;
    bool sameOwner, ignoreOffs, ignoreFlag, clearedBefore;
  } const cases[] = {
      {"same owner", true, false, false, false},
      {"IgnoreOffs", false, true, false, false},
      {"IgnoreSousai on the action", false, false, true, false},
      {"already cleared in this frame", false, false, false, true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    EventLog log;
    const auto [a, b, lowIndex] = SpawnHighLow(f, c.ignoreOffs);
    ASSERT_NE(b, nullptr);
    if (c.sameOwner) b->ownerCharacterId = a->ownerCharacterId;
    if (c.ignoreFlag) a->ignoreCancellation = 1;
    if (c.clearedBefore) b->cleared = 1;
    kxSkillInteraction::GetInstance()->AddCollideResult(a->objectId, b->objectId);
    kxSkillInteraction::GetInstance()->ProcPostCollision();
    EXPECT_EQ(a->cleared, 0) << c.name;
    EXPECT_EQ(b->actionControl.requestedId == kxSkillInteraction::kVanishAction, false) << c.name;
    EXPECT_TRUE(log.Deliver().empty()) << c.name;
  }
}

TEST(SkillInteraction, OwnerlessLoserPostsMinusOneAndTwoOwnerlessSkillsNeverClash) {
  SkillFixture f(30);
  EventLog log;
  const auto [a, b, lowIndex] = SpawnHighLow(f);
  kxGameObjectSkill* c = f.Spawn(lowIndex, 1, zokxVector3());
  ASSERT_NE(c, nullptr);
  b->ownerCharacterId = -1;
  c->ownerCharacterId = -1;
  kxSkillInteraction* clash = kxSkillInteraction::GetInstance();
  clash->AddCollideResult(b->objectId, c->objectId);  // both owner-less: one owner
  clash->AddCollideResult(a->objectId, b->objectId);
  clash->ProcPostCollision();
  EXPECT_EQ(c->cleared, 0);
  EXPECT_EQ(b->cleared, 1);
  EXPECT_EQ(log.Deliver(), (std::vector<Posted>{{"SkillVanish", -1, b->GetSkillIdHash()}}));
}

TEST(SkillInteraction, OneFrameOfPairs) {
  SkillFixture f(30);
  EventLog log;
  const int32_t high = f.Register(ClashSkill("H", 0, "SKILL_PRIORITY_NORMAL_HIGH"));
  const int32_t mid = f.Register(ClashSkill("M", 0, "SKILL_PRIORITY_NORMAL_MIDDLE"));
  const int32_t low = f.Register(ClashSkill("L", 0, "SKILL_PRIORITY_NORMAL_LOW"));
  kxGameObjectSkill* m = f.Spawn(mid, 0, zokxVector3());
  kxGameObjectSkill* l = f.Spawn(low, 1, zokxVector3());
  kxGameObjectSkill* h = f.Spawn(high, 1, zokxVector3());
  kxGameObjectSkill* m2 = f.Spawn(mid, 1, zokxVector3());
  ASSERT_NE(m2, nullptr);
  kxSkillInteraction* clash = kxSkillInteraction::GetInstance();
  // Resolved in ascending order of the first reporter's id, whatever the
  // report order: M beats L, then M and M2 are cleared together, so H's
  // pair finds M already gone.
  clash->AddCollideResult(h->objectId, m->objectId);
  clash->AddCollideResult(m->objectId, l->objectId);
  clash->AddCollideResult(l->objectId, m->objectId);  // a repeat in the other order
  clash->AddCollideResult(m->objectId, m2->objectId);
  clash->ProcPostCollision();
  EXPECT_EQ(l->cleared, 1);
  EXPECT_EQ(m->cleared, 1);
  EXPECT_EQ(m2->cleared, 1);
  EXPECT_EQ(h->cleared, 0);
  std::vector<Posted> vanished, cleared;
  for (const Posted& p : log.Deliver()) (p.name == "SkillVanish" ? vanished : cleared).push_back(p);
  EXPECT_EQ(vanished, (std::vector<Posted>{{"SkillVanish", OwnerId(f, 1), l->GetSkillIdHash()}}));
  EXPECT_EQ(cleared, (std::vector<Posted>{{"SkillClearedAnother", OwnerId(f, 0), m->GetSkillIdHash()},
                                          {"SkillClearedAnother", OwnerId(f, 1), m2->GetSkillIdHash()}}));
  // The clear step forgets the frame's pairs: resolving again does nothing.
  m->cleared = m2->cleared = 0;
  clash->ClearCollideResult();
  clash->ProcPostCollision();
  EXPECT_EQ(m->cleared + m2->cleared, 0);
}

TEST(SkillInteraction, ReflectedAndSupportSkillsAreStillClearedOnEqualPriority) {
  for (const char* name : {"reflected", "support owner"}) {
    SkillFixture f(30);
    EventLog log;
    const int32_t ia = f.Register(ClashSkill("A", 0, "SKILL_PRIORITY_NORMAL_MIDDLE"));
    kxGameObjectSkill* a = f.Spawn(ia, 0, zokxVector3());
    kxGameObjectSkill* b = f.Spawn(ia, 1, zokxVector3());
    ASSERT_NE(b, nullptr);
    if (name[0] == 'r') {
      a->reflected = 1;
    } else {
      f.Fighter(1).isSupport = 1;
    }
    kxSkillInteraction::GetInstance()->AddCollideResult(a->objectId, b->objectId);
    kxSkillInteraction::GetInstance()->ProcPostCollision();
    EXPECT_EQ(a->cleared + b->cleared, 2) << name;
    EXPECT_EQ(log.Deliver().size(), 2u) << name;
    f.Fighter(1).isSupport = 0;
  }
}

// Two fighters' rush skills of equal priority start the rush contest where
// they meet; a skill without the rush bit, a reflected one, one fired as a
// support character's or a decided round only clears both.
TEST(SkillInteraction, EqualRushSkillsStartTheRushContest) {
  struct Case {
    const char* name;
    bool rushB;
    bool reflected;
    bool firedAsSupport;
    bool judgeActive;
    bool started;
  } const cases[] = {
      {"both rush skills", true, false, false, true, true},
      {"one without the rush bit", false, false, false, true, false},
      {"a reflected one", true, true, false, true, false},
      {"one fired as a support character's", true, false, true, true, false},
      {"the judge is not running", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    EventLog log;
    f.Duel().SetupJudge();
    f.Duel().GetJudge().BeginRound();
    if (c.judgeActive) f.Duel().GetJudge().SetActive();
    for (int32_t side = 0; side < 2; ++side) f.Duel().GetSideSlot(side).SetLife(1000.0f);
    auto rushSkill = [](const std::string& id, bool rush) {
      XmlElement skill = SkillXml(id);
      skill.Child("Hit")
          .Set("hitPoint", "1")
          .Set("sousaiAttr", "0")
          .Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
      XmlElement attack("SkillAttack");
      attack.Set("Index", "0");
      if (rush) attack.Set("kelzibu", "true");
      XmlElement action = SkillActionXml(0);
      action.Add(attack);
      skill.Child("Actions").Set("num", "2").Add(action).Add(SkillActionXml(8));
      return skill;
    };
    kxGameObjectSkill* a = f.Spawn(f.Register(rushSkill("RA", true)), 0, zokxVector3(-10.0f, 0.0f, 50.0f));
    kxGameObjectSkill* b = f.Spawn(f.Register(rushSkill("RB", c.rushB)), 1, zokxVector3(10.0f, 0.0f, 50.0f));
    ASSERT_NE(b, nullptr);
    // The test data has no damage table: both entries take row 0.
    for (kxGameObjectSkill* o : {a, b})
      for (auto& [key, entry] : const_cast<kxSkillDefinition*>(o->GetSkillRecord())->actions[0]->damages)
        entry.damageParamIndex = 0;
    a->reflected = c.reflected ? 1 : 0;
    b->firedAsSupport = c.firedAsSupport ? 1 : 0;
    kxSkillInteraction::GetInstance()->AddCollideResult(a->objectId, b->objectId);
    kxSkillInteraction::GetInstance()->ProcPostCollision();
    EXPECT_EQ(a->cleared + b->cleared, 2) << c.name;
    EXPECT_EQ(f.Fighter(0).inRush, c.started ? 1 : 0) << c.name;
    EXPECT_EQ(f.Fighter(1).inRush, c.started ? 1 : 0) << c.name;
    EXPECT_EQ(log.Deliver().size(), 2u) << c.name;
  }
}

TEST(SkillInteraction, CharacterContactsOfSkillsFeedTheClash) {
  struct Case {
    const char* name;
    bool ownerTimeStopped;
    int32_t otherKind;  // of the contact
    bool recorded;      // the touched id is in the character hit list
    bool clashes;
  } const cases[] = {
      {"another side's skill", false, Component::kOwnerProjectile, true, true},
      {"the owner is time-stopped", true, Component::kOwnerProjectile, false, false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    EventLog log;
    const auto [a, b, lowIndex] = SpawnHighLow(f);
    ASSERT_NE(b, nullptr);
    f.Fighter(0).timeStopped = c.ownerTimeStopped;
    kxCollisionContact contact;
    contact.otherOwnerKind = c.otherKind;
    contact.otherOwnerId = b->objectId;
    // The same touch reported twice in the pass counts once.
    kxGameObjectSkill::CharacterContactFn(a, &contact);
    kxGameObjectSkill::CharacterContactFn(a, &contact);
    EXPECT_EQ(a->HasHitCharacter(b->objectId), c.recorded) << c.name;
    kxSkillInteraction::GetInstance()->ProcPostCollision();
    EXPECT_EQ(b->cleared, c.clashes ? 1 : 0) << c.name;
    EXPECT_EQ(log.Deliver().size(), c.clashes ? 1u : 0u) << c.name;
    kxSkillInteraction::GetInstance()->ClearCollideResult();
  }
}

TEST(SkillInteraction, HitPointsBreakOnlyOnTheStepThatEmptiesThem) {
  SkillFixture f(30);
  kxGameObjectSkill* s = f.Spawn(f.Register(ClashSkill("A", 0, "")), 0, zokxVector3());
  ASSERT_NE(s, nullptr);
  s->hitPoints = 2;
  s->LoseHitPoints(1, 7, 3);
  EXPECT_EQ(s->broken, 0);
  s->LoseHitPoints(5, 9, 1);
  EXPECT_EQ(s->broken, 1);
  EXPECT_EQ(s->breakerId, 9);
  EXPECT_EQ(s->breakKind, 1);
  // Already empty: later losses change neither the breaker nor the kind.
  s->LoseHitPoints(1, 11, 3);
  EXPECT_EQ(s->breakerId, 9);
  EXPECT_EQ(s->breakKind, 1);
  EXPECT_EQ(s->lastDamageKind, 3);
}

}  // namespace
