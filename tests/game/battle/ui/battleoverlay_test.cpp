// The round overlays, the round timer and the Morvanto icon over the
// generated layouts: which signals and jingles a round call and a round
// end show, when the timer's digits turn red, pop and tick, and where the
// icon exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattlemorvantoicon.h"
#include "battle/ui/kxuibattleroundbegin.h"
#include "battle/ui/kxuibattleroundend.h"
#include "battle/ui/kxuibattletimer.h"
#include "battlehudbuilder.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageid.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"

namespace {

// A sound system that notes sounds, jingles and stage-sound resets.
class OverlaySound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t id, int32_t) override {
    played.push_back(id);
    return -1;
  }
  int32_t PlayBgm(int32_t music, int32_t cue, int32_t player, float) override {
    jingles.push_back({music, cue, player});
    jingleFrames.push_back(frame);
    return nextHandle;
  }
  void ResetStageSounds(int32_t side, int32_t argument) override { resets.push_back({side, argument}); }
  std::vector<int32_t> Cues() const {
    std::vector<int32_t> cues;
    for (const auto& j : jingles) cues.push_back(std::get<1>(j));
    return cues;
  }
  void Clear() {
    played.clear();
    jingles.clear();
    jingleFrames.clear();
    resets.clear();
  }
  std::vector<int32_t> played;
  std::vector<std::tuple<int32_t, int32_t, int32_t>> jingles;  // music, cue, player
  std::vector<int32_t> jingleFrames;
  std::vector<std::pair<int32_t, int32_t>> resets;
  int32_t frame = 0;
  int32_t nextHandle = 7;
};

class BattleOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    for (const testsupport::GameDataFile& f : testsupport::BuildBattleHudFiles())
      ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.duelManager = &duel_;
    for (const char* path : {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile}) {
      kxFramework::Get().uiResources->RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(1000.0f);
    }
    kxSndSys::SetInstance(&sound_);
    Param().SetMode(1);
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    list_.Clear();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  kxDuelParam& Param() { return duel_.GetDuelParam(); }
  kxDuelJudge& Judge() { return duel_.GetJudge(); }
  // A match of `rounds` rounds with a time limit, its judge set up.
  void Match(int8_t rounds, int16_t timeLimit = 99) {
    Param().GetRule().SetRoundCount(rounds);
    Param().GetRule().SetTimeLimit(timeLimit);
    duel_.SetupJudge();
  }
  // Begins the next round, decides it by a knock-out of the loser (-1: no
  // decision) and leaves it decided.
  void PlayRound(int32_t winner) {
    Judge().BeginRound();
    Judge().SetActive();
    if (winner < 0) return;
    fighters_[winner ^ 1].dead = true;
    Judge().Update();
    fighters_[winner ^ 1].dead = false;
    ASSERT_NE(Judge().GetRecord(-1).result, kxDuelJudge::kUndecided);
    Judge().SetInactive();
  }
  static std::string NodeOf(const kxUiObject* element) {
    return element != nullptr ? std::string(element->nodeName.c_str()) : std::string("(none)");
  }
  std::unique_ptr<kxUiBattleRoundBegin> NewRoundBegin() {
    return std::make_unique<kxUiBattleRoundBegin>("kxUiBattleRoundBegin::Ctrl", 28, 0xfffdfffd,
                                                  "kxUiBattleRoundBegin::Draw", 115, 0xfffdfffd);
  }
  std::unique_ptr<kxUiBattleRoundEnd> NewRoundEnd() {
    return std::make_unique<kxUiBattleRoundEnd>("kxUiBattleRoundEnd::Ctrl", 28, 0xfffdfffd, "kxUiBattleRoundEnd::Draw",
                                                115, 0xfffdfffd);
  }
  // Runs the overlay's steps until its state is 3 (at most `limit` frames);
  // returns the frames run.
  int32_t RunUntilCalled(kxUiBattleRoundBegin& overlay, int32_t limit = 600) {
    int32_t frames = 0;
    while (overlay.GetState() != kxUiBattleRoundBegin::kFinished && frames < limit) {
      sound_.frame = ++frames;
      overlay.Ctrl();
    }
    return frames;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiManager manager_;
  kxUiObjectList list_;
  kxDuelManager duel_;
  testsupport::TestFighter fighters_[2];
  OverlaySound sound_;
};

// ---- round begin

TEST_F(BattleOverlayTest, TheRoundCallNamesTheRoundOrTheFinalRound) {
  struct Case {
    const char* name;
    int8_t rounds;
    std::vector<int32_t> earlierWinners;  // rounds already played
    const char* main;
    const char* second;
    std::vector<int32_t> cues;  // jingles until the call is over
    bool resetsStageSounds;
  } const cases[] = {
      {"round 1 of 3", 3, {}, "signal_round", "signal_round_1", {0, 1, 14}, false},
      {"round 2 of 3", 3, {0}, "signal_round", "signal_round_2", {0, 2, 14}, true},
      {"round 3 of 3 at one win each", 3, {0, 1}, "signal_round_final", "(none)", {10, 14}, true},
      {"round 4 of 5 at two wins to one", 5, {0, 1, 0}, "signal_round", "signal_round_4", {0, 4, 14}, true},
      {"round 5 of 5", 5, {0, 0, 1, 1}, "signal_round_final", "(none)", {10, 14}, true},
      {"round 1 of 1: a final round", 1, {}, "signal_round_final", "(none)", {10, 14}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match(c.rounds);
    for (int32_t winner : c.earlierWinners) ASSERT_NO_FATAL_FAILURE(PlayRound(winner));
    Judge().BeginRound();
    sound_.Clear();
    std::unique_ptr<kxUiBattleRoundBegin> overlay = NewRoundBegin();
    EXPECT_EQ(overlay->GetState(), kxUiBattleRoundBegin::kCalling);
    EXPECT_EQ(NodeOf(overlay->GetMainElement()), c.main);
    EXPECT_EQ(NodeOf(overlay->GetSecondElement()), c.second);
    EXPECT_EQ(sound_.resets.empty(), !c.resetsStageSounds);
    RunUntilCalled(*overlay);
    EXPECT_EQ(overlay->GetState(), kxUiBattleRoundBegin::kFinished);
    EXPECT_EQ(sound_.Cues(), c.cues);
    for (const auto& jingle : sound_.jingles) EXPECT_EQ(std::get<2>(jingle), 0) << "music player 0";
    EXPECT_EQ(sound_.played, std::vector<int32_t>{10}) << "the fight call's sound";
  }
}

TEST_F(BattleOverlayTest, TheNumbersJingleFollowsTheCallBy22FramesThenTheFightCallComes) {
  Match(3);
  Judge().BeginRound();
  std::unique_ptr<kxUiBattleRoundBegin> overlay = NewRoundBegin();
  ASSERT_EQ(sound_.Cues(), std::vector<int32_t>{0});
  EXPECT_EQ(overlay->GetCountdown(), 22);
  int32_t fightFrame = -1;
  for (int32_t frame = 1; frame <= 400 && overlay->GetState() != kxUiBattleRoundBegin::kFinished; ++frame) {
    sound_.frame = frame;
    overlay->Ctrl();
    if (fightFrame < 0 && overlay->GetState() == kxUiBattleRoundBegin::kFight) fightFrame = frame;
  }
  ASSERT_EQ(sound_.Cues(), (std::vector<int32_t>{0, 1, 14}));
  EXPECT_EQ(sound_.jingleFrames[1], 22);
  // The fight call comes once "signal_round" has played out (4500 units at
  // 50 a frame), not when the number's jingle starts.
  EXPECT_EQ(fightFrame, 90);
  EXPECT_EQ(NodeOf(overlay->GetMainElement()), "signal_fight");
  EXPECT_EQ(overlay->GetMainElement()->visible, 0) << "hidden once finished";
}

TEST_F(BattleOverlayTest, PracticeShowsNoRoundCall) {
  Match(3);
  Param().SetMode(3);
  Judge().BeginRound();
  std::unique_ptr<kxUiBattleRoundBegin> overlay = NewRoundBegin();
  EXPECT_EQ(overlay->GetState(), kxUiBattleRoundBegin::kFinished);
  EXPECT_EQ(overlay->GetMainElement(), nullptr);
  EXPECT_TRUE(sound_.jingles.empty());
  EXPECT_EQ(list_.GetCount(), 0u);
}

TEST_F(BattleOverlayTest, TheRoundCallRunsInRealTime) {
  // A stopped game clock does not hold the call.
  Match(3);
  Judge().BeginRound();
  kxFramework::Get().timeScale = 0.0f;
  std::unique_ptr<kxUiBattleRoundBegin> overlay = NewRoundBegin();
  const int32_t frames = RunUntilCalled(*overlay);
  kxFramework::Get().timeScale = 1.0f;
  EXPECT_EQ(overlay->GetState(), kxUiBattleRoundBegin::kFinished);
  EXPECT_LT(frames, 200);
}

TEST_F(BattleOverlayTest, DeletingTheOverlaysRemovesTheirElements) {
  Match(3);
  Judge().BeginRound();
  {
    std::unique_ptr<kxUiBattleRoundBegin> overlay = NewRoundBegin();
    EXPECT_EQ(list_.GetCount(), 2u);
  }
  EXPECT_EQ(list_.GetCount(), 0u);
  {
    std::unique_ptr<kxUiBattleRoundEnd> overlay = NewRoundEnd();
    overlay->ShowSignal(kxUiBattleRoundEnd::kFinish);
    EXPECT_EQ(list_.GetCount(), 2u);
  }
  EXPECT_EQ(list_.GetCount(), 0u);
}

// ---- round end

TEST_F(BattleOverlayTest, EachRoundEndSignalHasItsSoundAndJingle) {
  struct Case {
    int32_t index;
    const char* node;
    std::vector<int32_t> sounds, cues;
  } const cases[] = {
      {0, "signal_ko", {12}, {16}},       {1, "signal_ko", {12}, {16}},    {2, "signal_finish", {4173}, {}},
      {3, "signal_timeover", {11}, {18}}, {4, "signal_perfect", {}, {21}}, {5, "signal_draw", {}, {20}},
      {6, "signal_retire", {18}, {41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    std::unique_ptr<kxUiBattleRoundEnd> overlay = NewRoundEnd();
    EXPECT_TRUE(overlay->IsDone()) << "done after construction";
    sound_.Clear();
    overlay->ShowSignal(c.index);
    EXPECT_FALSE(overlay->IsDone());
    EXPECT_EQ(NodeOf(overlay->GetSignalElement()), c.node);
    EXPECT_FLOAT_EQ(overlay->GetSignalElement()->GetOffset().z, -30.0f);
    EXPECT_EQ(sound_.played, c.sounds);
    EXPECT_EQ(sound_.Cues(), c.cues);
    // Done once the signal has played out, and then hidden.
    int32_t frames = 0;
    while (!overlay->IsDone() && frames < 400) {
      overlay->Ctrl();
      ++frames;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(overlay->GetSignalElement()->visible, 0);
  }
}

TEST_F(BattleOverlayTest, TheFinishBackgroundStaysUntilHidden) {
  std::unique_ptr<kxUiBattleRoundEnd> overlay = NewRoundEnd();
  overlay->ShowSignal(kxUiBattleRoundEnd::kFinish);
  kxUiAnm* background = overlay->GetBackgroundElement();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(NodeOf(background), "signal_finish_bg");
  for (int32_t frame = 0; frame < 200; ++frame) overlay->Ctrl();
  EXPECT_TRUE(overlay->IsDone());
  EXPECT_EQ(background->visible, 1) << "the background outlives its signal";
  overlay->Draw();
  EXPECT_EQ(background->drawRequested, 1);
  overlay->ShowSignal(kxUiBattleRoundEnd::kFinish + 4);  // a later signal keeps it too
  EXPECT_EQ(overlay->GetBackgroundElement(), background);
  overlay->Hide();
  EXPECT_TRUE(overlay->IsDone());
  EXPECT_EQ(background->visible, 0);
  EXPECT_EQ(background->playState, kxUiAnm::kHeld);
  EXPECT_EQ(overlay->GetSignalElement()->visible, 0);
}

TEST_F(BattleOverlayTest, ASignalWithoutItsNodeIsDoneTheNextFrame) {
  // Without the text layout the element is made but finds no animation.
  kxFramework::Get().uiResources->ReleaseLoadNow(kxUiBattleObject::kCommonTextFile);
  testsupport::TgbinLoadSystem::WaitIdle();
  std::unique_ptr<kxUiBattleRoundEnd> overlay = NewRoundEnd();
  overlay->ShowSignal(kxUiBattleRoundEnd::kTimeOver);
  EXPECT_FALSE(overlay->IsDone());
  overlay->Ctrl();
  EXPECT_TRUE(overlay->IsDone());
  // Without the shared element list no element is made at all.
  kxGame::Get().owned.uiObjectList = nullptr;
  std::unique_ptr<kxUiBattleRoundEnd> bare = NewRoundEnd();
  bare->ShowSignal(kxUiBattleRoundEnd::kKo);
  EXPECT_EQ(bare->GetSignalElement(), nullptr);
  bare->Ctrl();
  EXPECT_TRUE(bare->IsDone());
  kxGame::Get().owned.uiObjectList = &list_;
}

// ---- round timer

class BattleTimerTest : public BattleOverlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BattleOverlayTest::SetUp());
    root_ = list_.CreateAnm(kxUiBattleObject::kCommonFile, "btl_all", 5);
  }
  // A timer built at `seconds` remaining (negative: no limit).
  std::unique_ptr<kxUiBattleTimer> Build(int32_t seconds) {
    Match(3, static_cast<int16_t>(seconds));
    Judge().BeginRound();
    Judge().SetActive();
    auto timer = std::make_unique<kxUiBattleTimer>();
    timer->Build(root_);
    return timer;
  }
  kxUiAnm* Part(kxUiBattleTimer& timer, int32_t part) { return IsKindOf<kxUiAnm>(timer.GetPart(part)); }
  int32_t Ticks() const {
    int32_t n = 0;
    for (int32_t id : sound_.played) n += id == kxUiBattleTimer::kTickSound ? 1 : 0;
    return n;
  }
  kxUiAnm* root_ = nullptr;
};

TEST_F(BattleTimerTest, AnUnlimitedRoundShowsOnlyTheInfinityMarkAndNeverTicks) {
  std::unique_ptr<kxUiBattleTimer> timer = Build(-1);
  EXPECT_EQ(kxUiBattleTimer::GetRemainTime(), -1);
  ASSERT_NE(timer->GetPart(kxUiBattleTimer::kBase), nullptr);
  ASSERT_NE(timer->GetPart(kxUiBattleTimer::kInfinity), nullptr);
  for (int32_t part : {2, 3, 4, 5}) EXPECT_EQ(timer->GetPart(part), nullptr) << part;
  for (int32_t frame = 0; frame < 300; ++frame) {
    Judge().Update();
    timer->Ctrl();
  }
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(timer->GetPart(kxUiBattleTimer::kInfinity)->visible, 1);
}

TEST_F(BattleTimerTest, DigitsAreWhiteAbove10AndRedPoppingFrom10Down) {
  std::unique_ptr<kxUiBattleTimer> timer = Build(11);
  EXPECT_EQ(timer->GetPart(kxUiBattleTimer::kInfinity), nullptr);
  kxUiAnm* tens = Part(*timer, kxUiBattleTimer::kTens);
  kxUiAnm* ones = Part(*timer, kxUiBattleTimer::kOnes);
  kxUiAnm* redTens = Part(*timer, kxUiBattleTimer::kRedTens);
  kxUiAnm* redOnes = Part(*timer, kxUiBattleTimer::kRedOnes);
  ASSERT_TRUE(tens && ones && redTens && redOnes);
  EXPECT_EQ(tens->visible, 1);
  EXPECT_EQ(ones->visible, 1);
  EXPECT_EQ(redTens->visible, 0);
  EXPECT_EQ(tens->GetTime(), 100);
  EXPECT_EQ(ones->GetTime(), 100);

  Judge().SetRemainingSeconds(10);
  timer->Ctrl();
  EXPECT_EQ(tens->visible, 0);
  EXPECT_EQ(redTens->visible, 1);
  EXPECT_EQ(redTens->GetTime(), 100);
  EXPECT_EQ(redOnes->GetTime(), 0);
  // Applied at 1.6 times size and 0.1 opacity, settled six frames later.
  EXPECT_NEAR(redOnes->GetMatrix().m[0][0], 1.6f, 1e-5f);
  EXPECT_NEAR(redOnes->GetAlpha(), 0.1f, 1e-5f);
  for (int32_t frame = 1; frame <= 6; ++frame) {
    timer->Ctrl();
    const float scale = redOnes->GetMatrix().m[0][0];
    if (frame < 6) {
      EXPECT_GT(scale, 1.0f + 1e-4f) << frame;
    }
  }
  EXPECT_NEAR(redOnes->GetMatrix().m[0][0], 1.0f, 1e-5f);
  EXPECT_NEAR(redOnes->GetMatrix().m[1][1], 1.0f, 1e-5f);
  EXPECT_NEAR(redOnes->GetAlpha(), 1.0f, 1e-5f);
}

TEST_F(BattleTimerTest, TicksOncePerSecondFrom10To0WhileTheRoundIsUndecided) {
  std::unique_ptr<kxUiBattleTimer> timer = Build(12);
  for (int32_t seconds = 12; seconds >= 0; --seconds) {
    Judge().SetRemainingSeconds(seconds);
    for (int32_t frame = 0; frame < 3; ++frame) timer->Ctrl();
  }
  EXPECT_EQ(Ticks(), 11);
  EXPECT_EQ(timer->GetShownValue(), 0);

  // A round decided at 5: the digits go on, the ticks stop.
  sound_.Clear();
  std::unique_ptr<kxUiBattleTimer> decided = Build(6);
  decided->Ctrl();
  Judge().SetRemainingSeconds(5);
  decided->Ctrl();
  EXPECT_EQ(Ticks(), 1);
  fighters_[1].dead = true;
  Judge().Update();
  fighters_[1].dead = false;
  ASSERT_NE(Judge().GetRecord(-1).result, kxDuelJudge::kUndecided);
  for (int32_t seconds = 4; seconds >= 0; --seconds) {
    Judge().SetRemainingSeconds(seconds);
    decided->Ctrl();
    EXPECT_EQ(Part(*decided, kxUiBattleTimer::kRedOnes)->GetTime(), seconds * 100);
  }
  EXPECT_EQ(Ticks(), 1);
}

// ---- Morvanto icon

TEST_F(BattleOverlayTest, OnlyTheMorvantoStageHasTheIcon) {
  Match(3);
  for (const char* stage : {"STAGE_1_YEKCASTLE", "STAGE_5_MORVANTO"}) {
    SCOPED_TRACE(stage);
    Param().SetStage(0, static_cast<int32_t>(kxStageKeyToId(stage)), 1);
    kxUiBattleManager manager;
    manager.ResetState();
    const bool morvanto = std::string(stage) == "STAGE_5_MORVANTO";
    EXPECT_EQ(manager.GetChild(kxUiBattleManager::kMorvantoIcon) != nullptr, morvanto);
    EXPECT_NE(manager.GetChild(kxUiBattleManager::kRoundTimer), nullptr);
    EXPECT_EQ(kxUiBattleManager::GetMorvantoIcon(), nullptr) << "no battle scene holds this manager";
  }
}

TEST_F(BattleOverlayTest, TheMorvantoIconShowsAndHidesEveryPart) {
  Match(3);
  Param().SetStage(0, static_cast<int32_t>(kxStageKeyToId("STAGE_5_MORVANTO")), 1);
  kxUiBattleManager manager;
  manager.ResetState();
  auto* icon = static_cast<kxUiBattleMorvantoIcon*>(manager.GetChild(kxUiBattleManager::kMorvantoIcon));
  ASSERT_NE(icon, nullptr);
  // No side has a support gauge: parts 7-10 exist but follow nothing.
  for (int32_t part = 0; part < kxUiBattleMorvantoIcon::kPartCount; ++part) {
    ASSERT_NE(icon->GetPart(part), nullptr) << part;
    EXPECT_EQ(icon->GetPart(part)->visible, 0) << part;
  }
  EXPECT_NE(IsKindOf<kxUiClump>(icon->GetPart(0)), nullptr);
  auto* lifeEffect = IsKindOf<kxUiAnm>(icon->GetPart(kxUiBattleMorvantoIcon::kSide0LifeBack));
  ASSERT_NE(lifeEffect, nullptr);
  EXPECT_NE(lifeEffect->GetFollowNode(), nullptr) << "on side 0's life frame";
  auto* supportEffect = IsKindOf<kxUiAnm>(icon->GetPart(kxUiBattleMorvantoIcon::kSide1SupportFront));
  EXPECT_EQ(supportEffect->GetFollowNode(), nullptr);
  // The HUD settles while the icon is hidden; shown later, the icon still
  // takes its node's place on the HUD root at its next update.
  manager.Notify(1, 1);
  for (int32_t i = 0; i < 3; ++i) manager.Ctrl();
  icon->Show();
  manager.Ctrl();
  auto* plate = IsKindOf<kxUiClump>(icon->GetPart(kxUiBattleMorvantoIcon::kIcon));
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(plate->attachment, nullptr);
  ASSERT_NE(plate->attachment->node, nullptr) << "the icon follows \"dmy_mrv_vossarin_icon\"";
  const zokxMatrix44& node = plate->attachment->node->GetWorldMatrix();
  zokxVector3 at;
  plate->GetClump()->GetPosition(at);
  EXPECT_NE(node.m[0][3], 0.0f) << "the node lies off the root's origin";
  EXPECT_EQ(at.x, node.m[0][3]);
  EXPECT_EQ(at.y, node.m[1][3]);
  for (int32_t part = 0; part < kxUiBattleMorvantoIcon::kPartCount; ++part) {
    EXPECT_EQ(icon->GetPart(part)->visible, 1) << part;
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(icon->GetPart(part))) {
      EXPECT_EQ(anm->playState, kxUiAnm::kRunning) << part;
    }
  }
  icon->Hide();
  for (int32_t part = 0; part < kxUiBattleMorvantoIcon::kPartCount; ++part) {
    EXPECT_EQ(icon->GetPart(part)->visible, 0) << part;
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(icon->GetPart(part))) {
      EXPECT_EQ(anm->playState, kxUiAnm::kStopped) << part;
    }
  }
}

}  // namespace
