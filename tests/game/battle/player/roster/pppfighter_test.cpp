// The second horseback fighter of id 102 as the battle makes it: through
// its factory slot from its generated files (its horse 103 and its
// companion 104), facing the stand-in on the duel harness. The companion's
// offsets, returns, calls and dismissals, its hits and its owner's
// answers, its decorators from its special-move data, the fighter's
// animation substitution and ride commands, the horse's rider bits and
// parameter sets, the time stop's cooldown, cancel and blocked mounts, the
// power-up, and a duel with a time stop and the companion out replayed bit
// for bit; then its own actions, moves and damage answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_connect.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_hitderived.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_performer.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_setwiretrap.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_touchderived.h"
#include "battle/player/kxpart7_player/yek/kxhorse_s_sss.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "database/kxplayerparam.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "pppfighterbuilder.h"
#include "rosterduel.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_downland_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_land_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp02.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_ghha_s.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_timestop_counter.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "padscript.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "animation/zokxchunkanm.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"

namespace pppfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Ppp = kxPlayer_P_PPP;

DuelFighterData PppData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kPppFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

kxMotionEventRecord Event(std::initializer_list<int32_t> params, float value = 0.0f, const char* text = "") {
  kxMotionEventRecord record{};
  int32_t* slots[5] = {&record.a0, &record.a1, &record.a2, &record.a3, &record.a4};
  int32_t i = 0;
  for (int32_t p : params) *slots[i++] = p;
  record.value = value;
  std::strncpy(record.text, text, sizeof record.text - 1);
  return record;
}

class PppFighter : public ::testing::Test {
 public:
  explicit PppFighter(int32_t rate = 60) : data_(PppData()), h_(rate, &data_) {}

  void StartDuel(uint32_t seed) {
    rosterduel::StartFacingDuel(h_, kPppFighterId, kStandIn, seed, false);
    h_.Duel().GetJudge().SetActive();
    h_.Step();
  }
  Ppp& Fighter() { return static_cast<Ppp&>(h_.Fighter(0)); }
  kxStand_V_VVV& Companion() { return *Fighter().GetCompanionStand(); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void OnFoot() {
    if (Fighter().IsRiding() != 0) Fighter().PutAwayHorse();
    ASSERT_EQ(Fighter().IsRiding(), 0);
  }
  // On foot with the companion out beside it.
  void CompanionOut() {
    OnFoot();
    Fighter().SummonCompanion(0);
    ASSERT_TRUE(Fighter().IsCompanionActive());
    ASSERT_TRUE(Companion().IsStandState("Nut"));
  }
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) h_.Step();
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

class PppFighterAt30 : public PppFighter {
 public:
  PppFighterAt30() : PppFighter(30) {}
};

TEST_F(PppFighter, TheFactoryMakesTheRiderWithItsHorseAndItsCompanionFromTheGeneratedFiles) {
  StartDuel(1);
  Ppp& ppp = Fighter();
  EXPECT_STREQ(ppp.GetTypeInfo()->name, "kxPlayer_P_PPP");
  auto* horse = IsKindOf<kxHorse_S_SSS>(ppp.GetHorse());
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->GetTypedRider(), &ppp);
  EXPECT_EQ(horse->GetCharaId(), kPppHorseId);
  kxStand_V_VVV* companion = ppp.GetCompanionStand();
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->GetCharaId(), kPppCompanionId);
  EXPECT_EQ(companion->GetOwner(), &ppp);
  EXPECT_EQ(companion->GetTypedOwner(), &ppp);
  EXPECT_EQ(ppp.GetCompanion(), companion);
  // Registered as a plain player: the Stand kind's tests answer no.
  EXPECT_EQ(IsKindOf<kxCharacter_Stand>(static_cast<kxPlayer*>(companion)), nullptr);
  EXPECT_NE(IsKindOf<kxPlayer>(static_cast<kxPlayer*>(companion)), nullptr);
  EXPECT_TRUE(companion->IsStandState("NoDisp")) << "hidden until called out";
  // Its five decorators from its own special-move data.
  const kxPlayerActionManager& m = companion->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_V_VVV_SPMD_Performer>(m.GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_V_VVV_SPMD_SetWireTrap>(m.GetAction(68)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_V_VVV_SPMD_Connect>(m.GetAction(69)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_V_VVV_SPMD_HitDerived>(m.GetAction(70)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_V_VVV_SPMD_TouchDerived>(m.GetAction(71)), nullptr);
  // The default offset in all three sets.
  for (const zokxVector3* v : {&companion->standOffset.current, &companion->standOffset.target,
                               &companion->standOffset.start, &companion->standOffsetDefault.current}) {
    EXPECT_FLOAT_EQ(v->x, -70.0f);
    EXPECT_FLOAT_EQ(v->y, 50.0f);
    EXPECT_FLOAT_EQ(v->z, 10.0f);
  }
  EXPECT_FLOAT_EQ(companion->standOffset.currentScale, 1.1f);
  // A whole-key compare: near keys make nothing.
  for (const char* key : {"Pppp1", "pppp01", "Pppp01x"})
    EXPECT_EQ(ppp.CreateSpecialMove(zokxString(key), "x", 6), nullptr) << key;
  EXPECT_EQ(companion->CreateSpmDecorator(zokxString("Vvvv01_standSpm"), nullptr, "x", 6), nullptr);
}

TEST_F(PppFighter, SummonAndDismissFollowTheCompanionsState) {
  StartDuel(2);
  OnFoot();
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  // Dismissed while hidden: only hidden, still "NoDisp".
  ppp.DismissCompanion(0);
  EXPECT_TRUE(c.IsStandState("NoDisp"));
  EXPECT_EQ(ppp.keepCompanionOut, 0);
  // Summoned from "NoDisp": "Nut" in the same frame, kept out.
  ppp.SummonCompanion(0);
  EXPECT_TRUE(c.IsStandState("Nut"));
  EXPECT_TRUE(ppp.KeepsCompanionOut());
  // A return from "Atk" ends in "Nut" while it is kept out.
  c.ChangeStandState("Atk");
  c.ReturnToRest(1);
  EXPECT_TRUE(c.IsStandState("Nut"));
  ppp.DismissCompanion(0);
  EXPECT_TRUE(c.IsStandState("NoDisp"));
  EXPECT_FALSE(ppp.KeepsCompanionOut());
  // Once dismissed a return goes to "NoDisp".
  c.ChangeStandState("Atk");
  c.ReturnToRest(1);
  EXPECT_TRUE(c.IsStandState("NoDisp"));
}

// Unlike other Stands the companion receives an attack by its own armour,
// not its owner's.
TEST_F(PppFighter, TheCompanionReceivesAttacksByItsOwnArmour) {
  StartDuel(3);
  CompanionOut();
  kxDamageInfo hit;
  hit.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
  hit.spec.damageId = hit.damageId;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  ASSERT_NE(row, nullptr);
  struct Case {
    int32_t ownerArmour, companionArmour, received;
  } const cases[] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownerArmour * 2 + c.companionArmour);
    Fighter().SetSuperArmor(c.ownerArmour);
    Companion().SetSuperArmor(c.companionArmour);
    EXPECT_EQ(Companion().ReceiveAttack(hit.attributes, row, hit), c.received);
  }
  Fighter().SetSuperArmor(0);
  Companion().SetSuperArmor(0);
}

TEST_F(PppFighter, TheCompanionFollowsItsOwnerAtItsOffset) {
  StartDuel(3);
  CompanionOut();
  Steps(4);
  const zokxVector3 owner = Fighter().GetPositionRef();
  const zokxVector3 at = Companion().GetPositionRef();
  const float dx = at.x - owner.x, dy = at.y - owner.y;
  // -70 along the facing and 50 across: about 86 units away, beside it.
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), std::sqrt(70.0f * 70.0f + 50.0f * 50.0f), 2.0f);
  EXPECT_NEAR(at.z - owner.z, 10.0f, 1.0f);
}

// The opponent's head turns to the fighter's look-at volume: on foot with
// its companion kept out close by, to the point between the two; with the
// companion far off, to the fighter alone; riding, to its head.
TEST_F(PppFighter, TheOpponentLooksAtTheFighterAndItsCloseCompanionTogether) {
  StartDuel(41);
  Ppp& ppp = Fighter();
  kxPlayer& enemy = Enemy();
  // The opponent's head look follows the fighter it holds.
  enemy.SetPartnerObjectId(static_cast<int32_t>(ppp.GetId()));
  const struct Case {
    const char* name;
    bool riding;
    float companionGap;  // along x from the fighter, 0: where it follows
    bool close;
  } cases[] = {
      {"companion close", false, 40.0f, true}, {"companion far", false, 260.0f, false}, {"riding", true, 0.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.riding) {
      ppp.MountAtOnce();
    } else {
      CompanionOut();
    }
    Steps(2);
    const zokxVector3 at = ppp.GetPositionRef();
    if (!k.riding) {
      const zokxVector3 beside(at.x - k.companionGap, at.y, at.z);
      Companion().SetPosition(beside);
    }
    // The fighter's step takes the volume; the opponent's look reads it.
    ppp.PostCtrl();
    enemy.UpdateLookTarget();
    const zokxVector3 target = enemy.GetHeadLook().target;
    EXPECT_EQ(ppp.lookAtClose, k.close ? 1 : 0);
    if (k.riding) {
      int32_t found = 0;
      const zokxVector3 head = ppp.GetHeadPosition(&found);
      ASSERT_NE(found, 0);
      EXPECT_FLOAT_EQ(target.x, head.x) << "its head";
      EXPECT_FLOAT_EQ(target.z, head.z);
      continue;
    }
    const float middle = at.x - k.companionGap * 0.5f;
    if (k.close) {
      EXPECT_NEAR(target.x, middle, 3.0f) << "between the two";
    } else {
      // Ahead of the fighter along its facing, not back toward the
      // companion.
      EXPECT_GT((target.x - at.x) * ppp.GetFacingTarget().x, 0.0f) << "the fighter alone";
    }
    EXPECT_GE(target.z, 30.0f) << "above its feet";
  }
  enemy.SetPartnerObjectId(-1);
}

// The companion turns its head only while its look-at flag is on and the
// owner keeps the bodies' hits apart, or, the owner's head tracking off,
// in its special move; then it aims past itself toward the opponent at
// neck height, at least 30 above its feet.
TEST_F(PppFighter, TheCompanionTurnsItsHeadOnlyWhenItsOwnerLetsIt) {
  StartDuel(42);
  CompanionOut();
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  const struct Case {
    const char* name;
    int32_t lookAt, separate, ownTracking;
    const char* state;
    bool looks;
  } cases[] = {{"at rest", 1, 0, 0, "Nut", false},
               {"hits kept apart", 1, 1, 0, "Nut", true},
               {"special move", 1, 0, 0, "SpecialMove", true},
               {"special move, owner tracking", 1, 0, 1, "SpecialMove", false},
               {"flag off", 0, 1, 0, "SpecialMove", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.ChangeStandState(k.state);
    c.lookAt = k.lookAt;
    ppp.bodyHitSeparate = k.separate;
    ppp.headTracking = k.ownTracking;
    c.UpdateLookTarget();
    EXPECT_EQ(c.GetHeadLook().headLookOn != 0, k.looks);
    if (!k.looks) continue;
    const zokxVector3 target = c.GetHeadLook().target;
    const float toEnemy = Enemy().GetPositionRef().x - ppp.GetPositionRef().x;
    EXPECT_GT((target.x - c.GetPositionRef().x) * toEnemy, 0.0f) << "toward the opponent";
    zokxVector3 foot;
    ASSERT_TRUE(c.GetCoordPosition(&foot, "l foot"));
    EXPECT_GE(target.z, foot.z + 29.0f);
  }
  // The companion's own step aims it: out beside its owner with the hits
  // kept apart, then not.
  rosterduel::BeginFacingRound(h_);
  Steps(2);
  c.ChangeStandState("Nut");
  c.lookAt = 1;
  ppp.bodyHitSeparate = 1;
  ppp.headTracking = 0;
  c.GetHeadLookState().headLookOn = 0;
  Steps(4);
  EXPECT_NE(c.GetHeadLook().headLookOn, 0) << "turned by its step";
  ppp.bodyHitSeparate = 0;
  Steps(4);
  EXPECT_EQ(c.GetHeadLook().headLookOn, 0);
  ppp.headTracking = 0;
  c.lookAt = 1;
}

TEST_F(PppFighter, OffsetEventsEaseOverTheirLogicFrames) {
  StartDuel(4);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  const struct Case {
    const char* name;
    int32_t frames;
    float scale;
    float expectedScale;
  } cases[] = {
      {"at once", 0, 1.4f, 1.4f}, {"over ten logic frames", 10, 1.3f, 1.3f}, {"negative scale", 0, -1.0f, 1.1f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.standOffset = c.standOffsetDefault;
    const kxMotionEventRecord set = Event({20, 30, 40, k.frames}, k.scale);
    c.OnME_STAND_OFFSET_SET(&set, nullptr);
    if (k.frames == 0) {
      EXPECT_FLOAT_EQ(c.standOffset.current.x, 20.0f);
      EXPECT_FLOAT_EQ(c.standOffset.currentScale, k.expectedScale);
      continue;
    }
    EXPECT_FLOAT_EQ(c.standOffset.current.x, -70.0f) << "nothing moves before the first step";
    // Half way (10 drawn frames) it is past the middle: fast at first.
    Steps(10);
    EXPECT_GT(c.standOffset.current.x, -25.0f);
    EXPECT_LT(c.standOffset.current.x, 20.0f);
    // After ten logic frames (twenty drawn) it is there.
    Steps(12);
    EXPECT_FLOAT_EQ(c.standOffset.current.x, 20.0f);
    EXPECT_FLOAT_EQ(c.standOffset.current.z, 40.0f);
    EXPECT_FLOAT_EQ(c.standOffset.currentScale, k.expectedScale);
  }
  // The reset returns to the default offset.
  const kxMotionEventRecord reset = Event({0, 0, 0, 0});
  c.OnME_STAND_OFFSET_RESET(&reset, nullptr);
  EXPECT_FLOAT_EQ(c.standOffset.current.x, -70.0f);
  EXPECT_FLOAT_EQ(c.standOffset.current.y, 50.0f);
  EXPECT_FLOAT_EQ(c.standOffset.current.z, 10.0f);
  EXPECT_FLOAT_EQ(c.standOffset.currentScale, 1.1f);
}

TEST_F(PppFighter, GoBackLastsItsFramesAndIsIgnoredWhileHidden) {
  StartDuel(5);
  OnFoot();
  kxStand_V_VVV& c = Companion();
  const kxMotionEventRecord goBack = Event({15});
  // Hidden: the return is counted but the state stays.
  c.OnME_STAND_GOBACK(&goBack, nullptr);
  c.UpdateStandState();
  EXPECT_TRUE(c.IsStandState("NoDisp"));
  Fighter().SummonCompanion(0);
  c.OnME_STAND_GOBACK(&goBack, nullptr);
  EXPECT_EQ(c.returnTotal, 30) << "15 at 30 a second is 30 at 60";
  EXPECT_EQ(c.GetRequestedStandState(), zokxString("GoBack"));
}

TEST_F(PppFighter, AStyleRequestIsRefusedOutsideRestAndHiding) {
  StartDuel(6);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  kxPlayerActionRequest style;
  style.id = 112;
  kxPlayerActionRequest other;
  other.id = 50;
  const struct Case {
    const char* state;
    bool style;
  } cases[] = {{"NoDisp", true}, {"Nut", true}, {"Atk", false}, {"SpecialMove", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    c.ChangeStandState(k.state);
    EXPECT_EQ(c.CanChangeAction(other, style), k.style);
    EXPECT_EQ(Fighter().CanChangeAction(other, style), k.style) << "the fighter asks its companion";
    EXPECT_TRUE(c.CanChangeAction(style, other));
  }
}

TEST_F(PppFighter, HitsForTheRiderGoToTheOwnerAndAnOwnerlessCompanionAnswersNothing) {
  StartDuel(7);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  kxDamageInfo hit;
  EXPECT_EQ(c.GetDamageReceiver(hit), &c);
  hit.attributes.Set(36);
  EXPECT_EQ(c.GetDamageReceiver(hit), &Fighter());
  EXPECT_FLOAT_EQ(c.GetLife(), Fighter().GetLife()) << "the owner's life";

  kxStand_V_VVV alone;
  alone.SetOwner(nullptr);
  EXPECT_EQ(alone.GetOwner(), nullptr);
  EXPECT_EQ(alone.GetDamageReceiver(hit), &alone);
  EXPECT_EQ(alone.GetLife(), 0.0f);
  EXPECT_EQ(alone.GetGauge(), 0.0f);
  EXPECT_EQ(alone.GetCpu(), nullptr);
  EXPECT_EQ(alone.AddGauge(10.0f, 0), 0);
  alone.ReturnToRest(1);
  EXPECT_TRUE(alone.IsStandState("NoDisp"));
}

// The opponent's hit on the companion as its attack queues it: one for the
// rider lands on the horse while the owner rides (the horse hands it to the
// damage queue its body boxes feed, its rider's) and on the owner on foot;
// any other stays with the companion.
TEST_F(PppFighter, TheOpponentsHitForTheRiderLandsOnTheHorseWhileItsOwnerRides) {
  StartDuel(31);
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  kxDamageSpec spec;
  spec.damageId = 1;
  spec.damage = 20.0f;
  const struct Case {
    const char* name;
    bool riding;
    bool forRider;
    bool onOwner;
  } cases[] = {{"on foot, for the rider", false, true, true},
               {"riding, for the rider", true, true, true},
               {"on foot, a plain hit", false, false, false},
               {"riding, a plain hit", true, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.riding) {
      ppp.MountAtOnce();
      Steps(2);
      ASSERT_NE(ppp.IsRiding(), 0);
    } else {
      OnFoot();
    }
    spec.attributes = kxFlagSet128();
    if (k.forRider) spec.attributes.Set(36);
    ppp.GetDamage()->ClearIncoming();
    c.GetDamage()->ClearIncoming();
    kxDamageInfo probe;
    probe.attributes = spec.attributes;
    if (k.forRider && k.riding) {
      EXPECT_EQ(c.GetDamageReceiver(probe), ppp.GetHorse()->GetDamageReceiver(probe)) << "the horse's receiver";
    }
    Enemy().AttackAsScripted(&c, &spec, nullptr, "atk");
    EXPECT_EQ(ppp.GetDamage()->GetIncomingCount(), k.onOwner ? 1 : 0);
    EXPECT_EQ(c.GetDamage()->GetIncomingCount(), k.onOwner ? 0 : 1);
  }
  // A horse nobody rides takes no hit.
  OnFoot();
  kxDamageInfo forRider;
  forRider.attributes.Set(36);
  EXPECT_EQ(ppp.GetHorse()->GetDamageReceiver(forRider), nullptr);
}

TEST_F(PppFighterAt30, AnAttackEndingInRestReturnsOverFiveFramesAtThirty) {
  StartDuel(8);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  c.ChangeStandState("Atk");
  c.ChangeStandState("Nut");
  EXPECT_EQ(c.returnTotal, 5);
}

TEST_F(PppFighter, AnAttackEndingInRestReturnsOverTenFramesAtSixty) {
  StartDuel(8);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  c.ChangeStandState("Atk");
  c.ChangeStandState("Nut");
  EXPECT_EQ(c.returnTotal, 10);
}

TEST_F(PppFighter, AConnectWithChangeOwnerHandsTheMediumFollowUpToTheOwner) {
  StartDuel(9);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  auto* connect = IsKindOf<kxPlAct_V_VVV_SPMD_Connect>(c.GetActionManager().GetAction(69));
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->changeOwner, 1);
  EXPECT_EQ(connect->ownerByStrength[1], kPppCallSpm);
  c.follow = 0;
  connect->SetButton(6);
  connect->connectWindowOpen = 1;
  ASSERT_TRUE(connect->Ctrl());
  const kxPlayerActionManager& owner = Fighter().GetActionManager();
  ASSERT_TRUE(owner.IsPendingValid());
  EXPECT_EQ(owner.GetPending().id, kPppCallSpm) << "the owner's medium follow-up";
  EXPECT_EQ(c.follow, 1) << "the companion was taken along first";
  const kxPlayerActionManager& own = c.GetActionManager();
  EXPECT_FALSE(own.IsPendingValid() && own.GetPending().id == kPppCallSpm) << "not on the companion";
}

// A cancel from one of the companion's special moves into another keeps it
// in "SpecialMove"; back in neutral it leaves it.
TEST_F(PppFighter, ACancelIntoAnotherCompanionMoveKeepsItInItsSpecialMove) {
  StartDuel(30);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  kxPlayerActionManager& m = c.GetActionManager();
  const auto play = [&](int32_t id) {
    m.RequestActionEx(id, 0, true, false, 0, -1);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), id);
  };
  play(67);
  Steps(2);
  ASSERT_TRUE(c.IsStandState("SpecialMove"));
  play(68);
  Steps(2);
  EXPECT_TRUE(c.IsStandState("SpecialMove")) << "the cancel kept it";
  EXPECT_TRUE(c.GetRequestedStandState().empty() || c.GetRequestedStandState() == "SpecialMove");
  c.ChangeAction(1, 15);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), 1);
  Steps(2);
  EXPECT_FALSE(c.IsStandState("SpecialMove")) << "neutral ends it";
}

// The companion's hit-derived move watches hits ("hitType" 0) or guarded
// attacks (1); any other text leaves it on hits.
TEST_F(PppFighter, AnUnknownHitTypeLeavesTheCompanionsHitDerivedMoveOnHits) {
  StartDuel(31);
  CompanionOut();
  kxStand_V_VVV& c = Companion();
  kxPlayerActionManager& m = c.GetActionManager();
  const struct Case {
    const char* text;
    int32_t type;
  } cases[] = {{"1", 1}, {"0", 0}, {"2", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const std::string text = std::string("<spm><SpecialMove actID=\"4\" actKind=\"spm\" type=\"normal\"/>") +
                             "<Decorator actID=\"4\" actKind=\"spm\" type=\"Vvvv01_hitDerivedStand\" hitDrvID=\"1\" "
                             "hitType=\"" +
                             k.text + "\"/></spm>";
    kxSpmData data;
    data.Parse(text.c_str(), text.size());
    ASSERT_EQ(data.GetEntries().size(), 1u);
    ASSERT_EQ(data.GetEntries()[0].decorators.size(), 1u);
    auto* hit = kxNew<kxPlAct_V_VVV_SPMD_HitDerived>(kxNew<kxPlAct_SpecialMove>(&c, &m, "spm", 6), &c, &m, "spm", 6);
    hit->ReadParameters(data.GetEntries()[0].decorators[0]);
    EXPECT_EQ(hit->hitType, k.type);
    kxDelete(hit);
  }
}

TEST_F(PppFighter, OnFootTheBaseAnimationsMapToTheirStandingForms) {
  StartDuel(10);
  OnFoot();
  const struct Case {
    int32_t in, out;
    bool changed;
  } cases[] = {{41, 51, true},   {48, 58, true},   {231, 234, true},  {229, 232, true}, {72, 76, true},
               {183, 189, true}, {637, 640, true}, {463, 463, false}, {1, 1, false}};
  for (const Case& k : cases) {
    int32_t out = -1;
    EXPECT_EQ(Fighter().SubstituteAnimation(&out, k.in), k.changed) << k.in;
    EXPECT_EQ(out, k.out) << k.in;
  }
}

TEST_F(PppFighter, RideCommandsPlayTheirAnimationOnTheCompanion) {
  StartDuel(11);
  CompanionOut();
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  const struct Case {
    const char* command;
    int32_t anm;
    const char* state;
    int32_t keptOut;
  } cases[] = {{"STAND_QUICK_RIDE_ON", 463, "RideOn", 0},
               {"STAND_RIDE_ON", 537, "RideOn", 0},
               {"STAND_RIDE_OFF", 538, "RideOff", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.command);
    const kxMotionEventRecord record = Event({}, 0.0f, k.command);
    ppp.ExecMotionCommand(&record, nullptr);
    if (c.HasAnm(k.anm)) {
      EXPECT_EQ(c.GetCurrentAnmId(), k.anm);
    }
    EXPECT_EQ(c.GetRequestedStandState(), zokxString(k.state));
    EXPECT_EQ(ppp.keepCompanionOut, k.keptOut);
  }
}

TEST_F(PppFighter, TheHorseShowsItsRidersBitsAndMovesWithItsSecondSetDuringThePowerUp) {
  StartDuel(12);
  Ppp& ppp = Fighter();
  auto* horse = IsKindOf<kxHorse_S_SSS>(ppp.GetHorse());
  ASSERT_NE(horse, nullptr);
  uint32_t bits = 0;
  horse->GetConditionFlags(&bits);
  EXPECT_EQ(bits, ppp.AddConditionBits(0));
  const kxPlayerParamRow* row = horse->GetCharaParam();
  ASSERT_NE(row, nullptr);
  const float first = static_cast<float>(kxParamRowInt(row, 388));
  const float second = static_cast<float>(kxParamRowInt(row, 388 + kxHorse_S_SSS::kSecondSetOffset));
  EXPECT_FLOAT_EQ(horse->GetParamF388(), first);
  ppp.BeginPowerUp();
  EXPECT_EQ(ppp.powerUpActive, 1);
  EXPECT_FLOAT_EQ(horse->GetParamF388(), second);
  horse->GetConditionFlags(&bits);
  EXPECT_NE(bits & 0x100u, 0u) << "the power-up's bit";
  ppp.EndPowerUp();
  EXPECT_FLOAT_EQ(horse->GetParamF388(), first);
  // Freezing the horse on foot does nothing.
  OnFoot();
  const zokxVector3 before = ppp.GetPositionRef();
  ppp.FreezeHorseForTimeStop();
  EXPECT_FLOAT_EQ(ppp.GetPositionRef().x, before.x);
}

// The horse's alternate stirrup parts are off while it plays the
// animations that carry the rider's feet out of them, on otherwise.
TEST_F(PppFighter, TheHorsesStirrupsFollowItsAnimation) {
  StartDuel(32);
  kxCharacter_Horse* horse = Fighter().GetHorse();
  ASSERT_NE(horse, nullptr);
  const struct Case {
    int32_t anm;
    bool stirrups;
  } cases[] = {{175, true}, {190, false}, {484, false}, {1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.anm);
    horse->SetAnmInternal(k.anm, 1.0f, -1, 0, 0, 0);
    // The generated horse has no row for some of them: the id its model
    // plays stands for the animation.
    if (horse->GetCurrentAnm() != k.anm) horse->GetModel()->anmId = k.anm;
    ASSERT_EQ(horse->GetCurrentAnm(), k.anm);
    EXPECT_EQ(horse->UseAltStirrupParts(), k.stirrups);
  }
}

TEST_F(PppFighter, LeftByARideOffTheHorseStaysWhereItStandsAndOtherwiseComesToItsRider) {
  StartDuel(20);
  Ppp& ppp = Fighter();
  kxCharacter_Horse* horse = ppp.GetHorse();
  ASSERT_NE(horse, nullptr);
  const struct Case {
    const char* name;
    int32_t rideOffMark;
    bool staysPut;
  } cases[] = {{"ride-off", 1, true}, {"any other way out", 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ppp.MountAtOnce();
    ASSERT_EQ(ppp.IsRiding(), 1);
    const float left = horse->GetPositionRef().x;
    zokxVector3 away = ppp.GetPositionRef();
    away.x += 150.0f;
    ppp.SetPosition(away);
    ppp.horseBusy = k.rideOffMark;
    horse->ChangeHorseState("Out");
    EXPECT_EQ(ppp.IsRiding(), 0);
    EXPECT_FLOAT_EQ(horse->GetPositionRef().x, k.staysPut ? left : away.x);
    ppp.horseBusy = 0;
  }
  // The ride-off's end: off the horse, free to throw, the power-up over.
  ppp.MountAtOnce();
  ppp.BeginPowerUp();
  ppp.GetActionManager().SetEnabled(127, 0);
  ppp.RideOffWithAnimation(538);
  EXPECT_EQ(ppp.IsRiding(), 0);
  EXPECT_EQ(ppp.GetActionManager().IsEnabled(127), 1);
  EXPECT_EQ(ppp.powerUpActive, 0);
}

TEST_F(PppFighter, TheOwnTimeStopBlocksMountingAndItsEndStartsTheCooldown) {
  StartDuel(13);
  Ppp& ppp = Fighter();
  kxPlayerActionManager& m = ppp.GetActionManager();
  ppp.BeginTimeStop();
  EXPECT_TRUE(ppp.IsStoppingTime());
  EXPECT_EQ(m.IsEnabled(112), 0);
  EXPECT_EQ(m.IsEnabled(140), 0);
  ppp.EndTimeStop();
  EXPECT_EQ(m.IsEnabled(112), 1);
  EXPECT_EQ(m.IsEnabled(140), 1);
  EXPECT_EQ(ppp.TimeStopCooldownFrames(), 300) << "150 thirtieths at 60 a second";
}

TEST_F(PppFighterAt30, TheCooldownCountsThirtiethsAtThirty) {
  StartDuel(14);
  EXPECT_EQ(Fighter().TimeStopCooldownFrames(), 150);
}

// Every way out of the own stop (an opponent's cancel, the own cancels,
// the end) gives the sound system its plain pause group and flag back.
TEST_F(PppFighter, ACancelFromTheOpponentKeepsTheGaugeAndTheOthersEmptyIt) {
  StartDuel(15);
  Ppp& ppp = Fighter();
  kxSoundSystem sound;
  kxSndSys::SetInstance(&sound);
  kxSndCmnParam* flags = kxSndCmnParam::Create();
  const struct Case {
    int32_t mode;
    bool emptied;
  } cases[] = {{2, false}, {0, true}, {1, true}, {-1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    ppp.SetGauge(ppp.GetGaugeMax());
    ppp.BeginTimeStop();
    EXPECT_EQ(sound.GetPauseGroup(), 2u) << "sounds of the stop in a group of their own";
    EXPECT_EQ(flags->timeStop, 1);
    ppp.releaseThrownObjects = 0;
    if (k.mode < 0)
      ppp.EndTimeStop();
    else
      ppp.CancelTimeStop(k.mode);
    EXPECT_FALSE(ppp.IsStoppingTime());
    EXPECT_EQ(sound.GetPauseGroup(), 1u);
    EXPECT_EQ(flags->timeStop, 0);
    if (k.mode >= 0) {
      EXPECT_EQ(ppp.GetGauge() == 0.0f, k.emptied);
      EXPECT_EQ(ppp.releaseThrownObjects, k.emptied ? 1 : 0) << "objects let go unless the opponent cancelled";
    }
    EXPECT_EQ(ppp.GetActionManager().IsEnabled(112), 1);
    h_.Duel().GetTimeStopManager().ClearStopRequest(ppp.GetSide());
  }
  kxSndCmnParam::Destroy();
  kxSndSys::SetInstance(nullptr);
}

TEST_F(PppFighter, AReservingFighterKeepsMovingThroughTheOpponentsTimeStop) {
  StartDuel(16);
  Ppp& ppp = Fighter();
  EXPECT_EQ(ppp.IsTimeStopImmune(), 0);
  const kxMotionEventRecord reserve = Event({1}, 0.0f, "RESERVE");
  ppp.OnME_TIMESTOP_CTRL(&reserve, nullptr);
  EXPECT_EQ(ppp.IsTimeStopReserved(), 1);
  EXPECT_EQ(ppp.IsTimeStopImmune(), 1);
  h_.Duel().GetTimeStopManager().BeginTimeStop(Enemy().GetSide());
  EXPECT_FALSE(h_.Duel().GetTimeStopManager().IsSideStopped(ppp.GetSide()));
  h_.Duel().GetTimeStopManager().EndTimeStop(Enemy().GetSide());
  // Its own stop clears the reserve.
  ppp.BeginTimeStop();
  EXPECT_EQ(ppp.IsTimeStopReserved(), 0);
  ppp.EndTimeStop();
}

// The companion's wire trap from its skill slot, at its feet.
kxGameObjectSkill* SpawnWireTrap(kxStand_V_VVV& c) {
  const int32_t skill = kxPlayer::LookupNamedId(c.GetSkillTable(), kxPlayer::FindNameIndex(kPppWireTrapSlot));
  if (skill < 0) return nullptr;
  if (c.LaunchSkill(skill, c.GetPositionRef(), zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)) != 0)
    return nullptr;
  return FindSkillObject(c.GetLastSkillObjectId());
}

TEST_F(PppFighter, WhileItStopsTimeOneStandingWireTrapBlocksTheNext) {
  StartDuel(19);
  CompanionOut();
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  auto* trapMove = IsKindOf<kxPlAct_V_VVV_SPMD_SetWireTrap>(c.GetActionManager().GetAction(68));
  ASSERT_NE(trapMove, nullptr);
  kxGameObjectSkill* trap = SpawnWireTrap(c);
  ASSERT_NE(trap, nullptr) << "the companion's wire trap";
  EXPECT_EQ(trap->GetSkillIdHash(), Ppp::kWireTrapKeys[0]);
  // Reported by the move's launch event, the trap is listed once.
  trapMove->OnMotionEvent(18, trap->objectId);
  trapMove->OnMotionEvent(18, trap->objectId);
  ASSERT_EQ(ppp.wireTrapObjects.size(), 1u);
  EXPECT_EQ(ppp.wireTrapObjects[0], trap->objectId);
  // An id of no object is not.
  ppp.OnWireTrapPlaced(trap->objectId + 1000);
  EXPECT_EQ(ppp.wireTrapObjects.size(), 1u);
  // Time flowing, every throw may start; its own stop allows no second
  // wire trap while one stands.
  EXPECT_TRUE(ppp.CanPlaceWireTrap());
  EXPECT_TRUE(ppp.CanThrowMatch());
  ppp.BeginTimeStop();
  EXPECT_FALSE(ppp.CanPlaceWireTrap());
  EXPECT_FALSE(trapMove->IsExecutable(5));
  EXPECT_TRUE(ppp.CanThrowMatch()) << "no match stands";
  const int32_t trapId = trap->objectId;
  trap->Vanish();
  for (int32_t i = 0; i < 4 && FindSkillObject(trapId) != nullptr; ++i) Steps(1);
  ASSERT_EQ(FindSkillObject(trapId), nullptr);
  EXPECT_TRUE(ppp.CanPlaceWireTrap()) << "once the trap is gone";
  ppp.EndTimeStop();
}

TEST_F(PppFighter, AnExpiredTimeStopEndsAtOnceWhenIdleAndOnTheGroundAfterAnAttack) {
  StartDuel(18);
  Ppp& ppp = Fighter();
  OnFoot();
  // Without an end move of its own (the generated one is cleared).
  ppp.timeStopEndActionId = 0;
  char expired[] = "timestop";
  const struct Case {
    const char* name;
    int32_t action;
    bool endsAtOnce;
  } cases[] = {{"idle", 1, true}, {"attacking", 50, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    kxPlayerActionManager& m = ppp.GetActionManager();
    if (m.GetCurrentId() != k.action) {
      ppp.ChangeAction(k.action, 15);
      m.ApplyRequest();
    }
    ASSERT_EQ(m.GetCurrentId(), k.action);
    ppp.BeginTimeStop();
    ASSERT_TRUE(ppp.IsStoppingTime());
    ppp.OnTimeModeEnd(expired);
    EXPECT_EQ(ppp.IsStoppingTime(), !k.endsAtOnce);
    EXPECT_EQ(ppp.timeStopEndPending, k.endsAtOnce ? 0 : 1);
    if (k.endsAtOnce) continue;
    // The per-step check ends it once the fighter stands.
    ASSERT_EQ(ppp.GetGroundState(), 2);
    ppp.CtrlComboWeightStep();
    EXPECT_FALSE(ppp.IsStoppingTime());
    EXPECT_EQ(ppp.timeStopEndPending, 0);
    EXPECT_EQ(m.IsEnabled(112), 1);
  }
}

TEST_F(PppFighter, APowerUpWithoutRateRunsNoTimedModeAndEndsOnlyWhenEnded) {
  StartDuel(17);
  Ppp& ppp = Fighter();
  const struct Case {
    const char* rate;
    bool timed;
  } cases[] = {{"1.0", true}, {"0", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rate);
    ConstParamBuilder constants("constParam");
    constants.Add("PowerupTimeRate", k.rate);
    const std::string text = constants.Text();
    ppp.GetConstParam().Clear();
    ppp.GetConstParam().MergeText(text.data(), text.size());
    ppp.BeginPowerUp();
    EXPECT_EQ(ppp.powerUpActive, 1);
    EXPECT_EQ(ppp.IsInTimeMode(), k.timed);
    Steps(30);
    EXPECT_EQ(ppp.powerUpActive, 1);
    ppp.EndPowerUp();
    EXPECT_EQ(ppp.powerUpActive, 0);
    EXPECT_FALSE(ppp.IsInTimeMode());
  }
}

std::vector<uint32_t> RunPppDuel(DuelHarness& h, bool threaded, bool* stopped, bool* out) {
  rosterduel::StartFacingDuel(h, kPppFighterId, kStandIn, 102, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& ppp = static_cast<Ppp&>(h.Fighter(0));
  ppp.ResetStatusForRound();
  const uint32_t light = ppp.GetInput().GetButtonMask(5), style = ppp.GetInput().GetButtonMask(9);
  // The time stop from the saddle, off the horse, the companion's call on
  // foot, then attacks.
  h.Pads().SetFrames(0, MakePadFrames({{10, kPadDown, {}},
                                       {11, kPadDown | kPadRight, {}},
                                       {12, kPadRight, {}},
                                       {13, kPadRight | light, {}},
                                       {20, 0, {}},
                                       {90, style, {}},
                                       {93, 0, {}},
                                       {160, kPadDown, {}},
                                       {161, kPadDown | kPadLeft, {}},
                                       {162, kPadLeft, {}},
                                       {163, kPadLeft | light, {}},
                                       {170, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (ppp.IsStoppingTime()) *stopped = true;
    if (ppp.IsCompanionActive()) *out = true;
  }
  return sums;
}

TEST(PppLockstep, ATimeStopAndTheCompanionOutReplayBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  DuelFighterData data = PppData();
  DuelHarness h(60, &data);
  bool stopped = false, out = false, unused = false;
  const std::vector<uint32_t> inlined = RunPppDuel(h, false, &stopped, &out);
  const std::vector<uint32_t> threaded = RunPppDuel(h, true, &unused, &unused);
  const std::vector<uint32_t> again = RunPppDuel(h, false, &unused, &unused);
  EXPECT_TRUE(stopped) << "the time stop ran";
  EXPECT_TRUE(out) << "the companion came out";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace pppfighter

// ---- The fighter's own actions: its companion moves, the power-up
// switch, the counter time stop, the moves cut by a time skip, the super
// attack from horseback, the common actions that hide, call back and calm
// the companion, the damage, guard and gauge answers, and a duel with its
// moves replayed bit for bit.

namespace pppactions {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Ppp = kxPlayer_P_PPP;

DuelFighterData PppData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kPppFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

class PppActions : public ::testing::Test {
 public:
  PppActions() : data_(PppData()), h_(60, &data_) {}

  void StartDuel(uint32_t seed) {
    rosterduel::StartFacingDuel(h_, kPppFighterId, kStandIn, seed, false);
    h_.Duel().GetJudge().BeginRound();
    h_.Duel().GetJudge().SetActive();
    h_.Step();
  }
  Ppp& Fighter() { return static_cast<Ppp&>(h_.Fighter(0)); }
  kxStand_V_VVV& Companion() { return *Fighter().GetCompanionStand(); }
  kxPlayerActionManager& Actions() { return Fighter().GetActionManager(); }
  // The move under its decorators.
  kxPlayerActionCommand* Innermost(int32_t id) {
    kxPlayerActionCommand* action = Actions().GetAction(id);
    if (auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return d->GetInnermost();
    return action;
  }
  void Change(int32_t id) {
    Fighter().ChangeAction(id, 15);
    Actions().ApplyRequest();
  }
  void OnFoot() {
    if (Fighter().IsRiding() != 0) Fighter().PutAwayHorse();
    ASSERT_EQ(Fighter().IsRiding(), 0);
  }
  void CompanionOut() {
    OnFoot();
    Fighter().SummonCompanion(0);
    ASSERT_TRUE(Companion().IsStandState("Nut"));
  }
  void Condition(int32_t id) {
    kxHealthRequest r;
    r.conditionId = id;
    Fighter().GetHealthManager()->Add(r);
    h_.Step();
    h_.Step();
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(PppActions, TheActionTableAndTheGeneratedMovesMakeTheFightersOwnClasses) {
  StartDuel(1);
  const struct Case {
    int32_t id;
    const char* outer;  // the registered object's class
    const char* inner;  // the move under its decorators
  } cases[] = {
      {1, "kxPlAct_7_YEK02_Nut_Stand", nullptr},
      {2, "kxPlAct_7_YEK02_Nut_Crouch_Stand", nullptr},
      {12, "kxPlAct_7_YEK02_Land_Stand", nullptr},
      {19, "kxPlAct_7_YEK02_Dmg_DownLand_Stand", nullptr},
      {20, "kxPlAct_7_YEK02_Dmg_Down", nullptr},
      {22, "kxPlAct_7_YEK02_Dmg_Collapse", nullptr},
      {29, "kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand", nullptr},
      {40, "kxPlAct_7_YEK02_Dmg_Freeze", nullptr},
      {112, "kxPlAct_7_YEK02_Style_Horseback", nullptr},
      {125, "kxPlAct_P_PPP_GHHA_L", nullptr},
      {127, "kxPlAct_7_YEK02_Throw_Stand", nullptr},
      {128, "kxPlAct_7_YEK02_Throw_Cancel_Stand", nullptr},
      {129, "kxPlAct_7_YEK02_Throw_Defence_Stand", nullptr},
      {136, "kxPlAct_7_YEK02_Just_Guard_Stand", nullptr},
      {140, "kxPlAct_7_YEK02_Quick_Horseback", nullptr},
      // Without a registry entry of its own: the common gauge cancel's.
      {141, "kxPlAct_GaugeCancell", nullptr},
      {144, "kxPlAct_7_YEK02_Provoke_Stand", nullptr},
      {149, "kxPlAct_P_PPP_UnableAttack", nullptr},
      {124, "kxPlAct_SPMD_ConsumptionGauge", "kxPlAct_P_PPP_GHHA_S"},
      {68, "kxPlAct_P_PPP_SPMD_TimeStopped", "kxPlAct_SpecialMove"},
      {kPppCompanionSpm, "kxPlAct_P_PPP_SPMD_TimeStopped_Stand", "kxPlAct_P_PPP_SPM_Owner"},
      {kPppPowerUpSpm, "kxPlAct_P_PPP02", "kxPlAct_P_PPP02"},
      // Built on the companion move, registered as a plain special move.
      {kPppTimeStopEndSpm, "kxPlAct_P_PPP01", "kxPlAct_P_PPP01"},
      {kPppCompanionHhaSpm, "kxPlAct_P_PPP_SPMD_HHAStart", "kxPlAct_P_PPP_HHA_Owner"},
      {kPppCounterSpm, "kxPlAct_P_PPP_TimeStop_Counter", "kxPlAct_P_PPP_TimeStop_Counter"},
      {kPppMatchSpm, "kxPlAct_P_PPP_SPMD_ThrowMatch", "kxPlAct_SpecialMove"},
      {kPppKnivesSpm, "kxPlAct_P_PPP_SPMD_ThrowKnives", "kxPlAct_SpecialMove"},
      {kPppCanSpm, "kxPlAct_P_PPP_SPMD_ThrowGasolineCan", "kxPlAct_SpecialMove"},
      {kPppRideOffSpm, "kxPlAct_P_PPP_SPMD_RideOff", "kxPlAct_SpecialMove"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    kxPlayerActionCommand* action = Actions().GetAction(k.id);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetTypeInfo()->name, k.outer);
    if (k.inner != nullptr) {
      EXPECT_STREQ(Innermost(k.id)->GetTypeInfo()->name, k.inner);
    }
  }
  EXPECT_EQ(IsKindOf<kxPlAct_P_PPP_SPM_Owner>(Innermost(kPppTimeStopEndSpm)), nullptr)
      << "the end pose answers the special move's kind only";
  EXPECT_EQ(Fighter().powerUpEndActionId, kPppPowerUpSpm) << "the switch ends a power-up run out";
  EXPECT_EQ(Fighter().timeStopCounterActionId, kPppCounterSpm);
}

TEST_F(PppActions, ACompanionMoveWaitsForTheLandingAndForTheCompanionsEnd) {
  StartDuel(2);
  CompanionOut();
  Ppp& ppp = Fighter();
  auto* move = IsKindOf<kxPlAct_P_PPP_SPM_Owner>(Innermost(kPppCompanionSpm));
  ASSERT_NE(move, nullptr);
  const int32_t start = move->GetStartAnimationId();
  ASSERT_TRUE(ppp.HasAnm(start));
  const struct Case {
    const char* name;
    bool inAir;
  } cases[] = {{"begun in the air", true}, {"begun standing", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Change(1);
    move->waitEndLandOwn = 1;
    ppp.SetGroundState(k.inAir ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    Change(kPppCompanionSpm);
    ASSERT_EQ(Actions().GetCurrentId(), kPppCompanionSpm);
    EXPECT_EQ(move->landingPending, k.inAir ? 1 : 0);
    EXPECT_EQ(ppp.GetCurrentAnmId() == start, !k.inAir) << "no start motion before the landing";
    EXPECT_TRUE(Companion().GetRequestedStandState() == "SpecialMove" || Companion().IsStandState("SpecialMove"));
    if (k.inAir) {
      ppp.SetGroundState(kxCharacterBase::kStanding);
      Actions().NotifyMotionEvent(kxPlAct_P_PPP_SPM_Owner::kEventLanded, 0);
      EXPECT_EQ(move->landingPending, 0);
      EXPECT_EQ(ppp.GetCurrentAnmId(), start) << "the start on the fighter itself at the landing";
    }
    // However long the fighter's own motion: the move waits for the
    // companion to leave its special move (its own end not awaited here).
    move->waitEndAnm = 0;
    Actions().CancelPending();
    for (int32_t i = 0; i < 200; ++i) move->Ctrl();
    EXPECT_EQ(Actions().IsPendingValid(), 0);
    Actions().NotifyMotionEvent(kxPlAct_P_PPP_SPM_Owner::kEventCompanionMoveEnded, 0);
    EXPECT_EQ(move->endRequested, 1);
    move->Ctrl();
    EXPECT_NE(Actions().IsPendingValid(), 0) << "it falls back once the companion is done";
  }
  move->waitEndLandOwn = 0;
  move->waitEndAnm = 1;
}

TEST_F(PppActions, ThePowerUpSwitchCostsTheGaugeOnlyOnAndASealRefusesOnlySwitchingOn) {
  StartDuel(3);
  Ppp& ppp = Fighter();
  auto* move = IsKindOf<kxPlAct_P_PPP02>(Innermost(kPppPowerUpSpm));
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->gaugeCost, static_cast<float>(kPppPowerUpCost));
  const struct Case {
    const char* name;
    int32_t poweredUp;
    float gauge;
    bool executable;
    float gaugeAfter;
    int32_t poweredAfter;
  } cases[] = {{"off with an empty gauge", 0, 0.0f, false, 0.0f, 0},
               {"off with the cost", 0, 150.0f, true, 50.0f, 1},
               {"on with an empty gauge", 1, 0.0f, true, 0.0f, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Change(1);
    if (k.poweredUp != 0)
      ppp.BeginPowerUp();
    else
      ppp.EndPowerUp();
    ppp.SetGauge(k.gauge);
    EXPECT_EQ(move->IsExecutable(5), k.executable);
    if (!k.executable) continue;
    Change(kPppPowerUpSpm);
    EXPECT_FLOAT_EQ(ppp.GetGauge(), k.gaugeAfter);
    EXPECT_EQ(ppp.powerUpActive, k.poweredAfter);
  }
  // A sealing condition (48) turns the switch into the sealed attack only
  // while the power-up is off.
  Change(1);
  Condition(48);
  ASSERT_TRUE(ppp.GetHealthManager()->IsConditionActive(48));
  const kxPlayerActionRequest request{kPppPowerUpSpm, 0, -1};
  ppp.EndPowerUp();
  EXPECT_EQ(Actions().SubstituteAction(request, 5), 149);
  ppp.BeginPowerUp();
  EXPECT_EQ(Actions().SubstituteAction(request, 5), kPppPowerUpSpm);
}

TEST_F(PppActions, TheCounterNeedsTheGaugeAndTheOpponentsStopAndReturnsIntoTheReaction) {
  StartDuel(4);
  OnFoot();
  Ppp& ppp = Fighter();
  auto* counter = IsKindOf<kxPlAct_P_PPP_TimeStop_Counter>(Innermost(kPppCounterSpm));
  ASSERT_NE(counter, nullptr);
  kxDuelTimeStopManager& stop = h_.Duel().GetTimeStopManager();
  const struct Case {
    const char* name;
    bool stopped;
    float gauge;
    int32_t from;
    int32_t current;
    bool directing;
    bool executable;
  } cases[] = {{"no stop", false, 300.0f, 1, 1, false, false},
               {"held with the gauge", true, 100.0f, 1, 1, false, true},
               {"held short of it", true, 99.0f, 1, 1, false, false},
               {"quick mounting from a blow", true, 300.0f, 50, 140, false, false},
               {"mounting", true, 300.0f, 1, 112, false, false},
               {"in a battle direction", true, 300.0f, 1, 1, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OnFoot();
    // Put away and no longer leaving: free to be called.
    ppp.GetHorse()->ChangeHorseState("NoDisp");
    ppp.SetGauge(ppp.GetGaugeMax());
    Change(k.from);
    Change(k.current);
    ASSERT_EQ(Actions().GetCurrentId(), k.current);
    if (k.stopped) stop.BeginTimeStop(1, 1, 1);
    if (k.directing) {
      kxBattleDirectionManager::Create();
      kxBattleDirectionManager::BeginDirection(1, 4);
    }
    ppp.SetGauge(k.gauge);
    EXPECT_EQ(counter->IsExecutable(5), k.executable);
    if (k.directing) {
      kxBattleDirectionManager::EndDirection(4);
      kxBattleDirectionManager::Destroy();
    }
    if (k.stopped) stop.EndTimeStop(1, 1, 1);
  }
  // From a damage reaction: the stop of its own, the freeze queued, the
  // gauge untouched and, on its first step, the same reaction again.
  stop.BeginTimeStop(1, 1, 1);
  ppp.SetGauge(100.0f);
  constexpr int32_t kReaction = 22;
  Change(kReaction);
  const size_t queued = ppp.GetDelayedFunctions().size();
  Change(kPppCounterSpm);
  ASSERT_EQ(Actions().GetCurrentId(), kPppCounterSpm);
  EXPECT_EQ(counter->returnActionId, kReaction);
  EXPECT_EQ(ppp.GetDelayedFunctions().size(), queued + 1) << "the 10-frame freeze";
  EXPECT_TRUE(stop.IsStopping(0)) << "its own time stop";
  EXPECT_FLOAT_EQ(ppp.GetGauge(), 100.0f);
  Actions().CancelPending();
  counter->Ctrl();
  EXPECT_EQ(Actions().GetPending().id, kReaction);
}

TEST_F(PppActions, ATimeSkipCutsTheMarkedMoveAndFreezesTheHorseOnlyUnderItsRider) {
  StartDuel(5);
  Ppp& ppp = Fighter();
  const struct Case {
    const char* name;
    bool riding;
  } cases[] = {{"riding", true}, {"on foot", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.riding)
      ppp.MountAtOnce();
    else
      OnFoot();
    ASSERT_EQ(ppp.IsRiding() != 0, k.riding);
    kxCharacter_Horse* horse = ppp.GetHorse();
    ASSERT_NE(horse, nullptr);
    // An animation of the horse with no riding twin: the freeze alone puts
    // it into its riding neutral.
    constexpr int32_t kHorseThrown = 539;
    horse->SetAnm(kHorseThrown, 1.0f, -1, 0, 0, 0, 0);
    ASSERT_EQ(horse->GetCurrentAnm(), kHorseThrown);
    Change(68);
    ASSERT_EQ(Actions().GetCurrentId(), 68);
    Actions().NotifyMotionEvent(22, 0);
    EXPECT_EQ(Actions().GetCurrentId(), 68) << "a time stop leaves the move of type 1 alone";
    Actions().NotifyMotionEvent(23, 0);
    EXPECT_NE(Actions().GetCurrentId(), 68) << "a time skip cuts it";
    EXPECT_EQ(horse->GetCurrentAnm() == 61, k.riding);
    kxGameObjDraw* model = horse->GetModel();
    ASSERT_NE(model, nullptr);
    const int32_t time = model->GetTime();
    model->Step(60);
    EXPECT_EQ(model->GetTime() == time, k.riding) << "the frozen horse holds its pose";
  }
  // The freeze itself: a rider pushed off its seat sits on the saddle
  // again and keeps the movement it had.
  ppp.MountAtOnce();
  h_.Step();
  ppp.SetPosition(zokxVector3(ppp.GetPositionRef().x + 40.0f, ppp.GetPositionRef().y, ppp.GetPositionRef().z + 25.0f));
  ppp.GetMovement().forwardSpeed = 3.5f;
  ppp.GetMovement().verticalSpeed = -1.25f;
  ppp.FreezeHorseForTimeStop();
  zokxVector3 saddle;
  ppp.ComputeSaddlePlacement(&saddle, nullptr, nullptr, nullptr);
  EXPECT_NEAR(ppp.GetPositionRef().x, saddle.x, 0.01f);
  EXPECT_NEAR(ppp.GetPositionRef().z, saddle.z, 0.01f);
  EXPECT_FLOAT_EQ(ppp.GetMovement().forwardSpeed, 3.5f);
  EXPECT_FLOAT_EQ(ppp.GetMovement().verticalSpeed, -1.25f);
}

// The move to the stage centre ("ME_FORCE_MOVE_TO_CENTER") takes the
// companion along: on foot by the fighter's displacement, riding with the
// saddle it rides on.
TEST_F(PppActions, TheMoveToTheCentreTakesTheCompanionAlong) {
  StartDuel(9);
  Ppp& ppp = Fighter();
  const struct Case {
    const char* name;
    bool riding;
  } cases[] = {{"on foot", false}, {"riding", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.riding) {
      ppp.MountAtOnce();
      h_.Step();
    } else {
      CompanionOut();
    }
    ASSERT_EQ(ppp.IsRiding() != 0, k.riding);
    // Away from the centre first, the companion 30 behind its owner.
    const zokxVector3 away(ppp.GetPositionRef().x + 150.0f, ppp.GetPositionRef().y, ppp.GetPositionRef().z);
    ppp.SetPosition(away);
    ppp.SetGroundPosition(away);
    if (k.riding) ppp.GetHorse()->PlaceAtRider();
    kxStand_V_VVV& c = Companion();
    const zokxVector3 behind(away.x - 30.0f, away.y, 0.0f);
    c.SetPosition(behind);
    c.SetGroundPosition(behind);
    const float gap = c.GetPositionRef().x - ppp.GetPositionRef().x;
    const kxMotionEventRecord centre{};
    ppp.OnME_FORCE_MOVE_TO_CENTER(&centre, nullptr);
    EXPECT_GT(std::abs(ppp.GetPositionRef().x - away.x), 20.0f) << "the fighter went to the centre";
    EXPECT_NEAR(c.GetPositionRef().x - ppp.GetPositionRef().x, gap, 5.0f) << "the companion kept its place";
    EXPECT_FLOAT_EQ(c.kxCharacterBase::GetPositionAddress()->x, c.GetPositionRef().x);
    if (k.riding) {
      EXPECT_NEAR(ppp.GetHorse()->GetPositionRef().x, ppp.GetPositionRef().x, 1.0f);
    }
  }
}

TEST_F(PppActions, TheSuperAttackOnFootMountsFirstAndIsRefusedWithoutItsHorseInTheAirOrInAStop) {
  StartDuel(6);
  Ppp& ppp = Fighter();
  auto* start = IsKindOf<kxPlAct_P_PPP_GHHA_S>(Innermost(124));
  ASSERT_NE(start, nullptr);
  kxDuelTimeStopManager& stop = h_.Duel().GetTimeStopManager();
  const struct Case {
    const char* name;
    const char* horseState;
    bool inAir;
    bool stopped;
    bool starts;
  } cases[] = {{"on foot", nullptr, false, false, true},
               {"horse out", "Out", false, false, false},
               {"horse forced out", "ForcedOut", false, false, false},
               {"in the air", nullptr, true, false, false},
               {"time stopped", nullptr, false, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OnFoot();
    Change(1);
    if (k.horseState != nullptr) ppp.GetHorse()->ChangeHorseState(k.horseState);
    ppp.SetGroundState(k.inAir ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    if (k.stopped) stop.BeginTimeStop(1, 1, 1);
    EXPECT_EQ(start->CanStart(1), k.starts);
    if (k.stopped) stop.EndTimeStop(1, 1, 1);
    ppp.SetGroundState(kxCharacterBase::kStanding);
    ppp.GetHorse()->ChangeHorseState("NoDisp");
  }
  // On foot: the ride-on, off the horse for the cut-in, on it after.
  OnFoot();
  Change(1);
  ppp.SetGauge(ppp.GetGaugeMax());
  Change(124);
  ASSERT_EQ(Actions().GetCurrentId(), 124);
  EXPECT_STREQ(start->stateManager.GetRequestedStateName().c_str(), "Ride") << "on foot it mounts first";
  start->ChangeState("Ride");
  if (ppp.HasAnm(kxPlAct_P_PPP_GHHA_S::kAnmRideOn)) {
    EXPECT_EQ(ppp.GetCurrentAnmId(), kxPlAct_P_PPP_GHHA_S::kAnmRideOn);
  }
  EXPECT_EQ(start->mountedHere, 1);
  start->ChangeState("Cutin");
  EXPECT_EQ(ppp.IsRiding(), 0) << "standing for the cut-in";
  ppp.SetCameraTransitionOverride(12.0f);
  start->ChangeState("Start");
  EXPECT_EQ(ppp.IsRiding(), 1) << "mounted again after it";
  EXPECT_FLOAT_EQ(ppp.GetCameraTransitionOverride(), -1.0f) << "the camera cuts to the strike";
}

TEST_F(PppActions, TheCommonActionsHideCallBackAndCalmTheCompanion) {
  StartDuel(7);
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  // A throw the companion has no animation of hides it; an escape into 128
  // keeps it hidden until the escape ends.
  CompanionOut();
  auto* toss = IsKindOf<kxPlAct_7_YEK02_Throw_Stand>(Actions().GetAction(127));
  ASSERT_NE(toss, nullptr);
  const bool lacksGrab = !c.HasAnm(kxPlAct_Throw::kAnmForwardGrab) && !c.HasAnm(kxPlAct_Throw::kAnmBackGrab);
  ASSERT_TRUE(lacksGrab) << "the generated companion has no throw";
  const struct Case {
    const char* name;
    int32_t next;
  } throws[] = {{"ended", 1}, {"escaped", 128}};
  for (const Case& k : throws) {
    SCOPED_TRACE(k.name);
    CompanionOut();
    toss->Begin(1, Actions().GetAction(1));
    EXPECT_EQ(toss->companionHidden, 1);
    EXPECT_EQ(ppp.IsCompanionAppearRequestEnabled(), 1) << "hidden with its way back open";
    toss->End(k.next, Actions().GetAction(k.next));
    if (k.next == 128) {
      kxPlayerActionCommand* escape = Actions().GetAction(128);
      escape->Begin(127, toss);
      EXPECT_EQ(ppp.IsCompanionAppearRequestEnabled(), 1) << "still hidden through the escape";
      escape->End(1, Actions().GetAction(1));
    }
    EXPECT_EQ(ppp.IsCompanionAppearRequestEnabled(), 0) << "out again";
    EXPECT_EQ(toss->companionHidden, 0);
  }
  // A landing on foot calls it out, but not for a support character nor
  // while it is kept out without an appear request.
  const struct Landing {
    const char* name;
    bool support;
    bool keptOut;
    bool summoned;
  } landings[] = {{"after a jump", false, false, true},
                  {"as a support character", true, false, false},
                  {"kept out", false, true, false}};
  for (const Landing& k : landings) {
    SCOPED_TRACE(k.name);
    OnFoot();
    Change(1);
    ppp.DismissCompanion(0);
    ASSERT_TRUE(c.IsStandState("NoDisp"));
    if (k.keptOut) ppp.keepCompanionOut = 1;
    ppp.isSupport = k.support ? 1 : 0;
    Actions().GetAction(12)->Begin(11, Actions().GetAction(11));
    EXPECT_EQ(!c.IsStandState("NoDisp"), k.summoned);
    ppp.isSupport = 0;
  }
  // A summon clears the thrown-off mark.
  ppp.thrownFromHorse = 1;
  ppp.SummonCompanion(0);
  EXPECT_EQ(ppp.thrownFromHorse, 0);
  // Knocked down: away once lying, back as it rises unless the snails hold
  // it.
  CompanionOut();
  auto* down = IsKindOf<kxPlAct_7_YEK02_Dmg_DownLand_Stand>(Actions().GetAction(19));
  ASSERT_NE(down, nullptr);
  ppp.SetDownKind(1);
  Change(19);
  EXPECT_EQ(down->companionDismissed, 0);
  ppp.SetDownKind(2);
  down->Ctrl();
  EXPECT_EQ(down->companionDismissed, 1);
  EXPECT_EQ(ppp.keepCompanionOut, 0) << "sent away";
  Change(20);
  auto* rising = Actions().GetAction(20);
  rising->ChangeState("rise");
  EXPECT_EQ(ppp.keepCompanionOut, 1) << "called back as it rises";
  // Up again, its face shows its condition at once, whatever it showed.
  kxGameObjDraw* model = c.GetModel();
  ASSERT_NE(model, nullptr);
  zokxChunkAnm* dead = model->GetAnm(6, 0);
  ASSERT_NE(dead, nullptr) << "the companion's faces are generated";
  model->PlayFaceAnm(dead, 0, 1);
  rising->End(1, Actions().GetAction(1));
  const zokxChunkAnm* condition = model->GetAnm(c.GetAnmVariant(c.GetCurrentAnmId()), 0);
  ASSERT_NE(condition, nullptr);
  EXPECT_STREQ(model->GetFaceAnmName(), condition->entry->GetName());
  EXPECT_STRNE(model->GetFaceAnmName(), dead->entry->GetName()) << "alive";
  ppp.SetDownKind(0);
  // Mounting: the companion stops following the fighter's motion.
  Change(1);
  CompanionOut();
  Change(112);
  EXPECT_EQ(c.motionFollow, 0);
  Change(1);
  EXPECT_EQ(c.motionFollow, 1);
}

TEST_F(PppActions, CorpsesGuardAndGaugeAnswers) {
  StartDuel(8);
  Ppp& ppp = Fighter();
  ppp.guardRecoveryRateLv3 = 3.0f;
  ppp.guardRecoveryRateLv3Horseback = 4.0f;
  const struct Case {
    const char* name;
    int32_t corpses;
    bool riding;
    bool recovers;
    float rate;
  } cases[] = {{"two riding", 2, true, false, -1.0f},
               {"three riding", 3, true, true, 4.0f},
               {"three on foot", 3, false, true, 3.0f}};
  ppp.itemStock.Mark(Ppp::kCorpseKind);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.riding)
      ppp.MountAtOnce();
    else
      OnFoot();
    Change(1);
    while (ppp.GetCorpseCount() < k.corpses && ppp.itemStock.Add(Ppp::kCorpseKind) != 0) {
    }
    ASSERT_EQ(ppp.GetCorpseCount(), k.corpses);
    EXPECT_EQ(ppp.CanRecoverGuardPower(), k.recovers);
    if (k.rate >= 0.0f) {
      EXPECT_FLOAT_EQ(ppp.GetGrdPowRcvRate(), k.rate);
    }
  }
  // Gains during the power-up: only reason 4; losses always.
  const struct Gain {
    int32_t reason;
    float amount;
    float after;
  } gains[] = {{4, 100.0f, 200.0f}, {1, 100.0f, 100.0f}, {1, -50.0f, 50.0f}};
  const float gaugeMax = ppp.GetGaugeMax();
  ASSERT_GE(gaugeMax, 200.0f);
  for (const Gain& k : gains) {
    SCOPED_TRACE(k.reason);
    ppp.EndPowerUp();
    ppp.SetGauge(100.0f);
    ppp.BeginPowerUp();
    ppp.AddGauge(k.amount, k.reason);
    EXPECT_FLOAT_EQ(ppp.GetGauge(), k.after);
  }
  ppp.EndPowerUp();
}

TEST_F(PppActions, AFirstFrameQueryTakesTheCompanionsFrameWhenOnlyItHasTheEvent) {
  StartDuel(9);
  CompanionOut();
  Ppp& ppp = Fighter();
  kxStand_V_VVV& c = Companion();
  ppp.MirrorCompanionFlags();
  c.SetAnm(303, 1.0f, -1, 0, 0, 0, 0);
  int32_t companionFrame = -1;
  const kxDamageSpec* record = nullptr;
  ASSERT_TRUE(static_cast<kxCharacterBase&>(c).GetFirstEventFrameA(&companionFrame, &record, c.GetCurrentAnmId()));
  int32_t own = -1;
  ASSERT_FALSE(ppp.kxPlayer_HorsebackStyle::GetFirstEventFrameA(&own, &record, ppp.GetCurrentAnmId()))
      << "the fighter's neutral has no attack";
  int32_t frame = -1;
  EXPECT_TRUE(ppp.GetFirstEventFrameA(&frame, &record, ppp.GetCurrentAnmId()));
  EXPECT_EQ(frame, companionFrame);
  // Hidden, the companion's frames do not count.
  ppp.DismissCompanion(0);
  EXPECT_FALSE(ppp.GetFirstEventFrameA(&frame, &record, ppp.GetCurrentAnmId()));
}

// The counter time stop reports its mission goal only for the player's
// side (side 0); on side 1 the goal stays pending.
TEST(PppCounterMission, OnlySideZerosCounterReachesTheMissionGoal) {
  rosterduel::HealthConditions conditions;
  DuelFighterData data = PppData();
  DuelHarness h(60, &data);
  const struct Case {
    int32_t side;
    bool reached;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    if (k.side == 0)
      rosterduel::StartFacingDuel(h, kPppFighterId, kStandIn, 40, false);
    else
      rosterduel::StartFacingDuel(h, kStandIn, kPppFighterId, 41, false);
    kxDuelJudge& judge = h.Duel().GetJudge();
    judge.BeginRound();
    judge.SetActive();
    kxDuelJudge::ScmWait goal;
    goal.name.assign("SCM_TIME_STOP_COUNTER");
    judge.AddGoal(goal);
    const int32_t index = judge.GetGoalCount() - 1;
    ASSERT_TRUE(judge.IsGoalPending(index));
    h.Step();
    auto& ppp = static_cast<Ppp&>(h.Fighter(k.side));
    if (ppp.IsRiding() != 0) ppp.PutAwayHorse();
    kxDuelTimeStopManager& stop = h.Duel().GetTimeStopManager();
    stop.BeginTimeStop(1 - k.side, 1, 1);
    ppp.SetGauge(100.0f);
    ppp.ChangeAction(22, 15);
    ppp.GetActionManager().ApplyRequest();
    ppp.ChangeAction(kPppCounterSpm, 15);
    ppp.GetActionManager().ApplyRequest();
    ASSERT_EQ(ppp.GetActionManager().GetCurrentId(), kPppCounterSpm);
    EXPECT_EQ(judge.IsGoalPending(index), !k.reached);
    stop.EndTimeStop(1 - k.side, 1, 1);
  }
}

// Its own stop run out ends through the end pose; while the opponent
// stops time too, it ends at once.
TEST_F(PppActions, ARunOutStopEndsThroughItsPoseUnlessBothSidesStopTime) {
  StartDuel(23);
  OnFoot();
  Ppp& ppp = Fighter();
  kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
  ASSERT_NE(ppp.timeStopEndActionId, 0);
  const struct Case { bool opponentStops; } cases[] = {{false}, {true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.opponentStops ? "both stopping" : "its own stop only");
    Change(1);
    ppp.BeginTimeStop();
    if (k.opponentStops) stops.BeginTimeStop(h_.Fighter(1).GetSide());
    ASSERT_TRUE(ppp.IsStoppingTime());
    ppp.EndOwnTimeStop();
    if (k.opponentStops) {
      EXPECT_FALSE(ppp.IsStoppingTime()) << "ended at once";
      EXPECT_NE(Actions().GetCurrentId(), ppp.timeStopEndActionId);
      stops.EndTimeStop(h_.Fighter(1).GetSide());
    } else {
      Actions().ApplyRequest();
      EXPECT_EQ(Actions().GetCurrentId(), ppp.timeStopEndActionId) << "the end pose ends it";
      ppp.EndTimeStop();
    }
    stops.ClearStopRequest(ppp.GetSide());
  }
}

// The fighter's object of one of its skill slots, set at its feet.
kxGameObjectSkill* SpawnFromSlot(Ppp& ppp, const char* slot) {
  const int32_t skill = kxPlayer::LookupNamedId(ppp.GetSkillTable(), kxPlayer::FindNameIndex(slot));
  if (skill < 0) return nullptr;
  if (ppp.LaunchSkill(skill, ppp.GetPositionRef(), zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)) != 0)
    return nullptr;
  return FindSkillObject(ppp.GetLastSkillObjectId());
}

// While it stops time each throw's move is refused once as many of its
// objects stand as its limit allows (three matches, nine knives, two cans);
// one fewer, or with time flowing, the move answers as its inner move does.
TEST_F(PppActions, WhileItStopsTimeEachThrowIsRefusedOnceItsLimitStands) {
  StartDuel(20);
  OnFoot();
  Ppp& ppp = Fighter();
  const struct Case {
    const char* what;
    const char* slot;
    int32_t move;
    int32_t refusedAt;
  } cases[] = {{"a match", kPppMatchSlot, kPppMatchSpm, 3},
               {"knives", kPppKnifeSlot, kPppKnivesSpm, 9},
               {"a can", kPppCanSlot, kPppCanSpm, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto* throwMove = IsKindOf<kxPlAct_SpecialMove_Decorator>(Actions().GetAction(k.move));
    ASSERT_NE(throwMove, nullptr);
    kxPlAct_SpecialMove* inner = throwMove->GetInnermost();
    std::vector<int32_t> standing;
    for (int32_t i = 0; i + 1 < k.refusedAt; ++i) {
      kxGameObjectSkill* object = SpawnFromSlot(ppp, k.slot);
      ASSERT_NE(object, nullptr) << "the slot's object";
      standing.push_back(object->objectId);
    }
    ppp.BeginTimeStop();
    EXPECT_EQ(throwMove->IsExecutable(5), inner->IsExecutable(5)) << "one below the limit";
    kxGameObjectSkill* last = SpawnFromSlot(ppp, k.slot);
    ASSERT_NE(last, nullptr);
    standing.push_back(last->objectId);
    EXPECT_FALSE(throwMove->IsExecutable(5)) << k.refusedAt << " standing";
    ppp.EndTimeStop();
    EXPECT_EQ(throwMove->IsExecutable(5), inner->IsExecutable(5)) << "time flowing";
    for (int32_t id : standing)
      if (kxGameObjectSkill* object = FindSkillObject(id)) object->Vanish();
    for (int32_t i = 0; i < 4; ++i) h_.Step();
  }
}

// A blow that knocks the riding fighter off its horse marks it thrown off
// (its landing then calls the companion out); a summon clears the mark. A
// staggering blow leaves it in the saddle.
TEST_F(PppActions, ABlowThatKnocksItOffItsHorseMarksItThrownOff) {
  StartDuel(24);
  Ppp& ppp = Fighter();
  const struct Case {
    const char* reaction;
    bool knockedOff;
  } cases[] = {{"DAMAGE_ID_SMALL_UC", false}, {"DAMAGE_ID_SMASH_ROLL", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reaction);
    ppp.MountAtOnce();
    Change(1);
    h_.Step();
    ASSERT_NE(ppp.IsRiding(), 0);
    ppp.thrownFromHorse = 0;
    rosterduel::LandBlowInDamageSteps(h_.Fighter(1), ppp, 10.0f, k.reaction);
    rosterduel::FinishDuelFrame();
    EXPECT_EQ(ppp.IsRiding() == 0, k.knockedOff);
    EXPECT_EQ(ppp.thrownFromHorse, k.knockedOff ? 1 : 0);
    for (int32_t i = 0; i < 240 && Actions().GetCurrentId() != 1; ++i) h_.Step();
  }
  ppp.SummonCompanion(0);
  EXPECT_EQ(ppp.thrownFromHorse, 0);
}

// The gasoline can its move sets out before a close opponent soaks it
// (status condition 75, the CPU key "EC_EN_GASOLINE"); the lit match its
// next move sets out burns it, and the control step after the match's hit
// takes the soaking away.
TEST_F(PppActions, ACanSoaksTheOpponentAndAMatchSetsItAlight) {
  StartDuel(23);
  // Past the round's opening, free to stand anywhere.
  rosterduel::BeginFacingRound(h_);
  h_.Step();
  OnFoot();
  Ppp& ppp = Fighter();
  kxPlayer& enemy = h_.Fighter(1);
  kxHealthManager* health = enemy.GetHealthManager();
  ASSERT_NE(health, nullptr);
  const auto near = [&] {
    const float toward = enemy.GetPositionRef().x > ppp.GetPositionRef().x ? 1.0f : -1.0f;
    const zokxVector3 at(enemy.GetPositionRef().x - 45.0f * toward, enemy.GetPositionRef().y, enemy.GetPositionRef().z);
    ppp.Warp(at, ppp.GetFacingTarget());
  };
  const kxHashedName soaked("EC_EN_GASOLINE");
  const auto gasolineKey = [&] {
    zokxVector<uint32_t> keys;
    ppp.EvalCpuCondition(&keys);
    return std::find(keys.begin(), keys.end(), soaked.hash) != keys.end();
  };
  EXPECT_FALSE(gasolineKey());
  near();
  Change(kPppCanSpm);
  ASSERT_EQ(Actions().GetCurrentId(), kPppCanSpm);
  int32_t frames = 0;
  for (; frames < 90 && health->GetCount(kPppSoakedCondition) == 0; ++frames) h_.Step();
  ASSERT_GT(health->GetCount(kPppSoakedCondition), 0) << "the can's hit soaks";
  EXPECT_TRUE(gasolineKey());
  for (int32_t i = 0; i < 90 && Actions().GetCurrentId() != 1; ++i) h_.Step();
  ASSERT_GT(health->GetCount(kPppSoakedCondition), 0) << "still soaked once the throw is over";
  near();
  Change(kPppMatchSpm);
  ASSERT_EQ(Actions().GetCurrentId(), kPppMatchSpm);
  for (frames = 0; frames < 90 && health->GetCount(kPppSoakedCondition) > 0; ++frames) h_.Step();
  EXPECT_EQ(health->GetCount(kPppSoakedCondition), 0) << "set alight by the match";
  EXPECT_EQ(ppp.ignitionObjectId, -1);
  EXPECT_FALSE(gasolineKey());
}

// A match its move throws during its own time stop is listed and held
// there with a knife; cancelled (modes 0 and 1), the stop lets every listed
// object go at once (the match by its second event, the knife by its
// first: each ends its object) on the first even frame at which the
// opponent's model shows again.
TEST_F(PppActions, ACancelledStopLetsTheListedThrowsGoOnceTheOpponentShows) {
  StartDuel(21);
  OnFoot();
  Ppp& ppp = Fighter();
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Change(1);
    ppp.SetGauge(ppp.GetGaugeMax());
    ppp.BeginTimeStop();
    ASSERT_TRUE(ppp.IsStoppingTime());
    const int32_t before = ppp.GetLastSkillObjectId();
    Change(kPppMatchSpm);
    ASSERT_EQ(Actions().GetCurrentId(), kPppMatchSpm);
    for (int32_t i = 0; i < 40 && ppp.matchObjects.empty(); ++i) h_.Step();
    ASSERT_NE(ppp.GetLastSkillObjectId(), before) << "the toss set out its match";
    ASSERT_NE(FindSkillObject(ppp.GetLastSkillObjectId()), nullptr);
    ASSERT_EQ(FindSkillObject(ppp.GetLastSkillObjectId())->GetSkillIdHash(), Ppp::kMatchKeys[0]);
    ASSERT_EQ(ppp.matchObjects.size(), 1u) << "the toss's match";
    const int32_t match = ppp.matchObjects[0];
    ASSERT_NE(FindSkillObject(match), nullptr);
    EXPECT_EQ(FindSkillObject(match)->GetSkillIdHash(), Ppp::kMatchKeys[0]);
    kxGameObjectSkill* knife = SpawnFromSlot(ppp, kPppKnifeSlot);
    ASSERT_NE(knife, nullptr);
    const int32_t knifeId = knife->objectId;
    ppp.OnKnivesThrown(knifeId);
    ASSERT_EQ(ppp.knifeObjects.size(), 1u);
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_NE(FindSkillObject(match), nullptr) << "held through the stop";
    // The opponent's model hidden (as a cut-in hides it), the cancel waits.
    kxPlayer& enemy = h_.Fighter(1);
    enemy.Disappear();
    ppp.CancelTimeStop(mode);
    ASSERT_EQ(ppp.releaseThrownObjects, 1);
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_NE(FindSkillObject(match), nullptr);
    EXPECT_NE(FindSkillObject(knifeId), nullptr);
    EXPECT_EQ(ppp.matchObjects.size(), 1u);
    enemy.Appear();
    for (int32_t i = 0; i < 6 && ppp.releaseThrownObjects != 0; ++i) h_.Step();
    EXPECT_EQ(ppp.releaseThrownObjects, 0);
    EXPECT_TRUE(ppp.matchObjects.empty());
    EXPECT_TRUE(ppp.knifeObjects.empty());
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(FindSkillObject(match), nullptr) << "the match's event ended it";
    EXPECT_EQ(FindSkillObject(knifeId), nullptr) << "the knife's event ended it";
    h_.Duel().GetTimeStopManager().ClearStopRequest(ppp.GetSide());
  }
}

// The objects its fired effects leave: with two corpses two may stand, the
// third fires the oldest's first event (which ends it) and takes it off the
// list; with one corpse the list keeps one.
TEST_F(PppActions, FiredEffectObjectsAreTrimmedToTheCorpseAllowance) {
  StartDuel(22);
  OnFoot();
  Ppp& ppp = Fighter();
  ppp.itemStock.Mark(Ppp::kCorpseKind);
  const struct Case {
    int32_t corpses;
    size_t kept;
  } cases[] = {{2, 2u}, {1, 1u}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.corpses);
    while (ppp.GetCorpseCount() < k.corpses && ppp.itemStock.Add(Ppp::kCorpseKind) != 0) {
    }
    kxPlayerItemStock bank;
    while (ppp.GetCorpseCount() > k.corpses && ppp.itemStock.Transfer(Ppp::kCorpseKind, &bank) != 0) {
    }
    ASSERT_EQ(ppp.GetCorpseCount(), k.corpses);
    ppp.effectFireObjects.clear();
    std::vector<int32_t> fired;
    for (int32_t i = 0; i < 3; ++i) {
      kxGameObjectSkill* object = SpawnFromSlot(ppp, kPppEffectFireSlot);
      ASSERT_NE(object, nullptr);
      ASSERT_EQ(object->GetSkillIdHash(), Ppp::kEffectFireKey);
      fired.push_back(object->objectId);
      ppp.OnSkillFired("EffectFire_smoke", object);
    }
    EXPECT_EQ(ppp.effectFireObjects.size(), k.kept);
    EXPECT_EQ(ppp.effectFireObjects.back(), fired.back()) << "the newest stays";
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    for (size_t i = 0; i < fired.size(); ++i) {
      const bool listed = std::find(ppp.effectFireObjects.begin(), ppp.effectFireObjects.end(), fired[i]) !=
                          ppp.effectFireObjects.end();
      EXPECT_EQ(FindSkillObject(fired[i]) != nullptr, listed) << "object " << i << " stands only while listed";
    }
    for (int32_t id : fired)
      if (kxGameObjectSkill* object = FindSkillObject(id)) object->Vanish();
    for (int32_t i = 0; i < 4; ++i) h_.Step();
  }
}

// A duel with the time stop, the companion's call and move, the power-up,
// the throws and a super attack, from one seed.
std::vector<uint32_t> RunMovesDuel(DuelHarness& h, bool threaded, bool* companionMove, bool* super) {
  rosterduel::StartFacingDuel(h, kPppFighterId, kStandIn, 286, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& ppp = static_cast<Ppp&>(h.Fighter(0));
  ppp.ResetStatusForRound();
  const uint32_t light = ppp.GetInput().GetButtonMask(5), medium = ppp.GetInput().GetButtonMask(6),
                 style = ppp.GetInput().GetButtonMask(9);
  // The time stop from the saddle, off the horse, the companion's call,
  // its special move, the power-up and a match thrown on foot.
  std::vector<PadRow> rows = {{10, kPadDown, {}},  {11, kPadDown | kPadRight, {}},
                              {12, kPadRight, {}}, {13, kPadRight | light, {}},
                              {20, 0, {}},         {90, style, {}},
                              {93, 0, {}}};
  const auto command = [&rows](int32_t at, std::vector<uint32_t> directions, uint32_t button) {
    for (uint32_t d : directions) rows.push_back({at++, d, {}});
    rows.push_back({at, directions.back() | button, {}});
    rows.push_back({at + 6, 0, {}});
  };
  command(120, {kPadDown, kPadDown | kPadLeft, kPadLeft}, light);
  command(150, {kPadDown, kPadDown | kPadLeft, kPadLeft}, medium);
  command(190, {kPadDown, kPadDown | kPadRight, kPadRight}, medium);
  command(220, {kPadRight, kPadDown, kPadDown | kPadRight}, light);
  h.Pads().SetFrames(0, MakePadFrames(rows, 40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 560; ++i) {
    if (i == 500) {
      ppp.SetGauge(ppp.GetGaugeMax());
      ppp.ChangeAction(124, 15);
      *super = true;
    }
    h.Step();
    sums.push_back(h.Checksum());
    if (ppp.GetActionManager().GetCurrentId() == kPppCompanionSpm) *companionMove = true;
  }
  return sums;
}

TEST(PppActionsLockstep, ItsMovesAndASuperAttackReplayBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  DuelFighterData data = PppData();
  DuelHarness h(60, &data);
  bool companionMove = false, super = false, unused = false;
  const std::vector<uint32_t> inlined = RunMovesDuel(h, false, &companionMove, &super);
  const std::vector<uint32_t> threaded = RunMovesDuel(h, true, &unused, &unused);
  const std::vector<uint32_t> again = RunMovesDuel(h, false, &unused, &unused);
  EXPECT_TRUE(companionMove) << "the companion's special move ran";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace pppactions
