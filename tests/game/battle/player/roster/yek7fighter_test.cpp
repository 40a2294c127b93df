// The horseback fighter of id 88 as the battle makes it: through its
// factory slot from its generated files (its horse 89 and its VIQ body),
// facing the stand-in on the duel harness. The corpse bits on fighter and
// horse, the chain by form, riding and corpses, the gauge rate, the VIQ
// form's entry, exit and time-out, the quick mount's starts, the form
// switch and ride-off of its moves, the throw escape's voice, the leader
// against id 39, and a riding, corpse and VIQ duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_l.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_s.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_quick_horseback.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spm1.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_mode_executability.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_rideoff.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_cancel.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_defence.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_unableattack.h"
#include "battle/player/kxpart7_player/yek/kxhorse_7_qiz.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_quick_horseback.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "yek7fighterbuilder.h"

namespace yek7fighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Yek = kxPlayer_7_YEK;

DuelFighterData YekData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kYek7FighterId};
  data.standInId = kStandIn;
  data.stageWorld = true;
  return data;
}

// The chain's step index, set as the chain's own steps would leave it.
struct ChainIndex : kxPlayer {
  static int32_t kxPlayer::*Field() { return &ChainIndex::m_easyBeatIndex; }
};

// A move whose executability the case sets.
class FixedMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return answer; }
  bool answer = true;
};

class Yek7Fighter : public ::testing::Test {
 public:
  Yek7Fighter() : data_(YekData()), h_(60, &data_) {}

  void StartDuel(uint32_t seed) {
    rosterduel::StartFacingDuel(h_, kYek7FighterId, kStandIn, seed, false);
    h_.Duel().GetJudge().SetActive();
    h_.Step();
  }
  Yek& Fighter() { return static_cast<Yek&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  // The fighter holding `count` corpses (reserved from the duel's pool).
  void HoldCorpses(int32_t count) {
    Yek& yek = Fighter();
    yek.itemStock.Mark(0);
    yek.itemStock.SetKindActive(0);
    for (int32_t i = 0; i < count; ++i) ASSERT_EQ(yek.itemStock.Add(0), 1) << "corpse " << i;
    ASSERT_EQ(yek.GetCorpseCount(), count);
  }
  void Ride() {
    Yek& yek = Fighter();
    yek.MountAtOnce();
    ASSERT_EQ(yek.IsRiding(), 1);
  }
  void OnFoot() {
    Yek& yek = Fighter();
    if (yek.IsRiding() != 0) yek.PutAwayHorse();
    ASSERT_EQ(yek.IsRiding(), 0);
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(Yek7Fighter, TheFactoryMakesTheRiderWithItsOwnHorseAndTheVIQBodyFromTheGeneratedFiles) {
  StartDuel(1);
  Yek& yek = Fighter();
  EXPECT_STREQ(yek.GetTypeInfo()->name, "kxPlayer_7_YEK");
  auto* horse = IsKindOf<kxHorse_7_QIZ>(yek.GetHorse());
  ASSERT_NE(horse, nullptr) << "the fighter made its own horse";
  EXPECT_EQ(horse->GetTypedRider(), &yek) << "the horse knows its rider's class";
  EXPECT_TRUE(horse->IsSetUp());
  EXPECT_EQ(horse->GetCharaId(), kYek7HorseId);
  EXPECT_EQ(yek.horseCharaId, kYek7HorseId);
  ASSERT_NE(yek.viqModel, nullptr) << "the VIQ body of the generated folder";
  EXPECT_NE(yek.viqModel, yek.GetModel());
  EXPECT_EQ(yek.normalModel, yek.GetModel());
  // The round's reset mounts it.
  yek.ResetStatusForRound();
  EXPECT_EQ(yek.IsRiding(), 1);
  EXPECT_TRUE(horse->IsHorseState("Riding"));
  // The fighter's own actions are registered.
  const kxPlayerActionManager& m = yek.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_Quick_Horseback>(m.GetAction(140)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_Throw_Defence>(m.GetAction(129)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_GHHA_L>(m.GetAction(125)), nullptr);
  // The special-move data made its own moves.
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_SPM1>(m.GetAction(kYek7Spm1)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_SPMD_RideOff>(m.GetAction(kYek7Spm3)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_SPMD_Mode_Executability>(m.GetAction(kYek7Spm7)), nullptr);
}

TEST_F(Yek7Fighter, TheCorpseBitsFollowTheCountOnTheFighterAndItsHorse) {
  StartDuel(2);
  Yek& yek = Fighter();
  const struct Case {
    int32_t count;
    uint32_t bits;
  } cases[] = {{0, 0x10000u}, {1, 0x200u}, {2, 0x600u}, {3, 0xE00u}};
  constexpr uint32_t kCorpseMask = 0x10000u | 0x200u | 0x400u | 0x800u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    HoldCorpses(c.count);
    uint32_t own = 0, horse = 0;
    yek.GetConditionFlags(&own);
    yek.GetHorse()->GetConditionFlags(&horse);
    EXPECT_EQ(own & kCorpseMask, c.bits);
    EXPECT_EQ(horse & kCorpseMask, c.bits);
  }
  // Four or more give none; a support instance always has 0x200 too.
  EXPECT_EQ(Yek::CorpseBits(4, false), 0u);
  EXPECT_EQ(Yek::CorpseBits(4, true), 0x200u);
  EXPECT_EQ(Yek::CorpseBits(0, true), 0x10200u);
  // The horse shows the rider's attack counter.
  uint32_t horse = 0;
  yek.StartEasyBeat();
  yek.GetHorse()->GetConditionFlags(&horse);
  EXPECT_NE(horse & 0x40u, 0u);
}

TEST_F(Yek7Fighter, TheChainStepsFollowTheFormTheHorseAndTheCorpses) {
  StartDuel(3);
  Yek& yek = Fighter();
  const struct Case {
    const char* what;
    int32_t viq, riding, corpses, step;
    int32_t id, kind;
  } cases[] = {
      {"foot, step 0", 0, 0, 0, 0, 50, 6},
      {"foot, step 2", 0, 0, 0, 2, 68, 7},
      {"foot, step 3 without corpses", 0, 0, 0, 3, 0, 0},
      {"foot, step 3 with a corpse", 0, 0, 1, 3, 69, 7},
      {"riding, step 2", 0, 1, 0, 2, 76, 7},
      {"riding, step 3 with a corpse", 0, 1, 1, 3, 69, 7},
      {"riding, step 3 without corpses", 0, 1, 0, 3, 0, 0},
      {"VIQ, step 2", 1, 0, 0, 2, 73, 7},
      {"VIQ after riding, step 1", 1, 1, 0, 1, 51, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldCorpses(c.corpses);
    if (c.riding != 0)
      Ride();
    else
      OnFoot();
    yek.modeWord = c.viq;
    yek.ResetEasyBeat();
    yek.*ChainIndex::Field() = c.step;
    ASSERT_EQ(yek.GetEasyBeatIndex(), c.step);
    int32_t id = -1, kind = -1, argument = -1;
    yek.GetEasyBeatStep(&id, &kind, &argument);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(kind, c.kind);
    yek.modeWord = 0;
  }
}

TEST_F(Yek7Fighter, AFullStockScalesOnlyGaugeGains) {
  StartDuel(4);
  Yek& yek = Fighter();
  const struct Case {
    int32_t corpses;
    float amount, expected;
  } cases[] = {{3, 20.0f, 30.0f}, {3, -20.0f, -20.0f}, {2, 20.0f, 20.0f}, {0, 20.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corpses << " corpses, " << c.amount);
    HoldCorpses(c.corpses);
    yek.SetGauge(100.0f);
    yek.AddGauge(c.amount, 1);
    EXPECT_FLOAT_EQ(yek.GetGauge(), 100.0f + c.expected);
  }
  // The quick mount pays its cost as a spend of reason 6, unscaled.
  HoldCorpses(3);
  OnFoot();
  yek.SetGauge(100.0f);
  auto* mount = IsKindOf<kxPlAct_7_YEK_Quick_Horseback>(yek.GetActionManager().GetAction(140));
  ASSERT_NE(mount, nullptr);
  mount->Begin(kPlActNut, nullptr);
  EXPECT_FLOAT_EQ(yek.GetGauge(), 50.0f);
}

TEST_F(Yek7Fighter, TheVIQFormLocksItsNineActionsAndLeavesOnTimeOutOnlyOnTheGround) {
  StartDuel(5);
  Yek& yek = Fighter();
  kxPlayerActionManager& m = yek.GetActionManager();
  OnFoot();
  yek.EnterVIQMode();
  EXPECT_EQ(yek.GetModeWord(), 1);
  EXPECT_EQ(yek.GetCharaId(), kYek7ViqId);
  EXPECT_EQ(yek.GetModel(), yek.viqModel);
  EXPECT_TRUE(yek.IsInTimeMode()) << "the form drains the gauge";
  for (int32_t id : Yek::kViqLockedActions) EXPECT_EQ(m.IsEnabled(id), 0) << id;
  EXPECT_NE(IsKindOf<kxPlAct_7_YEK_UnableAttack>(m.GetAction(149)), nullptr);
  EXPECT_FALSE(yek.AcceptsHealthCondition(52));
  EXPECT_FALSE(yek.CanStylishGuardNut());

  // The gauge ran out in the air: the form waits for the ground.
  yek.resumeAction.actionId = kYek7Spm2;
  yek.OnTimeModeEnd(const_cast<char*>("VIQ"));
  EXPECT_EQ(yek.modeEndPending, 1);
  yek.SetGroundState(kxCharacterBase::kInAir);
  yek.CtrlComboWeightStep();
  EXPECT_EQ(yek.GetModeWord(), 1);
  EXPECT_EQ(yek.modeEndPending, 1);
  yek.SetGroundState(kxCharacterBase::kStanding);
  yek.CtrlComboWeightStep();
  EXPECT_EQ(yek.GetModeWord(), 0);
  EXPECT_EQ(yek.modeEndPending, 0);
  EXPECT_EQ(m.GetPending().id, kYek7Spm2) << "the resume action is requested";
  EXPECT_EQ(yek.GetCharaId(), kYek7FighterId);
  EXPECT_EQ(yek.GetModel(), yek.normalModel);
  for (int32_t id : Yek::kViqLockedActions) EXPECT_EQ(m.IsEnabled(id), 1) << id;
  EXPECT_EQ(m.GetAction(149)->GetTypeInfo(), &kxPlAct_UnableAttack::s_typeInfo);
  EXPECT_FALSE(yek.IsInTimeMode());
  // Another mode's end leaves the form alone.
  yek.EnterVIQMode();
  yek.OnTimeModeEnd(const_cast<char*>("Other"));
  EXPECT_EQ(yek.modeEndPending, 0);
  yek.ResetVIQMode();
  EXPECT_EQ(yek.GetModeWord(), 0);
}

// The footstep dust (common effect 0): each one made, to be found where it
// was placed.
std::vector<StillEffect*> g_footDust;
zokxEffect* MakeFootDust() {
  StillEffect* e = ZOKX_NEW StillEffect();
  g_footDust.push_back(e);
  return e;
}

// A held direction walks the fighter: the walk's steps raise dust on the
// floor under the feet on foot, under the VIQ form's toe bones in that
// form, and none while riding.
TEST_F(Yek7Fighter, TheWalksStepsRaiseDustUnderTheFeetOrTheFormsToesButNotRiding) {
  std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
  table[static_cast<size_t>(kxPlayer::GetCommonEffectId(0))] = &MakeFootDust;
  ScopedEffectManager effects(table.data(), kStillEffectIds);
  struct Case {
    const char* what;
    bool ride;
    bool viq;
    const char* bone;  // the bones the dust lies under ("l ..." and "r ..."); null: no dust
  };
  const Case cases[] = {
      {"on foot", false, false, "foot"},
      {"riding", true, false, nullptr},
      {"in the VIQ form", false, true, "toe0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(7);
    Yek& yek = Fighter();
    if (c.ride) {
      Ride();
    } else {
      OnFoot();
    }
    if (c.viq) yek.EnterVIQMode();
    EXPECT_EQ(yek.IsTransformed(), c.viq);
    Enemy().Warp(zokxVector3(600.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f));
    h_.Step();
    h_.Pads().SetFrames(0, MakePadFrames({{0, kPadRight, {}}}, 60));
    g_footDust.clear();
    size_t seen = 0;
    float farthest = 0.0f;  // of a dust from the nearer of the case's two bones
    for (int32_t i = 0; i < 60; ++i) {
      h_.Step();
      for (; seen < g_footDust.size(); ++seen) {
        if (c.bone == nullptr) continue;
        zokxVector3 at;
        g_footDust[seen]->GetPosition(&at);
        float nearest = 1e9f;
        for (const char* side : {"l ", "r "}) {
          zokxVector3 bone;
          const std::string name = std::string(yek.GetCharaCodeWithColour()) + "t0 " + side + c.bone;
          ASSERT_TRUE(yek.GetClumpPosition(&bone, name.c_str())) << name;
          nearest = std::min(nearest, std::hypot(at.x - bone.x, at.y - bone.y));
        }
        farthest = std::max(farthest, nearest);
      }
    }
    if (c.bone == nullptr) {
      EXPECT_EQ(g_footDust.size(), 0u);
    } else {
      // Two steps a second, each under both feet.
      EXPECT_GE(g_footDust.size(), 4u);
      EXPECT_LT(farthest, 6.0f) << "under the " << c.bone << " bones";
    }
    if (c.viq) yek.ResetVIQMode();
    EXPECT_FALSE(yek.IsTransformed());
  }
}

// The attack the VIQ form cannot make shakes the body under a pale
// blue-white flash that fades; outside the form the common reaction runs
// and neither shows.
TEST_F(Yek7Fighter, TheVIQFormsRefusedAttackShakesTheBodyUnderAPaleFlash) {
  StartDuel(6);
  Yek& yek = Fighter();
  kxPlayerActionManager& m = yek.GetActionManager();
  OnFoot();
  for (const bool viq : {true, false}) {
    SCOPED_TRACE(viq ? "in the VIQ form" : "outside it");
    if (viq) yek.EnterVIQMode();
    for (int32_t i = 0; i < 40; ++i) h_.Step();  // an earlier flash faded
    const kxColorFlashTable& flashes = yek.GetColorFlashes();
    ASSERT_FALSE(flashes.GetEntry(Yek::kViqShakeFlashEntry).value > 0.0f);
    // As a sealed attack is turned into it.
    yek.ChangeAction(149, 15);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), 149);
    const kxColorFlash& flash = flashes.GetEntry(Yek::kViqShakeFlashEntry);
    if (!viq) {
      EXPECT_FALSE(flash.value > 0.0f) << "no flash";
      EXPECT_LE(yek.GetShake().remainingFrames, 0) << "no shake";
      continue;
    }
    EXPECT_EQ(flash.kind, kxColorFlash::kFadeOut);
    EXPECT_FLOAT_EQ(flash.color[0], 0.9f);
    EXPECT_FLOAT_EQ(flash.color[1], 0.9f);
    EXPECT_FLOAT_EQ(flash.color[2], 1.0f);
    EXPECT_FLOAT_EQ(flash.value, 0.85f);
    h_.Step();
    EXPECT_GT(yek.GetShake().remainingFrames, 0) << "the body shakes";
    EXPECT_LT(flash.value, 0.85f) << "the flash fades";
    EXPECT_GT(flash.value, 0.0f);
    yek.ResetVIQMode();
  }
}

TEST_F(Yek7Fighter, TheQuickMountStartsOutOfNormalMovesOnlyOnFootWithTheHorseBack) {
  StartDuel(6);
  Yek& yek = Fighter();
  auto* mount = IsKindOf<kxPlAct_7_YEK_Quick_Horseback>(yek.GetActionManager().GetAction(140));
  ASSERT_NE(mount, nullptr);
  kxPlAct_Quick_Horseback style(&yek, &yek.GetActionManager(), "QuickHourseback", 6);
  const struct Case {
    const char* what;
    int32_t current;
    bool riding, air;
    const char* horseState;
    bool own, styles;
  } cases[] = {
      {"normal attack", 50, false, false, "NoDisp", true, true},
      {"normal move", 52, false, false, "NoDisp", true, false},
      {"last normal move", 66, false, false, "NoDisp", true, false},
      {"neutral", 1, false, false, "NoDisp", false, false},
      {"the style action", 112, false, false, "NoDisp", false, false},
      {"riding", 52, true, false, "Riding", false, false},
      {"in the air", 52, false, true, "NoDisp", false, false},
      {"horse leaving", 52, false, false, "Out", false, false},
      {"horse forced out", 52, false, false, "ForcedOut", false, false},
      {"rider thrown", 52, false, false, "OwnerThrown", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.riding)
      Ride();
    else
      OnFoot();
    kxPlayer_HorsebackStyle::ChangeCharacterStateNow(yek.GetHorse(), c.horseState);
    yek.SetGauge(200.0f);
    yek.SetGroundState(c.air ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    EXPECT_EQ(mount->CanStart(c.current), c.own);
    EXPECT_EQ(style.CanStart(c.current), c.styles);
  }
  yek.SetGroundState(kxCharacterBase::kStanding);
}

TEST_F(Yek7Fighter, TheMovesFollowTheFormSwitchAndRideOffAtTheirCount) {
  StartDuel(7);
  Yek& yek = Fighter();
  kxPlayerActionManager* m = &yek.GetActionManager();
  // "execMode" bit 1 the normal form, bit 2 the VIQ form.
  const struct Case {
    int32_t mask, mode;
    bool executable;
  } cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {1, 1, false},
               {2, 0, false}, {2, 1, true},  {3, 0, true}, {3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " mode " << c.mode);
    auto* inner = kxNew<FixedMove>(&yek, m, "inner", 6);
    kxPlAct_7_YEK_SPMD_Mode_Executability decorator(inner, &yek, m, "mode", 6);
    decorator.execMode = c.mask;
    yek.modeWord = c.mode;
    EXPECT_EQ(decorator.IsExecutable(5), c.executable);
  }
  yek.modeWord = 0;

  // "execCnt" 0: a move started riding leaps off at its start.
  Ride();
  auto* inner = kxNew<FixedMove>(&yek, m, "inner", 6);
  kxPlAct_7_YEK_SPMD_RideOff rideOff(inner, &yek, m, "rideoff", 6);
  rideOff.execCnt = 0;
  rideOff.Begin(kPlActNut, nullptr);
  EXPECT_EQ(yek.IsRiding(), 0);
  EXPECT_EQ(yek.horseBusy, 1) << "the move uses the horse until it ends";
  rideOff.End(kPlActNut, nullptr);
  EXPECT_EQ(yek.horseBusy, 0);
  // Far from its count it stays on.
  yek.throwOffLock = 0;
  Ride();
  auto* later = kxNew<FixedMove>(&yek, m, "later", 6);
  kxPlAct_7_YEK_SPMD_RideOff wait(later, &yek, m, "rideoff", 6);
  wait.execCnt = 1000;
  wait.Begin(kPlActNut, nullptr);
  EXPECT_EQ(yek.IsRiding(), 1);
  wait.End(kPlActNut, nullptr);
}

TEST_F(Yek7Fighter, TheThrowEscapeVoiceFollowsTheFormAndTheLeaderStartsOwnAgainst39) {
  StartDuel(8);
  Yek& yek = Fighter();
  auto* defence = IsKindOf<kxPlAct_7_YEK_Throw_Defence>(yek.GetActionManager().GetAction(129));
  ASSERT_NE(defence, nullptr);
  EXPECT_EQ(defence->anmId, 254);
  EXPECT_EQ(defence->GetVoiceId(), 8228);
  yek.modeWord = 1;
  EXPECT_EQ(defence->GetVoiceId(), 8296);
  yek.modeWord = 0;

  // Registered against id 39 the leader starts with 505 and keeps 502 and
  // 503; against another opponent its default start.
  const int32_t own = Enemy().GetCharaId();
  for (int32_t opponent : {39, own}) {
    SCOPED_TRACE(opponent);
    Enemy().SetCharaId(opponent);
    yek.RegisterActions(&Enemy());
    auto* leader = IsKindOf<kxPlAct_7_YEK_GHHA_L>(yek.GetActionManager().GetAction(125));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->demoAnmId, opponent == 39 ? 505 : 501);
    EXPECT_EQ(leader->demoCamAnmId, 502);
    EXPECT_EQ(leader->finishAnmId, 503);
  }
  Enemy().SetCharaId(own);
}

// The super attack's start, from the saddle through its ride-off, cuts the
// camera to the strike: the fighter's camera transition is none once the
// start's strike state is entered, and untouched before.
TEST_F(Yek7Fighter, TheSuperAttackRidesOffThenCutsTheCameraAtItsStrike) {
  StartDuel(9);
  Yek& yek = Fighter();
  Ride();
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(yek.GetActionManager().GetAction(124));
  ASSERT_NE(gauge, nullptr);
  auto* start = IsKindOf<kxPlAct_7_YEK_GHHA_S>(gauge->GetInner());
  ASSERT_NE(start, nullptr);
  yek.SetGauge(200.0f);
  yek.SetCameraTransitionOverride(12.0f);
  kxPlayerActionManager& m = yek.GetActionManager();
  m.RequestAction(124, 0);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), 124);
  bool rodeOff = false;
  int32_t frames = 0;
  for (; frames < 600 && start->GetCurrentStateName() != kxActStateStart; ++frames) {
    rodeOff = rodeOff || start->GetCurrentStateName() == kxPlAct_7_YEK_GHHA_S::kStateRideOff;
    ASSERT_FLOAT_EQ(yek.GetCameraTransitionOverride(), 12.0f) << "no cut before the strike, frame " << frames;
    h_.Step();
  }
  ASSERT_LT(frames, 600) << "the strike state";
  EXPECT_TRUE(rodeOff);
  EXPECT_FLOAT_EQ(yek.GetCameraTransitionOverride(), -1.0f) << "the camera cuts to the strike";
}

std::vector<uint32_t> RunYekDuel(DuelHarness& h, bool threaded, bool* rode, bool* viq) {
  rosterduel::StartFacingDuel(h, kYek7FighterId, kStandIn, 88, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& yek = static_cast<Yek&>(h.Fighter(0));
  yek.ResetStatusForRound();
  yek.itemStock.Mark(0);
  yek.itemStock.SetKindActive(0);
  yek.itemStock.Add(0);
  const uint32_t light = yek.GetInput().GetButtonMask(5), medium = yek.GetInput().GetButtonMask(6);
  h.Pads().SetFrames(0, MakePadFrames({{10, kPadDown, {}},
                                       {11, kPadDown | kPadRight, {}},
                                       {12, kPadRight, {}},
                                       {13, kPadRight | light, {}},
                                       {20, 0, {}},
                                       {120, kPadDown, {}},
                                       {121, kPadDown | kPadLeft, {}},
                                       {122, kPadLeft, {}},
                                       {123, kPadLeft | medium, {}},
                                       {130, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    if (i == 200) yek.EnterVIQMode();
    h.Step();
    sums.push_back(h.Checksum());
    if (yek.IsRiding() != 0) *rode = true;
    if (yek.GetModeWord() == 1) *viq = true;
  }
  return sums;
}

TEST(Yek7Lockstep, RidingCorpsesAndTheVIQFormReplayBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  DuelFighterData data = YekData();
  DuelHarness h(60, &data);
  bool rode = false, viq = false, unused = false;
  const std::vector<uint32_t> inlined = RunYekDuel(h, false, &rode, &viq);
  const std::vector<uint32_t> threaded = RunYekDuel(h, true, &unused, &unused);
  const std::vector<uint32_t> again = RunYekDuel(h, false, &unused, &unused);
  EXPECT_TRUE(rode);
  EXPECT_TRUE(viq);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace yek7fighter
