// The corpse-gathering Stand fighter of id 34 as the battle makes it: through
// its factory slot from its generated files (its Stand 62 with it), facing
// the stand-in on the duel harness with the item effects playing. Its
// class, Stand and decorator; corpse parts gathered and thrown by its own
// animations and L mode they start and end; the L-mode object on the
// fighter; the damage and guard rates through the hit path; the revival
// command; the warp; deflection; the just guard; the gun; the HHA's parts;
// the computer's keys; the special battle start; and the duel replayed bit
// for bit.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "skilldefinitionbuilder.h"
#include "cmn/xml/cmnxml.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillloader.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart7_player/joz/actioncommand/kxplact_7_joz_spmd_ishitspm17.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxpart7_player/joz/kxstand_7_xiw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/character/kxcharactermanager.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "jozfighterbuilder.h"
#include "quyfighterbuilder.h"
#include "vejfighterbuilder.h"
#include "wekqjfighterbuilder.h"
#include "wojfighterbuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "rosterduel.h"
#include "sound/kxsndsys.h"

namespace jozfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kKind = kxPlayer_7_JOZ::kCorpseKind;

DuelFighterData JozFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJozFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kJozFighterId, kStandIn, seed, threaded);
  // The round is in play (status conditions start, parts are picked up);
  // corpse parts are in play from its start.
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  h.Fighter(0).itemStock.Mark(kKind);
}

// A motion command record of that text.
const kxMotionEventRecord& Command(const char* text) {
  static kxMotionEventRecord record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.text, text, sizeof record.text - 1);
  return record;
}

// Records the voices the fighters ask for.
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

class JozFighter : public ::testing::Test {
 protected:
  JozFighter() : data_(JozFighterData()), h_(60, &data_) {}
  kxPlayer_7_JOZ& Joz() { return static_cast<kxPlayer_7_JOZ&>(h_.Fighter(0)); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  void Play(int32_t action) {
    kxPlayerActionManager& m = Joz().GetActionManager();
    m.RequestActionEx(action, 0, true, false, 0, -1);
    m.ApplyRequest();
  }
  template <typename F>
  bool StepUntil(F done, int32_t frames = 200) {
    for (int32_t i = 0; i < frames; ++i) {
      if (done()) return true;
      h_.Step();
    }
    return done();
  }
  // `n` corpse parts held (taken from the duel's pool).
  bool HoldParts(int32_t n) {
    for (int32_t i = Joz().GetCorpseCount(); i < n; ++i)
      if (Joz().itemStock.Add(kKind) == 0) return false;
    return Joz().GetCorpseCount() == n;
  }
  int32_t LyingParts() {
    int32_t n = 0;
    for (const kxDuelItem& item : h_.Duel().GetObjectManager().GetKind(kKind).items)
      n += item.state == kxDuelItem::kLying ? 1 : 0;
    return n;
  }
  // A move of the fighter played to its end (back in neutral).
  void PlayThrough(int32_t action) {
    Play(action);
    ASSERT_EQ(Joz().GetActionManager().GetCurrentId(), action);
    ASSERT_TRUE(StepUntil([&] { return Joz().GetActionManager().GetCurrentId() != action; }, 300));
  }

  ScopedEffectManager effects_;
  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(JozFighter, TheSlotMakesTheFighterWithItsStandRoutesAndDecorator) {
  Start(11);
  kxPlayer_7_JOZ& joz = Joz();
  ASSERT_STREQ(joz.GetTypeInfo()->name, "kxPlayer_7_JOZ");
  auto* stand = IsKindOf<kxStand_7_XIW>(joz.GetStand());
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->GetCharaId(), kJozStandId);
  EXPECT_FLOAT_EQ(stand->standOffsetDefault.current.x, 20.0f);
  EXPECT_FLOAT_EQ(stand->standOffset.current.y, 50.0f) << "the default copied into the current placement";
  EXPECT_EQ(joz.standRushBlockTable[49], 0) << "the light attack stays in stand rush";
  // The medium attack is refused in stand rush on the ground only.
  joz.SetGroundState(2);
  EXPECT_NE(joz.IsBlockedInStandRush(50), 0);
  joz.SetGroundState(0);
  EXPECT_EQ(joz.IsBlockedInStandRush(50), 0);
  joz.SetGroundState(2);
  // Routes: medium, heavy, the first special move; Stand out the eleventh.
  int32_t id = 0, kind = 0, arg = 0;
  joz.GetEasyBeatStepAt(2, &id, &kind, &arg);
  EXPECT_EQ(id, 67);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(joz.standOnSpmEntries[2].actionId, 77);
  // The subspace move comes from its data with its decorator.
  auto* subspace = dynamic_cast<kxPlAct_7_JOZ_SPMD_IsHitSPM17*>(joz.GetActionManager().GetAction(kJozSubspaceAction));
  ASSERT_NE(subspace, nullptr);
  EXPECT_EQ(subspace->isSubspace, 1);
  for (const char* key : {"subspac", "subspaces"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(joz.CreateSpmDecorator(key, nullptr, "x", 6), nullptr);
  }
}

TEST_F(JozFighter, TheSubspaceMoveHoldsTheWordAndTheConditionBitWhileItRuns) {
  Start(12);
  kxPlayer_7_JOZ& joz = Joz();
  Play(kJozSubspaceAction);
  ASSERT_EQ(joz.GetActionManager().GetCurrentId(), kJozSubspaceAction);
  EXPECT_EQ(joz.subspace, 1);
  uint32_t flags = 0;
  joz.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x20000u, 0x20000u);
  ASSERT_TRUE(StepUntil([&] { return joz.GetActionManager().GetCurrentId() != kJozSubspaceAction; }, 300));
  EXPECT_EQ(joz.subspace, 0);
  flags = 0;
  joz.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x20000u, 0u);
}

// Two parts held and one put down beside the fighter: the grab's own event
// picks it up, the stock is full and L mode starts once.
TEST_F(JozFighter, CorpsePartsMovedByItsAnimationsStartAndEndLMode) {
  Start(13);
  kxPlayer_7_JOZ& joz = Joz();
  ASSERT_TRUE(HoldParts(3));
  ASSERT_EQ(joz.itemStock.Drop(kKind, joz.GetPositionRef()), 1);
  ASSERT_EQ(joz.GetCorpseCount(), 2);
  ASSERT_EQ(LyingParts(), 1);
  EXPECT_FALSE(joz.IsInLMode());
  PlayThrough(kJozGrabAction);
  ASSERT_EQ(joz.GetCorpseCount(), 3) << "the grab's event picked it up";
  ASSERT_TRUE(joz.IsInLMode());
  const int32_t first = joz.lModeSkillId;
  kxGameObjectSkill* object = joz.GetLModeSkill();
  ASSERT_NE(object, nullptr) << "the L-mode object was launched";
  EXPECT_EQ(joz.lModeSkillKey, object->GetSkillIdHash());
  // Each step keeps it on the fighter, on the floor.
  h_.Step();
  h_.Step();
  zokxVector3 at;
  object->GetPosition(&at);
  EXPECT_FLOAT_EQ(at.x, joz.GetPositionRef().x);
  EXPECT_FLOAT_EQ(at.y, joz.GetPositionRef().y);
  EXPECT_FLOAT_EQ(at.z, 0.0f);
  // A second pickup with the stock full does not launch it again.
  PlayThrough(kJozGrabAction);
  EXPECT_EQ(joz.lModeSkillId, first);
  // A release in a guard reaction throws nothing and L mode stays; the
  // throw down to two parts ends it and lets the object go.
  Play(18);
  if (joz.GetActionManager().GetCurrentId() == 18) {
    joz.OnME_RELEASE_CORPSE(nullptr, nullptr);
    EXPECT_EQ(joz.GetCorpseCount(), 3);
    EXPECT_TRUE(joz.IsInLMode());
  }
  Play(kPlActNut);
  PlayThrough(kJozThrowAction);
  EXPECT_EQ(joz.GetCorpseCount(), 2);
  EXPECT_FALSE(joz.IsInLMode());
  StepUntil([&] { return joz.GetLModeSkill() == nullptr; }, 10);
  EXPECT_EQ(joz.GetLModeSkill(), nullptr) << "the object was removed";
}

TEST_F(JozFighter, TheLModeObjectComesBackWhenItIsGone) {
  Start(14);
  kxPlayer_7_JOZ& joz = Joz();
  joz.EnterLMode();
  kxGameObjectSkill* object = joz.GetLModeSkill();
  ASSERT_NE(object, nullptr);
  const int32_t first = joz.lModeSkillId;
  object->RequestRemoval(0.0f);
  ASSERT_TRUE(StepUntil([&] { return joz.lModeSkillId != first; }, 10)) << "relaunched";
  EXPECT_NE(joz.GetLModeSkill(), nullptr);
  EXPECT_TRUE(joz.IsInLMode());
  // The round reset ends it.
  joz.ResetStatusForRound();
  EXPECT_FALSE(joz.IsInLMode());
}

TEST_F(JozFighter, ConditionBitsAndComputerKeysFollowPartsLModeAndDistance) {
  Start(15);
  kxPlayer_7_JOZ& joz = Joz();
  const uint32_t mask = 0x200u | 0x400u | 0x800u | 0x10000u;
  const uint32_t bits[4] = {0u, 0x200u, 0x400u, 0x800u};
  for (int32_t n = 0; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(HoldParts(n));
    uint32_t flags = 0;
    joz.GetConditionFlags(&flags);
    EXPECT_EQ(flags & mask, bits[n]);
  }
  // The fighter's keys in order, then the style's; a distance of 180 to
  // 300 adds the jump attack.
  const uint32_t jump = kxHashedName("EC_ACT_JUMP_ATK").hash;
  const uint32_t possess = kxHashedName("CPS_POSSESS").hash;
  const uint32_t lModeOn = kxHashedName("EC_L_MODE_ON").hash;
  const uint32_t lModeOff = kxHashedName("EC_L_MODE_OFF").hash;
  const uint32_t standOff = kxHashedName("STND_OFF").hash;
  joz.EnterLMode();
  kxPlayer& enemy = h_.Fighter(1);
  struct Case {
    float distance;
    bool jump;
  } const cases[] = {{179.0f, false}, {180.0f, true}, {300.0f, true}, {301.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    zokxVector3 at = joz.GetPositionRef();
    at.x += c.distance;
    enemy.SetPosition(at);
    ASSERT_NEAR(joz.GetEnemyDistance(), c.distance, 0.01f);
    zokxVector<uint32_t> keys;
    joz.EvalCpuCondition(&keys);
    std::vector<uint32_t> own(keys.begin(), keys.end());
    std::vector<uint32_t> expected;
    if (c.jump) expected.push_back(jump);
    expected.push_back(possess);
    expected.push_back(lModeOn);
    ASSERT_GE(own.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<uint32_t>(own.begin(), own.begin() + static_cast<ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(own[expected.size()], standOff) << "the style's keys follow";
  }
  joz.LeaveLMode();
  zokxVector<uint32_t> keys;
  joz.EvalCpuCondition(&keys);
  EXPECT_NE(std::find(keys.begin(), keys.end(), lModeOff), keys.end());
}

TEST_F(JozFighter, HitsTakenAreScaledByLModeAndPartsButTheLastPointStillFalls) {
  struct Case {
    const char* what;
    float life;
    bool lMode;
    int32_t parts;
    std::vector<int32_t> bits;
    float damage;
    float taken;  // life lost
  } const cases[] = {
      {"plain", 500.0f, false, 0, {}, 50.0f, 50.0f},
      {"L mode", 500.0f, true, 3, {}, 50.0f, 50.0f * kJozLModeRate * kJozCorpseRate},
      {"two parts", 500.0f, false, 2, {}, 50.0f, 50.0f * kJozCorpseRate},
      {"one part", 500.0f, false, 1, {}, 50.0f, 50.0f},
      {"bit 62 skips the rates", 500.0f, true, 3, {62}, 50.0f, 50.0f},
      {"the last point, lowered below it, is still taken", 1.0f, true, 3, {}, 1.5f, 1.0f},
  };
  uint32_t seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(h_, seed++, false);
    kxPlayer_7_JOZ& joz = Joz();
    ASSERT_TRUE(HoldParts(c.parts));
    if (c.lMode) joz.EnterLMode();
    joz.SetLife(c.life, 1);
    DuelHarness::ScriptedAttack blow;
    blow.damage = c.damage;
    blow.attributes = c.bits;
    h_.ScriptAttack(1, blow);
    ASSERT_TRUE(StepUntil([&] { return joz.GetLife() < c.life; }, 8)) << "the hit landed";
    EXPECT_NEAR(c.life - joz.GetLife(), c.taken, 0.01f);
  }
}

TEST_F(JozFighter, GuardDamageIsScaledFromOnePart) {
  Start(30);
  kxPlayer_7_JOZ& joz = Joz();
  for (int32_t parts : {0, 1}) {
    SCOPED_TRACE(parts);
    ASSERT_TRUE(HoldParts(parts));
    float plain = 10.0f;
    joz.kxPlayer_StandStyle::ScaleGuardDamage(&plain);
    float own = 10.0f;
    joz.ScaleGuardDamage(&own);
    EXPECT_FLOAT_EQ(own, parts > 0 ? plain * kJozGuardRate : plain);
  }
}

TEST_F(JozFighter, TheRevivalMoveHealsPurgesSealsTheGaugeAndScattersTheParts) {
  Start(31);
  kxPlayer_7_JOZ& joz = Joz();
  kxHealthManager* health = joz.GetHealthManager();
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(HoldParts(3));
  joz.EnterLMode();
  joz.SetLife(100.0f, 1);
  joz.SetGauge(joz.GetGaugeMax());
  ASSERT_TRUE(joz.HasGauge(100.0f));
  // Conditions it removes and keeps (those the health manager starts here).
  const int32_t removed[] = {1, 28, 40, 48, 75};
  const int32_t kept[] = {13, 35, 50, 57};
  std::vector<int32_t> removedOn, keptOn;
  for (int32_t id : removed) {
    kxHealthRequest r;
    r.conditionId = id;
    health->Add(r);
  }
  for (int32_t id : kept) {
    kxHealthRequest r;
    r.conditionId = id;
    health->Add(r);
  }
  h_.Step();
  for (int32_t id : removed)
    if (health->IsConditionActive(id)) removedOn.push_back(id);
  for (int32_t id : kept)
    if (health->IsConditionActive(id)) keptOn.push_back(id);
  // Some of them keep the fighter from its moves: the command as its move's
  // event gives it.
  joz.ExecMotionCommand(&Command("NMA_01"), nullptr);
  h_.Step();
  EXPECT_FLOAT_EQ(joz.GetLife(), joz.GetMaxLife());
  for (int32_t id : removedOn) EXPECT_FALSE(health->IsConditionActive(id)) << "removed " << id;
  for (int32_t id : keptOn) EXPECT_TRUE(health->IsConditionActive(id)) << "kept " << id;
  EXPECT_FALSE(joz.IsInLMode());
  EXPECT_EQ(joz.GetCorpseCount(), 0) << "scattered";
  EXPECT_EQ(joz.gaugeSealed, 1);
  EXPECT_FALSE(joz.HasGauge(0.0f)) << "whatever it holds";
  EXPECT_EQ(joz.IsGaugeClosed(), 1) << "the HUD shows the gauge closed";
  joz.ResetStatusForRound();
  EXPECT_TRUE(joz.HasGauge(0.0f));
  EXPECT_EQ(joz.IsGaugeClosed(), 0);
}

// The revival cancels the opponent's own states: the magnet's level and
// gauge, the aging, and no countdown mark put on a fighter that did not
// carry it.
TEST(JozFighterRevival, ItCancelsTheOpponentsOwnStates) {
  ScopedEffectManager effects;
  rosterduel::HealthConditions conditions;
  DuelFighterData data = JozFighterData();
  data.roster = {kJozFighterId, kMagnetFighterId, kWojFighterId, kQuyFighterId};
  DuelHarness h(60, &data);
  struct Case {
    const char* what;
    int32_t opponent;
  } const cases[] = {{"the magnet fighter", kMagnetFighterId},
                     {"the aging fighter", kWojFighterId},
                     {"the countdown fighter", kQuyFighterId}};
  uint32_t seed = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rosterduel::StartFacingDuel(h, kJozFighterId, c.opponent, seed++, false);
    h.Duel().GetJudge().BeginRound();
    h.Duel().GetJudge().SetActive();
    h.Step();
    auto& joz = static_cast<kxPlayer_7_JOZ&>(h.Fighter(0));
    kxPlayer& other = h.Fighter(1);
    kxHealthManager* health = joz.GetHealthManager();
    ASSERT_NE(health, nullptr);
    auto* vej = IsKindOf<kxPlayer_3_VEJ>(&other);
    auto* woj = IsKindOf<kxPlayer_5_WOJ>(&other);
    auto* hhh = IsKindOf<kxPlayer_H_HHH>(&other);
    if (vej != nullptr) {
      vej->magnetLevel = 2;
      vej->magnetGauge.SetClamped(150.0f);
    }
    if (woj != nullptr) woj->SetAgingLevel(2);
    if (hhh != nullptr) hhh->countdownActive = 1;
    joz.ExecMotionCommand(&Command("NMA_01"), nullptr);
    h.Step();
    if (vej != nullptr) {
      EXPECT_EQ(vej->magnetLevel, 0);
      EXPECT_FLOAT_EQ(vej->magnetGauge.GetValue(), 0.0f);
    }
    if (woj != nullptr) {
      EXPECT_EQ(woj->agingLevel, 0);
    }
    if (hhh != nullptr) {
      EXPECT_FALSE(health->IsConditionActive(kxPlayer_7_JOZ::kCountdownCondition));
    }
  }
}

// A fighter that carried the countdown fighter's mark when it revived gets
// the mark back once the revival's purge has taken it off, and the
// countdown starts over.
TEST(JozFighterRevival, TheCountdownMarkComesBackOnAFighterThatCarriedIt) {
  ScopedEffectManager effects;
  rosterduel::HealthConditions conditions;
  DuelFighterData data = JozFighterData();
  data.roster = {kJozFighterId, kQuyFighterId};
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kJozFighterId, kQuyFighterId, 57, false);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  h.Step();
  auto& joz = static_cast<kxPlayer_7_JOZ&>(h.Fighter(0));
  auto* hhh = IsKindOf<kxPlayer_H_HHH>(&h.Fighter(1));
  ASSERT_NE(hhh, nullptr);
  kxHealthManager* health = joz.GetHealthManager();
  ASSERT_NE(health, nullptr);
  hhh->ExecMotionCommand(&Command("COUNTDOWN_STR"), nullptr);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  ASSERT_TRUE(health->IsConditionActive(kxPlayer_7_JOZ::kCountdownCondition)) << "marked";
  hhh->countdownCount = 30;
  joz.ExecMotionCommand(&Command("NMA_01"), nullptr);
  EXPECT_FALSE(health->IsConditionActive(kxPlayer_7_JOZ::kCountdownCondition)) << "purged";
  // The mark put back is a request: it holds from the next duel step on.
  for (int32_t i = 0; i < 2; ++i) h.Step();
  for (int32_t i = 0; i < 4; ++i) {
    h.Step();
    EXPECT_TRUE(health->IsConditionActive(kxPlayer_7_JOZ::kCountdownCondition)) << "the mark back, step " << i;
  }
  EXPECT_EQ(hhh->countdownActive, 1);
  EXPECT_LT(hhh->countdownCount, 30) << "counted again from the revival";
}

using rosterduel::SetDiscs;

// Against the QJ form the revival takes one of its discs when the fighter
// holds none and the form holds two or more; from one, or while the
// fighter holds one itself, none moves. A disc lying in the duel's pool
// goes to the fighter first.
TEST(JozFighterRevival, TheQjFormHandsADiscOverOnlyFromTwoHeld) {
  ScopedEffectManager effects;
  rosterduel::HealthConditions conditions;
  DuelFighterData data = JozFighterData();
  data.roster = {kJozFighterId, kWekQjFighterId};
  DuelHarness h(60, &data);
  const struct Case {
    int32_t qjHeld, jozHeld;
    bool lying;
    int32_t qjAfter, jozAfter;
  } cases[] = {{2, 0, false, 1, 1}, {3, 0, false, 2, 1}, {1, 0, false, 1, 0},
               {2, 1, false, 2, 1}, {1, 0, true, 1, 1},  {2, 0, true, 1, 2}};
  uint32_t seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "the form holds " << c.qjHeld << ", the fighter " << c.jozHeld
                                      << (c.lying ? ", one lying" : ""));
    rosterduel::StartFacingDuel(h, kJozFighterId, kWekQjFighterId, seed++, false);
    h.Duel().GetJudge().BeginRound();
    h.Duel().GetJudge().SetActive();
    h.Step();
    auto& joz = static_cast<kxPlayer_7_JOZ&>(h.Fighter(0));
    auto* qj = IsKindOf<kxPlayer_6_WEK_QJ>(&h.Fighter(1));
    ASSERT_NE(qj, nullptr);
    SetDiscs(&qj->itemStock, c.qjHeld);
    SetDiscs(&joz.itemStock, c.jozHeld);
    if (c.lying) {
      ASSERT_NO_FATAL_FAILURE(rosterduel::LayDisc(h.Duel()));
    }
    joz.ExecMotionCommand(&Command("NMA_01"), nullptr);
    h.Step();
    EXPECT_EQ(qj->itemStock.GetCount(1), c.qjAfter);
    EXPECT_EQ(joz.itemStock.GetCount(1), c.jozAfter);
    EXPECT_EQ(rosterduel::LyingDiscs(h.Duel()), 0) << "the pool's disc taken";
  }
}

TEST_F(JozFighter, LModeDeflectsOnlyPlainHitsInItsStancesAndNotFromTheListedAttackers) {
  Start(32);
  kxPlayer_7_JOZ& joz = Joz();
  kxCharacterManager& manager = joz.GetCharacterManager();
  auto* xov = kxNew<kxStand_3_XOV>(manager);
  ASSERT_NE(xov, nullptr);
  manager.AddCharacter(xov);
  const int32_t standIn = static_cast<int32_t>(h_.Fighter(1).GetId());
  const int32_t stand = static_cast<int32_t>(xov->GetId());
  struct Case {
    const char* what;
    bool lMode;
    std::vector<int32_t> bits;
    int32_t action;
    int32_t attacker;
    bool deflected;
  } const cases[] = {
      {"a plain hit in the stance", true, {0}, kPlActNut, standIn, true},
      {"outside L mode", false, {0}, kPlActNut, standIn, false},
      {"without bit 0", true, {}, kPlActNut, standIn, false},
      {"with bit 16", true, {0, 16}, kPlActNut, standIn, false},
      {"with bit 17", true, {0, 17}, kPlActNut, standIn, false},
      {"from a XOV Stand", true, {0}, kPlActNut, stand, false},
      {"in a special move outside the list", true, {0}, kJozGunAction, standIn, false},
      {"in the subspace move", true, {0}, kJozSubspaceAction, standIn, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.action);
    ASSERT_EQ(joz.GetActionManager().GetCurrentId(), c.action);
    if (c.lMode)
      joz.EnterLMode();
    else
      joz.LeaveLMode();
    kxDamageInfo hit;
    for (int32_t bit : c.bits) hit.attributes.Set(bit);
    hit.attackerObjectId = c.attacker;
    EXPECT_EQ(joz.IsResult10Hit(hit), c.deflected);
  }
  manager.Remove(xov->GetId());
}

// "WARP" puts the fighter on the ground behind its opponent, 100 away (and
// the difference of their sizes) on the far side of it from where the
// fighter stood, from the ground or the air: the floor the spot's probe
// runs along does not block it.
TEST_F(JozFighter, TheWarpPutsTheFighterOnTheGroundBehindItsOpponent) {
  Start(35);
  kxPlayer_7_JOZ& joz = Joz();
  kxPlayer& enemy = h_.Fighter(1);
  DuelHarness& h = h_;
  for (const float height : {0.0f, 120.0f}) {
    SCOPED_TRACE(height);
    joz.SetPosition(zokxVector3(-100.0f, 0.0f, 0.0f));
    enemy.SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
    rosterduel::FaceEachOther(h);
    h.Step();
    joz.SetPosition(zokxVector3(-100.0f, 0.0f, height));
    joz.ExecMotionCommand(&Command("WARP"), nullptr);
    const zokxVector3 at = joz.GetPositionRef();
    const zokxVector3& other = enemy.GetPositionRef();
    EXPECT_GT(at.x, other.x) << "behind the opponent";
    const float sizes = std::max(0.0f, enemy.GetBodyCapsuleRadius() - joz.GetBodyCapsuleRadius());
    EXPECT_NEAR(std::hypot(at.x - other.x, at.y - other.y), 100.0f + sizes, 1.0f);
    EXPECT_NEAR(at.z, 0.0f, 1.0f) << "on the ground";
  }
}

// The skill objects of four attacker classes are not deflected when their
// skill's key is one of that class's listed keys: the two WIJ Stands, this
// fighter's own class and F_FFF; a key of another class's list, an
// unlisted key, and a plain blow of the same attacker are deflected; a
// skill that hits with body parts never is.
TEST_F(JozFighter, LModeRefusesTheListedAttackersSkillKeysAndBodyPartSkills) {
  Start(36);
  kxPlayer_7_JOZ& joz = Joz();
  kxCharacterManager& manager = joz.GetCharacterManager();
  const uint32_t wij01 = 0xD097C4A1u, wij02 = 0x695D6536u, ownKey = 0x2B036744u, fff = 0xF8AD1640u;
  const uint32_t unlisted = 0x12345678u;
  // A skill of the key, with or without body-part hits, registered as the
  // game's skill tables hold skills; its slot.
  auto registerSkill = [](uint32_t key, bool bodyParts) {
    XmlElement skill = SkillXml(SkillIdWithHash(bodyParts ? "TBP" : "TSK", key));
    if (bodyParts) skill.Add(XmlElement("BodyParts").Set("Enable", "true"));
    skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
    cmnXmlElement* root = nullptr;
    cmnXml::InitRoot(&root);
    cmnXml::Parse(&root, skill.Text().c_str());
    const int32_t index = GetGameSkillManager()->Register(root);
    cmnXml::Free(&root);
    return index;
  };
  kxGameObject* attackers[4] = {kxNew<kxStand_4_WIJ01>(manager), kxNew<kxStand_4_WIJ02>(manager),
                                kxNew<kxPlayer_7_JOZ>(manager), kxNew<kxPlayer_F_FFF>(manager)};
  for (kxGameObject* a : attackers) {
    ASSERT_NE(a, nullptr);
    manager.AddCharacter(static_cast<kxCharacterBase*>(a));
  }
  const char* names[4] = {"WIJ01", "WIJ02", "JOZ", "F_FFF"};
  const uint32_t listed[4] = {wij01, wij02, ownKey, fff};
  joz.EnterLMode();
  Play(kPlActNut);
  auto deflected = [&](kxGameObject* attacker, int32_t skillIndex) {
    int32_t sender = -1;
    if (skillIndex >= 0) {
      kxSkillSpawnRequest request(skillIndex, 1, zokxVector3(0.0f, 0.0f, 100.0f), zokxVector3(1.0f, 0.0f, 0.0f),
                                  zokxVector3(0.0f, 0.0f, 1.0f));
      request.ownerCharacterId = static_cast<int32_t>(attacker->GetId());
      sender = request.Spawn();
      EXPECT_GE(sender, 0) << "the skill object";
    }
    kxDamageInfo hit;
    hit.attributes.Set(0);
    hit.attackerObjectId = static_cast<int32_t>(attacker->GetId());
    hit.senderObjectId = sender;
    const bool answer = joz.IsResult10Hit(hit);
    if (kxGameObjectSkill* object =
            sender >= 0 ? kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(sender)) : nullptr)
      object->RequestRemoval(0.0f);
    return answer;
  };
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_FALSE(deflected(attackers[k], registerSkill(listed[k], false))) << "its listed key";
    EXPECT_TRUE(deflected(attackers[k], registerSkill(listed[(k + 1) % 4], false))) << "another class's key";
    EXPECT_TRUE(deflected(attackers[k], registerSkill(unlisted, false))) << "an unlisted key";
    EXPECT_TRUE(deflected(attackers[k], -1)) << "a plain blow";
    EXPECT_FALSE(deflected(attackers[k], registerSkill(unlisted, true))) << "a body-part skill";
  }
  for (kxGameObject* a : attackers) manager.Remove(a->GetId());
}

TEST_F(JozFighter, LModeDoublesTheJustGuardWindowAndChangesItsVoice) {
  Start(33);
  kxPlayer_7_JOZ& joz = Joz();
  const int32_t plain = joz.GetJustGuardFrames();
  joz.EnterLMode();
  EXPECT_EQ(joz.GetJustGuardFrames(), 2 * plain);
  struct Case {
    const char* what;
    bool lMode;
    int32_t action;
    int32_t played;
  } const cases[] = {{"just guard in L mode", true, 136, kxPlayer_7_JOZ::kLModeJustGuardVoice},
                     {"just guard outside", false, 136, 8240},
                     {"another action in L mode", true, kPlActNut, 8240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.lMode ? joz.EnterLMode() : joz.LeaveLMode();
    Play(c.action);
    if (joz.GetActionManager().GetCurrentId() != c.action) continue;
    VoiceSound sound;
    kxSndSys* previous = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound);
    joz.SetVoiceEnabled(1);
    joz.PlayVoiceSlot(8240, 0, 1.0f);
    kxSndSys::SetInstance(previous);
    EXPECT_EQ(sound.voices, std::vector<int32_t>{c.played});
  }
}

TEST_F(JozFighter, TheGunMoveSetsTheGunAndDropsItFromTheHand) {
  Start(34);
  kxPlayer_7_JOZ& joz = Joz();
  Play(kJozGunAction);
  ASSERT_TRUE(StepUntil([&] { return joz.gunReady != 0; }, 60)) << "set";
  const int32_t before = joz.GetLastSkillObjectId();
  ASSERT_TRUE(StepUntil([&] { return joz.gunReady == 0; }, 60)) << "dropped";
  EXPECT_NE(joz.GetLastSkillObjectId(), before);
  EXPECT_NE(FindSkillObject(joz.GetLastSkillObjectId()), nullptr) << "the gun falls";
  EXPECT_TRUE(StepUntil([&] { return joz.GetActionManager().GetCurrentId() != kJozGunAction; }, 300))
      << "the move ends";
}

// The HHA's first frame puts its two parts on in place of whatever the
// body wore; a second start wears the same two. On side 0 they come from
// the body file; on side 1 the body is mirrored and wears their mirrored
// twins from the face file. In the second costume they are that costume's,
// from its own body's files.
TEST(JozFighterHha, TheHhaPutsOnItsTwoPartsOnEitherSide) {
  const ScopedEffectManager effects;
  const rosterduel::HealthConditions conditions;
  const DuelFighterData data = JozFighterData();
  for (int32_t costume : {0, 1})
    for (int32_t side : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "costume " << costume << ", side " << side);
      DuelHarness h(60, &data);
      h.SetCostumes(side == 0 ? costume : 0, side == 1 ? costume : 0);
      rosterduel::StartFacingDuel(h, side == 0 ? kJozFighterId : kStandIn, side == 0 ? kStandIn : kJozFighterId, 41,
                                  false);
      auto* joz = IsKindOf<kxPlayer_7_JOZ>(&h.Fighter(side));
      ASSERT_NE(joz, nullptr);
      ASSERT_NE(joz->GetModel(), nullptr);
      EXPECT_NE(joz->GetModel()->clump, nullptr) << "the costume's body is drawn";
      const kxAnmMirror& mirror = joz->GetModel()->GetMainPlayer();
      EXPECT_EQ(mirror.GetMode(), side) << "side 1's body is mirrored";
      for (int32_t start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        joz->SetGauge(joz->GetGaugeMax());
        kxPlayerActionManager& m = joz->GetActionManager();
        m.RequestActionEx(kJozHhaAction, 0, true, false, 0, -1);
        m.ApplyRequest();
        ASSERT_EQ(m.GetCurrentId(), kJozHhaAction);
        for (int32_t i = 0; i < 30 && mirror.GetAttachmentCount() == 0; ++i) h.Step();
        ASSERT_EQ(mirror.GetAttachmentCount(), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
          const kxAnmMirror::AttachmentRecord* part = mirror.GetAttachment(i);
          ASSERT_NE(part, nullptr);
          EXPECT_STREQ(part->name.c_str(), kJozHhaParts[i]);
          EXPECT_NE(part->clump, nullptr);
        }
        for (int32_t i = 0; i < 300 && m.GetCurrentId() == kJozHhaAction; ++i) h.Step();
        ASSERT_NE(m.GetCurrentId(), kJozHhaAction) << "the HHA ends";
      }
    }
}

// Without the hand coordinate (a fighter with no body) the drop ends at
// once: nothing launched, the gun still set.
TEST(JozFighterGun, WithoutTheHandTheGunStaysSet) {
  kxPlayer_7_JOZ joz;
  joz.gunReady = 1;
  joz.ExecMotionCommand(&Command("GUN_FALL"), nullptr);
  EXPECT_EQ(joz.gunReady, 1);
  EXPECT_EQ(joz.GetLastSkillObjectId(), -1);
}

TEST_F(JozFighter, TheSpecialBattleStartsTheFirstRoundInLModeOnly) {
  struct Case {
    const char* what;
    int32_t rule;
    int32_t round;
    bool lMode;
  } const cases[] = {{"the rule in the first round", kxPlayer_7_JOZ::kSpecialStartRule, 0, true},
                     {"the rule in the second round", kxPlayer_7_JOZ::kSpecialStartRule, 1, false},
                     {"another rule", 69, 0, false}};
  uint32_t seed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(h_, seed++, false);
    kxPlayer_7_JOZ& joz = Joz();
    kxDuelInput* setting = h_.Duel().GetDuelParam().GetPlayerParam(0);
    ASSERT_NE(setting, nullptr);
    kxHealthRequest rules[kxDuelInput::kRequests];
    rules[1].conditionId = c.rule;
    setting->SetRequests(rules, kxDuelInput::kRequests, nullptr, 0);
    kxDuelJudge& judge = h_.Duel().GetJudge();
    while (judge.GetCurrentRound() < c.round) judge.BeginRound();
    ASSERT_EQ(judge.GetCurrentRound(), c.round);
    joz.Revive();
    EXPECT_EQ(joz.IsInLMode(), c.lMode);
    EXPECT_EQ(joz.GetCorpseCount(), c.lMode ? 3 : 0);
    kxHealthRequest none[kxDuelInput::kRequests];
    setting->SetRequests(none, kxDuelInput::kRequests, nullptr, 0);
  }
}

// One scripted duel: a part thrown, the revival scattering the others, and
// the gun; the checksum after every frame.
std::vector<uint32_t> RunJozDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* played) {
  StartDuel(h, seed, threaded);
  auto& joz = static_cast<kxPlayer_7_JOZ&>(h.Fighter(0));
  for (int32_t i = 0; i < 3; ++i) joz.itemStock.Add(kKind);
  joz.EnterLMode();
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    kxPlayerActionManager& m = joz.GetActionManager();
    if (i == 5) m.RequestAction(kJozThrowAction, 0);
    if (i == 90) m.RequestAction(kJozRevivalAction, 0);
    if (i == 200) m.RequestAction(kJozGunAction, 0);
    h.Step();
    sums.push_back(h.Checksum());
    for (const kxDuelItem& item : h.Duel().GetObjectManager().GetKind(kKind).items)
      sums.back() ^= static_cast<uint32_t>(static_cast<int32_t>(item.position.x * 16.0f)) * 31u +
                     static_cast<uint32_t>(static_cast<int32_t>(item.position.y * 16.0f));
    if (joz.gaugeSealed != 0) played[0] = true;
    if (joz.gunReady != 0) played[1] = true;
  }
  return sums;
}

TEST(JozFighterLockstep, TheRevivalScatterReplaysBitForBitInlineAndThreaded) {
  ScopedEffectManager effects;
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = JozFighterData();
  DuelHarness h(60, &data);
  bool played[2] = {false, false};
  const std::vector<uint32_t> inlined = RunJozDuel(h, 91, false, played);
  const std::vector<uint32_t> threaded = RunJozDuel(h, 91, true, played);
  EXPECT_TRUE(played[0]) << "the revival ran";
  EXPECT_TRUE(played[1]) << "the gun was set";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) ASSERT_EQ(inlined[i], threaded[i]) << "frame " << i;
}

}  // namespace jozfighter
