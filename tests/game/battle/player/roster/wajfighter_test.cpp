// The clone fighter WAJ (id 2) and its Stand KOJ (id 49) as the battle
// makes them: through the factory slot from their generated files, the
// clones (id 50) set up from the Stand's body. The pose history at 60 and
// 30 frames a second and a Stand without a model, Bunshin's start and its
// ends (at once, pending, quiet), the clones' direct hits and boxes as the
// Stand's, the deciding-round decorator, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_lastresort.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_spmd_executability_bunshin.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "battle/player/roster/rosterduel.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxeventmanager.h"
#include "kxgameobject.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "math/kxshapes.h"
#include "wajfighterbuilder.h"

namespace wajfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 7;
constexpr int32_t kLight = 5;
constexpr int32_t kActLight = 49;

DuelFighterData CloneFighterData(int32_t standIn = kStandIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kCloneFighterId};
  data.standInId = standIn;
  data.skills = true;
  data.stageWorld = true;
  // The clones are the Stand's character under their own id.
  if (const SyntheticFighterSpec* stand = FindSyntheticCompanion(kCloneStandId)) {
    CharacterSpec clone;
    clone.id = kCloneCharaId;
    clone.code = stand->code;
    clone.row = SyntheticFighterRow(*stand);
    data.companions.push_back(clone);
  }
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kCloneFighterId, h.StandInId(), seed, threaded);
}

class CloneFighter : public ::testing::Test {
 protected:
  explicit CloneFighter(uint32_t rate = 60, int32_t standIn = kStandIn)
      : data_(CloneFighterData(standIn)), h_(rate, &data_) {}
  kxPlayer_3_WAJ& Waj() { return static_cast<kxPlayer_3_WAJ&>(h_.Fighter(0)); }
  kxStand_3_KOJ& Koj() { return *Waj().GetKoj(); }
  bool Request(kxPlayer& who, int32_t id) {
    kxPlayerActionManager& actions = who.GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(CloneFighter, TheSlotMakesTheFighterWithItsStandClonesAndDecorators) {
  StartDuel(h_, 11, false);
  kxPlayer& p = h_.Fighter(0);
  ASSERT_STREQ(p.GetTypeInfo()->name, "kxPlayer_3_WAJ");
  ASSERT_NE(Waj().GetKoj(), nullptr);
  EXPECT_EQ(Koj().GetCharaId(), kxStand_3_KOJ::kCharaId);
  EXPECT_EQ(Koj().GetWaj(), &Waj());
  for (int32_t n = 0; n < kxStand_3_KOJ::kCloneCount; ++n) {
    SCOPED_TRACE(n);
    const kxStand_3_KOJ_Bunshin* clone = Koj().GetClone(n);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(kxGame::Get().owned.characterManager->Find(clone->GetId()), clone);
    EXPECT_EQ(clone->GetCharaId(), kCloneCharaId);
    EXPECT_EQ(clone->GetSide(), 0);
    EXPECT_NE(clone->GetModel(), nullptr) << "the Stand's body";
    EXPECT_EQ(clone->IsActive(), kxStand_3_KOJ_Bunshin::kActive);
  }
  struct Case {
    const char* key;
    const char* made;  // class name, null for none
  } const cases[] = {{"3waj_lastResort", "kxPlAct_3_WAJ_LastResort"},
                     {"getActId", "kxPlAct_SPMD_GetActId"},
                     {"3waj_BunshinExecutability", "kxPlAct_3_WAJ_SPMD_Executability_Bunshin"},
                     {"3waj_lastresort", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* inner = p.CreateSpecialMove("normal", "spm_1", 6);
    kxPlAct_SpecialMove* made = p.CreateSpmDecorator(c.key, inner, "spm_1", 6);
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      kxDelete(inner);
    } else {
      ASSERT_NE(made, nullptr);
      EXPECT_STREQ(made->GetTypeInfo()->name, c.made);
      kxDelete(made);
    }
  }
  // The pose Bunshin's end changes to, named by its move's "getActId".
  EXPECT_EQ(Waj().bunshinReturn[0].actionId, 69);
}

// The history at each frame rate: full from the set-up on, each frame one
// snapshot in and one out, clone 1 a tenth of a second behind, clone 0
// the oldest.
TEST(CloneFighterHistory, HoldsTwoFifthsOfASecondAndTheClonesReplayItsSnapshots) {
  const HealthConditions conditions;
  struct Case {
    uint32_t rate;
    int32_t length;
    int32_t clone1;
  } const cases[] = {{60, 12, 6}, {30, 6, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const DuelFighterData data = CloneFighterData();
    DuelHarness h(c.rate, &data);
    StartDuel(h, 21, false);
    auto& waj = static_cast<kxPlayer_3_WAJ&>(h.Fighter(0));
    kxStand_3_KOJ& koj = *waj.GetKoj();
    EXPECT_EQ(kxStand_3_KOJ::HistoryLengthAt(c.rate), c.length);
    EXPECT_EQ(static_cast<int32_t>(koj.GetHistory().size()), c.length);
    const int32_t before[2] = {koj.GetClone(0)->AppliedCount(), koj.GetClone(1)->AppliedCount()};
    for (int32_t i = 0; i < 20; ++i) h.Step();
    EXPECT_EQ(static_cast<int32_t>(koj.GetHistory().size()), c.length);
    EXPECT_EQ(kxStand_3_KOJ::ReplayIndexAt(1, c.length, c.rate), c.clone1);
    EXPECT_EQ(kxStand_3_KOJ::ReplayIndexAt(0, c.length, c.rate), 0);
    for (int32_t n = 0; n < 2; ++n) EXPECT_GT(koj.GetClone(n)->AppliedCount(), before[n]) << n;
    // The newest snapshot is the Stand's pose of the frame, its time one
    // 30 Hz frame back.
    StandPoseSnapshot now;
    ASSERT_TRUE(koj.Snapshot(&now));
    EXPECT_EQ(koj.GetHistory().back().animId, now.animId);
    EXPECT_GE(now.clumpCount, 1);
    EXPECT_EQ(static_cast<int32_t>(now.clumps.size()), now.clumpCount);
  }
  // Shorter histories: at most the oldest; nothing in an empty one.
  struct Index {
    int32_t clone, count, expected;
  } const indices[] = {{1, 3, 2}, {0, 3, 0}, {1, 1, 0}, {1, 0, -1}, {0, 0, -1}};
  for (const Index& c : indices) EXPECT_EQ(kxStand_3_KOJ::ReplayIndexAt(c.clone, c.count, 60), c.expected);
}

TEST_F(CloneFighter, AStandWithoutAModelKeepsAnEmptyHistoryThatNothingReads) {
  StartDuel(h_, 13, false);
  kxCharacterManager& manager = *kxGame::Get().owned.characterManager;
  auto* bare = kxNew<kxStand_3_KOJ>(manager);
  manager.AddCharacter(bare);
  ASSERT_EQ(bare->GetModel(), nullptr);
  bare->SetOwner(&Waj());
  StandPoseSnapshot pose;
  EXPECT_FALSE(bare->Snapshot(&pose));
  for (int32_t i = 0; i < 3; ++i) bare->RecordAndReplay();
  bare->StartBunshin();
  EXPECT_TRUE(bare->GetHistory().empty());
  for (int32_t n = 0; n < 2; ++n) EXPECT_EQ(bare->GetClone(n)->AppliedCount(), 0) << n;
  Waj().EndBunshinQuietly();
  manager.Remove(bare->GetId());
}

TEST_F(CloneFighter, BunshinStartsOnceAndItsClonesShowOutsideTheSidesTimeStop) {
  StartDuel(h_, 15, false);
  h_.Step();
  kxPlayer_3_WAJ& waj = Waj();
  Koj().StartBunshin();
  ASSERT_TRUE(waj.IsBunshinOn());
  EXPECT_TRUE(waj.IsInTimeMode());
  uint32_t flags = 0;
  waj.GetConditionFlags(&flags);
  EXPECT_NE(flags & kxPlayer_3_WAJ::kBunshinCondition, 0u);
  EXPECT_TRUE(Koj().AreClonesShown());
  for (int32_t i = 0; i < 10; ++i) h_.Step();
  const float remaining = waj.GetGaugeTimeRemain();
  Koj().StartBunshin();
  EXPECT_FLOAT_EQ(waj.GetGaugeTimeRemain(), remaining) << "no second timed mode";
  // The opponent's time stop holds the side: the clones are not drawn.
  kxPostEventTo("BeginTimeStopped", 0, 0);
  h_.Step();
  EXPECT_EQ(waj.ownSideTimeStopped, 1);
  EXPECT_FALSE(Koj().AreClonesShown());
  kxPostEventTo("EndTimeStopped", 0, 0);
  h_.Step();
  h_.Step();
  EXPECT_TRUE(Koj().AreClonesShown());
  // The round reset ends it quietly, the timed mode with it.
  waj.ResetStatusForRound();
  EXPECT_FALSE(waj.IsBunshinOn());
  EXPECT_FALSE(waj.IsInTimeMode());
}

// An opponent's super-attack cinematic lets go of the fighter: Bunshin ends
// where it stands, the Stand back in its own body, no end pose, the timed
// mode left to run out; without Bunshin nothing changes.
TEST_F(CloneFighter, AnOpponentsCinematicEndsBunshinWithoutItsEndPose) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "Bunshin on" : "Bunshin off");
    StartDuel(h_, 27, false);
    h_.Step();
    kxPlayer_3_WAJ& waj = Waj();
    if (on) Koj().StartBunshin();
    ASSERT_EQ(waj.IsBunshinOn(), on);
    const int32_t action = waj.GetActionManager().GetCurrentId();
    waj.OnEnemyCinematicReleased();
    waj.GetActionManager().ApplyRequest();
    EXPECT_FALSE(waj.IsBunshinOn());
    EXPECT_EQ(waj.IsInTimeMode(), on) << "the timed mode runs on";
    EXPECT_EQ(waj.GetActionManager().GetCurrentId(), action) << "no end pose";
    EXPECT_NE(Koj().GetModel(), nullptr) << "its own body again";
    waj.SetTimeMode(0, 1.0f, nullptr);
  }
}

// The time runs out: in the neutral poses Bunshin ends at once; in an
// attack only the end is pending, carried out on the ground outside hit
// stop, into the pose its "getActId" move names.
TEST_F(CloneFighter, BunshinTimeRunningOutEndsAtOnceOrOnTheGround) {
  struct Case {
    const char* name;
    int32_t action;
    bool atOnce;
    bool timeStop;  // the end held back by the opponent's time stop, else by a hit stop
  } const cases[] = {{"standing", kPlActNut, true, false},
                     {"crouching", kPlActNutCrouch, true, false},
                     {"light attack", kActLight, false, false},
                     {"light attack, time stopped", kActLight, false, true}};
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, seed++, false);
    h_.Step();
    kxPlayer_3_WAJ& waj = Waj();
    Koj().StartBunshin();
    ASSERT_TRUE(waj.IsBunshinOn());
    if (c.action != kPlActNut) {
      waj.GetActionManager().RequestAction(c.action, 0);
      waj.GetActionManager().ApplyRequest();
      ASSERT_EQ(waj.GetActionManager().GetCurrentId(), c.action);
      h_.Step();
    }
    waj.OnTimeModeEnd(const_cast<char*>(kxPlayer_3_WAJ::kBunshinMode));
    if (c.atOnce) {
      EXPECT_FALSE(waj.IsBunshinOn());
      EXPECT_EQ(waj.bunshinEndPending, 0);
      continue;
    }
    EXPECT_TRUE(waj.IsBunshinOn());
    EXPECT_EQ(waj.bunshinEndPending, 1);
    if (c.timeStop) {
      // The opponent's time stop holds the end back while it lasts.
      kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
      stops.BeginTimeStop(1, 0, kxDuelTimeStopManager::kPlane00);
      ASSERT_TRUE(waj.IsTimeStopped());
      for (int32_t i = 0; i < 10; ++i) h_.Step();
      EXPECT_TRUE(waj.IsBunshinOn()) << "held by the time stop";
      EXPECT_EQ(waj.bunshinEndPending, 1);
      stops.EndTimeStop(1, 0, kxDuelTimeStopManager::kPlane00);
    } else {
      // A hit stop holds the end back.
      waj.RequestFreezeA(6, true);
      h_.Step();
      if (waj.IsInHitStop()) {
        EXPECT_TRUE(waj.IsBunshinOn()) << "held by the hit stop";
      }
    }
    for (int32_t i = 0; i < 120 && waj.IsBunshinOn(); ++i) h_.Step();
    EXPECT_FALSE(waj.IsBunshinOn());
    EXPECT_EQ(waj.bunshinEndPending, 0);
    EXPECT_EQ(waj.GetActionManager().GetCurrentId(), waj.bunshinReturn[0].actionId) << "the end pose";
  }
}

TEST_F(CloneFighter, TheClonesStrikeTheStandsDirectHitAgainAsItsGroupThreeHit) {
  StartDuel(h_, 17, false);
  h_.Step();
  kxPlayer& enemy = h_.Fighter(1);
  Waj().StandOnAtOnce(0);
  h_.Step();
  // The Stand's blow once with Bunshin on, once without: with it the two
  // clones replay the blow a tenth and a fifth of a second late and strike
  // its direct hit again, each as the Stand's hit of group 3.
  auto blowHits = [&](bool bunshin) {
    if (bunshin) Koj().StartBunshin();
    EXPECT_TRUE(Request(Koj(), 68));
    int32_t hits = 0;
    float last = enemy.GetLife();
    for (int32_t i = 0; i < 90; ++i) {
      h_.Step();
      if (enemy.GetLife() < last) ++hits;
      last = enemy.GetLife();
    }
    if (bunshin) Waj().EndBunshinQuietly();
    for (int32_t i = 0; i < 60; ++i) h_.Step();
    return hits;
  };
  const int32_t without = blowHits(false);
  const kxHitShapeGroup* group = Koj().GetHitShapeGroup(3);
  ASSERT_NE(group, nullptr);
  EXPECT_NE(std::string(group->name.c_str()), "3KOJ_Bunshin");
  const int32_t with = blowHits(true);
  EXPECT_EQ(with - without, kxStand_3_KOJ::kCloneCount);
  EXPECT_EQ(std::string(group->name.c_str()), "3KOJ_Bunshin");
}

// The Stand's swing strikes through its fist's box; with Bunshin on the two
// clones replay it and their own boxes, where the Stand's stood a tenth and
// a fifth of a second before, strike the opponent each once through the
// collision pass as the Stand's hit of group 3 under the swing's name.
// Without Bunshin the clones' boxes stay shut.
TEST_F(CloneFighter, TheClonesStrikeTheStandsSwingAgainThroughTheirOwnBoxes) {
  StartDuel(h_, 19, false);
  h_.Step();
  kxPlayer& enemy = h_.Fighter(1);
  Waj().StandOnAtOnce(0);
  h_.Step();
  kxStand_3_KOJ_Bunshin* clone = Koj().GetClone(0);
  ASSERT_NE(clone, nullptr);
  ASSERT_GT(clone->GetAttackShapes().GetCount(), 0) << "the clone's attack set";
  for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE(clone->GetAttackShapes().IsEnabled(i));
  const kxHitShapeGroup* group = Koj().GetHitShapeGroup(3);
  ASSERT_NE(group, nullptr);
  auto swingHits = [&](bool bunshin, bool* cloneBoxOpened) {
    if (bunshin) Koj().StartBunshin();
    EXPECT_TRUE(Request(Koj(), 69));
    int32_t hits = 0;
    float last = enemy.GetLife();
    for (int32_t i = 0; i < 90; ++i) {
      h_.Step();
      for (int32_t n = 0; n < kxStand_3_KOJ::kCloneCount; ++n)
        for (int32_t s = 0; s < 5; ++s)
          if (Koj().GetClone(n)->GetAttackShapes().IsEnabled(s)) *cloneBoxOpened = true;
      if (enemy.GetLife() < last) ++hits;
      last = enemy.GetLife();
    }
    if (bunshin) Waj().EndBunshinQuietly();
    for (int32_t i = 0; i < 60; ++i) h_.Step();
    return hits;
  };
  bool openedWithout = false, openedWith = false;
  const int32_t without = swingHits(false, &openedWithout);
  EXPECT_FALSE(openedWithout);
  EXPECT_NE(std::string(group->name.c_str()), "atk5m");
  const int32_t with = swingHits(true, &openedWith);
  EXPECT_TRUE(openedWith);
  EXPECT_EQ(with - without, kxStand_3_KOJ::kCloneCount);
  EXPECT_EQ(std::string(group->name.c_str()), "atk5m") << "the clones' blows were the Stand's of group 3";
}

// The height a Stand's blow records ("ME_ATK_HIT_HEIGHT") bounds the
// clones' blows too: a touch counts only while the opponent's damage boxes
// reach the band of that height above and below the clone's first attack
// box. No recorded height, or one that ran out, lets every touch through.
TEST_F(CloneFighter, TheClonesBlowKeepsToTheHeightTheStandsBlowRecorded) {
  struct Case {
    const char* name;
    int32_t band;    // the recorded height, 0 for none
    float above;     // the attack box's centre over the top of the damage boxes
    int32_t frames;  // how long the height holds, in duel frames
    bool struck;
  } const cases[] = {
      {"no height", 0, 30.0f, 0, true},           {"within the band", 40, 30.0f, 60, true},
      {"above the band", 10, 30.0f, 60, false},   {"below the band", 10, -1.0e9f, 60, false},
      {"inside the boxes", 10, -20.0f, 60, true}, {"height run out", 10, 30.0f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, 23, false);
    h_.Step();
    Waj().StandOnAtOnce(0);
    h_.Step();
    kxPlayer& enemy = h_.Fighter(1);
    kxStand_3_KOJ_Bunshin* clone = Koj().GetClone(0);
    ASSERT_NE(clone, nullptr);
    if (c.band > 0) {
      kxMotionEventRecord height{};
      height.kind = kxFindMotionEventCommand("ME_ATK_HIT_HEIGHT");
      height.a0 = height.a1 = c.band;
      height.a2 = c.frames;
      Koj().OnME_ATK_HIT_HEIGHT(&height, nullptr);
    }
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    // The damage boxes' extent as the collision pass placed them.
    float low = 1.0e9f, high = -1.0e9f;
    for (int32_t i = 0; i < enemy.GetBodyShapes().GetCount(); ++i) {
      const BVObb* box = enemy.GetBodyShapes().Get(i);
      if (box == nullptr) continue;
      kxAabb aabb;
      box->GetAABB(aabb);
      low = std::min(low, aabb.min.z);
      high = std::max(high, aabb.max.z);
    }
    ASSERT_LT(low, high) << "the opponent's damage boxes";
    BVObb* fist = clone->GetAttackShapes().Get(0);
    ASSERT_NE(fist, nullptr);
    const float z = c.above < -1.0e8f ? low - 30.0f : high + c.above;
    fist->SetCenter(zokxVector3(enemy.GetPositionRef().x, enemy.GetPositionRef().y, z));
    Koj().SetHitShapeGroup(3, nullptr, "untouched");
    kxCollisionContact contact;
    contact.otherOwnerKind = Component::kOwnerPlayer;
    contact.otherOwnerId = static_cast<int32_t>(enemy.GetId());
    contact.otherGroups = kxCharacterBase::GetCollisionGroupMasks()[0];
    contact.point = fist->GetCenter();
    clone->OnAttackContact(&contact);
    const kxHitShapeGroup* group = Koj().GetHitShapeGroup(3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::string(group->name.c_str()) != "untouched", c.struck);
  }
}

// The judge's decision of a round with a winner ends Bunshin quietly, its
// timed mode with it and without Bunshin's end pose, whichever side won; a
// draw leaves it on, and the next round's revive ends it then.
TEST_F(CloneFighter, ARoundWithAWinnerEndsBunshinQuietlyADrawDoesNot) {
  struct Case {
    const char* name;
    int32_t result;
    bool stillOn;
  } const cases[] = {{"side 0 won", kxDuelJudge::kSide0Won, false},
                     {"side 1 won", kxDuelJudge::kSide1Won, false},
                     {"a draw", kxDuelJudge::kDraw, true}};
  uint32_t seed = 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, seed++, false);
    kxDuelManager& duel = h_.Duel();
    duel.SetupJudge();
    kxDuelJudge& judge = duel.GetJudge();
    judge.BeginRound();
    judge.SetActive();
    h_.Step();
    kxPlayer_3_WAJ& waj = Waj();
    Koj().StartBunshin();
    ASSERT_TRUE(waj.IsBunshinOn());
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    ASSERT_TRUE(waj.IsBunshinOn());
    waj.koFlag = c.result == kxDuelJudge::kSide1Won || c.result == kxDuelJudge::kDraw;
    h_.Fighter(1).koFlag = c.result == kxDuelJudge::kSide0Won || c.result == kxDuelJudge::kDraw;
    h_.Step();
    ASSERT_EQ(judge.GetRecord(-1).result, c.result);
    EXPECT_EQ(waj.IsBunshinOn(), c.stillOn);
    EXPECT_EQ(waj.IsInTimeMode(), c.stillOn);
    EXPECT_EQ(Koj().AreClonesShown(), c.stillOn);
    EXPECT_EQ(waj.bunshinEndPending, 0);
    if (!c.stillOn) {
      EXPECT_NE(waj.GetActionManager().GetCurrentId(), waj.bunshinReturn[0].actionId) << "no end pose";
    } else {
      waj.Revive();
      EXPECT_FALSE(waj.IsBunshinOn()) << "the revive";
      EXPECT_FALSE(waj.IsInTimeMode());
    }
    waj.koFlag = h_.Fighter(1).koFlag = 0;
  }
}

// "3waj_lastResort" opens only in a round that can decide the match.
TEST_F(CloneFighter, TheLastResortOpensOnlyInADecidingRound) {
  struct Case {
    const char* name;
    std::vector<int32_t> results;
    bool allowed;
  } const cases[] = {{"round 1", {}, false},
                     {"side 0 won round 1", {kxDuelJudge::kSide0Won}, true},
                     {"side 1 won round 1", {kxDuelJudge::kSide1Won}, true},
                     {"a draw in round 1", {kxDuelJudge::kDraw}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, 41, false);
    kxDuelManager& duel = h_.Duel();
    duel.GetDuelParam().GetRule().SetRoundCount(3);
    duel.SetupJudge();
    kxDuelJudge& judge = duel.GetJudge();
    judge.BeginRound();
    judge.SetActive();
    for (int32_t result : c.results) {
      h_.Fighter(0).koFlag = result == kxDuelJudge::kSide1Won || result == kxDuelJudge::kDraw;
      h_.Fighter(1).koFlag = result == kxDuelJudge::kSide0Won || result == kxDuelJudge::kDraw;
      h_.Step();
      ASSERT_EQ(judge.GetRecord(-1).result, result);
      h_.Fighter(0).koFlag = h_.Fighter(1).koFlag = 0;
      judge.BeginRound();
    }
    EXPECT_EQ(kxPlAct_3_WAJ_LastResort::IsDecidingRound(), c.allowed);
    auto* move = IsKindOf<kxPlAct_3_WAJ_LastResort>(Waj().GetActionManager().GetAction(70));
    ASSERT_NE(move, nullptr);
    if (!c.allowed) {
      EXPECT_FALSE(move->IsExecutable(6));
    }
  }
}

TEST_F(CloneFighter, TheBunshinDecoratorTiesTheMovesToBunshin) {
  StartDuel(h_, 43, false);
  auto* bunshin = IsKindOf<kxPlAct_3_WAJ_SPMD_Executability_Bunshin>(Waj().GetActionManager().GetAction(67));
  auto* during = IsKindOf<kxPlAct_3_WAJ_SPMD_Executability_Bunshin>(Waj().GetActionManager().GetAction(68));
  ASSERT_NE(bunshin, nullptr);
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(bunshin->execType, kxPlAct_3_WAJ_SPMD_Executability_Bunshin::kOnlyWhileOff);
  EXPECT_EQ(during->execType, kxPlAct_3_WAJ_SPMD_Executability_Bunshin::kOnlyWhileOn);
  EXPECT_FALSE(during->IsExecutable(kLight));
  Koj().StartBunshin();
  EXPECT_FALSE(bunshin->IsExecutable(kLight));
}

class CloneFighterAgainstId19 : public CloneFighter {
 protected:
  CloneFighterAgainstId19() : CloneFighter(60, kxPlayer_3_WAJ::kIntroOpponent) {}
};

TEST_F(CloneFighterAgainstId19, TheFighterOfId19GetsTheOwnIntro) {
  StartDuel(h_, 45, false);
  auto* intro = IsKindOf<kxPlAct_BattleBegin>(Waj().GetActionManager().GetAction(146));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->introAnm, 463);
  EXPECT_EQ(intro->loopAnm, 466);
}

std::vector<uint32_t> RunCloneDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* bunshin) {
  StartDuel(h, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  // The Bunshin move, then the Stand's blow the clones strike again.
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {150, kPadDown, {}},
                                       {151, kPadDown | kPadLeft, {}},
                                       {152, kPadLeft, {}},
                                       {153, kPadLeft | light, {}},
                                       {160, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {200, heavy1, {}}, {202, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  const auto* waj = IsKindOf<kxPlayer_3_WAJ>(&h.Fighter(0));
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (waj != nullptr && waj->IsBunshinOn()) *bunshin = true;
  }
  return sums;
}

TEST(CloneFighterLockstep, ReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = CloneFighterData();
  DuelHarness h(60, &data);
  bool bunshin = false, unused = false;
  const std::vector<uint32_t> inlined = RunCloneDuel(h, 93, false, &bunshin);
  const std::vector<uint32_t> threaded = RunCloneDuel(h, 93, true, &unused);
  const std::vector<uint32_t> again = RunCloneDuel(h, 93, false, &unused);
  EXPECT_TRUE(bunshin);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wajfighter
