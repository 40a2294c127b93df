#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillStandIn;
using testsupport::SkillXml;
using testsupport::XmlElement;

// The entries the object executes, by their command parameter text, with
// the action timer's whole frame at the time.
struct Fired {
  std::string name;
  int32_t frame;
};
std::vector<Fired>* g_fired = nullptr;

class EventRecorder : public kxSkillActor {
 public:
  void OnEvent(kxSkillActorServices* services, const kxSkillEventEntry& entry) override {
    if (g_fired != nullptr) g_fired->push_back({entry.commandParameter.text, services->GetFrameCounter().whole});
  }
};
kxSkillActor* CreateEventRecorder() { return new (__FILE__, __LINE__) EventRecorder(); }

// An entry that only reports itself (the ETC command).
XmlElement Event(const std::string& type, const std::string& name, const std::string& arg = "") {
  XmlElement e("Event");
  e.Set("type", "SKILL_EVENT_TYPE_" + type).Set("command", "SKILL_EVENT_COMMAND_ETC").Set("commandParameter", name);
  if (!arg.empty()) e.Set("arg", arg);
  return e;
}

XmlElement Command(const std::string& type, const std::string& command, const std::string& parameter = "") {
  XmlElement e("Event");
  e.Set("type", "SKILL_EVENT_TYPE_" + type).Set("command", "SKILL_EVENT_COMMAND_" + command);
  if (!parameter.empty()) e.Set("commandParameter", parameter);
  return e;
}

// A skill whose action 0 (actor type 1, the recorder) holds `events`; an
// action 8 exists for the broken objects.
XmlElement EventSkill(const std::string& id, const std::vector<XmlElement>& events, bool withHit = false) {
  XmlElement skill = SkillXml(id);
  if (withHit) skill.Child("Hit").Set("hitPoint", "3");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  if (withHit) action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
  for (const XmlElement& e : events) action.Add(e);
  skill.Child("Actions").Set("num", "2").Add(action).Add(SkillActionXml(8, "SKILL_ACTION_TYPE_NONE"));
  return skill;
}

kxSkillDefinition& Definition(int32_t index) {
  return const_cast<kxSkillDefinition&>(*GetGameSkillManager()->Get(index));
}

std::string Names(const std::vector<Fired>& fired) {
  std::string out;
  for (const Fired& f : fired) out += (out.empty() ? "" : ",") + f.name;
  return out;
}

class SkillEvents : public ::testing::Test {
 protected:
  void SetUp() override { g_fired = &fired; }
  void TearDown() override { g_fired = nullptr; }
  static void UseRecorder() { kxSkillActorFactory::GetInstance()->Register(1, &CreateEventRecorder); }
  std::vector<Fired> fired;
};

TEST_F(SkillEvents, WorldContactEntriesFireByPassAndOnceFlag) {
  constexpr uint32_t kSolid = 1u << 1, kFloor = 1u << 29, kWall = 1u << 16, kRoof = 1u << 31, kPlWall = 1u << 0;
  struct Case {
    const char* name;
    uint32_t attributes;
    std::vector<XmlElement> events;
    const char* expected;
  } const cases[] = {
      // The first pass sets the world once-flag that DEFAULT tests.
      {"floor and default: the floor only",
       kSolid | kFloor,
       {Event("HIT_WORLD_DEFAULT", "d"), Event("HIT_WORLD_FLOOR", "f")},
       "f"},
      {"two walls both fire",
       kSolid | kWall,
       {Event("HIT_WORLD_WALL", "w1"), Event("HIT_WORLD_WALL", "w2"), Event("HIT_WORLD_DEFAULT", "d")},
       "w1,w2"},
      {"a plain surface: default", kSolid, {Event("HIT_WORLD_FLOOR", "f"), Event("HIT_WORLD_DEFAULT", "d")}, "d"},
      {"roof without the solid bit", kRoof, {Event("HIT_WORLD_ROOF", "r"), Event("HIT_WORLD_DEFAULT", "d")}, "r"},
      {"fighters' wall", kPlWall | kWall, {Event("HIT_WORLD_PLWALL", "p"), Event("HIT_WORLD_WALL", "w")}, "p"},
      {"frame entries ignore contacts", kSolid, {Event("MOVE_STOP", "m"), Event("HIT_CHARACTER_SUCCEED", "s")}, ""},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    UseRecorder();
    kxGameObjectSkill* s = f.Spawn(f.Register(EventSkill("W", c.events)), 0, zokxVector3());
    ASSERT_NE(s, nullptr) << c.name;
    fired.clear();
    kxCollisionContact contact;
    contact.otherOwnerKind = Component::kOwnerWorld;
    contact.otherGroups.Set(8);
    contact.otherSubPart[0] = c.attributes;
    kxGameObjectSkill::WorldContactFn(s, &contact);
    f.SetDuelFrame(1);
    s->CtrlAfterCollision();
    EXPECT_EQ(Names(fired), c.expected) << c.name;
  }
}

TEST_F(SkillEvents, EmptiedHitPointsTurnToActionEightOnlyWhenTheEnemyBrokeTheObject) {
  struct Case {
    const char* name;
    int32_t breaker;  // 0 own fighter, 1 enemy, 2 enemy's Stand
    int32_t kind;
    int32_t requestedAction;
    bool hitPointEntry;
  } const cases[] = {
      {"the enemy's Stand broke it", 2, 1, 8, false},
      {"the enemy broke it", 1, 1, 8, false},
      {"its own side broke it", 0, 1, 3, true},
      {"emptied by its own hits", 1, 3, 3, true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    UseRecorder();
    XmlElement hitPoint = Command("HIT_POINT", "CHANGE_ACTION", "3");
    kxGameObjectSkill* s =
        f.Spawn(f.Register(EventSkill("HP", {Event("HIT_POINT", "hp"), hitPoint}, true)), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    SkillStandIn stand(*kxGame::Get().owned.characterManager);
    f.Fighter(1).stand = &stand;
    const int32_t ids[3] = {static_cast<int32_t>(f.Fighter(0).GetObjectId()),
                            static_cast<int32_t>(f.Fighter(1).GetObjectId()),
                            static_cast<int32_t>(stand.GetObjectId())};
    s->LoseHitPoints(s->hitPoints, ids[c.breaker], c.kind);
    fired.clear();
    s->dispatcher.DispatchFrame(*s);
    EXPECT_EQ(s->actionControl.requestedId, c.hitPointEntry ? -1 : c.requestedAction) << c.name;
    // Only the first HIT_POINT entry runs (the ETC one, no action change).
    EXPECT_EQ(Names(fired), c.hitPointEntry ? "hp" : "") << c.name;
    f.Fighter(1).stand = nullptr;
  }
}

TEST_F(SkillEvents, FrameElapsedCountsThirtiethsOfASecond) {
  struct Case {
    uint32_t frameRate;
    int32_t wholeFrame;
  } const cases[] = {{30, 10}, {60, 20}};
  for (const Case& c : cases) {
    SkillFixture f(c.frameRate);
    UseRecorder();
    kxGameObjectSkill* s = f.Spawn(f.Register(EventSkill("T", {Event("FRAME_ELAPSED", "t", "10")})), 0, zokxVector3());
    ASSERT_NE(s, nullptr);
    fired.clear();
    for (int32_t i = 0; i < 3 * c.wholeFrame; ++i) f.Step();
    ASSERT_EQ(fired.size(), 1u) << c.frameRate;
    EXPECT_EQ(fired[0].frame, c.wholeFrame) << c.frameRate;
  }
}

TEST_F(SkillEvents, TargetDistanceAndCatchConditions) {
  SkillFixture f(30);
  UseRecorder();
  // Without a target object the distance is 0: close at once.
  kxGameObjectSkill* s = f.Spawn(
      f.Register(EventSkill("C", {Event("CLOSE_TO_TARGET", "close"), Event("CLOSE_TO_TARGET_HORIZONAL", "flat", "1")})),
      0, zokxVector3());
  ASSERT_NE(s, nullptr);
  fired.clear();
  f.Step();
  EXPECT_EQ(Names(fired), "close,flat");

  struct Case {
    const char* name;
    bool reflected;
    bool eitherSideHash;
    bool caught;
  } const cases[] = {
      {"on its own side", false, false, true},
      {"reflected", true, false, false},
      {"reflected, caught on either side", true, true, true},
  };
  for (const Case& c : cases) {
    const int32_t index = f.Register(EventSkill(std::string("K") + c.name, {Command("ACT_CMD_1", "CATCHED")}, true));
    if (c.eitherSideHash) Definition(index).idHash = 0xab88870cu;
    kxGameObjectSkill* k = f.Spawn(index, 0, zokxVector3());
    ASSERT_NE(k, nullptr);
    if (c.reflected) k->side = 1;
    f.Fighter(0).skillEvents.clear();
    k->FireEvent(0);
    EXPECT_EQ(k->removalRequested != 0, c.caught) << c.name;
    EXPECT_EQ(f.Fighter(0).skillEvents, c.caught ? std::vector<int32_t>{0} : std::vector<int32_t>{}) << c.name;
  }
}

TEST_F(SkillEvents, CommandsChangeTheObject) {
  SkillFixture f(30);
  UseRecorder();
  struct Case {
    const char* command;
    const char* parameter;
  } const cases[] = {
      {"MULTI_VELOCITY", "50"}, {"IGONORE_BG_HIT", ""}, {"KILL", ""}, {"STICK", ""}, {"CHANGE_ACTION", "8"},
  };
  for (const Case& c : cases) {
    kxGameObjectSkill* s =
        f.Spawn(f.Register(EventSkill(std::string("M") + c.command, {Command("ACT_CMD_2", c.command, c.parameter)})), 0,
                zokxVector3(), zokxVector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(s, nullptr);
    const float speed = s->velocity.Length();
    s->FireEvent(1);
    const std::string command = c.command;
    EXPECT_FLOAT_EQ(s->velocity.Length(), command == "MULTI_VELOCITY" ? speed * 0.5f : speed) << c.command;
    EXPECT_EQ(s->ignoreWorldContacts, command == "IGONORE_BG_HIT" ? 1 : 0) << c.command;
    EXPECT_EQ(s->removalRequested, command == "KILL" || command == "STICK" ? 1 : 0) << c.command;
    EXPECT_EQ(s->actionControl.requestedId, command == "CHANGE_ACTION" ? 8 : -1) << c.command;
  }
}

TEST_F(SkillEvents, StartOfASuperAttackKillsAnObjectWithoutItsEntry) {
  SkillFixture f(30);
  UseRecorder();
  kxGameObjectSkill* plain =
      f.Spawn(f.Register(EventSkill("G0", {Event("FRAME_ELAPSED", "t", "99")})), 0, zokxVector3());
  kxGameObjectSkill* kept = f.Spawn(f.Register(EventSkill("G1", {Event("START_GHHA", "g")})), 0, zokxVector3());
  ASSERT_NE(kept, nullptr);
  fired.clear();
  plain->FireStartGhha();
  kept->FireStartGhha();
  EXPECT_EQ(plain->removalRequested, 1);
  EXPECT_EQ(kept->removalRequested, 0);
  // The fallback KILL entry (no parameter), then the listed one.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].name, "");
  EXPECT_EQ(fired[1].name, "g");
}

TEST_F(SkillEvents, AnEffectWithTheDefaultIdSpawnsAChildSkill) {
  SkillFixture f(30);
  UseRecorder();
  f.Register(EventSkill("CHILD", {}));
  XmlElement spawn("Event");
  spawn.Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1").Add(XmlElement("Effect").Set("name", "CHILD"));
  kxGameObjectSkill* parent = f.Spawn(f.Register(EventSkill("PARENT", {spawn})), 0, zokxVector3(5.0f, 0.0f, 0.0f));
  ASSERT_NE(parent, nullptr);
  zokxVector<int32_t> children;
  CollectSkillObjectIdsByName(&children, "CHILD", -1);
  ASSERT_TRUE(children.empty());
  parent->FireEvent(0);
  CollectSkillObjectIdsByName(&children, "CHILD", -1);
  EXPECT_EQ(children.size(), 1u);
}

// Two overlapping skills of opposite sides in the real attack pass: their
// contact events spawn a child and kill the touched object while the pass
// still walks the components.
TEST_F(SkillEvents, ContactEventsSpawnAndKillInsideTheAttackPass) {
  testsupport::ScopedCollisionManager collision;
  SkillFixture f(30);
  UseRecorder();
  f.Register(EventSkill("SPAWNED", {}, true));
  XmlElement spawn("Event");
  spawn.Set("type", "SKILL_EVENT_TYPE_HIT_SKILL_DEFAULT").Add(XmlElement("Effect").Set("name", "SPAWNED"));
  const int32_t spawner = f.Register(EventSkill("SPAWNER", {spawn}, true));
  const int32_t killer = f.Register(EventSkill("KILLED", {Command("HIT_SKILL_DEFAULT", "KILL")}, true));
  kxGameObjectSkill* a = f.Spawn(spawner, 0, zokxVector3());
  kxGameObjectSkill* b = f.Spawn(killer, 1, zokxVector3(5.0f, 0.0f, 0.0f));
  ASSERT_NE(b, nullptr);
  const int32_t bId = b->objectId;
  a->UpdateCollisionShapes();
  b->UpdateCollisionShapes();
  collision.manager.UpdateAll();
  collision.manager.Execute_AttackTimmingQEL(0);
  zokxVector<int32_t> children;
  CollectSkillObjectIdsByName(&children, "SPAWNED", -1);
  EXPECT_FALSE(children.empty());
  EXPECT_EQ(b->removalRequested, 1);
  f.Step();
  EXPECT_EQ(f.Find(bId), nullptr);
  collision.manager.UpdateAll();
  collision.manager.Execute_AttackTimmingQEL(0);
}

}  // namespace
