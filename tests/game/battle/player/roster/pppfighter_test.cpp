// The second horseback fighter of id 102 as the battle makes it: through
// its factory slot from its generated files (its horse 103 and its
// companion 104), facing the stand-in on the duel harness. The companion's
// offsets, returns, calls and dismissals, its hits and its owner's
// answers, its decorators from its special-move data, the fighter's
// animation substitution and ride commands, the horse's rider bits and
// parameter sets, the time stop's cooldown, cancel and blocked mounts, the
// power-up, and a duel with a time stop and the companion out replayed bit
// for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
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
#include "pppfighterbuilder.h"
#include "rosterduel.h"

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
    if (c.HasAnm(k.anm)) EXPECT_EQ(c.GetCurrentAnmId(), k.anm);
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

TEST_F(PppFighter, ACancelFromTheOpponentKeepsTheGaugeAndTheOthersEmptyIt) {
  StartDuel(15);
  Ppp& ppp = Fighter();
  const struct Case {
    int32_t mode;
    bool emptied;
  } cases[] = {{2, false}, {0, true}, {1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    ppp.SetGauge(ppp.GetGaugeMax());
    ppp.BeginTimeStop();
    ppp.releaseThrownObjects = 0;
    ppp.CancelTimeStop(k.mode);
    EXPECT_FALSE(ppp.IsStoppingTime());
    EXPECT_EQ(ppp.GetGauge() == 0.0f, k.emptied);
    EXPECT_EQ(ppp.releaseThrownObjects, k.emptied ? 1 : 0) << "objects let go unless the opponent cancelled";
    EXPECT_EQ(ppp.GetActionManager().IsEnabled(112), 1);
    h_.Duel().GetTimeStopManager().ClearStopRequest(ppp.GetSide());
  }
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
