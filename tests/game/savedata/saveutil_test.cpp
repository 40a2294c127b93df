#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsavemission.h"
#include "savedata/kxsaveutil.h"
#include "saverecord.h"
#include "testtempdir.h"
#include "versusoffline/kxsceneofflinebattlemenu.h"

namespace gs = platform::gameservice;

namespace {

class SaveUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(manager_.Startup());
    kxFramework::Get().saveManager = &manager_;
    kxSaveRequestParam::Set(0, 0, 0);
    util_ = std::make_unique<kxSaveUtil>();
  }
  void TearDown() override {
    util_.reset();
    kxFramework::Get().saveManager = nullptr;
    manager_.Shutdown();
    kxGame::Get().signoutNotice = 0;
    kxGame::Get().returnToBoot = 0;
    kxSaveRequestParam::Set(0, 0, 0);
    gs::SetStorageFolder(nullptr);
  }
  // Runs the requester's task until its request finishes; the frame count.
  int StepUntilFinished(int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      manager_.WaitUntilIdle();
      util_->Step();
      if (!util_->IsRequestPending()) return frame;
    }
    return -1;
  }
  static std::vector<uint8_t> Scrambled(const kxSaveData& record) {
    std::vector<uint8_t> bytes(kxSaveData::kImageSize);
    std::memcpy(bytes.data(), static_cast<const void*>(&record), bytes.size());
    ScrambleSaveBuffer(bytes.data(), bytes.size());
    return bytes;
  }
  int32_t Ok() const { return kxSaveRequestParam::Get().values[0]; }
  int32_t Damaged() const { return kxSaveRequestParam::Get().values[1]; }

  testsupport::TestTempDir dir_;
  kxSaveManager manager_;
  ScopedSaveRecord record_;
  std::unique_ptr<kxSaveUtil> util_;
};

TEST_F(SaveUtilTest, WriteIsReportedAfterTwoSecondsAndRefusesASecondRequest) {
  ASSERT_EQ(util_->WriteWorkCopy(kxSaveUtil::kFileName), 1);
  EXPECT_TRUE(util_->IsRequestPending());
  EXPECT_FALSE(util_->IsWriteFinished());
  EXPECT_TRUE(util_->IsLoadFinished());
  manager_.WaitUntilIdle();  // the manager is done at once
  for (int frame = 1; frame <= 121; ++frame) {
    util_->Step();
    ASSERT_TRUE(util_->IsRequestPending()) << frame;
  }
  EXPECT_EQ(util_->Request(kxSaveUtil::kWrite, kxSaveUtil::kFileName, &util_->GetWorkCopy(), 16, false), 0);
  EXPECT_EQ(util_->Load(kxSaveUtil::kFileName), 0);
  util_->Step();  // the 122nd frame
  EXPECT_FALSE(util_->IsRequestPending());
  EXPECT_TRUE(util_->IsWriteFinished());
  EXPECT_EQ(util_->GetRequest()->GetResult(), 0);
  EXPECT_EQ(Ok(), 1);
  EXPECT_EQ(util_->GetWriteResult(kxSaveUtil::kFileName), 0);
  EXPECT_EQ(util_->Load(kxSaveUtil::kFileName), 1) << "accepted once the write finished";
  EXPECT_GT(StepUntilFinished(), 0);
}

TEST_F(SaveUtilTest, ReadResultsAreRecorded) {
  struct Row {
    const char* name;
    size_t fileSize;  // 0: no file
    int32_t ok;
    int32_t damaged;
  };
  const Row rows[] = {
      {"missing", 0, 0, 0},
      {"short", 1000, 1, 1},
      {"whole", kxSaveData::kImageSize, 1, 0},
  };
  for (const Row& r : rows) {
    gs::StorageDelete(kxSaveUtil::kFileName);
    if (r.fileSize != 0) {
      ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", std::vector<uint8_t>(r.fileSize, 7)));
    }
    kxSaveRequestParam::Set(0, 0, 0);
    ASSERT_EQ(util_->Load(kxSaveUtil::kFileName), 1) << r.name;
    EXPECT_FALSE(util_->IsLoadFinished()) << r.name;
    EXPECT_GT(StepUntilFinished(), 0) << r.name;
    EXPECT_TRUE(util_->IsLoadFinished()) << r.name;
    EXPECT_EQ(Ok(), r.ok) << r.name;
    EXPECT_EQ(Damaged(), r.damaged) << r.name;
  }
}

TEST_F(SaveUtilTest, SaveDuringAPendingReadLeavesTheWorkCopyAsRead) {
  kxSaveData& live = record_.Get();
  live.dataVersion = 229;
  live.UpdateChecksum();
  const std::vector<uint8_t> file = Scrambled(live);
  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", file));
  ASSERT_EQ(util_->Load(kxSaveUtil::kFileName), 1);
  manager_.WaitUntilIdle();  // the read is done but not yet polled
  ASSERT_TRUE(util_->IsRequestPending());
  live.Reset();
  live.UpdateChecksum();
  EXPECT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 0);
  std::vector<uint8_t> expected = file;
  ScrambleSaveBuffer(expected.data(), expected.size());
  EXPECT_EQ(std::memcmp(&util_->GetWorkCopy(), expected.data(), expected.size()), 0);
  EXPECT_GT(StepUntilFinished(), 0);
  EXPECT_TRUE(util_->GetWorkCopy().IsChecksumValid());
  EXPECT_EQ(util_->GetWorkCopy().dataVersion, 229u);
}

// The progress records written through the requester come back from the
// file as they were, each at its place in the image.
TEST_F(SaveUtilTest, TheProgressRecordsComeBackFromTheFile) {
  kxSaveData& live = record_.Get();
  SetStage(live.GetArcadeRecord(7, 2), true, 4, 900, 2);
  SetTotal(live.GetArcadeRecord(7, 2), true, 12345, 3);
  SetRewardGiven(9, 1);
  IncrementAchievement(12);
  live.achievements.stageFlagsX[5] = 1;
  live.GetMissionRecord(1, 3, 1)->subGrades[2] = 4;
  live.GetMainModePanelRecord(13, 31)->grade = 4;
  live.SetStaffRollShown();
  live.playTime.microseconds = 35999998500000ull;
  live.SetTutorialShown(13, 1);
  live.SetEndlessBest(42);
  live.SetTournamentFlag(2);
  live.AddTournamentWin();
  const uint32_t pair[2] = {4, 5};
  SetGhostSettings(GetGhostSettings(), 3, 1, 2, pair, 6);
  std::vector<uint8_t> written(kxSaveData::kImageSize);
  std::memcpy(written.data(), static_cast<const void*>(&live), written.size());

  ASSERT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 1);
  ASSERT_GT(StepUntilFinished(), 0);
  ASSERT_EQ(util_->GetWriteResult(kxSaveUtil::kFileName), 0);
  record_.Reset();
  ASSERT_EQ(util_->Load(kxSaveUtil::kFileName), 1);
  ASSERT_GT(StepUntilFinished(), 0);
  ASSERT_EQ(util_->CopyWorkCopyTo(&live), 1);

  EXPECT_EQ(GetBestTotal(live.GetArcadeRecord(7, 2)), 12345);
  EXPECT_EQ(GetStageScore(live.GetArcadeRecord(7, 2), 4), 900);
  EXPECT_TRUE(IsRewardGiven(9));
  EXPECT_EQ(live.GetAchievementCounter(12), 1);
  EXPECT_EQ(live.achievements.stageFlagsX[5], 1);
  EXPECT_TRUE(IsSubMissionCleared(live.GetMissionRecord(1, 3, 1), 2));
  EXPECT_TRUE(IsMissionCleared(live.GetMainModePanelRecord(13, 31)));
  EXPECT_TRUE(live.IsStaffRollShown());
  EXPECT_EQ(GetPlayTimeSeconds(&live.playTime), 35999998);
  EXPECT_TRUE(live.IsTutorialShown(13));
  EXPECT_EQ(live.GetEndlessBest(), 42);
  EXPECT_EQ(live.battleModes.tournamentFlags[2], 1);
  EXPECT_EQ(live.GetTournamentWinCount(), 1);
  EXPECT_EQ(GetGhostSettings()->settings[3], 5u);
  // Byte for byte, apart from the checksum the write stored.
  EXPECT_EQ(std::memcmp(&live, written.data(), kxSaveData::kChecksummedSize), 0);
}

// A tutorial seen before a save stays seen after a restart: the record
// written, a fresh record, the file read back, and the screens that open
// tutorials on a first visit ask for none.
TEST_F(SaveUtilTest, SeenTutorialsStaySeenAfterASaveAndARestart) {
  kxSaveData& live = record_.Get();
  ASSERT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 1);
  live.SetTutorialShown(3, 1);
  ASSERT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 1);
  ASSERT_GT(StepUntilFinished(), 0);
  ASSERT_EQ(util_->GetWriteResult(kxSaveUtil::kFileName), 0);
  record_.Reset();
  ASSERT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 1);
  ASSERT_EQ(util_->Load(kxSaveUtil::kFileName), 1);
  ASSERT_GT(StepUntilFinished(), 0);
  ASSERT_EQ(util_->CopyWorkCopyTo(&live), 1);
  EXPECT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 0);
}

TEST_F(SaveUtilTest, RefusalsAndUnchangedRecord) {
  kxSaveData& live = record_.Get();
  live.UpdateChecksum();
  CopySaveDataToSnapshot();
  EXPECT_EQ(util_->Save(0, kxSaveUtil::kFileName, &live), 0) << "unchanged";
  EXPECT_FALSE(util_->IsRequestPending());
  kxGame::Get().signoutNotice = 1;
  EXPECT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 0) << "sign-out notice";
  kxGame::Get().signoutNotice = 0;
  kxGame::Get().returnToBoot = 1;
  EXPECT_EQ(util_->Load(kxSaveUtil::kFileName), 0) << "return to boot";
  kxGame::Get().returnToBoot = 0;
  util_->SetSaveEnabled(0);
  EXPECT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 0) << "saving disabled";
  util_->SetSaveEnabled(1);
  ASSERT_EQ(util_->Save(1, kxSaveUtil::kFileName, &live), 1);
  EXPECT_GT(StepUntilFinished(), 121);
  std::vector<uint8_t> stored;
  ASSERT_EQ(gs::StorageRead(kxSaveUtil::kFileName, kxSaveData::kImageSize, stored), gs::kStorageOk);
  EXPECT_EQ(stored, Scrambled(live));
  EXPECT_EQ(util_->Request(7, kxSaveUtil::kFileName, nullptr, 0, false), 0);
  EXPECT_EQ(util_->GetRequest(), nullptr) << "an unknown kind drops the previous request";
}

}  // namespace
