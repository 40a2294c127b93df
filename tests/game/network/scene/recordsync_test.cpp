// The battle record's read and write (scene 57) in the scene chain, over the
// real remote storage in a temporary folder: what each stored file leads to
// on a read, each mode's write and its failure paths (a refused write, the
// retry question, the return to the online root), the pending penalty that
// a ranked match leaves stored, the lost peer's write before its save, and
// the lost-connection window closing the record's messages.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "messagefilebuilder.h"
#include "mode/versusonline/kxnetrecordsync.h"
#include "network/kxnetbattlerecordfile.h"
#include "network/kxnetonlinestorage.h"
#include "network/kxnetrecordkeeping.h"
#include "network/scene/onlinescenes_fixture.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "boot/kxscenenetdisconnecttopeer.h"
#include "boot/kxscenenetrecordsync.h"
#include "boot/kxscenenetshutdown.h"
#include "boot/kxscenesystemdialogdisconnect.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "testtempdir.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

namespace gs = platform::gameservice;

namespace onlinetest {
namespace {

// Every message the worker can show, with its own id as its text, so that
// a window's text names the message.
const char* const kTextIds[] = {"network_sys_129", "network_sys_131", "network_sys_134",
                                "network_sys_136", "network_sys_137", "network_sys_138",
                                "network_sys_140", "network_sys_142", "networkmode_095"};

std::vector<uint8_t> RecordFile(uint16_t version, uint8_t level, uint8_t pending, uint32_t points) {
  kxNetBattleRecord record;
  record.version = version;
  record.penaltyLevel = level;
  record.penaltyPending = pending;
  record.counters.words[0] = 7;  // wins
  record.battlePoints = points;
  std::vector<uint8_t> file(kNetBattleRecordFileSize, 0);
  std::memcpy(file.data(), &record, sizeof record);
  kxNetSealBattleRecord(file.data());
  return file;
}

std::vector<uint8_t> FreshFile() {
  std::vector<uint8_t> file(kNetBattleRecordFileSize);
  kxNetRepairBattleRecord(file.data());
  return file;
}

class RecordSyncTest : public OnlineScenesTest {
 protected:
  bool StandsIn(int32_t id) const override { return id != kxSceneNetRecordSync::kSceneId; }

  void SetUp() override {
    OnlineScenesTest::SetUp();
    gs::SetStorageFolder((dir_ / "remote").c_str());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const char* id : kTextIds) {
      testsupport::MessageRecordSpec spec;
      spec.id = id;
      spec.text = id;
      records.push_back(spec);
    }
    payload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageRecordSync"), "messageRecordSync", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    kxFramework::Get().messages = &messages_;
  }
  void TearDown() override {
    OnlineScenesTest::TearDown();
    kxFramework::Get().messages = nullptr;
    gs::SetStorageFolder(nullptr);
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetCloudEnabledForApp(true);
    gs::SetCloudEnabledForAccount(true);
  }

  void Store(const std::vector<uint8_t>& file) {
    kxNetOnlineStorage storage;
    ASSERT_TRUE(storage.WriteFile(0, file.data(), kNetBattleRecordFileName, file.size(), true));
  }
  // The stored file as the game reads it; empty when there is none.
  std::vector<uint8_t> Stored() {
    std::vector<uint8_t> file(kNetBattleRecordFileSize);
    kxNetOnlineStorage storage;
    if (!storage.ReadFile(0, file.data(), kNetBattleRecordFileName, file.size(), nullptr, true)) return {};
    return file;
  }
  kxNetBattleRecord StoredRecord() {
    kxNetBattleRecord record;
    const std::vector<uint8_t> file = Stored();
    EXPECT_EQ(kxNetVerifyBattleRecord(0, file.data(), &record), kNetRecordValid) << "a sound file is stored";
    return record;
  }

  // What a run of the scene showed and how it ended.
  struct Run {
    std::vector<std::string> messages;  // the text of each window opened, in order
    int frames = 0;                     // frames scene 57 was on the stack
    bool finished = false;
  };
  // Requests the mode and runs frames until scene 57 has gone: a failure
  // message is confirmed once open, the retry question answered with the
  // next of `answers` (0 yes, 1 no; no answer left: no), and `onAnswer`
  // told the answer before the window closes.
  Run RunSync(int32_t mode, std::vector<int32_t> answers = {}, const std::function<void(int32_t)>& onAnswer = nullptr) {
    Run run;
    kxSceneNetRecordSync::Request(mode);
    bool dialogWasOpen = false, retryWasOpen = false;
    for (int frame = 0; frame < 900; ++frame) {
      RunFrame();
      auto* scene = SceneOnStack<kxSceneNetRecordSync>(kxSceneNetRecordSync::kSceneId);
      if (scene == nullptr) break;
      ++run.frames;
      kxNetRecordSync* worker = scene->GetWorker();
      kxUiNetDialog* dialog = worker->GetDialog();
      const bool dialogOpen = dialog->GetPhase() == kxUiTransition::kOpened;
      if (dialogOpen && !dialogWasOpen) run.messages.emplace_back(worker->GetShownText());
      if (dialogOpen && dialog->GetButtonKind() == kxUiDialogApp::kOk) dialog->kxUiTransition::Close();
      if (dialogOpen && dialog->GetButtonKind() == kxUiDialogApp::kNoKeys) {
        EXPECT_EQ(dialog->GetSearchMode(), 1) << "a status message: its text and the search icon only";
      }
      dialogWasOpen = dialogOpen;
      kxUiSelectWindowApp* retry = worker->GetRetryWindow();
      const bool retryOpen = retry != nullptr && retry->GetPhase() == kxUiTransition::kOpened;
      if (retryOpen && !retryWasOpen) {
        run.messages.emplace_back(retry->messageText.c_str());
        const int32_t answer = answers.empty() ? 1 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (onAnswer) onAnswer(answer);
        retry->list->decided = answer;
        retry->kxUiTransition::Close();
      }
      retryWasOpen = retryOpen;
      run.finished = kxNetRecordSync::Finished() != 0;
    }
    return run;
  }
  // Scene by scene, so that the next case's scenes start from the bottom
  // level again.
  void PopEverything() {
    for (int i = 0; i < 16 && Scenes().GetTop() > 0; ++i) {
      Scenes().ScenePop();
      RunFrame();
    }
  }

  testsupport::TestTempDir dir_;
  std::vector<uint8_t> payload_;  // the table reads its texts from here
  kxMessageManager messages_;
  ScopedSaveRecord save_;
};

using Messages = std::vector<std::string>;

// A read: an intact record is applied as stored; anything unusable is
// replaced by a fresh record, written back and applied; a read the storage
// fails leaves online play with its message.
TEST_F(RecordSyncTest, ReadByStoredFile) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> file;  // none: no file stored
    bool cloud;
    gs::StorageFault fault;
    Messages messages;
    int32_t failure;  // -1: the read succeeds
    std::vector<uint8_t> storedAfter;
    uint32_t appliedPoints;
    uint8_t appliedPending;
  };
  const std::vector<uint8_t> intact = RecordFile(1, 2, 1, 1234);
  std::vector<uint8_t> corrupt = intact;
  corrupt[28] ^= 0x40;
  const std::vector<uint8_t> shortFile(intact.begin(), intact.begin() + 20);
  const std::vector<uint8_t> version2 = RecordFile(2, 0, 0, 5000);
  const Case cases[] = {
      {"intact", intact, true, gs::StorageFault::kNone, {"network_sys_129"}, -1, intact, 1234, 1},
      {"missing", std::nullopt, true, gs::StorageFault::kNone, {"network_sys_129"}, -1, FreshFile(), 0, 0},
      {"short", shortFile, true, gs::StorageFault::kNone, {"network_sys_129"}, -1, FreshFile(), 0, 0},
      {"corrupt", corrupt, true, gs::StorageFault::kNone, {"network_sys_129"}, -1, FreshFile(), 0, 0},
      {"version 2, check value right",
       version2,
       true,
       gs::StorageFault::kNone,
       {"network_sys_129"},
       -1,
       FreshFile(),
       0,
       0},
      {"cloud storage off",
       intact,
       false,
       gs::StorageFault::kNone,
       {"network_sys_142", "networkmode_095"},
       kxNetOnlineStorage::kCloudDisabled,
       intact,
       0,
       0},
      {"missing, the repair's write refused",
       std::nullopt,
       true,
       gs::StorageFault::kRename,
       {"network_sys_131", "networkmode_095"},
       kxNetOnlineStorage::kWriteRefused,
       {},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::StorageDelete(kNetBattleRecordFileName);
    if (c.file) Store(*c.file);
    gs::SetCloudEnabledForApp(c.cloud);
    gs::SetStorageFault(c.fault);
    save_->profile.SetOnlinePoints(777);
    net_.SetRecordSyncState(1);
    net_.battleRecord = kxNetBattleRecord{};
    net_.battleRecord.version = 0;
    net_.recordValid = 0;
    NewSession();
    Scenes().SceneChange(49);
    RunFrame();

    const Run run = RunSync(kxNetRecordSync::kRead);
    EXPECT_EQ(run.messages, c.messages);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49) << "the scene pops itself in every case";
    EXPECT_TRUE(run.finished);
    gs::SetCloudEnabledForApp(true);
    gs::SetStorageFault(gs::StorageFault::kNone);
    EXPECT_EQ(Stored(), c.storedAfter);
    if (c.failure < 0) {
      EXPECT_EQ(kxNetRecordSync::Failed(), 0);
      EXPECT_EQ(net_.GetRecordSyncState(), 0) << "read";
      EXPECT_EQ(net_.recordValid, 1);
      EXPECT_EQ(net_.battleRecord.version, 1);
      EXPECT_EQ(net_.battleRecord.battlePoints, c.appliedPoints);
      EXPECT_EQ(net_.GetPenaltyState()[1], c.appliedPending);
      EXPECT_EQ(save_->profile.onlinePoints, c.appliedPoints) << "applied to the save";
      EXPECT_EQ(kxNetGetMatchStartPoints(), c.appliedPoints);
      EXPECT_GE(run.frames, kxUiNetDialog::DefaultMinShowFrames()) << "the status message stays its minimum time";
      EXPECT_NE(net_.session, nullptr);
    } else {
      EXPECT_EQ(kxNetRecordSync::Failed(), 1);
      EXPECT_EQ(kxNetRecordSync::GetFailure(), c.failure);
      EXPECT_EQ(net_.GetRecordSyncState(), 1);
      EXPECT_EQ(net_.recordValid, 0) << "nothing applied";
      EXPECT_EQ(save_->profile.onlinePoints, 777u);
      EXPECT_EQ(net_.session, nullptr) << "online play is left";
    }
    net_.CloseSession();
    PopEverything();
  }
}

// The writes: what each mode stores, and where a refused write leads (the
// status message a retry question replaces still shows its minimum time). The
// modes that end online play on a failure return to the online root with
// the matching result "leave", which shuts the network down (58).
TEST_F(RecordSyncTest, WriteByModeAndFailure) {
  struct Case {
    const char* name;
    int32_t mode;
    int refusedWrites;
    std::vector<int32_t> answers;
    Messages messages;
    bool finished;  // popped itself; otherwise back at the root
    int32_t syncStateAfter;
    uint8_t pendingAfter;   // the manager's flag
    int32_t storedPending;  // -1: nothing stored
  };
  const Case cases[] = {
      {"before a ranked match", 1, 0, {}, {"network_sys_136"}, true, 1, 1, 1},
      {"before a ranked match, refused", 1, 1, {}, {"network_sys_134"}, false, 1, 0, -1},
      {"after a disconnection", 2, 0, {}, {"network_sys_136"}, true, 0, 0, 0},
      {"after a disconnection, refused, retried",
       2,
       1,
       {0},
       {"network_sys_136", "network_sys_140", "network_sys_136"},
       true,
       0,
       0,
       0},
      {"after a disconnection, refused, not retried",
       2,
       1,
       {1},
       {"network_sys_136", "network_sys_140", "network_sys_138"},
       false,
       1,
       0,
       -1},
      {"after the penalty, refused", 3, 1, {}, {"network_sys_137"}, true, 1, 1, -1},
      {"after a rated match", 5, 0, {}, {"network_sys_136"}, true, 0, 0, 0},
      {"after a rated match, refused twice",
       5,
       2,
       {0, 1},
       {"network_sys_136", "network_sys_140", "network_sys_136", "network_sys_140", "network_sys_138"},
       false,
       1,
       0,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    gs::StorageDelete(kNetBattleRecordFileName);
    save_->profile.SetOnlinePoints(4321);
    net_.SetRecordSyncState(c.mode == 1 ? 0 : 1);
    net_.battleRecord = kxNetBattleRecord{};
    net_.battleRecord.penaltyLevel = 2;
    net_.battleRecord.penaltyPending = 1;
    NewSession();
    EnterOnline();
    RunFrame();
    ASSERT_EQ(Scenes().GetCurrentSceneId(), 52);
    // One refused write per fault set: the fault fires once.
    int refusalsLeft = c.refusedWrites;
    if (refusalsLeft > 0) {
      gs::SetStorageFault(gs::StorageFault::kRename);
      --refusalsLeft;
    }
    const Run run = RunSync(c.mode, c.answers, [&](int32_t answer) {
      if (answer == 0 && refusalsLeft > 0) {
        gs::SetStorageFault(gs::StorageFault::kRename);
        --refusalsLeft;
      }
    });
    gs::SetStorageFault(gs::StorageFault::kNone);
    EXPECT_EQ(run.messages, c.messages);
    EXPECT_EQ(run.finished, c.finished);
    EXPECT_EQ(net_.GetRecordSyncState(), c.syncStateAfter);
    EXPECT_EQ(net_.GetPenaltyState()[1], c.pendingAfter);
    EXPECT_EQ(kxNetRecordSync::Failed(), c.finished && c.storedPending >= 0 ? 0 : 1);
    if (c.storedPending < 0) {
      EXPECT_TRUE(Stored().empty());
      EXPECT_EQ(kxNetRecordSync::GetFailure(), kxNetOnlineStorage::kWriteRefused);
    } else {
      const kxNetBattleRecord stored = StoredRecord();
      EXPECT_EQ(stored.penaltyPending, c.storedPending);
      EXPECT_EQ(stored.penaltyLevel, 2);
      EXPECT_EQ(stored.battlePoints, 4321u) << "built from the save";
    }
    if (c.finished) {
      EXPECT_EQ(Scenes().GetCurrentSceneId(), 52) << "back to the requester";
      EXPECT_EQ(Count(kxSceneNetShutdown::kSceneId), 0);
    } else {
      RunFrames(6);
      EXPECT_EQ(SceneOnStack<kxScene>(52), nullptr) << "the stack went back to the root";
      EXPECT_EQ(Count(kxSceneNetShutdown::kSceneId), 1) << "the root leaves online play";
    }
    net_.CloseSession();
    PopEverything();
  }
}

// A ranked match that ends neither in the settlement nor in a disconnection
// leaves the pending penalty stored: the next first read brings it back, and
// the record's status message is placed for the settlement's write.
TEST_F(RecordSyncTest, ThePenaltyArmedBeforeARankedMatchComesBackWithTheNextRead) {
  NewSession();
  Scenes().SceneChange(49);
  RunFrame();
  net_.battleRecord = kxNetBattleRecord{};
  EXPECT_TRUE(RunSync(kxNetRecordSync::kArmPenalty).finished);
  EXPECT_EQ(net_.GetRecordSyncState(), 1) << "still to be read at the next entry";
  // The game is left and started again: the manager forgets the flag.
  net_.battleRecord = kxNetBattleRecord{};
  EXPECT_TRUE(RunSync(kxNetRecordSync::kRead).finished);
  EXPECT_EQ(net_.GetRecordSyncState(), 0);
  EXPECT_EQ(net_.GetPenaltyState()[1], 1) << "the stored pending penalty";
}

// A request while the scene runs is ignored; the settlement's status message
// sits lower; the lost-connection window closes the record's messages.
TEST_F(RecordSyncTest, SecondRequestIgnoredAndTheLostConnectionClosesTheMessages) {
  NewSession();
  Scenes().SceneChange(49);
  RunFrame();
  gs::SetStorageFault(gs::StorageFault::kRename);
  kxSceneNetRecordSync::Request(kxNetRecordSync::kAfterSettlement);
  RunFrame();
  kxSceneNetRecordSync::Request(kxNetRecordSync::kRead);
  RunFrame();
  EXPECT_EQ(Count(kxSceneNetRecordSync::kSceneId), 1);
  auto* scene = SceneOnStack<kxSceneNetRecordSync>(kxSceneNetRecordSync::kSceneId);
  ASSERT_NE(scene, nullptr);
  kxNetRecordSync* worker = scene->GetWorker();
  EXPECT_EQ(worker->GetMode(), kxNetRecordSync::kAfterSettlement);
  EXPECT_FLOAT_EQ(worker->GetDialog()->position.y, 480.0f);
  RunFrames(40);
  kxUiSelectWindowApp* retry = worker->GetRetryWindow();
  ASSERT_NE(retry, nullptr) << "the refused write asks";
  EXPECT_EQ(retry->GetPhase(), kxUiTransition::kOpened);
  Scenes().SceneChange(kxSceneSystemDialogDisconnect::kSceneId);
  RunFrames(2);
  ASSERT_EQ(kxSceneSystemDialogDisconnect::IsActive(), 1);
  EXPECT_NE(retry->GetPhase(), kxUiTransition::kOpened) << "closed under the system window";
  EXPECT_NE(retry->GetPhase(), kxUiTransition::kOpening);
}

// After a ranked match the lost peer's scene has the record written with the
// penalty cleared before it saves.
TEST_F(RecordSyncTest, LostPeerAfterARankedMatchStoresThePenaltyClearedBeforeTheSave) {
  Store(RecordFile(1, 1, 1, 100));
  std::optional<kxNetBattleRecord> storedAtSave;
  g_scripts[2] = [&](kxScene&) {
    if (!storedAtSave) storedAtSave = StoredRecord();
    return true;
  };
  Scenes().SceneChange(49);
  RunFrame();
  ScriptedSession* session = NewSession();
  session->SetMatchKind(kxSceneNetwork::kRankedMatch);
  net_.endCode = 2;
  net_.battleRecord.penaltyPending = 1;
  Scenes().SceneChange(kxSceneNetDisconnectToPeer::kSceneId);
  RunFrames(120);
  EXPECT_EQ(std::vector<int32_t>(g_entered.begin() + 1, g_entered.end()), (std::vector<int32_t>{54, 57, 2}));
  ASSERT_TRUE(storedAtSave.has_value()) << "saved";
  EXPECT_EQ(storedAtSave->penaltyPending, 0);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
}

}  // namespace
}  // namespace onlinetest
