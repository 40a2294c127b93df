// The time-stopping Stand fighter YEK of id 12 as the battle makes it:
// through its factory slot from the generated "3yek" files with its Stand
// YAV of id 58, facing the stand-in or XAW (id 1) on the duel harness's
// floor. Its time stop through its own move (the end when the gauge runs
// out: at once while free, pending through an attack or a fall until the
// fighter stands), the cancels, the knife limits and the knives that hang
// while time stands, High Tension against the listed opponents, the
// extended super-attack leader against XAW and its computer's decision,
// and a duel through a time stop replayed bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spm_hightension.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_hitderived.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_throwknives.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportentry.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart3_player/yek/kxstand_3_yav.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayermotionevents.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgameutil.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"
#include "battle/skill/kxgameobjectskill.h"
#include "actionduel.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "yekfighterbuilder.h"

namespace yekfighter {

using namespace testsupport;

constexpr int32_t kYek = kYekFighterId;
constexpr int32_t kXaw = kSyntheticFighterId;
constexpr int32_t kStandIn = 2;
constexpr int32_t kActKnife = 66 + kYekKnifeSpm, kActStopKnife = 66 + kYekStopKnifeSpm;
constexpr int32_t kActHighTension = 66 + kYekHighTensionSpm;
constexpr int32_t kActRush = 66 + kYekRushSpm, kActRushFinish = 66 + kYekRushFinishSpm;
constexpr int32_t kActTimeStop = 66 + kYekTimeStopSpm, kActTimeStopEnd = 66 + kYekTimeStopEndSpm;
constexpr int32_t kActAtkL = 49, kActFall = 11, kActLeader = 125;
constexpr int32_t kButtonLight = 5, kButtonMedium = 6;
// 150 duel frames of cooldown at 60 frames a second.
constexpr int32_t kCooldown = 300;

DuelFighterData YekData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kYek, kXaw};
  data.standInId = kStandIn;
  // The game's skills: the knives are skill objects.
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, int32_t enemy, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kYek, enemy, seed, threaded);
}

kxPlayerActionCommand* Innermost(kxPlayerActionCommand* action) {
  if (auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return decorator->GetInnermost();
  return action;
}

int16_t ThrowLikeRow() {
  for (int16_t i = 0; i < 512; ++i) {
    const kxDamageParamRow* row = GetDamageParam(i);
    if (row == nullptr) break;
    if (row->reactionKind == 7 || row->reactionKind == 17 || row->reactionKind == 19) return i;
  }
  return -1;
}

// A knife of the fighter's own slots, placed as its motion rows place it.
int32_t SpawnKnife(kxPlayer& p, const char* slot, const std::string& skill) {
  kxMotionEventRecord event{};
  kxMotionEventRecord place{};
  std::strncpy(event.text, slot, sizeof event.text - 1);
  std::strncpy(event.text2, skill.c_str(), sizeof event.text2 - 1);
  event.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"));
  std::strncpy(place.text, "trall", sizeof place.text - 1);
  place.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D"));
  place.a2 = 40;
  return p.ExecPositionedMotionEvent(&event, &place) != 0 ? p.GetLastSkillObjectId() : -1;
}

class YekFighter : public ::testing::Test {
 protected:
  YekFighter() : data_(YekData()), h_(60, &data_) {}
  kxDuelTimeStopManager& Stops() { return h_.Duel().GetTimeStopManager(); }
  kxPlayer_3_YEK& Yek() { return static_cast<kxPlayer_3_YEK&>(h_.Fighter(0)); }
  // Side 0 runs its time-stop move with a full gauge until its stop holds
  // the other side.
  bool StopTime() {
    Yek().SetGauge(Yek().GetGaugeMax());
    Yek().GetActionManager().RequestAction(kActTimeStop, 0);
    for (int32_t i = 0; i < 240 && !Stops().IsStopping(0); ++i) h_.Step();
    return Stops().IsStopping(0) && h_.Fighter(1).IsTimeStopped();
  }
  // Steps until side 0 stands idle again.
  bool UntilIdle() {
    for (int32_t i = 0; i < 300 && Yek().GetActionManager().GetCurrentId() != kPlActNut; ++i) h_.Step();
    return Yek().GetActionManager().GetCurrentId() == kPlActNut;
  }
  void ForceAction(int32_t id) {
    kxPlayerActionManager& m = Yek().GetActionManager();
    m.RequestAction(id, 15);
    m.ApplyRequest();
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(YekFighter, IdTwelveIsYekWithItsStandMovesAndConditionBits) {
  StartDuel(h_, kStandIn, 11, false);
  kxPlayer& p = h_.Fighter(0);
  ASSERT_STREQ(p.GetTypeInfo()->name, "kxPlayer_3_YEK");
  kxCharacter_Stand* stand = Yek().GetStandCharacter();
  ASSERT_NE(stand, nullptr);
  EXPECT_STREQ(stand->GetTypeInfo()->name, "kxStand_3_YAV");
  EXPECT_EQ(stand->GetCharaId(), kYekStandId);
  EXPECT_STREQ(stand->GetCharaCode(), kYekStandCode);
  kxPlayerActionManager& m = p.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_3_YEK_SPMD_ThrowKnives>(m.GetAction(kActKnife)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_YEK_SPMD_ThrowKnives>(m.GetAction(kActStopKnife)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_YEK_SPM_HighTension>(m.GetAction(kActHighTension)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStop>(Innermost(m.GetAction(kActTimeStop))), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStopEnd>(m.GetAction(kActTimeStopEnd)), nullptr);
  EXPECT_EQ(kxStandTimeStop::CooldownFrames(p, kxPlayer_3_YEK::Rules()), kCooldown);
  const float max = p.GetGaugeMax();
  for (float gauge : {0.0f, max * 0.5f, max - 0.01f, max}) {
    SCOPED_TRACE(gauge);
    p.SetGauge(gauge);
    uint32_t flags = 0;
    p.GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_3_YEK::kFullGaugeFlag) != 0, gauge >= max);
    EXPECT_EQ(flags & kxPlayer_3_YEK::kLinked36Flag, 0u) << "not linked with id 36";
  }
}

TEST_F(YekFighter, TheMoveStopsTheOpponentAndAnExpiryEndsItAtOnceOnlyWhileFree) {
  struct Case {
    int32_t action;
    bool endsAtOnce;
  } const cases[] = {{1, true}, {2, true}, {3, true}, {5, true}, {6, true}, {kActAtkL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    StartDuel(h_, kStandIn, 12, false);
    ASSERT_TRUE(StopTime());
    EXPECT_TRUE(Yek().IsTimeModeKind2());
    const float before = Yek().GetGauge();
    for (int32_t i = 0; i < 10; ++i) h_.Step();
    EXPECT_LT(Yek().GetGauge(), before) << "the gauge drains while time stands";
    ForceAction(c.action);
    Yek().OnTimeModeExpired();
    EXPECT_EQ(Yek().timeStopEndPending, c.endsAtOnce ? 0 : 1);
    const kxPlayerActionManager& m = Yek().GetActionManager();
    const int32_t next = m.IsPendingValid() != 0 ? m.GetPending().id : m.GetCurrentId();
    EXPECT_EQ(next == kActTimeStopEnd, c.endsAtOnce) << "the end move follows";
  }
}

TEST_F(YekFighter, AStopRunningOutInTheAirHoldsUntilTheFighterStandsAgain) {
  StartDuel(h_, kStandIn, 13, false);
  ASSERT_TRUE(StopTime());
  zokxVector3 at = Yek().GetPositionRef();
  at.z += 400.0f;
  Yek().SetPosition(at);
  Yek().SetGroundState(kxCharacterBase::kInAir);
  ForceAction(kActFall);
  Yek().SetGauge(0.2f);
  for (int32_t frame = 0; frame < 20 && Yek().IsInTimeMode(); ++frame) h_.Step();
  ASSERT_FALSE(Yek().IsInTimeMode());
  ASSERT_EQ(Yek().GetGroundState(), kxCharacterBase::kInAir) << "still falling";
  EXPECT_EQ(Yek().timeStopEndPending, 1);
  EXPECT_TRUE(Stops().IsStopping(0)) << "the stop holds while in the air";
  bool ended = false, stoodFirst = false;
  for (int32_t i = 0; i < 400 && !ended; ++i) {
    h_.Step();
    ended = !Stops().IsStopping(0);
    if (ended) stoodFirst = Yek().GetGroundState() == kxCharacterBase::kStanding;
  }
  EXPECT_TRUE(ended) << "the end move ends the stop once the fighter stands";
  EXPECT_TRUE(stoodFirst);
  EXPECT_EQ(Yek().timeStopEndPending, 0);
  EXPECT_FALSE(h_.Fighter(1).IsTimeStopped());
  EXPECT_TRUE(Yek().GetGaugeTimer().IsRunning());
  EXPECT_EQ(Yek().GetGaugeTimer().duration, kCooldown);
}

// A pending end also waits for the plain duel camera: while screen 0's
// camera runs another operator (a motion camera) the stop holds although
// the fighter stands; the plain camera back, it ends.
TEST_F(YekFighter, APendingEndWaitsForThePlainDuelCamera) {
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  kxCmnCameraTable& cameras = *screens.GetCameraTable(0);
  struct Case {
    const char* name;
    uint32_t camera;
    bool ends;
  } const cases[] = {{"the plain duel camera", 0, true}, {"a motion camera", 2, false}, {"the smash camera", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, kStandIn, 21, false);
    ASSERT_TRUE(StopTime());
    ASSERT_TRUE(UntilIdle());
    ForceAction(kActAtkL);
    Yek().OnTimeModeExpired();
    ASSERT_EQ(Yek().timeStopEndPending, 1) << "busy in an attack";
    cameras.current = c.camera;
    bool ended = false;
    for (int32_t i = 0; i < 200 && !ended; ++i) {
      h_.Step();
      ended = !Stops().IsStopping(0);
    }
    ASSERT_EQ(Yek().GetGroundState(), kxCharacterBase::kStanding);
    EXPECT_EQ(ended, c.ends);
    if (c.ends) continue;
    EXPECT_EQ(Yek().timeStopEndPending, 1);
    cameras.current = 0;
    for (int32_t i = 0; i < 200 && Stops().IsStopping(0); ++i) h_.Step();
    EXPECT_FALSE(Stops().IsStopping(0)) << "the plain camera back";
    EXPECT_EQ(Yek().timeStopEndPending, 0);
  }
  SetGameScreenManager(nullptr);
  screens.Destroy();
}

TEST_F(YekFighter, CancelsByKindEmptyTheGaugeAndStartCooldownsButThePassedOnOneDoesNot) {
  const int16_t throwRow = ThrowLikeRow();
  ASSERT_GE(throwRow, 0);
  enum How { kOwn, kHitTaken, kHitDealt, kHitWithoutFlag, kPassedOn };
  struct Case {
    const char* name;
    How how;
    bool bothStop;
    bool cancels;
  } const cases[] = {
      {"own side", kOwn, false, true},
      {"a throw-like hit taken", kHitTaken, false, true},
      {"a throw-like hit dealt", kHitDealt, false, true},
      {"the same hit without its cancel flag", kHitWithoutFlag, false, false},
      {"a hit while both sides stop", kHitTaken, true, true},
      {"passed on by the opponent", kPassedOn, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, kXaw, 14, false);
    ASSERT_TRUE(StopTime());
    kxPlayer& other = h_.Fighter(1);
    other.SetGauge(40.0f);
    if (c.bothStop) Stops().stopping[1] = 1;
    const float gauge = Yek().GetGauge();
    kxDamageInfo hit;
    hit.damageId = throwRow;
    hit.throwable = c.how == kHitWithoutFlag ? 0 : 1;
    switch (c.how) {
      case kOwn: Yek().CancelTimeStop(0); break;
      case kHitTaken:
      case kHitWithoutFlag: Yek().ApplyAttackResult(hit); break;
      case kHitDealt: Yek().OnAttackHit(hit, &other); break;
      case kPassedOn: Yek().CancelTimeStop(2); break;
    }
    EXPECT_EQ(!Stops().IsStopping(0), c.cancels);
    if (!c.cancels) continue;
    EXPECT_TRUE(Yek().GetGaugeTimer().IsRunning());
    EXPECT_EQ(Yek().GetGaugeTimer().duration, kCooldown);
    EXPECT_FALSE(Yek().IsInTimeMode());
    if (c.how == kPassedOn) {
      EXPECT_EQ(Yek().GetGauge(), gauge) << "no gauge lost";
      EXPECT_EQ(Stops().stopRequest[0], 0);
      EXPECT_NE(other.GetGaugeTimer().duration, kCooldown) << "nothing cancelled back, no cooldown passed on";
      EXPECT_EQ(other.GetGauge(), 40.0f);
      continue;
    }
    EXPECT_EQ(Yek().GetGauge(), 0.0f);
    EXPECT_EQ(Stops().stopRequest[0], 1);
    EXPECT_FALSE(Stops().IsStopping(1));
    EXPECT_EQ(other.GetGauge(), 40.0f);
    EXPECT_EQ(other.GetGaugeTimer().IsRunning() && other.GetGaugeTimer().duration == kCooldown, c.bothStop);
  }
}

TEST_F(YekFighter, TheKnifeLimitsHoldOutsideAndInsideTheStop) {
  struct Case {
    const char* name;
    bool inStop;
    int32_t present;
    bool allowed;
  } const cases[] = {
      {"outside, two knives out", false, 2, true},
      {"outside, a fourth knife", false, 3, false},
      {"in the stop, eight knives hang", true, 8, true},
      {"in the stop, a tenth knife", true, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, kStandIn, 15, false);
    if (c.inStop) {
      ASSERT_TRUE(StopTime());
      ASSERT_TRUE(UntilIdle());
    }
    const char* slot = c.inStop ? "3YEK_SLOT_02" : "3YEK_SLOT_01";
    const std::string skill = c.inStop ? YekStopKnifeSkill() : YekKnifeSkill();
    for (int32_t i = 0; i < c.present; ++i) ASSERT_GE(SpawnKnife(Yek(), slot, skill), 0);
    EXPECT_EQ(Yek().CanThrowKnife(), c.allowed);
    kxPlayerActionCommand* move = Yek().GetActionManager().GetAction(c.inStop ? kActStopKnife : kActKnife);
    auto* knives = IsKindOf<kxPlAct_3_YEK_SPMD_ThrowKnives>(move);
    ASSERT_NE(knives, nullptr);
    EXPECT_EQ(knives->IsExecutable(c.inStop ? kButtonMedium : kButtonLight), c.allowed);
  }
}

TEST_F(YekFighter, KnivesThrownInTheStopHangUntilNoStopOfTheDuelIsLeft) {
  StartDuel(h_, kStandIn, 16, false);
  ASSERT_TRUE(StopTime());
  ASSERT_TRUE(UntilIdle());
  // The fighter's own move throws the knife; it joins the list.
  Yek().GetActionManager().RequestAction(kActStopKnife, 0);
  for (int32_t i = 0; i < 120 && Yek().knives.empty(); ++i) h_.Step();
  ASSERT_EQ(Yek().knives.size(), 1u);
  const int32_t id = Yek().knives.front();
  for (int32_t i = 0; i < 30; ++i) h_.Step();
  kxGameObjectSkill* knife = FindSkillObject(id);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->GetCurrentActionId(), kYekHangingState) << "the knife hangs";
  // The fighter's stop ends while the fighter itself stands in the
  // opponent's stop: the knife keeps hanging until that one ends too.
  Yek().EndTimeStop();
  Stops().stopping[1] = 1;
  Stops().stopped[0] = 1;
  for (int32_t i = 0; i < 10; ++i) h_.Step();
  ASSERT_TRUE(Stops().IsActive());
  EXPECT_EQ(knife->GetCurrentActionId(), kYekHangingState);
  EXPECT_EQ(Yek().knives.size(), 1u);
  Stops().stopping[1] = 0;
  Stops().stopped[0] = 0;
  for (int32_t i = 0; i < 60 && !Yek().knives.empty(); ++i) h_.Step();
  ASSERT_FALSE(Stops().IsActive());
  EXPECT_TRUE(Yek().knives.empty()) << "released and off the list";
  knife = FindSkillObject(id);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->GetCurrentActionId(), 1) << "phase 0 sent it on";
}

TEST_F(YekFighter, HighTensionStartsOnlyAgainstTheListedOpponentsAndOnceUntilTheReset) {
  struct Case {
    int32_t opponent;
    bool listed;
  } const cases[] = {{kXaw, true}, {kStandIn, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    StartDuel(h_, c.opponent, 17, false);
    EXPECT_EQ(Yek().opponentListed, c.listed ? 1 : 0);
    auto* move = IsKindOf<kxPlAct_3_YEK_SPM_HighTension>(Yek().GetActionManager().GetAction(kActHighTension));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(Yek().highTensionAction, kActHighTension);
    EXPECT_EQ(move->IsExecutable(kButtonMedium), c.listed);
    if (!c.listed) continue;
    Yek().GetActionManager().RequestAction(kActHighTension, 0);
    for (int32_t i = 0; i < 300 && Yek().highTension == 0; ++i) h_.Step();
    ASSERT_EQ(Yek().highTension, 1) << "the move's end turns it on";
    ASSERT_NE(Yek().GetRecoveryLife(), nullptr);
    EXPECT_EQ(Yek().GetRecoveryLife()->GetDelayTime(), std::stoi(kYekHighTensionDelay));
    EXPECT_FLOAT_EQ(Yek().GetRecoveryLife()->GetRecoverValue(), std::stof(kYekHighTensionValue));
    EXPECT_FALSE(move->IsExecutable(kButtonMedium)) << "once";
    Yek().ResetMoveState();
    EXPECT_EQ(Yek().highTension, 0);
    EXPECT_TRUE(move->IsExecutable(kButtonMedium));
  }
}

TEST_F(YekFighter, AgainstXawTheLeaderIsTheExtendedOneAndTheComputerDecidesByItsChance) {
  StartDuel(h_, kStandIn, 18, false);
  kxPlayerActionCommand* plain = Yek().GetActionManager().GetAction(kActLeader);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain->GetTypeInfo()->name, "kxPlAct_GHHA_L_Stand");
  StartDuel(h_, kXaw, 18, false);
  auto* leader = IsKindOf<kxPlAct_3_YEK_GHHA_L_Extend_3XAW>(Yek().GetActionManager().GetAction(kActLeader));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->demoAnmId, 505);
  EXPECT_EQ(leader->finishAnmId, 507);
  struct Case {
    const char* name;
    int32_t chance;
    int32_t mode;
    int32_t subMode;
    bool extends;
  } const cases[] = {
      {"a chance of 0", 0, 0, 0, false},        {"a chance of 100", 100, 0, 0, true},    {"over 100", 150, 0, 0, true},
      {"mode 3, sub-mode 2", 100, 3, 2, false}, {"mode 3, sub-mode 3", 100, 3, 3, true},
  };
  kxDuelParam& param = h_.Duel().GetDuelParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    param.SetMode(c.mode);
    param.SetSubMode(c.subMode);
    // Many draws of the fighter's random numbers answer alike.
    for (int32_t draw = 0; draw < 20; ++draw) EXPECT_EQ(leader->DecideCpuExtension(c.chance), c.extends);
  }
  param.SetMode(0);
  param.SetSubMode(0);
  // A chance between them extends some draws and not others.
  int32_t extended = 0;
  for (int32_t draw = 0; draw < 200; ++draw) extended += leader->DecideCpuExtension(50) ? 1 : 0;
  EXPECT_GT(extended, 0);
  EXPECT_LT(extended, 200);
}

// Records the super-attack cues the fighters ask the sound system for.
class GhaCueSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t PlayGhaCue(int32_t side, int32_t charaId, int32_t kind) override {
    cues.push_back({side, charaId, kind});
    return 0;
  }
  std::vector<std::array<int32_t, 3>> cues;
};

TEST_F(YekFighter, TheExtendedCinematicCuesItsSoundAndTellsTheWaitingJudge) {
  struct Case {
    const char* name;
    bool waits;
    uint16_t hitCounter;
    bool counterNoticed;
    bool hitNoticed;
  } const cases[] = {
      {"no staged waits", false, 1, false, false},
      {"waits, no hit counted", true, 0, true, false},
      {"waits, a hit counted", true, 1, true, true},
  };
  GhaCueSound sound;
  kxSndSys::SetInstance(&sound);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.cues.clear();
    StartDuel(h_, kXaw, 18, false);
    auto* leader = IsKindOf<kxPlAct_3_YEK_GHHA_L_Extend_3XAW>(Yek().GetActionManager().GetAction(kActLeader));
    ASSERT_NE(leader, nullptr);
    kxDuelJudge& judge = h_.Duel().GetJudge();
    judge.SetActive();  // the round in play, as when the cinematic runs
    for (const char* name : {"SCM_TIME_STOP_COUNTER", "SCM_GHA_HIT"}) {
      if (!c.waits) break;
      kxDuelJudge::ScmWait wait;
      wait.id = 31;
      wait.name.assign(name);
      judge.AddGoal(wait);
    }
    h_.Duel().GetSideCounters(0)[5] = c.hitCounter;
    leader->OnEnterExDemo("ExDemo");
    ASSERT_EQ(sound.cues.size(), 1u);
    EXPECT_EQ(sound.cues[0], (std::array<int32_t, 3>{Yek().GetSide(), 12, 2}));
    if (!c.waits) continue;
    EXPECT_EQ(judge.IsGoalPending(0), !c.counterNoticed);
    EXPECT_EQ(judge.IsGoalPending(1), !c.hitNoticed);
    judge.Reset();
  }
  kxSndSys::SetInstance(nullptr);
}

// The sound front end through the fighter's stop: while time stands the
// sound system's pause group is 2 (the sounds started then are paused only
// by a pause run in that group) and its time-stop flag is set; every way
// the stop ends gives group 1 and the flag back.
TEST_F(YekFighter, TheStopPutsTheSoundSystemInItsOwnPauseGroupUntilItEnds) {
  const int16_t throwRow = ThrowLikeRow();
  ASSERT_GE(throwRow, 0);
  enum How { kEndMove, kOwnCancel, kHitCancel, kPassedOn };
  struct Case {
    const char* name;
    How how;
  } const cases[] = {
      {"the gauge runs out: the end move", kEndMove},
      {"cancelled by the own side", kOwnCancel},
      {"cancelled by a throw-like hit", kHitCancel},
      {"the opponent's cancel passed on", kPassedOn},
  };
  kxSoundSystem sound;
  kxSndSys::SetInstance(&sound);
  kxSndCmnParam* flags = kxSndCmnParam::Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, kXaw, 19, false);
    ASSERT_EQ(sound.GetPauseGroup(), 1u);
    ASSERT_TRUE(StopTime());
    EXPECT_EQ(sound.GetPauseGroup(), 2u) << "the stop's own group";
    EXPECT_EQ(flags->timeStop, 1);
    kxDamageInfo hit;
    hit.damageId = throwRow;
    hit.throwable = 1;
    switch (c.how) {
      case kEndMove:
        ASSERT_TRUE(UntilIdle());
        Yek().OnTimeModeExpired();
        for (int32_t i = 0; i < 240 && Stops().IsStopping(0); ++i) h_.Step();
        break;
      case kOwnCancel: Yek().CancelTimeStop(0); break;
      case kHitCancel: Yek().ApplyAttackResult(hit); break;
      case kPassedOn: Yek().CancelTimeStop(2); break;
    }
    ASSERT_FALSE(Stops().IsStopping(0));
    EXPECT_EQ(sound.GetPauseGroup(), 1u) << "back to the plain group";
    EXPECT_EQ(flags->timeStop, 0);
  }
  kxSndCmnParam::Destroy();
  kxSndSys::SetInstance(nullptr);
}

// YEK as side 0's support character: its entry waits while the fighter is
// above the ground, whatever its ground word says, and once it stands
// there at the end of the entry animation it stands (ground state 2) in
// its idle action.
TEST_F(YekFighter, AsASupportItsEntryWaitsUntilItsHeightAboveTheGroundIsGone) {
  struct Case {
    const char* name;
    float lift;
    int32_t groundState;
    bool standsUp;
  } const cases[] = {
      {"on the floor", 0.0f, kxCharacterBase::kStanding, true},
      {"on the floor, still marked airborne", 0.0f, kxCharacterBase::kInAir, true},
      {"120 above the floor, marked standing", 120.0f, kxCharacterBase::kStanding, false},
      {"120 above the floor in the air", 120.0f, kxCharacterBase::kInAir, false},
  };
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rosterduel::StartNumberedDuel(h_, kYek, kStandIn, seed++, false, 0, kYek);
    kxSupportChara* support = h_.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    auto* body = IsKindOf<kxPlayer_3_YEK>(support->GetFighter());
    ASSERT_NE(body, nullptr);
    kxPlayerActionManager& m = body->GetActionManager();
    auto* entry = IsKindOf<kxPlAct_3_YEK_SupportEntry>(m.GetAction(157));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(IsKindOf<kxPlAct_3_YEK_SupportEntry>(Yek().GetActionManager().GetAction(157)), nullptr)
        << "the main fighter has none";
    body->Appear();
    zokxVector3 at = h_.Fighter(0).GetPositionRef();
    at.y -= 150.0f;
    body->SetPosition(at);
    EXPECT_NEAR(body->GetHeightAboveGround(), 0.0f, 1e-3f) << "on the floor";
    at.z += c.lift;
    body->SetPosition(at);
    EXPECT_NEAR(body->GetHeightAboveGround(), c.lift, 1e-3f);
    body->ChangeAction(157, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentAction(), entry);
    body->SetGroundState(c.groundState);
    body->moveFraction = 1.0f;
    // Off the field the harness does not run the body's animation steps:
    // the test plays them before each of the action's steps.
    bool requested = false;
    for (int32_t frames = 0; frames < 400 && !requested; ++frames) {
      body->ApplyPendingAnimation(0, 0, 0);
      body->GetModel()->Step(100);
      entry->Ctrl();
      requested = m.IsPendingValid() != 0 && m.GetPending().id == kPlActNut;
    }
    EXPECT_TRUE(body->IsAnmEnd()) << "the entry animation ran out";
    EXPECT_EQ(body->moveFraction, 0.0f) << "each step clears the landing word";
    EXPECT_EQ(requested, c.standsUp);
    EXPECT_EQ(body->GetGroundState(), c.standsUp ? kxCharacterBase::kStanding : c.groundState);
  }
}

std::vector<uint32_t> RunTimeStopDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartDuel(h, kStandIn, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(p.GetGaugeMax());
  h.Pads().SetFrames(1, MakePadFrames({{40, kPadLight, {}}, {42, 0, {}}, {160, kPadLight, {}}, {162, 0, {}}}, 30));
  std::vector<uint32_t> sums;
  bool stopped = false, knife = false;
  for (int32_t i = 0; i < 400; ++i) {
    if (i == 20) p.GetActionManager().RequestAction(kActTimeStop, 0);
    if (i == 120) p.GetActionManager().RequestAction(kActStopKnife, 0);
    h.Step();
    stopped = stopped || h.Duel().GetTimeStopManager().IsStopping(0);
    knife = knife || !static_cast<kxPlayer_3_YEK&>(p).knives.empty();
    sums.push_back(h.Checksum());
  }
  EXPECT_TRUE(stopped) << "the move stopped time";
  EXPECT_TRUE(knife) << "a knife hung";
  return sums;
}

// The rush follows a blow that lands with its finishing blow, as the
// common hit follow-up does; once the fighter has thrown the fighter of id
// 36 (a landed grab links the fighter with its opponent) the blow's events
// go past the follow-up to the blow itself, and the rush ends with its
// blow. A rush whose data names the common follow-up keeps it then.
TEST(YekRush, ALandedRushFollowsWithItsFinishExceptLinkedWithTheFighterOf36) {
  constexpr int32_t kLinked36 = kxPlAct_3_YEK_SPMD_HitDerived::kLinkedCharaId;
  constexpr int32_t kDmgThrow = 18;
  struct Case {
    const char* what;
    int32_t enemy;
    bool thrownFirst;
    const char* followUp;  // the rush's follow-up key; null: the generated data's
    bool finishes;
  };
  const Case cases[] = {
      {"against the stand-in", kStandIn, false, nullptr, true},
      {"against the stand-in it has thrown", kStandIn, true, nullptr, true},
      {"against the fighter of id 36 not thrown", kLinked36, false, nullptr, true},
      {"against the fighter of id 36 it has thrown", kLinked36, true, nullptr, false},
      {"the common follow-up against the thrown fighter of id 36", kLinked36, true, "hitDerived", true},
  };
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFighterData data = YekData();
    data.standInId = c.enemy;
    DuelHarness h(60, &data);
    if (c.followUp != nullptr) {
      SpmDataBuilder rush(kYekFighterCode);
      SpmIdSpec blow("spm", std::to_string(kYekRushSpm), "normal", "6");
      blow.extra = {{"startAnmID", std::to_string(kYekRushSpm)}};
      SpmIdSpec followUp("spm", std::to_string(kYekRushSpm), c.followUp);
      followUp.extra = {{"hitDrvID", std::to_string(kYekRushFinishSpm)}};
      SpmIdSpec finish("spm", std::to_string(kYekRushFinishSpm), "normal", "6");
      finish.extra = {{"startAnmID", std::to_string(kYekRushFinishSpm)}};
      rush.Move(blow).Decorator(followUp).Move(finish);
      // In place of the generated file the harness has loaded.
      zokxTgbinDocManager::Get().Release(rush.Path().c_str());
      ASSERT_TRUE(h.Load().Write(rush.Path(), rush.Build()));
      ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(rush.Path().c_str(), false), nullptr);
    }
    StartDuel(h, c.enemy, seed++, false);
    kxPlayer& yek = h.Fighter(0);
    kxPlayer& enemy = h.Fighter(1);
    ASSERT_EQ(enemy.GetCharaId(), c.enemy);
    kxPlayerActionManager& m = yek.GetActionManager();
    kxPlayerActionCommand* made = m.GetAction(kActRush);
    if (c.followUp == nullptr) {
      ASSERT_NE(IsKindOf<kxPlAct_3_YEK_SPMD_HitDerived>(made), nullptr) << "\"3yek_hitDerived\"";
    } else {
      ASSERT_NE(IsKindOf<kxPlAct_SPMD_HitDerived>(made), nullptr);
      ASSERT_EQ(IsKindOf<kxPlAct_3_YEK_SPMD_HitDerived>(made), nullptr);
    }
    // The opponent `gap` before the fighter, both facing each other.
    const auto place = [&](float gap) {
      const zokxVector3 at = yek.GetPositionRef();
      enemy.SetPosition(zokxVector3(at.x + gap, at.y, at.z));
      rosterduel::FaceEachOther(h);
      for (int32_t i = 0; i < 4; ++i) h.Step();
    };
    const auto bothFree = [&] { return m.IsInFreeState() && enemy.GetActionManager().IsInFreeState(); };
    if (c.thrownFirst) {
      place(70.0f);
      const int32_t now = h.Pads().GetFrame();
      h.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}, {now + 1, kPadLight | kPadMedium, {}}, {now + 3, 0, {}}}, 4));
      bool seized = false;
      for (int32_t i = 0; i < 600 && !(seized && bothFree()); ++i) {
        h.Step();
        seized = seized || enemy.GetActionManager().GetCurrentId() == kDmgThrow;
      }
      ASSERT_TRUE(seized) << "the grab seizes the opponent";
      ASSERT_TRUE(bothFree());
    }
    ASSERT_EQ(yek.GetLinkedPlayer(), c.thrownFirst ? &enemy : nullptr);
    place(80.0f);
    const float life = enemy.GetLife();
    ASSERT_TRUE(m.RequestActionEx(kActRush, kButtonLight, true, false, 14, -1));
    bool landed = false, finished = false;
    for (int32_t i = 0; i < 120 && !finished; ++i) {
      h.Step();
      landed = landed || enemy.GetLife() < life;
      finished = m.GetCurrentId() == kActRushFinish;
      if (!landed) ASSERT_FALSE(finished) << "no finish before the blow lands";
    }
    EXPECT_TRUE(landed) << "the rush's blow lands";
    EXPECT_EQ(finished, c.finishes);
  }
}

TEST(YekFighterLockstep, ADuelThroughATimeStopReplaysBitForBit) {
  const HealthConditions conditions;
  const DuelFighterData data = YekData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunTimeStopDuel(h, 72, false);
  const std::vector<uint32_t> threaded = RunTimeStopDuel(h, 72, true);
  const std::vector<uint32_t> again = RunTimeStopDuel(h, 72, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace yekfighter
