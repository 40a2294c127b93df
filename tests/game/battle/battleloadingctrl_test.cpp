#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/ui/kxuibattleobject.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battlecommonbuilder.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "sound/kxsndsys.h"
#include "app/kxgamerootsequence.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbinloadsystem.h"
#include "ui/kxfileloadlistforui.h"

namespace {

// A sound system whose load records, voice slot and file list the test sets.
class BattleSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  bool AreLoadRecordsIdle() const override { return recordsIdle; }
  void LoadSoundSet(int32_t mode, int32_t stageId, int32_t) override { sets.push_back({mode, stageId}); }
  float GetVoicePlayTime(int32_t slot) const override { return slot == 3 ? voiceTime : -1.0f; }
  void GetFileLoadCounts(uint32_t* loaded, uint32_t* total) const override {
    *loaded = soundLoaded;
    *total = soundTotal;
  }
  bool recordsIdle = true;
  float voiceTime = -1.0f;
  uint32_t soundLoaded = 0;
  uint32_t soundTotal = 0;
  std::vector<std::pair<int32_t, int32_t>> sets;
};

// The battle root's shared lists under a test owner scope, a duel manager
// with empty sides and the seven common battle files on disk.
class BattleLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
    shared.AttachOwner(flags_, owner_);
    shared.Set(owner_, "StageFileLoader", &stageFiles_);
    shared.Set(owner_, "UiLoader", &uiFiles_);
    shared.Set(owner_, "BattleReloader", &reloader_);
    shared.Set(owner_, "DuelReturnType", &returnType_);
    duelOwner_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duelOwner_.get();
    kxSndSys::SetInstance(&sound_);
    for (const testsupport::GameDataFile& file : testsupport::BuildBattleCommonFiles({}))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
  }
  void TearDown() override {
    uiFiles_.ReleaseAll();
    stageFiles_.Clear();
    reloader_.Clear();
    kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
    for (const char* name : {"StageFileLoader", "UiLoader", "BattleReloader", "DuelReturnType"})
      shared.Remove(owner_, name);
    shared.DetachOwner(flags_, owner_);
    kxSndSys::SetInstance(nullptr);
    duelOwner_->Clear();
    duelOwner_.reset();
    kxGame::Get().owned.duelManager = nullptr;
    kxStageObjectManager::Destroy();
    kxBattleDirectionManager::Destroy();
    kxPlayerAnmOffsetManager::DestroyInstance();
    kxHealthFactory::Destroy();
    testsupport::TgbinLoadSystem::WaitIdle();
    testsupport::RemoveKernelManagers();
  }
  // Updates until finished, waiting for the loads between updates.
  void RunToEnd(kxBattleLoadingCtrl& ctrl) {
    for (int i = 0; i < 20 && ctrl.finished == 0; ++i) {
      ctrl.Update();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
  }

  testsupport::TgbinLoadSystem load_;
  kxSharedOwnerFlags flags_;
  kxSharedOwnerRecord owner_;
  zokxFileLoadList stageFiles_;
  kxFileLoadListForUi uiFiles_;
  zokxFileLoadList reloader_;
  int32_t returnType_ = 0;
  std::unique_ptr<kxDuelManager> duelOwner_;
  kxDuelManager& Duel() { return *duelOwner_; }
  BattleSound sound_;
};

TEST_F(BattleLoading, SidesWithoutCharactersLoadThroughEveryStep) {
  kxBattleLoadingCtrl ctrl;
  ctrl.Start();
  ctrl.Update();
  // Empty character sets count as loaded at once; the common files may
  // already be in by the time the update checks them.
  EXPECT_GE(ctrl.state, 2);
  EXPECT_TRUE(Duel().GetSupportFileSet(0).IsLoaded());
  RunToEnd(ctrl);
  ASSERT_EQ(ctrl.finished, 1);
  EXPECT_EQ(ctrl.state, 7);
  for (const char* path : kxBattleLoadingCtrl::kCommonFiles) {
    SCOPED_TRACE(path);
    EXPECT_EQ(uiFiles_.Contains(path), 1);
  }
  EXPECT_EQ(uiFiles_.IsLoaded(), 1);
  ASSERT_EQ(sound_.sets.size(), 1u);
  EXPECT_EQ(sound_.sets[0].first, 1);
  // Step 3 made the stage object manager and the direction manager.
  EXPECT_NE(kxStageObjectManager::Get(), nullptr);
  EXPECT_NE(kxBattleDirectionManager::Get(), nullptr);
  EXPECT_NE(kxPlayerAnmOffsetManager::Get(), nullptr);
  // The fighters made there can take status conditions.
  ASSERT_NE(kxHealthFactory::Get(), nullptr);
  EXPECT_EQ(kxHealthFactory::Get()->GetCount(), 77);
}

TEST_F(BattleLoading, MissingSharedListKeepsTheFirstStepsWaiting) {
  kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
  shared.Remove(owner_, "UiLoader");
  kxBattleLoadingCtrl ctrl;
  ctrl.Start();
  for (int i = 0; i < 3; ++i) ctrl.Update();
  EXPECT_EQ(ctrl.state, 1);
  EXPECT_FALSE(ctrl.AreFilesLoaded());
  // A value of another type under the name counts as absent as well.
  int32_t wrongType = 0;
  shared.Set(owner_, "UiLoader", &wrongType);
  ctrl.Update();
  EXPECT_EQ(ctrl.state, 1);
  shared.Set(owner_, "UiLoader", &uiFiles_);
  ctrl.Update();
  EXPECT_GE(ctrl.state, 2);  // further when the load thread was quick
}

TEST_F(BattleLoading, BusySoundLoadHoldsTheFileRequests) {
  kxBattleLoadingCtrl ctrl;
  ctrl.Start();
  sound_.recordsIdle = false;
  ctrl.Update();
  EXPECT_EQ(ctrl.state, 2);
  EXPECT_EQ(ctrl.stateEntered, 0);
  EXPECT_EQ(uiFiles_.GetFileCount(), 0u);
  sound_.recordsIdle = true;
  ctrl.Update();
  // The seven common battle files and the HUD's nine common files.
  EXPECT_EQ(uiFiles_.GetFileCount(), 7u + 9u);
  for (const char* path : kxUiBattleObject::kCommonFiles) EXPECT_EQ(uiFiles_.GetReferenceCount(path), 1) << path;
}

TEST_F(BattleLoading, ProgressStaysAtMost5ThenRunsFrom5To100) {
  kxBattleLoadingCtrl ctrl;
  ctrl.Start();
  EXPECT_LE(ctrl.GetProgressPercent(), 5);  // state 0
  ctrl.Update();                            // through 1 into 2, files requested (further when they load at once)
  ASSERT_GE(ctrl.state, 2);
  sound_.soundTotal = 2;
  EXPECT_GE(ctrl.GetProgressPercent(), 5);
  testsupport::TgbinLoadSystem::WaitIdle();
  // Every battle file is in, the sound files are not.
  EXPECT_LT(ctrl.GetProgressPercent(), 100);
  sound_.soundLoaded = 2;
  EXPECT_EQ(ctrl.GetProgressPercent(), 100);
}

TEST_F(BattleLoading, VoiceSlotHoldsStep5UntilTheLineIsLongEnough) {
  struct Case {
    const char* name;
    int32_t slot;
    float time;
    bool finishes;
  } const cases[] = {
      {"no voice slot", -1, 1.0f, true},    {"voice playing 1 s", 3, 1.0f, false},
      {"voice at 0 s", 3, 0.0f, false},     {"voice past 5.25 s", 3, 5.25f, true},
      {"slot not playing", 3, -1.0f, true}, {"slot outside 0-63", 64, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxBattleLoadingCtrl ctrl;
    ASSERT_EQ(ctrl.Start(), 3);  // offline the hand-shake is ready at once
    ctrl.voiceSlot = c.slot;
    sound_.voiceTime = c.time;
    ctrl.state = 5;
    // Steps 5, 6 and 7 complete in the same call.
    ctrl.Update();
    EXPECT_EQ(ctrl.finished, c.finishes ? 1 : 0);
    EXPECT_EQ(ctrl.state, c.finishes ? 7 : 5);
  }
}

int g_hookCalls = 0;
void RecordingFileHook(kxCharaFileSet*, int32_t, int32_t, int32_t, int32_t, int32_t) { ++g_hookCalls; }

TEST_F(BattleLoading, FighterIdsOutsideTheHookTablesTakeTheEmptyHook) {
  for (int32_t id : {0, 110}) ASSERT_TRUE(kxBattleLoadingCtrl::SetFileHook(id, &RecordingFileHook));
  EXPECT_FALSE(kxBattleLoadingCtrl::SetFileHook(111, &RecordingFileHook));
  EXPECT_FALSE(kxBattleLoadingCtrl::SetFileHook(-1, &RecordingFileHook));
  g_hookCalls = 0;
  for (int32_t id : {200, 111, -5}) kxBattleLoadingCtrl::GetFileHook(id)(nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_hookCalls, 0);
  kxBattleLoadingCtrl::GetFileHook(110)(nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_hookCalls, 1);

  // A duel whose sides name fighter 200 (as a peer could send) loads without
  // calling any installed hook and without a special-motion path for the
  // fighters without a code.
  g_hookCalls = 0;
  for (int32_t side = 0; side < 2; ++side) Duel().GetDuelParam().GetPlayerParam(side)->SetCharaId(200);
  kxBattleLoadingCtrl ctrl;
  ctrl.Start();
  RunToEnd(ctrl);
  EXPECT_EQ(g_hookCalls, 0);
  EXPECT_EQ(ctrl.finished, 1);
  for (int32_t id : {0, 110}) kxBattleLoadingCtrl::SetFileHook(id, nullptr);
}

// A battle file that cannot load (damaged, or not in the data folder) is
// never "loaded": the control stops at it, names it once for the player's
// dialog (no system box: the game goes on) and leaves, here for the title
// (no mode select below the battle), instead of waiting for it for ever.
std::vector<std::string> g_loadReports;

TEST_F(BattleLoading, AFileThatFailsStopsTheLoadNamesItForTheDialogAndLeaves) {
  struct Case {
    const char* name;
    const char* path;
    bool stageFile;  // else one of the common battle files
    bool written;    // else not in the folder at all
  } const cases[] = {
      {"common file cut short", "data/spc/Xcmn01prm.bin.tgbin", false, true},
      {"common file missing", "data/spc/Xcmn02prm.bin.tgbin", false, false},
      {"stage file cut short", "data/stage/stg_broken.tgbin", true, true},
  };
  kxGameRootSequence::SetErrorReporter([](const char* text) { g_loadReports.push_back(text); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_loadReports.clear();
    kxGame::Get().returnToBoot = 0;
    std::remove((load_.Dir() / c.path).c_str());
    if (c.written) {
      ASSERT_TRUE(load_.Write(c.path, std::vector<uint8_t>(40, 0x5A)));
    }
    if (c.stageFile) stageFiles_.AddInCurrentHeap(c.path);
    kxBattleLoadingCtrl ctrl;
    ctrl.Start();
    RunToEnd(ctrl);
    EXPECT_EQ(ctrl.finished, 0);
    EXPECT_EQ(ctrl.failed, 1);
    EXPECT_LE(ctrl.state, 3);
    EXPECT_STREQ(ctrl.GetFailedPath(), c.path);
    EXPECT_TRUE(g_loadReports.empty());
    const std::string failedText = "Failed to load the file \"" + std::string(c.path) + "\".";
    EXPECT_EQ(kxGame::TakeFailedLoadMessage().rfind(failedText, 0), 0u);
    EXPECT_EQ(kxGame::Get().returnToBoot, 1);
    // Later updates neither report again nor go on.
    for (int i = 0; i < 3; ++i) ctrl.Update();
    EXPECT_EQ(kxGame::TakeFailedLoadMessage(), "");
    EXPECT_EQ(ctrl.finished, 0);
    // The next case starts from the good folder.
    uiFiles_.ReleaseAll();
    stageFiles_.Clear();
    testsupport::TgbinLoadSystem::WaitIdle();
    for (const testsupport::GameDataFile& file : testsupport::BuildBattleCommonFiles({}))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    if (c.stageFile) std::remove((load_.Dir() / c.path).c_str());
  }
  kxGameRootSequence::SetErrorReporter(nullptr);
  kxGame::Get().returnToBoot = 0;
}

TEST_F(BattleLoading, DuelReturnTypeReadsAndWritesTheSharedValue) {
  returnType_ = 9;
  EXPECT_EQ(GetDuelReturnType(), 9);
  EXPECT_EQ(SetDuelReturnType(2), 1);
  EXPECT_EQ(returnType_, 2);
  kxFramework::Get().sharedObjects->Remove(owner_, "DuelReturnType");
  EXPECT_EQ(GetDuelReturnType(), -1);
  EXPECT_EQ(SetDuelReturnType(5), 0);
  EXPECT_EQ(returnType_, 2);
}

}  // namespace
