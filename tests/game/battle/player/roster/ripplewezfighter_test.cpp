// The ripple fighter WEZ of id 25 as the battle makes it: through the
// factory slot from its generated files, facing the stand-in on the duel
// harness's floor. Its ability's toggle and quick call, the easy-beat
// chain and the ability's light attack, the counter stance against the
// kinds of hit, the counter attack's targets, the bone texts, the tar
// commands, hiding and showing, and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_nmm3.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_quick_stand_on.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style_02.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_supportleave.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_invalidatedirectattack.h"
#include "battle/player/kxplayerallowedactions.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxgameobject.h"
#include "math/kxcollisioncontact.h"
#include "ripplewezfighterbuilder.h"
#include "rosterduel.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace ripplewezfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kWez = kRippleWezFighterId;
constexpr int32_t kChargeMove = 67;
constexpr int32_t kLight = 5, kMedium = 6;
constexpr int32_t kDive = 66 + kRippleWezDiveSpm, kWave = 66 + kRippleWezWaveSpm;

DuelFighterData WezData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWez};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartWezDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kWez, kStandIn, seed, threaded);
}

kxMotionEventRecord CommandRecord(const char* text) {
  kxMotionEventRecord e{};
  std::strncpy(e.text, text, sizeof e.text - 1);
  return e;
}

class RippleWezFighter : public ::testing::Test {
 protected:
  RippleWezFighter() : data_(WezData()), h_(60, &data_) { StartWezDuel(h_, 7, false); }
  kxPlayer_3_WEZ& Wez() { return static_cast<kxPlayer_3_WEZ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Wez().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Wez().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  void StepLogic() {
    h_.Step();
    h_.Step();
  }
  void Command(const char* text) {
    const kxMotionEventRecord e = CommandRecord(text);
    Wez().ExecMotionCommand(&e, nullptr);
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Wez().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(RippleWezFighter, TheFactoryMakesItWithItsToggleQuickCallAndCharge) {
  kxPlayer_3_WEZ& wez = Wez();
  EXPECT_STREQ(wez.GetTypeInfo()->name, "kxPlayer_3_WEZ");
  const kxPlayerActionManager& m = wez.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_3_WEZ_Style_02>(m.GetAction(112)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_WEZ_Quick_Stand_On>(m.GetAction(140)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_WEZ_Style>(m.GetAction(kChargeMove)), nullptr) << "\"Jjjj01\"";
  EXPECT_STREQ(wez.partName.c_str(), kRippleWezAbilityPart) << "the \"STCD\" text";
  EXPECT_FLOAT_EQ(wez.auraScale.x, 1.2f);
}

TEST_F(RippleWezFighter, TheToggleAndTheQuickCallStartOnlyWhereTheyMay) {
  struct Case {
    const char* what;
    int32_t ground;
    int32_t current;
    bool abilityOn;
    float gauge;
    bool toggle;
    bool quick;
  };
  const Case cases[] = {
      {"out of a light attack", 2, 49, false, 300.0f, true, true},
      {"out of a normal move", 2, 52, false, 300.0f, true, true},
      {"in the air", 0, 49, false, 300.0f, false, false},
      {"out of the neutral", 2, kPlActNut, false, 300.0f, true, false},
      {"out of a special move", 2, kChargeMove, false, 300.0f, true, false},
      {"with the ability on", 2, 49, true, 300.0f, true, false},
      {"short of the first call's cost", 2, 49, false, 99.0f, true, false},
  };
  kxPlayer_3_WEZ& wez = Wez();
  kxPlayerActionCommand* toggle = wez.GetActionManager().GetAction(112);
  kxPlayerActionCommand* quick = wez.GetActionManager().GetAction(140);
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(quick, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wez.SetGroundState(c.ground);
    if (c.abilityOn)
      wez.AbilityOn(false);
    else
      wez.AbilityOff(false);
    wez.SetGauge(c.gauge);
    EXPECT_EQ(toggle->CanStart(c.current), c.toggle);
    EXPECT_EQ(quick->CanStart(c.current), c.quick);
  }
  // The call pays the constant's cost and switches the ability on; from
  // then on the cost is the constant's.
  wez.SetGroundState(2);
  wez.AbilityOff(false);
  wez.SetGauge(300.0f);
  wez.GetActionManager().RequestAction(49, 15);
  wez.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), 49);
  wez.GetActionManager().RequestAction(140, 15);
  wez.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), 140);
  EXPECT_TRUE(wez.IsAbilityOn());
  EXPECT_FLOAT_EQ(wez.GetGauge(), 300.0f - kRippleWezQuickCost);
  wez.AbilityOff(false);
  wez.SetGauge(60.0f);
  EXPECT_TRUE(quick->CanStart(49));
  uint32_t flags = 0;
  wez.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x800000u, 0u);
  wez.AbilityOn(false);
  flags = 0;
  wez.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x800000u, 0x800000u);
}

TEST_F(RippleWezFighter, TheChainAndTheLightAttackFollowTheAbility) {
  struct Step {
    int32_t index, off, on;
  };
  for (const Step& s : {Step{0, 50, 50}, Step{1, 51, 51}, Step{2, 68, 71}, Step{3, 0, 72}}) {
    for (bool on : {false, true}) {
      if (on)
        Wez().AbilityOn(false);
      else
        Wez().AbilityOff(false);
      int32_t id = -1;
      Wez().GetChainStep(s.index, &id, nullptr, nullptr);
      EXPECT_EQ(id, on ? s.on : s.off) << "position " << s.index << (on ? " on" : " off");
    }
  }
  // The ability's light attack exists in the generated model, its medium
  // attack does not: the medium keeps its plain animation.
  struct Attack {
    bool on;
    int32_t button;
    int32_t anm;
  };
  for (const Attack& a : {Attack{false, kLight, 255}, Attack{true, kLight, 264}, Attack{true, kMedium, 256}}) {
    SCOPED_TRACE(::testing::Message() << (a.on ? "on " : "off ") << a.button);
    StartWezDuel(h_, 11, false);
    if (a.on)
      Wez().AbilityOn(false);
    else
      Wez().AbilityOff(false);
    Play({{0, Button(a.button), {}}, {2, 0, {}}});
    ASSERT_TRUE(StepUntilAction(a.button == kLight ? 49 : 50));
    StepLogic();
    EXPECT_EQ(Wez().GetCurrentAnmId(), a.anm);
  }
}

TEST_F(RippleWezFighter, TheCounterAnswersAHitByItsKind) {
  struct Case {
    const char* what;
    int32_t bit;
    bool touched;
    bool staysArmed;
    bool counterAttack;
  };
  const Case cases[] = {
      {"a plain hit", -1, true, false, true},
      {"a hit passing the stance (40)", 40, true, true, false},
      {"a super attack (16)", 16, true, false, false},
      {"bit 17", 17, true, false, false},
      {"bit 49", 49, true, false, false},
      {"a hit the sphere never touched", -1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlayer_3_WEZ& wez = Wez();
    Command("ATEMI");
    ASSERT_EQ(wez.counterActive, 1);
    EXPECT_STREQ(wez.counterShape.text, "spine2");
    wez.counterTouched = c.touched ? 1 : 0;
    kxDamageInfo hit;
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    hit.hitPosition = zokxVector3(10.0f, 0.0f, 80.0f);
    wez.ApplyAttackResult(hit);
    EXPECT_EQ(wez.counterActive, c.staysArmed ? 1 : 0);
    EXPECT_EQ(wez.counterAttackActive, c.counterAttack ? 1 : 0);
    if (c.counterAttack) {
      EXPECT_FLOAT_EQ(wez.counterAttackPosition.z, 80.0f);
    }
    Command("ATEMI_OFF");
    wez.DisarmCounterAttack();
    EXPECT_EQ(wez.counterActive, 0);
  }
}

TEST_F(RippleWezFighter, TheCounterAttackSparesAFighterInASuperAttackPair) {
  kxPlayer_3_WEZ& wez = Wez();
  kxPlayer& enemy = Enemy();
  struct Case {
    int32_t action;
    int32_t queued;
  };
  for (const Case& c : {Case{kPlActNut, 1}, Case{125, 0}, Case{126, 0}}) {
    SCOPED_TRACE(c.action);
    if (kxPlayerDamage* d = enemy.GetDamage()) d->ClearIncoming();
    enemy.GetActionManager().RequestAction(c.action, 15);
    enemy.GetActionManager().ApplyRequest();
    ASSERT_EQ(enemy.GetActionManager().GetCurrentId(), c.action) << "the opponent plays the action";
    wez.ArmCounterAttack(enemy.GetPositionRef());
    kxCollisionContact contact;
    contact.otherOwnerId = static_cast<int32_t>(enemy.GetObjectId());
    contact.point = enemy.GetPositionRef();
    wez.OnCounterAttackContact(&contact);
    EXPECT_EQ(enemy.GetDamage()->GetIncomingCount(), c.queued);
    EXPECT_EQ(wez.counterAttackDisarmed, 1);
    // A disarmed counter sends nothing more.
    wez.OnCounterAttackContact(&contact);
    EXPECT_EQ(enemy.GetDamage()->GetIncomingCount(), c.queued);
  }
}

TEST_F(RippleWezFighter, BoneTextsAreCutAndTheTarCommandsKeepTheirOrder) {
  struct Bone {
    const char* text;
    const char* bone;
  };
  const std::string forty(40, 'b');
  const std::string command = "ATEMICONNECT_(" + forty + ")";
  for (const Bone& b :
       {Bone{"ATEMICONNECT_(l hand)", "l hand"}, Bone{command.c_str(), ""}, Bone{"ATEMICONNECT_", ""}}) {
    kxMotionEventRecord e{};
    std::strncpy(e.text, b.text, sizeof e.text - 1);
    // The record holds 32 characters: the long text keeps no closing
    // parenthesis, so the helper is asked with the whole text too.
    Wez().ExecMotionCommand(&e, nullptr);
    EXPECT_STREQ(Wez().counterBone, b.bone) << b.text;
  }
  char out[kxPlayer_3_WEZ::kBoneNameLength + 1];
  kxWezBracketText(command.c_str(), out);
  EXPECT_EQ(std::string(out), forty.substr(0, 31));
  kxWezBracketText("DRUMCONNECT_(r foot)", out);
  EXPECT_STREQ(out, "r foot");

  kxPlayer_3_WEZ& wez = Wez();
  const int32_t before = wez.GetLastSkillObjectId();
  Command("COALTAR_END");
  EXPECT_EQ(wez.GetLastSkillObjectId(), before) << "no end without a start";
  Command("COALTAR_START");
  EXPECT_EQ(wez.tarArmed, 1);
  EXPECT_EQ(wez.tarRecord.actionId, kPlActNut);
  EXPECT_TRUE(HasKey("COAL_NOT_EXIST"));
  EXPECT_TRUE(HasKey("STND_OFF"));
  Command("COALTAR_END");
  EXPECT_EQ(wez.tarArmed, 0);
  // A known skill spawns at a bone of the body.
  EXPECT_GE(wez.SpawnSkillAtBone(kRippleWezCounterSlot, "spine1"), 0);
}

TEST_F(RippleWezFighter, HiddenWithTheAbilityOnItComesBackOn) {
  kxPlayer_3_WEZ& wez = Wez();
  struct Case {
    bool on;
    bool afterShow;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}}) {
    if (c.on)
      wez.AbilityOn(false);
    else
      wez.AbilityOff(false);
    wez.Hide();
    EXPECT_FALSE(wez.IsAbilityOn());
    wez.Show();
    EXPECT_EQ(wez.IsAbilityOn(), c.afterShow) << (c.on ? "on" : "off") << " when hidden";
  }
  // A round's reset turns a hidden ability off for good.
  wez.AbilityOn(false);
  wez.Hide();
  wez.ResetStatusForRound();
  wez.Show();
  EXPECT_FALSE(wez.IsAbilityOn());
}

// What takes the ability away through the reactions that call the
// fighter: a grip, and a throw whose escape window closes unescaped, turn
// it off; going down ends one that was suspended by a hide, so that it does
// not come back at the next show.
TEST_F(RippleWezFighter, AGripAMissedEscapeAndAKnockDownTakeTheAbilityAway) {
  kxPlayer_3_WEZ& wez = Wez();
  kxPlayerActionManager& m = wez.GetActionManager();
  auto enter = [&m](int32_t id) {
    m.RequestAction(id, 15);
    m.ApplyRequest();
  };
  // Gripped.
  wez.AbilityOn(false);
  enter(kPlActDmgLock);
  ASSERT_EQ(Current(), kPlActDmgLock);
  EXPECT_FALSE(wez.IsAbilityOn()) << "gripped";
  enter(kPlActNut);
  // Thrown with an escape window (switched on inside it): the window's
  // last frame passes without an escape.
  Enemy().GetActionManager().RequestAction(kPlActThrow, 15);
  Enemy().GetActionManager().ApplyRequest();
  enter(kPlActDmgThrow);
  auto* thrown = IsKindOf<kxPlAct_Dmg_Throw>(m.GetCurrentAction());
  ASSERT_NE(thrown, nullptr);
  wez.AbilityOn(false);
  wez.holder = &Enemy();
  thrown->work0 = 2;
  thrown->work1 = 0;
  thrown->CtrlInput();
  EXPECT_TRUE(wez.IsAbilityOn()) << "on while the window is open";
  thrown->CtrlInput();
  EXPECT_FALSE(wez.IsAbilityOn()) << "the escape missed";
  wez.holder = nullptr;
  enter(kPlActNut);
  Enemy().GetActionManager().RequestAction(kPlActNut, 15);
  Enemy().GetActionManager().ApplyRequest();
  // Hidden with it on, then knocked down before it shows again.
  wez.AbilityOn(false);
  wez.Hide();
  enter(kPlActDmgDown);
  for (int32_t i = 0; i < 40 && wez.abilitySuspended != 0; ++i) h_.Step();
  EXPECT_EQ(wez.abilitySuspended, 0);
  EXPECT_EQ(wez.abilityOn, 0);
  wez.Show();
  EXPECT_FALSE(wez.IsAbilityOn()) << "not back after the knock-down";
}

// Turned into a snail, it loses the ability; the snail's end leaves it
// off.
TEST_F(RippleWezFighter, TheSnailFormTakesTheAbilityAway) {
  kxPlayer_3_WEZ& wez = Wez();
  ASSERT_TRUE(wez.kxPlayer::HasSnailsAnm()) << "its data has the snail form";
  wez.AbilityOn(false);
  ASSERT_TRUE(wez.IsAbilityOn());
  wez.BeginSnail();
  EXPECT_FALSE(wez.IsAbilityOn()) << "turned into a snail";
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  wez.EndSnail();
  EXPECT_FALSE(wez.IsAbilityOn());
}

// The tar move records its start ("COALTAR_START" two frames in) and the
// tar object it spawns two frames later carries that record, not the
// moment of its own spawn.
TEST_F(RippleWezFighter, TheTarObjectCarriesTheRecordOfTheTarsStart) {
  kxPlayer_3_WEZ& wez = Wez();
  constexpr int32_t kTarMove = 69;
  wez.GetActionManager().RequestAction(kTarMove, 15);
  wez.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), kTarMove);
  kxGameObjectSkill* tar = nullptr;
  for (int32_t i = 0; i < 40 && tar == nullptr; ++i) {
    h_.Step();
    zokxVector<kxGameObjectSkill*> found;
    CollectSkillObjectsByIdHash(&found, kRippleWezTarHash, 0);
    if (!found.empty()) tar = found[0];
  }
  ASSERT_NE(tar, nullptr) << "the move spawns its tar";
  ASSERT_EQ(wez.tarRecord.actionId, kTarMove);
  const kxSkillAttackSource carried = tar->GetAttackSource();
  EXPECT_EQ(carried.actionId, kTarMove);
  EXPECT_EQ(carried.actionFrame, wez.tarRecord.actionFrame);
  EXPECT_EQ(carried.duelFrame, wez.tarRecord.duelFrame);
  EXPECT_EQ(carried.hasSpecialMove, 1);
  EXPECT_EQ(carried.specialMove, wez.tarRecord.specialMove);
}

// Before the fight the actions are restricted to the basic ones; the
// toggle stays allowed. Its own side's time stop is kept from the stop's
// begin to its end or cancel; another side's stop changes nothing.
TEST_F(RippleWezFighter, TheToggleStaysAllowedUnderTheRestrictionAndItsSidesTimeStopIsKept) {
  kxPlayer_3_WEZ& wez = Wez();
  kxPlayerSetAllowedActions(&wez, false);
  EXPECT_NE(wez.GetActionManager().IsEnabled(112), 0);
  EXPECT_EQ(wez.GetActionManager().IsEnabled(kChargeMove), 0);
  kxPlayerSetAllowedActions(&wez, true);
  struct Case {
    const char* event;
    int32_t side;
    int32_t stopped;
  } const cases[] = {{"BeginTimeStopped", 1, 0}, {"BeginTimeStopped", 0, 1}, {"EndTimeStopped", 1, 1},
                     {"EndTimeStopped", 0, 0},   {"BeginTimeStopped", 0, 1}, {"CancelTimeStopped", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    kxEventRecord e{};
    e.nameHash = kxEventNameHash(c.event);
    e.argCount = 1;
    e.args[0].value = static_cast<uint32_t>(c.side);
    wez.OnEvent(&e);
    EXPECT_EQ(wez.sideTimeStopped, c.stopped) << "side " << c.side;
  }
}

// The charge, the counter and the tar throw.
std::vector<uint32_t> RunWezDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartWezDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t style = p.GetInput().GetButtonMask(9);
  const std::vector<PadRow> rows = {
      {10, kPadDown, {}},
      {11, kPadDown | kPadRight, {}},
      {12, kPadRight, {}},
      {13, kPadRight | light, {}},
      {15, 0, {}},
      {120, style, {}},
      {124, 0, {}},
      {180, kPadRight, {}},
      {181, kPadDown, {}},
      {182, kPadDown | kPadRight, {}},
      {183, kPadDown | kPadRight | medium, {}},
      {185, 0, {}},
      {260, kPadDown, {}},
      {261, kPadDown | kPadLeft, {}},
      {262, kPadLeft, {}},
      {263, kPadLeft | light, {}},
      {265, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

// The dive starts only in the air at the top of a jump: refused on the
// ground, while rising and while falling, started where the jump stops
// rising.
TEST_F(RippleWezFighter, TheDiveStartsOnlyAtTheTopOfAJump) {
  kxPlayer_3_WEZ& wez = Wez();
  kxPlayerActionManager& m = wez.GetActionManager();
  auto* dive = IsKindOf<kxPlAct_3_WEZ_NMM3>(m.GetAction(kDive));
  ASSERT_NE(dive, nullptr) << "\"Jjjj02\"";
  h_.Step();
  ASSERT_NE(wez.GetGroundState(), kxCharacterBase::kInAir);
  EXPECT_FALSE(dive->IsExecutable(kMedium)) << "on the ground";
  EXPECT_FALSE(m.RequestActionEx(kDive, kMedium, true, false, 14, -1)) << "on the ground";
  Play({{0, kPadUp, {}}, {2, 0, {}}});
  bool rose = false, top = false;
  for (int32_t i = 0; i < 240 && !top; ++i) {
    h_.Step();
    if (wez.GetGroundState() != kxCharacterBase::kInAir) continue;
    const float speed = wez.GetVerticalSpeed();
    if (speed > 0.0f) {
      rose = true;
      EXPECT_FALSE(dive->IsExecutable(kMedium)) << "rising at " << speed;
    } else if (speed == 0.0f) {
      top = true;
    } else {
      ADD_FAILURE() << "the jump falls at " << speed << " without stopping at its top";
      break;
    }
  }
  ASSERT_TRUE(rose);
  ASSERT_TRUE(top) << "the jump reaches its top";
  EXPECT_TRUE(dive->IsExecutable(kMedium)) << "at the top";
  ASSERT_TRUE(m.RequestActionEx(kDive, kMedium, true, false, 14, -1));
  ASSERT_TRUE(StepUntilAction(kDive, 4));
  EXPECT_EQ(wez.GetCurrentAnmId(), 302 + kRippleWezDiveSpm);
  // Falling from the top it is refused again.
  wez.ResetVerticalMove(-4.0f);
  EXPECT_FALSE(dive->IsExecutable(kMedium)) << "falling";
}

// The wave's direct hit and the opponent's move that invalidates it: a
// move of the opponent decorated "InvalidateEnemyDirectAttack" that begins
// while the wave runs takes the wave's strike away; the wave's next run,
// the wave begun after that move, and a plain move of the opponent leave
// the strike.
constexpr int32_t kInvalidating = 67, kPlain = 68;

DuelFighterData WaveDuelData() {
  DuelFighterData data = WezData();
  data.motions.push_back({"PL_ANM_SPA_01", 600, false, {}});
  data.motions.push_back({"PL_ANM_SPA_02", 600, false, {}});
  return data;
}

// The stand-in's move 1 invalidates the opponent's direct attack; move 2
// is plain.
void PutStandInMoves(DuelHarness& h) {
  SpmDataBuilder b("7str");
  SpmIdSpec invalidating("spm", "1", "normal");
  invalidating.extra = {{"startAnmID", "1"}};
  SpmIdSpec plain("spm", "2", "normal");
  plain.extra = {{"startAnmID", "2"}};
  b.Move(invalidating).Decorator({"spm", "1", "InvalidateEnemyDirectAttack"}).Move(plain);
  ASSERT_TRUE(h.Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
}

TEST(RippleWezWave, TheOpponentsInvalidatingMoveTakesTheRunningWavesStrikeAway) {
  struct Case {
    const char* what;
    int32_t enemyMove;  // 0: none
    bool enemyFirst;    // the opponent's move begins before the wave
    bool strikes;
  };
  const Case cases[] = {
      {"the wave alone", 0, false, true},
      {"the invalidating move begun during the wave", kInvalidating, false, false},
      {"a plain move begun during the wave", kPlain, false, true},
      {"the invalidating move begun before the wave", kInvalidating, true, true},
  };
  const DuelFighterData data = WaveDuelData();
  uint32_t seed = 71;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelHarness h(60, &data);
    ASSERT_NO_FATAL_FAILURE(PutStandInMoves(h));
    StartWezDuel(h, seed++, false);
    auto& wez = static_cast<kxPlayer_3_WEZ&>(h.Fighter(0));
    kxPlayer& enemy = h.Fighter(1);
    kxPlayerActionManager& m = wez.GetActionManager();
    kxPlayerActionManager& em = enemy.GetActionManager();
    ASSERT_NE(IsKindOf<kxPlAct_SPMD_InvalidateDirectAttack>(em.GetAction(kInvalidating)), nullptr);
    auto enemyMove = [&] {
      ASSERT_TRUE(em.RequestActionEx(c.enemyMove, kLight, true, false, 14, -1));
      h.Step();
      h.Step();
      ASSERT_EQ(em.GetCurrentId(), c.enemyMove);
    };
    if (c.enemyMove != 0 && c.enemyFirst) ASSERT_NO_FATAL_FAILURE(enemyMove());
    ASSERT_TRUE(m.RequestActionEx(kWave, kMedium, true, false, 14, -1));
    h.Step();
    h.Step();
    ASSERT_EQ(m.GetCurrentId(), kWave);
    if (c.enemyMove != 0 && !c.enemyFirst) ASSERT_NO_FATAL_FAILURE(enemyMove());
    auto* wave = IsKindOf<kxPlAct_SpecialMove>(m.GetCurrentAction());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->IsDirectAttackInvalidated(), !c.strikes);
    const float life = enemy.GetLife();
    bool struck = false;
    for (int32_t i = 0; i < 120 && m.GetCurrentId() == kWave && !struck; ++i) {
      h.Step();
      struck = enemy.GetLife() < life;
    }
    EXPECT_EQ(struck, c.strikes);
    if (c.strikes) continue;
    // The wave's next run, with the invalidating move over, strikes.
    for (int32_t i = 0; i < 600 && !(m.IsInFreeState() && em.IsInFreeState()); ++i) h.Step();
    ASSERT_TRUE(m.IsInFreeState() && em.IsInFreeState());
    ASSERT_TRUE(m.RequestActionEx(kWave, kMedium, true, false, 14, -1));
    const float before = enemy.GetLife();
    for (int32_t i = 0; i < 120 && enemy.GetLife() == before; ++i) h.Step();
    EXPECT_LT(enemy.GetLife(), before) << "the next wave strikes";
  }
}

TEST(RippleWezLockstep, TheRippleDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = WezData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunWezDuel(h, 45, false);
  const std::vector<uint32_t> threaded = RunWezDuel(h, 45, true);
  const std::vector<uint32_t> again = RunWezDuel(h, 45, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

// A second WEZ as side 0's support character leaves: muted while it
// crouches and leaps, then its leaving move runs until it ends or the
// fighter is high enough; it is then gone, lying, with its voice back.
TEST_F(RippleWezFighter, AsASupportCharacterItLeavesThroughItsLeavingMoveMuted) {
  using L = kxPlAct_3_WEZ_SupportLeave;
  struct Case {
    const char* name;
    bool lift;  // raised above the leave height in the leaving move
  } const cases[] = {{"the leaving move runs out", false}, {"high enough before its end", true}};
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rosterduel::StartNumberedDuel(h_, kWez, kStandIn, seed++, false, 0, kWez);
    kxSupportChara* support = h_.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    auto* body = IsKindOf<kxPlayer_3_WEZ>(support->GetFighter());
    ASSERT_NE(body, nullptr);
    kxPlayerActionManager& m = body->GetActionManager();
    auto* leave = IsKindOf<L>(m.GetAction(160));
    ASSERT_NE(leave, nullptr);
    body->Appear();
    ASSERT_EQ(body->GetVoiceEnabled(), 1);
    body->ChangeAction(160, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentAction(), leave);
    EXPECT_EQ(leave->GetCurrentStateName(), L::kStatePrepare);
    EXPECT_EQ(body->GetCurrentAnmId(), 105);
    EXPECT_EQ(body->GetVoiceEnabled(), 0) << "muted as it leaves";
    // Off the field the harness does not run the body's animation steps:
    // the test plays them before each of the action's steps.
    std::vector<std::string> states;
    std::vector<int32_t> anms;
    int32_t frames = 0;
    while (m.GetCurrentAction() == leave && leave->GetCurrentStateName() != kxActStateDefault && frames++ < 600) {
      body->ApplyPendingAnimation(0, 0, 0);
      const std::string state = leave->GetCurrentStateName().c_str();
      if (states.empty() || states.back() != state) {
        states.push_back(state);
        anms.push_back(body->GetCurrentAnmId());
        if (state == L::kStateJump) {
          EXPECT_EQ(body->GetGroundState(), kxCharacterBase::kInAir);
        }
        if (state == L::kStateLeaveSpm && c.lift) {
          zokxVector3 at = body->GetPositionRef();
          at.z = L::kLeaveHeight + 10.0f;
          body->SetPosition(at);
          leave->Ctrl();
          EXPECT_FALSE(body->IsAnmEnd()) << "it stops before the move's end";
          break;
        }
      }
      body->GetModel()->Step(100);
      leave->Ctrl();
    }
    const std::vector<std::string> wantStates = {L::kStatePrepare, L::kStateJump, L::kStateLeaveSpm};
    EXPECT_EQ(states, wantStates);
    EXPECT_EQ(anms, (std::vector<int32_t>{105, 660, L::kLeaveSpmAnm}));
    m.ApplyRequest();
    EXPECT_NE(m.GetCurrentAction(), leave) << "it falls out of the move";
    EXPECT_EQ(body->GetModel()->visible, 0) << "hidden";
    EXPECT_EQ(body->GetVoiceEnabled(), 1) << "its voice is back";
  }
}

}  // namespace ripplewezfighter
