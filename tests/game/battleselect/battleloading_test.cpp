// The battle loading scene and its versus screen with the generated
// layouts: the percentage digits, the endless win count, the arcade
// counter, the team panels, the introductory battle and a lost peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/kxbattleloadingctrl.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battleselect/kxscenebattleloading.h"
#include "battleselect/kxuibattleloading.h"
#include "battleselectfixture.h"
#include "characterdatabuilder.h"
#include "kxpadinput.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistoryframe.h"
#include "network/kxbuttonsetting.h"
#include "storydemobuilder.h"
#include "ui/kxuimanager.h"
#include "system/stage/kxstageid.h"
#include "zokxhash.h"
#include "arcade/kxarcademanager.h"
#include "network/kxnetsession.h"
#include "network/scene/kxscenenetwork.h"

namespace {

using battleselecttest::g_selectEntered;

int g_introNotified = 0;
void CountIntroNotice() { ++g_introNotified; }

class BattleLoadingScene : public battleselecttest::BattleSelectChainTest {
 protected:
  BattleLoadingScene() { realLoading_ = true; }
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    testsupport::CharacterSpec fighter;
    fighter.id = testsupport::kSyntheticFighterId;
    fighter.code = testsupport::kSyntheticFighterCode;
    fighter.row = testsupport::SyntheticFighterRow();
    chars_.Add(fighter);
    ASSERT_TRUE(chars_.Install());
    g_introNotified = 0;
    kxSceneBattleLoading::SetIntroBattleNotifier(&CountIntroNotice);
    for (int32_t side = 0; side < 2; ++side)
      Duel().GetDuelParam().GetPlayerParam(side)->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
  }
  void TearDown() override {
    kxSceneBattleLoading::SetIntroBattleNotifier(nullptr);
    kxArcadeManager::SetInstance(nullptr);
    kxNetManager::SetInstance(nullptr);
    BattleSelectChainTest::TearDown();
  }
  testsupport::CharacterDataBuilder chars_{load_};
  kxSceneBattleLoading* Loading() { return SceneOf<kxSceneBattleLoading>(kxSceneBattleLoading::kSceneId); }
  // Opens scene 13 and runs frames until its screen exists.
  kxUiCmnBase* OpenScreen() {
    Scenes().SceneChange(kxSceneBattleLoading::kSceneId);
    for (int i = 0; i < 100; ++i) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (Loading() != nullptr && Loading()->GetScreen() != nullptr) return Loading()->GetScreen();
    }
    return nullptr;
  }
  kxUiBattleLoading* Versus() { return static_cast<kxUiBattleLoading*>(OpenScreen()); }
  // Frames with the load reported done until scene 13 has gone.
  void FinishLoading() {
    for (int i = 0; i < 300 && Loading() != nullptr; ++i) {
      if (Loading()->GetLoading() != nullptr) Loading()->GetLoading()->finished = 1;
      RunFrame();
    }
  }
};

TEST_F(BattleLoadingScene, PercentagesShowOnlyTheDigitsTheyNeed) {
  Duel().GetDuelParam().SetMode(1);
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  struct Row {
    int32_t percent;
    bool visible[3];
    int32_t times[3];
  } const rows[] = {{5, {true, false, false}, {500, 0, 0}},
                    {40, {true, true, false}, {0, 400, 0}},
                    {100, {true, true, true}, {0, 0, 100}},
                    {0, {true, false, false}, {0, 0, 0}}};
  for (const Row& r : rows) {
    screen->ShowPercent(r.percent);
    for (int32_t k = 0; k < 3; ++k) {
      kxUiAnm* digit = screen->GetDigit(k);
      ASSERT_NE(digit, nullptr);
      EXPECT_EQ(digit->visible != 0, r.visible[k]) << r.percent << " digit " << k;
      if (r.visible[k]) {
        EXPECT_EQ(digit->GetTime(), r.times[k]) << r.percent << " digit " << k;
      }
    }
  }
  // The digits are dimmest one second into the loading text.
  kxUiAnm* text = screen->GetPartAnm(kxUiBattleLoading::kLoadingText);
  ASSERT_NE(text, nullptr);
  text->SetTime(3000);
  screen->ShowPercent(42);
  EXPECT_NEAR(screen->GetDigit(0)->GetAlpha(), 0.3f, 1e-4f);
}

TEST_F(BattleLoadingScene, EndlessWinsArcadeCounterAndTeamPanels) {
  // 1,234 endless wins: the four-digit layout with the digits 1 2 3 4.
  Duel().GetDuelParam().SetMode(5);
  kxVersusModeManager::CreateInstance();
  kxVersusModeManager::GetInstance()->GetEndless().wins = 1234;
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen->GetWinDigitNode(), "vs_wins_num04");
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_NE(screen->GetWinDigit(i), nullptr) << i;
    EXPECT_EQ(screen->GetWinDigit(i)->GetTime(), (i + 1) * 100) << i;
  }
  ResetChain();
  kxVersusModeManager::GetInstance()->GetEndless().wins = 7;
  screen = Versus();
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen->GetWinDigitNode(), "vs_wins_num");
  EXPECT_EQ(screen->GetWinDigit(0), nullptr);
  ASSERT_NE(screen->GetWinDigit(3), nullptr);
  EXPECT_EQ(screen->GetWinDigit(3)->GetTime(), 700);
  ResetChain();

  // Arcade: the counter shows the battle, the last one its end.
  kxArcadeManager arcade;
  kxArcadeManager::SetInstance(&arcade);
  Duel().GetDuelParam().SetMode(4);
  for (int32_t n : {2, 7}) {
    arcade.battleIndex = n;
    screen = Versus();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetArcadeText(), nullptr);
    const int32_t expected = n + 1 < arcade.battleCount ? n * 100 : screen->GetArcadeText()->GetEndTime();
    EXPECT_EQ(screen->GetArcadeText()->GetTime(), expected) << n;
    ResetChain();
  }

  // Team battle: three panels a side; side 2's bust-up is "<code>_2p_team".
  Duel().GetDuelParam().SetMode(13);
  for (int32_t m = 0; m < 3; ++m)
    for (int32_t side = 0; side < 2; ++side)
      Duel().GetDuelParam().GetMemberParam(side, m)->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
  screen = Versus();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GetPanelCount(), 6);
  int32_t perSide[2] = {};
  for (int32_t i = 0; i < screen->GetPanelCount(); ++i) {
    const kxUiBattleLoadingSide* panel = screen->GetPanel(i);
    ++perSide[panel->GetSide()];
    const std::string expected =
        std::string("bu_") + testsupport::kSyntheticFighterCode + (panel->GetSide() == 1 ? "_2p_team" : "_team");
    EXPECT_EQ(panel->GetNodeName(kxUiBattleLoadingSide::kImage), expected);
  }
  EXPECT_EQ(perSide[0], 3);
  EXPECT_EQ(perSide[1], 3);
}

TEST_F(BattleLoadingScene, AnUnknownCharacterLoadsNoPanelFiles) {
  Duel().GetDuelParam().SetMode(1);
  Duel().GetDuelParam().GetPlayerParam(1)->SetHuman(119, 0, 1, 0, 0, 0);
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  const std::string ownBu = std::string("data/ui/btlsel/char/bu_") + testsupport::kSyntheticFighterCode + ".tgbin";
  EXPECT_EQ(Loading()->GetFiles().Contains(ownBu.c_str()), 1);
  const kxUiBattleLoadingSide* unknown = screen->GetPanel(1);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown->GetNodeName(kxUiBattleLoadingSide::kImage), "");
  EXPECT_STREQ(unknown->GetNodeName(kxUiBattleLoadingSide::kName), "");
  EXPECT_EQ(unknown->GetPart(kxUiBattleLoadingSide::kImage), nullptr);
}

TEST_F(BattleLoadingScene, TheIntroductoryBattleLoadsNoFilesAndTellsTheTitle) {
  Duel().GetDuelParam().SetMode(15);
  kxUiCmnBase* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(dynamic_cast<kxUiIntroBattleLoadingProgress*>(screen), nullptr);
  EXPECT_EQ(Loading()->GetFiles().GetFileCount(), 0u);
  sound_.music.clear();
  g_selectEntered.clear();
  FinishLoading();
  EXPECT_EQ(g_introNotified, 1);
  EXPECT_NE(std::find(sound_.music.begin(), sound_.music.end(), 46), sound_.music.end());
  EXPECT_EQ(g_selectEntered, std::vector<int32_t>{8}) << "the battle follows";
}

TEST_F(BattleLoadingScene, ALostPeerPopsTheLoading) {
  Duel().GetDuelParam().SetMode(6);
  kxNetSession session;
  session.GetMemberTable().memberCount = 2;
  net_.session = &session;
  kxNetManager::SetInstance(&net_);
  ASSERT_NE(OpenScreen(), nullptr);
  session.GetMemberTable().memberCount = 1;  // the peer leaves while loading
  g_selectEntered.clear();
  FinishLoading();
  EXPECT_EQ(Loading(), nullptr);
  EXPECT_TRUE(g_selectEntered.empty()) << "no battle after a lost peer";
  kxSceneNetwork::DestroyBattleSync();
  net_.session = nullptr;
}

}  // namespace

namespace {

// A story battle (duel mode 2) loads the stage's picture instead of the
// versus files, shows the story loading screen under the story frame, and
// once loaded waits for the player's decide with the frame's next key.
TEST_F(BattleLoadingScene, AStoryBattleShowsItsStagePictureAndWaitsForThePlayer) {
  kxUiManager manager;
  manager.Init();
  kxFramework::Get().uiManager = &manager;
  for (const testsupport::GameDataFile& f : testsupport::BuildStoryDemoFiles())
    ASSERT_TRUE(load_.Write(f.path, f.bytes));
  Duel().GetDuelParam().SetMode(kxSceneBattleLoading::kStoryMode);
  Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageKeyToId("STAGE_1_YEKCASTLE")), 0);
  kxUiCmnBase* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  auto* story = dynamic_cast<kxUiStoryBattleLoading*>(screen);
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(Loading()->IsStoryBattle());
  EXPECT_EQ(Loading()->GetFiles().GetFileCount(), 1u) << "only the stage's picture";
  EXPECT_EQ(Loading()->GetFiles().Contains(testsupport::kStoryLoadingPath), 1);
  EXPECT_EQ(story->GetPictureNode(), "story_demo_load_img_01_01");
  EXPECT_NE(GetStoryFrame(), nullptr);
  g_selectEntered.clear();
  for (int i = 0; i < 60; ++i) {
    Loading()->GetLoading()->finished = 1;
    RunFrame();
  }
  ASSERT_NE(Loading(), nullptr) << "a loaded story battle waits for the player";
  EXPECT_EQ(story->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_TRUE(story->IsInputEnabled());
  manager.padInput->ClearMasks();
  manager.padInput->AddMasks(kxGetDecideButton(), 0, kxGetDecideButton(), 0, kxGetDecideButton());
  RunFrame();
  manager.padInput->ClearMasks();
  EXPECT_FALSE(story->IsInputEnabled());
  FinishLoading();
  EXPECT_EQ(Loading(), nullptr);
  EXPECT_EQ(g_selectEntered, std::vector<int32_t>{8}) << "the battle follows";
  EXPECT_EQ(GetStoryFrame(), nullptr) << "the screen took the frame with it";
  kxFramework::Get().uiManager = nullptr;
  manager.Terminate();
}

}  // namespace
