// The battle select flow as the modes run it: the real select scene and
// its two host scenes with the least select screens, the menu frame's
// layouts loaded from the generated files, stand-ins for the battle root,
// the loading and the mode set-ups around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battleselectfixture.h"

namespace {

using battleselecttest::g_selectEntered;
class BattleSelectFlow : public battleselecttest::BattleSelectChainTest {
 protected:
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    // No tutorial pages: the automatic players answer none.
    save_->options.tutorialSwitch = 1;
  }
};

TEST_F(BattleSelectFlow, TheModesRunTheirSelectionSteps) {
  struct Row {
    const char* name;
    int32_t mode;
    bool underRoot;
    int32_t endlessWins;
    std::vector<int32_t> scenes;
  } const rows[] = {
      {"free battle", 1, false, 0, {20, 21, 22, 13}},
      {"arcade under the battle root skips both selects", 4, true, 0, {16, 20, 13}},
      {"arcade's first visit: the character only, then back", 4, false, 0, {20, 21}},
      {"a battle against the computer has no stage select", 8, false, 0, {20, 21, 13}},
      {"main mode selects nothing", 2, false, 0, {20, 13}},
      {"ranked-match preset pops after the stage", 16, false, 0, {20, 21, 22}},
      {"endless run under way goes to its set-up", 5, false, 3, {20, 104, 13}},
      {"endless run starting selects first", 5, false, 0, {20, 21, 22, 104, 13}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g_selectEntered.clear();
    arcadeResult_ = -5;
    Duel().GetDuelParam().SetMode(r.mode);
    kxVersusModeManager::Destroy();
    if (r.mode == 5) {
      kxVersusModeManager::CreateInstance();
      kxVersusModeManager::GetInstance()->GetEndless().wins = r.endlessWins;
    }
    if (r.underRoot) {
      Scenes().SceneChange(16);
      RunFrame();
    }
    Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
    const int frames = RunSelection();
    EXPECT_LT(frames, 2000) << "scene 20 left";
    EXPECT_EQ(Entered(), r.scenes);
    if (r.mode == 4 && !r.underRoot) {
      EXPECT_EQ(arcadeResult_, 0) << "the arcade learns of the decided selection";
    }
    ResetChain();
  }
}

TEST_F(BattleSelectFlow, AStageCancelReopensTheCharacterSelectWithoutFade) {
  Duel().GetDuelParam().SetMode(1);
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  RunSelection(1);
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 21, 22, 13}));
  ASSERT_FALSE(charFades_.empty());
  EXPECT_EQ(charFades_.front(), 1) << "the first visit fades in";
  EXPECT_EQ(charFades_.back(), 0) << "the second visit has no parameter";
}

TEST_F(BattleSelectFlow, RulesComeFromTheSavedOptions) {
  struct Row {
    uint32_t roundsOption, timeOption;
    int32_t rounds, seconds;
  } const rows[] = {{2, 3, 5, -1}, {0, 0, 1, 30}, {9, 7, 3, 99}};
  for (const Row& r : rows) {
    save_->options.roundCountOption = r.roundsOption;
    save_->options.roundTimeOption = r.timeOption;
    Duel().GetDuelParam().SetMode(16);
    Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
    RunFrame();
    EXPECT_EQ(Duel().GetDuelParam().GetRule().roundCount, r.rounds) << r.roundsOption;
    EXPECT_EQ(Duel().GetDuelParam().GetRule().timeLimit, r.seconds) << r.timeOption;
    ResetChain();
  }
  // A free battle keeps the rule its mode set.
  Duel().GetDuelParam().GetRule().SetRoundCount(2);
  Duel().GetDuelParam().SetMode(1);
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  RunFrame();
  EXPECT_EQ(Duel().GetDuelParam().GetRule().roundCount, 2);
}

TEST_F(BattleSelectFlow, TheFramePartsShowAndTheUnitOperationsReachTheScene) {
  Duel().GetDuelParam().SetMode(1);
  EXPECT_TRUE(kxSceneBattleSelect::IsTitleAnimDone()) << "no scene: nothing to wait for";
  kxSceneBattleSelect::AddKeepFile("data/ui/btlsel/btlsel_cmn.tgbin");  // no scene: ignored
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  kxSceneBattleSelect* select = nullptr;
  for (int i = 0; i < 50 && (select == nullptr || select->GetFramePart(0) == nullptr); ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
    select = kxSceneBattleSelect::GetInstance();
  }
  ASSERT_NE(select, nullptr);
  for (int32_t i = 0; i < kxSceneBattleSelect::kPartCount; ++i)
    EXPECT_NE(select->GetFramePart(i), nullptr) << kxSceneBattleSelect::kFramePartNodes[i];
  kxSceneBattleSelect::AddKeepFile("data/ui/btlsel/btlsel_cmn.tgbin");
  kxSceneBattleSelect::AddKeepFile("data/ui/btlsel/btlsel_cmn.tgbin");
  EXPECT_EQ(select->GetKeptFiles().GetReferenceCount("data/ui/btlsel/btlsel_cmn.tgbin"), 1);
  kxSceneBattleSelect::PlayTitleIn(nullptr);
  EXPECT_FALSE(kxSceneBattleSelect::IsTitleAnimDone());
  kxSceneBattleSelect::EndSelection(kxSceneBattleSelect::kResultLeave);
  EXPECT_EQ(select->GetSelectionResult(), kxSceneBattleSelect::kResultLeave);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(kxSceneBattleSelect::GetInstance(), nullptr);
}

}  // namespace
