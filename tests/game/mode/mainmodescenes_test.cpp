// The main mode's root scene over stand-ins of the board (89), the battle
// root (16) and the automatic save (2): what each story return type leads
// to, the battle it sets up, the tutorial values it publishes, a panel that
// is not in the table, the way out through the save, and the shared values
// it leaves behind; and the board scene run without the root below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "mainmodeparambuilder.h"
#include "battleresultparambuilder.h"
#include "customizeparambuilder.h"
#include "galleryparambuilder.h"
#include "messagefilebuilder.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/story/kxscenestorymissionresult.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "mode/mainmode/kxscenemainmode.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/mainmode/kxuimainmode.h"
#include "kxtaskmanager.h"
#include "kxeventmanager.h"
#include "mode/story/kxduelsettingparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "app/scene/kxscenefactory.h"

namespace {

using testsupport::MainModePanelRow;

// A scene that runs a step on each of its frames and pops when it says so.
class MainModeStandIn : public kxScene {
 public:
  using Step = std::function<bool(MainModeStandIn&)>;  // true: pop
  static Step& StepFor(int32_t id) {
    static Step steps[128];
    return steps[id & 127];
  }
  void Begin(const char* /*previousName*/) override {}
  void Update() override {
    if (popped_) return;
    const Step& step = StepFor(GetSceneId());
    if (!step || step(*this)) {
      popped_ = true;
      kxFramework::Get().sceneManager->ScenePop();
    }
  }
  void End() override {}
  // The value the story demo was entered with (-1 none).
  static int32_t& DemoParam() {
    static int32_t value = -1;
    return value;
  }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param);
    if (GetSceneId() == 83 && !popped_) DemoParam() = value != nullptr ? value->value : -1;
  }

 private:
  bool popped_ = false;
};
kxScene* CreateMainModeStandIn(const char* className, int32_t /*sceneId*/) {
  kxScene* scene = new (__FILE__, __LINE__) MainModeStandIn();
  scene->SetName(className);
  return scene;
}

std::vector<int32_t>* g_mainModeEntered = nullptr;
void RecordMainModeEntry(int32_t id, const char* /*name*/) {
  if (g_mainModeEntered != nullptr) g_mainModeEntered->push_back(id);
}

int32_t* MainModeShared(const char* name) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(name)->Get<int32_t>() : nullptr;
}

// What the battle stand-in saw of the duel when it was entered.
struct SeenBattle {
  int32_t rounds = 0, time = 0, returnType = 0, matchResult = 0, cpuLevel = 0, cpu1 = 0, cpu0 = 0, usedItems = 0;
};

class MainModeRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    // The root itself; every scene it opens is a stand-in.
    testsupport::RegisterTestScene(kxSceneMainModeRoot::kSceneId, &CreateScene<kxSceneMainModeRoot>,
                                   "kxSceneMainModeRoot");
    for (int32_t id : {1, 2, 16, 83, 89}) {
      MainModeStandIn::StepFor(id) = nullptr;
      testsupport::RegisterTestScene(id, &CreateMainModeStandIn, "MainModeStandIn");
    }
    // The base below the main mode stays.
    MainModeStandIn::StepFor(1) = [](MainModeStandIn&) { return false; };
    g_mainModeEntered = &entered_;
    kxSceneManager::SetEnterObserver(&RecordMainModeEntry);
    kxGame::Get().owned.duelManager = &duel_;
    created_ = kxMainModeParam::Get() == nullptr;
    MainModePanelRow panel;
    panel.panelId = "PANEL_01_01";
    panel.cpuLevel = 3;
    panel.ruleIds[0] = 40;
    panel.ruleIds[1] = 41;
    testsupport::MainModeParamBuilder b;
    b.Add(panel);
    const std::vector<uint8_t> payload = b.Build();
    kxMainModeParam::Create()->LoadPayload(payload.data(), payload.size());
    duel_.GetDuelParam().SetBoardPosition(0, 0, 0);
    kxSceneMainModeRoot::SetStoryReturnType(-1);
  }
  void TearDown() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    kxSceneManager::SetEnterObserver(nullptr);
    g_mainModeEntered = nullptr;
    for (int32_t id : {1, 2, 16, 83, 89}) MainModeStandIn::StepFor(id) = nullptr;
    testsupport::RemoveKernelManagers();
    kxGame::Get().owned.duelManager = nullptr;
    kxMainModeParam::Get()->Clear();
    if (created_) kxMainModeParam::Destroy();
  }
  // One frame as the frame loop runs it.
  void Frame() {
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int32_t Top() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }
  // Enters the main mode above the base and runs until the root's first
  // frame step has loaded its table.
  void Enter() {
    if (Top() != 1) {
      kxFramework::Get().sceneManager->SceneChange(1);
      Frame();
    }
    entered_.clear();
    kxFramework::Get().sceneManager->SceneChange(kxSceneMainModeRoot::kSceneId);
    Frames(2);
  }
  // The board answers `answers` in turn; each battle leaves the next of
  // `returnTypes` and a side-0 win.
  void Script(std::vector<int32_t> answers, std::vector<int32_t> returnTypes) {
    answers_ = std::move(answers);
    returnTypes_ = std::move(returnTypes);
    MainModeStandIn::StepFor(89) = [this](MainModeStandIn&) {
      const size_t i = boards_++;
      if (int32_t* sel = MainModeShared(kxSceneMainModeRoot::kSelResultName))
        *sel = i < answers_.size() ? answers_[i] : 2;
      return true;
    };
    MainModeStandIn::StepFor(16) = [this](MainModeStandIn&) {
      const kxDuelParam& duel = duel_.GetDuelParam();
      SeenBattle seen;
      seen.rounds = duel.GetRule().roundCount;
      seen.time = duel.GetRule().timeLimit;
      seen.returnType = *MainModeShared(kxSceneMainModeRoot::kReturnTypeName);
      seen.matchResult = kxSceneMainModeRoot::GetMainModeMatchResult();
      const kxDuelInput* s0 = duel.GetPlayerParam(0);
      const kxDuelInput* s1 = duel.GetPlayerParam(1);
      seen.cpuLevel = s1->GetCpuLevel();
      seen.cpu0 = s0->IsCpu() ? 1 : 0;
      seen.cpu1 = s1->IsCpu() ? 1 : 0;
      for (int32_t side = 0; side < 2; ++side)
        for (int32_t k = 0; k < kxDuelInput::kItemSlots; ++k)
          if (duel.GetPlayerParam(side)->GetSupportItems()[k].id != -1) ++seen.usedItems;
      battles_.push_back(seen);
      const size_t i = battles_.size() - 1;
      kxSceneMainModeRoot::SetStoryReturnType(i < returnTypes_.size() ? returnTypes_[i] : 0);
      kxSceneMainModeRoot::SetMainModeMatchResult(2);
      return true;
    };
    MainModeStandIn::StepFor(2) = [this](MainModeStandIn&) {
      ++saves_;
      return true;
    };
    // The story demo ends in the battle end menu, whose choice writes the
    // return type; the stand-in leaves with "back to the board".
    MainModeStandIn::StepFor(83) = [](MainModeStandIn&) {
      kxSceneMainModeRoot::SetStoryReturnType(0);
      return true;
    };
  }
  // Runs until the main mode has left (the base is on top again).
  void RunOut() {
    for (int i = 0; i < 400 && Top() != 1; ++i) Frame();
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  std::vector<int32_t> entered_;
  std::vector<int32_t> answers_, returnTypes_;
  std::vector<SeenBattle> battles_;
  size_t boards_ = 0;
  int32_t saves_ = 0;
  bool created_ = false;
};

TEST_F(MainModeRootTest, TheStoryReturnTypeChoosesBoardRematchOrLeave) {
  struct Case {
    const char* name;
    std::vector<int32_t> answers, returnTypes;
    std::vector<int32_t> entered;  // after 82
  } const cases[] = {
      {"leave at once", {2}, {}, {89, 2}},
      {"a battle, then the board", {1, 2}, {0}, {89, 16, 89, 2}},
      {"4 fights again without the board", {1, 2}, {4, 0}, {89, 16, 16, 89, 2}},
      {"1 shows the board for the scenario select", {1, 2}, {1}, {89, 16, 89, 2}},
      // The demo's battle end menu writes the next return type (here 0).
      {"3 shows the story demo, then the board", {1, 2}, {3}, {89, 16, 83, 89, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entered_.clear();
    battles_.clear();
    boards_ = 0;
    saves_ = 0;
    MainModeStandIn::DemoParam() = -1;
    Script(c.answers, c.returnTypes);
    Enter();
    RunOut();
    ASSERT_EQ(Top(), 1);
    // The demo after a battle is told so by its parameter.
    EXPECT_EQ(MainModeStandIn::DemoParam(), c.returnTypes == std::vector<int32_t>{3} ? 1 : -1);
    std::vector<int32_t> expected = {82};
    expected.insert(expected.end(), c.entered.begin(), c.entered.end());
    EXPECT_EQ(entered_, expected);
    EXPECT_EQ(saves_, 1) << "leaving saves once";
    // Every battle started with the set-up's clean result values.
    for (const SeenBattle& seen : battles_) {
      EXPECT_EQ(seen.returnType, -1);
      EXPECT_EQ(seen.matchResult, 0);
    }
    // The shared values went with the root.
    for (const char* name : {"storySelResult", "StoryReturnType", "missionParam", "MainmodeShowTutorial",
                             "MainmodeRuleShowTutorial", "MainmodeSecretShowTutorial", "MainmodeBossShowTutorial",
                             "MainmodeRewardShowTutorial", "MainmodeReturnBattleResult"})
      EXPECT_FALSE(kxFramework::Get().sharedObjects->Contains(name)) << name;
    EXPECT_EQ(kxSceneMainModeRoot::GetRunning(), nullptr);
    Frames(2);
    entered_.clear();
  }
}

TEST_F(MainModeRootTest, TheBattleHasThePanelsCpuRulesAndNoSupportItems) {
  Script({1, 2}, {0});
  Enter();
  // The rule kinds 3 and 4 of the panel's rules set rounds and time; without
  // them the main mode fights three rounds of 99 seconds.
  struct Case {
    const char* name;
    bool withRules;
    int32_t rounds, time;
  } const cases[] = {{"plain", false, 3, 99}, {"kinds 3 and 4", true, 1, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDuelSettingParam* table = GetMissionParam();
    ASSERT_NE(table, nullptr);
    table->Clear();
    if (c.withRules) {
      testsupport::DuelSettingParamBuilder rules;
      testsupport::DuelSettingRow round;
      round.kind = 3;
      round.id = 40;
      round.values[0] = 1;
      testsupport::DuelSettingRow time;
      time.kind = 4;
      time.id = 41;
      time.values[0] = 45;
      rules.Add(round);
      rules.Add(time);
      const std::vector<uint8_t> payload = rules.Build();
      table->LoadPayload(payload.data(), payload.size());
    }
    kxSceneMainModeRoot* root = kxSceneMainModeRoot::GetRunning();
    ASSERT_NE(root, nullptr);
    // Items a previous battle left are emptied.
    kxDuelSupportItemSlot used[kxDuelInput::kItemSlots];
    used[0].id = 3;
    duel_.GetDuelParam().GetPlayerParam(0)->SetSupportItems(used);
    kxSceneMainModeRoot::SetStoryReturnType(2);
    kxSceneMainModeRoot::SetMainModeMatchResult(3);
    ASSERT_TRUE(root->ConfigureMainModeBattle());
    const kxDuelParam& duel = duel_.GetDuelParam();
    EXPECT_EQ(duel.GetRule().roundCount, c.rounds);
    EXPECT_EQ(duel.GetRule().timeLimit, c.time);
    EXPECT_FALSE(duel.GetPlayerParam(0)->IsCpu());
    EXPECT_TRUE(duel.GetPlayerParam(1)->IsCpu());
    EXPECT_EQ(duel.GetPlayerParam(1)->GetCpuLevel(), 3);
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t k = 0; k < kxDuelInput::kItemSlots; ++k)
        EXPECT_EQ(duel.GetPlayerParam(side)->GetSupportItems()[k].id, -1) << side << " " << k;
    EXPECT_EQ(root->GetStoryReturnType(), -1);
    EXPECT_EQ(kxSceneMainModeRoot::GetMainModeMatchResult(), 0);
  }
}

TEST_F(MainModeRootTest, APanelOutsideTheTableStartsNoBattle) {
  // The save names a panel the table does not have: the board shows again,
  // also for a rematch.
  duel_.GetDuelParam().SetBoardPosition(0, 5, 0);
  Script({1, 2}, {});
  Enter();
  RunOut();
  EXPECT_EQ(entered_, (std::vector<int32_t>{82, 89, 89, 2}));
  EXPECT_TRUE(battles_.empty());

  entered_.clear();
  duel_.GetDuelParam().SetBoardPosition(0, 0, 0);
  boards_ = 0;
  Script({1, 2}, {4});
  MainModeStandIn::StepFor(16) = [this](MainModeStandIn&) {
    // The panel goes away during the battle.
    duel_.GetDuelParam().SetBoardPosition(0, 5, 0);
    kxSceneMainModeRoot::SetStoryReturnType(4);
    battles_.push_back({});
    return true;
  };
  Frames(2);
  entered_.clear();
  Enter();
  RunOut();
  EXPECT_EQ(entered_, (std::vector<int32_t>{82, 89, 16, 89, 2}));
  EXPECT_EQ(battles_.size(), 1u);
}

TEST_F(MainModeRootTest, TheTutorialValuesFollowTheOptionsAndTheShownFlags) {
  struct Case {
    const char* name;
    uint32_t tutorialsOff;
    std::vector<int32_t> shown;
    int32_t values[6];  // show, rule, secret, boss, reward, result
  } const cases[] = {
      {"a new save", 0, {}, {1, 1, 1, 0, 1, 0}},
      {"tutorials off, new save", 1, {}, {0, 0, 0, 0, 0, 0}},
      {"introduction and rules shown", 0, {6, 7}, {0, 0, 1, 0, 1, 0}},
      {"secret missions and rewards shown", 0, {8, 10}, {1, 1, 0, 0, 0, 0}},
  };
  const char* names[6] = {"MainmodeShowTutorial",     "MainmodeRuleShowTutorial",   "MainmodeSecretShowTutorial",
                          "MainmodeBossShowTutorial", "MainmodeRewardShowTutorial", "MainmodeReturnBattleResult"};
  MainModeStandIn::StepFor(89) = [](MainModeStandIn&) { return false; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    save_->options.tutorialSwitch = c.tutorialsOff;
    for (int32_t flag : c.shown) save_->SetTutorialShown(flag, 1);
    Enter();
    for (int32_t i = 0; i < 6; ++i) {
      const int32_t* value = MainModeShared(names[i]);
      ASSERT_NE(value, nullptr) << names[i];
      EXPECT_EQ(*value, c.values[i]) << names[i];
    }
    kxFramework::Get().sceneManager->ScenePopTo(1);
    Frames(2);
  }
}

// ---- the evaluation of a main-mode battle

class MainModeEvaluation : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"c_name_s_c01", "Alpha"},
                                                          {"c_name_s_c02", "Bravo"},
                                                          {"main_mode_msg001", "NEW PANEL"},
                                                          {"main_mode_re004", "<string /> CLEARS"},
                                                          {"story_re018", "NEW TITLE"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageEval"), "messageEval", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxFramework& fw = kxFramework::Get();
    if (fw.sharedObjects == nullptr) {
      fw.sharedObjects = kxNew<kxSharedObjectRegistry>();
      fw.sharedObjects->Initialize();
      ownRegistry_ = true;
    }
    ASSERT_TRUE(fw.sharedObjects->AttachOwner(ownerFlags_, owner_));
    fw.sharedObjects->Set(owner_, kxSceneStoryMissionResult::kResultName, &result_);
    fw.sharedObjects->Set(owner_, kxDuelSettingParam::kSharedName, &missions_);
    testsupport::DuelSettingParamBuilder missions;
    for (int32_t id : {31, 32}) {
      testsupport::DuelSettingRow row;
      row.kind = 1;
      row.id = id;
      row.texts[3] = id == 31 ? "M31" : "M32";
      missions.Add(row);
    }
    const std::vector<uint8_t> table = missions.Build();
    missions_.LoadPayload(table.data(), table.size());

    createdPanels_ = kxMainModeParam::Get() == nullptr;
    kxMainModeParam::Create()->Clear();
    createdRewards_ = kxCumulativeRewardParam::Get() == nullptr;
    kxCumulativeRewardParam::Create()->Clear();
    createdTitles_ = PlayerTitleParam::GetInstance() == nullptr;
    testsupport::PlayerTitleParamBuilder titles;
    for (const auto& [name, code] :
         std::vector<std::pair<const char*, const char*>>{{"TITLE_A", "c01"}, {"TITLE_B", "c02"}, {"TITLE_C", "c01"}}) {
      testsupport::PlayerTitleRow row;
      row.name = name;
      row.info.code = code;
      titles.Add(row);
    }
    titlePayload_ = titles.Build();
    PlayerTitleParam::Create()->LoadPayload(titlePayload_.data(), titlePayload_.size());
    createdDictionary_ = GetDictionaryParam() == nullptr;
    testsupport::DictionaryParamBuilder dictionary;
    testsupport::DictionaryRow entry;
    entry.name = "DIC_9";
    entry.group = "NO_PANEL";
    entry.info.id = 9;
    dictionary.Add(entry);
    dictionaryPayload_ = dictionary.Build();
    kxDictionaryParam::Create()->LoadPayload(dictionaryPayload_.data(), dictionaryPayload_.size());
    const std::vector<uint8_t> gold = testsupport::BattleResultParamBuilder::Synthetic().Build();
    goldTable_.LoadPayload(gold.data(), gold.size());
    kxGame::Get().owned.battleResultParam = &goldTable_;
    kxGame::Get().owned.duelManager = &duel_;
    SetMainModeCursor(0, 0);
    save_->collection.gold = 1000;
    AddContentRows();
  }
  void TearDown() override {
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.battleResultParam = nullptr;
    if (kxDictionaryParam* d = GetDictionaryParam()) d->Clear();
    if (createdDictionary_) kxDictionaryParam::Destroy();
    if (createdTitles_) PlayerTitleParam::Destroy();
    kxCumulativeRewardParam::Get()->Clear();
    if (createdRewards_) kxCumulativeRewardParam::Destroy();
    kxMainModeParam::Get()->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
    GetSaveContentTables().Clear();
    kxFramework& fw = kxFramework::Get();
    fw.sharedObjects->Remove(owner_, kxSceneStoryMissionResult::kResultName);
    fw.sharedObjects->Remove(owner_, kxDuelSettingParam::kSharedName);
    fw.sharedObjects->DetachOwner(ownerFlags_, owner_);
    if (ownRegistry_) {
      fw.sharedObjects->Terminate();
      kxDelete(fw.sharedObjects);
      fw.sharedObjects = nullptr;
    }
    UiWindowFixture::TearDown();
  }
  // The save record's rows of the dictionary entry and the titles the
  // rewards name.
  static void AddContentRows() {
    kxSaveContentTables& tables = GetSaveContentTables();
    kxSaveContentRow entry;
    entry.name = "DIC_9";
    entry.saveIndex = 9;
    tables.dictionary.rows.push_back(entry);
    int32_t index = 1;
    for (const char* name : {"TITLE_A", "TITLE_B", "TITLE_C"}) {
      kxSaveContentRow title;
      title.name = name;
      title.saveIndex = index++;
      tables.titles.rows.push_back(title);
    }
  }
  void LoadPanels(const std::vector<MainModePanelRow>& rows) {
    testsupport::MainModeParamBuilder b;
    for (const MainModePanelRow& row : rows) b.Add(row);
    const std::vector<uint8_t> payload = b.Build();
    kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
  }
  void LoadRewards(const std::vector<testsupport::CumulativeRewardRow>& rows) {
    testsupport::CumulativeRewardParamBuilder b;
    for (const testsupport::CumulativeRewardRow& row : rows) b.Add(row);
    const std::vector<uint8_t> payload = b.Build();
    kxCumulativeRewardParam::Get()->Clear();
    kxCumulativeRewardParam::Get()->LoadPayload(payload.data(), payload.size());
  }
  // The battle's missions as the rules hand them to the judge; the ones
  // named in `achieved` were met.
  void Missions(const MainModePanelRow& panel, const std::vector<const char*>& achieved) {
    kxDuelJudge& judge = duel_.GetJudge();
    judge.Reset();
    for (int32_t id : panel.missionIds) {
      if (id != 31 && id != 32) continue;
      kxDuelJudge::ScmWait wait;
      wait.id = id;
      wait.name.assign(id == 31 ? "M31" : "M32");
      judge.AddGoal(wait);
    }
    for (const char* name : achieved) judge.NotifyScmForced(name);
  }
  std::unique_ptr<kxSceneStoryMissionResult> Evaluate(bool won) {
    auto scene = std::make_unique<kxSceneStoryMissionResult>();
    scene->SetWon(won ? 1 : 0);
    scene->Evaluate();
    return scene;
  }
  static MainModePanelRow Panel(const char* id, int32_t clearKind, const char* clearItem, int32_t clearGold) {
    MainModePanelRow row;
    row.panelId = id;
    row.clearReward = {clearKind, clearItem, clearGold};
    return row;
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  kxDuelSettingParam missions_;
  kxBattleResultParam goldTable_;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  int32_t result_ = 0;
  std::vector<uint8_t> textPayload_, titlePayload_, dictionaryPayload_;
  bool ownRegistry_ = false, createdPanels_ = false, createdRewards_ = false, createdTitles_ = false,
       createdDictionary_ = false;
};

TEST_F(MainModeEvaluation, WinsLossesFirstClearsAndMissionsPayAndGrantAsTheyShould) {
  // The rank gold of the synthetic table's "ID_GP" for rank 0 is 500; the
  // panel's clear reward is a dictionary entry with 40 gold, its mission
  // slot 2 pays 70.
  struct Case {
    const char* name;
    bool won;
    int32_t panelState, missionState;
    bool missionMet;
    int32_t result;
    int32_t gold;  // gold paid
    size_t blocks;
    int32_t stateAfter;  // 4 for any cleared state
  } const cases[] = {
      {"first clear: the entry, a first mission", true, 2, 0, true, 2 | 0x08 | 0x80, 500 + 70, 1, 4},
      {"cleared panel: rank and clear gold, no item", true, 4, 4, false, 2, 500 + 40, 0, 4},
      {"cleared panel, a first mission", true, 4, 0, true, 2 | 0x80, 500 + 40 + 70, 0, 4},
      {"a mission achieved again pays its gold", true, 4, 4, true, 2, 500 + 40 + 70, 0, 4},
      {"a loss stays 4 and still grants the mission", false, 2, 0, true, 4 | 0x80, 70, 0, 3},
      {"a loss without missions", false, 1, 0, false, 4, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    GetSaveContentTables().Clear();
    AddContentRows();
    save_->collection.gold = 1000;
    MainModePanelRow panel = Panel("PANEL_01_01", 2, "DIC_9", 40);
    panel.missionIds[1] = 32;
    panel.missionRewards[1] = {0, "", 70};
    // A second panel keeps the part from being complete.
    LoadPanels({panel, Panel("PANEL_01_02", 0, "", 0)});
    kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(&save_.Get(), 0, 0);
    kxMainModeFlags::SetState(record, c.panelState > 3 ? 3 : c.panelState);
    if (c.panelState > 3) kxMainModeFlags::RecordClear(record, c.panelState, 0, 0, 0);
    kxMainModeFlags::SetMissionState(record, 1, c.missionState);
    Missions(panel, c.missionMet ? std::vector<const char*>{"M32"} : std::vector<const char*>{});
    result_ = 0;
    auto scene = Evaluate(c.won);
    EXPECT_EQ(result_, c.result);
    EXPECT_EQ(scene->GetGoldTotal(), c.gold);
    EXPECT_EQ(save_->collection.gold, static_cast<uint32_t>(1000 + c.gold));
    EXPECT_EQ(scene->GetBlocks().size(), c.blocks);
    EXPECT_EQ(kxMainModeFlags::GetState(record) >= 4 ? 4 : kxMainModeFlags::GetState(record), c.stateAfter);
    if (c.missionMet) {
      EXPECT_TRUE(kxMainModeFlags::IsMissionAchieved(record, 1));
    }
  }
}

TEST_F(MainModeEvaluation, CumulativeThresholdsAndTitlesOfOneThresholdShareTheirNotice) {
  // Three panels cleared before, the fourth now: threshold 3 is the old
  // total, 4 the new one. Three titles of threshold 4 with a dictionary
  // entry of that threshold between them.
  std::vector<MainModePanelRow> panels;
  for (int32_t i = 0; i < 5; ++i) panels.push_back(Panel(("PANEL_" + std::to_string(i)).c_str(), 0, "", 0));
  LoadPanels(panels);
  for (int32_t p = 1; p < 4; ++p) kxMainModeFlags::RecordClear(&save_.Get(), 0, p, 4, 0, 0, 0);
  LoadRewards({{0, 0, 3, 4, "TITLE_C"},
               {1, 0, 4, 4, "TITLE_A"},
               {2, 0, 4, 2, "DIC_9"},
               {3, 0, 4, 4, "TITLE_B"},
               {4, 0, 4, 4, "TITLE_C"}});
  Missions(panels[0], {});
  auto scene = Evaluate(true);
  const std::deque<RewardMessageBlock>& blocks = scene->GetBlocks();
  ASSERT_EQ(blocks.size(), 2u) << "one title notice and the entry's";
  EXPECT_EQ(blocks[0].kind, 4);
  EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{"4 CLEARS\nNEW TITLE", "Alpha", "Bravo", "Alpha"}));
  EXPECT_EQ(blocks[1].kind, 2);
  // The notice joins the names, a repeated one once.
  EXPECT_EQ(kxSceneStoryMissionResult::GetNoticeItemText(blocks[0]), "Alpha / Bravo");
  ASSERT_EQ(scene->ShowNextMessage(), 1);
  EXPECT_NE(scene->GetNotice(), nullptr);
  EXPECT_EQ(scene->GetBlocks().size(), 1u);
}

TEST_F(MainModeEvaluation, TheBoardThresholdOpensThePanelAndTheCompletionWordComesOnce) {
  // Board 1's panels 1-7 cleared before; its panel 8 names board 2's first
  // panel. Twelve kind-2 clears on other boards (the side board's does not
  // count), the thirteenth now.
  std::vector<MainModePanelRow> panels;
  for (int32_t i = 0; i < 8; ++i) {
    MainModePanelRow row = Panel(("PANEL_01_" + std::to_string(i)).c_str(), 0, "", 0);
    row.panelKind = 2;
    if (i == 7) row.openPanelId = "PANEL_02_0";
    panels.push_back(row);
  }
  for (int32_t b = 2; b <= 14; ++b) {
    MainModePanelRow row = Panel(("PANEL_0" + std::to_string(b) + "_0").c_str(), 0, "", 0);
    row.board = b;
    row.part = 2;
    row.panelKind = 2;
    panels.push_back(row);
  }
  LoadPanels(panels);
  kxSaveData* save = &save_.Get();
  for (int32_t p = 0; p < 7; ++p) kxMainModeFlags::RecordClear(save, 0, p, 4, 0, 0, 0);
  for (int32_t b = 3; b <= 14; ++b)
    if (b != 12) kxMainModeFlags::RecordClear(save, b - 1, 0, 4, 0, 0, 0);
  kxMainModeFlags::RecordClear(save, 11, 0, 4, 0, 0, 0);
  kxMainModeFlags::SetState(save, 1, 0, 0);
  kxMainModeFlags::SetState(save, 0, 7, 2);
  kxSaveItemEntry* completion = save->collection.GetPrologueEntry(0);
  completion->state = 0x20000u;
  SetMainModeCursor(0, 7);
  Missions(panels[7], {});
  result_ = 0;
  auto scene = Evaluate(true);
  EXPECT_EQ(result_ & (0x08 | 0x10 | 0x40), 0x08 | 0x10 | 0x40);
  EXPECT_EQ(completion->state & 0x63u, 0x20u);
  EXPECT_EQ(kxMainModeFlags::GetState(save, 1, 0), 1) << "board 2's panel opened";
  ASSERT_FALSE(scene->GetBlocks().empty());
  EXPECT_EQ(scene->GetBlocks().front().lines.front(), "NEW PANEL");

  // Another first clear of panel 8: the word is no longer free.
  kxMainModeFlags::SetState(save, 0, 7, 2);
  result_ = 0;
  scene = Evaluate(true);
  EXPECT_EQ(result_ & (0x10 | 0x40), 0x10);
}

TEST_F(MainModeEvaluation, WithoutThePanelNothingIsGranted) {
  SetMainModeCursor(0, 3);
  LoadPanels({Panel("PANEL_01_01", 0, "", 40)});
  result_ = 0;
  auto scene = Evaluate(true);
  EXPECT_EQ(result_, 4);
  EXPECT_EQ(scene->GetGoldTotal(), 0);
  EXPECT_EQ(save_->collection.gold, 1000u);
}

TEST(MainModeGold, AddGoldClampedStaysWithinItsRange) {
  struct Case {
    uint32_t gold;
    int32_t amount;
    uint32_t after;
    int32_t answer;
  } const cases[] = {
      {100, -150, 0, -1},          {99999990, 20, 99999999, 1}, {100, 50, 150, 0},
      {0, 100000000, 99999999, 1}, {100, -100, 0, 0},
  };
  for (const Case& c : cases) {
    uint32_t gold = c.gold;
    EXPECT_EQ(kxSceneStoryMissionResult::AddGoldClamped(&gold, c.amount), c.answer) << c.gold << " " << c.amount;
    EXPECT_EQ(gold, c.after) << c.gold << " " << c.amount;
  }
}

}  // namespace
