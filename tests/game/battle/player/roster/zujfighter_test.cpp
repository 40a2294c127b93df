// The Zovidad fighter of id 20 (Stand JUW of id 51) as the battle makes it:
// through its factory slot from its generated files, facing the stand-in
// on the duel harness. Its class, Stand, bodies and moves from its data;
// Zovidad started as the super attack's release starts it: the exchanged
// bodies, placements, dashes and command lists and their way back; the end
// request; the suspensions by a lock and a throw and the round reset
// during one; what Zovidad refuses; the decorators' rules; the second body
// of a missing file and the fight without the Zovidad body; and the duel
// replayed bit for bit.
#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_damage.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_endzovidad.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_gaugecancel.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_ghha.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_effect.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_zovidad.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidaddash.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidadrush.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "database/kxplayerparam.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "kxkernelmemory.h"
#include "rosterduel.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "database/kxparampayload.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zujfighterbuilder.h"

namespace zujfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67, kSpm2 = 68, kSpm3 = 69, kSpm10 = 76, kSpm19 = 85;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125, kActGaugeCancel = 141, kActDmgLock = 38, kActDmgThrow = 18;

DuelFighterData ZovidadFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZovidadFighterId};
  data.standInId = kStandIn;
  return data;
}

using rosterduel::StartFacingDuel;

// The action ids of a command list, in order.
std::vector<int32_t> CommandIds(const kxPlayer& p, bool mirrored = false) {
  std::vector<int32_t> ids;
  for (const kxSpmCommandRecord& record : p.GetSpecialMoveCommands(mirrored)) ids.push_back(record.actionId);
  return ids;
}

bool Holds(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class ZovidadFighter : public ::testing::Test {
 protected:
  ZovidadFighter() : data_(ZovidadFighterData()), h_(60, &data_) {}
  kxPlayer_5_ZUJ& Zuj() { return static_cast<kxPlayer_5_ZUJ&>(h_.Fighter(0)); }
  void Start(uint32_t seed) { StartFacingDuel(h_, kZovidadFighterId, kStandIn, seed, false); }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ZovidadFighter, TheSlotMakesTheFighterWithItsStandBodiesAndMovesFromItsData) {
  Start(11);
  kxPlayer_5_ZUJ& zuj = Zuj();
  ASSERT_STREQ(zuj.GetTypeInfo()->name, "kxPlayer_5_ZUJ");
  kxStand_5_JUW* juw = zuj.GetJuw();
  ASSERT_NE(juw, nullptr);
  EXPECT_EQ(juw->GetCharaId(), kZovidadStandId);
  EXPECT_EQ(juw->standOffsetDefault.current.x, 30.0f);
  EXPECT_EQ(zuj.GetCrisisKind(), 2);
  // Both second bodies are made at set-up: the Zovidad body (id 21) and the
  // fighter's body the Stand shows (id 20).
  ASSERT_NE(zuj.GetZovidadModel(), nullptr);
  EXPECT_EQ(zuj.GetZovidadModel()->charaId, kxPlayer_5_ZUJ::kZovidadCharaId);
  EXPECT_EQ(zuj.GetOwnModel(), zuj.GetModel());
  ASSERT_NE(juw->GetOwnerBodyModel(), nullptr);
  EXPECT_EQ(juw->GetOwnerBodyModel()->charaId, kZovidadFighterId);
  EXPECT_EQ(juw->zovidadOffset.current.x, kZovidadStandOfsX);
  // The moves and decorators of the data, and what they read.
  kxPlayerActionManager& actions = zuj.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_5_ZUJ_SPMD_Effect>(actions.GetAction(kSpm1)), nullptr);
  auto* rush = IsKindOf<kxPlAct_SpecialMove_Decorator>(actions.GetAction(kSpm3));
  ASSERT_NE(rush, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_ZUJ_ZovidadRush>(rush->GetInnermost()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_ZUJ_EndZovidad>(actions.GetAction(kSpm19)), nullptr);
  EXPECT_EQ(zuj.m_endZovidadActId, kSpm19);
  std::vector<int32_t> zovidad, withdrawn;
  for (const auto& entry : zuj.GetZovidadCommands()) zovidad.push_back(entry.actionId);
  for (const auto& entry : zuj.GetWithdrawnCommands()) withdrawn.push_back(entry.actionId);
  EXPECT_EQ(zovidad, (std::vector<int32_t>{kSpm10, kSpm3}));
  EXPECT_EQ(withdrawn, (std::vector<int32_t>{kSpm2}));
  // The Zovidad moves' commands wait for Zovidad.
  const std::vector<int32_t> ids = CommandIds(zuj);
  EXPECT_TRUE(Holds(ids, kSpm2));
  EXPECT_FALSE(Holds(ids, kSpm10));
  EXPECT_FALSE(Holds(ids, kSpm3));
  // The factories match whole names only.
  struct Case {
    const char* key;
    bool decorator;
    bool made;
  } const cases[] = {{"5zuj_endZovidadSpm", false, true},
                     {"5zuj_rushZovidadSpm", false, true},
                     {"5zuj_rushZovidad", false, false},
                     {"zovidad", true, true},
                     {"zovidadExecutability", true, true},
                     {"5zuj_effect", true, true},
                     {"5zuj_jump", true, true},
                     {"5zuj_recoverDamage", true, true},
                     {"Zovidad", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made =
        c.decorator ? zuj.CreateSpmDecorator(c.key, nullptr, "x", 6) : zuj.CreateSpecialMove(c.key, "x", 6);
    EXPECT_EQ(made != nullptr, c.made);
    kxDelete(made);
  }
}

// A move under "5zuj_recoverDamage" gives the fighter back, as it begins,
// the damage of the blow it is taking; without a blow it gives nothing.
TEST_F(ZovidadFighter, ARecoveringMoveGivesBackTheDamageOfTheBlowBeingTaken) {
  Start(23);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxPlayerActionManager& manager = zuj.GetActionManager();
  kxPlAct_SpecialMove* move = zuj.CreateSpmDecorator(
      "5zuj_recoverDamage", kxNew<kxPlAct_SpecialMove>(&zuj, &manager, "inner", 6), "recover", 6);
  ASSERT_NE(move, nullptr);
  const float full = zuj.GetLife();
  move->Begin(0, nullptr);
  EXPECT_FLOAT_EQ(zuj.GetLife(), full) << "no blow, nothing given";
  // The blow lands in the frame's damage steps; the move begins later in
  // the same duel frame.
  rosterduel::LandBlowInDamageSteps(h_.Fighter(1), zuj, 40.0f);
  const float hurt = zuj.GetLife();
  ASSERT_LT(hurt, full) << "the blow landed";
  move->Begin(0, nullptr);
  EXPECT_FLOAT_EQ(zuj.GetLife(), full);
  rosterduel::FinishDuelFrame();
  kxDelete(move);
}

TEST_F(ZovidadFighter, StartAndEndExchangeTheBodiesAndRestoreThePlacementsEveryCycle) {
  Start(21);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxStand_5_JUW* juw = zuj.GetJuw();
  ASSERT_NE(juw, nullptr);
  const kxStandOffset saved = juw->standOffsetDefault;
  const kxStandOffset savedNoStand = juw->noStandOffsetDefault;
  kxGameObjDraw* own = zuj.GetModel();
  kxGameObjDraw* standOwn = juw->GetModel();
  for (int32_t cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    const float gauge = zuj.GetGauge();
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(zuj.IsZovidad());
    EXPECT_EQ(zuj.GetModel(), zuj.GetZovidadModel());
    EXPECT_EQ(juw->GetModel(), juw->GetOwnerBodyModel());
    EXPECT_EQ(juw->m_isZovidadBody, 1);
    EXPECT_TRUE(zuj.IsStandOut());
    EXPECT_TRUE(zuj.IsCrisis());
    EXPECT_TRUE(zuj.IsTimeModeKind2());
    EXPECT_FLOAT_EQ(zuj.GetGauge(), std::min(gauge + kxPlayer_5_ZUJ::kZovidadGaugeRefill, zuj.GetGaugeMax()));
    EXPECT_EQ(juw->standOffsetDefault.current.x, kZovidadStandOfsX);
    EXPECT_NE(IsKindOf<kxPlAct_5_ZUJ_ZovidadFrontDash>(zuj.GetActionManager().GetAction(5)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_5_ZUJ_ZovidadBackDash>(zuj.GetActionManager().GetAction(6)), nullptr);
    std::vector<int32_t> ids = CommandIds(zuj);
    EXPECT_TRUE(Holds(ids, kSpm10));
    EXPECT_FALSE(Holds(ids, kSpm2));
    EXPECT_EQ(CommandIds(zuj, true), ids) << "the mirrored list in step";
    zuj.EndZovidad(0, 0);
    EXPECT_FALSE(zuj.IsZovidad());
    EXPECT_EQ(zuj.GetModel(), own);
    EXPECT_EQ(juw->GetModel(), standOwn);
    EXPECT_EQ(juw->m_isZovidadBody, 0);
    EXPECT_EQ(IsKindOf<kxPlAct_5_ZUJ_ZovidadFrontDash>(zuj.GetActionManager().GetAction(5)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_FrontStepDash>(zuj.GetActionManager().GetAction(5)), nullptr);
    ids = CommandIds(zuj);
    EXPECT_FALSE(Holds(ids, kSpm10));
    EXPECT_TRUE(Holds(ids, kSpm2));
    zuj.SetTimeMode(0, 1.0f, nullptr);
  }
  EXPECT_EQ(juw->standOffsetDefault.current.x, saved.current.x);
  EXPECT_EQ(juw->standOffsetDefault.current.y, saved.current.y);
  EXPECT_EQ(juw->standOffsetDefault.current.z, saved.current.z);
  EXPECT_EQ(juw->noStandOffsetDefault.current.x, savedNoStand.current.x);
  EXPECT_EQ(juw->noStandOffsetDefault.currentScale, savedNoStand.currentScale);
}

// The start calls the Stand out only when it is in; the end sends it off
// either way. The Stand's body hit marks a call: it is cleared on the Stand
// out just before the start, which a call would set again.
TEST_F(ZovidadFighter, TheStartCallsTheStandOutOnlyWhenItIsIn) {
  struct Case {
    const char* name;
    bool outBefore;
  } const cases[] = {{"the Stand in", false}, {"the Stand already out", true}};
  uint32_t seed = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_ZUJ& zuj = Zuj();
    kxStand_5_JUW* juw = zuj.GetJuw();
    ASSERT_NE(juw, nullptr);
    if (c.outBefore)
      zuj.StandOnAtOnce(0);
    else
      zuj.StandOffAtOnce(0);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    ASSERT_EQ(zuj.IsStandOut(), c.outBefore);
    juw->bodyHitOn = 0;
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(zuj.IsZovidad());
    EXPECT_TRUE(zuj.IsStandOut());
    EXPECT_EQ(juw->bodyHitOn, c.outBefore ? 0 : 1) << "called out once, and only when in";
    zuj.EndZovidad(0, 0);
    EXPECT_FALSE(zuj.IsStandOut()) << "the end sends the Stand off";
    zuj.ResetStatusForRound();
  }
}

TEST_F(ZovidadFighter, TheEndPutsWithdrawnSuperAttacksInFrontAndTheSuperAttackStartFirst) {
  Start(31);
  kxPlayer_5_ZUJ& zuj = Zuj();
  // A withdrawn super attack (114) besides the data's plain blow.
  kxInputCommand command;
  command.steps.push_back({2, 0});
  command.kind = 5;
  command.window = 10;
  zuj.AddWithdrawnCommand(114, command, 0);
  zuj.StartZovidadFromSuperAttack();
  ASSERT_TRUE(zuj.IsZovidad());
  EXPECT_FALSE(Holds(CommandIds(zuj), 114));
  zuj.EndZovidad(0, 0);
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    const std::vector<int32_t> ids = CommandIds(zuj, mirrored);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], kActGhhaStart);
    EXPECT_EQ(ids[1], kActGhhaStart);
    EXPECT_EQ(ids[2], 114);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kActGhhaStart), 2) << "no third copy of the start";
    EXPECT_EQ(ids.back(), kSpm2) << "a plain move goes back behind";
  }
}

TEST_F(ZovidadFighter, AnEmptyGaugeEndsZovidadOnTheGroundThroughTheEndMove) {
  struct Case {
    const char* name;
    bool unlimited;
    int32_t ground;
    bool ends;
  } const cases[] = {
      {"on the ground", false, kxCharacterBase::kStanding, true},
      {"in the air the request waits", false, kxCharacterBase::kInAir, false},
      {"unlimited, never by the gauge", true, kxCharacterBase::kStanding, false},
  };
  uint32_t seed = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_ZUJ& zuj = Zuj();
    zuj.m_zovidadUnlimited = c.unlimited ? 1 : 0;
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(zuj.IsZovidad());
    EXPECT_EQ(zuj.IsTimeModeKind2(), !c.unlimited) << "the unlimited mode does not drain";
    zuj.SetGauge(0.0f);
    EXPECT_EQ(zuj.m_zovidadEndRequested != 0, !c.unlimited);
    zuj.SetGroundState(c.ground);
    zuj.CtrlComboWeightStep();
    zuj.GetActionManager().ApplyRequest();
    EXPECT_EQ(zuj.GetActionManager().GetCurrentId() == kSpm19, c.ends);
    EXPECT_EQ(zuj.IsZovidad(), !c.ends);
    if (c.ground == kxCharacterBase::kInAir) {
      // Landed, the waiting request plays the end move once.
      zuj.SetGroundState(kxCharacterBase::kStanding);
      zuj.CtrlComboWeightStep();
      zuj.GetActionManager().ApplyRequest();
      EXPECT_EQ(zuj.GetActionManager().GetCurrentId(), kSpm19);
      EXPECT_FALSE(zuj.IsZovidad());
    }
  }
}

TEST_F(ZovidadFighter, BattleSupportSixtyFiveOnSideZeroMakesZovidadUnlimited) {
  struct Case {
    int32_t slot;
    int32_t id;
    bool unlimited;
  } const cases[] = {{0, 65, true}, {2, 65, true}, {3, 65, false}, {0, 64, false}};
  uint32_t seed = 45;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " id " << c.id);
    Start(seed++);
    kxPlayer_5_ZUJ& zuj = Zuj();
    kxDuelSupportItemSlot slots[kxDuelInput::kItemSlots];
    slots[c.slot].id = c.id;
    h_.Duel().GetDuelParam().GetPlayerParam(0)->SetSupportItems(slots);
    zuj.OnRoundBegin();
    EXPECT_EQ(zuj.m_zovidadUnlimited != 0, c.unlimited);
    // Zovidad still starts only through the super attack, and then without
    // the refill or the drain.
    EXPECT_FALSE(zuj.IsZovidad());
    const float gauge = zuj.GetGauge();
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(zuj.IsZovidad());
    EXPECT_EQ(zuj.GetGauge() == gauge, c.unlimited);
    EXPECT_EQ(zuj.IsTimeModeKind2(), !c.unlimited);
  }
}

TEST_F(ZovidadFighter, ALockOrAThrowSuspendsZovidadAndItsEndResumesIt) {
  struct Case {
    const char* name;
    int32_t action;
    bool resetFirst;
  } const cases[] = {
      {"lock", kActDmgLock, false},
      {"throw", kActDmgThrow, false},
      {"lock, the round reset first", kActDmgLock, true},
      {"throw, the round reset first", kActDmgThrow, true},
  };
  uint32_t seed = 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_ZUJ& zuj = Zuj();
    kxStand_5_JUW* juw = zuj.GetJuw();
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(zuj.IsZovidad());
    kxPlayerActionCommand* damage = zuj.GetActionManager().GetAction(c.action);
    ASSERT_NE(damage, nullptr);
    damage->Begin(kPlActNut, nullptr);
    EXPECT_FALSE(zuj.IsZovidad());
    EXPECT_EQ(zuj.m_keepZovidadLook, 1) << "the Zovidad hair on the own body";
    EXPECT_TRUE(zuj.IsZovidadLook());
    EXPECT_EQ(zuj.GetModel(), zuj.GetOwnModel());
    EXPECT_EQ(juw->IsModelVisible(), 0) << "the Stand is hidden";
    EXPECT_TRUE(zuj.IsCrisis()) << "the crisis stays";
    if (c.resetFirst) zuj.ResetStatusForRound();
    damage->End(kPlActNut, nullptr);
    EXPECT_EQ(zuj.IsZovidad(), !c.resetFirst);
    EXPECT_EQ(zuj.m_keepZovidadLook, 0);
    if (!c.resetFirst) {
      EXPECT_EQ(zuj.GetModel(), zuj.GetZovidadModel());
      EXPECT_TRUE(zuj.IsStandOut());
    }
    zuj.ResetStatusForRound();
  }
}

TEST_F(ZovidadFighter, ZovidadRefusesTheStandToggleTheSuperAttackAndTheGhaLevels) {
  Start(61);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxPlayerActionManager& actions = zuj.GetActionManager();
  auto* ghha = IsKindOf<kxPlAct_SpecialMove_Decorator>(actions.GetAction(kActGhhaStart));
  ASSERT_NE(ghha, nullptr);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    if (on) zuj.StartZovidadFromSuperAttack();
    ASSERT_EQ(zuj.IsZovidad(), on);
    EXPECT_EQ(zuj.IsStandCallBlocked(), on);
    EXPECT_EQ(zuj.TurnsStandOffWhenDown(), !on);
    EXPECT_EQ(zuj.WithdrawsStandAfterBlownSpin(0, nullptr), !on);
    auto* start = static_cast<kxPlAct_5_ZUJ_GHHA_Start*>(ghha->GetInnermost());
    if (on) {
      EXPECT_FALSE(start->CanStart(kPlActNut));
    }
    EXPECT_EQ(zuj.IsZovidadLook(), on);
  }
  for (int32_t level : {0, 1, 2}) {
    EXPECT_EQ(zuj.SetGhaDamageLevel(level), 0);
    EXPECT_EQ(zuj.GetGhaDamageLevel(), -1);
  }
  // The gauge cancel costs 25 in Zovidad, a third of the gauge outside.
  auto* cancel = static_cast<kxPlAct_5_ZUJ_GaugeCancel*>(actions.GetAction(kActGaugeCancel));
  ASSERT_NE(IsKindOf<kxPlAct_5_ZUJ_GaugeCancel>(cancel), nullptr);
  EXPECT_FLOAT_EQ(cancel->GetGaugeCost(), 25.0f);
  zuj.EndZovidad(0, 0);
  cancel->Begin(kPlActNut, nullptr);
  EXPECT_FLOAT_EQ(cancel->GetGaugeCost(), zuj.GetGaugeMax() / 3.0f);
}

// The super attack's clone (the model's third part) shows the hair of the
// look the fighter has when the clone starts or is reset.
TEST_F(ZovidadFighter, TheSuperAttackCloneWearsTheHairOfTheCurrentLook) {
  Start(63);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxGameObjDraw* model = zuj.GetModel();
  ASSERT_NE(model, nullptr);
  const int32_t playing = zuj.GetCurrentAnmId();
  model->SetupSubObjects(kZovidadFighterId, 0);
  kxGameObjAttachDesc* desc = model->GetAttachDesc(2);
  ASSERT_NE(desc, nullptr);
  desc->Reset();
  model->CreateAttach(2, desc, zuj.GetAnmData(playing, 0), model->modelCode.c_str(), kZovidadFighterId, nullptr, 0);
  kxGameObjAttachDraw* clone = model->GetAttach(2);
  ASSERT_NE(clone, nullptr);
  const std::string code = GetCharaModelCode(kZovidadFighterId, 0);
  // The hidden flag of each hair model of the clone by name (1 hidden).
  auto hidden = [&](const std::string& part) {
    int32_t found = 0, shown = 0;
    zokxVector<zokxClump*> clumps;
    const uint32_t n = clone->GetPlayer().FindClumps(nullptr, &clumps, true);
    for (uint32_t i = 0; i < n; ++i) {
      if (clumps[i] == nullptr) continue;
      clumps[i]->ForEachModel([&](zokxModel* m) {
        if (!kxObjectNames::EndsWith(kxObjectNames::InstanceName(m), part.c_str())) return;
        ++found;
        if ((m->flags & zokxModel::kHidden) == 0) ++shown;
      });
    }
    return found == 0 ? -1 : (shown == 0 ? 1 : 0);
  };
  struct Step {
    const char* what;
    bool zovidad;
    bool reset;
  };
  for (const Step& step :
       {Step{"own look, the clone starts", false, false}, Step{"Zovidad, the clone starts", true, false},
        Step{"Zovidad, the clone is reset", true, true}, Step{"own look, the clone is reset", false, true}}) {
    SCOPED_TRACE(step.what);
    // The Zovidad look on the fighter's own body, as a lock in Zovidad
    // keeps it.
    zuj.m_keepZovidadLook = step.zovidad ? 1 : 0;
    ASSERT_EQ(zuj.IsZovidadLook(), step.zovidad);
    if (step.reset)
      zuj.ResetClone();
    else
      zuj.StartCloneAnm(playing);
    const std::string zovidadHair = code + "t0 hair1", ownHair = code + "t0 hair2";
    for (const std::string& face : {std::string(), std::string("_f")}) {
      EXPECT_EQ(hidden(zovidadHair + face), step.zovidad ? 0 : 1) << zovidadHair + face;
      EXPECT_EQ(hidden(ownHair + face), step.zovidad ? 1 : 0) << ownHair + face;
    }
  }
  zuj.OnCloneAnm(nullptr);
}

// A countered hit's counter value, times the default rate 3.0, goes into
// every later record of the counter shape and into no other record.
TEST_F(ZovidadFighter, ACounteredHitsValueGoesIntoTheCounterShapesLaterRecords) {
  Start(65);
  kxPlayer_5_ZUJ& zuj = Zuj();
  float rate = 0.0f;
  ASSERT_FALSE(zuj.GetConstParam().Find("zibuCounterRate", rate)) << "the data leaves the rate to its default";
  kxDamageSpec spec;
  struct Case {
    float received;
    int32_t sourceKind;
    float carried;
  } const cases[] = {{2.0f, kxPlayer_5_ZUJ::kCounterShapeKind, 6.0f},
                     {2.0f, 0, 0.0f},
                     {-0.5f, kxPlayer_5_ZUJ::kCounterShapeKind, -1.5f},
                     {0.0f, kxPlayer_5_ZUJ::kCounterShapeKind, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.received << " kind " << c.sourceKind);
    kxDamageInfo countered;
    countered.hitResult = 9;
    countered.counterValue = c.received;
    zuj.ApplyCounteredResult(countered);
    EXPECT_FLOAT_EQ(zuj.m_counterValue, c.received * kxPlayer_5_ZUJ::kDefaultCounterRate);
    for (int32_t later = 0; later < 2; ++later) {
      kxDamageInfo record;
      zuj.BuildAttackRecord(&record, spec, c.sourceKind, "counter", &h_.Fighter(1));
      EXPECT_FLOAT_EQ(record.counterValue, c.carried);
    }
  }
}

// The slow watch: side 1's health mark (condition 31) ending while the
// opponent stayed slowed and neither the fighter nor its Stand attacked
// tells the waiting staged event; an attack of either in between does not.
TEST_F(ZovidadFighter, TheSlowWatchTellsTheStagedEventWhenNoAttackCameDuringTheSlow) {
  Start(67);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxStand_5_JUW* juw = zuj.GetJuw();
  ASSERT_NE(juw, nullptr);
  ASSERT_EQ(zuj.GetSide(), 0);
  kxHealthManager& enemyHealth = *h_.Fighter(1).GetHealthManager();
  kxHealthRequest slow;
  slow.Fill(kxPlayer_5_ZUJ::kSlowCondition, {6000.0f, 0.5f, 1.0f, 0.0f, 0.0f});
  // The condition classes, as a loaded battle has them.
  const bool ownFactory = kxHealthFactory::Get() == nullptr;
  if (ownFactory) kxRegisterHealthConditions(*kxHealthFactory::Create());
  enemyHealth.Add(slow);
  enemyHealth.Update();
  ASSERT_TRUE(enemyHealth.IsConditionActive(kxPlayer_5_ZUJ::kSlowCondition));
  auto health = [](const char* name, int32_t side, int32_t condition) {
    kxEventRecord event{};
    event.nameHash = kxEventNameHash(name);
    event.argCount = 2;
    event.args[0].value = static_cast<float>(side);
    event.args[1].value = static_cast<float>(condition);
    return event;
  };
  enum Attack { kNone, kFighter, kStand };
  struct Case {
    const char* what;
    Attack attack;
    int32_t side;
    int32_t condition;
    bool told;
  } const cases[] = {{"no attack", kNone, 1, 31, true},
                     {"the fighter attacks", kFighter, 1, 31, false},
                     {"the Stand attacks", kStand, 1, 31, false},
                     {"side 0's mark", kNone, 0, 31, false},
                     {"another condition", kNone, 1, 30, false}};
  kxDuelJudge& judge = h_.Duel().GetJudge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h_.Duel().SetupJudge();
    judge.goalCount = 0;
    kxDuelJudge::ScmWait wait;
    wait.id = 219;
    wait.name = kxPlayer_5_ZUJ::kSlowNotAttackedScm;
    judge.AddGoal(wait);
    judge.BeginRound();
    judge.SetActive();
    ASSERT_TRUE(judge.IsGoalPending(0));
    const kxEventRecord begin = health("BeginHealth", c.side, c.condition);
    zuj.OnEvent(&begin);
    if (c.attack == kFighter) zuj.NotifyMotionEvent(kxPlayer_5_ZUJ::kAttackMotionEvent, 0);
    if (c.attack == kStand) juw->NotifyMotionEvent(kxPlayer_5_ZUJ::kAttackMotionEvent, 0);
    // Other motion events leave the watch.
    zuj.NotifyMotionEvent(4, 0);
    juw->NotifyMotionEvent(4, 0);
    const kxEventRecord end = health("EndHealth", c.side, c.condition);
    zuj.OnEvent(&end);
    EXPECT_EQ(judge.IsGoalPending(0), !c.told);
    if (c.side == 1 && c.condition == 31) {
      EXPECT_EQ(zuj.m_slowWatch, 1) << "the mark's end opens the next watch";
      EXPECT_EQ(juw->m_slowWatch, 1);
    }
  }
  judge.goalCount = 0;
  enemyHealth.ClearAll();
  if (ownFactory) kxHealthFactory::Destroy();
}

// The watch's half of every frame: while the opponent is slowed and a
// staged goal waits, a blow whose event comes up in the fighter's motion
// closes the watch, so that the mark's end tells nothing; standing still
// keeps it open, and without the slow or the goal the blow leaves it.
TEST_F(ZovidadFighter, ABlowComingUpInItsMotionDuringTheSlowClosesTheWatch) {
  struct Case {
    const char* what;
    bool slow;
    bool goal;
    bool blow;
    bool closed;
  } const cases[] = {
      {"standing still", true, true, false, false},
      {"a light blow", true, true, true, true},
      {"a light blow, nobody slowed", false, true, true, false},
      {"a light blow, no staged goal", true, false, true, false},
  };
  const bool ownFactory = kxHealthFactory::Get() == nullptr;
  if (ownFactory) kxRegisterHealthConditions(*kxHealthFactory::Create());
  uint32_t seed = 171;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++);
    kxPlayer_5_ZUJ& zuj = Zuj();
    kxStand_5_JUW* juw = zuj.GetJuw();
    ASSERT_NE(juw, nullptr);
    kxHealthManager& enemyHealth = *h_.Fighter(1).GetHealthManager();
    if (c.slow) {
      kxHealthRequest slow;
      slow.Fill(kxPlayer_5_ZUJ::kSlowCondition, {6000.0f, 0.5f, 1.0f, 0.0f, 0.0f});
      enemyHealth.Add(slow);
      enemyHealth.Update();
      ASSERT_TRUE(enemyHealth.IsConditionActive(kxPlayer_5_ZUJ::kSlowCondition));
    }
    kxDuelJudge& judge = h_.Duel().GetJudge();
    h_.Duel().SetupJudge();
    judge.goalCount = 0;
    if (c.goal) {
      kxDuelJudge::ScmWait wait;
      wait.id = 219;
      wait.name = kxPlayer_5_ZUJ::kSlowNotAttackedScm;
      judge.AddGoal(wait);
    }
    judge.BeginRound();
    judge.SetActive();
    auto health = [&](const char* name) {
      kxEventRecord event{};
      event.nameHash = kxEventNameHash(name);
      event.argCount = 2;
      event.args[0].value = 1.0f;
      event.args[1].value = static_cast<float>(kxPlayer_5_ZUJ::kHealthMarkCondition);
      zuj.OnEvent(&event);
    };
    // Past the first frames of the Stand's idle loop (its frame-0 event is
    // due there too), the mark begins and opens the watch.
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    if (c.goal) health("BeginHealth");
    ASSERT_EQ(zuj.m_slowWatch, 1);
    ASSERT_EQ(juw->m_slowWatch, 1);
    if (c.blow) {
      const uint32_t light = zuj.GetInput().GetButtonMask(5);
      const int32_t now = h_.Pads().GetFrame();
      h_.Pads().SetFrames(0, MakePadFrames({{now + 1, light, {}}, {now + 3, 0, {}}}, 4));
    }
    bool attacked = false;
    for (int32_t i = 0; i < 10; ++i) {
      h_.Step();
      attacked = attacked || zuj.GetActionManager().GetCurrentId() != kPlActNut;
    }
    EXPECT_EQ(attacked, c.blow);
    EXPECT_EQ(zuj.m_slowWatch == 0, c.closed);
    if (c.goal) {
      health("EndHealth");
      EXPECT_EQ(judge.IsGoalPending(0), c.closed) << "the mark's end tells the goal only of an open watch";
    }
    judge.goalCount = 0;
    enemyHealth.ClearAll();
  }
  if (ownFactory) kxHealthFactory::Destroy();
}

// The stage's sleep fells the fighter (the dead-like fall 154): in
// Zovidad the fighter vanishes without ending it and shows again when the
// gimmick ends; outside it stays in sight.
TEST_F(ZovidadFighter, TheStagesSleepHidesTheFighterInZovidadUntilTheGimmickEnds) {
  Start(69);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxEventRecord end{};
  end.nameHash = kxEventNameHash("EndGimmickZovidad");
  for (bool zovidad : {false, true}) {
    SCOPED_TRACE(zovidad);
    if (zovidad) zuj.StartZovidadFromSuperAttack();
    ASSERT_EQ(zuj.IsZovidad(), zovidad);
    ASSERT_EQ(zuj.GetModel()->visible, 1);
    zuj.ForceDeadDown();
    zuj.GetActionManager().ApplyRequest();
    EXPECT_EQ(zuj.GetActionManager().GetCurrentId(), 154);
    EXPECT_EQ(zuj.IsZovidad(), zovidad) << "the sleep ends no Zovidad";
    EXPECT_EQ(zuj.GetModel()->visible, zovidad ? 0 : 1);
    zuj.OnEvent(&end);
    EXPECT_EQ(zuj.GetModel()->visible, 1);
  }
  zuj.ResetStatusForRound();
}

TEST_F(ZovidadFighter, TheExecutabilityDecoratorOffersAMoveByTheMode) {
  Start(71);
  kxPlayer_5_ZUJ& zuj = Zuj();
  struct Case {
    int32_t execType;
    bool inZovidad;
    bool outside;
  } const cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.execType);
    kxPlAct_5_ZUJ_SPMD_ZovidadExecutability gate(nullptr, &zuj, &zuj.GetActionManager(), "gate", 6);
    gate.execType = c.execType;
    // A plain decorator answers what the mode does not decide.
    kxPlAct_SpecialMove_Decorator plain(nullptr, &zuj, &zuj.GetActionManager(), "plain", 6);
    ASSERT_TRUE(plain.IsExecutable(0));
    EXPECT_EQ(gate.IsExecutable(0), c.outside);
    zuj.StartZovidadFromSuperAttack();
    ASSERT_TRUE(plain.IsExecutable(0));
    EXPECT_EQ(gate.IsExecutable(0), c.inZovidad);
    zuj.ResetStatusForRound();
  }
  kxPlAct_5_ZUJ_SPMD_ZovidadExecutability orphan(nullptr, &h_.Fighter(1), &h_.Fighter(1).GetActionManager(), "x", 6);
  orphan.execType = 2;
  EXPECT_FALSE(orphan.IsExecutable(0)) << "another fighter's move is refused";
}

TEST_F(ZovidadFighter, TheForceEffectPlaysFromItsStartTimeAndStopsOnceAtItsEnd) {
  Start(81);
  kxPlayer_5_ZUJ& zuj = Zuj();
  auto* force = IsKindOf<kxPlAct_5_ZUJ_SPMD_Effect>(zuj.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(force, nullptr);
  ASSERT_EQ(force->effects.size(), 1u);
  // The harness leaves the effects unbound; the battle binds them with the
  // body.
  if (!zuj.GetEffects()->IsBound()) zuj.GetEffects()->Bind(&zuj, zuj.GetModel());
  ASSERT_TRUE(zuj.GetEffects()->IsBound());
  const kxPlAct_5_ZUJ_SPMD_Effect::EffectEntry& e = force->effects.begin()->second;
  EXPECT_EQ(force->effects.begin()->first, "Force");
  EXPECT_EQ(e.startTime, kZovidadForceStart);
  EXPECT_EQ(e.endTime, kZovidadForceEnd);
  EXPECT_EQ(e.attachCoord, "r hand");
  // The move's frames one after another: nothing before the start, the
  // effect from it on, stopped once at the end and not started again.
  struct Step {
    float t;
    int32_t started, finished;
  } const steps[] = {{0.0f, 0, 0},  {kZovidadForceStart - 0.5f, 0, 0}, {kZovidadForceStart, 1, 0},
                     {10.0f, 1, 0}, {kZovidadForceEnd, 1, 1},          {kZovidadForceEnd + 5.0f, 1, 1}};
  int32_t handle = -1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.t);
    force->StepEffects(step.t);
    EXPECT_EQ(e.started, step.started);
    EXPECT_EQ(e.finished, step.finished);
    if (step.started != 0 && step.finished == 0) {
      EXPECT_NE(e.handle, -1);
      if (handle == -1) handle = e.handle;
      EXPECT_EQ(e.handle, handle) << "one effect for the whole span";
    }
    if (step.finished != 0) {
      EXPECT_EQ(e.handle, -1);
    }
  }
  // The move's end resets the entry: the next use plays it again; a move
  // that ends before the start time played nothing.
  force->End(kPlActNut, nullptr);
  EXPECT_EQ(e.started, 0);
  EXPECT_EQ(e.finished, 0);
  force->StepEffects(kZovidadForceStart - 1.0f);
  force->End(kPlActNut, nullptr);
  EXPECT_EQ(e.started, 0);
  force->StepEffects(kZovidadForceStart);
  EXPECT_EQ(e.started, 1);
}

TEST_F(ZovidadFighter, TheForceBlowFromItsCommandEndsBackInTheStance) {
  Start(85);
  kxPlayer_5_ZUJ& zuj = Zuj();
  const uint32_t light = zuj.GetInput().GetButtonMask(5);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadRight, {}},
                                        {4, kPadRight, {}},
                                        {5, kPadRight | light, {}},
                                        {9, 0, {}}},
                                       40));
  bool began = false, ended = false;
  for (int32_t i = 0; i < 300 && !ended; ++i) {
    h_.Step();
    const int32_t id = zuj.GetActionManager().GetCurrentId();
    began = began || id == kSpm1;
    ended = began && id != kSpm1;
  }
  EXPECT_TRUE(began) << "the command starts the force blow";
  EXPECT_TRUE(ended) << "and the blow ends";
}

// The leader's cinematic ends without the finish pose: at the animation's
// end the fighter stands or falls, and leaving the cinematic releases the
// opponent and starts Zovidad.
TEST_F(ZovidadFighter, TheLeadersCinematicEndsIntoZovidadWithoutTheFinishPose) {
  Start(87);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxPlayerActionManager& actions = zuj.GetActionManager();
  auto* leader = dynamic_cast<kxPlAct_5_ZUJ_GHHA_Leader*>(actions.GetAction(kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  // The cinematic plays the force blow's animation, which ends.
  ASSERT_TRUE(actions.RequestAction(kSpm1, 0));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), kSpm1);
  leader->demoAnmId = zuj.GetCurrentAnmId();
  ASSERT_TRUE(actions.RequestAction(kActGhhaLeader, 0));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), kActGhhaLeader);
  ASSERT_TRUE(leader->ChangeState(kxPlAct_GHHA_Leader::kStateDemo));
  bool finishPose = false, left = false;
  for (int32_t i = 0; i < 900 && !left; ++i) {
    h_.Step();
    if (actions.GetCurrentId() != kActGhhaLeader) {
      left = true;
      break;
    }
    finishPose = finishPose || leader->GetCurrentStateName() == kxActStateEnd;
  }
  ASSERT_TRUE(left) << "the leader ends with its animation";
  EXPECT_FALSE(finishPose);
  EXPECT_TRUE(zuj.IsZovidad()) << "leaving the cinematic starts Zovidad";
  EXPECT_EQ(zuj.m_zovidadEndRequested, 0);
  EXPECT_TRUE(zuj.IsStandOut());
  EXPECT_EQ(zuj.GetModel(), zuj.GetZovidadModel());
}

// Without the Zovidad body in the data the fighter has no second body and
// fights on in its own: its moves from their commands, and a super attack
// whose cinematic ends without Zovidad, the Stand keeping its own body.
TEST_F(ZovidadFighter, WithoutTheZovidadBodyTheFighterFightsInItsOwn) {
  zokxTgbinDocManager::Get().Release("data/spc/5vaz01bod1.tgbin");
  ASSERT_EQ(kxGetLoadedDocument("data/spc/5vaz01bod1.tgbin"), nullptr);
  Start(89);
  kxPlayer_5_ZUJ& zuj = Zuj();
  kxStand_5_JUW* juw = zuj.GetJuw();
  ASSERT_NE(juw, nullptr);
  EXPECT_EQ(zuj.GetZovidadModel(), nullptr);
  kxGameObjDraw* own = zuj.GetModel();
  ASSERT_NE(own, nullptr);
  kxGameObjDraw* standOwn = juw->GetModel();
  // The force blow from its command.
  const uint32_t light = zuj.GetInput().GetButtonMask(5);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadRight, {}},
                                        {4, kPadRight, {}},
                                        {5, kPadRight | light, {}},
                                        {9, 0, {}}},
                                       40));
  bool began = false, ended = false;
  for (int32_t i = 0; i < 300 && !ended; ++i) {
    h_.Step();
    const int32_t id = zuj.GetActionManager().GetCurrentId();
    began = began || id == kSpm1;
    ended = began && id != kSpm1;
  }
  EXPECT_TRUE(began) << "the command starts the force blow";
  EXPECT_TRUE(ended) << "and the blow ends";
  // The super attack's cinematic ends and leaves the fighter as it was.
  kxPlayerActionManager& actions = zuj.GetActionManager();
  auto* leader = dynamic_cast<kxPlAct_5_ZUJ_GHHA_Leader*>(actions.GetAction(kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  ASSERT_TRUE(actions.RequestAction(kSpm1, 0));
  actions.ApplyRequest();
  leader->demoAnmId = zuj.GetCurrentAnmId();
  const float gauge = zuj.GetGauge();
  ASSERT_TRUE(actions.RequestAction(kActGhhaLeader, 0));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), kActGhhaLeader);
  ASSERT_TRUE(leader->ChangeState(kxPlAct_GHHA_Leader::kStateDemo));
  bool left = false;
  for (int32_t i = 0; i < 900 && !left; ++i) {
    h_.Step();
    left = actions.GetCurrentId() != kActGhhaLeader;
  }
  ASSERT_TRUE(left) << "the leader ends with its animation";
  EXPECT_FALSE(zuj.IsZovidad());
  EXPECT_FALSE(zuj.IsTimeModeKind2()) << "no timed gauge";
  EXPECT_FLOAT_EQ(zuj.GetGauge(), gauge) << "no refill";
  EXPECT_EQ(zuj.GetModel(), own);
  EXPECT_EQ(juw->GetModel(), standOwn);
  EXPECT_EQ(juw->m_isZovidadBody, 0);
  // And it goes on fighting: the force blow again, towards the opponent
  // the cinematic carried across.
  for (int32_t i = 0; i < 60 && actions.GetCurrentId() != kPlActNut; ++i) h_.Step();
  const uint32_t ahead = h_.Fighter(1).GetPositionRef().x > zuj.GetPositionRef().x ? kPadRight : kPadLeft;
  const int32_t now = h_.Pads().GetFrame();
  h_.Pads().SetFrames(0, MakePadFrames({{now + 2, kPadDown, {}},
                                        {now + 3, kPadDown | ahead, {}},
                                        {now + 4, ahead, {}},
                                        {now + 5, ahead | light, {}},
                                        {now + 9, 0, {}}},
                                       40));
  began = false;
  for (int32_t i = 0; i < 60 && !began; ++i) {
    h_.Step();
    began = zuj.GetActionManager().GetCurrentId() == kSpm1;
  }
  EXPECT_TRUE(began) << "the force blow after the super attack";
}

TEST(ZovidadMatchup, TheSuperAttackMotionsFollowTheOpponent) {
  struct Case {
    int32_t opponent;
    const char* file;
  } const cases[] = {{17, "data/spc/5zuj01mot1_hha_1qev01.tgbin"},
                     {12, "data/spc/5zuj01mot1_hha_3yek01.tgbin"},
                     {43, "data/spc/5zuj01mot1_hha_6wek01.tgbin"},
                     {1, "data/spc/5zuj01mot1_hha.tgbin"},
                     {18, "data/spc/5zuj01mot1_hha.tgbin"}};
  for (const Case& c : cases) EXPECT_STREQ(kxPlayer_5_ZUJ::MatchupMotionFile(c.opponent), c.file) << c.opponent;
}

TEST(ZovidadSubModel, AMissingBodyMakesNoModelAndAHeldOneIsKept) {
  kxGameObjDraw* model = nullptr;
  EXPECT_EQ(CreateSubModel(&model, "9nob01", 21, 0, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(model, nullptr);
  kxGameObjDraw held;
  kxGameObjDraw* out = &held;
  EXPECT_EQ(CreateSubModel(&out, "9nob01", 21, 0, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(out, &held);
}

// One scripted duel: Zovidad started, the force blow, the Zovidad blow, a
// blow taken, the gauge emptied; the checksum after every frame.
std::vector<uint32_t> RunZovidadDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* ended) {
  StartFacingDuel(h, kZovidadFighterId, kStandIn, seed, threaded);
  auto& zuj = static_cast<kxPlayer_5_ZUJ&>(h.Fighter(0));
  const uint32_t light = zuj.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(
      0,
      MakePadFrames(
          {{2, kPadDown, {}}, {3, kPadDown | kPadLeft, {}}, {4, kPadLeft, {}}, {5, kPadLeft | light, {}}, {9, 0, {}}},
          40));
  zuj.StartZovidadFromSuperAttack();
  std::vector<uint32_t> sums;
  DuelHarness::ScriptedAttack blow;
  for (int32_t i = 0; i < 400; ++i) {
    if (i == 100) h.ScriptAttack(1, blow);
    if (i == 200) zuj.SetGauge(0.0f);
    h.Step();
    sums.push_back(h.Checksum());
    if (i > 200 && !zuj.IsZovidad()) *ended = true;
  }
  return sums;
}

TEST(ZovidadFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = ZovidadFighterData();
  DuelHarness h(60, &data);
  bool ended = false;
  const std::vector<uint32_t> inlined = RunZovidadDuel(h, 91, false, &ended);
  const std::vector<uint32_t> threaded = RunZovidadDuel(h, 91, true, &ended);
  const std::vector<uint32_t> again = RunZovidadDuel(h, 91, false, &ended);
  EXPECT_TRUE(ended) << "the emptied gauge ended Zovidad";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace zujfighter
