// The skill decorators of special moves: following up on hits of the
// skill objects a move set up, and keeping a side's skill objects of a name
// within a limit. The objects are real skill objects of the game's registry;
// their set-up stamps are given by the tests, so that the oldest-first order
// differs from the id order.
#include <gtest/gtest.h>

#include <string>
#include <iterator>
#include <utility>
#include <vector>

#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_standattackreset.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skilllimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerskill.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillremoveendspm.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "skilldefinitionbuilder.h"
#include "skillfixture.h"

namespace {

using namespace testsupport;

constexpr int32_t kSpm = 67, kSpm2 = 68;
constexpr int32_t kNoEvent = 10;  // the event phase of an object that fired none

// Skill objects of both sides in the fixture, and fighters whose action
// managers hold the decorated move under test.
class SkillDecorators : public testing::Test {
 protected:
  SkillDecorators() {
    XmlElement skill = SkillXml("ORB");
    skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
    index_ = fixture_.Register(skill);
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayerActionManager& m = fixture_.Fighter(side).GetActionManager();
      m.SetOwner(&fixture_.Fighter(side));
      m.BuildDefaultActions();
    }
  }

  kxPlayer& Owner() { return fixture_.Fighter(0); }
  kxPlayerActionManager& Manager() { return Owner().GetActionManager(); }

  // A live object of `side` named `name` with set-up stamp `stamp`.
  kxGameObjectSkill* Spawn(int32_t side, const char* name, int32_t stamp) {
    kxGameObjectSkill* o = fixture_.Spawn(index_, side, zokxVector3());
    if (o == nullptr) return nullptr;
    o->SetName(name);
    o->creationStamp = stamp;
    return o;
  }

  // `d` registered as move 1 and begun (the stand-in has no animations:
  // the neutral request of the start is taken at once), a plain move 2 to
  // derive into.
  template <class T>
  T* Begin(T* d) {
    EXPECT_TRUE(Manager().RegisterAction(kSpm, d));
    EXPECT_TRUE(Manager().RegisterAction(kSpm2, kxNew<kxPlAct_SpecialMove>(&Owner(), &Manager(), "spm_2", 6)));
    d->Begin(0, nullptr);
    Manager().ApplyRequest();
    return d;
  }
  template <class T>
  T* Make() {
    return kxNew<T>(kxNew<kxPlAct_SpecialMove>(&Owner(), &Manager(), "spm_1", 6), &Owner(), &Manager(), "spm_1", 6);
  }

  // The owner's move set `o` up (action event 18).
  void Enter(kxPlAct_SpecialMove* move, const kxGameObjectSkill* o) {
    Owner().SetLastSkillObjectId(o->objectId);
    move->OnMotionEvent(18, o->objectId);
  }

  // No skill objects, a fresh action table.
  void Reset() {
    kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
    Manager().DeleteAllActions();
    Manager().BuildDefaultActions();
  }

  std::pair<int32_t, int32_t> Pending() {
    return Manager().IsPendingValid() != 0 ? std::make_pair(Manager().GetPending().id, Manager().GetPending().kind)
                                           : std::make_pair(0, -1);
  }

  SkillFixture fixture_;
  int32_t index_ = -1;
};

TEST_F(SkillDecorators, LiveObjectsAreCollectedOldestStampFirstThenById) {
  kxGameObjectSkill* a = Spawn(0, "orb", 5);
  kxGameObjectSkill* b = Spawn(0, "orb", 3);
  kxGameObjectSkill* c = Spawn(0, "orb", 5);
  Spawn(1, "orb", 1);
  Spawn(0, "other", 0);
  kxGameObjectSkill* dead = Spawn(0, "orb", 0);
  ASSERT_NE(dead, nullptr);
  kxMarkSkillDead(dead);
  zokxVector<kxGameObjectSkill*> live;
  const uint32_t key = kxSkillNameKey("orb");
  kxCollectLiveSideSkills(0, &key, 1, &live);
  EXPECT_EQ(std::vector<kxGameObjectSkill*>(live.begin(), live.end()), (std::vector<kxGameObjectSkill*>{b, a, c}));
  EXPECT_EQ(kxCountLiveSideSkills(0, key), 3);
  EXPECT_EQ(kxFindLiveSideSkill(0, dead->objectId), nullptr);
  EXPECT_EQ(kxFindLiveSideSkill(1, a->objectId), nullptr) << "of the other side";
}

// The skill-hit decorator with the sender of the opponent's current hit
// given by the test.
class SenderSkillHit : public kxPlAct_SPMD_SkillHitDerived {
 public:
  using kxPlAct_SPMD_SkillHitDerived::kxPlAct_SPMD_SkillHitDerived;
  int32_t GetHitSenderId() const override { return sender; }
  int32_t sender = -1;
};

TEST_F(SkillDecorators, ASkillHitCountsOnlyForObjectsThisRunEnteredAndTheirEndFollows) {
  struct Case {
    const char* what;
    int32_t hitType;
    int32_t event;
    bool senderIsOwn;  // the hit came from the object this run entered
    int32_t killIfSucceeded, triggerEvent;
    bool derives;
    bool ownDiesAtEnd;
    int32_t ownEvent;
  };
  const Case cases[] = {
      {"a hit of the object this run entered", 0, 6, true, 0, 0, true, true, kNoEvent},
      {"a hit of an earlier move's object", 0, 6, false, 0, 0, false, true, kNoEvent},
      {"hit type 0 ignores a guard", 0, 1, true, 0, 0, false, true, kNoEvent},
      {"hit type 1 takes the guard", 1, 1, true, 0, 0, true, true, kNoEvent},
      {"killSkillIfSucceeded without a derivation", 0, 1, true, 1, 0, false, false, kNoEvent},
      {"triggerEventNoSkillDie 3 fires event 2 first", 0, 6, true, 1, 3, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxGameObjectSkill* earlier = Spawn(0, "orb", 1);
    auto* d = Begin(Make<SenderSkillHit>());
    d->hitDrvID = kSpm2;
    d->hitType = c.hitType;
    d->killSkillIfSucceeded = c.killIfSucceeded;
    d->triggerEventNoSkillDie = c.triggerEvent;
    kxGameObjectSkill* own = Spawn(0, "orb", 2);
    Enter(d, own);
    d->sender = c.senderIsOwn ? own->objectId : earlier->objectId;
    d->OnMotionEvent(c.event, 0);
    EXPECT_EQ(Pending(), c.derives ? std::make_pair(kSpm2, 8) : std::make_pair(0, -1));
    d->End(0, nullptr);
    EXPECT_EQ(own->endRequested, c.ownDiesAtEnd ? 1 : 0);
    EXPECT_EQ(own->eventArgs.phase, c.ownEvent);
    EXPECT_EQ(earlier->endRequested, 0) << "not this run's";
    Reset();
  }
}

TEST_F(SkillDecorators, TheSkillLimitFiresTheEventOfTheOldestBeyondTheLimit) {
  struct Case {
    const char* what;
    int32_t limitNum, limitEvent;
    bool sameName;
    std::vector<int32_t> events;  // of the objects stamped 5, 3, 9, then the new one (stamp 10)
  };
  const Case cases[] = {
      {"LimitNum 0 never limits", 0, 4, false, {kNoEvent, kNoEvent, kNoEvent, kNoEvent}},
      {"LimitEvent -1 fires nothing", 1, -1, false, {kNoEvent, kNoEvent, kNoEvent, kNoEvent}},
      {"two over the limit of 2: the two oldest", 2, 4, false, {4, 4, kNoEvent, kNoEvent}},
      {"the new object's own name with SameName", 3, 1, true, {kNoEvent, 1, kNoEvent, kNoEvent}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kxGameObjectSkill*> objects = {Spawn(0, "orb", 5), Spawn(0, "orb", 3), Spawn(0, "orb", 9)};
    Spawn(1, "orb", 0);  // the other side's
    auto* d = Begin(Make<kxPlAct_SPMD_SkillLimit>());
    d->limitCount = c.limitNum;
    d->limitEvent = c.limitEvent;
    d->sameName = c.sameName ? 1 : 0;
    if (!c.sameName) d->names.push_back({kxSkillNameKey("orb"), "orb"});
    objects.push_back(Spawn(0, "orb", 10));
    Enter(d, objects.back());
    std::vector<int32_t> events;
    for (const kxGameObjectSkill* o : objects) events.push_back(o->eventArgs.phase);
    EXPECT_EQ(events, c.events);
    Reset();
  }
}

TEST_F(SkillDecorators, TheFireLimitByMode) {
  struct Case {
    const char* what;
    int32_t mode, dieAction;
    std::vector<int32_t> ends;     // end marks of the objects stamped 2, 1 and the new one (3)
    std::vector<int32_t> actions;  // their requested skill actions
  };
  const Case cases[] = {
      {"mode 0 kills the new object", 0, -1, {0, 0, 1}, {-1, -1, -1}},
      {"mode 1 kills the oldest until the count fits", 1, -1, {0, 1, 0}, {-1, -1, -1}},
      {"mode 1 with a die action switches it", 1, 4, {0, 0, 0}, {-1, 4, -1}},
      {"mode 2 does nothing at the set-up", 2, -1, {0, 0, 0}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kxGameObjectSkill*> objects = {Spawn(0, "orb", 2), Spawn(0, "orb", 1)};
    kxGameObjectSkill* otherSide = Spawn(1, "orb", 0);
    kxGameObjectSkill* otherName = Spawn(0, "ray", 0);
    auto* d = Begin(Make<kxPlAct_SPMD_SkillFireLimit>());
    d->skillName = "orb";
    d->skillNameKey = kxSkillNameKey("orb");
    d->SetLimitCount(2);
    d->SetLimitMode(c.mode);
    d->dieActionId = c.dieAction;
    EXPECT_EQ(d->IsExecutable(5), c.mode != 2) << "mode 2 refuses at the limit";
    objects.push_back(Spawn(0, "orb", 3));
    for (kxGameObjectSkill* o : objects) o->actionControl.requestedId = -1;
    Enter(d, objects.back());
    std::vector<int32_t> ends, actions;
    for (const kxGameObjectSkill* o : objects) {
      ends.push_back(o->endRequested);
      actions.push_back(o->actionControl.requestedId);
    }
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(otherSide->endRequested + otherName->endRequested, 0);
    Reset();
  }
}

TEST_F(SkillDecorators, TheMoveEndRemovesItsObjectsByTheRemoveList) {
  auto* d = Begin(Make<kxPlAct_SPMD_SkillRemoveEndSPM>());
  d->removeList.push_back({"orb", 3});
  d->removeList.push_back({"orb", 6});
  kxGameObjectSkill* switched = Spawn(0, "orb", 1);
  kxGameObjectSkill* running3 = Spawn(0, "orb", 2);
  kxGameObjectSkill* unlisted = Spawn(0, "ray", 3);
  kxGameObjectSkill* notEntered = Spawn(0, "orb", 4);
  for (kxGameObjectSkill* o : {switched, running3, unlisted}) Enter(d, o);
  running3->actionControl.currentId = 3;
  for (kxGameObjectSkill* o : {switched, running3, unlisted, notEntered}) o->actionControl.requestedId = -1;
  d->End(0, nullptr);
  EXPECT_EQ(switched->actionControl.requestedId, 3);
  EXPECT_EQ(running3->actionControl.requestedId, 6) << "the entry of the running action is passed over";
  EXPECT_EQ(unlisted->endRequested, 1);
  EXPECT_EQ(notEntered->endRequested + notEntered->actionControl.requestedId, -1) << "left alone";
  EXPECT_TRUE(d->skillIds.empty());
}

// The stand-attack reset's move: it keeps the tracked ids its start saw.
class TrackerWatchingMove : public kxPlAct_SpecialMove {
 public:
  TrackerWatchingMove(kxPlayer_D_DDD* fighter, const char* name)
      : kxPlAct_SpecialMove(fighter, &fighter->GetActionManager(), name, 6), fighter_(fighter) {}
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override {
    idsAtBegin.assign(std::begin(fighter_->Units().attackSkillIds), std::end(fighter_->Units().attackSkillIds));
    kxPlAct_SpecialMove::Begin(previousId, previous);
  }
  std::vector<int32_t> idsAtBegin;

 private:
  kxPlayer_D_DDD* fighter_;
};

TEST_F(SkillDecorators, TheStandAttackResetRemovesTheTrackedObjectsAfterTheMoveStarts) {
  kxPlayer_D_DDD fighter;
  kxPlayerActionManager& m = fighter.GetActionManager();
  m.SetOwner(&fighter);
  m.BuildDefaultActions();
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  struct Case {
    const char* what;
    int32_t tracked;  // objects of the tracker that exist (ids 0 and 2)
    bool gone;        // id 3 names an object that no longer exists
  };
  const Case cases[] = {
      {"an empty tracker", 0, false},
      {"two live objects and a lost one", 2, true},
      {"a lost one only", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_SpecialMove* made =
        fighter.CreateSpmDecorator("Dddd_StandAttackReset", kxNew<TrackerWatchingMove>(&fighter, "spm_1"), "spm_1", 6);
    auto* reset = IsKindOf<kxPlAct_D_DDD_SPMD_StandAttackReset>(made);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(m.RegisterAction(kSpm, reset));
    auto* move = static_cast<TrackerWatchingMove*>(reset->GetInner());

    kxPlayer_D_DDD_UnitController& t = fighter.Units();
    std::vector<kxGameObjectSkill*> live;
    for (int32_t i = 0; i < c.tracked; ++i) live.push_back(Spawn(0, "orb", i));
    kxGameObjectSkill* untracked = Spawn(0, "orb", 9);
    const int32_t lostId = untracked->objectId + 100;
    for (int32_t& id : t.attackSkillIds) id = -1;
    if (c.tracked > 0) t.attackSkillIds[0] = live[0]->objectId, t.attackSkillIds[2] = live[1]->objectId;
    if (c.gone) t.attackSkillIds[3] = lostId;
    const std::vector<int32_t> before(std::begin(t.attackSkillIds), std::end(t.attackSkillIds));
    for (zokxVector<kxPlayer_D_DDD_UnitOrder>& queue : t.orders) queue.push_back({});
    t.liveChecks.push_back({});

    reset->Begin(0, nullptr);
    EXPECT_EQ(move->idsAtBegin, before) << "the move starts before the reset";
    const std::vector<int32_t> after(std::begin(t.attackSkillIds), std::end(t.attackSkillIds));
    EXPECT_EQ(after, (std::vector<int32_t>{-1, -1, -1, c.gone ? lostId : -1, -1}));
    for (const zokxVector<kxPlayer_D_DDD_UnitOrder>& queue : t.orders) EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(t.liveChecks.empty());
    std::vector<int32_t> liveIds;
    for (const kxGameObjectSkill* o : live) liveIds.push_back(o->objectId);
    const int32_t untrackedId = untracked->objectId;
    EXPECT_EQ(untracked->removalRequested, 0);
    registry->Ctrl();
    for (int32_t id : liveIds) EXPECT_EQ(registry->FindSkill(static_cast<uint32_t>(id)), nullptr) << id;
    EXPECT_NE(registry->FindSkill(static_cast<uint32_t>(untrackedId)), nullptr) << "an untracked object stays";
    Reset();
    m.DeleteAllActions();
    m.BuildDefaultActions();
  }
}

// The fighter's "triggerSkill" key: the move watches its side's live object
// of the name; with trigger type 1 the object's end requests the toggle
// action once, and an object of another name or side is never watched.
TEST_F(SkillDecorators, TheTriggerSkillKeyTogglesOnceWhenTheWatchedObjectIsGone) {
  struct Case {
    const char* what;
    int32_t side;
    const char* name;
    int32_t triggerType;
    bool toggles;
  };
  const Case cases[] = {
      {"its side's object of the name, type 1", 0, "orb", 1, true},
      {"type 0 only watches", 0, "orb", 0, false},
      {"an object of another name", 0, "other", 1, false},
      {"the other side's object", 1, "orb", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_SpecialMove* inner = kxNew<kxPlAct_SpecialMove>(&Owner(), &Manager(), "spm_1", 6);
    auto* d = IsKindOf<kxPlAct_SPMD_TriggerSkill>(Owner().CreateSpmDecorator("triggerSkill", inner, "spm_1", 6));
    ASSERT_NE(d, nullptr);
    d->triggerType = c.triggerType;
    d->skillNameKey = kxSkillNameKey("orb");
    d->toggleActId = kSpm2;
    kxGameObjectSkill* o = Spawn(c.side, c.name, 1);
    ASSERT_NE(o, nullptr);
    Begin(d);
    d->Ctrl();
    EXPECT_EQ(Pending(), std::make_pair(0, -1)) << "the object lives";
    kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
    d->Ctrl();
    EXPECT_EQ(Pending().first, c.toggles ? kSpm2 : 0);
    if (c.toggles) {
      Manager().ApplyRequest();
      d->Ctrl();
      // (Move 2, begun, hands back to neutral at once.)
      EXPECT_NE(Pending().first, kSpm2) << "the watch stopped";
    }
    Reset();
  }
}

}  // namespace
