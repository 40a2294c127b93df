// The actions that frame a round (intro, win and end poses), the taunt, the
// recoveries, the rush clash, the snails set, the sealed attacks and the
// support character's actions, played through a duel at 60 frames per
// second. The fighters play the standard motions plus the round, taunt and
// reaction motions below (100 units are one duel frame).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "sound/kxsndsys.h"
#include "speakinglinebuilder.h"
#include "sys/kxgameservicehooks.h"
#include "sys/kxspeakingline.h"
#include "system/message/kxspeakinglinemanager.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kNutCrouch = 2, kFall = 11, kLand = 12, kDownLand = 19, kDown = 20;
constexpr int32_t kRcvAir = 44, kRush = 130, kRushFinish = 131, kRushDraw = 132, kProvoke = 144, kWin = 145;
constexpr int32_t kBegin = 146, kEnd = 147, kSealed = 149, kSealedAir = 150;
constexpr int32_t kSupportAppeal = 159, kSupportLeave = 160;

DuelFighterData::Motion M(const char* id, uint32_t end, bool loop = false) { return {id, end, loop, {}}; }

std::vector<DuelFighterData::Motion> PoseMotions(bool intro, bool loops) {
  std::vector<DuelFighterData::Motion> m;
  if (intro) {
    m.push_back(M("PL_ANM_DEM_START_01", 1000));
    m.push_back(M("PL_ANM_DEM_WIN_01_ST", 1000));
    m.push_back(M("PL_ANM_DEM_WIN_02_ST", 1000));
  }
  if (loops) {
    m.push_back(M("PL_ANM_DEM_START_02", 3000, true));
    m.push_back(M("PL_ANM_DEM_WIN_01_LP", 3000, true));
    m.push_back(M("PL_ANM_DEM_WIN_02_LP", 3000, true));
  }
  for (const char* id : {"PL_ANM_DEM_END_01", "PL_ANM_DEM_END_02", "PL_ANM_DEM_END_03"}) m.push_back(M(id, 1000));
  return m;
}

const std::vector<DuelFighterData::Motion>& ActionMotions() {
  static const std::vector<DuelFighterData::Motion> motions = [] {
    std::vector<DuelFighterData::Motion> m = PoseMotions(true, true);
    const std::vector<DuelFighterData::Motion> more = {
        M("PL_ANM_DEM_APPEAL_01_ST", 1000),
        M("PL_ANM_DEM_APPEAL_01_LP", 3000, true),
        M("PL_ANM_DEM_APPEAL_01_ED", 1000),
        M("PL_ANM_DEM_APPEAL_02_ST", 1000),
        M("PL_ANM_DEM_APPEAL_02_LP", 3000, true),
        M("PL_ANM_DEM_APPEAL_02_ED", 1000),
        M("PL_ANM_BAS_AIR_RECOVERY", 800),
        M("PL_ANM_BAS_RECOVERY", 800),
        M("PL_ANM_DEM_RUSH_BEGIN", 500),
        M("PL_ANM_DEM_RUSH_LOOP", 3000, true),
        M("PL_ANM_DEM_RUSH_FINISH", 1000),
        M("PL_ANM_DEM_RUSH_DRAW", 1500),
        M("PL_ANM_DMG_NUT_JL", 1200),
        M("PL_ANM_DMG_CROUCH_JL", 1200),
        M("PL_ANM_DMG_AIR", 3000),
        M("PL_ANM_SPRT_APPEAL_ST", 2000),
        M("PL_ANM_SPRT_APPEAL_LP", 3000, true),
        M("PL_ANM_SPRT_APPEAL_ED", 1000),
        M("PL_ANM_SPRT_LEAVE", 1000),
        M("PL_ANM_SNAILS_NUT", 3000, true),
        M("PL_ANM_SNAILS_MOVE", 3000, true),
        M("PL_ANM_SNAILS_DOWN_ST", 1000),
        M("PL_ANM_SNAILS_DOWN_LP", 3000, true),
        M("PL_ANM_SNAILS_DOWN_ED", 1000),
        M("PL_ANM_SNAILS_AXIS_FRONT", 1200),
        M("PL_ANM_SNAILS_AXIS_BACK", 1200),
        M("PL_ANM_DMG_LAND", 1000),
        M("PL_ANM_BAS_DOWN", 3000),
        M("PL_ANM_BAS_DOWN_NUT", 1000),
        M("PL_ANM_DMG_BOUND", 1000),
    };
    m.insert(m.end(), more.begin(), more.end());
    return m;
  }();
  return motions;
}

// A sound system whose voices play until the test ends them, with one cue
// length for every voice.
class LineSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t p) const override { return p >= 0 && p < 3 && playing[p]; }
  void StopBgm(int32_t p) override {
    if (p >= 0 && p < 3) playing[p] = false;
  }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return cueLength; }
  int32_t PlayBgm(int32_t, int32_t, int32_t player, float) override {
    if (player >= 0 && player < 3) playing[player] = true;
    return 40 + player;
  }
  bool playing[3] = {false, false, false};
  int32_t cueLength = 0;
};

// The duel with the speaking-line manager the game installs at start-up, a
// voice-only message line, the direction manager and the sound above.
class RoundActions : public testing::Test {
 protected:
  void SetUp() override {
    MessageRecordSpec line;
    line.id = "LINE_VOICE";
    line.bgmId = 7;
    line.bgmCue = 3;
    payload_ = BuildMessagePayload({line});
    messages_.AddTablePayload(NameCrc32String("messageLines"), "messageLines", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    previousMessages_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
    kxSndSys::SetInstance(&sound_);
    // The game's start-up installs the speaking lines the fighters reach.
    previousService_ = kxGetGameServiceHooks();
    kxInstallSpeakingLineHooks();
    kxSpeakingLineManager::Create();
    kxBattleDirectionManager::Create();
  }
  void TearDown() override {
    kxBattleDirectionManager::Destroy();
    kxSpeakingLineManager::Destroy();
    kxSetPlayerCaptionHooks(nullptr);
    kxSetGameServiceHooks(&previousService_);
    kxSndSys::SetInstance(nullptr);
    kxFramework::Get().messages = previousMessages_;
  }

  static void Become(ActionDuel& duel, int32_t side, int32_t id) {
    kxPlayer& f = duel.Fighter(side);
    f.ChangeAction(id, 0);
    f.GetActionManager().ApplyRequest();
  }
  template <class A>
  static A* Action(ActionDuel& duel, int32_t side, int32_t id) {
    return IsKindOf<A>(duel.Fighter(side).GetActionManager().GetAction(id));
  }

  kxMessageManager messages_;
  kxMessageManager* previousMessages_ = nullptr;
  kxGameServiceHooks previousService_;
  std::vector<uint8_t> payload_;
  LineSound sound_;
};

// ---- Round intro ----

TEST_F(RoundActions, IntroIsDoneOnThe32ndIdleFrameAfterItsLoopStarts) {
  struct Case {
    const char* name;
    int32_t lineFrames;  // a line plays over this many frames of the loop
  };
  for (const Case& c : {Case{"idle all along", 0}, Case{"a line over 5 frames", 5}, Case{"over 20", 20}}) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    EXPECT_EQ(IsSpeakingLineIdle(), 1) << "the installed manager answers its idle flag";
    Become(duel, 0, kBegin);
    auto* intro = Action<kxPlAct_BattleBegin>(duel, 0, kBegin);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->phase, kxPlAct_BattleBegin::kIntro) << c.name;
    duel.StepUntil([&] { return intro->phase == kxPlAct_BattleBegin::kLoop; }, 40);
    ASSERT_EQ(intro->phase, kxPlAct_BattleBegin::kLoop) << c.name;
    if (c.lineFrames > 0) {
      ASSERT_EQ(PlaySpeakingLine("LINE_VOICE", 0, 1, 1, -1.0f, -1.0f, -1.0f), 1);
    }
    int32_t frames = 0;
    for (; frames < 100 && intro->phase != kxPlAct_BattleBegin::kDone; ++frames) {
      if (frames == c.lineFrames && c.lineFrames > 0) StopSpeakingLines();
      duel.StepDuelFrame();
    }
    EXPECT_EQ(frames, 32 + c.lineFrames) << c.name;
    EXPECT_EQ(duel.CurrentAction(0), kBegin) << c.name << ": the pose stays until the scene changes it";
  }
}

TEST_F(RoundActions, IntroWithoutAnimationsFailsOrFinishes) {
  struct Case {
    const char* name;
    bool intro, loops;
    int32_t phase;
    int32_t action;
  };
  const Case cases[] = {
      {"no intro animation: failed, then neutral", false, false, kxPlAct_BattleBegin::kFailed, kNut},
      {"no loop animation: done", true, false, kxPlAct_BattleBegin::kDone, kBegin},
  };
  for (const Case& c : cases) {
    ActionDuel duel({}, PoseMotions(c.intro, c.loops));
    duel.Start();
    Become(duel, 0, kBegin);
    auto* intro = Action<kxPlAct_BattleBegin>(duel, 0, kBegin);
    ASSERT_NE(intro, nullptr);
    duel.StepUntil([&] { return intro->phase != kxPlAct_BattleBegin::kIntro; }, 40);
    EXPECT_EQ(intro->phase, c.phase) << c.name;
    duel.StepDuelFrame();
    duel.StepDuelFrame();
    EXPECT_EQ(duel.CurrentAction(0), c.action) << c.name;
  }
}

TEST(RoundPoseLettering, CodeIsCutToFourLettersAndTheFacingNamesThePlayer) {
  struct Case {
    const char* code;
    int32_t charaId, facing;
    const char* name;
  };
  const Case cases[] = {
      {"3abcde", 7, 0, "3ABC_FRAME_BTL_START_2P"},    {"3abcde", 7, 1, "3ABC_FRAME_BTL_START_1P"},
      {"3abcde", 82, 1, "3ABCDE_FRAME_BTL_START_1P"}, {"3abcde", 102, 0, "3ABCDE_FRAME_BTL_START_2P"},
      {"1q", 5, 1, "1Q_FRAME_BTL_START_1P"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kxPlAct_BattleBegin::LetteringName(c.code, c.charaId, c.facing, "%s_FRAME_BTL_START_%dP"), c.name)
        << c.code << " " << c.charaId;
}

// ---- Win and end poses ----

TEST_F(RoundActions, WinPoseFollowsTheDrawAndThePairingRecord) {
  struct Case {
    const char* name;
    bool oddDraw;
    bool pairing;  // the pairing record names "PL_ANM_DEM_WIN_01_ST"
    int32_t pose;
  };
  const Case cases[] = {
      {"odd draw", true, false, 594},
      {"even draw", false, false, 592},
      {"even draw, paired", false, true, 594},
      {"odd draw, pairing of the other pose", true, true, 594},
  };
  for (const Case& c : cases) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    kxPlayer& f = duel.Fighter(0);
    std::vector<uint8_t> lines;
    if (c.pairing) {
      SpeakingLineRecord r;
      r.kind = 2;
      r.variant = 1;
      r.codes[0] = duel.Fighter(0).GetCharaCode();
      r.codes[1] = duel.Fighter(1).GetCharaCode();
      r.lines[0] = "PL_ANM_DEM_WIN_01_ST";
      lines = SpeakingLineBuilder().Add(r).Build();
      ASSERT_TRUE(duel.Harness().Duel().GetSpeakingLine().LoadFromPayload(lines.data(), lines.size()));
    }
    // A generator state whose next draw has the wanted parity.
    uint64_t state = 1;
    for (;; ++state) {
      f.SetRandomState(state);
      if (((f.Rand() & 1u) != 0) == c.oddDraw) break;
    }
    f.SetRandomState(state);
    f.SetPosition(zokxVector3(120.0f, -40.0f, 0.0f));
    Become(duel, 0, kWin);
    auto* win = Action<kxPlAct_BattleWin>(duel, 0, kWin);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->winAnm, c.pose) << c.name;
    EXPECT_EQ(f.GetCurrentAnmId(), c.pose) << c.name;
    EXPECT_NE(f.GetRandomState(), state) << c.name << ": the draw was made";
    EXPECT_NEAR(f.GetPositionRef().x, 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(f.GetPositionRef().y, 0.0f, 1e-3f) << c.name;
    duel.StepUntil([&] { return win->phase == kxPlAct_BattleWin::kHeld; }, 80);
    EXPECT_EQ(win->phase, kxPlAct_BattleWin::kHeld) << c.name;
    duel.Harness().Duel().GetSpeakingLine().Clear();
  }
}

TEST_F(RoundActions, WinPoseWithoutItsLoopFailsToNeutral) {
  ActionDuel duel({}, PoseMotions(true, false));
  duel.Start();
  Become(duel, 0, kWin);
  auto* win = Action<kxPlAct_BattleWin>(duel, 0, kWin);
  ASSERT_NE(win, nullptr);
  duel.StepUntil([&] { return win->phase != kxPlAct_BattleWin::kIntro; }, 40);
  EXPECT_EQ(win->phase, kxPlAct_BattleWin::kFailed);
  duel.StepUntil([&] { return duel.CurrentAction(0) != kWin; }, 3);
  EXPECT_EQ(duel.CurrentAction(0), kNut);
}

TEST_F(RoundActions, EndPosePlaysTheSidesChoice) {
  for (int32_t choice = 0; choice < 3; ++choice) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    duel.Harness().Duel().GetDuelParam().GetPlayerParam(1)->SetEndPose(choice);
    Become(duel, 1, kEnd);
    EXPECT_EQ(duel.Fighter(1).GetCurrentAnmId(), kxPlAct_BattleEnd::kFirstEndAnm + choice) << choice;
  }
}

// ---- Taunt ----

TEST_F(RoundActions, TauntStartsOnlyFromTheNeutrals) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  auto* taunt = Action<kxPlAct_Provoke>(duel, 0, kProvoke);
  ASSERT_NE(taunt, nullptr);
  for (const auto& [current, allowed] : std::vector<std::pair<int32_t, bool>>{
           {kNut, true}, {kNutCrouch, true}, {3, false}, {kLand, false}, {16, false}, {kBegin, false}})
    EXPECT_EQ(taunt->CanStart(current), allowed) << current;
}

TEST_F(RoundActions, TauntLoopsAsLongAsItsLineAndAtLeast50Frames) {
  struct Case {
    const char* name;
    int32_t cueMs;
    int32_t lineFrames;
  };
  for (const Case& c :
       {Case{"1.2 s line is raised to 50", 1200, 50}, Case{"2 s line", 2000, 60}, Case{"no voice", 0, 50}}) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    sound_.cueLength = c.cueMs;
    Become(duel, 0, kProvoke);
    auto* taunt = Action<kxPlAct_Provoke>(duel, 0, kProvoke);
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->GetCurrentStateName(), "st") << c.name;
    EXPECT_EQ(taunt->lineFrames, c.lineFrames) << c.name;
    int32_t lastLoopFrame = 0;
    for (int32_t i = 0; i < 120 && !taunt->stateManager.IsState("ed"); ++i) {
      duel.StepDuelFrame();
      // The frame the step ran (the counter has moved on past it).
      if (taunt->stateManager.IsState("lp")) lastLoopFrame = taunt->ElapsedFrames() - 1;
    }
    EXPECT_TRUE(taunt->stateManager.IsState("ed")) << c.name;
    EXPECT_EQ(lastLoopFrame, c.lineFrames + 1) << c.name << ": the loop ends once the line's frames are over";
  }
}

TEST_F(RoundActions, TauntAtALyingOpponentIsTheSpecialTaunt) {
  struct Case {
    const char* name;
    int32_t downKind;
    bool blocked;
    bool special;
  };
  const Case cases[] = {
      {"standing opponent", 0, false, false},
      {"just landed (down kind 1)", 1, false, false},
      {"landed a while (2)", 2, false, true},
      {"lying (3)", 3, false, true},
      {"lying, the side's special taunt blocked", 3, true, false},
  };
  for (const Case& c : cases) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    duel.Harness().Duel().GetDuelParam().GetPlayerParam(0)->SetSpecialTauntBlocked(c.blocked);
    duel.Fighter(1).SetDownKind(c.downKind);
    Become(duel, 0, kProvoke);
    auto* taunt = Action<kxPlAct_Provoke>(duel, 0, kProvoke);
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->special != 0, c.special) << c.name;
    EXPECT_EQ(taunt->ctrlTaken != 0, c.special) << c.name;
    EXPECT_EQ(kxBattleDirectionManager::IsDirectionKind(kxPlAct_Provoke::kDirectionKind, 0), c.special) << c.name;
    Become(duel, 0, kNut);
    EXPECT_FALSE(kxBattleDirectionManager::IsDirectionKind(kxPlAct_Provoke::kDirectionKind, -1)) << c.name;
  }
}

TEST_F(RoundActions, TwoTauntsUseTheTwoCustomisationRecordsInTurn) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  kxDuelInput* input = duel.Harness().Duel().GetDuelParam().GetPlayerParam(0);
  kxDuelCustomRecord custom[3];
  custom[0].value = 0;  // variant 0
  custom[1].value = 1;  // variant 1
  input->SetAppearance(input->GetCharaId(), input->GetCostume(), input->GetColour(), custom);
  std::vector<int32_t> starts;
  for (int32_t i = 0; i < 3; ++i) {
    Become(duel, 0, kProvoke);
    starts.push_back(duel.Fighter(0).GetCurrentAnmId());
    Become(duel, 0, kNut);
  }
  EXPECT_EQ(starts, (std::vector<int32_t>{546, 549, 546}));
}

TEST_F(RoundActions, TauntCancelsOnlyInItsEndOrAfter150Frames) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  sound_.cueLength = 10000;  // a 300-frame line
  Become(duel, 0, kProvoke);
  auto* taunt = Action<kxPlAct_Provoke>(duel, 0, kProvoke);
  ASSERT_NE(taunt, nullptr);
  std::vector<int32_t> open;
  for (int32_t i = 0; i < 160; ++i) {
    if (taunt->CanCancelInto(kNut)) open.push_back(taunt->ElapsedFrames());
    duel.StepDuelFrame();
  }
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(open.front(), 151);
  taunt->ChangeState("ed");
  EXPECT_TRUE(taunt->CanCancelInto(kNut));
}

// ---- Recoveries and the rush clash ----

TEST_F(RoundActions, AirRecoveryFallsThenLands) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  kxPlayer& f = duel.Fighter(0);
  f.SetPosition(zokxVector3(f.GetPositionRef().x, f.GetPositionRef().y, 150.0f));
  f.SetGroundState(kxCharacterBase::kInAir);
  Become(duel, 0, kRcvAir);
  EXPECT_EQ(f.reactionWords.airRecovered, 1);
  std::vector<int32_t> seen = {kRcvAir};
  for (int32_t i = 0; i < 200 && duel.CurrentAction(0) != kNut; ++i) {
    duel.StepDuelFrame();
    if (duel.CurrentAction(0) != seen.back()) seen.push_back(duel.CurrentAction(0));
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[1], kFall);
  EXPECT_EQ(seen[2], kLand);
}

TEST_F(RoundActions, RushClashAcceptsOnlyTheNeutralAndTheDrawPushesBack) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  for (int32_t id : {kRush, kRushFinish, kRushDraw}) {
    kxPlayerActionCommand* a = duel.Fighter(0).GetActionManager().GetAction(id);
    ASSERT_NE(a, nullptr) << id;
    for (int32_t next : {kNut, kNutCrouch, 3, 49, kProvoke}) EXPECT_EQ(a->CanCancelInto(next), next == kNut) << id;
  }
  kxPlayer& f = duel.Fighter(0);
  Become(duel, 0, kRushDraw);
  EXPECT_EQ(f.GetCurrentAnmId(), 532);
  EXPECT_FLOAT_EQ(f.GetKnockback().currentT, 100.0f);
  EXPECT_EQ(f.GetKnockback().duration, 10);
  duel.StepUntil([&] { return duel.CurrentAction(0) != kRushDraw; }, 40);
  EXPECT_EQ(duel.CurrentAction(0), kNut);
}

// ---- Snails ----

TEST_F(RoundActions, SnailsNutTurnsOverMoreThanFourFrames) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  kxPlayer& f = duel.Fighter(0);
  f.RegisterSnailsActions();
  auto* nut = Action<kxPlAct_SnailsNut>(duel, 0, kNut);
  ASSERT_NE(nut, nullptr);
  EXPECT_EQ(nut->nutAnm, 662);
  nut->ChangeState("turn");
  int32_t frames = 0;
  while (frames < 20 && nut->stateManager.IsState("turn")) {
    nut->CtrlStateManager();
    ++frames;
  }
  EXPECT_EQ(frames, kxPlAct_SnailsNut::kTurnFrames + 2);
}

TEST_F(RoundActions, SnailsFallLandsIntoTheSnailsDown) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  kxPlayer& f = duel.Fighter(0);
  f.RegisterSnailsActions();
  f.SetPosition(zokxVector3(f.GetPositionRef().x, f.GetPositionRef().y, 100.0f));
  f.SetGroundState(kxCharacterBase::kInAir);
  Become(duel, 0, kFall);
  EXPECT_EQ(f.GetCurrentAnmId(), 662);
  duel.StepUntil([&] { return duel.CurrentAction(0) != kFall; }, 120);
  EXPECT_EQ(duel.CurrentAction(0), kDownLand);
  EXPECT_EQ(f.GetCurrentAnmId(), 665);
  duel.StepUntil([&] { return duel.CurrentAction(0) != kDownLand; }, 60);
  EXPECT_EQ(duel.CurrentAction(0), kDown);
  EXPECT_EQ(f.GetCurrentAnmId(), 666);
}

// ---- Sealed attacks ----

TEST_F(RoundActions, SealedAttackFlinchesByPosture) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t anm;
    int32_t next;
  };
  for (const Case& c : {Case{"crouching", kNutCrouch, 202, kNutCrouch}, Case{"standing", kNut, 196, kNut}}) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    if (c.from != kNut) Become(duel, 0, c.from);
    Become(duel, 0, kSealed);
    EXPECT_EQ(duel.Fighter(0).GetCurrentAnmId(), c.anm) << c.name;
    duel.StepUntil([&] { return duel.CurrentAction(0) != kSealed; }, 40);
    EXPECT_EQ(duel.CurrentAction(0), c.next) << c.name;
  }
}

TEST_F(RoundActions, SealedVoicePlaysAboutOnceInThreeAlternating) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  ActionFighter& f = duel.Fighter(0);
  auto* sealed = Action<kxPlAct_UnableAttack>(duel, 0, kSealed);
  ASSERT_NE(sealed, nullptr);
  f.voices.clear();
  for (int32_t i = 0; i < 300; ++i) sealed->PlaySealedVoice();
  EXPECT_GT(f.voices.size(), 70u);
  EXPECT_LT(f.voices.size(), 130u);
  for (size_t i = 0; i < f.voices.size(); ++i) EXPECT_EQ(f.voices[i], i % 2 == 0 ? 8272 : 8273) << i;
}

TEST_F(RoundActions, SealedAirAttackRecoversOnItsSixthFrameUnlessItLands) {
  struct Case {
    const char* name;
    float height;
    int32_t next;
  };
  for (const Case& c : {Case{"high up", 400.0f, kRcvAir}, Case{"just above the floor", 0.5f, kLand}}) {
    ActionDuel duel({}, ActionMotions());
    duel.Start();
    kxPlayer& f = duel.Fighter(0);
    f.SetPosition(zokxVector3(f.GetPositionRef().x, f.GetPositionRef().y, c.height));
    f.SetGroundState(kxCharacterBase::kInAir);
    Become(duel, 0, kSealedAir);
    int32_t frames = 0;
    while (frames < 20 && duel.CurrentAction(0) == kSealedAir) {
      duel.StepDuelFrame();
      ++frames;
    }
    EXPECT_EQ(duel.CurrentAction(0), c.next) << c.name;
    if (c.next == kRcvAir) {
      EXPECT_EQ(frames, 7) << c.name << ": requested on elapsed frame 6, applied on the next";
    }
  }
}

// ---- Support character ----

TEST_F(RoundActions, SupportAppealLoopEndsAtElapsedFrame51) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  Become(duel, 0, kSupportAppeal);
  auto* appeal = Action<kxPlAct_SupportAppeal>(duel, 0, kSupportAppeal);
  ASSERT_NE(appeal, nullptr);
  // The last frame that ran in "lp" (the counter has moved on past it).
  int32_t endAt = -1;
  for (int32_t i = 0; i < 100 && !appeal->stateManager.IsState("ed"); ++i) {
    duel.StepDuelFrame();
    if (appeal->stateManager.IsState("lp")) endAt = appeal->ElapsedFrames() - 1;
  }
  EXPECT_EQ(endAt, 51);
}

TEST_F(RoundActions, SupportLeaveEndsHiddenOnGroundState2) {
  ActionDuel duel({}, ActionMotions());
  duel.Start();
  kxPlayer& f = duel.Fighter(0);
  Become(duel, 0, kSupportLeave);
  auto* leave = Action<kxPlAct_SupportLeave>(duel, 0, kSupportLeave);
  ASSERT_NE(leave, nullptr);
  EXPECT_TRUE(leave->stateManager.IsState(kxPlAct_SupportLeave::kPrepare));
  duel.StepUntil([&] { return duel.CurrentAction(0) != kSupportLeave; }, 120);
  EXPECT_EQ(f.GetGroundState(), 2);
  EXPECT_EQ(f.IsModelVisible(), 0);
  EXPECT_TRUE(leave->stateManager.IsState(kxActStateDefault));
}

// ---- A whole round ----

TEST_F(RoundActions, WholeRoundRunsFromTheIntroToTheWinAndEndPoses) {
  // One duel at a time: each makes and removes the kernel's managers.
  auto play = [] {
    ActionDuel duel({}, ActionMotions());
    return PlayWholeRound(duel, 5);
  };
  const RoundRecord first = play();
  EXPECT_TRUE(first.introDone[0]);
  EXPECT_TRUE(first.introDone[1]);
  EXPECT_TRUE(first.knockedOut);
  EXPECT_EQ(first.poses[0], kWin);
  EXPECT_EQ(first.poses[1], kEnd);
  EXPECT_TRUE(first.winHeld);
  // The same seed gives the same round, frame by frame.
  const RoundRecord second = play();
  EXPECT_FALSE(first.checksums.empty());
  EXPECT_EQ(first.checksums, second.checksums);
}

}  // namespace
