#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "galleryparambuilder.h"
#include "charviewerbuilder.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/shop/kxgalleryshoplists.h"
#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxsaveitem.h"
#include "adventure/system/kxadvscriptparam.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "database/kxplayerparam.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "mainmodeparambuilder.h"
#include "advtitlecardbuilder.h"
#include "database/kxstoryparam.h"
#include "savedata/kxsavemission.h"
#include "mode/arcade/kxarcadeparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "saverecord.h"
#include "mode/kxplayercolorparam.h"
#include "namedrowtablebuilder.h"
#include "supportcharaparambuilder.h"
#include "app/kxbattledata.h"
#include "gameroot_fixture.h"
#include "rununtil.h"
#include "std/zokxreplacepathmanager.h"
#include "app/scene/kxscenegameroot.h"
#include "tgbinloadsystem.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"

namespace {

std::vector<std::string> StartupFiles() {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < kxGameRootSequence::GetStartupFileCount(); ++i)
    paths.push_back(kxGameRootSequence::GetStartupFile(i));
  return paths;
}

// The root scenes on the generated data folder (archive mode), with the
// loads running on the load system's workers.
class GameRootChainTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    zokxReplacePathManager::Create();
    // The same folder for every case, built once per process.
    static const std::vector<testsupport::GameDataFile> files =
        testsupport::BuildGameDataFiles(StartupFiles(), testsupport::GameDataOptions());
    for (const testsupport::GameDataFile& file : files) ASSERT_TRUE(load_.Write(file.path, file.bytes));
  }
  void TearDown() override {
    GameRootTest::TearDown();
    zokxReplacePathManager::Destroy();
  }

  kxSceneGameRoot* GameRoot() {
    const int level = Scenes().FindSceneLevel(kxSceneGameRoot::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneGameRoot*>(Scenes().GetSceneAt(level));
  }

  // Runs frames until `done` holds (the loads finish on the load system's
  // threads).
  template <class Done>
  bool RunUntil(Done done) {
    return testsupport::RunUntil(done, [this] { RunFrame(); });
  }

  testsupport::TgbinLoadSystem load_;
};

TEST_F(GameRootChainTest, StartsTheGameRootRunsItsNineStatesAndChangesToTheBootRoot) {
  Scenes().SceneChange(SceneRoot::kSceneId);
  std::vector<int32_t> states;  // the sequence's state after each frame
  ASSERT_TRUE(RunUntil([&] {
    if (kxSceneGameRoot* root = GameRoot()) {
      const int32_t state = root->GetSequence().GetState();
      if (Scenes().GetCurrentSceneId() == kxSceneGameRoot::kSceneId) states.push_back(state);
    }
    return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId;
  })) << "top scene "
      << Scenes().GetCurrentSceneId() << ", sequence state " << (states.empty() ? -1 : states.back());
  // Stack: SceneRoot, game root, boot root.
  EXPECT_EQ(Scenes().FindSceneLevel(SceneRoot::kSceneId), 1);
  EXPECT_EQ(Scenes().FindSceneLevel(kxSceneGameRoot::kSceneId), 2);
  EXPECT_STREQ(Scenes().GetCurrentSceneName(), "kxSceneBootRoot");
  EXPECT_EQ(kxFramework::Get().applicationSceneId, kxGame::kBootRootSceneId);

  // Every state from "BindCpk" to "Boot" in order; "CheckSaveData" for
  // exactly one frame.
  std::vector<int32_t> visited;
  int checkSaveFrames = 0;
  for (int32_t s : states) {
    if (visited.empty() || visited.back() != s) visited.push_back(s);
    if (s == kxGameRootSequence::kCheckSaveData) ++checkSaveFrames;
  }
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(checkSaveFrames, 1);
  kxGameRootSequence& sequence = GameRoot()->GetSequence();
  EXPECT_EQ(sequence.GetUiFiles().GetReferenceCount("data/ui/cmn/cmn.tgbin"), 2);
  EXPECT_TRUE(sequence.IsMessageTableListed());
  EXPECT_TRUE(sequence.IsBattleSetupDone());
  EXPECT_EQ(sequence.GetTasks().size(), 38u);
  EXPECT_NE(kxGame::Get().owned.ceBank, nullptr);  // the telemetry manager of the game
  EXPECT_NE(kxGame::Get().owned.duelManager, nullptr);
  // The adventure script parameters and the cutscenes' effect list.
  EXPECT_NE(kxGame::Get().owned.advScriptParam, nullptr);
  EXPECT_NE(kxDemoEffectList::GetInstance(), nullptr);
}

TEST_F(GameRootChainTest, WhenEverySceneAboveTheGameRootHasGoneTheGameStartsAgain) {
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  kxSceneGameRoot* firstGameRoot = GameRoot();
  auto* settings =
      kxFramework::Get().sharedObjects->Find("BattleSequenceSettings")->Get<SceneRoot::BattleSequenceSettings>();
  ASSERT_NE(settings, nullptr);
  settings->values[0] = 5;  // a mode wrote its settings

  Scenes().ScenePop();  // the boot root goes
  RunFrame();           // the game root's sequence reaches "Exec" and pops itself
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneGameRoot::kSceneId);
  EXPECT_EQ(firstGameRoot->GetSequence().GetState(), kxGameRootSequence::kExec);
  RunFrame();  // the root scene is on top again and starts afresh
  EXPECT_EQ(Scenes().GetCurrentSceneId(), SceneRoot::kSceneId);
  settings = kxFramework::Get().sharedObjects->Find("BattleSequenceSettings")->Get<SceneRoot::BattleSequenceSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->values[0], 0u);
  RunFrame();  // its first update requests the game root
  RunFrame();
  ASSERT_EQ(Scenes().GetCurrentSceneId(), kxSceneGameRoot::kSceneId);
  EXPECT_EQ(GameRoot()->GetSequence().GetState(), kxGameRootSequence::kBindCpk);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  EXPECT_EQ(Scenes().FindSceneLevel(SceneRoot::kSceneId), 1);
  EXPECT_EQ(GameRoot()->GetSequence().GetTasks().size(), 38u);
}

// With the game's message hooks, the start-up registers the generated message
// table of the language folder and the game root's end removes it.
TEST_F(GameRootChainTest, TheGameRootRegistersTheGeneratedMessageTableAndItsEndRemovesIt) {
  kxMessageManager messages;
  kxFramework::Get().messages = &messages;
  kxInstallMessageTableHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  EXPECT_EQ(messages.GetTableCount(), 1u);
  const std::string yes = kxGetText("MSG_Yes");
  EXPECT_TRUE(yes == "はい" || yes == "Yes") << yes;
  EXPECT_STRNE(kxGetText("MSG_StartButton_360"), "");
  zokxString start = "<system btn_start />";
  EXPECT_TRUE(kxTextReplaceSystemTags(start));
  EXPECT_EQ(start, zokxString(kxGetText("MSG_StartButton_360")));

  Scenes().ScenePopAll();
  Scenes().Update();
  EXPECT_EQ(messages.GetTableCount(), 0u);
  EXPECT_STREQ(kxGetText("MSG_Yes"), "");
  kxFramework::Get().messages = nullptr;
}

// A battle data request fails: the start-up says so once and quits, and the
// root scene does not start the game root again.
std::vector<std::string> g_reports;
int32_t g_released = 0;

TEST_F(GameRootChainTest, AFailedBattleDataLoadReportsASystemErrorAndQuitsWithoutRestarting) {
  g_reports.clear();
  g_released = 0;
  kxGameRootSequence::SetErrorReporter([](const char* text) { g_reports.push_back(text); });
  kxGameServiceHooks hooks;
  hooks.requestBattleData = [] { return 3; };  // damage parameters
  hooks.releaseBattleData = [](int32_t code) { g_released = code; };
  kxSetGameServiceHooks(&hooks);

  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return kxFramework::Get().running == 0; }));
  EXPECT_EQ(g_released, 3);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_TRUE(kxGameRootSequence::HasStartupFailed());
  for (int i = 0; i < 10; ++i) RunFrame();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), SceneRoot::kSceneId);
  EXPECT_EQ(Scenes().GetTop(), 1);
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneGameRoot::kSceneId));
  EXPECT_EQ(g_reports.size(), 1u);
}

// The battle data arrive on the loader's threads, and a damaged file counts
// as arrived: one that fails between the start-up's questions (here while it
// asks whether all arrived) is still named, and nothing is set up from it.
bool g_failedNow = false;
bool g_setUp = false;

TEST_F(GameRootChainTest, ABattleFileThatFailsWhileTheStartUpWaitsIsNamedNotSetUp) {
  g_reports.clear();
  g_failedNow = false;
  g_setUp = false;
  kxGameRootSequence::SetErrorReporter([](const char* text) { g_reports.push_back(text); });
  kxGameServiceHooks hooks;
  hooks.requestBattleData = [] { return 0; };
  hooks.areBattleDataLoaded = [] { return g_failedNow = true; };
  hooks.battleDataFailedPath = []() -> const char* {
    return g_failedNow ? "data/stage/gimmickDmgParam.bin.tgbin" : nullptr;
  };
  hooks.setupBattleData = [] { g_setUp = true; };
  kxSetGameServiceHooks(&hooks);

  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return kxFramework::Get().running == 0; }));
  EXPECT_FALSE(g_setUp);
  EXPECT_EQ(g_reports, (std::vector<std::string>{"Failed to load the file \"data/stage/gimmickDmgParam.bin.tgbin\"."}));
  EXPECT_EQ(Scenes().FindSceneLevel(kxGame::kBootRootSceneId), -1);
}

// The start-up with the battle data load of the game: the data folder with
// the synthetic fighter's tables, less the files a case leaves out.
int32_t g_requestCode = -1;

class BattleDataStartup : public GameRootChainTest {
 protected:
  // `cut`: a file kept with only its first 40 bytes (the container header
  // and a little more).
  void WriteDataFolder(const std::vector<std::string>& leftOut, const std::string& cut = "") {
    testsupport::GameDataOptions options;
    std::vector<testsupport::GameDataFile> files = testsupport::BuildFighterTableFiles();
    files.push_back(testsupport::BuildSupportCharaParamFile({testsupport::kSyntheticFighterCode}));
    for (testsupport::GameDataFile& file : testsupport::BuildModeParamFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildMainModeParamFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildCustomizeParamFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildGalleryParamFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : files) {
      bool keep = true;
      for (const std::string& path : leftOut) keep = keep && file.path != path;
      if (file.path == cut) {
        cutFound_ = true;
        file.bytes.resize(std::min<size_t>(40, file.bytes.size()));
      }
      if (keep) options.extraFiles.push_back(file);
    }
    for (const testsupport::GameDataFile& file : testsupport::BuildGameDataFiles(StartupFiles(), options))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
  }
  // The game's hooks, with the request's code recorded.
  void InstallHooks() {
    g_requestCode = -1;
    kxInstallBattleDataHooks();
    kxGameServiceHooks hooks = kxGetGameServiceHooks();
    hooks.requestBattleData = [] { return g_requestCode = kxRequestBattleData(); };
    kxSetGameServiceHooks(&hooks);
  }
  bool cutFound_ = false;
};

TEST_F(BattleDataStartup, TheStartUpLoadsTheFighterTables) {
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  EXPECT_EQ(g_requestCode, 0);
  EXPECT_EQ(GetCharaIdByCode(testsupport::kSyntheticFighterCode), testsupport::kSyntheticFighterId);
  EXPECT_STREQ(GetCharaModelCode(testsupport::kSyntheticFighterId, 1), "1qel02");
  const kxPlayerParamRow* row = GetDuelPlayerParam(testsupport::kSyntheticFighterId);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(kxPlayerParam::IsRowAvailable(*row));
  EXPECT_EQ(kxGame::Get().owned.playerParam->GetIdByListIndexA(0), testsupport::kSyntheticFighterId);
  // Its own six rows and its Stand's colour files, body, motions, motion
  // rows, constants and special moves.
  EXPECT_EQ(kxGame::Get().owned.playerLoadParam->GetEntry(testsupport::kSyntheticFighterId).count, 12);
  EXPECT_EQ(GetDamageParamIndex("DAMAGE_ID_SMASH_ROLL"), 3);
  EXPECT_EQ(GetDamageParam(4)->reactionKind, 7);
  EXPECT_EQ(GetDamageParamIndex("DAMAGE_ID_DUMMY_NOREACTION"), 5);
  ASSERT_NE(GetDamageEffect(3), nullptr);
  EXPECT_EQ(GetDamageEffect(4), nullptr);
  EXPECT_EQ(GetAnimationIdByName("PL_ANM_BAS_NUT"), 41);
  EXPECT_NE(kxGame::Get().owned.supportCharaParam->Find(testsupport::kSyntheticFighterCode), nullptr);
  // By character id, through the character codes.
  const kxSupportCharaParamRow* support = GetSupportCharaParamRow(testsupport::kSyntheticFighterId);
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->actionA, 49);  // the light attack of the first button
}

TEST_F(BattleDataStartup, TheStartUpLoadsTheColourAndArcadeTables) {
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  const kxPlayerColorParam* colours = kxPlayerColorParam::Get();
  ASSERT_NE(colours, nullptr);
  zokxVector<kxPlayerColorParam::ColourList> lists;
  colours->GetColors(&lists, testsupport::kSyntheticFighterId);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].size(), 4u);
  ASSERT_NE(kxArcadeParam::Get(), nullptr);
  EXPECT_EQ(GetArcadeCpuLevel(4, 7), 4);
  EXPECT_EQ(GetArcadeTotalGrade(30000), 1);
  EXPECT_EQ(GetArcadePointsToNextGrade(1, 30000), 10000);
  ASSERT_NE(kxArcadeParam::Get()->FindRewardRow(1), nullptr);
  EXPECT_EQ(kxArcadeParam::Get()->FindRewardRow(1)->gold, 20000);
}

TEST_F(BattleDataStartup, TheStartUpLoadsTheMainModeTables) {
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  const kxMainModeParam* table = kxMainModeParam::Get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTotalPanelCount(), 16);
  ASSERT_NE(table->FindPanel(0, 0), nullptr);
  EXPECT_EQ(table->FindPanel(0, 0)->panelId, "PANEL_01_01");
  EXPECT_EQ(table->FindPanel(0, 0)->stageId, "STAGE_1_YEKCASTLE");
  EXPECT_EQ(table->FindPanel(0, 0)->missions[0].missionId, 32);
  ASSERT_NE(table->FindPanel(1, 7), nullptr);
  EXPECT_EQ(table->FindPanel(1, 7)->panelId, "PANEL_01_16");
  EXPECT_EQ(table->FindPanelById("PANEL_01_08")->panelKind, 2);
  EXPECT_EQ(table->GetFirstBoardOfPart(1), 0);
  EXPECT_EQ(table->GetBoardCountOfPart(1), 2);
  const kxCumulativeRewardParam* rewards = kxCumulativeRewardParam::Get();
  ASSERT_NE(rewards, nullptr);
  for (int32_t category = 0; category < 4; ++category) EXPECT_GT(rewards->GetCount(category), 0) << category;
  // A fresh record opens each board's seven battles, the very first one
  // new; each board's boss panel stays locked until the board's clears
  // reach its threshold.
  ScopedSaveRecord save;
  save->Reset();
  EXPECT_TRUE(kxMainModeFlags::IsNew(&save.Get(), 0, 0));
  for (int32_t board = 0; board < 2; ++board) {
    for (int32_t p = 0; p < 7; ++p) EXPECT_FALSE(kxMainModeFlags::IsLocked(&save.Get(), board, p)) << board << " " << p;
    EXPECT_TRUE(kxMainModeFlags::IsLocked(&save.Get(), board, 7)) << board;
  }
}

TEST_F(BattleDataStartup, TheStartUpLoadsTheStoryTableWhoseChaptersSeedANewRecordsMissions) {
  // The scoped record empties the story table when it is made: before the
  // start-up, whose table the record's own reset then reads.
  ScopedSaveRecord save;
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  const kxStoryParam* story = kxStoryParam::Get();
  ASSERT_NE(story, nullptr);
  // Part 1's two chapters; the other parts stay empty.
  ASSERT_EQ(story->GetCount(1), 2);
  for (int32_t part = 0; part < kxStoryParam::kParts; ++part)
    if (part != 1) EXPECT_EQ(story->GetCount(part), 0) << part;
  const kxStoryRecord* first = story->Find(1, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->groupCode, 1);
  EXPECT_EQ(first->backgroundFile, testsupport::kAdvTitleBackgroundFile);
  EXPECT_EQ(first->titleNode, testsupport::kAdvTitleNameNode);
  EXPECT_EQ(story->Find(1, 1)->endingKind, 0);
  EXPECT_EQ(story->IsGroupEnd(1, 0), 0);
  EXPECT_EQ(story->IsGroupEnd(1, 1), 1);

  // A new record: variant 0 of both chapters starts at their grade, the
  // other variants and the other groups at the reset's.
  save->Reset();
  const kxSaveData& record = save.Get();
  EXPECT_EQ(record.GetMissionRecord(1, 0, 0)->grade, testsupport::kSyntheticStoryGrade);
  EXPECT_EQ(record.GetMissionRecord(1, 1, 0)->grade, testsupport::kSyntheticStoryGrade);
  EXPECT_NE(record.GetMissionRecord(1, 0, 1)->grade, testsupport::kSyntheticStoryGrade);
  EXPECT_EQ(record.GetMissionRecord(1, 0, 1)->grade, record.GetMissionRecord(2, 0, 0)->grade);

  // The group is complete once both chapters are cleared; the empty groups
  // have nothing to clear.
  EXPECT_FALSE(IsMissionGroupComplete(1, 0, false));
  EXPECT_TRUE(IsMissionGroupComplete(2, 0, false));
  save->GetMissionRecord(1, 0, 0)->grade = 4;
  EXPECT_FALSE(IsMissionGroupComplete(1, 0, false));
  save->GetMissionRecord(1, 1, 0)->grade = 4;
  EXPECT_TRUE(IsMissionGroupComplete(1, 0, false));

  // Only the sub-missions the first chapter defines count as cleared ones.
  for (int32_t k = 0; k < 4; ++k) save->GetMissionRecord(1, 0, 0)->subGrades[k] = 4;
  save->GetMissionRecord(1, 1, 0)->subGrades[0] = 4;
  std::map<uint32_t, const kxSaveMissionRecord*> cleared;
  ListClearedSubMissions(&cleared);
  std::vector<uint32_t> keys;
  for (const auto& entry : cleared) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<uint32_t>{MakeSubMissionKey(1, 0, 0, 0), MakeSubMissionKey(1, 0, 0, 1)}));
}

TEST_F(BattleDataStartup, TheStartUpLoadsTheGalleryTablesAndAFreshRecordHoldsTheirInitialStates) {
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  // The fighter's three costumes, the second behind its costume card, the
  // third sold in the shop.
  const std::string code = testsupport::kSyntheticFighterCode;
  const kxCharViewerEntry* first = FindCharViewerEntryByName(("VIEW_" + code + "_0").c_str());
  const kxCharViewerEntry* second = FindCharViewerEntryByName(("VIEW_" + code + "_1").c_str());
  const kxCharViewerEntry* third = FindCharViewerEntryByName(("VIEW_" + code + "_2").c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->charaId, testsupport::kSyntheticFighterId);
  EXPECT_EQ(second->charaId, testsupport::kSyntheticFighterId);
  EXPECT_EQ(third->charaId, testsupport::kSyntheticFighterId);
  EXPECT_EQ(GetCharViewerParam()->GetVariantCount(GetCharViewerGroupOfChara(testsupport::kSyntheticFighterId)), 3);
  ASSERT_NE(GetSoundTestParam(), nullptr);
  EXPECT_EQ(GetSoundTestParam()->GetMusicCount(), 3);
  ASSERT_NE(GetSoundTestParam()->GetVoicesOfCharaId(testsupport::kSyntheticFighterId), nullptr);
  EXPECT_EQ(GetSoundTestParam()->GetVoicesOfCharaId(testsupport::kSyntheticFighterId)->size(), 3u);
  std::vector<const kxDictionaryEntry*> group;
  GetDictionaryParam()->CollectByGroup(&group, testsupport::kGalleryDictionaryGroup);
  EXPECT_EQ(group.size(), 3u);
  EXPECT_STREQ(GetDictionaryParam()->GetTitleTextId("DIC_1QEL_1"), "dic_title_1qel_1");
  ASSERT_EQ(GetGalleryParam()->GetCount(), 4);
  // A fresh record: the owned art owned and seen, the new art new, the
  // shop's art listed in the shop, the kind-6 art untouched; music seeded
  // the same way; the dictionary entries wait for their group.
  ScopedSaveRecord save;
  // The scoped record empties the save's content rows; the tables give
  // them again, as their load did.
  GetDictionaryParam()->PublishSaveRows();
  GetGalleryParam()->PublishSaveRows();
  GetCharViewerParam()->PublishSaveRows();
  GetSoundTestParam()->PublishSaveRows();
  save->Reset();
  EXPECT_TRUE(IsArtOwned(0));
  EXPECT_FALSE(IsArtNew(0));
  EXPECT_TRUE(IsArtNew(1));
  EXPECT_TRUE(IsArtInShop(2));
  EXPECT_FALSE(IsArtOwned(2));
  EXPECT_TRUE(IsArtKind6(3));
  EXPECT_TRUE(IsArtListed(3));
  EXPECT_EQ(save->collection.GetGalleryArtEntry(3)->state, 0x20000u);
  for (int32_t k = 0; k < 2; ++k)
    EXPECT_EQ(save->collection.GetMusicEntry(testsupport::kGalleryMusicIds[k])->state, 0x20040u) << k;
  EXPECT_EQ(save->collection.GetMusicEntry(testsupport::kGalleryMusicIds[2])->state, 0x20000u);
  EXPECT_EQ(save->collection.GetDictionaryEntry(testsupport::kGalleryDictionaryIds[0])->state, 0x20000u);
  // The first costume owned, the second (its card not owned) not.
  const int32_t group0 = GetCharViewerGroupOfChara(testsupport::kSyntheticFighterId);
  EXPECT_EQ(IsCharViewerModelOwned(group0, 0), 1);
  EXPECT_EQ(IsCharViewerVariantAvailable(group0, 1), 0);
  // The shop's models: the third costume, new and not bought, at its price
  // on the all page and part 1's, with its picture (its name, as the shop
  // prints it, the GL lettering case reads).
  const std::unique_ptr<kxGalleryShopSelectBase> models = CreateShopList(2);
  models->Build();
  models->Sort(0);
  ASSERT_EQ(models->GetPageCount(), 2);
  ASSERT_EQ(models->GetItemCount(0), 1);
  EXPECT_EQ(models->GetPrice(0, 0), testsupport::kGalleryShopModelPrice);
  EXPECT_FALSE(models->IsBought(0, 0));
  EXPECT_FALSE(models->IsLocked(0, 0));
  EXPECT_TRUE(models->IsNew(0, 0));
  std::string file, node;
  EXPECT_TRUE(models->GetThumbnail(0, 0, &file, &node));
  EXPECT_EQ(file, testsupport::kCharViewerThumbFile);
  EXPECT_EQ(node, "thumb_VIEW_" + code + "_2");
  EXPECT_TRUE(IsShopCategoryNew(2));
}

TEST_F(BattleDataStartup, TheStartUpLoadsTheTitleCardAndDefaultTables) {
  WriteDataFolder({});
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxGame::kBootRootSceneId; }));
  const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->GetCount(), 3);
  const kxPlayerTitle* fresh = titles->FindByName("TITLE_1QEL_NEW");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->info.initialFlags, 0x20u);
  EXPECT_EQ(fresh->info.charaId, testsupport::kSyntheticFighterId);
  EXPECT_EQ(titles->GetTitlesOfCode(testsupport::kSyntheticFighterCode).size(), 3u);
  const kxCustomCardParam* cards = kxCustomCardParam::Get();
  ASSERT_NE(cards, nullptr);
  // Its eight shop items and the taunt and win pose it starts with.
  EXPECT_EQ(cards->GetItemsOfChara(testsupport::kSyntheticFighterCode, true).size(), 10u);
  const kxCustomCardItem* costume = kxCustomCardFindCostume(testsupport::kSyntheticFighterCode, 0);
  ASSERT_NE(costume, nullptr);
  EXPECT_EQ(costume->info.id, testsupport::CustomCardParamBuilder::kSyntheticCostumeId);
  EXPECT_GT(costume->info.shopValueB, 0);
  ASSERT_NE(kxCustomizeDefaultFind(testsupport::kSyntheticFighterId, 2), nullptr);
  EXPECT_FLOAT_EQ(kxCustomizeDefaultFind(testsupport::kSyntheticFighterId, 2)->scale, 1.5f);
  // The costume item is owned as its card record is.
  ScopedSaveRecord save;
  save->Reset();
  EXPECT_FALSE(kxCustomCardIsCostumeOwned(testsupport::kSyntheticFighterId, 1));
  save->GetCardRecord(costume->info.id)->state = kItemObtainedNew | 0x8000u;
  EXPECT_TRUE(kxCustomCardIsCostumeOwned(testsupport::kSyntheticFighterId, 1));
  EXPECT_TRUE(kxCustomCardIsCostumeOwned(testsupport::kSyntheticFighterId, 0));
  // The save record reads its title and card rows from the tables: a reset
  // gives the kind-2 title owned and the kind-4 one new, the kind-1 title
  // only listed; a card reward by name reaches the item's record.
  save->Reset();
  EXPECT_FALSE(kxIsPlayerTitleOwned(titles->FindByName("TITLE_1QEL_LISTED")->info.id));
  EXPECT_TRUE(kxIsPlayerTitleOwned(titles->FindByName("TITLE_1QEL_OWNED")->info.id));
  EXPECT_TRUE(save->profile.IsTitleNew(fresh->info.id));
  EXPECT_TRUE(kxHasNewPlayerTitle());
  const kxCustomCardItem* taunt = cards->FindByNameHash(kxCustomCardParam::HashName("KXD_CUSTOM_CARD_ID_1QEL_TAUNT"));
  ASSERT_NE(taunt, nullptr);
  EXPECT_FALSE(save->IsCardObtained(taunt->info.id));
  // The starting cards (acquisition kind 2) are owned from the reset on.
  for (const char* name : {"KXD_CUSTOM_CARD_ID_1QEL_TAUNT_A", "KXD_CUSTOM_CARD_ID_1QEL_WIN_A"}) {
    const kxCustomCardItem* start = cards->FindByNameHash(kxCustomCardParam::HashName(name));
    ASSERT_NE(start, nullptr) << name;
    EXPECT_TRUE(save->IsCardObtained(start->info.id)) << name;
  }
  EXPECT_TRUE(save->GrantReward(kItemObtainedNew, 3, "KXD_CUSTOM_CARD_ID_1QEL_TAUNT", 0));
  EXPECT_TRUE(save->IsCardObtained(taunt->info.id));
  EXPECT_FALSE(save->GrantReward(kItemObtainedNew, 3, "NO_SUCH_CARD", 0));
  // The fighter's sound-effect placements come from its default slots: the
  // win placements from slot 2.
  const kxSaveCharaRecord* chara = save->GetCharacterRecord(testsupport::kSyntheticFighterId);
  ASSERT_NE(chara, nullptr);
  EXPECT_FLOAT_EQ(chara->effects2[0].position[1], 200.0f);
  EXPECT_FLOAT_EQ(chara->effects2[0].scale, 1.5f);
  // A customisation session lists the owned fighters with their short
  // names; its end forgets them.
  BuildCustomizeCharaListAll();
  bool listed = false;
  for (int32_t i = 0; i < GetCustomizeCharaCount(); ++i)
    listed = listed || GetCustomizeCharaId(i) == testsupport::kSyntheticFighterId;
  EXPECT_TRUE(listed);
  EXPECT_EQ(GetCustomizeChara(999).charaId, GetCustomizeChara(GetCustomizeCharaCount() - 1).charaId);
  ResetCustomizeSelection();
  EXPECT_EQ(GetCustomizeCharaCount(), 0);
}

struct MissingTableCase {
  const char* name;
  std::vector<std::string> leftOut;
  int32_t code;
  // Printed by its name: the default print of the bytes would put pointer
  // values into the registered test names, which then change per build.
  friend void PrintTo(const MissingTableCase& c, std::ostream* os) { *os << c.name; }
};

class MissingBattleTable : public BattleDataStartup, public ::testing::WithParamInterface<MissingTableCase> {};

TEST_P(MissingBattleTable, StopsTheStartUpWithItsCode) {
  g_reports.clear();
  WriteDataFolder(GetParam().leftOut);
  kxGameRootSequence::SetErrorReporter([](const char* text) { g_reports.push_back(text); });
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return kxFramework::Get().running == 0; }));
  EXPECT_EQ(g_requestCode, GetParam().code);
  EXPECT_EQ(g_reports, (std::vector<std::string>{"Failed to load the battle data."}));
  // What was requested is released again.
  EXPECT_EQ(GetCharaCode(testsupport::kSyntheticFighterId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    BattleData, MissingBattleTable,
    ::testing::Values(MissingTableCase{"NoDamageParameters", {"data/spc/damageprm.bin.tgbin"}, 3},
                      MissingTableCase{"NoDamageEffects", {"data/spc/damageeff.bin.tgbin"}, 4},
                      MissingTableCase{
                          "NoDamageTables", {"data/spc/damageprm.bin.tgbin", "data/spc/damageeff.bin.tgbin"}, 4},
                      MissingTableCase{"NoParameterRows", {"data/spc/duelPlayerParam.tgbin"}, 1},
                      MissingTableCase{"NoSupportCharacters", {"data/param/battle/SupportCharaParam.bin.tgbin"}, 6}),
    [](const ::testing::TestParamInfo<MissingTableCase>& info) { return std::string(info.param.name); });

// A battle table whose file is there but damaged: its load fails, and the
// start-up names the file instead of waiting for it for ever.
struct DamagedTableCase {
  const char* name;
  const char* path;
  friend void PrintTo(const DamagedTableCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedBattleTable : public BattleDataStartup, public ::testing::WithParamInterface<DamagedTableCase> {};

TEST_P(DamagedBattleTable, StopsTheStartUpNamingTheFile) {
  g_reports.clear();
  const std::string path = GetParam().path;
  WriteDataFolder({}, path);
  ASSERT_TRUE(cutFound_) << path;
  kxGameRootSequence::SetErrorReporter([](const char* text) { g_reports.push_back(text); });
  InstallHooks();
  Scenes().SceneChange(SceneRoot::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return kxFramework::Get().running == 0; }));
  EXPECT_TRUE(kxGameRootSequence::HasStartupFailed());
  EXPECT_EQ(g_reports, (std::vector<std::string>{"Failed to load the file \"" + path + "\"."}));
  EXPECT_EQ(Scenes().FindSceneLevel(kxGame::kBootRootSceneId), -1);
}

INSTANTIATE_TEST_SUITE_P(
    BattleData, DamagedBattleTable,
    ::testing::Values(DamagedTableCase{"SupportCharacters", "data/param/battle/SupportCharaParam.bin.tgbin"},
                      DamagedTableCase{"DamageParameters", "data/spc/damageprm.bin.tgbin"},
                      DamagedTableCase{"DamageEffects", "data/spc/damageeff.bin.tgbin"},
                      DamagedTableCase{"ParameterRows", "data/spc/duelPlayerParam.tgbin"},
                      DamagedTableCase{"LoadList", "data/spc/1qelprm_load.bin.tgbin"}),
    [](const ::testing::TestParamInfo<DamagedTableCase>& info) { return std::string(info.param.name); });

}  // namespace
