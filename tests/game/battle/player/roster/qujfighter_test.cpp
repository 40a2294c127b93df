// The weapon fighter of id 99 as the battle makes it: through its
// character-factory slot from its generated files (body with its part sets,
// motion rows with their motion commands, constants, special moves), facing
// the stand-in on the duel harness's floor. Its style action, UV gauge,
// decorated moves and self damage driven by pad scripts through the action
// and damage paths, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_ghha_s.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_supportentry.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kQujId = 99;
constexpr int32_t kQujStandIn = 2;
constexpr int32_t kQujStyle = 112;
// Special moves 1 to 4 are actions 67 to 70.
constexpr int32_t kQujGunBlow = 67, kQujCharge = 68, kQujSelfDamage = 69;
constexpr int32_t kQujStyleButton = 9, kQujLight = 5, kQujMedium = 6, kQujHeavy = 7;
constexpr uint32_t kQujSupportBlockBit = kxPlayer_A_AAA::kSupportBlockBit;

DuelFighterData QujData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQujId};
  data.standInId = kQujStandIn;
  return data;
}

using rosterduel::HealthConditions;

void StartQujDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t support0 = 0) {
  h.SetSides(kQujId, kQujStandIn);
  h.Start(seed, threaded, 0, support0);
  rosterduel::FaceEachOther(h);
}

// A motion command as its motion event hands it over.
kxMotionEventRecord QujCommand(const char* name, int32_t value = 0) {
  kxMotionEventRecord e{};
  std::snprintf(e.text, sizeof e.text, "%s", name);
  e.a0 = value;
  return e;
}

std::string QujPart(const char* suffix) { return std::string("2quj01t0 ") + suffix; }

class QujFighter : public ::testing::Test {
 protected:
  QujFighter() : data_(QujData()), h_(60, &data_) {}
  kxPlayer_A_AAA& Quj() { return static_cast<kxPlayer_A_AAA&>(h_.Fighter(0)); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Quj().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Quj().GetInput().GetButtonMask(kind); }
  // Plays `rows` from the next logic frame on (frames relative to it).
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  // A special move's motion: three directions then the button.
  void PlayMove(uint32_t d1, uint32_t d2, uint32_t d3, int32_t button) {
    Play({{0, d1, {}}, {1, d2, {}}, {2, d3, {}}, {3, d3 | Button(button), {}}, {5, 0, {}}});
  }
  void PressStyle() { Play({{0, Button(kQujStyleButton), {}}, {2, 0, {}}}); }
  // Steps until the current action is `id`; false after `frames`.
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 200) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Quj().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  bool Visible(const std::string& part) { return Quj().IsModelPartVisible(part.c_str(), nullptr); }
  // Into UV mode through the style action, standing again.
  void EnterUvMode() {
    PressStyle();
    ASSERT_TRUE(StepUntilAction(kQujStyle));
    ASSERT_TRUE(StepUntilFree());
    ASSERT_EQ(Quj().weaponMode, 1);
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

// ---- Parts

TEST_F(QujFighter, PartListsFollowTheCostumeAndTheHandModelStays) {
  struct Case {
    int32_t costume;
    const char* body;
    const char* door;
  };
  for (const Case& c : {Case{0, "2quj01t0 body", "2quj02t0 door 01"}, Case{1, "2quj11t0 body", "2quj12t0 door 01"}}) {
    SCOPED_TRACE(c.costume);
    h_.SetCostumes(c.costume, 0);
    StartQujDuel(h_, 10, false);
    kxPlayer_A_AAA& q = Quj();
    EXPECT_STREQ(q.GetTypeInfo()->name, "kxPlayer_A_AAA");
    ASSERT_EQ(q.machineGunShowParts.size(), 1u);
    EXPECT_STREQ(q.machineGunShowParts[0].c_str(), c.body);
    ASSERT_EQ(q.machineGunHideParts.size(), 4u);
    EXPECT_STREQ(q.machineGunHideParts[2].c_str(), c.door);
    ASSERT_EQ(q.uvHideParts.size(), 4u);
    EXPECT_STREQ(q.uvHideParts[0].c_str(), c.body);
    // The gun state leaves the first door alone.
    for (const zokxString& part : q.gunHideParts) EXPECT_STRNE(part.c_str(), c.door);
    for (const zokxString& part : q.gunShowParts) EXPECT_STRNE(part.c_str(), c.door);
    EXPECT_STREQ(kxPlayer_A_AAA::kHandModel, "2quj01hand01");
    // The costume's body shows its machine-gun set once a round resets it,
    // and the hand model swaps in under the one name.
    ASSERT_NE(q.GetModel(), nullptr);
    q.ResetMoveState();
    EXPECT_TRUE(q.IsModelPartVisible(c.body, nullptr));
    EXPECT_FALSE(q.IsModelPartVisible(c.door, nullptr));
    const kxMotionEventRecord off = QujCommand("HAND_DISP_OFF");
    q.ExecMotionCommand(&off, nullptr);
    EXPECT_TRUE(q.IsModelPartVisible(kxPlayer_A_AAA::kHandModel, nullptr));
  }
}

// The gun blow takes the gun out on its second frame and puts it away on
// its eighteenth. A mode switch with the gun out changes nothing visible;
// the first door keeps what it showed.
TEST_F(QujFighter, TheGunHoldsItsPartsUntilItIsPutAway) {
  StartQujDuel(h_, 11, false);
  kxPlayer_A_AAA& q = Quj();
  ASSERT_NE(q.GetModel(), nullptr);
  // As the battle scene resets a fighter at a round's start.
  q.ResetMoveState();
  struct Seen {
    bool body, uvl, mcg, door1;
  };
  auto seen = [&]() {
    return Seen{Visible(QujPart("body")), Visible(QujPart("uvl body")), Visible(QujPart("mcg body")),
                Visible("2quj02t0 door 01")};
  };
  Seen s = seen();
  EXPECT_TRUE(s.body);
  EXPECT_FALSE(s.uvl || s.mcg || s.door1) << "machine-gun set";
  PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, kQujLight);
  ASSERT_TRUE(StepUntilAction(kQujGunBlow));
  for (int32_t i = 0; i < 30 && q.gunOut == 0; ++i) h_.Step();
  ASSERT_EQ(q.gunOut, 1);
  s = seen();
  EXPECT_TRUE(s.body && s.mcg) << "gun set";
  EXPECT_FALSE(s.uvl);
  EXPECT_FALSE(s.door1) << "as before the gun came out";
  ASSERT_TRUE(q.ShowModelPart("2quj02t0 door 01", nullptr));
  q.SetWeaponMode(1);
  s = seen();
  EXPECT_TRUE(s.body && s.mcg && s.door1) << "nothing visible changes with the gun out";
  EXPECT_FALSE(s.uvl);
  for (int32_t i = 0; i < 60 && q.gunOut != 0; ++i) h_.Step();
  ASSERT_EQ(q.gunOut, 0);
  s = seen();
  EXPECT_TRUE(s.uvl) << "UV set once the gun is away";
  EXPECT_FALSE(s.body || s.mcg || s.door1);
}

// The style animations and the round's entrances and wins draw their own
// parts; the super attack's strike does not.
TEST_F(QujFighter, OwnPartAnimationsAreLeftAlone) {
  StartQujDuel(h_, 12, false);
  kxPlayer_A_AAA& q = Quj();
  ASSERT_NE(q.GetModel(), nullptr);
  struct Case {
    const char* anm;
    bool applied;
  };
  for (const Case& c :
       {Case{"PL_ANM_STY_S_IN", false}, Case{"PL_ANM_STY_S_OUT", false}, Case{"PL_ANM_DEM_START_01", false},
        Case{"PL_ANM_DEM_WIN_02_LP", false}, Case{"PL_ANM_GHA_01_STR", true}, Case{"PL_ANM_BAS_NUT", true}}) {
    SCOPED_TRACE(c.anm);
    q.GetModel()->anmId = kxGetAnimationIdOfName(c.anm);
    ASSERT_GT(q.GetModel()->anmId, 0);
    q.HideModelPart(QujPart("body").c_str(), nullptr);
    q.UpdateBookPages(0);
    EXPECT_EQ(Visible(QujPart("body")), c.applied);
  }
}

TEST_F(QujFighter, TheHandCommandsSwapTheRightHand) {
  StartQujDuel(h_, 13, false);
  kxPlayer_A_AAA& q = Quj();
  struct Case {
    const char* command;
    bool own;
  };
  for (const Case& c : {Case{"HAND_DISP_OFF", false}, Case{"HAND_DISP_ON", true}}) {
    SCOPED_TRACE(c.command);
    const kxMotionEventRecord e = QujCommand(c.command);
    q.ExecMotionCommand(&e, nullptr);
    EXPECT_EQ(Visible(QujPart("hand r")), c.own);
    EXPECT_EQ(Visible(QujPart("hand r_f")), c.own);
    EXPECT_EQ(Visible("2quj01hand01"), !c.own);
  }
}

// ---- The UV gauge

// At 60 frames per second the gauge moves on even frames: 0.3 a step fills
// 0 to 100 in 334 steps, -0.5 drains 100 in 200. The empty gauge forces the
// style action (kind 15) back to machine-gun mode.
TEST_F(QujFighter, GaugeFillsInElevenSecondsAndDrainsInSixAndTwoThirds) {
  StartQujDuel(h_, 14, false);
  kxPlayer_A_AAA& q = Quj();
  EXPECT_FLOAT_EQ(q.GetUvGauge(), 25.0f);
  q.uvGauge.SetClamped(0.0f);
  int32_t frames = 0;
  while (q.GetUvGauge() < 100.0f && frames < 2000) {
    h_.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 668, 2) << "about 11.1 s";
  EnterUvMode();
  q.uvGauge.SetClamped(100.0f);
  frames = 0;
  while (q.GetUvGauge() > 0.0f && frames < 2000) {
    h_.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 400, 2) << "about 6.7 s";
  ASSERT_TRUE(StepUntilAction(kQujStyle, 4));
  EXPECT_EQ(Quj().GetActionManager().GetCurrent().kind, kxPlayer_A_AAA::kForcedStyleKind);
  EXPECT_EQ(q.weaponMode, 0);
  EXPECT_EQ(q.GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_STY_S_OUT"));
}

// The gauge stands still in hit stop, in the style action and while a
// battle direction runs.
TEST_F(QujFighter, GaugeHoldsInHitStopStyleAndDirections) {
  struct Case {
    const char* what;
    int32_t kind;  // 0 hit stop, 1 style action, 2 direction
  };
  uint32_t seed = 15;
  for (const Case& c : {Case{"hit stop", 0}, Case{"style action", 1}, Case{"direction", 2}}) {
    SCOPED_TRACE(c.what);
    StartQujDuel(h_, seed++, false);
    kxPlayer_A_AAA& q = Quj();
    q.uvGauge.SetClamped(50.0f);
    if (c.kind == 0) {
      h_.Duel().GetTimerManager().RequestStopA(30, true);
      for (int32_t i = 0; i < 4 && !q.IsInHitStop(); ++i) h_.Step();
      ASSERT_TRUE(q.IsInHitStop());
    } else if (c.kind == 1) {
      PressStyle();
      ASSERT_TRUE(StepUntilAction(kQujStyle));
    } else {
      kxBattleDirectionManager::Create();
      kxBattleDirectionManager::BeginDirection(1, 4);
      ASSERT_TRUE(kxBattleDirectionManager::IsDirecting(-1));
    }
    const float before = q.GetUvGauge();
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_EQ(q.GetUvGauge(), before);
    if (c.kind == 2) {
      kxBattleDirectionManager::EndDirection(4);
      kxBattleDirectionManager::Destroy();
    }
  }
}

// Emptied during a blow, the gauge stays at 0 and the style action comes at
// the first frame the fighter is free; UV mode's blow is its own animation.
TEST_F(QujFighter, GaugeEmptiedMidAttackForcesTheStyleOnceFree) {
  StartQujDuel(h_, 18, false);
  kxPlayer_A_AAA& q = Quj();
  EnterUvMode();
  q.uvGauge.SetClamped(1.0f);
  Play({{0, Button(kQujHeavy), {}}, {2, 0, {}}});
  bool attacked = false;
  for (int32_t i = 0; i < 20 && !attacked; ++i) {
    h_.Step();
    attacked = q.GetCurrentAnmId() == kxGetAnimationIdOfName("PL_ANM_SPA_22");
  }
  ASSERT_TRUE(attacked) << "the heavy blow plays UV mode's animation";
  const int32_t blow = Current();
  for (int32_t i = 0; i < 8; ++i) h_.Step();
  EXPECT_EQ(q.GetUvGauge(), 0.0f);
  ASSERT_EQ(Current(), blow) << "the blow goes on";
  bool freeSeen = false;
  for (int32_t i = 0; i < 120 && Current() != kQujStyle; ++i) {
    freeSeen = freeSeen || q.GetActionManager().IsInFreeState();
    h_.Step();
    EXPECT_EQ(q.GetUvGauge(), 0.0f);
  }
  EXPECT_EQ(Current(), kQujStyle);
  EXPECT_EQ(q.GetActionManager().GetCurrent().kind, kxPlayer_A_AAA::kForcedStyleKind);
  EXPECT_EQ(q.weaponMode, 0);
  (void)freeSeen;
}

// A support instance registers its entry, enters in UV mode and never
// drains; the main fighter has no entry of its own.
TEST_F(QujFighter, ASupportInstanceEntersInUvModeAndDoesNotDrain) {
  StartQujDuel(h_, 19, false, kQujId);
  kxSupportChara* support = h_.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* helper = IsKindOf<kxPlayer_A_AAA>(support->GetFighter());
  ASSERT_NE(helper, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_A_AAA_SupportEntry>(helper->GetActionManager().GetAction(157)), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_A_AAA_SupportEntry>(Quj().GetActionManager().GetAction(157)), nullptr);
  helper->ChangeAction(157, 0);
  helper->GetActionManager().ApplyRequest();
  EXPECT_EQ(helper->weaponMode, 1);
  helper->uvGauge.SetClamped(50.0f);
  helper->ChangeAction(kPlActNut, 0);
  helper->GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 8; ++i) {
    h_.Step();
    helper->CtrlMove();
  }
  EXPECT_GT(helper->GetUvGauge(), 50.0f) << "it fills in UV mode";
  EXPECT_EQ(helper->weaponMode, 1);
}

// The hooks the damage and round code call end UV mode: lock damage, an
// inescapable throw, a missed throw escape, the follow of the opponent's
// super attack, the snail transformation and the round reset.
TEST_F(QujFighter, HitReactionsAndTheRoundResetEndUvMode) {
  struct Case {
    const char* what;
    void (*hook)(kxPlayer_A_AAA&);
  };
  const Case cases[] = {
      {"lock damage", [](kxPlayer_A_AAA& q) { q.OnLockBegin(); }},
      {"inescapable throw", [](kxPlayer_A_AAA& q) { q.OnThrownBegin(); }},
      {"missed throw escape", [](kxPlayer_A_AAA& q) { q.OnThrowContinue(); }},
      {"super-attack follow", [](kxPlayer_A_AAA& q) { q.StartGhhaFollow(); }},
      {"snail", [](kxPlayer_A_AAA& q) { q.HasSnailsAnm(); }},
      {"round reset", [](kxPlayer_A_AAA& q) { q.ResetForRound(); }},
  };
  StartQujDuel(h_, 37, false);
  kxPlayer_A_AAA& q = Quj();
  EnterUvMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    q.SetWeaponMode(1);
    ASSERT_FALSE(q.IsThrowEscapeAllowed());
    c.hook(q);
    EXPECT_EQ(q.weaponMode, 0);
  }
}

TEST_F(QujFighter, ComputerKeysAtAFifthOfTheGauge) {
  StartQujDuel(h_, 20, false);
  kxPlayer_A_AAA& q = Quj();
  q.weaponMode = 1;
  q.uvGauge.SetClamped(20.0f);
  zokxVector<uint32_t> keys;
  q.EvalCpuCondition(&keys);
  std::vector<uint32_t> expected;
  for (const char* key : {"BOMB_OFF", "M_UV_ON", "UC_PWR_NOT_NONE", "UC_PWR_NOT_MAX", "UC_PWR_OVER_20",
                          "UC_PWR_UNDER_20", "UC_PWR_UNDER_40", "UC_PWR_UNDER_60", "UC_PWR_UNDER_80"})
    expected.push_back(kxHashedName(key).hash);
  EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), expected);
}

// The gauge's steps come from the fighter's constants file.
TEST(QujConstants, TheConstantsFileSetsTheGaugeSteps) {
  HealthConditions conditions;
  const DuelFighterData data = QujData();
  DuelHarness h(60, &data);
  const std::string path = "data/spc_param/2quj_constParam.tgbin";
  ASSERT_TRUE(h.Load().Write(
      path, ConstParamBuilder("2quj_constParam").Add("uvGaugeRcvVal", "0.5").Add("uvGaugeCsmVal", "-1.0").Build()));
  zokxTgbinDocManager::Get().Release(path.c_str());
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  StartQujDuel(h, 21, false);
  auto& q = static_cast<kxPlayer_A_AAA&>(h.Fighter(0));
  EXPECT_FLOAT_EQ(q.uvGaugeRecover, 0.5f);
  EXPECT_FLOAT_EQ(q.uvGaugeConsume, -1.0f);
  q.uvGauge.SetClamped(10.0f);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  EXPECT_FLOAT_EQ(q.GetUvGauge(), 11.0f) << "two duel frames of 0.5";
}

// ---- Self damage

TEST_F(QujFighter, SelfDamageLeavesOneLifeAndLocksTheHeatGaugeForTheRound) {
  struct Case {
    const char* what;
    bool full;
  };
  uint32_t seed = 22;
  for (const Case& c : {Case{"at full life", true}, Case{"at 1 life", false}}) {
    SCOPED_TRACE(c.what);
    StartQujDuel(h_, seed++, false);
    kxPlayer_A_AAA& q = Quj();
    if (!c.full) q.SetLifeAndRecovery(1.0f);
    q.SetGauge(150.0f);
    PlayMove(kPadRight, kPadDown, kPadDown | kPadRight, kQujHeavy);
    ASSERT_TRUE(StepUntilAction(kQujSelfDamage));
    EXPECT_NE(q.GetStateFlags() & kQujSupportBlockBit, 0u) << "the support is kept away";
    for (int32_t i = 0; i < 30 && q.bombActive == 0; ++i) h_.Step();
    ASSERT_EQ(q.bombActive, 1);
    ASSERT_EQ(Current(), kQujSelfDamage);
    EXPECT_EQ(q.supportBlockPending, 1);
    EXPECT_FLOAT_EQ(q.GetLife(), 1.0f);
    EXPECT_FLOAT_EQ(q.GetGauge(), 0.0f);
    EXPECT_FALSE(q.HasGauge(0.0f));
    EXPECT_NE(q.GetStateFlags() & kQujSupportBlockBit, 0u) << "set while the move runs on";
    // The move's end leaves the bit; the first combo-weight step of the
    // stance after it clears it.
    while (Current() == kQujSelfDamage && h_.GetFrame() < 2000) {
      h_.Step();
      // Cleared while its clearing is still pending: the end took it.
      if (Current() != kQujSelfDamage) {
        EXPECT_FALSE((q.GetStateFlags() & kQujSupportBlockBit) == 0 && q.supportBlockPending != 0);
      }
    }
    ASSERT_TRUE(StepUntilFree());
    h_.Step();
    EXPECT_EQ(q.GetStateFlags() & kQujSupportBlockBit, 0u) << "cleared at the next combo-weight step";
    EXPECT_EQ(q.supportBlockPending, 0);
    for (int32_t i = 0; i < 120; ++i) h_.Step();
    EXPECT_FLOAT_EQ(q.GetLife(), 1.0f) << "the recovery mark does not bring it back";
    q.AddGauge(50.0f, 0);
    EXPECT_FLOAT_EQ(q.GetGauge(), 0.0f) << "gains ignored";
    // The move is refused while the bomb state lasts.
    PlayMove(kPadRight, kPadDown, kPadDown | kPadRight, kQujHeavy);
    EXPECT_FALSE(StepUntilAction(kQujSelfDamage, 20));
    q.ResetStatusForRound();
    EXPECT_EQ(q.bombActive, 0);
    EXPECT_FLOAT_EQ(q.GetUvGauge(), 25.0f);
    q.AddGauge(50.0f, 0);
    EXPECT_GT(q.GetGauge(), 0.0f) << "the next round gains again";
  }
}

// ---- Actions

TEST_F(QujFighter, StyleTogglesOnTheGroundAndIsRefusedInTheAir) {
  StartQujDuel(h_, 24, false);
  kxPlayer_A_AAA& q = Quj();
  struct Case {
    int32_t mode;
    const char* anm;
  };
  for (const Case& c : {Case{1, "PL_ANM_STY_S_IN"}, Case{0, "PL_ANM_STY_S_OUT"}, Case{1, "PL_ANM_STY_S_IN"}}) {
    SCOPED_TRACE(c.anm);
    PressStyle();
    ASSERT_TRUE(StepUntilAction(kQujStyle));
    EXPECT_EQ(q.weaponMode, c.mode);
    EXPECT_EQ(q.GetCurrentAnmId(), kxGetAnimationIdOfName(c.anm));
    ASSERT_TRUE(StepUntilFree());
  }
  Play({{0, kPadUp, {}}, {2, 0, {}}});
  for (int32_t i = 0; i < 30 && q.GetGroundState() != kxCharacterBase::kInAir; ++i) h_.Step();
  ASSERT_EQ(q.GetGroundState(), kxCharacterBase::kInAir);
  PressStyle();
  for (int32_t i = 0; i < 8; ++i) {
    h_.Step();
    EXPECT_NE(Current(), kQujStyle);
  }
  EXPECT_EQ(q.weaponMode, 1);
}

// The gun blow needs 20 of the UV gauge and spends it; the UV blow needs
// 50 and spends nothing ("checkOnly"); the charge is machine-gun mode's.
TEST_F(QujFighter, DecoratorsGateTheMovesByGaugeAndMode) {
  struct Case {
    const char* what;
    bool uv;
    float gauge;
    uint32_t d1, d2, d3;
    int32_t button;
    int32_t id;
    bool runs;
    float after;
  };
  const Case cases[] = {
      {"gun blow at exactly 20", false, 20.0f, kPadDown, kPadDown | kPadRight, kPadRight, kQujLight, kQujGunBlow, true,
       0.0f},
      {"gun blow at 19.9", false, 19.9f, kPadDown, kPadDown | kPadRight, kPadRight, kQujLight, kQujGunBlow, false,
       -1.0f},
      {"UV blow checks only", true, 60.0f, kPadDown, kPadDown | kPadRight, kPadRight, kQujMedium, 70, true, 60.0f},
      {"UV blow short of 50", true, 40.0f, kPadDown, kPadDown | kPadRight, kPadRight, kQujMedium, 70, false, -1.0f},
      {"charge in UV mode", true, 50.0f, kPadDown, kPadDown | kPadLeft, kPadLeft, kQujLight, kQujCharge, false, -1.0f},
      {"charge in machine-gun mode", false, 50.0f, kPadDown, kPadDown | kPadLeft, kPadLeft, kQujLight, kQujCharge, true,
       80.0f},
  };
  uint32_t seed = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQujDuel(h_, seed++, false);
    kxPlayer_A_AAA& q = Quj();
    if (c.uv) EnterUvMode();
    // The gauge held where the case puts it until the move starts.
    q.uvGaugeRecover = 0.0f;
    q.uvGaugeConsume = 0.0f;
    q.uvGauge.SetClamped(c.gauge);
    PlayMove(c.d1, c.d2, c.d3, c.button);
    const bool ran = StepUntilAction(c.id, 20);
    EXPECT_EQ(ran, c.runs);
    if (!ran) continue;
    ASSERT_TRUE(StepUntilFree());
    EXPECT_NEAR(q.GetUvGauge(), c.after, 1e-4f);
  }
}

// The super-attack start plays in UV mode; its condition bit reflects the
// mode it began in. Connected into the leader the fighter returns to
// machine-gun mode; missed, it stays in UV mode.
TEST_F(QujFighter, SuperAttackStartRemembersItsModeAndReturnsOnlyWhenConnected) {
  struct Case {
    const char* what;
    bool startUv;
    bool connected;
    int32_t mode;
  };
  uint32_t seed = 31;
  for (const Case& c :
       {Case{"machine-gun start, missed", false, false, 1}, Case{"UV start, missed", true, false, 1},
        Case{"machine-gun start, connected", false, true, 0}, Case{"UV start, connected", true, true, 0}}) {
    SCOPED_TRACE(c.what);
    StartQujDuel(h_, seed++, false);
    kxPlayer_A_AAA& q = Quj();
    if (c.startUv) EnterUvMode();
    q.SetGauge(300.0f);
    kxPlayerActionManager& m = q.GetActionManager();
    ASSERT_TRUE(m.RequestAction(kxPlayer_A_AAA::kGhhaStartId, 0));
    m.ApplyRequest();
    ASSERT_EQ(Current(), kxPlayer_A_AAA::kGhhaStartId);
    EXPECT_EQ(q.weaponMode, 1);
    uint32_t flags = 0;
    q.GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_A_AAA::kUvModeConditionBit) != 0, c.startUv);
    EXPECT_FLOAT_EQ(q.GetGauge(), 100.0f) << "the start costs 200";
    if (c.connected) q.cinematicFlag = 1;
    m.RequestAction(c.connected ? 125 : kPlActNut, 0);
    m.ApplyRequest();
    EXPECT_EQ(q.weaponMode, c.mode);
  }
}

// A knock-out through the damage path returns UV mode to machine-gun mode;
// the knock-out action's start in UV mode asks for the "QUJ_STY_END"
// effect, in machine-gun mode for none.
TEST_F(QujFighter, KnockOutInUvModePlaysItsEndEffect) {
  struct Case {
    bool uv;
    bool direct;  // the knock-out action started by itself
  };
  uint32_t seed = 35;
  for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << (c.uv ? "UV mode" : "machine-gun mode") << (c.direct ? ", direct" : ""));
    StartQujDuel(h_, seed++, false);
    kxPlayer_A_AAA& q = Quj();
    if (c.uv) EnterUvMode();
    if (c.direct) {
      q.ChangeAction(kPlActDeadDuel, 0);
      q.GetActionManager().ApplyRequest();
      ASSERT_EQ(Current(), kPlActDeadDuel);
      EXPECT_EQ(q.GetEffects()->IsPlaying("QUJ_STY_END"), c.uv);
    } else {
      DuelHarness::ScriptedAttack attack;
      attack.damage = 5000.0f;
      h_.ScriptAttack(1, attack);
      for (int32_t i = 0; i < 4; ++i) h_.Step();
      EXPECT_TRUE(q.IsDead());
      EXPECT_TRUE(Visible(QujPart("body"))) << "the machine-gun set again";
    }
    EXPECT_EQ(q.weaponMode, 0);
  }
}

// ---- Lockstep

// The gun blow, style on, a blow in UV mode, style off, the charge and the
// self damage against the stand-in.
std::vector<uint32_t> RunQujDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  kxGameObjectRegistry::SetNextIdForTesting(0x100000u);
  StartQujDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t style = p.GetInput().GetButtonMask(kQujStyleButton);
  const uint32_t light = p.GetInput().GetButtonMask(kQujLight);
  const uint32_t heavy = p.GetInput().GetButtonMask(kQujHeavy);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadRight, {}},
      {2, kPadRight, {}},
      {3, kPadRight | light, {}},
      {5, 0, {}},
      {40, style, {}},
      {42, 0, {}},
      {70, light, {}},
      {72, 0, {}},
      {100, style, {}},
      {102, 0, {}},
      {130, kPadDown, {}},
      {131, kPadDown | kPadLeft, {}},
      {132, kPadLeft, {}},
      {133, kPadLeft | light, {}},
      {135, 0, {}},
      {170, kPadRight, {}},
      {171, kPadDown, {}},
      {172, kPadDown | kPadRight, {}},
      {173, kPadDown | kPadRight | heavy, {}},
      {175, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 480; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(QujLockstep, ModeSwitchesAndSelfDamageReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = QujData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunQujDuel(h, 93, false);
  const auto& q = static_cast<kxPlayer_A_AAA&>(h.Fighter(0));
  EXPECT_EQ(q.bombActive, 1) << "the script reached the self damage";
  const std::vector<uint32_t> threaded = RunQujDuel(h, 93, true);
  const std::vector<uint32_t> again = RunQujDuel(h, 93, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace
