// Arcade mode and endless battle over their generated files: the run's
// ladder, the CPU's looks, the record and the rewards; the arcade battle
// menu; the arcade record screen; the endless battle's gold and its result
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scene/kxscenefactory.h"
#include "arcadebuilder.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleresultparambuilder.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "database/kxdatabasestage.h"
#include "gateduifactory.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "menupadqueue.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "arcade/kxarcademanager.h"
#include "mode/arcade/kxarcadeparam.h"
#include "arcade/kxscenearcade.h"
#include "arcade/kxscenearcadebattlemenu.h"
#include "arcade/kxuiarcadebattlemenu.h"
#include "arcade/kxuiarcaderesult.h"
#include "mode/kxbattleresultparam.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxuiplayercardoffline.h"
#include "namedrowtablebuilder.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "system/ui/kxuiclassfactories.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiloader.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "versusoffline/kxsceneendlessbattle.h"
#include "versusoffline/kxuiendlessbattleresult.h"
#include "battle/scene/kxscenebattleend.h"
#include "battleoverlaybuilder.h"
#include "battle/ui/kxuiteambattlenextplayer.h"
#include "battle/kxbattleresultrecord.h"
#include "roundscript.h"
#include "system/message/kxspeakinglinemanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "sys/kxgameservicehooks.h"
#include "versusoffline/kxsceneteambattle.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxuitransition.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "versusoffline/kxuiteambattleresult.h"
#include "../mode/versusrosterfixture.h"
#include "zokxhash.h"
#include "zokxrandom.h"

namespace {

class ArcadeModeTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildArcadeFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildVersusMenuFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::ArcadeText& t : testsupport::ArcadeTexts()) records.push_back({t.id, t.english});
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"arcade_difficult_001", "Normal"},
                                                          {"arcade_difficult_003", "Very Hard"},
                                                          {"c_name_1aaa", "Alpha"},
                                                          {"c_name_1bbb", "Bravo"},
                                                          {"c_name_s_9zzz", "Zed"},
                                                          {"c_name_9zzz", "Zed the Long"},
                                                          {"MSG_COM", "COM"}})
      records.push_back({id, text});
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageArcade"), "messageArcade", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    zokxRandomSeed(7);
  }
  void TearDown() override {
    if (menu_ != nullptr) kxDelete(menu_);
    menu_ = nullptr;
    if (result_ != nullptr) kxDelete(result_);
    result_ = nullptr;
    if (endless_ != nullptr) kxDelete(endless_);
    endless_ = nullptr;
    kxArcadeManager::SetInstance(nullptr);
    kxGame::Get().owned.battleResultParam = nullptr;
    kxArcadeParam::Destroy();
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    UiWindowFixture::TearDown();
  }

  kxDuelParam& Param() { return duel_.GetDuelParam(); }
  void SetPads(uint32_t buttons, bool repeatOnly) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, repeatOnly ? 0 : buttons, 0, buttons);
  }
  // The battle result parameters with the endless rows.
  // The generated battle result parameters (their endless rows: 150 a
  // win, 50 the loss, 1000 every ten wins).
  void InstallBattleResultParam() {
    const std::vector<uint8_t> payload = testsupport::BattleResultParamBuilder::Synthetic().Build();
    resultParam_.LoadPayload(payload.data(), payload.size());
    kxGame::Get().owned.battleResultParam = &resultParam_;
  }
  static void InstallArcadeTables(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    kxArcadeParam::Create();
    testsupport::NamedRowTableBuilder result = testsupport::NamedRowTableBuilder::ArcadeResult();
    result.Add("JUDGE_TOTAL_8", {40000, 30000, 20000, 10000, 0});
    testsupport::NamedRowTableBuilder reward = testsupport::NamedRowTableBuilder::ArcadeReward();
    int32_t n = 0;
    for (const auto& [topGrade, gold] : rewards)
      reward.AddReward("R" + std::to_string(n++), 2, {topGrade, 0, 0, 0, 0}, gold);
    const std::vector<uint8_t> r = result.Build(), w = reward.Build();
    kxArcadeParam::Get()->LoadResultPayload(r.data(), r.size());
    kxArcadeParam::Get()->LoadRewardPayload(w.data(), w.size());
  }

  kxDuelManager duel_;
  kxBattleResultParam resultParam_;
  std::vector<uint8_t> textPayload_;
  kxUiArcadeBattleMenu* menu_ = nullptr;
  kxUiArcadeResult* result_ = nullptr;
  kxUiEndlessBattleResult* endless_ = nullptr;
};

// ---------------------------------------------------------------- the run

TEST_F(ArcadeModeTest, TheLadderRepeatsNoCharacterOrStageAndStartsAgainAtBattleZero) {
  testsupport::VersusRoster roster;
  for (int32_t id = 1; id <= 20; ++id) roster.Add(id, "c" + std::to_string(id));
  roster.Add(30, "kept", -1);
  kxArcadeManager arcade;
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    arcade.BuildLadder();
    EXPECT_EQ(arcade.GetBattleIndex(), 0);
    std::set<int32_t> characters, stages;
    for (int32_t i = 0; i < kxArcadeManager::kBattles; ++i) {
      characters.insert(arcade.GetOpponent(i));
      characters.insert(arcade.GetSupport(i));
      stages.insert(arcade.GetStage(i));
      EXPECT_NE(kxDatabaseStage::GetInstance().FindById(static_cast<uint32_t>(arcade.GetStage(i))), nullptr);
      EXPECT_EQ(arcade.GetCpuLevel(i), 2);
    }
    EXPECT_EQ(characters.size(), 16u);
    EXPECT_EQ(characters.count(30), 0u);
    EXPECT_EQ(characters.count(0), 0u);
    EXPECT_EQ(stages.size(), 8u);
    // The eighth battle ends the ladder.
    for (int32_t i = 0; i < 7; ++i) EXPECT_FALSE(arcade.AdvanceBattle());
    EXPECT_TRUE(arcade.AdvanceBattle());
  }
}

TEST_F(ArcadeModeTest, TwoFightersStillBuildEightBattles) {
  testsupport::VersusRoster roster;
  roster.Add(7, "1aaa").Add(17, "1bbb");
  kxArcadeManager arcade;
  arcade.BuildLadder();
  for (int32_t i = 0; i < kxArcadeManager::kBattles; ++i) {
    for (int32_t c : {arcade.GetOpponent(i), arcade.GetSupport(i)}) EXPECT_TRUE(c == 7 || c == 17) << i << " " << c;
    EXPECT_NE(arcade.GetStage(i), 0) << i;
  }
  // Battle 3 set up: side 1 is the CPU with that opponent, three rounds of
  // 99 seconds on that stage.
  arcade.SetUpBattle(3);
  const kxDuelInput* side1 = Param().GetPlayerParam(1);
  EXPECT_TRUE(side1->IsCpu());
  EXPECT_EQ(side1->GetCharaId(), arcade.GetOpponent(3));
  EXPECT_EQ(Param().GetStageId(), arcade.GetStage(3));
  EXPECT_EQ(Param().GetRule().roundCount, 3);
  EXPECT_EQ(Param().GetRule().timeLimit, 99);
}

TEST_F(ArcadeModeTest, TheCpuNeverWearsThePlayersLook) {
  testsupport::VersusRoster roster;
  roster.Add(5, "1xxx");
  roster.AddItem("1xxx", kCustomCardColour, 1, 'A');   // colour 2
  roster.AddItem("1xxx", kCustomCardCostume, 1, 'A');  // costume 1
  roster.InstallCards();
  kxDuelInput* side0 = Param().GetPlayerParam(0);
  side0->SetCharaId(5);
  side0->SetCostume(0);
  side0->SetColour(1);
  kxArcadeManager arcade;
  std::set<int32_t> sameCostume, otherCostume, costumes;
  for (int32_t i = 0; i < 200; ++i) {
    sameCostume.insert(arcade.PickColor(5, 0));
    otherCostume.insert(arcade.PickColor(5, 1));
    costumes.insert(arcade.PickCostume(5));
  }
  EXPECT_EQ(sameCostume, (std::set<int32_t>{0, 2}));
  EXPECT_EQ(otherCostume, (std::set<int32_t>{0, 1}));
  EXPECT_EQ(costumes, (std::set<int32_t>{0, 1}));
  // Fighter and support both X in costume 1, colours 0 and 1: no default
  // colour is left, and the CPU wears colour 2.
  side0->SetCostume(1);
  side0->SetSupport(5, 1, 0);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(arcade.PickColor(5, 1), 2);
  // Without the card table every pick is 0.
  roster.cards.Remove();
  EXPECT_EQ(arcade.PickColor(5, 0), 0);
  EXPECT_EQ(arcade.PickCostume(5), 0);
}

TEST_F(ArcadeModeTest, RecordsGradesAndRewards) {
  InstallArcadeTables({{41, 300}, {40, 200}});
  kxArcadeManager arcade;
  Param().GetPlayerParam(0)->SetCharaId(7);
  for (int32_t i = 0; i < 8; ++i) {
    arcade.opponent[i] = 9;
    arcade.SetBattleScore(i, 5000);
  }
  // Without save data (no character table yet) nothing is stored and no
  // reward is earned.
  ASSERT_EQ(GetSaveData(), nullptr);
  EXPECT_FALSE(arcade.StoreRecord());
  EXPECT_EQ(arcade.FindEarnedReward(), -1);
  testsupport::VersusRoster roster;
  roster.Add(7, "1aaa").Add(9, "1bbb");
  ScopedSaveRecord save;
  EXPECT_TRUE(arcade.StoreRecord());
  const kxSaveArcadeRecord* record = arcade.GetPlayerRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(GetBestTotal(record), 40000);
  EXPECT_EQ(GetArcadeRecordGrade(record), 0);
  // An equal total keeps the old record; a better one is written.
  EXPECT_FALSE(arcade.StoreRecord());
  arcade.SetBattleScore(0, 5001);
  EXPECT_TRUE(arcade.StoreRecord());
  EXPECT_EQ(GetBestTotal(record), 40001);
  EXPECT_EQ(GetArcadePointsToNextGrade(0, 40001), 0);
  EXPECT_EQ(GetArcadePointsToNextGrade(1, 30000), 10000);
  // One character at grade 0 earns neither reward row until the counts
  // reach them; the rows' texts by the grade-0 requirement.
  EXPECT_EQ(arcade.FindEarnedReward(), -1);
  char text[256];
  kxSceneArcadeResult::FormatRewardText(41, 2, text, static_cast<int32_t>(sizeof text));
  EXPECT_STREQ(text, "Every fighter cleared on Normal!");
  kxSceneArcadeResult::FormatRewardText(40, 4, text, static_cast<int32_t>(sizeof text));
  EXPECT_STREQ(text, "Rank S cleared with many fighters on Very Hard!");
  // A row with no requirement is earned until its flag is set.
  kxArcadeParam::Destroy();
  InstallArcadeTables({{1, 300}, {0, 200}});
  EXPECT_EQ(arcade.FindEarnedReward(), 0);
  SetRewardGiven(0, 1);
  EXPECT_EQ(arcade.FindEarnedReward(), 1);
  SetRewardGiven(1, 1);
  EXPECT_EQ(arcade.FindEarnedReward(), -1);
}

TEST_F(ArcadeModeTest, TheBonusByteDoublesGoldUnderTheCap) {
  struct Case {
    uint8_t bonus;
    int32_t gold, amount, want;
  } const cases[] = {
      {0, 100, 500, 600}, {1, 100, 500, 1100}, {1, 99999000, 500, 99999999}, {2, 0, 300, 300}, {1, 50, -100, 0},
  };
  for (const Case& c : cases) {
    Param().rewardBonus = c.bonus;
    EXPECT_EQ(AddArcadeGold(c.gold, kxSceneArcadeResult::ApplyRewardRate(c.amount)), c.want)
        << int(c.bonus) << " " << c.gold << " " << c.amount;
  }
  Param().rewardBonus = 1;
  EXPECT_FLOAT_EQ(kxSceneArcadeResult::GetRewardRate(), 2.0f);
  EXPECT_FLOAT_EQ(kxSceneEndlessBattleResult::GetRewardRate(), 2.0f);
  Param().rewardBonus = 0;
  EXPECT_FLOAT_EQ(kxSceneArcadeResult::GetRewardRate(), -1.0f);
}

// ---------------------------------------------------------------- the menu

TEST_F(ArcadeModeTest, TheMenuWrapsOnFreshPressesOpensWithoutTutorialAndCancels) {
  ScopedSaveRecord save;
  save->options.tutorialSwitch = 1;
  EXPECT_EQ(kxSceneArcadeBattleMenu::IsTutorialWanted(), 0);
  save->options.tutorialSwitch = 0;
  EXPECT_EQ(kxSceneArcadeBattleMenu::IsTutorialWanted(), 1);
  menu_ = kxNew<kxUiArcadeBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(0);
  menu_->SetTutorialPending(0);
  menu_->RequestOpenClose(0);
  for (int32_t i = 0; i < 90 && menu_->GetSubState() != kxUiArcadeBattleMenu::kSubMenu; ++i) {
    SetPads(0, false);
    menu_->Ctrl();
  }
  ASSERT_EQ(menu_->GetSubState(), kxUiArcadeBattleMenu::kSubMenu);
  ASSERT_NE(menu_->GetBackground()->GetPart(0), nullptr);
  ASSERT_NE(menu_->GetPart(kxUiArcadeBattleMenu::kPartFirstBar + 1), nullptr);
  struct Step {
    uint32_t buttons;
    bool repeatOnly;
    int32_t cursor;
  } const steps[] = {
      {kDown, false, 1}, {kDown, true, 1}, {kDown, false, 0}, {kUp, true, 0}, {kUp, false, 1}, {kUp, false, 0},
  };
  for (const Step& s : steps) {
    SetPads(s.buttons, s.repeatOnly);
    menu_->Ctrl();
    EXPECT_EQ(menu_->GetCursor(), s.cursor) << s.buttons << " " << s.repeatOnly;
    // The player card shows the item's page: the best records for endless
    // battle, the most cleared characters for arcade.
    ASSERT_NE(menu_->GetPlayerCard(), nullptr);
    EXPECT_EQ(menu_->GetPlayerCard()->GetMode(), kxUiArcadeBattleMenu::kItems[s.cursor].cardPage);
    EXPECT_EQ(menu_->GetPlayerCard()->GetPart(s.cursor == 0 ? 4 : 3)->visible, 1);
  }
  SetPads(kCancel, false);
  menu_->Ctrl();
  EXPECT_EQ(menu_->GetResult(), 0);
  for (int32_t i = 0; i < 120 && !menu_->IsClosed(); ++i) {
    SetPads(0, false);
    menu_->Ctrl();
  }
  EXPECT_TRUE(menu_->IsClosed());
}

// The arcade battle menu run as its scene, its screen's files reported
// loading until the gate opens (a machine whose reads take frames, at ten
// frames a second) and the menus' pad read at its place in the frame.
class ArcadeMenuSceneTest : public ArcadeModeTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ArcadeModeTest::SetUp());
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    system_->SetFrameRate(10);
  }
  void TearDown() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    testsupport::TgbinLoadSystem::WaitIdle();
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    ArcadeModeTest::TearDown();
  }
};

// Moves made while the menu loads its files, as they arrive and while the
// screen fades and comes in move its cursor once each when it takes input,
// and none is left held after.
TEST_F(ArcadeMenuSceneTest, TheMovesMadeWhileTheMenuLoadsAndComesInMoveItsCursor) {
  ScopedSaveRecord save;
  save->options.tutorialSwitch = 1;  // no tutorial before the items
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}},
      {"a move as the screen fades in", {kLoadFrames + 1}},
      {"a move as the screen is asked to open", {kLoadFrames + 2}},
      {"three moves three frames apart", {0, 3, 6}},
  };
  kxSceneManager& scenes = *kxFramework::Get().sceneManager;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxSceneArcadeBattleMenu::kScreenClass);
    testsupport::MenuPadQueueStep padStep(manager_);
    scenes.SceneChange(kxSceneArcadeBattleMenu::kSceneId);
    padStep.Frame();
    ASSERT_EQ(scenes.GetCurrentSceneId(), kxSceneArcadeBattleMenu::kSceneId);
    const auto screen = [&]() -> kxUiArcadeBattleMenu* {
      const int level = scenes.FindSceneLevel(kxSceneArcadeBattleMenu::kSceneId);
      auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneArcadeBattleMenu*>(scenes.GetSceneAt(level));
      return scene != nullptr ? scene->GetScreen() : nullptr;
    };
    const auto taking = [&] {
      return screen() != nullptr && screen()->IsInputEnabled() &&
             screen()->GetSubState() == kxUiArcadeBattleMenu::kSubMenu;
    };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, taking, [] {});
    ASSERT_TRUE(taking());
    EXPECT_EQ(screen()->GetCursor(), static_cast<int32_t>(c.downAt.size()) % 2) << "two items, wrapping";
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    scenes.ScenePopAll();
    scenes.Update();
  }
}

TEST_F(ArcadeModeTest, DecidingEndlessSetsItsModeAndSides) {
  menu_ = kxNew<kxUiArcadeBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(1);
  EXPECT_EQ(menu_->GetCursor(), kxUiArcadeBattleMenu::kItemEndless);
  menu_->RequestOpenClose(0);
  for (int32_t i = 0; i < 90 && menu_->GetSubState() != kxUiArcadeBattleMenu::kSubMenu; ++i) {
    SetPads(0, false);
    menu_->Ctrl();
  }
  SetPads(0, false);
  menu_->Ctrl();
  SetPads(kDecide, false);
  menu_->Ctrl();
  EXPECT_EQ(menu_->GetResult(), 103);
  EXPECT_EQ(Param().GetMode(), 5);
  EXPECT_FALSE(Param().GetPlayerParam(0)->IsCpu());
  EXPECT_TRUE(Param().GetPlayerParam(1)->IsCpu());
}

// ---------------------------------------------------------------- the record screen

TEST_F(ArcadeModeTest, GroupedNumbersFollowTheLanguage) {
  struct Case {
    int32_t language;
    const char* want;
  } const cases[] = {{0, "1,234,567"}, {1, "1,234,567"}, {2, "1 234 567"}, {3, "1.234.567"},
                     {4, "1.234.567"}, {5, "1.234.567"}, {6, "1,234,567"}};
  for (const Case& c : cases) EXPECT_STREQ(FormatGroupedNumberIn(1234567, c.language).c_str(), c.want) << c.language;
  EXPECT_STREQ(FormatGroupedNumberIn(999, 3).c_str(), "999");
  EXPECT_STREQ(FormatGroupedNumberIn(1000, 0).c_str(), "1,000");
}

TEST_F(ArcadeModeTest, RunModeShowsTheRunAndClosesOnDecideOnly) {
  testsupport::VersusRoster roster;
  roster.Add(7, "1aaa").Add(93, "9zzz");
  InstallArcadeTables({});
  kxArcadeManager arcade;
  kxArcadeManager::SetInstance(&arcade);
  Param().GetPlayerParam(0)->SetCharaId(93);
  for (int32_t i = 0; i < 8; ++i) {
    arcade.opponent[i] = i == 0 ? 93 : 7;
    arcade.SetBattleScore(i, 3000);
  }
  struct Case {
    const char* name;
    int32_t improved, previous;
    bool rankUp;
  } const cases[] = {{"a first clear", 1, -1, false}, {"a better grade", 1, 3, true}, {"the same grade", 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    result_ = kxNew<kxUiArcadeResult>();
    result_->Build();
    result_->StartRun(0, c.improved, c.previous);
    EXPECT_STREQ(result_->GetTitleText().c_str(), "Zed Normal");
    EXPECT_STREQ(result_->GetOpponentName(0).c_str(), "Zed");
    EXPECT_EQ(result_->GetTotal(), 24000);
    EXPECT_EQ(result_->GetTotalGrade(), 2);
    EXPECT_EQ(result_->GetPointsToNext(), 6000);
    EXPECT_STREQ(result_->GetTotalText().c_str(), "24,000 pts");
    result_->Start();
    bool sawRankUp = false;
    for (int32_t i = 0; i < 200 && result_->GetFlowState() != kxUiArcadeResult::kWait; ++i) {
      SetPads(i % 2 == 0 ? kDecide : 0, false);
      result_->Ctrl();
      sawRankUp = sawRankUp || result_->GetFlowState() == kxUiArcadeResult::kRankUpIn;
    }
    EXPECT_EQ(sawRankUp, c.rankUp);
    ASSERT_EQ(result_->GetFlowState(), kxUiArcadeResult::kWait);
    for (int32_t i = 0; i < 5; ++i) {
      SetPads(kCancel, false);
      result_->Ctrl();
    }
    EXPECT_EQ(result_->GetFlowState(), kxUiArcadeResult::kWait);
    SetPads(kDecide, false);
    for (int32_t i = 0; i < 20 && !result_->IsFinished(); ++i) {
      result_->Ctrl();
      SetPads(0, false);
    }
    EXPECT_TRUE(result_->IsFinished());
    kxDelete(result_);
    result_ = nullptr;
  }
}

TEST_F(ArcadeModeTest, RecordViewClosesOnCancelOnlyAndHidesTheGradeWithoutData) {
  testsupport::VersusRoster roster;
  roster.Add(7, "1aaa");
  ScopedSaveRecord save;
  result_ = kxNew<kxUiArcadeResult>();
  result_->Build();
  result_->StartRecordView(0, 0, 7, 2);
  EXPECT_EQ(result_->GetTotalGrade(), -1);
  ASSERT_NE(result_->GetPart(kxUiArcadeResult::kPartTotalGrade), nullptr);
  EXPECT_EQ(result_->GetPart(kxUiArcadeResult::kPartTotalGrade)->visible, 0);
  result_->Start();
  for (int32_t i = 0; i < 20; ++i) {
    SetPads(kDecide, false);
    result_->Ctrl();
  }
  EXPECT_EQ(result_->GetFlowState(), kxUiArcadeResult::kWait);
  SetPads(kCancel, false);
  for (int32_t i = 0; i < 20 && !result_->IsFinished(); ++i) {
    result_->Ctrl();
    SetPads(0, false);
  }
  EXPECT_TRUE(result_->IsFinished());
}

// ---------------------------------------------------------------- endless battle

TEST_F(ArcadeModeTest, EndlessGoldByWinsAndBonusByte) {
  InstallBattleResultParam();
  struct Case {
    const char* name;
    int32_t wins;
    uint8_t bonus;
    int32_t payout, bonusGold;
  } const cases[] = {
      {"a loss in battle 1", 0, 0, 50, 0},
      {"25 wins and a loss", 25, 0, 25 * 150 + 50, 2000},
      {"25 wins, bonus byte 1", 25, 1, 2 * (25 * 150 + 50), 4000},
      {"9 wins: no bonus", 9, 0, 9 * 150 + 50, 0},
  };
  for (const Case& c : cases) {
    Param().rewardBonus = c.bonus;
    kxVersusEndlessState& run = kxVersusModeManager::GetInstance()->GetEndless();
    run.ClearRun();
    for (int32_t w = 0; w < c.wins; ++w) run.OnWin(1000.0f, 1000.0f, 10.0f);
    run.score += kxBattleResultParam::Get()->GetEndlessGp(0, 0);
    EXPECT_EQ(kxSceneEndlessBattleResult::CalcPayout(run.score), c.payout) << c.name;
    EXPECT_EQ(kxSceneEndlessBattleResult::CalcBonus(run.wins), c.bonusGold) << c.name;
  }
}

TEST_F(ArcadeModeTest, EndlessResultRevealsScrollsSkipsAndPlaysTheNewBest) {
  ScopedSaveRecord save;
  kxVersusEndlessState& run = kxVersusModeManager::GetInstance()->GetEndless();
  struct Case {
    const char* name;
    int32_t wins;
    bool skip;
    int32_t best;
    int32_t lastTop;
    bool newRecord;
  } const cases[] = {
      {"a loss in battle 1", 0, false, 0, 0, false},
      {"3 wins cannot scroll", 3, false, 5, 0, false},
      {"7 wins scroll between 0 and 3", 7, false, 2, 3, true},
      {"a skip jumps to the last page", 40, true, 10, 36, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.ClearRun();
    run.wins = c.wins;
    run.history.assign(static_cast<size_t>(c.wins + 1), kxEndlessOpponent{});
    save->battleModes.endlessBest = c.best;
    sound_.played.clear();
    endless_ = kxNew<kxUiEndlessBattleResult>("c", 28, 0, "d", 115, 0);
    endless_->Open();
    EXPECT_EQ(endless_->IsNewRecord(), c.newRecord ? 1 : 0);
    for (int32_t i = 0; i < 2000 && endless_->GetState() != kxUiCmnBase::kCmnOpen; ++i) {
      SetPads(c.skip && endless_->GetRevealStep() == 2 ? kDecide : 0, false);
      endless_->Ctrl();
    }
    ASSERT_EQ(endless_->GetState(), kxUiCmnBase::kCmnOpen);
    EXPECT_STREQ(endless_->GetHeaderText().c_str(), (std::to_string(c.wins) + " wins").c_str());
    // Below five wins the list does not scroll.
    const int32_t firstTop = c.wins < 5 ? endless_->GetRowIndex() : 0;
    const int32_t lastTop = c.wins < 5 ? firstTop : c.lastTop;
    const bool played89 = std::find(sound_.played.begin(), sound_.played.end(), 89) != sound_.played.end();
    EXPECT_EQ(played89, c.newRecord);
    if (c.wins == 0) {
      ASSERT_NE(endless_->GetRow(0), nullptr);
      EXPECT_EQ(endless_->GetRow(0)->GetNumber(), 1);
      EXPECT_EQ(endless_->GetRow(0)->IsWon(), 0);
      EXPECT_EQ(endless_->GetRow(1)->IsShown(), 0);
    }
    // Scroll to both ends.
    for (int32_t i = 0; i < 60; ++i) {
      SetPads(kDown, true);
      endless_->Ctrl();
    }
    EXPECT_EQ(endless_->GetRowIndex(), lastTop);
    for (int32_t i = 0; i < 60; ++i) {
      SetPads(kUp, true);
      endless_->Ctrl();
    }
    EXPECT_EQ(endless_->GetRowIndex(), firstTop);
    SetPads(kDecide, false);
    for (int32_t i = 0; i < 200 && !endless_->IsClosed(); ++i) {
      endless_->Ctrl();
      SetPads(0, false);
    }
    EXPECT_TRUE(endless_->IsClosed());
    kxDelete(endless_);
    endless_ = nullptr;
  }
}

// ---------------------------------------------------------------- team battle

TEST_F(ArcadeModeTest, TeamColourFixAvoidsTheStayingLookOnly) {
  struct Look {
    int32_t chara, costume, colour, support, supportCostume, supportColour;
  };
  struct Case {
    const char* name;
    Look incoming;
    Look staying;
    int32_t which;
    int32_t expected;
  } const cases[] = {
      {"same look, colour 2 becomes 0", {7, 0, 2, 0, 0, 0}, {7, 0, 2, 0, 0, 0}, kxSceneTeamBattleSetup::kFighter, 0},
      {"same look, colour 0 becomes 1", {7, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}, kxSceneTeamBattleSetup::kFighter, 1},
      {"another colour stays", {7, 0, 1, 0, 0, 0}, {7, 0, 2, 0, 0, 0}, kxSceneTeamBattleSetup::kFighter, 1},
      {"43/82 costume 0 at colour 0 clashes", {43, 0, 0, 0, 0, 0}, {82, 0, 0, 0, 0, 0}, 0, 1},
      {"43/82 costume 0 at colour 1 does not", {43, 0, 1, 0, 0, 0}, {82, 0, 1, 0, 0, 0}, 0, 1},
      {"82/43 costume 1 at the same colour clashes", {82, 1, 2, 0, 0, 0}, {43, 1, 2, 0, 0, 0}, 0, 0},
      {"102/88 other costumes do not", {102, 1, 2, 0, 0, 0}, {88, 2, 2, 0, 0, 0}, 0, 2},
      {"the staying support's look clashes", {9, 0, 3, 0, 0, 0}, {7, 0, 0, 9, 0, 3}, 0, 0},
      {"the incoming support against the staying fighter",
       {5, 0, 0, 7, 1, 1},
       {7, 1, 1, 0, 0, 0},
       kxSceneTeamBattleSetup::kSupport,
       0},
      {"the pair against the staying support", {88, 0, 0, 0, 0, 0}, {7, 0, 1, 102, 0, 0}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDuelInput incoming, staying;
    incoming.Reset(1);
    staying.Reset(0);
    incoming.SetCharaId(c.incoming.chara);
    incoming.SetCostume(c.incoming.costume);
    incoming.SetColour(c.incoming.colour);
    incoming.SetSupport(c.incoming.support, c.incoming.supportCostume, c.incoming.supportColour);
    staying.SetCharaId(c.staying.chara);
    staying.SetCostume(c.staying.costume);
    staying.SetColour(c.staying.colour);
    staying.SetSupport(c.staying.support, c.staying.supportCostume, c.staying.supportColour);
    EXPECT_EQ(kxSceneTeamBattleSetup::FixColour(incoming, staying, c.which), c.expected);
  }
}

TEST_F(ArcadeModeTest, TeamInterludeCarriesNothingWithoutAFighterAndFixesOnlyUnderWinnerStays) {
  kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
  struct Case {
    const char* name;
    int32_t rule;
    int32_t lastWinner;
    int32_t colour0, colour1;
  } const cases[] = {
      // Side 0 stays after a draw: side 1 changes colour.
      {"a final draw under winner stays", 0, -1, 0, 1},
      {"side 1 stays after its win: side 0 changes", 0, 1, 1, 0},
      {"member against member fixes nothing", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().Reset();
    Param().SetMode(13);
    for (int32_t side = 0; side < 2; ++side) {
      Param().GetPlayerParam(side)->SetHuman(7, 0, 0, 0, 0, 0);
      Param().GetPlayerParam(side)->SetStartLife(-1.0f);
    }
    team.SetRule(c.rule, 1, 1, 1);
    team.results.clear();
    team.AddResult(c.lastWinner, 7, 7);
    kxSceneTeamBattleSetup::CarryOverAndFixColours();
    EXPECT_EQ(Param().GetPlayerParam(0)->GetColour(), c.colour0);
    EXPECT_EQ(Param().GetPlayerParam(1)->GetColour(), c.colour1);
    // Neither side has a fighter in the duel: no life or gauge is carried.
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_FLOAT_EQ(Param().GetPlayerParam(side)->GetStartLife(), -1.0f);
      EXPECT_FLOAT_EQ(Param().GetPlayerParam(side)->GetStartGauge(), -1.0f);
    }
  }
}

// The arcade's result pays the battle's gold itself and reports it as the
// other modes' battle end does (the headless run's "battle gold" line).
std::vector<kxSceneBattleEnd::GoldPaid> g_reportedGold;

TEST_F(ArcadeModeTest, TheResultReportsTheBattleGoldItPays) {
  InstallBattleResultParam();
  ScopedSaveRecord save;
  ASSERT_NE(GetSaveData(), nullptr);
  GetSaveData()->collection.gold = 1000;
  g_reportedGold.clear();
  kxSceneBattleEnd::SetGoldObserver([](const kxSceneBattleEnd::GoldPaid& paid) { g_reportedGold.push_back(paid); });
  {
    kxSceneArcadeResult scene;
    scene.ChangeState(kxSceneArcadeResult::kGold);
  }
  kxSceneBattleEnd::SetGoldObserver(nullptr);
  ASSERT_EQ(g_reportedGold.size(), 1u);
  EXPECT_EQ(g_reportedGold[0].before, 1000u);
  EXPECT_GT(g_reportedGold[0].after, 1000u);
  EXPECT_EQ(g_reportedGold[0].after, GetSaveData()->collection.gold);
  EXPECT_GE(g_reportedGold[0].grade, 0);
}

TEST_F(ArcadeModeTest, TeamResultGoldOnlyAgainstTheComputerUnderTheCap) {
  InstallBattleResultParam();
  kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
  struct Case {
    const char* name;
    bool cpu1;
    std::vector<int32_t> winners;
    bool paid;
    int32_t amount;
  } const cases[] = {
      {"won against the computer", true, {0, 0, 1, 0}, true, 800},
      {"lost against the computer", true, {1, 1, 0}, true, 200},
      {"even wins count as lost", true, {0, 1}, true, 200},
      {"two humans skip the gold", false, {0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().Reset();
    Param().SetMode(13);
    Param().GetPlayerParam(1)->SetCpuFlag(c.cpu1 ? 1 : 0);
    team.results.clear();
    for (int32_t w : c.winners) team.AddResult(w, 7, 7);
    bool paid = !c.paid;
    EXPECT_EQ(kxSceneTeamBattleResult::CalcReward(&paid), c.amount);
    EXPECT_EQ(paid, c.paid);
  }
  EXPECT_EQ(kxSceneBattleEnd::AddGold(99999990, 50), 99999999);
  EXPECT_EQ(kxSceneBattleEnd::AddGold(10, -50), 0);
}

TEST_F(ArcadeModeTest, TeamResultRevealsEveryBoutAndMarksTheTeams) {
  for (const testsupport::GameDataFile& file : testsupport::BuildBattleResultFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
  struct Case {
    const char* name;
    std::vector<int32_t> winners;
    bool cpu1;
    bool marksShown;
    int32_t mark1pTime, mark2pTime;
    const char* header2p;
  } const cases[] = {
      {"three bouts won by side 0", {0, 1, 0}, false, true, 0, 100, "2P TEAM"},
      {"side 1 ahead against side 0", {1, -1, 1}, true, true, 100, 0, "COM2"},
      {"even wins hide the marks and labels", {0, 1}, false, false, 0, 100, "2P TEAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().Reset();
    Param().SetMode(13);
    Param().GetPlayerParam(1)->SetCpuFlag(c.cpu1 ? 1 : 0);
    team.results.clear();
    for (int32_t w : c.winners) team.AddResult(w, 0, 0);
    auto* screen = kxNew<kxUiTeamBattleResult>("c", 28, 0, "d", 115, 0);
    screen->Open();
    EXPECT_STREQ(screen->GetHeaderText(2).c_str(), c.header2p);
    for (int32_t part : {kxUiTeamBattleResult::kPartMark1p, kxUiTeamBattleResult::kPartMark2p,
                         kxUiTeamBattleResult::kPartLabel1p, kxUiTeamBattleResult::kPartLabel2p}) {
      ASSERT_NE(screen->Anm(part), nullptr);
      EXPECT_EQ(screen->Anm(part)->visible != 0, c.marksShown) << part;
    }
    EXPECT_EQ(screen->Anm(kxUiTeamBattleResult::kPartMark1p)->GetTime(), c.mark1pTime);
    EXPECT_EQ(screen->Anm(kxUiTeamBattleResult::kPartMark2p)->GetTime(), c.mark2pTime);
    if (c.cpu1) {
      EXPECT_EQ(screen->Anm(kxUiTeamBattleResult::kPartLabel2p)->GetTime(), 400);
    }
    // The key help waits, hidden, for the rows; then it offers to go on.
    const auto keyHelpShown = [screen] {
      const int32_t phase = screen->GetKeyHelp()->GetPhase();
      return phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened;
    };
    ASSERT_NE(screen->GetKeyHelp(), nullptr);
    EXPECT_FALSE(keyHelpShown());
    for (int32_t i = 0; i < 3000 && screen->GetState() != kxUiCmnBase::kCmnOpen; ++i) {
      SetPads(0, false);
      screen->Ctrl();
    }
    ASSERT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
    EXPECT_EQ(screen->GetRevealed(), static_cast<int32_t>(c.winners.size()));
    EXPECT_TRUE(keyHelpShown());
    EXPECT_EQ(screen->GetKeyHelp()->GetEntries().size(), 1u) << "the continue entry";
    for (int32_t row = 0; row < kxUiTeamBattleResult::kRows; ++row)
      EXPECT_EQ(screen->GetRow(row)->IsShown() != 0, row < static_cast<int32_t>(c.winners.size())) << row;
    // A draw shows lose on both sides.
    for (size_t row = 0; row < c.winners.size(); ++row) {
      const std::string side0 = screen->GetRow(static_cast<int32_t>(row))->GetSideText(0).c_str();
      const std::string side1 = screen->GetRow(static_cast<int32_t>(row))->GetSideText(1).c_str();
      EXPECT_NE(side0.find(c.winners[row] == 0 ? "WIN" : "LOSE"), std::string::npos) << side0;
      EXPECT_NE(side1.find(c.winners[row] == 1 ? "WIN" : "LOSE"), std::string::npos) << side1;
    }
    SetPads(kDecide, false);
    for (int32_t i = 0; i < 400 && !screen->IsClosed(); ++i) {
      screen->Ctrl();
      SetPads(0, false);
    }
    EXPECT_TRUE(screen->IsClosed());
    EXPECT_FALSE(keyHelpShown()) << "decide closes the key help";
    kxDelete(screen);
  }
}

TEST_F(ArcadeModeTest, TeamNextMemberWindowOfADrawShowsOnlyThePanel) {
  for (const testsupport::GameDataFile& file : testsupport::BuildBattleResultFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  Param().Reset();
  Param().SetMode(13);
  // The duel has decided nothing: the bout has no winner.
  auto* window = kxNew<kxUiTeamBattleNextPlayer>("c", 28, 0, "d", 115, 0);
  window->Open();
  for (int32_t i = 0; i < 60; ++i) {
    window->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  EXPECT_EQ(window->IsPanelShown(), 0) << "no speaking line manager has fallen silent";
  kxInstallSpeakingLineHooks();
  kxSpeakingLineManager::Create();
  window->Ctrl();
  kxSpeakingLineManager::Destroy();
  kxSetPlayerCaptionHooks(nullptr);
  EXPECT_EQ(window->IsPanelShown(), 1);
  EXPECT_EQ(window->GetWinner(), -1);
  ASSERT_NE(window->Anm(kxUiTeamBattleNextPlayer::kPartPanel), nullptr);
  EXPECT_NE(window->Anm(kxUiTeamBattleNextPlayer::kPartPanel)->visible, 0);
  EXPECT_EQ(window->Anm(kxUiTeamBattleNextPlayer::kPartWinTitle)->visible, 0);
  for (int32_t i = 0; i < 120; ++i) window->Ctrl();
  EXPECT_EQ(window->AreGradesShown(), 0) << "the held result never reaches the grade";
  for (int32_t g = 0; g < 5; ++g) EXPECT_EQ(window->Anm(kxUiTeamBattleNextPlayer::kPartGradeS + g)->visible, 0) << g;
  EXPECT_TRUE(sound_.played.empty());
  kxDelete(window);
}

TEST_F(ArcadeModeTest, TeamNextMemberWindowNamesTheWinnerAndPlaysItsGrade) {
  for (const testsupport::GameDataFile& file : testsupport::BuildBattleResultFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  InstallBattleResultParam();
  kxBattleResultRecord record;
  kxBattleResultRecord::SetInstance(&record);
  kxInstallSpeakingLineHooks();
  kxSpeakingLineManager::Create();
  testsupport::TestFighter fighters[2];
  testsupport::TestFighter* f[2] = {&fighters[0], &fighters[1]};
  struct Case {
    const char* name;
    int32_t winner;
    bool cpuWinner;
    testsupport::RoundSpec::End end;
    int32_t seconds;
    float life;
    int32_t titleTime;
  } const cases[] = {
      {"a quick full-life KO by side 0", 0, false, testsupport::RoundSpec::kKo, 5, 100.0f, 0},
      {"a CPU winner on side 1", 1, true, testsupport::RoundSpec::kKo, 5, 100.0f, 500},
      {"a slow narrow KO by side 1", 1, false, testsupport::RoundSpec::kKo, 95, 5.0f, 100},
  };
  std::set<int32_t> gradesSeen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().Reset();
    Param().SetMode(13);
    Param().GetRule().SetRoundCount(1);
    Param().GetPlayerParam(c.winner)->SetCpuFlag(c.cpuWinner ? 1 : 0);
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).AddPlayer(f[side]);
    duel_.SetupJudge();
    testsupport::RoundSpec spec;
    spec.end = c.end;
    spec.winner = c.winner;
    spec.seconds = c.seconds;
    spec.winnerLife = c.life;
    testsupport::PlayRound(duel_, f, spec);
    ASSERT_EQ(duel_.GetJudge().GetWinnerSide(true, -1), c.winner);
    sound_.played.clear();
    auto* window = kxNew<kxUiTeamBattleNextPlayer>("c", 28, 0, "d", 115, 0);
    window->Open();
    for (int32_t i = 0; i < 300 && window->AreGradesShown() == 0; ++i) {
      window->Ctrl();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    ASSERT_EQ(window->AreGradesShown(), 1);
    EXPECT_EQ(window->IsPanelShown(), 1);
    EXPECT_EQ(window->GetWinner(), c.winner);
    const kxUiAnm* title = window->Anm(kxUiTeamBattleNextPlayer::kPartWinTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->visible, 0);
    EXPECT_EQ(title->GetTime(), c.titleTime);
    // S plays 91 with both effects, A 90 with the first, B-D nothing.
    const int32_t grade = window->GetGrade(3);
    gradesSeen.insert(grade);
    const std::vector<int32_t> sounds =
        grade == 0 ? std::vector<int32_t>{91} : (grade == 1 ? std::vector<int32_t>{90} : std::vector<int32_t>{});
    EXPECT_EQ(sound_.played, sounds) << "grade " << grade;
    EXPECT_EQ(window->Anm(kxUiTeamBattleNextPlayer::kPartGradeEffect1)->visible != 0, grade <= 1);
    EXPECT_EQ(window->Anm(kxUiTeamBattleNextPlayer::kPartGradeEffect2)->visible != 0, grade == 0);
    for (int32_t g = 0; g < 5; ++g)
      EXPECT_EQ(window->Anm(kxUiTeamBattleNextPlayer::kPartGradeS + g)->visible != 0, g == grade) << g;
    kxDelete(window);
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(f[side]);
  }
  EXPECT_GE(gradesSeen.size(), 2u) << "the cases grade apart";
  EXPECT_EQ(gradesSeen.count(0), 1u) << "the quick KO grades S";
  kxSpeakingLineManager::Destroy();
  kxSetPlayerCaptionHooks(nullptr);
  kxBattleResultRecord::SetInstance(nullptr);
}

}  // namespace

// The arcade clear's rewards as the result scene runs them: each earned
// row not yet received opens a window with its text, and closing it marks
// the row received and pays its gold (doubled by the bonus byte); with no
// row left the scene goes on to the won run's save.
TEST_F(ArcadeModeTest, TheClearGrantsEachEarnedRewardOnceThroughItsWindow) {
  testsupport::VersusRoster roster;
  roster.Add(7, "1aaa").Add(9, "1bbb");
  // Rows 0 and 1 need nothing, row 2 two grade-0 clears (never earned here).
  InstallArcadeTables({{0, 300}, {0, 200}, {2, 5000}});
  ScopedSaveRecord save;
  GetSaveData()->collection.gold = 1000;
  kxArcadeManager arcade;
  kxArcadeManager::SetInstance(&arcade);
  struct Case {
    const char* name;
    int8_t bonus;
    uint32_t gold;  // after both rewards
  } const cases[] = {{"no bonus", 0, 1500}, {"the bonus byte", 1, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetSaveData()->collection.gold = 1000;
    for (int32_t row = 0; row < 3; ++row) SetRewardGiven(row, 0);
    Param().rewardBonus = static_cast<uint8_t>(c.bonus);
    kxSceneArcadeResult scene;
    scene.ChangeState(kxSceneArcadeResult::kRewards);
    std::vector<int32_t> opened;
    std::vector<uint32_t> goldAfter;
    for (int32_t frame = 0; frame < 400 && scene.GetState() == kxSceneArcadeResult::kRewards; ++frame) {
      scene.Update();
      kxUiDialogApp* dialog = scene.GetDialog();
      if (dialog == nullptr) continue;
      if (opened.empty() || opened.back() != scene.GetRewardRow()) {
        opened.push_back(scene.GetRewardRow());
        goldAfter.push_back(GetSaveData()->collection.gold);
        EXPECT_FALSE(IsRewardGiven(scene.GetRewardRow())) << "not received before its window closes";
      }
      SetPads(frame % 2 == 0 ? kDecide : 0, false);
      dialog->Ctrl();
    }
    SetPads(0, false);
    EXPECT_EQ(scene.GetState(), kxSceneArcadeResult::kSaveWon);
    EXPECT_EQ(opened, (std::vector<int32_t>{0, 1})) << "one window per earned row, in row order";
    EXPECT_EQ(goldAfter, (std::vector<uint32_t>{1000u, 1000u + (c.bonus == 1 ? 600u : 300u)}));
    EXPECT_TRUE(IsRewardGiven(0));
    EXPECT_TRUE(IsRewardGiven(1));
    EXPECT_FALSE(IsRewardGiven(2));
    EXPECT_EQ(GetSaveData()->collection.gold, c.gold);
    // A second clear grants nothing again.
    kxSceneArcadeResult again;
    again.ChangeState(kxSceneArcadeResult::kRewards);
    again.Update();
    EXPECT_EQ(again.GetState(), kxSceneArcadeResult::kSaveWon);
    EXPECT_EQ(again.GetDialog(), nullptr);
  }
  Param().rewardBonus = 0;
}
