// The fake-mode fighter KAQ of id 36 as the battle makes it: through the
// factory slot from its generated files, beside its Stand XOV, facing the
// stand-in on the duel harness's floor. Fake mode through its feint and
// the hits it still guards, the super-attack start it seals once the fight
// began, what ends the mode, colour 1's cinematic and preloads, the gauge
// guard that hides the Stand, the head ride, and a duel replayed bit for
// bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_backstepdash.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_dmg_throw.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_gaugeguard.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_spmd_mode_executability.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_supportentry.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_ghha_f_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/roster/rosterduel.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kaqfighterbuilder.h"
#include "kxeventmanager.h"
#include "kxgameobject.h"
#include "app/kxfighterhooks.h"
#include "kxkernelmemory.h"

namespace kaqfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kFeint = 66 + kKaqFeintSpm;
constexpr int32_t kFakeStrike = 66 + kKaqFakeStrikeSpm;
constexpr int32_t kGaugeGuard = 66 + kKaqGaugeGuardSpm;
constexpr int32_t kGhhaStart = 124, kGhhaLeader = 125, kGhhaFollow = 126;
constexpr int32_t kGuard = 134;
constexpr int32_t kLight = 5;
constexpr int32_t kFourthButton = 9;

DuelFighterData KaqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kKaqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartKaqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartFacingDuel(h, kKaqFighterId, kStandIn, seed, threaded);
}

kxMotionEventRecord CommandRecord(const char* text) {
  kxMotionEventRecord e{};
  std::strncpy(e.text, text, sizeof e.text - 1);
  return e;
}

class KaqFighter : public ::testing::Test {
 protected:
  KaqFighter() : data_(KaqData()), h_(60, &data_) { StartKaqDuel(h_, 11, false); }
  kxPlayer_3_KAQ& Kaq() { return static_cast<kxPlayer_3_KAQ&>(h_.Fighter(0)); }
  kxStand_3_XOV& Xov() { return *Kaq().GetXov(); }
  kxPlayerActionManager& Actions() { return Kaq().GetActionManager(); }
  int32_t Current() { return Actions().GetCurrentId(); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) h_.Step();
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  // The action at once, as a forced request.
  void Enter(int32_t id) {
    Actions().RequestAction(id, 15);
    Actions().ApplyRequest();
  }
  void Command(const char* text) {
    const kxMotionEventRecord e = CommandRecord(text);
    Kaq().ExecMotionCommand(&e, nullptr);
  }
  // The feint by its input (down, down-forward, forward and light).
  void Feint() {
    const uint32_t light = Kaq().GetInput().GetButtonMask(kLight);
    Play(
        {{0, kPadDown, {}}, {1, kPadDown | kPadRight, {}}, {2, kPadRight, {}}, {3, kPadRight | light, {}}, {5, 0, {}}});
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(KaqFighter, TheFactoryMakesItBesideItsStandWithItsOwnActions) {
  kxPlayer_3_KAQ& kaq = Kaq();
  EXPECT_STREQ(kaq.GetTypeInfo()->name, "kxPlayer_3_KAQ");
  ASSERT_NE(kaq.GetXov(), nullptr);
  EXPECT_EQ(Xov().GetCharaId(), kKaqStandId);
  EXPECT_FLOAT_EQ(Xov().standOffsetDefault.current.x, 0.0f);
  EXPECT_FLOAT_EQ(kaq.GetModelScale(), 1.25f);
  EXPECT_FLOAT_EQ(kaq.GetNormalModelScale(), 1.25f);
  const kxPlayerActionManager& m = Actions();
  EXPECT_NE(IsKindOf<kxPlAct_3_KAQ_BackStepDash>(m.GetAction(6)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_KAQ_Dmg_Throw>(m.GetAction(18)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_F_3_KAQ>(m.GetAction(kGhhaFollow)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_KAQ_SPMD_Mode_Executability>(m.GetAction(kFakeStrike)), nullptr) << "\"Dddd_02\"";
  EXPECT_NE(IsKindOf<kxPlAct_3_KAQ_GaugeGuard>(m.GetAction(kGaugeGuard)), nullptr) << "\"Dddd_01\"";
  EXPECT_EQ(m.IsSubstitutionExempt(80), 1);
  EXPECT_EQ(Xov().GetActionManager().IsSubstitutionExempt(78), 1);
}

// The feint's motion command puts it into fake mode: it counts as guarding,
// and the fake strike, refused before, may start.
TEST_F(KaqFighter, TheFeintOpensFakeModeAndItsStrike) {
  kxPlayer_3_KAQ& kaq = Kaq();
  EXPECT_FALSE(Actions().RequestActionEx(kFakeStrike, kLight, true, false, 0, -1)) << "outside fake mode";
  EXPECT_FALSE(kaq.IsInGuardAction());
  Feint();
  ASSERT_TRUE(StepUntilAction(kFeint));
  Steps(12);
  EXPECT_EQ(kaq.fakeMode, 1) << "\"FAKE_MODE_ON\"";
  EXPECT_TRUE(kaq.IsInGuardAction());
  zokxVector<uint32_t> keys;
  kaq.EvalCpuCondition(&keys);
  EXPECT_TRUE(rosterduel::HasKey(keys, "EC_FAKE_MODE_ON"));
  EXPECT_FALSE(rosterduel::HasKey(keys, "EC_FAKE_MODE_OFF"));
  Enter(kPlActNut);
  EXPECT_TRUE(Actions().RequestActionEx(kFakeStrike, kLight, true, false, 0, -1)) << "in fake mode";
}

// Of the hits the style lets it guard, fake mode without a real guard keeps
// only damage kinds 1 and 8 and hits without a damage row; a real guard
// (or no fake mode) changes nothing.
TEST_F(KaqFighter, FakeModeGuardsOnlyTheLightKindsWithoutARealGuard) {
  std::vector<DamageRowSpec> rows;
  for (int32_t kind : {1, 8, 4, 0}) {
    DamageRowSpec r;
    r.name = "KIND_" + std::to_string(kind);
    r.reactionKind = kind;
    rows.push_back(r);
  }
  const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  kxDamageParam* previous = owned.damageParam;
  owned.damageParam = &table;
  struct Case {
    int32_t damageId;
    bool fake, realGuard, guardable;
  } const cases[] = {
      {0, true, false, true},  {1, true, false, true},  {2, true, false, false},
      {3, true, false, false}, {-1, true, false, true}, {2, true, true, true},
      {3, true, true, true},   {2, false, false, true}, {3, false, false, true},
  };
  kxPlayer_3_KAQ& kaq = Kaq();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.damageId << (c.fake ? " fake" : "")
                                    << (c.realGuard ? " guard" : ""));
    Enter(c.realGuard ? kGuard : kPlActNut);
    ASSERT_EQ(IsKindOf<kxPlAct_Guard>(Actions().GetCurrentAction()) != nullptr, c.realGuard);
    kaq.fakeMode = c.fake ? 1 : 0;
    kxDamageInfo hit;
    hit.damageId = static_cast<int16_t>(c.damageId);
    EXPECT_EQ(kaq.CanGuard(hit), c.guardable);
  }
  // Real hits of the stand-in, judged by the damage resolution: fake mode
  // guards on its own what it may guard, without any input.
  struct HitCase {
    int32_t damageId;
    bool fake;
    int32_t result;
  } const hits[] = {
      {0, true, kxPlayerDamage::kGuarded},
      {1, true, kxPlayerDamage::kGuarded},
      {2, true, kxPlayerDamage::kHit},
      {0, false, kxPlayerDamage::kHit},
  };
  for (const HitCase& c : hits) {
    SCOPED_TRACE(testing::Message() << "row " << c.damageId << (c.fake ? " in fake mode" : ""));
    Enter(kPlActNut);
    kaq.fakeMode = 0;
    if (c.fake) Command("FAKE_MODE_ON");
    kxPlayerDamage* damage = kaq.GetDamage();
    ASSERT_NE(damage, nullptr);
    damage->ClearIncoming();
    kxDamageInfo hit;
    hit.damageId = static_cast<int16_t>(c.damageId);
    hit.attackerObjectId = static_cast<int32_t>(h_.Fighter(1).GetId());
    damage->QueueDamage(hit);
    damage->JudgeIncoming();
    ASSERT_EQ(damage->GetJudgedCount(), 1);
    EXPECT_EQ(damage->GetJudgedHit(0)->hitResult, c.result);
    damage->ClearIncoming();
  }
  owned.damageParam = previous;
}

// Before the fight begins its flag of the super-attack start is left as it
// is; from then on every even duel frame seals it while fake mode lasts.
TEST_F(KaqFighter, FakeModeSealsTheSuperAttackStartOnceTheFightBegan) {
  kxPlayer_3_KAQ& kaq = Kaq();
  kaq.SetGauge(300.0f);
  kaq.fakeMode = 1;
  Actions().SetEnabled(kGhhaStart, 1);
  Steps(4);
  EXPECT_EQ(Actions().IsEnabled(kGhhaStart), 1) << "before the fight";
  kaq.OnRoundFight();
  Steps(4);
  EXPECT_EQ(Actions().IsEnabled(kGhhaStart), 0);
  EXPECT_FALSE(Actions().RequestActionEx(kGhhaStart, 0, true, false, 0, -1)) << "refused in fake mode";
  kaq.fakeMode = 0;
  Steps(4);
  EXPECT_EQ(Actions().IsEnabled(kGhhaStart), 1);
  kaq.ResetMoveState();
  kaq.fakeMode = 1;
  Actions().SetEnabled(kGhhaStart, 1);
  Steps(4);
  EXPECT_EQ(Actions().IsEnabled(kGhhaStart), 1) << "a new round waits for its fight again";
}

TEST_F(KaqFighter, WhatEndsFakeMode) {
  kxPlayer_3_KAQ& kaq = Kaq();
  const auto event = [&kaq](int32_t side) {
    kxEventRecord e{};
    e.nameHash = kxEventNameHash("BeginTimeStopped");
    e.argCount = 1;
    e.args[0].value = static_cast<uint32_t>(side);
    kaq.OnEvent(&e);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    int32_t after;
  } const cases[] = {
      {"\"FAKE_MODE_OFF\"", [&] { Command("FAKE_MODE_OFF"); }, 0},
      {"the Stand called out", [&] { kaq.StandOn(); }, 0},
      {"a time stop of its own side", [&] { event(kaq.GetSide()); }, 0},
      {"a time stop of the other side", [&] { event(kaq.GetSide() ^ 1); }, 1},
      {"the round's move reset", [&] { kaq.ResetMoveState(); }, 0},
      {"the round's status reset", [&] { kaq.ResetStatusForRound(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kaq.StandOffAtOnce(0);
    Command("FAKE_MODE_ON");
    ASSERT_EQ(kaq.fakeMode, 1);
    c.act();
    EXPECT_EQ(kaq.fakeMode, c.after);
  }
}

// Colour 1 registers its own cinematic (its start inside the style's gauge
// cost) and its battle loading entry queues colour 1's files; any other
// colour keeps the style's cinematic and the first colour's files.
TEST_F(KaqFighter, ColourOnePlaysItsSecondCinematicWithItsOwnFiles) {
  kxInstallFighterLoadHooks();
  const kxBattleLoadingCtrl::ColourHook hook = kxBattleLoadingCtrl::GetColourHook(kKaqFighterId);
  kxBattleLoadingCtrl::SetColourHook(kKaqFighterId, nullptr);
  ASSERT_EQ(hook, &kxPlayer_3_KAQ::RequestBattleFiles) << "the game installs the entry";
  struct Case {
    int32_t colour;
    int32_t demoAnm, cutinAnm, endAnm;
    const char* cinematic;
    const char* motion;
  } const cases[] = {
      {1, 505, 608, 613, kKaqSecondCinematicFile, kKaqSecondMotionFile},
      {0, 501, 495, 500, kKaqCinematicFile, kKaqMotionFile},
      {2, 501, 495, 500, kKaqCinematicFile, kKaqMotionFile},
  };
  kxPlayer_3_KAQ& kaq = Kaq();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    kaq.SetColour(c.colour);
    kaq.RegisterActions(&h_.Fighter(1));
    const auto* leader = IsKindOf<kxPlAct_GHHA_L_Stand>(Actions().GetAction(kGhhaLeader));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->demoAnmId, c.demoAnm);
    const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(Actions().GetAction(kGhhaStart));
    ASSERT_NE(cost, nullptr);
    EXPECT_FLOAT_EQ(cost->startConsumption, 200.0f);
    const auto* start = IsKindOf<kxPlAct_GHHA_S_Stand>(cost->GetInner());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->cutinAnmId, c.cutinAnm);
    EXPECT_EQ(start->endAnmId, c.endAnm);
    kxCharaFileSet set;
    hook(&set, kStandIn, 0, 0, c.colour, 0, 0);
    ASSERT_EQ(set.GetGroupCount(6), 1);
    EXPECT_STREQ(set.GetPath(6, 0), c.cinematic);
    EXPECT_EQ(set.fileTable.pathChara[6][0], kKaqFighterId);
    ASSERT_EQ(set.GetGroupCount(3), 2);
    EXPECT_STREQ(set.GetPath(3, 0), c.motion);
    EXPECT_STREQ(set.GetPath(3, 1), kKaqSharedMotionFile);
  }
}

// The gauge guard hides the Stand at its start and through its loop (held
// with the fourth button and back) and shows it at its end, or when the
// action is destroyed in the middle.
TEST_F(KaqFighter, TheGaugeGuardHidesTheStandUntilItEnds) {
  kxPlayer_3_KAQ& kaq = Kaq();
  const uint32_t fourth = kaq.GetInput().GetButtonMask(kFourthButton);
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed in its loop" : "to its end");
    Enter(kPlActNut);
    // The Stand's first state settles before it is called out.
    Steps(4);
    kaq.StandOnAtOnce(0);
    Steps(4);
    ASSERT_TRUE(kaq.IsStandOut());
    ASSERT_NE(Xov().GetModel(), nullptr);
    ASSERT_EQ(Xov().IsModelVisible(), 1);
    kaq.SetGauge(300.0f);
    Play({{0, kPadLeft | fourth, {}}, {100, 0, {}}});
    h_.Step();
    ASSERT_TRUE(Actions().RequestActionEx(kGaugeGuard, 6, true, false, 0, -1));
    Actions().ApplyRequest();
    auto* guard = IsKindOf<kxPlAct_3_KAQ_GaugeGuard>(Actions().GetCurrentAction());
    ASSERT_NE(guard, nullptr);
    Steps(2);
    EXPECT_EQ(guard->GetCurrentStateName(), zokxString("Start"));
    EXPECT_EQ(Xov().IsModelVisible(), 0) << "at its start";
    EXPECT_EQ(Xov().IsGuardDamageImmune(), 1);
    bool looped = false;
    for (int32_t i = 0; i < 150 && !looped; ++i) {
      h_.Step();
      looped = guard->GetCurrentStateName() == zokxString("Loop");
    }
    ASSERT_TRUE(looped);
    Steps(4);
    EXPECT_EQ(Xov().IsModelVisible(), 0) << "through its loop";
    if (destroyed) {
      Enter(kPlActNut);
      EXPECT_EQ(Xov().IsModelVisible(), 0) << "the loop's leave keeps it hidden";
      Kaq().AddAction<kxPlAct_3_KAQ_GaugeGuard>(kGaugeGuard, "GaugeGuard", 6);
      EXPECT_EQ(Xov().IsModelVisible(), 1) << "the action destroyed";
      continue;
    }
    bool ended = false;
    for (int32_t i = 0; i < 240 && !ended; ++i) {
      h_.Step();
      ended = Current() == kGaugeGuard && guard->GetCurrentStateName() == zokxString("End");
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(Xov().IsModelVisible(), 1) << "at its end";
    EXPECT_EQ(Xov().IsGuardDamageImmune(), 0);
  }
}

// Between "ATTACH_COORD" and "DETACH_COORD" its drawing places it on the
// opponent's "head".
TEST_F(KaqFighter, ItRidesTheOpponentsHeadWhileAttached) {
  kxPlayer_3_KAQ& kaq = Kaq();
  EXPECT_EQ(kxPlayer_3_KAQ::HeadRideRowCount(), 111);
  EXPECT_STREQ(kxPlayer_3_KAQ::FindHeadRide(108).coord, "head");
  EXPECT_EQ(kxPlayer_3_KAQ::FindHeadRide(108).charaId, 0) << "no row of its own: the first";
  EXPECT_EQ(kxPlayer_3_KAQ::FindHeadRide(110).charaId, 110);
  kxPlayer& enemy = h_.Fighter(1);
  zokxVector3 head;
  ASSERT_TRUE(enemy.GetCoordPosition(&head, "head")) << "the opponent's body has its head";
  Command("ATTACH_COORD");
  EXPECT_EQ(kaq.IsCoordAttached(), 1);
  kaq.DrawBody();
  zokxVector3 at = kaq.GetPositionRef();
  enemy.GetCoordPosition(&head, "head");
  EXPECT_NEAR(at.x, head.x, 0.01f);
  EXPECT_NEAR(at.z, head.z, 0.01f);
  Command("DETACH_COORD");
  EXPECT_EQ(kaq.IsCoordAttached(), 0);
}

// The feint, the fake strike, the gauge guard and the Stand's leap.
std::vector<uint32_t> RunKaqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartKaqDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(300.0f);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(6);
  const uint32_t fourth = p.GetInput().GetButtonMask(kFourthButton);
  const std::vector<PadRow> rows = {
      {10, kPadDown, {}},
      {11, kPadDown | kPadRight, {}},
      {12, kPadRight, {}},
      {13, kPadRight | light, {}},
      {15, 0, {}},
      {60, kPadDown, {}},
      {61, kPadDown | kPadLeft, {}},
      {62, kPadLeft, {}},
      {63, kPadLeft | light, {}},
      {65, 0, {}},
      {120, kPadRight, {}},
      {121, kPadDown, {}},
      {122, kPadDown | kPadRight, {}},
      {123, kPadDown | kPadRight | medium, {}},
      {125, kPadLeft | fourth, {}},
      {160, 0, {}},
      {200, kPadDown, {}},
      {201, kPadDown | kPadLeft, {}},
      {202, kPadLeft, {}},
      {203, kPadLeft | medium, {}},
      {205, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

// Thrown for real by the stand-in's common throw, it breaks free on the
// window's first frame without any input: it goes to its throw defence and
// the thrower to its throw cancel. A thrower that has left its throw by
// then lets the window close unused, and the throw's end has dropped the
// fighter it held (no hold outlasts its throw). Only the duel's frames run
// the reaction.
TEST(KaqThrowEscape, ItEscapesAThrowWithoutInputWhileTheThrowerThrows) {
  DuelFighterData data = KaqData();
  // The stand-in grabs and throws, and has its escaped throw's animation.
  AddThrows(data);
  data.motions.push_back({kxGetAnimationNameOfId(kxPlAct_Throw_Cancel::kAnmThrowMiss), 1500, false, {}});
  DuelHarness h(60, &data);
  StartKaqDuel(h, 13, false);
  rosterduel::BeginFacingRound(h);
  auto& kaq = static_cast<kxPlayer_3_KAQ&>(h.Fighter(0));
  kxPlayer& thrower = h.Fighter(1);
  ASSERT_NE(IsKindOf<kxPlAct_3_KAQ_Dmg_Throw>(kaq.GetActionManager().GetAction(kPlActDmgThrow)), nullptr);
  ASSERT_NE(IsKindOf<kxPlAct_Throw>(thrower.GetActionManager().GetAction(kPlActThrow)), nullptr);
  struct Case {
    const char* what;
    bool throwerStays;
    bool escapes;
  } const cases[] = {
      {"the thrower in its throw", true, true},
      {"the thrower out of its throw", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t i = 0;
         i < 300 && !(kaq.GetActionManager().IsInFreeState() && thrower.GetActionManager().IsInFreeState()); ++i)
      h.Step();
    // Side by side, in the grab's reach.
    const zokxVector3& p = kaq.GetPositionRef();
    const zokxVector3& q = thrower.GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    ASSERT_GT(length, 0.0f);
    thrower.SetPosition(zokxVector3(p.x + d.x / length * 70.0f, p.y + d.y / length * 70.0f, q.z));
    rosterduel::FaceEachOther(h);
    thrower.GetActionManager().RequestAction(kPlActThrow, 0);
    thrower.GetActionManager().ApplyRequest();
    ASSERT_EQ(thrower.GetActionManager().GetCurrentId(), kPlActThrow);
    // The thrower lets go of its throw the moment it catches.
    std::vector<int32_t> kaqActions, throwerActions;
    bool caught = false;
    int32_t caughtAt = 0;
    for (int32_t i = 0; i < 120; ++i) {
      h.Step();
      const int32_t now = kaq.GetActionManager().GetCurrentId();
      if (!caught && (now == kPlActDmgThrow || now == kPlActThrowDefence)) {
        caught = true;
        caughtAt = i;
        EXPECT_TRUE(kaq.IsThrowEscapeAllowed());
        if (!c.throwerStays) {
          thrower.GetActionManager().RequestAction(kPlActNut, 15);
          thrower.GetActionManager().ApplyRequest();
        }
      }
      kaqActions.push_back(now);
      throwerActions.push_back(thrower.GetActionManager().GetCurrentId());
      // The catch's hit stop, then the window.
      if (caught && i > caughtAt + 30) break;
    }
    ASSERT_TRUE(caught) << "the grab caught the fighter";
    const bool escaped = std::find(kaqActions.begin(), kaqActions.end(), kPlActThrowDefence) != kaqActions.end();
    EXPECT_EQ(escaped, c.escapes);
    EXPECT_EQ(std::find(throwerActions.begin(), throwerActions.end(), kPlActThrowCancel) != throwerActions.end(),
              c.escapes);
    if (!c.escapes) {
      EXPECT_EQ(kaq.reactionWords.escapeWindow, 0) << "the window closes as for any fighter";
      EXPECT_EQ(kaq.GetActionManager().GetCurrentId(), kPlActDmgDownLand) << "dropped as its thrower let go";
    }
    for (kxPlayer* f : {static_cast<kxPlayer*>(&kaq), &thrower}) {
      f->GetActionManager().RequestAction(kPlActNut, 15);
      f->GetActionManager().ApplyRequest();
    }
  }
}

// The blow that starts the fighter's hit reaction leaves its Stand as it
// is; a blow that lands while the reaction runs puts the Stand in its
// damage state (the style's rule), which counts on both of the Stand's
// counters. The gauge guard counts one hit at its start with the second
// counter cleared, and clears both when its start is left.
TEST_F(KaqFighter, TheStandCountsItsHitsAndTheGaugeGuardSetsTheCounters) {
  kxPlayer_3_KAQ& kaq = Kaq();
  Steps(4);
  kaq.StandOnAtOnce(0);
  Steps(4);
  ASSERT_TRUE(kaq.IsStandOut());
  Xov().SetHitCount(0);
  Xov().secondHitCount = 0;
  rosterduel::LandBlowInDamageSteps(h_.Fighter(1), kaq, 10.0f);
  rosterduel::FinishDuelFrame();
  ASSERT_EQ(Current(), kPlActDmgNormal);
  EXPECT_FALSE(Xov().IsStandState("Dmg")) << "the first blow";
  EXPECT_EQ(Xov().GetHitCount(), 0);
  Steps(2);
  ASSERT_EQ(Current(), kPlActDmgNormal);
  rosterduel::LandBlowInDamageSteps(h_.Fighter(1), kaq, 10.0f);
  EXPECT_TRUE(Xov().IsStandState("Dmg")) << Xov().GetStandState().c_str();
  rosterduel::FinishDuelFrame();
  EXPECT_EQ(Xov().GetHitCount(), 1) << "a blow in the reaction";
  EXPECT_EQ(Xov().secondHitCount, 1);
  for (int32_t i = 0; i < 300 && !(Actions().IsInFreeState() && !Xov().IsStandState("Dmg")); ++i) h_.Step();
  Steps(10);
  Xov().secondHitCount = 5;
  kaq.SetGauge(300.0f);
  ASSERT_TRUE(Actions().RequestActionEx(kGaugeGuard, 6, true, false, 0, -1));
  Actions().ApplyRequest();
  auto* guard = IsKindOf<kxPlAct_3_KAQ_GaugeGuard>(Actions().GetCurrentAction());
  ASSERT_NE(guard, nullptr);
  Steps(2);
  ASSERT_EQ(guard->GetCurrentStateName(), zokxString("Start"));
  EXPECT_EQ(Xov().GetHitCount(), 1) << "counted once at the start";
  EXPECT_EQ(Xov().secondHitCount, 0);
  for (int32_t i = 0; i < 150 && guard->GetCurrentStateName() == zokxString("Start"); ++i) h_.Step();
  ASSERT_NE(guard->GetCurrentStateName(), zokxString("Start"));
  EXPECT_EQ(Xov().GetHitCount(), 0) << "cleared as the start is left";
  EXPECT_EQ(Xov().secondHitCount, 0);
}

// The Stand receives an attack as its owner does (the owner's armour takes
// the hit), while its hit-count word is its own, not the owner's.
TEST_F(KaqFighter, TheStandReceivesAttacksAsItsOwnerAndKeepsItsOwnHitCount) {
  kxPlayer_3_KAQ& kaq = Kaq();
  Steps(4);
  kaq.StandOnAtOnce(0);
  Steps(4);
  ASSERT_TRUE(kaq.IsStandOut());
  kxDamageInfo hit;
  hit.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
  hit.spec.damageId = hit.damageId;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  ASSERT_NE(row, nullptr);
  for (int32_t armour : {0, 1}) {
    SCOPED_TRACE(armour);
    kaq.SetSuperArmor(armour);
    EXPECT_EQ(kaq.ReceiveAttack(hit.attributes, row, hit), armour);
    EXPECT_EQ(Xov().ReceiveAttack(hit.attributes, row, hit), armour);
    EXPECT_EQ(Xov().ReactToItem(hit.attributes, row, hit), 0);
  }
  kaq.SetSuperArmor(0);
  Xov().SetHitCount(1);
  EXPECT_EQ(Xov().GetHitCount(), 1);
  EXPECT_EQ(kaq.GetHitCount(), 0);
  Xov().SetHitCount(0);
}

// Its support entry answers every motion event and does nothing with it:
// the landing event asks for no landing, where the common entry's does.
TEST_F(KaqFighter, ItsSupportEntryIgnoresTheLandingEvent) {
  constexpr int32_t kLandedEvent = 9;
  struct Case {
    const char* what;
    bool own;
    bool requestsLanding;
  };
  for (const Case& c : {Case{"its own entry", true, false}, Case{"the common entry", false, true}}) {
    SCOPED_TRACE(c.what);
    kxPlAct_SupportEntry* entry = c.own ? kxNew<kxPlAct_3_KAQ_SupportEntry>(&Kaq(), &Actions(), "SupportEntry", 6)
                                        : kxNew<kxPlAct_SupportEntry>(&Kaq(), &Actions(), "SupportEntry", 6);
    Actions().CancelPending();
    EXPECT_TRUE(entry->OnMotionEvent(kLandedEvent, 0));
    EXPECT_EQ(Actions().IsPendingValid() != 0 && Actions().GetPending().id == kPlActLand, c.requestsLanding);
    Actions().CancelPending();
    kxDelete(entry);
  }
}

TEST(KaqLockstep, TheFakeModeDuelReplaysBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = KaqData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunKaqDuel(h, 47, false);
  const std::vector<uint32_t> threaded = RunKaqDuel(h, 47, true);
  const std::vector<uint32_t> again = RunKaqDuel(h, 47, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace kaqfighter
