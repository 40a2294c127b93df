// The time-skip fighter of id 32 (Stand YAJ of id 61) as the battle makes
// it: through its factory slot from its generated files, facing the
// stand-in (or the Zovidad fighter) on the duel harness. Its class, Stand,
// moves and decorators; the time skip started and ended by its motion
// commands, its timer on the clock that runs through time stops, its ends
// by condition 31, by the opponent's super attack and at the battle's end,
// the skipped hit; the stage kept hidden through a super attack's cut-in;
// "DAMAGE_CANCEL"; the Zovidad rules; the Pelmora mode; the voice; the duel
// replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_ghha_s.h"
#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_spmd.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxpart5_player/zaj/kxstand_5_yaj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "rosterduel.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zajfighterbuilder.h"
#include "zujfighterbuilder.h"

namespace zajfighter {

using namespace testsupport;
using rosterduel::HasKey;
using rosterduel::StartFacingDuel;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67, kHha1 = 114, kGhhaStart = 124, kHha02 = 115;
constexpr int32_t kSkipFrames60 = 300;

DuelFighterData ZajFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZajFighterId, kZovidadFighterId};
  data.standInId = kStandIn;
  return data;
}

kxEventRecord Event(const char* name, std::vector<int32_t> args) {
  kxEventRecord e{};
  e.nameHash = kxEventNameHash(name);
  e.argCount = static_cast<uint32_t>(args.size());
  for (size_t i = 0; i < args.size(); ++i) e.args[i] = {0, static_cast<uint32_t>(args[i])};
  return e;
}

void Command(kxPlayer& p, const char* text) {
  kxMotionEventRecord e{};
  std::snprintf(e.text, sizeof e.text, "%s", text);
  p.ExecMotionCommand(&e, nullptr);
}

// A sound system that records the voices played.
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
  int32_t Note(int32_t id) {
    voices.push_back(id);
    return 0;
  }
  std::vector<int32_t> voices;
};

// A direction manager for the case's lifetime (the battle scene makes one).
struct Directions {
  Directions() { kxBattleDirectionManager::Create(); }
  ~Directions() { kxBattleDirectionManager::Destroy(); }
};

class ZajFighter : public ::testing::Test {
 protected:
  ZajFighter() : data_(ZajFighterData()), h_(60, &data_) {}
  kxPlayer_5_ZAJ& Zaj() { return static_cast<kxPlayer_5_ZAJ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void Start(uint32_t seed, int32_t opponent = kStandIn) { StartFacingDuel(h_, kZajFighterId, opponent, seed, false); }
  void Steps(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) h_.Step();
  }
  kxDuelTimeStopManager& TimeStop() { return h_.Duel().GetTimeStopManager(); }

  Directions directions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ZajFighter, TheSlotMakesTheFighterWithItsStandMovesAndDecorators) {
  Start(11);
  kxPlayer_5_ZAJ& zaj = Zaj();
  ASSERT_STREQ(zaj.GetTypeInfo()->name, "kxPlayer_5_ZAJ");
  kxStand_5_YAJ* yaj = zaj.GetYaj();
  ASSERT_NE(yaj, nullptr);
  EXPECT_EQ(yaj->GetCharaId(), kZajStandId);
  EXPECT_EQ(yaj->GetZajOwner(), &zaj);
  EXPECT_EQ(yaj->standOffsetDefault.current.x, 30.0f);
  kxPlayerActionManager& actions = zaj.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability>(actions.GetAction(kSpm1)), nullptr);
  auto* super = IsKindOf<kxPlAct_SpecialMove_Decorator>(actions.GetAction(kGhhaStart));
  ASSERT_NE(super, nullptr) << "the gauge decorator";
  EXPECT_NE(IsKindOf<kxPlAct_5_ZAJ_GHHA_S>(super->GetInnermost()), nullptr);
  bool hhaDecorated = false;
  for (kxPlayerActionCommand* a = actions.GetAction(kHha1); a != nullptr;) {
    if (IsKindOf<kxPlAct_5_ZAJ_SPMD_HHA>(a) != nullptr) hhaDecorated = true;
    auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(a);
    a = d != nullptr ? d->GetInner() : nullptr;
  }
  EXPECT_TRUE(hhaDecorated);
  // The decorator factory matches whole names only.
  struct Case {
    const char* key;
    bool made;
  } const cases[] = {{"5zajHHA", true},
                     {"5zajHH", false},
                     {"5zajHHAA", false},
                     {"5zaj_timeSkipExecutability", true},
                     {"5zaj_timeSkipExecutabilit", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made = zaj.CreateSpmDecorator(c.key, nullptr, "x", 6);
    EXPECT_EQ(made != nullptr, c.made);
    kxDelete(made);
  }
}

// The skip: the opponent's input off with its history, the fighter and its
// Stand invincible at full speed, the presentation and the directing flag;
// a second start changes nothing; its command end gives everything back.
TEST_F(ZajFighter, TheSkipSuspendsTheOpponentOnceAndItsEndGivesItBack) {
  Start(21);
  kxPlayer_5_ZAJ& zaj = Zaj();
  Steps(4);
  zaj.SetSpeedRate(0.5f);
  Command(zaj, "TIME_SKIP_ON");
  ASSERT_TRUE(zaj.IsTimeSkipActive());
  EXPECT_FALSE(Enemy().IsInputEnabled());
  EXPECT_TRUE(zaj.IsInvincible());
  EXPECT_EQ(zaj.GetSpeedRate(), 1.0f);
  EXPECT_EQ(zaj.GetYaj()->GetSpeedRate(), 1.0f);
  EXPECT_TRUE(TimeStop().IsActive()) << "the time-skip look";
  EXPECT_TRUE(TimeStop().IsSideSkipped(1));
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectingFlagSet());
  const int32_t start = zaj.GetTimeSkipTimer().start;
  const int32_t enemyStart = zaj.m_enemyActionStart;
  EXPECT_GE(enemyStart, 0);
  Steps(6);
  // The second start: no new timer, no new record of the opponent's action.
  Enemy().EnableInput();
  Command(zaj, "TIME_SKIP_ON");
  EXPECT_EQ(zaj.GetTimeSkipTimer().start, start);
  EXPECT_EQ(zaj.m_enemyActionStart, enemyStart);
  EXPECT_TRUE(Enemy().IsInputEnabled()) << "the second start suspends nothing";
  Enemy().DisableInput(false);
  Command(zaj, "TIME_SKIP_OFF");
  EXPECT_FALSE(zaj.IsTimeSkipActive());
  EXPECT_TRUE(Enemy().IsInputEnabled());
  EXPECT_FALSE(zaj.IsInvincible());
  EXPECT_FALSE(TimeStop().IsSideSkipped(1));
  EXPECT_FALSE(kxBattleDirectionManager::IsDirectingFlagSet());
  EXPECT_EQ(zaj.GetSpeedRate(), 0.5f);
}

// At 60 frames per second the skip of 150 lasts 300 frames, time-stopped
// ones included, but never ends on a frame its own side is stopped.
TEST_F(ZajFighter, TheSkipEndsAfterItsFramesOnTheClockThatRunsThroughTimeStops) {
  struct Case {
    const char* name;
    int32_t stopFrom, stopTo;  // the opponent's time stop; -1 none
    int32_t endFrom, endTo;    // the frames the skip may end on
  } const cases[] = {
      {"no stop", -1, -1, kSkipFrames60 - 2, kSkipFrames60 + 2},
      {"a stop between", 100, 160, kSkipFrames60 - 2, kSkipFrames60 + 2},
      {"a stop over its end", 280, 340, 340, 344},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(31);
    kxPlayer_5_ZAJ& zaj = Zaj();
    Command(zaj, "TIME_SKIP_ON");
    ASSERT_TRUE(zaj.IsTimeSkipActive());
    int32_t ended = -1;
    for (int32_t f = 1; f <= 400 && ended < 0; ++f) {
      if (f == c.stopFrom) TimeStop().BeginTimeStop(1, 0, 0);
      if (f == c.stopTo) TimeStop().EndTimeStop(1, 0, 0);
      h_.Step();
      if (!zaj.IsTimeSkipActive()) {
        ended = f;
        EXPECT_FALSE(zaj.IsTimeStopped()) << "ended while stopped";
      }
    }
    EXPECT_GE(ended, c.endFrom);
    EXPECT_LE(ended, c.endTo);
  }
}

// The ends by status condition 31 on the own side and by the opponent's
// super attack start; condition 31 of the other side or another condition
// leave it running.
TEST_F(ZajFighter, ConditionThirtyOneAndTheOpponentsSuperAttackEndTheSkip) {
  struct Case {
    const char* name;
    const char* event;
    int32_t side, condition;
    bool ghha;
    bool ends;
  } const cases[] = {
      {"begin 31", "BeginHealth", 0, 31, false, true},    {"end 31", "EndHealth", 0, 31, false, true},
      {"other side", "BeginHealth", 1, 31, false, false}, {"other condition", "BeginHealth", 0, 30, false, false},
      {"super attack", nullptr, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(41);
    kxPlayer_5_ZAJ& zaj = Zaj();
    Command(zaj, "TIME_SKIP_ON");
    ASSERT_TRUE(zaj.IsTimeSkipActive());
    if (c.event != nullptr) {
      const kxEventRecord e = Event(c.event, {c.side, c.condition});
      zaj.OnEvent(&e);
    }
    if (c.ghha) zaj.OnGhaTimeTypeEnd();
    EXPECT_EQ(zaj.IsTimeSkipActive(), !c.ends);
    EXPECT_EQ(Enemy().IsInputEnabled(), c.ends);
  }
}

// The first attack prepared after the skip began counts one more action
// in the opponent's combo, only while the opponent is still in the action
// it was in; the second counts nothing.
TEST_F(ZajFighter, TheFirstAttackAfterTheSkipCountsOnceForTheOpponentsStartingAction) {
  for (bool opponentActed : {false, true}) {
    SCOPED_TRACE(opponentActed);
    Start(51);
    kxPlayer_5_ZAJ& zaj = Zaj();
    Steps(2);
    Command(zaj, "TIME_SKIP_ON");
    ASSERT_GE(zaj.m_enemyActionStart, 0);
    if (opponentActed) {
      Steps(3);
      Enemy().GetActionManager().RequestAction(kPlActNutCrouch, 0);
      Enemy().GetActionManager().ApplyRequest();
    }
    kxPlayerDamage* damage = Enemy().GetDamage();
    ASSERT_NE(damage, nullptr);
    const int32_t before = damage->GetActionCount();
    kxDamageInfo record;
    zaj.AdjustAttackRecord(&record);
    EXPECT_EQ(damage->GetActionCount(), before + (opponentActed ? 0 : 1));
    EXPECT_EQ(zaj.m_enemyActionStart, -1);
    zaj.GetYaj()->AdjustAttackRecord(&record);
    EXPECT_EQ(damage->GetActionCount(), before + (opponentActed ? 0 : 1)) << "the Stand's second attack";
  }
}

// Against the Zovidad fighter in Zovidad the skip neither starts nor is
// offered, and the fighter guards only in a stylish guard or its super
// attack start; outside Zovidad all three are as usual.
TEST_F(ZajFighter, AgainstZovidadTheSkipIsRefusedAndOnlyTheStylishGuardRemains) {
  for (bool zovidad : {false, true}) {
    SCOPED_TRACE(zovidad);
    Start(61, kZovidadFighterId);
    kxPlayer_5_ZAJ& zaj = Zaj();
    auto& zuj = static_cast<kxPlayer_5_ZUJ&>(Enemy());
    if (zovidad) zuj.StartZovidadFromSuperAttack();
    ASSERT_EQ(zuj.IsZovidad(), zovidad);
    EXPECT_EQ(zaj.IsAgainstZovidad(), zovidad);
    Command(zaj, "TIME_SKIP_ON");
    EXPECT_EQ(zaj.IsTimeSkipActive(), !zovidad);
    Command(zaj, "TIME_SKIP_OFF");
    auto* skip = IsKindOf<kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability>(zaj.GetActionManager().GetAction(kSpm1));
    ASSERT_NE(skip, nullptr);
    if (zovidad) {
      EXPECT_FALSE(skip->IsExecutable(5));
    }
    kxDamageInfo hit;
    const bool standGuard = zaj.kxPlayer_StandStyle::CanGuard(hit);
    EXPECT_EQ(zaj.CanGuard(hit), zovidad ? false : standGuard);
    zaj.GetActionManager().MakeRequestCurrent({kGhhaStart, 0, -1});
    EXPECT_EQ(zaj.CanGuard(hit), standGuard) << "the super attack start guards";
    if (zovidad) zuj.EndZovidad(0, 0);
  }
}

// The end of a battle during a skip: the presentation and the flag end,
// the opponent's input stays off until the next round's reset gives it
// back.
TEST_F(ZajFighter, TheBattleEndDuringASkipLeavesTheInputToTheNextRound) {
  Start(71);
  kxPlayer_5_ZAJ& zaj = Zaj();
  Command(zaj, "TIME_SKIP_ON");
  Command(zaj, "HHA_START");
  ASSERT_TRUE(zaj.IsTimeSkipActive());
  zaj.OnBattleEndScene();
  EXPECT_FALSE(zaj.IsTimeSkipActive());
  EXPECT_EQ(zaj.m_hhaActive, 0);
  EXPECT_FALSE(zaj.IsInTimeMode());
  EXPECT_FALSE(TimeStop().IsSideSkipped(1));
  EXPECT_FALSE(Enemy().IsInputEnabled()) << "the reduced end leaves the input";
  Enemy().ResetMoveState();
  zaj.Revive();
  EXPECT_TRUE(Enemy().IsInputEnabled());
  EXPECT_FALSE(zaj.IsTimeSkipActive());
  kxBattleDirectionManager::BeginDirection(0, 1);
  kxBattleDirectionManager::EndDirection(1);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirectingFlagSet()) << "the next round's direction clears it";
}

// The Pelmora mode: a second start does nothing; its idle animations; the
// guard gauge untouched; the hit rule; its time-out in an attack waits for
// the ground and a free frame, then 115.
TEST_F(ZajFighter, ThePelmoraModeKeepsItsRulesAndEndsOnTheGroundWithItsFollowUp) {
  Start(81);
  kxPlayer_5_ZAJ& zaj = Zaj();
  Command(zaj, "HHA_START");
  ASSERT_EQ(zaj.m_hhaActive, 1);
  ASSERT_TRUE(zaj.IsInTimeMode());
  Steps(2);
  zaj.m_hhaEndPending = 1;
  Command(zaj, "HHA_START");
  EXPECT_EQ(zaj.m_hhaEndPending, 1) << "the second start changes nothing";
  zaj.m_hhaEndPending = 0;
  auto* nut = IsKindOf<kxPlAct_Nut>(zaj.GetActionManager().GetAction(kPlActNut));
  ASSERT_NE(nut, nullptr);
  EXPECT_EQ(nut->nutAnm, 466);
  EXPECT_EQ(nut->loopAnm, 463);
  uint32_t flags = 0;
  zaj.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x100u, 0u);
  float guard = 10.0f;
  zaj.ScaleGuardDamage(&guard);
  EXPECT_EQ(guard, 0.0f);
  struct HitCase {
    const char* name;
    std::vector<int32_t> attributes;
    int32_t condition;
    bool ignored;
  } const hits[] = {{"plain", {}, 0, false},
                    {"attribute 48", {48}, 0, true},
                    {"condition 52", {}, 52, true},
                    {"great attack with 48", {17, 48}, 0, false}};
  for (const HitCase& c : hits) {
    SCOPED_TRACE(c.name);
    kxDamageInfo hit;
    for (int32_t bit : c.attributes) hit.attributes.Set(bit);
    hit.spec.healthRequests[0].conditionId = c.condition;
    EXPECT_EQ(zaj.IsHitIgnored(hit), c.ignored);
  }
  // The time-out during an attack in the air: the end waits.
  zaj.GetActionManager().MakeRequestCurrent({kSpm1, 0, -1});
  zaj.groundState = 1;
  zaj.OnTimeModeEnd(const_cast<char*>(kxPlayer_5_ZAJ::kPelmora));
  EXPECT_EQ(zaj.m_hhaEndPending, 1);
  EXPECT_EQ(zaj.m_hhaActive, 1);
  EXPECT_FALSE(zaj.IsInTimeMode());
  zaj.CtrlComboWeightStep();
  EXPECT_EQ(zaj.m_hhaActive, 1) << "not yet on the ground";
  zaj.groundState = 2;
  zaj.CtrlComboWeightStep();
  EXPECT_EQ(zaj.m_hhaActive, 0);
  EXPECT_EQ(nut->nutAnm, 41);
  EXPECT_EQ(nut->loopAnm, 42);
  const kxPlayerActionManager& m = zaj.GetActionManager();
  EXPECT_TRUE(m.GetCurrentId() == kHha02 || m.GetPending().id == kHha02);
  guard = 10.0f;
  zaj.ScaleGuardDamage(&guard);
  EXPECT_EQ(guard, 10.0f);
}

// "DAMAGE_CANCEL" gives back the damage of the hit the fighter is taking;
// without a hit it gives nothing.
TEST_F(ZajFighter, DamageCancelGivesBackTheDamageOfTheHitBeingTaken) {
  Start(101);
  kxPlayer_5_ZAJ& zaj = Zaj();
  const float full = zaj.GetLife();
  Command(zaj, "DAMAGE_CANCEL");
  EXPECT_FLOAT_EQ(zaj.GetLife(), full) << "no hit, nothing given";
  // The frame's damage steps resolve the blow; the command comes later in
  // the same duel frame, as the fighter's motion would give it.
  rosterduel::LandBlowInDamageSteps(Enemy(), zaj, 40.0f);
  const float hurt = zaj.GetLife();
  EXPECT_LT(hurt, full) << "the blow landed";
  Command(zaj, "DAMAGE_CANCEL");
  rosterduel::FinishDuelFrame();
  EXPECT_FLOAT_EQ(zaj.GetLife(), full);
}

// The common super-attack start shows the stage again as its cut-in ends;
// while the fighter skips time the stage stays hidden.
TEST_F(ZajFighter, TheSkipKeepsTheStageHiddenThroughTheCutInsEnd) {
  const bool made = kxStageObjectManager::Get() == nullptr;
  if (made) kxStageObjectManager::Create();
  kxStageObjectManager& stage = *kxStageObjectManager::Get();
  struct Case {
    const char* what;
    int32_t side;  // whose super attack
    bool skipping;
    bool shown;
  } const cases[] = {{"the opponent's", 1, false, true},
                     {"the fighter's, not skipping", 0, false, true},
                     {"the fighter's, skipping", 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(111);
    kxPlayer_5_ZAJ& zaj = Zaj();
    stage.Hide(0);
    if (c.skipping) {
      Command(zaj, "TIME_SKIP_ON");
      ASSERT_TRUE(zaj.IsTimeSkipActive());
      EXPECT_TRUE(zaj.RestoreStageEffects());
      EXPECT_EQ(stage.IsVisible(), 0) << "the skip answers without showing it";
    }
    kxPlayer& attacker = h_.Fighter(c.side);
    auto* gauge = IsKindOf<kxPlAct_SpecialMove_Decorator>(attacker.GetActionManager().GetAction(kGhhaStart));
    ASSERT_NE(gauge, nullptr);
    auto* start = IsKindOf<kxPlAct_GHHA_Start>(gauge->GetInnermost());
    ASSERT_NE(start, nullptr);
    start->OnLeaveCutin("Start");
    EXPECT_EQ(stage.IsVisible() != 0, c.shown);
    Command(zaj, "TIME_SKIP_OFF");
    stage.Show();
  }
  if (made) kxStageObjectManager::Destroy();
}

TEST_F(ZajFighter, OneVoiceIsSwappedAgainstTheZovidadFighterOnly) {
  struct Case {
    int32_t opponent;
    int32_t asked;
    int32_t played;
  } const cases[] = {{kZovidadFighterId, 8260, 8300},
                     {kZovidadFighterId, 8261, 8261},
                     {kStandIn, 8260, 8260},
                     {kZajFighterId, 8260, 8260}};
  Start(95);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "against " << c.opponent << ": " << c.asked);
    VoiceSound sound;
    kxSndSys* previous = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound);
    Enemy().SetCharaId(c.opponent);
    Zaj().SetVoiceEnabled(1);
    Zaj().PlayVoiceSlotOnce(c.asked);
    Enemy().SetCharaId(kStandIn);
    kxSndSys::SetInstance(previous);
    EXPECT_EQ(sound.voices, std::vector<int32_t>{c.played});
  }
}

TEST_F(ZajFighter, TheComputerKeysFollowTheSkipAndTheMode) {
  Start(91);
  kxPlayer_5_ZAJ& zaj = Zaj();
  zokxVector<uint32_t> keys;
  zaj.EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "EC_TIMESKIP_OFF"));
  EXPECT_TRUE(HasKey(keys, "EC_HHA_OFF"));
  Command(zaj, "TIME_SKIP_ON");
  Command(zaj, "HHA_START");
  keys.clear();
  zaj.EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "EC_TIMESKIP_ON"));
  EXPECT_TRUE(HasKey(keys, "EC_HHA_ON"));
  EXPECT_FALSE(HasKey(keys, "EC_TIMESKIP_OFF"));
}

// One scripted duel: the skip entered with its command (down, down-forward,
// forward and light), blows during it, the Pelmora mode; the checksum after
// every frame.
std::vector<uint32_t> RunZajDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* skipped) {
  StartFacingDuel(h, kZajFighterId, kStandIn, seed, threaded);
  auto& zaj = static_cast<kxPlayer_5_ZAJ&>(h.Fighter(0));
  const uint32_t light = zaj.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {80, light, {}},
                                       {84, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  DuelHarness::ScriptedAttack blow;
  for (int32_t i = 0; i < 420; ++i) {
    if (i == 120) h.ScriptAttack(0, blow);
    if (i == 360) Command(zaj, "HHA_START");
    h.Step();
    sums.push_back(h.Checksum());
    if (zaj.IsTimeSkipActive()) *skipped = true;
  }
  return sums;
}

TEST(ZajFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = ZajFighterData();
  DuelHarness h(60, &data);
  bool skipped = false;
  const std::vector<uint32_t> inlined = RunZajDuel(h, 93, false, &skipped);
  EXPECT_TRUE(skipped) << "the command started the skip";
  const std::vector<uint32_t> threaded = RunZajDuel(h, 93, true, &skipped);
  const std::vector<uint32_t> again = RunZajDuel(h, 93, false, &skipped);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace zajfighter
