// The gunman of id 39 on his horse 74 as the battle makes him: through his
// factory slot from his generated files, facing the stand-in on the duel
// harness. His class, horse and actions from his data; the magazine's
// motion commands and its reload; corpse and act bits on fighter and horse;
// the computer's keys; the act, bullet and fourth-act conditions of his
// moves; the super attack's ride-on; the rush clash on horseback; the
// support character's leave; and a shooting, reload and rush duel replayed
// bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_l.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_s.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_draw.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_finish.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_bullet.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qort.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qortact4_executability.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplayer_7_qav_supportleave.h"
#include "battle/player/kxpart7_player/qav/kxhorse_7_yiw.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "app/kxfighterhooks.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "padscript.h"
#include "qavfighterbuilder.h"
#include "rosterduel.h"

namespace qavfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Qav = kxPlayer_7_QAV;

DuelFighterData QavData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQavFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

kxMotionEventRecord Command(const char* text) {
  kxMotionEventRecord record{};
  std::strncpy(record.text, text, sizeof record.text);
  return record;
}

// A move whose executability the case sets.
class FixedMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return answer; }
  bool answer = true;
};

class QavFighter : public ::testing::Test {
 protected:
  QavFighter() : data_(QavData()), h_(60, &data_) {}
  void StartDuel(uint32_t seed, int32_t support = 0) {
    if (support == 0) {
      rosterduel::StartFacingDuel(h_, kQavFighterId, kStandIn, seed, false);
      return;
    }
    rosterduel::StartNumberedDuel(h_, kQavFighterId, kStandIn, seed, false, 0, support);
  }
  Qav& Fighter() { return static_cast<Qav&>(h_.Fighter(0)); }
  void Exec(const char* text) {
    const kxMotionEventRecord record = Command(text);
    Fighter().ExecMotionCommand(&record, nullptr);
  }
  void Play(int32_t action) {
    Fighter().ChangeAction(action, 0);
    Fighter().GetActionManager().ApplyRequest();
  }
  void Ride() {
    Fighter().MountAtOnce();
    ASSERT_NE(Fighter().IsRiding(), 0);
  }
  void OnFoot() {
    if (Fighter().IsRiding() != 0) Fighter().PutAwayHorse();
    ASSERT_EQ(Fighter().IsRiding(), 0);
  }
  void HoldCorpses(int32_t count) {
    Qav& qav = Fighter();
    qav.itemStock.Mark(Qav::kCorpseKind);
    qav.itemStock.SetKindActive(Qav::kCorpseKind);
    for (int32_t i = 0; i < count; ++i) ASSERT_EQ(qav.itemStock.Add(Qav::kCorpseKind), 1) << "corpse " << i;
  }
  template <typename F>
  bool StepUntil(F done, int32_t frames = 400) {
    for (int32_t i = 0; i < frames; ++i) {
      if (done()) return true;
      h_.Step();
    }
    return done();
  }
  // The decorator of class T in the chain of action `id`, outermost first.
  template <typename T>
  T* FindDecorator(int32_t id) {
    auto* action = dynamic_cast<kxPlAct_SpecialMove*>(Fighter().GetActionManager().GetAction(id));
    while (action != nullptr) {
      if (auto* found = dynamic_cast<T*>(action)) return found;
      auto* decorator = dynamic_cast<kxPlAct_SpecialMove_Decorator*>(action);
      action = decorator != nullptr ? decorator->GetInner() : nullptr;
    }
    return nullptr;
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QavFighter, TheSlotMakesTheGunmanOnHisHorseWithHisActionsAndMoves) {
  StartDuel(3);
  Qav& qav = Fighter();
  ASSERT_STREQ(qav.GetTypeInfo()->name, "kxPlayer_7_QAV");
  EXPECT_STREQ(qav.GetTypeInfo()->parent->name, "kxPlayer_HorsebackStyle");
  ASSERT_NE(qav.GetHorse(), nullptr);
  EXPECT_STREQ(qav.GetHorse()->GetTypeInfo()->name, "kxHorse_7_YIW");
  EXPECT_EQ(static_cast<kxHorse_7_YIW*>(qav.GetHorse())->rider, &qav);
  EXPECT_EQ(qav.horseCharaId, kQavHorseId);
  EXPECT_TRUE(qav.GetHorse()->IsSetUp());
  EXPECT_EQ(qav.act, 1);
  EXPECT_EQ(qav.bullets, 10);
  // The combo route's first rows.
  const int32_t route[4][2] = {{50, 6}, {51, 7}, {67, 7}, {114, 7}};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t id = 0, kind = 0, third = 0;
    qav.GetEasyBeatStepAt(i, &id, &kind, &third);
    EXPECT_EQ(id, route[i][0]) << i;
    EXPECT_EQ(kind, route[i][1]) << i;
  }
  kxPlayerActionManager& m = qav.GetActionManager();
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(Qav::kActGhhaStart));
  ASSERT_NE(gauge, nullptr);
  EXPECT_FLOAT_EQ(gauge->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_7_QAV_GHHA_S>(gauge->GetInner()), nullptr);
  auto* leader = IsKindOf<kxPlAct_7_QAV_GHHA_L>(m.GetAction(Qav::kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->demoAnmId, 501) << "the common cinematic against the stand-in";
  EXPECT_NE(IsKindOf<kxPlAct_7_QAV_RushSpeedCompare>(m.GetAction(130)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_QAV_RushSpeedCompare_Finish>(m.GetAction(131)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_QAV_RushSpeedCompare_Draw>(m.GetAction(132)), nullptr);
  EXPECT_EQ(m.GetAction(Qav::kActSupportLeave) == nullptr ||
                IsKindOf<kxPlayer_7_QAV_SupportLeave>(m.GetAction(Qav::kActSupportLeave)) == nullptr,
            true)
      << "no support actions of his own outside the support slot";
  // The moves' conditions from the data.
  auto* bullet = FindDecorator<kxPlAct_7_QAV_SPMD_BULLET>(kQavShotAction);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->bulletsLight, kQavShotBullets[0]);
  EXPECT_EQ(bullet->bulletsHeavy, kQavShotBullets[2]);
  ASSERT_NE(FindDecorator<kxPlAct_7_QAV_SPMD_Qort>(kQavShotAction), nullptr);
  EXPECT_EQ(FindDecorator<kxPlAct_7_QAV_SPMD_Qort>(kQavMarkAction)->actMask, 8);
  EXPECT_NE(FindDecorator<kxPlAct_7_QAV_SPMD_QortAct4_Executability>(kQavMarkAction), nullptr);
  // The bullet and act decorators are special moves by kind, not
  // decorators; the fourth act's is a decorator.
  EXPECT_NE(IsKindOf<kxPlAct_SpecialMove>(bullet), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_SpecialMove_Decorator>(bullet), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_SpecialMove_Decorator>(FindDecorator<kxPlAct_7_QAV_SPMD_Qort>(kQavShotAction)), nullptr);
  EXPECT_NE(
      IsKindOf<kxPlAct_SpecialMove_Decorator>(FindDecorator<kxPlAct_7_QAV_SPMD_QortAct4_Executability>(kQavMarkAction)),
      nullptr);
  // The decorator keys.
  const struct {
    const char* key;
    const char* made;
  } keys[] = {{"7qav_qort", "kxPlAct_7_QAV_SPMD_Qort"},
              {"7qav_bullet", "kxPlAct_7_QAV_SPMD_BULLET"},
              {"7qav_qortAct4_Exec", "kxPlAct_7_QAV_SPMD_QortAct4_Executability"},
              {"7qav_clear_handle", "kxPlAct_SpecialMove_Decorator"},
              {"7qav_bullets", nullptr}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    kxPlAct_SpecialMove* made = qav.CreateSpmDecorator(k.key, nullptr, "x", 6);
    if (k.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeInfo()->name, k.made);
    kxDelete(made);
  }
  // The effect-fire texts from the character string table.
  EXPECT_STREQ(GetCharaParamText(kQavFighterId, "SKL_08"), kQavShotFireText);
}

// The battle loader's row of id 39: the super attack's cinematic, its own
// against the fighter of id 34.
TEST(QavFighterFiles, TheLoaderAddsTheCinematicByOpponent) {
  uint32_t count = 0;
  const kxFighterLoadHooks* rows = kxGetFighterLoadHooks(&count);
  const kxFighterLoadHooks* row = nullptr;
  for (uint32_t i = 0; i < count; ++i)
    if (rows[i].charaId == kQavFighterId) row = &rows[i];
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->file, nullptr);
  for (const auto& [opponent, file, other] : std::vector<std::tuple<int32_t, const char*, const char*>>{
           {2, kQavGhhaFile, kQavGhhaJozFile}, {34, kQavGhhaJozFile, kQavGhhaFile}}) {
    SCOPED_TRACE(opponent);
    kxCharaFileSet set;
    row->file(&set, opponent, 0, 0, 0, 0);
    EXPECT_TRUE(set.HasPath(6, file));
    EXPECT_FALSE(set.HasPath(6, other));
  }
}

// Registered against the fighter of id 34 the leader plays that matchup's
// cinematic (505, 506, 507); against another opponent the common one.
TEST_F(QavFighter, TheLeaderPlaysTheMatchupCinematicAgainst34) {
  StartDuel(6);
  Qav& qav = Fighter();
  kxPlayer& enemy = h_.Fighter(1);
  const int32_t own = enemy.GetCharaId();
  for (int32_t opponent : {34, own}) {
    SCOPED_TRACE(opponent);
    enemy.SetCharaId(opponent);
    qav.RegisterActions(&enemy);
    auto* leader = IsKindOf<kxPlAct_7_QAV_GHHA_L>(qav.GetActionManager().GetAction(Qav::kActGhhaLeader));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->demoAnmId, opponent == 34 ? 505 : 501);
    EXPECT_EQ(leader->demoCamAnmId, opponent == 34 ? 506 : 502);
    EXPECT_EQ(leader->finishAnmId, opponent == 34 ? 507 : 503);
  }
  enemy.SetCharaId(own);
}

TEST_F(QavFighter, MagazineCommandsCountTheBulletsAndTheLastOneSwitchesItsShot) {
  StartDuel(5);
  Qav& qav = Fighter();
  kxPlayerActionManager& m = qav.GetActionManager();
  const struct Case {
    const char* what;
    const char* command;
    int32_t bullets;
    int32_t bulletsAfter;
    int32_t action;  // the current action after it
  } cases[] = {
      {"a check with two left does nothing", "CHECK_BULLET", 2, 2, kPlActNut},
      {"a check with the last one shoots it", "CHECK_BULLET", 1, 1, Qav::kActLastBullet},
      {"a check of an empty magazine does nothing", "CHECK_BULLET", 0, 0, kPlActNut},
      {"a shot spends one", "DEC_BULLET", 3, 2, kPlActNut},
      {"an empty magazine stays empty", "DEC_BULLET", 0, 0, kPlActNut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(kPlActNut);
    qav.bullets = c.bullets;
    Exec(c.command);
    m.ApplyRequest();
    EXPECT_EQ(qav.bullets, c.bulletsAfter);
    EXPECT_EQ(m.GetCurrentId(), c.action);
  }
  // The charge-up fills the magazine, ends the reload and recovers the
  // guard gauge by its fraction.
  Play(kPlActNut);
  qav.bullets = 0;
  qav.reloadCount = 120.0f;
  qav.SetGuardPower(0.0f);
  Exec("ON_BULLET_CHARGE_UP");
  EXPECT_EQ(qav.bullets, 10);
  EXPECT_FLOAT_EQ(qav.reloadCount, 0.0f);
  EXPECT_EQ(qav.chargeUpFlag, 1);
  EXPECT_FLOAT_EQ(qav.GetGuardPower(), kQavGuardRecover * qav.GetGuardPowerMax());
  // The effect-fire text of the split shot spends a bullet too; others
  // none.
  qav.bullets = 4;
  qav.OnSkillFired(kQavShotFireText, nullptr);
  qav.OnSkillFired("EffectFire_7QAV_OTHER", nullptr);
  EXPECT_EQ(qav.bullets, 3);
}

TEST_F(QavFighter, AnEmptyMagazineRefillsAfterThreeHundredStepsOutsideItsSidesTimeStop) {
  StartDuel(7);
  Qav& qav = Fighter();
  qav.bullets = 0;
  qav.reloadCount = 0.0f;
  for (int32_t i = 0; i < 299; ++i) qav.GaugeCall2();
  EXPECT_EQ(qav.bullets, 0);
  EXPECT_NEAR(qav.GetReloadProgress(), 299.0f / 300.0f, 1e-4f);
  // A time stop of its side holds the count.
  kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
  stops.SetSideSkipped(0, 1);
  for (int32_t i = 0; i < 10; ++i) qav.GaugeCall2();
  EXPECT_EQ(qav.bullets, 0);
  EXPECT_FLOAT_EQ(qav.reloadCount, 299.0f);
  stops.SetSideSkipped(0, 0);
  qav.GaugeCall2();
  EXPECT_EQ(qav.bullets, 10);
  EXPECT_FLOAT_EQ(qav.reloadCount, 0.0f);
  // A full magazine does not count.
  qav.GaugeCall2();
  EXPECT_FLOAT_EQ(qav.reloadCount, 0.0f);
  // The timed countdown clears the timed words when it runs out.
  qav.timedFlag = 1;
  qav.timedCountdown = 2.0f;
  qav.chargeUpFlag = 1;
  qav.GaugeCall2();
  EXPECT_EQ(qav.timedFlag, 1);
  qav.GaugeCall2();
  EXPECT_EQ(qav.timedFlag, 0);
  EXPECT_EQ(qav.chargeUpFlag, 0);
  // The round's reset: act 1, a full magazine, no followed objects.
  qav.act = 8;
  qav.bullets = 2;
  qav.act4ObjectId = 5;
  qav.warpTargetId = 6;
  qav.ResetStatusForRound();
  EXPECT_EQ(qav.act, 1);
  EXPECT_EQ(qav.bullets, 10);
  EXPECT_EQ(qav.act4ObjectId, -1);
  EXPECT_EQ(qav.warpTargetId, -1);
}

TEST_F(QavFighter, CorpsePartsAndTheActSetTheConditionBitsOfFighterAndHorse) {
  StartDuel(9);
  Qav& qav = Fighter();
  const struct Case {
    int32_t corpses;
    const char* act;
    uint32_t bits;
  } cases[] = {{0, "SET_ACT1", 0x10000u | 0x1000u},
               {1, "SET_ACT2", 0x200u | 0x2000u},
               {2, "SET_ACT3", 0x200u | 0x400u | 0x4000u},
               {3, "SET_ACT4", 0x200u | 0x400u | 0x800u | 0x8000u},
               {4, "SET_ACT1", 0x1000u}};
  const uint32_t mask = 0x10000u | 0xE00u | 0xF000u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corpses);
    qav.itemStock.ResetCounts();
    if (c.corpses > 0) {
      qav.itemStock.SetKindActive(Qav::kCorpseKind);
      for (int32_t i = 0; i < c.corpses; ++i) qav.itemStock.Add(Qav::kCorpseKind);
    }
    if (qav.itemStock.GetCount(Qav::kCorpseKind) != c.corpses) continue;  // the duel holds fewer
    Exec(c.act);
    uint32_t flags = 0;
    qav.AddConditionBits(&flags);
    EXPECT_EQ(flags & mask, c.bits);
    uint32_t horseFlags = 0;
    qav.GetHorse()->GetConditionFlags(&horseFlags);
    EXPECT_EQ(horseFlags & mask, c.bits);
    EXPECT_EQ(horseFlags & 0x40u, 0u) << "no combo running";
  }
  // A horse without a rider adds nothing.
  kxHorse_7_YIW lone(qav.GetCharacterManager());
  uint32_t flags = 0;
  lone.GetConditionFlags(&flags);
  EXPECT_EQ(flags & mask, 0u);
}

TEST_F(QavFighter, CorpsePartsRaiseHisSkillDamageAndAFullStockHisGaugeGains) {
  StartDuel(25);
  Qav& qav = Fighter();
  const auto skillDamage = [&qav] {
    kxDamageInfo hit;
    hit.damage = 100.0f;
    qav.ModifySkillDamage(&hit, nullptr);
    return hit.damage;
  };
  const auto gain = [&qav](float amount) {
    qav.SetGauge(100.0f);
    qav.AddGauge(amount, 0);
    return qav.GetGauge() - 100.0f;
  };
  EXPECT_FLOAT_EQ(skillDamage(), 100.0f);
  const float plain = gain(10.0f);
  ASSERT_GT(plain, 0.0f);
  HoldCorpses(1);
  EXPECT_FLOAT_EQ(skillDamage(), 100.0f * kQavCorpseDamageRate);
  EXPECT_FLOAT_EQ(gain(10.0f), plain) << "a stock not full leaves the gains";
  while (!qav.itemStock.IsFull(Qav::kCorpseKind)) ASSERT_EQ(qav.itemStock.Add(Qav::kCorpseKind), 1);
  EXPECT_FLOAT_EQ(gain(10.0f), plain * kQavCorpseGaugeRate);
  EXPECT_FLOAT_EQ(gain(-10.0f), -10.0f) << "spending is not scaled";
  // A release in a throw, a lock or the super attack's follower keeps the
  // parts.
  const int32_t full = qav.itemStock.GetCount(Qav::kCorpseKind);
  for (int32_t held : {18, 38, 126}) {
    SCOPED_TRACE(held);
    Play(held);
    if (qav.GetActionManager().GetCurrentId() != held) continue;  // not registered for this fighter
    qav.OnME_RELEASE_CORPSE(nullptr, nullptr);
    EXPECT_EQ(qav.itemStock.GetCount(Qav::kCorpseKind), full);
  }
}

TEST_F(QavFighter, TheComputersKeysFollowTheActAndRiding) {
  StartDuel(11);
  Qav& qav = Fighter();
  const struct Case {
    const char* act;
    bool riding;
    std::vector<const char*> keys;
    std::vector<const char*> absent;
  } cases[] = {
      {"SET_ACT3", false, {"ACT3", "ACT123", "ACT234", "ACT34", "HS_RIDE_OFF"}, {"ACT1", "ACT3_R", "HS_RIDE_ON"}},
      {"SET_ACT3", true, {"ACT3_R", "ACT123_R", "ACT234_R", "ACT34_R", "HS_RIDE_ON"}, {"ACT3", "HS_RIDE_OFF"}},
      {"SET_ACT1", false, {"ACT1", "ACT123"}, {"ACT234", "ACT1_R"}},
      {"SET_ACT4", true, {"ACT4_R", "ACT234_R", "ACT34_R"}, {"ACT123_R", "ACT4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.act << (c.riding ? " riding" : " on foot"));
    if (c.riding)
      Ride();
    else
      OnFoot();
    Exec(c.act);
    zokxVector<uint32_t> keys;
    qav.EvalCpuCondition(&keys);
    for (const char* key : c.keys) EXPECT_TRUE(rosterduel::HasKey(keys, key)) << key;
    for (const char* key : c.absent) EXPECT_FALSE(rosterduel::HasKey(keys, key)) << key;
  }
}

TEST_F(QavFighter, TheComboRouteAndRidingAnimationsFollowTheActAndTheHorse) {
  StartDuel(13);
  Qav& qav = Fighter();
  struct ChainIndex : kxPlayer {
    static int32_t kxPlayer::*Field() { return &ChainIndex::m_easyBeatIndex; }
  };
  const struct Case {
    const char* act;
    bool riding;
    int32_t row, id, kind;
  } cases[] = {
      {"SET_ACT1", false, 2, 67, 7},  {"SET_ACT2", false, 2, 70, 5},  {"SET_ACT4", true, 2, 70, 5},
      {"SET_ACT1", false, 3, 114, 7}, {"SET_ACT2", false, 3, 115, 7}, {"SET_ACT2", true, 3, 0, 7},
      {"SET_ACT3", true, 3, 116, 7},  {"SET_ACT3", false, 3, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.act << " row " << c.row << (c.riding ? " riding" : ""));
    if (c.riding)
      Ride();
    else
      OnFoot();
    Exec(c.act);
    qav.*ChainIndex::Field() = c.row;
    int32_t id = -1, kind = -1, third = -1;
    qav.GetEasyBeatStep(&id, &kind, &third);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(kind, c.kind);
  }
  qav.*ChainIndex::Field() = 0;
  // The gunman's riding twins, only while riding.
  const int32_t twins[][2] = {{295, 296}, {477, 482}, {478, 487}, {479, 488}, {480, 492}, {481, 493}};
  Ride();
  for (const auto& t : twins) {
    int32_t out = -1;
    EXPECT_TRUE(qav.RemapAnimationId(&out, t[0])) << t[0];
    EXPECT_EQ(out, t[1]);
  }
  OnFoot();
  int32_t out = -1;
  EXPECT_FALSE(qav.RemapAnimationId(&out, 477) && out == 482);
}

TEST_F(QavFighter, MovesWaitForTheirActTheirBulletsAndTheFourthActsObject) {
  StartDuel(15);
  Qav& qav = Fighter();
  kxPlayerActionManager* m = &qav.GetActionManager();
  Exec("SET_ACT2");
  for (const auto& [mask, executable] : std::vector<std::pair<int32_t, bool>>{{5, false}, {6, true}, {2, true}}) {
    SCOPED_TRACE(mask);
    kxPlAct_7_QAV_SPMD_Qort qort(kxNew<FixedMove>(&qav, m, "inner", 6), &qav, m, "qort", 6);
    qort.actMask = mask;
    EXPECT_EQ(qort.IsExecutable(5), executable);
  }
  // Bullets by strength: light 1, medium 2, heavy 3, style none.
  const struct Case {
    int32_t button, bullets;
    bool support, executable;
  } cases[] = {{7, 2, false, false}, {7, 3, false, true}, {7, 2, true, true}, {6, 2, false, true},
               {5, 0, false, false}, {9, 0, false, true}, {5, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " bullets " << c.bullets << " support " << c.support);
    kxPlAct_7_QAV_SPMD_BULLET bullet(kxNew<FixedMove>(&qav, m, "inner", 6), &qav, m, "bullet", 6);
    bullet.bulletsLight = 1;
    bullet.bulletsMedium = 2;
    bullet.bulletsHeavy = 3;
    qav.bullets = c.bullets;
    qav.isSupport = c.support ? 1 : 0;
    EXPECT_EQ(bullet.IsExecutable(c.button), c.executable);
  }
  qav.isSupport = 0;
  qav.bullets = 10;
  // The fourth act's move waits while its object lives; the object's end
  // clears the id on an even frame.
  kxPlAct_7_QAV_SPMD_QortAct4_Executability fourth(kxNew<FixedMove>(&qav, m, "inner", 6), &qav, m, "act4", 6);
  EXPECT_TRUE(fourth.IsExecutable(7));
  qav.act4ObjectId = 0x7FFF0001;
  EXPECT_FALSE(fourth.IsExecutable(7));
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  EXPECT_EQ(qav.act4ObjectId, -1) << "no such object";
  EXPECT_TRUE(fourth.IsExecutable(7));
}

TEST_F(QavFighter, TheShotEnteredByPadSpendsABulletAndTheMarkerBecomesTheWarpTarget) {
  StartDuel(17);
  Qav& qav = Fighter();
  const uint32_t light = qav.GetInput().GetButtonMask(5);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadRight, {}},
                                        {4, kPadRight, {}},
                                        {5, kPadRight | light, {}},
                                        {8, 0, {}}},
                                       40));
  ASSERT_TRUE(StepUntil([&] { return qav.GetActionManager().GetCurrentId() == kQavShotAction; }, 60));
  ASSERT_TRUE(StepUntil([&] { return qav.bullets == 9; }, 60));
  EXPECT_GE(qav.GetLastSkillObjectId(), 0) << "the bullet flies";
  EXPECT_EQ(qav.warpTargetId, -1) << "a bullet is no warp target";
  // The fourth act's marker: its object is followed and warped to.
  Exec("SET_ACT4");
  Play(kQavMarkAction);
  ASSERT_TRUE(StepUntil([&] { return qav.act4ObjectId != -1; }, 60));
  EXPECT_EQ(qav.warpTargetId, qav.act4ObjectId);
  kxGameObjectSkill* mark = kxGame::Get().owned.skillObjectManager->FindSkill(qav.warpTargetId);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->GetSkillIdHash(), kQavMarkHash);
  Exec("WARP");
  EXPECT_EQ(mark->warpedTo, 1);
  EXPECT_EQ(qav.warpTargetId, -1);
  EXPECT_NEAR(qav.GetPositionRef().x, mark->GetPositionRef().x, 1e-3f);
  Exec("WARP");  // a second warp has no target and does nothing
  EXPECT_EQ(qav.warpTargetId, -1);
}

TEST_F(QavFighter, TheSuperAttackRidesOnFromFootAndGoesStraightToItsCutInRiding) {
  StartDuel(19);
  Qav& qav = Fighter();
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(qav.GetActionManager().GetAction(Qav::kActGhhaStart));
  ASSERT_NE(gauge, nullptr);
  auto* start = IsKindOf<kxPlAct_7_QAV_GHHA_S>(gauge->GetInner());
  ASSERT_NE(start, nullptr);
  for (bool riding : {false, true}) {
    SCOPED_TRACE(riding ? "riding" : "on foot");
    Play(kPlActNut);
    if (riding)
      Ride();
    else
      OnFoot();
    qav.SetGauge(200.0f);
    qav.SetCameraTransitionOverride(12.0f);
    EXPECT_TRUE(start->CanStart(kPlActNut));
    EXPECT_FALSE(start->CanStart(Qav::kActGhhaStart));
    Play(Qav::kActGhhaStart);
    ASSERT_EQ(qav.GetActionManager().GetCurrentId(), Qav::kActGhhaStart);
    // The states it passes through until the cut-in, and the ride-on
    // animation.
    // While it rides on, the cinematic and ride-on flags are up and the
    // opponent may only take hits.
    bool rode = false, rodeOnAnm = false, flagsInRide = false, enemyActed = false;
    kxPlayerActionRequest neutral, blow;
    blow.id = 50;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (start->GetCurrentStateName() == kxPlAct_7_QAV_GHHA_S::kStateRide) {
            rode = true;
            flagsInRide = qav.cinematicFlag == 1 && qav.mounting == 1;
            enemyActed = enemyActed || h_.Fighter(1).CanChangeAction(neutral, blow);
          }
          rodeOnAnm = rodeOnAnm || qav.GetCurrentAnmId() == kxPlayer_HorsebackStyle::kAnmRideOn;
          return start->GetCurrentStateName() == kxPlAct_GHHA_Start::kStateCutin;
        },
        300));
    EXPECT_EQ(rode, !riding);
    EXPECT_EQ(rodeOnAnm, !riding);
    EXPECT_EQ(flagsInRide, !riding);
    EXPECT_FALSE(enemyActed);
    EXPECT_EQ(qav.cinematicFlag, 1) << "the cut-in";
    EXPECT_EQ(qav.mounting, 0);
    EXPECT_EQ(start->mountedHere, riding ? 0 : 1);
    EXPECT_FLOAT_EQ(qav.GetCameraTransitionOverride(), 12.0f) << "no cut before the strike";
    ASSERT_TRUE(StepUntil([&] { return start->GetCurrentStateName() == kxActStateStart; }, 400));
    EXPECT_EQ(qav.cinematicFlag, 0) << "cleared with the cut-in until the strike connects";
    EXPECT_NE(qav.IsRiding(), 0) << "back on the horse";
    EXPECT_FLOAT_EQ(qav.GetCameraTransitionOverride(), -1.0f) << "the camera cuts to the strike";
  }
  // The horse leaving refuses the start.
  Play(kPlActNut);
  OnFoot();
  kxPlayer_HorsebackStyle::ChangeCharacterStateNow(qav.GetHorse(), "Out");
  EXPECT_FALSE(start->CanStart(kPlActNut));
}

TEST_F(QavFighter, TheRushClashOnHorsebackPlaysItsOwnAnimationsAndCancelsOnlyIntoNeutral) {
  StartDuel(21);
  Qav& qav = Fighter();
  kxPlayerActionManager& m = qav.GetActionManager();
  Ride();
  Play(Qav::kActRush);
  EXPECT_EQ(qav.GetCurrentAnmId(), kxPlAct_7_QAV_RushSpeedCompare::kRidingBeginAnm);
  // The command list read again for the riding clash's own animation.
  EXPECT_EQ(m.GetCancelEventCount(), 2) << "the change's closing of every window and the animation's own";
  h_.Step();
  EXPECT_NE(m.GetCancelMask() & static_cast<uint32_t>(kQavRushCancelClass), 0u) << "its cancel class opened";
  ASSERT_TRUE(StepUntil([&] { return qav.GetCurrentAnmId() == kxPlAct_7_QAV_RushSpeedCompare::kRidingLoopAnm; }));
  for (int32_t id : {Qav::kActRush, Qav::kActRushDraw, Qav::kActRushFinish}) {
    kxPlayerActionCommand* action = m.GetAction(id);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->CanCancelInto(kPlActNut)) << id;
    EXPECT_FALSE(action->CanCancelInto(Qav::kActGhhaStart)) << id;
  }
  // The draw steps back twice with the push-back, then stands.
  Play(kPlActNut);
  Play(Qav::kActRushDraw);
  EXPECT_EQ(qav.GetCurrentAnmId(), kxPlAct_7_QAV_RushSpeedCompare_Draw::kStepBackAnm);
  EXPECT_NE(qav.GetKnockback().startT, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return qav.GetCurrentAnmId() == kxPlAct_7_QAV_RushSpeedCompare_Draw::kStepBackEndAnm; }));
  ASSERT_TRUE(StepUntil([&] { return m.GetCurrentId() == kPlActNut; }));
  // The finish riding, then on foot.
  const struct {
    bool riding;
    int32_t anm;
  } finishes[] = {{true, 646}, {false, 531}};
  for (const auto& f : finishes) {
    SCOPED_TRACE(f.anm);
    if (f.riding)
      Ride();
    else
      OnFoot();
    Play(kPlActNut);
    Play(Qav::kActRushFinish);
    EXPECT_EQ(qav.GetCurrentAnmId(), f.anm);
    auto* finish = IsKindOf<kxPlAct_7_QAV_RushSpeedCompare_Finish>(m.GetCurrentAction());
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(StepUntil([&] { return finish->effectPlayed != 0; }));
    ASSERT_TRUE(StepUntil([&] { return m.GetCurrentId() == kPlActNut; }, 10));
  }
}

TEST_F(QavFighter, AsASupportCharacterHeShootsWithoutBulletsAndLeavesTenFramesAfterPreparing) {
  StartDuel(23, kQavFighterId);
  kxSupportChara* support = h_.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* body = IsKindOf<Qav>(support->GetFighter());
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsSupportFighter());
  EXPECT_EQ(body->act, 2);
  kxPlayerActionManager& m = body->GetActionManager();
  auto* leave = IsKindOf<kxPlayer_7_QAV_SupportLeave>(m.GetAction(Qav::kActSupportLeave));
  ASSERT_NE(leave, nullptr);
  EXPECT_STREQ(m.GetAction(Qav::kActSupportEntry)->GetTypeInfo()->name, "kxPlayer_7_QAV_SupportEntry");
  // His heavy shot with an empty magazine.
  kxPlAct_7_QAV_SPMD_BULLET bullet(kxNew<FixedMove>(body, &m, "inner", 6), body, &m, "bullet", 6);
  bullet.bulletsHeavy = 3;
  body->bullets = 0;
  EXPECT_TRUE(bullet.IsExecutable(7));
  body->Appear();
  body->ChangeAction(Qav::kActSupportLeave, 0);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentAction(), leave);
  EXPECT_EQ(leave->GetCurrentStateName(), kxPlAct_SupportLeave::kPrepare);
  // After the crouch: the leave animation, and ten frames later gone.
  leave->ChangeState(kxPlayer_7_QAV_SupportLeave::kEnd);
  int32_t frames = 0;
  while (leave->GetCurrentStateName() == kxPlayer_7_QAV_SupportLeave::kEnd && frames < 100) {
    leave->UpdateEnd(0);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(body->GetGroundState(), 2);
}

// One scripted duel: shots entered by pad, the reload and the rush clash on
// horseback; the checksum after every frame.
std::vector<uint32_t> RunQavDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* played) {
  rosterduel::StartFacingDuel(h, kQavFighterId, kStandIn, seed, threaded);
  auto& qav = static_cast<Qav&>(h.Fighter(0));
  const uint32_t light = qav.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {8, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    if (i == 90) qav.bullets = 0;
    if (i == 150) {
      qav.MountAtOnce();
      qav.ChangeAction(Qav::kActRush, 0);
    }
    if (i == 230) qav.ChangeAction(Qav::kActRushDraw, 0);
    h.Step();
    sums.push_back(h.Checksum());
    if (qav.bullets == 9) played[0] = true;
    if (qav.bullets == 0 && qav.reloadCount > 0.0f) played[1] = true;
    if (qav.GetCurrentAnmId() == kxPlAct_7_QAV_RushSpeedCompare::kRidingBeginAnm) played[2] = true;
  }
  return sums;
}

TEST(QavFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = QavData();
  DuelHarness h(60, &data);
  bool played[3] = {false, false, false};
  const std::vector<uint32_t> inlined = RunQavDuel(h, 29, false, played);
  const std::vector<uint32_t> threaded = RunQavDuel(h, 29, true, played);
  EXPECT_TRUE(played[0]) << "a shot spent a bullet";
  EXPECT_TRUE(played[1]) << "the magazine reloaded";
  EXPECT_TRUE(played[2]) << "the rush clash ran on horseback";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) ASSERT_EQ(inlined[i], threaded[i]) << "frame " << i;
}

}  // namespace qavfighter
