// The sd05a stage's mud on the generated gimmick file: the pits' repeated
// damage at both frame rates, their close after the first landed hit (the
// damage path finding the pit by the record's sender id), the end of the
// execution, the battle stopping it, the crowd from the cut-in's end to the
// round's end, and the warnings with the HUD's banners.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/stage/gimmick/kxstagegimmickmud.h"
#include "battle/ui/kxuibattlemanager.h"
#include "gimmickfixture.h"
#include "hudbattlescene.h"
#include "kxscenemanager.h"

namespace {

using gimmicktest::GimmickFixture;
using Mud = kxStageGimmickMud;
using MudWithWarnings = gimmicktest::WithEndedWarnings<Mud>;

constexpr int32_t kTebuIndex = 7;
constexpr int32_t kTebuBannerRow = 7;

class MudTest : public GimmickFixture {
 protected:
  explicit MudTest(uint32_t frameRate = 30) : GimmickFixture(frameRate) {}
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_5_TEBU";
    row.damage = 10.0f;
    StartDuel(kTebuIndex, {row});
    LoadFile(Mud::kFile, testsupport::BuildStageContainer(testsupport::MudSpecDesc()));
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  int32_t RunUntilState(const char* state, int32_t limit = 5000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      gimmick_->Update();
    }
    return -1;
  }
  // Booted with warnings that end at once, run until pit 0 is open.
  void OpenPits() {
    auto* g = MakeGimmick<MudWithWarnings>();
    gimmick_ = g;
    g->Boot();
    ASSERT_GE(RunUntilState("DangerExecute"), 0);
    for (int32_t n = 0; n < 200 && !gimmick_->IsPitOpen(0); ++n) gimmick_->Update();
    ASSERT_TRUE(gimmick_->IsPitOpen(0));
  }
  void Touch(int32_t pit, int32_t side) {
    kxCollisionContact c = ContactOf(side, gimmick_->GetPart(pit)->position);
    gimmick_->GetPart(pit)->collision->DeliverContact(&c);
  }
  // The updates at which the side standing in pit 0 was hurt, over `frames`
  // updates; each new hit lands (the damage path tells its sender) when
  // `land`.
  std::vector<int32_t> StandIn(int32_t side, int32_t frames, bool land) {
    std::vector<int32_t> at;
    for (int32_t n = 0; n < frames; ++n) {
      if (gimmick_->IsPitOpen(0)) Touch(0, side);
      const int32_t before = Hits(side);
      gimmick_->Update();
      if (Hits(side) > before) {
        at.push_back(n);
        if (land) kxStageGimmick::NotifyHitApplied(*Fighter(side).GetDamage()->GetIncomingHit(before), &Fighter(side));
      }
    }
    return at;
  }

  Mud* gimmick_ = nullptr;
};

class MudTestAt60 : public MudTest {
 protected:
  MudTestAt60() : MudTest(60) {}
};

// Hits every 10 duel frames (the pit does not close while no hit lands).
void MudExpectHitsEvery(const std::vector<int32_t>& at, int32_t updates) {
  ASSERT_GE(at.size(), 3u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], updates) << i;
}

TEST_F(MudTest, AFighterInAnOpenPitIsHurtEveryTenDuelFrames) {
  OpenPits();
  MudExpectHitsEvery(StandIn(1, 45, false), 10);
  EXPECT_EQ(Hits(0), 0);
}

TEST_F(MudTestAt60, AFighterInAnOpenPitIsHurtEveryTwentyUpdatesAtSixtyFramesASecond) {
  OpenPits();
  MudExpectHitsEvery(StandIn(1, 90, false), 20);
}

TEST_F(MudTest, APitClosesThirtyDuelFramesAfterItsFirstLandedHitAndLaterHitsDoNotRestartIt) {
  OpenPits();
  // Hits land every 10 updates; the close comes 30 after the first (its
  // update still deals the pit's damage before the close), and the later
  // hits do not push it back.
  const std::vector<int32_t> at = StandIn(0, 80, true);
  EXPECT_EQ(at, (std::vector<int32_t>{0, 10, 20, 30})) << "no hit after the close";
  EXPECT_EQ(gimmick_->IsPitClosed(0), 1);
  EXPECT_FALSE(gimmick_->IsPitOpen(0));
  EXPECT_EQ(gimmick_->GetLoop(0).drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 0);
  EXPECT_EQ(gimmick_->GetPit(0)->hitFlag, 0) << "the removed pit's flag is cleared";
  // The other pits stay open.
  EXPECT_TRUE(gimmick_->IsPitOpen(1));
  EXPECT_TRUE(In("DangerExecute"));
}

TEST_F(MudTest, AfterThreeHundredDuelFramesEveryPitGoesAndWaitFollows) {
  OpenPits();
  int32_t executing = gimmick_->GetStates().GetFrameCount();
  for (; executing < 400 && In("DangerExecute"); ++executing) gimmick_->Update();
  EXPECT_TRUE(In("Wait"));
  EXPECT_GT(executing, 300);
  EXPECT_LE(executing, 302);
  for (int32_t p = 0; p < Mud::kPartTotal; ++p) {
    EXPECT_FALSE(gimmick_->IsPitOpen(p)) << p;
    EXPECT_EQ(gimmick_->GetPart(p)->live, 0) << p;
  }
  // The cycle comes again after the pause.
  EXPECT_GE(RunUntilState("DangerRequest"), 450);
}

TEST_F(MudTest, LosingMayActInTheExecutionRemovesThePitsAtOnce) {
  OpenPits();
  gimmick_->finished = 1;
  gimmick_->Update();
  EXPECT_TRUE(In("Wait"));
  for (int32_t p = 0; p < Mud::kPartTotal; ++p) {
    EXPECT_FALSE(gimmick_->IsPitOpen(p)) << p;
    EXPECT_EQ(gimmick_->GetPart(p)->anm.drawEnabled, 0) << p;
  }
  EXPECT_EQ(gimmick_->GetCrowd().drawEnabled, 0);
  gimmick_->finished = 0;
  gimmick_->Update();
  EXPECT_EQ(gimmick_->GetCrowd().drawEnabled, 1) << "the crowd is back with the gimmick";
}

TEST_F(MudTest, TheCrowdShowsFromTheCutInsEndToTheRoundsEnd) {
  auto* g = MakeGimmick<MudWithWarnings>();
  gimmick_ = g;
  EXPECT_EQ(g->GetCrowd().drawEnabled, 0);
  g->Boot();
  ASSERT_GE(RunUntilState("FirstDemo"), 0);
  EXPECT_EQ(g->GetCrowd().drawEnabled, 0) << "not during the cut-in";
  ASSERT_GE(RunUntilState("DangerRequest"), 0);
  EXPECT_EQ(g->GetCrowd().drawEnabled, 1);
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  for (int32_t n = 0; n < 40; ++n) g->Update();
  EXPECT_EQ(g->GetCrowd().drawEnabled, 1);
  g->OnRoundEnd();
  EXPECT_TRUE(In("Sleep"));
  EXPECT_EQ(g->GetCrowd().drawEnabled, 0);
  for (int32_t p = 0; p < Mud::kPartTotal; ++p) EXPECT_FALSE(g->IsPitOpen(p)) << p;
}

TEST_F(MudTest, WithTheHudsBannersTheWarningsRunAndTheirSoundPlaysOncePerSequence) {
  const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(kTebuBannerRow);
  LoadFile(banners.path.c_str(), banners.bytes);
  gimmick_ = MakeGimmick<Mud>();
  // Without the HUD no index gives a warning, and nothing is heard.
  for (int32_t index : {-1, 0, 1, 2, 3}) {
    EXPECT_EQ(gimmick_->CreateWarning(index), nullptr) << index;
    EXPECT_EQ(kxStageGimmickSound::GetSeEntryCount(), 0);
    EXPECT_EQ(kxStageGimmickSound::GetVoiceEntryCount(), 0);
  }
  testsupport::HudBattleScene* battle = testsupport::PushHudBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  ASSERT_NE(kxUiBattleManager::GetStageGimmickDisplay(), nullptr);
  char warningSound[32];
  std::snprintf(warningSound, sizeof warningSound, "Play 0x%x ", kxStageGimmickSound::GetSeId(43));
  auto plays = [&] {
    int32_t n = 0;
    for (const std::string& call : sound_.calls)
      if (call.rfind(warningSound, 0) == 0) ++n;
    return n;
  };
  gimmick_->firstDemoPending = 0;
  gimmick_->Boot();
  for (int32_t cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    std::vector<int32_t> indexes;
    for (int32_t n = 0; n < 3000 && !In("DangerExecute"); ++n) {
      if (In("DangerRequest") && (indexes.empty() || indexes.back() != gimmick_->GetWarningIndex()))
        indexes.push_back(gimmick_->GetWarningIndex());
      battle->uiManager->Ctrl();
      gimmick_->Update();
    }
    ASSERT_TRUE(In("DangerExecute"));
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, -1}));
    EXPECT_EQ(plays(), cycle) << "one warning sound per sequence";
    ASSERT_GE(RunUntilState("Wait"), 0);
    ASSERT_GE(RunUntilState("DangerRequest"), 0);
  }
  Remove(gimmick_);
  gimmick_ = nullptr;
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();
}

}  // namespace
