// The footprint fighter 4xaj (id 107, Stand 108), ZEX (10, Stand 45) and
// QUK (11, Stand 46) as the battle makes them: through the factory slot
// from their generated files, facing the stand-in on the duel harness's
// floor with the game's skills. The footprint trail of the first special
// move and what removes it, ZEX's voice and effect rules, QUK's
// counter-provoke and its clean-up when it goes down, and a duel of each
// replayed from one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "cmn/kxgame.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/fff/kxstand_g_ggg.h"
#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"
#include "battle/player/kxpart4_player/quk/kxplayer_4_quk.h"
#include "battle/player/kxpart4_player/quk/kxstand_4_ziq.h"
#include "battle/player/kxpart4_player/zex/kxplayer_4_zex.h"
#include "battle/player/kxpart4_player/zex/kxstand_4_voj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxhealthrequest.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "cardlistbuilder.h"
#include "customizeparambuilder.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "ui/kxmessagemanager.h"
#include "xajzexqukfighterbuilder.h"
#include "sys/kxgameservicehooks.h"
#include "system/message/kxspeakinglinemanager.h"
#include "sound/kxsndsys.h"

namespace xajzexquk {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kLight = 5;
constexpr uint32_t kPadLeft = 128;

DuelFighterData Data(int32_t id) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {id};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, id, kStandIn, seed, threaded);
}

bool Request(kxPlayer& p, int32_t id) {
  kxPlayerActionManager& actions = p.GetActionManager();
  if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
  actions.ApplyRequest();
  return actions.GetCurrentId() == id;
}

void AddCondition(kxPlayer& p, int32_t id) {
  kxHealthRequest request;
  request.conditionId = id;
  request.args[0] = 600.0f;
  request.args[1] = 1.0f;
  kxHealthManager* health = p.GetHealthManager();
  ASSERT_NE(health, nullptr);
  health->Add(request);
  health->Update();
  ASSERT_TRUE(health->IsConditionActive(id)) << id;
}

bool Alive(int32_t id) {
  const kxGameObjectSkill* object = id >= 0 ? FindSkillObject(id) : nullptr;
  return object != nullptr && object->removalRequested == 0;
}

// A positioned event of a skill slot and its placement on the fighter's
// root, as the motion rows carry them.
struct Positioned {
  explicit Positioned(const char* name) {
    std::strncpy(event.text, name, sizeof event.text - 1);
    std::strncpy(event.text2, kFootprintSkill, sizeof event.text2 - 1);
    event.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"));
    std::strncpy(place.text, "trall", sizeof place.text - 1);
    place.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D"));
    place.a2 = 40;
  }
  int32_t Run(kxPlayer& p) { return p.ExecPositionedMotionEvent(&event, &place); }
  kxMotionEventRecord event{};
  kxMotionEventRecord place{};
};

TEST(XajZexQukFighters, TheSlotsMakeTheFightersWithTheirStands) {
  struct Case {
    int32_t id;
    const char* fighter;
    const char* stand;
    int32_t standId;
  };
  const Case cases[] = {
      {kFootprintFighterId, "kxPlayer_F_FFF", "kxStand_G_GGG", kFootprintStandId},
      {kZexFighterId, "kxPlayer_4_ZEX", "kxStand_4_VOJ", kZexStandId},
      {kQukFighterId, "kxPlayer_4_QUK", "kxStand_4_ZIQ", kQukStandId},
  };
  HealthConditions conditions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fighter);
    DuelFighterData data = Data(c.id);
    DuelHarness h(60, &data);
    StartDuel(h, c.id, 3, false);
    kxPlayer& p = h.Fighter(0);
    ASSERT_STREQ(p.GetTypeInfo()->name, c.fighter);
    auto* style = IsKindOf<kxPlayer_StandStyle>(&p);
    ASSERT_NE(style, nullptr);
    ASSERT_NE(style->GetStandCharacter(), nullptr);
    EXPECT_STREQ(style->GetStandCharacter()->GetTypeInfo()->name, c.stand);
    EXPECT_EQ(style->GetStandCharacter()->GetCharaId(), c.standId);
    EXPECT_NE(p.GetActionManager().GetAction(kSpm1), nullptr);
  }
}

// The footprint fighter against the stand-in, which throws: its forward
// and back grabs catch with a wide box in front of its right hand on their
// first frames (the row "DAMAGE_ID_THROW"), then the two throws.
DuelFighterData FootprintData() {
  DuelFighterData data = Data(kFootprintFighterId);
  AddThrows(data);
  return data;
}

class Footprints : public ::testing::Test {
 protected:
  Footprints() : data_(FootprintData()), h_(60, &data_) { StartDuel(h_, kFootprintFighterId, 5, false); }
  kxPlayer_F_FFF& Fff() { return static_cast<kxPlayer_F_FFF&>(h_.Fighter(0)); }
  // The trail move until its three footprints are down.
  void Walk() { ASSERT_NO_FATAL_FAILURE(WalkSteps()); }
  void WalkSteps() {
    ASSERT_TRUE(Request(Fff(), kSpm1));
    for (int32_t i = 0; i < 40 && Fff().footprintIds.size() < 3; ++i) h_.Step();
    ASSERT_EQ(Fff().footprintIds.size(), 3u);
  }
  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(Footprints, TheTrailMoveSetsFootprintsEachFollowingTheOneBefore) {
  EXPECT_EQ(Fff().GetSkillFollowTarget(1234), -1);  // empty list
  Walk();
  const zokxVector<int32_t> ids = Fff().footprintIds;
  EXPECT_EQ(Fff().trailIds.size(), 3u);
  const struct {
    int32_t asked;
    int32_t followed;
  } cases[] = {{ids[0], -1}, {ids[1], ids[0]}, {ids[2], ids[1]}, {ids[2] + 999, -1}};
  for (const auto& c : cases) EXPECT_EQ(Fff().GetSkillFollowTarget(c.asked), c.followed) << c.asked;
  for (int32_t id : ids) EXPECT_TRUE(Alive(id));
  // The follow actor asked the fighter: the first has nothing to follow,
  // the later ones replay the one before.
  h_.Step();
  EXPECT_TRUE(FindSkillObject(ids[0])->followQueue.empty());
  EXPECT_FALSE(FindSkillObject(ids[2])->followQueue.empty());
  // The computer sees them.
  zokxVector<uint32_t> keys;
  Fff().EvalCpuCondition(&keys);
  EXPECT_NE(std::find(keys.begin(), keys.end(), kxHashedName("EC_FOOT_PRINTS").hash), keys.end());
}

TEST_F(Footprints, AGroupingEventKeepsTheFootprintsAnyOtherRemovesThemFirst) {
  Walk();
  const zokxVector<int32_t> before = Fff().footprintIds;
  Fff().groupingFootNames.push_back(zokxString(kFootprintSlot));
  Positioned grouping(kFootprintSlot);
  EXPECT_EQ(grouping.Run(Fff()), 1);
  for (int32_t id : before) EXPECT_TRUE(Alive(id));
  EXPECT_EQ(Fff().footprintIds.size(), before.size() + 1);
  Positioned other("OTHER");
  other.Run(Fff());
  for (int32_t id : before) EXPECT_FALSE(Alive(id));
  EXPECT_TRUE(Fff().footprintIds.empty());
}

TEST_F(Footprints, TheCleanUpsTakeTheFootprintsAndTheAbsorbedVitality) {
  struct Case {
    const char* what;
    void (*run)(kxPlayer_F_FFF&);
  };
  const Case cases[] = {
      {"move reset", [](kxPlayer_F_FFF& f) { f.ResetMoveState(); }},
      {"stand comes out", [](kxPlayer_F_FFF& f) { f.GetGggStand()->OnLeaveNoDisp(zokxString("In")); }},
      {"hit reaction at the next ctrl",
       [](kxPlayer_F_FFF& f) {
         f.hitReacted = 1;
         f.Ctrl();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Walk();
    ASSERT_NO_FATAL_FAILURE(AddCondition(h_.Fighter(1), kxPlayer_F_FFF::kAbsorbCondition));
    const zokxVector<int32_t> ids = Fff().footprintIds;
    c.run(Fff());
    for (int32_t id : ids) EXPECT_FALSE(Alive(id));
    EXPECT_TRUE(Fff().footprintIds.empty());
    EXPECT_TRUE(Fff().trailIds.empty());
    EXPECT_EQ(h_.Fighter(1).GetHealthConditionCount(kxPlayer_F_FFF::kAbsorbCondition), 0);
    for (int32_t i = 0; i < 60 && !Fff().GetActionManager().IsInFreeState(); ++i) h_.Step();
  }
}

// Hits on the footprint fighter by their damage rows: one without a
// reaction (only its hit stop) leaves the footprints, a grab takes them at
// once, one with a reaction at the next Ctrl.
TEST_F(Footprints, AHitTakesTheFootprintsByItsReaction) {
  const struct {
    const char* row;
    bool throwable;
    bool atOnce;
    bool atCtrl;
  } cases[] = {{"DAMAGE_ID_DUMMY_NOREACTION", false, false, false},
               {"DAMAGE_ID_THROW", true, true, true},
               {"DAMAGE_ID_SMALL_UC", false, false, true}};
  const kxDamageParam* table = kxGame::Get().owned.damageParam;
  ASSERT_NE(table, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Walk();
    const zokxVector<int32_t> ids = Fff().footprintIds;
    kxDamageInfo hit;
    hit.damageId = table->FindIndex(c.row);
    ASSERT_GE(hit.damageId, 0);
    hit.throwable = c.throwable ? 1 : 0;
    Fff().ApplyAttackResult(hit);
    EXPECT_EQ(Fff().footprintIds.empty(), c.atOnce);
    for (int32_t id : ids) EXPECT_EQ(Alive(id), !c.atOnce);
    Fff().Ctrl();
    EXPECT_EQ(Fff().footprintIds.empty(), c.atCtrl);
    for (int32_t id : ids) EXPECT_EQ(Alive(id), !c.atCtrl);
    Fff().ClearFootprints();
    Fff().hitReacted = 0;
    Fff().ResetMoveState();
    for (int32_t i = 0; i < 60 && !Fff().GetActionManager().IsInFreeState(); ++i) h_.Step();
  }
}

// Hits struck by the opponent through the damage steps: after its hit
// stop the blow without a reaction has left the footprints, the
// staggering blow has taken them, and the stand-in's throw takes them on
// the frame its grab catches.
TEST_F(Footprints, TheOpponentsBlowsTakeTheFootprintsByTheirReaction) {
  const struct {
    const char* row;
    bool taken;
  } cases[] = {{"DAMAGE_ID_DUMMY_NOREACTION", false}, {"DAMAGE_ID_SMALL_UC", true}, {"DAMAGE_ID_THROW", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Walk();
    const zokxVector<int32_t> ids = Fff().footprintIds;
    if (std::strcmp(c.row, "DAMAGE_ID_THROW") == 0) {
      // The stand-in walks up to the fighter, stands and throws.
      const int32_t now = h_.GetFrame();
      h_.Pads().SetFrames(1, MakePadFrames({{0, 0, {}}, {now, kPadLeft, {}}, {now + 400, 0, {}}}));
      for (int32_t i = 0; i < 400 && h_.Fighter(1).GetEnemyDistance(1) > 60.0f; ++i) h_.Step();
      h_.Pads().SetFrames(1, {});
      for (int32_t i = 0; i < 4; ++i) h_.Step();
      h_.Fighter(1).ChangeAction(kPlActThrow, 0);
      // The footprints go in the frame the grab's hit arrives, before the
      // fighter's next Ctrl (a staggering hit waits for that one).
      const int32_t throwRow = GetDamageParamIndex("DAMAGE_ID_THROW");
      const auto caught = [&] {
        const kxDamageInfo* hit = Fff().GetDamage()->GetHistoryHit(0, nullptr);
        return hit != nullptr && hit->damageId == throwRow;
      };
      int32_t frames = 0;
      for (; frames < 20 && !caught(); ++frames) h_.Step();
      ASSERT_LT(frames, 20) << "the grab catches the fighter";
      EXPECT_TRUE(Fff().footprintIds.empty()) << "in the catch's frame";
      for (int32_t i = 0; i < 3 && Fff().GetActionManager().GetCurrentId() != kPlActDmgThrow; ++i) h_.Step();
      EXPECT_EQ(Fff().GetActionManager().GetCurrentId(), kPlActDmgThrow);
    } else {
      DuelHarness::ScriptedAttack blow;
      blow.row = c.row;
      blow.damage = 10.0f;
      h_.ScriptAttack(1, blow);
      for (int32_t i = 0; i < blow.hitStop + 4; ++i) h_.Step();
    }
    EXPECT_EQ(Fff().footprintIds.empty(), c.taken);
    for (int32_t id : ids) EXPECT_EQ(Alive(id), !c.taken);
    Fff().ClearFootprints();
    Fff().hitReacted = 0;
    for (int32_t i = 0; i < 300 && !Fff().GetActionManager().IsInFreeState(); ++i) h_.Step();
    Fff().ResetMoveState();
    rosterduel::FaceEachOther(h_);
  }
}

TEST(XajZexQukFighters, TheFootCommandsSelectTheirPartSlots) {
  const struct {
    int32_t n;
    std::vector<int32_t> slots;
  } cases[] = {{3, {8}}, {1, {6}}, {4, {9}}, {0, {6, 7, 8, 9}}, {-1, {6, 7, 8, 9}}, {5, {}}};
  for (const auto& c : cases) {
    int32_t slots[kxPlayer_F_FFF::kFootSlotCount] = {};
    const int32_t count = kxPlayer_F_FFF::SelectFootSlots(c.n, slots);
    EXPECT_EQ(std::vector<int32_t>(slots, slots + count), c.slots) << c.n;
  }
}

TEST(XajZexQukFighters, TheStandEffectFacesAlongItsFlatMoveDirection) {
  const struct {
    zokxVector3 move;
    zokxVector3 expected;
  } cases[] = {{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
               {{0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f}},
               {{0.0f, -3.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},
               {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}}};
  for (const auto& c : cases) {
    const zokxVector3 d = kxStand_4_VOJ::EffectDirection(c.move);
    EXPECT_NEAR(d.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(d.z, c.expected.z, 1e-6f);
  }
}

TEST(XajZexQukFighters, ZexsStandEffectNeedsTheNamedCoordinate) {
  HealthConditions conditions;
  DuelFighterData data = Data(kZexFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kZexFighterId, 7, false);
  kxStand_4_VOJ* voj = static_cast<kxPlayer_4_ZEX&>(h.Fighter(0)).GetVoj();
  ASSERT_NE(voj, nullptr);
  kxMotionEventRecord record{};
  std::strncpy(record.text, "no such coordinate", sizeof record.text - 1);
  std::strncpy(record.text2, "EFF_HHA", sizeof record.text2 - 1);
  voj->lastEffect = 0;
  voj->ExecMotionCommand(&record, nullptr);
  EXPECT_EQ(voj->lastEffect, -1);
}

// The Stand's "CACHE_ATK_COORD": during animation 477 every coordinate
// query answers the cached coordinate; a name the model lacks caches
// nothing, and outside 477 the queries are the base's.
TEST(XajZexQukFighters, TheCachedAttackCoordinateAnswersOnlyDuring477) {
  HealthConditions conditions;
  DuelFighterData data = Data(kFootprintFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kFootprintFighterId, 11, false);
  kxStand_G_GGG* stand = static_cast<kxPlayer_F_FFF&>(h.Fighter(0)).GetGggStand();
  ASSERT_NE(stand, nullptr);
  ASSERT_NE(stand->GetModel(), nullptr);
  h.Step();
  zokxVector3 head, hand;
  ASSERT_TRUE(stand->GetCoordPosition(&head, "head"));
  ASSERT_TRUE(stand->GetCoordPosition(&hand, "r hand"));
  ASSERT_GT(std::fabs(head.z - hand.z), 1.0f);
  const struct {
    const char* cached;
    int32_t anm;
    bool answersHand;
  } cases[] = {{"r hand", kxStand_G_GGG::kCachedCoordAnm, true},
               {"r hand", kxStand_G_GGG::kCachedCoordAnm + 1, false},
               {"no such coordinate", kxStand_G_GGG::kCachedCoordAnm, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cached << " in " << c.anm);
    kxMotionEventRecord record{};
    std::strncpy(record.text, "CACHE_ATK_COORD", sizeof record.text - 1);
    std::strncpy(record.text2, c.cached, sizeof record.text2 - 1);
    stand->ExecMotionCommand(&record, nullptr);
    const int32_t anm = stand->GetModel()->anmId;
    stand->GetModel()->anmId = c.anm;
    zokxVector3 answer;
    EXPECT_TRUE(stand->GetCoordPosition(&answer, "head"));
    stand->GetModel()->anmId = anm;
    const zokxVector3& expected = c.answersHand ? hand : head;
    EXPECT_NEAR(answer.x, expected.x, 1e-3f);
    EXPECT_NEAR(answer.z, expected.z, 1e-3f);
  }
}

// Notes the voices the fighters ask for.
class VoiceSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t, int32_t) override { return 0; }
  void PlayAt(int32_t, const zokxVector3&) override {}
  int32_t PlayAt(int32_t, const zokxVector3&, const void*, int32_t, int32_t) override { return 0; }
  void PlayFlat(int32_t, float, int32_t) override {}
  int32_t PlayVoice(int32_t id, int32_t, int32_t, const zokxVector3&) override { return Note(id); }
  int32_t PlayVoiceFlat(int32_t id, int32_t, int32_t, float, float, int32_t) override { return Note(id); }
  void CutSideVoices(int32_t, int32_t) override {}
  int32_t PlaySupportVoice(int32_t id, int32_t, const zokxVector3&) override { return Note(id); }
  void PlayFloorSound(int32_t, int32_t, uint32_t, const zokxVector3&) override {}
  int32_t Note(int32_t id) {
    voices.push_back(id);
    return 0;
  }
  std::vector<int32_t> voices;
};

TEST(XajZexQukFighters, OneVoiceIsSwappedAgainstOneOpponent) {
  struct Case {
    int32_t fighter;
    int32_t opponent;
    int32_t asked;
    int32_t played;
  };
  const Case cases[] = {
      {kZexFighterId, 30, 8260, 8296},       {kZexFighterId, 30, 8261, 8261}, {kZexFighterId, 41, 8260, 8260},
      {kZexFighterId, kStandIn, 8260, 8260}, {kQukFighterId, 41, 8260, 8300}, {kQukFighterId, 41, 8296, 8296},
      {kQukFighterId, 30, 8260, 8260},
  };
  HealthConditions conditions;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fighter << " against " << c.opponent << ": " << c.asked);
    DuelFighterData data = Data(c.fighter);
    DuelHarness h(60, &data);
    StartDuel(h, c.fighter, 13, false);
    VoiceSound sound;
    kxSndSys* previous = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound);
    h.Fighter(1).SetCharaId(c.opponent);
    h.Fighter(0).SetVoiceEnabled(1);
    h.Fighter(0).PlayVoiceSlotOnce(c.asked);
    h.Fighter(1).SetCharaId(kStandIn);
    kxSndSys::SetInstance(previous);
    EXPECT_EQ(sound.voices, std::vector<int32_t>{c.played});
  }
}

class CounterProvoke : public ::testing::Test {
 protected:
  CounterProvoke() : data_(Data(kQukFighterId)), h_(60, &data_) { StartDuel(h_, kQukFighterId, 9, false); }
  kxPlayer_4_QUK& Quk() { return static_cast<kxPlayer_4_QUK&>(h_.Fighter(0)); }
  kxPlAct_4_QUK_Provoke01* Provoke() {
    return IsKindOf<kxPlAct_4_QUK_Provoke01>(Quk().GetActionManager().GetAction(kxPlayer_4_QUK::kProvokeId));
  }
  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(CounterProvoke, AProvokeAfterTheOpponentsIsTheCounterOnceAndGivesGauge) {
  ASSERT_NE(Provoke(), nullptr);
  const struct {
    bool provoked;
    int32_t counter;
    float gauge;
  } cases[] = {{true, 1, 20.0f}, {false, 0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provoked);
    Quk().GetMotionEventState().provoked = c.provoked ? 1 : 0;
    const float before = Quk().GetGauge();
    Quk().ChangeAction(kxPlayer_4_QUK::kProvokeId, 0);
    Quk().GetActionManager().ApplyRequest();
    ASSERT_EQ(Quk().GetActionManager().GetCurrentId(), kxPlayer_4_QUK::kProvokeId);
    h_.Step();
    EXPECT_EQ(Provoke()->counterProvoke, c.counter);
    EXPECT_EQ(Provoke()->startAnm, c.counter != 0 ? 463 : kxPlAct_Provoke::kFirstAppealAnm);
    EXPECT_GE(Provoke()->lineFrames, kxPlAct_Provoke::kMinLineFrames);
    EXPECT_NEAR(Quk().GetGauge() - before, c.gauge, 0.01f);
    for (int32_t i = 0; i < 400 && Quk().GetActionManager().GetCurrentId() == kxPlayer_4_QUK::kProvokeId; ++i)
      h_.Step();
    EXPECT_NE(Quk().GetActionManager().GetCurrentId(), kxPlayer_4_QUK::kProvokeId);
    EXPECT_EQ(Provoke()->counterProvoke, 0);
    EXPECT_EQ(Quk().GetMotionEventState().provoked, 0);
  }
}

TEST_F(CounterProvoke, GoingDownEndsTheOpponentsConditionsAndSeal) {
  const struct {
    std::vector<int32_t> active;
    std::vector<int32_t> left;
  } cases[] = {{{6, 29}, {}}, {{7, 8}, {}}, {{30}, {30}}};
  for (const auto& c : cases) {
    kxPlayer& enemy = h_.Fighter(1);
    for (int32_t id : c.active) ASSERT_NO_FATAL_FAILURE(AddCondition(enemy, id));
    Quk().DropItemOnKnockDown();
    for (int32_t id : {6, 7, 8, 29, 30}) {
      const bool left = std::find(c.left.begin(), c.left.end(), id) != c.left.end();
      EXPECT_EQ(enemy.GetHealthConditionCount(id) != 0, left) << id;
    }
    enemy.GetHealthManager()->Remove(30);
  }
}

// The Stand's set-up gives its model's mirrored animation the hat's base
// as the coordinate it matches by name; a later name does not replace it.
TEST_F(CounterProvoke, TheStandsMirrorMatchesItsHatBase) {
  kxStand_4_ZIQ* ziq = Quk().GetZiq();
  ASSERT_NE(ziq, nullptr);
  ASSERT_NE(ziq->GetModel(), nullptr);
  kxAnmMirror& mirror = ziq->GetModel()->GetMainPlayer();
  EXPECT_STREQ(mirror.GetMatchName(), kxStand_4_ZIQ::kMatchCoord);
  EXPECT_FALSE(mirror.SetMatchName("4ziq01t0 head"));
  EXPECT_STREQ(mirror.GetMatchName(), kxStand_4_ZIQ::kMatchCoord);
}

// The counter-provoke speaks its line through the game's caption hooks:
// the speaking-line manager takes the line of the generated message table
// on the fighter's voice slot, as a voice alone outside a direction (the
// line's subtitle belongs to the direction's presentation).
TEST_F(CounterProvoke, TheCounterLineIsSpokenOnTheFightersVoiceSlot) {
  const std::vector<CustomizeText>& texts = CardListTexts();
  const auto line = std::find_if(texts.begin(), texts.end(),
                                 [](const CustomizeText& t) { return std::strcmp(t.id, kQukCounterLine) == 0; });
  ASSERT_NE(line, texts.end()) << "the line's text in the generated table";
  MessageRecordSpec record;
  record.id = line->id;
  record.text = line->english;
  kxMessageManager messages;
  const std::vector<uint8_t> payload = BuildMessagePayload({record});
  messages.AddTablePayload(1, "t", 0, payload.data(), static_cast<uint32_t>(payload.size()));
  kxFramework::Get().messages = &messages;
  const kxPlayerCaptionHooks captions = kxGetPlayerCaptionHooks();
  const kxGameServiceHooks services = kxGetGameServiceHooks();
  kxInstallSpeakingLineHooks();
  kxSpeakingLineManager::Create();
  const struct {
    bool provoked;
    bool spoken;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provoked);
    kxSpeakingLineManager::Get()->Stop();
    Quk().GetMotionEventState().provoked = c.provoked ? 1 : 0;
    ASSERT_TRUE(Quk().GetActionManager().IsInFreeState());
    Quk().ChangeAction(kxPlayer_4_QUK::kProvokeId, 0);
    Quk().GetActionManager().ApplyRequest();
    ASSERT_EQ(Quk().GetActionManager().GetCurrentId(), kxPlayer_4_QUK::kProvokeId);
    h_.Step();
    const kxSpeakingLineManager& lines = *kxSpeakingLineManager::Get();
    EXPECT_EQ(lines.GetLine() != nullptr, c.spoken);
    if (c.spoken) {
      EXPECT_FALSE(lines.IsIdle());
      EXPECT_EQ(lines.GetMode(), kxSpeakingLineManager::kVoiceOnly);
      EXPECT_EQ(lines.GetVoiceSlot(), Quk().GetSide() + 1);
    }
    for (int32_t i = 0; i < 900 && !Quk().GetActionManager().IsInFreeState(); ++i) h_.Step();
  }
  kxSpeakingLineManager::Destroy();
  kxSetGameServiceHooks(&services);
  kxSetPlayerCaptionHooks(&captions);
  kxFramework::Get().messages = nullptr;
}

// QUK's own chain is empty: with the Stand in the easy beat finds no step;
// with it out the Stand-on chain starts with the medium attack.
TEST_F(CounterProvoke, TheEasyBeatHasStepsOnlyWithTheStandOut) {
  ASSERT_FALSE(Quk().IsStandOut());
  for (int32_t index = 0; index < 10; ++index) {
    int32_t id = -1, kind = -1, argument = -1;
    Quk().GetEasyBeatStepAt(index, &id, &kind, &argument);
    EXPECT_EQ(id, 0) << index;
    EXPECT_EQ(kind, 0) << index;
  }
  int32_t id = -1, kind = -1, argument = -1;
  Quk().GetEasyBeatStep(&id, &kind, &argument);
  EXPECT_EQ(id, 0) << "no entry with the Stand in";
  Quk().StandOnAtOnce(1);
  ASSERT_TRUE(Quk().IsStandOut());
  Quk().GetEasyBeatStep(&id, &kind, &argument);
  EXPECT_EQ(id, 50);
  EXPECT_EQ(kind, 6);
}

// A duel of each fighter: its first special move on the pad against the
// stand-in's blows, twice inline and once threaded.
std::vector<uint32_t> RunDuel(int32_t id, uint32_t seed, bool threaded) {
  DuelFighterData data = Data(id);
  DuelHarness h(60, &data);
  StartDuel(h, id, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {80, kPadDown, {}},
                                       {81, kPadDown | kPadRight, {}},
                                       {82, kPadRight, {}},
                                       {83, kPadRight | light, {}},
                                       {88, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {100, heavy1, {}}, {102, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(XajZexQukFighters, EachDuelReplaysBitForBit) {
  HealthConditions conditions;
  for (int32_t id : {kFootprintFighterId, kZexFighterId, kQukFighterId}) {
    SCOPED_TRACE(id);
    const std::vector<uint32_t> first = RunDuel(id, 21, false);
    EXPECT_EQ(RunDuel(id, 21, false), first);
    EXPECT_EQ(RunDuel(id, 21, true), first);
  }
}

}  // namespace xajzexquk
