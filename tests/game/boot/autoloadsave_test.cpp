// The automatic load (scene 3) and the automatic save (scene 2) run through
// the scene manager over the generated common UI file, with the save
// manager's worker writing to a temporary save folder: what the player is
// asked for each kind of save file, what ends up in the folder, the
// save-data-ready flag, the save icon, and the disk-full window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmn/kxgame.h"
#include "gameservice/gameservice.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveutil.h"
#include "saverecord.h"
#include "boot/kxsceneautoload.h"
#include "boot/kxsceneautosave.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxsavemessage.h"
#include "system/ui/cmn/kxuisaveicon.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "testtempdir.h"
#include "uiwindowfixture.h"

namespace gs = platform::gameservice;

namespace {

// The scene below the save scenes: keeps the values it is handed back.
class SaveTestRootScene : public kxScene {
 public:
  static constexpr int32_t kSceneId = 250;
  static std::vector<int32_t>& Returned() {
    static std::vector<int32_t> values;
    return values;
  }
  void Begin(const char*) override {}
  void Update() override {}
  void End() override {}
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* helper = IsKindOf<kxSceneHelperChangeParam>(param)) Returned().push_back(helper->value);
  }
};

kxScene* CreateSaveTestRootScene(const char*, int32_t) { return kxNew<SaveTestRootScene>(); }

// Records the music volume the loaded options set.
class SaveTestSound : public testsupport::UiSoundRecorder {
 public:
  void SetBgmVolume(float volume) override { bgmVolumes.push_back(volume); }
  std::vector<float> bgmVolumes;
};

// Each text reads as its id in brackets; the disk-full one keeps its slot.
const char* const kSaveTextIds[] = {"MSG_SaveNow",
                                    "MSG_SaveFinish",
                                    "MSG_SaveWarn",
                                    "MSG_SaveDataBrokenError",
                                    "MSG_SaveDataVersionError",
                                    "MSG_SaveDataVersionError_002",
                                    "MSG_Yes_002",
                                    "MSG_SaveCannotWrite"};

std::string Shown(const char* id) { return std::string("[") + id + "]"; }

// A message window the player saw: its text and where the cursor stood
// when it opened.
struct SeenMessage {
  std::string text;
  int32_t cursor;
  bool operator==(const SeenMessage&) const = default;
};

class AutoLoadSaveTest : public testsupport::UiWindowFixture {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxSndSys::SetInstance(&soundLog_);
    std::vector<testsupport::MessageRecordSpec> records;
    for (const char* id : kSaveTextIds) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = Shown(id);
      records.push_back(r);
    }
    testsupport::MessageRecordSpec full;
    full.id = kxSceneAutoSave::kFullTextId;
    full.text = "Needs <string /> KB";
    records.push_back(full);
    savePayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageSave"), "messageSave", -1, savePayload_.data(),
                              static_cast<uint32_t>(savePayload_.size()));

    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    testsupport::RegisterTestScene(SaveTestRootScene::kSceneId, &CreateSaveTestRootScene, "SaveTestRootScene");
    SaveTestRootScene::Returned().clear();

    gs::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(saveManager_.Startup());
    kxFramework::Get().saveManager = &saveManager_;
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    util_ = std::make_unique<kxSaveUtil>();
    kxGame::Get().owned.saveUtil = util_.get();

    Scenes().SceneChange(SaveTestRootScene::kSceneId);
    Frame();
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::Get().owned.saveUtil = nullptr;
    util_.reset();
    testsupport::RemoveKernelManagers();
    kxFramework::Get().saveManager = nullptr;
    saveManager_.Shutdown();
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
    gs::SetStorageFolder(nullptr);
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    SaveTestRootScene::Returned().clear();
    UiWindowFixture::TearDown();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }

  // One frame of the frame loop with these buttons newly pressed; the save
  // manager's worker has finished what was queued before it.
  void Frame(uint32_t buttons = 0) {
    saveManager_.WaitUntilIdle();
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
    Press(0);
  }

  template <class T>
  T* SceneOnStack(int32_t id) {
    const int level = Scenes().FindSceneLevel(id);
    return level < 0 ? nullptr : dynamic_cast<T*>(Scenes().GetSceneAt(level));
  }

  // The save file as it would be stored for a record.
  static std::vector<uint8_t> FileOf(const kxSaveData& record) {
    std::vector<uint8_t> bytes(kxSaveData::kImageSize);
    std::memcpy(bytes.data(), static_cast<const void*>(&record), bytes.size());
    ScrambleSaveBuffer(bytes.data(), bytes.size());
    return bytes;
  }
  static std::vector<uint8_t> Plain(std::vector<uint8_t> stored) {
    ScrambleSaveBuffer(stored.data(), stored.size());
    return stored;
  }
  std::vector<uint8_t> StoredFile() const {
    std::vector<uint8_t> stored;
    if (gs::StorageRead(kxSaveUtil::kFileName, kxSaveData::kImageSize, stored) != gs::kStorageOk) return {};
    return stored;
  }
  bool StoredFileIsFreshSave() const {
    std::vector<uint8_t> plain = StoredFile();
    if (plain.size() != kxSaveData::kImageSize) return false;
    plain = Plain(plain);
    auto stored = std::make_unique<kxSaveData>();
    std::memcpy(static_cast<void*>(stored.get()), plain.data(), plain.size());
    auto fresh = std::make_unique<kxSaveData>();
    fresh->UpdateChecksum();
    return stored->IsChecksumValid() && std::memcmp(plain.data(), static_cast<const void*>(fresh.get()), 2182728) == 0;
  }

  // A whole save of an earlier session: a music volume of 3 and a marker
  // in the profile, checksum set.
  kxSaveData& SessionRecord() {
    if (session_ == nullptr) session_ = std::make_unique<kxSaveData>();
    session_->options.bgmVolume = 3;
    session_->privacyPolicyMarker = kxSaveData::kAgreedMarker;
    session_->UpdateChecksum();
    return *session_;
  }

  // Runs frames until the root scene has a value back (or the limit): the
  // save windows are answered from `choices` (0 yes, 1 no) in turn and the
  // warning is confirmed. Returns the messages seen.
  std::vector<SeenMessage> RunToReturn(std::vector<int32_t> choices, int limit = 3000) {
    std::vector<SeenMessage> seen;
    // A window is new when the message has shown one more since the last
    // frame (a window of the same text comes anew for every question).
    int32_t lastShown = 0;
    bool answered = false;
    iconHiddenAtReturn_ = false;
    finishFrames_ = 0;
    for (int frame = 0; frame < limit && SaveTestRootScene::Returned().empty(); ++frame) {
      uint32_t buttons = 0;
      kxSceneAutoLoad* load = SceneOnStack<kxSceneAutoLoad>(kxSceneAutoLoad::kSceneId);
      kxSaveMessage* message = load != nullptr ? load->GetMessage() : nullptr;
      kxUiSelectWindowApp* window = message != nullptr ? message->GetWindow() : nullptr;
      if (window != nullptr && message->GetShownCount() != lastShown) {
        lastShown = message->GetShownCount();
        answered = false;
        seen.push_back({window->messageText.c_str(), window->GetList()->cursor});
      }
      if (window != nullptr && window->messageText == Shown("MSG_SaveFinish").c_str() &&
          window->GetPhase() != kxUiTransition::kClosing && window->GetPhase() != kxUiTransition::kClosed)
        ++finishFrames_;
      const bool question = window != nullptr && window->GetList()->GetPlainRowCount() == 2;
      const bool warning = window != nullptr && (window->messageText == Shown("MSG_SaveWarn").c_str() ||
                                                 window->messageText == Shown("MSG_SaveCannotWrite").c_str());
      if (!answered && window != nullptr && window->GetCurrentPhase() == kxUiTransition::kOpened &&
          (question || warning)) {
        answered = true;
        if (question && !choices.empty()) {
          // Up reaches "yes", down "no".
          if (choices.front() != window->GetList()->cursor) Frame(choices.front() == kxSaveMessage::kYes ? kUp : kDown);
          choices.erase(choices.begin());
        }
        buttons = kDecide;
      }
      if (load != nullptr) iconHiddenAtReturn_ = load->GetSaveIcon() == nullptr || load->GetSaveIcon()->IsHidden();
      Frame(buttons);
    }
    return seen;
  }

  testsupport::TestTempDir dir_;
  kxSaveManager saveManager_;
  ScopedSaveRecord record_;
  std::unique_ptr<kxSaveUtil> util_;
  std::unique_ptr<kxSaveData> session_;
  std::vector<uint8_t> savePayload_;
  SaveTestSound soundLog_;
  bool iconHiddenAtReturn_ = false;
  int finishFrames_ = 0;
  bool readFault_ = false;
};

TEST_F(AutoLoadSaveTest, AutomaticLoadByKindOfFile) {
  enum Outcome { kLoaded, kFreshWritten, kKept };
  struct Row {
    const char* name;
    std::function<void(AutoLoadSaveTest&)> prepare;
    std::vector<int32_t> choices;
    std::vector<SeenMessage> messages;
    Outcome outcome;
    int32_t ready;
    const char* why = nullptr;  // a damaged save's reason on stderr
  };
  const SeenMessage warn{Shown("MSG_SaveWarn"), 0}, now{Shown("MSG_SaveNow"), 0};
  // The damaged save's question starts on "yes".
  const SeenMessage finish{Shown("MSG_SaveFinish"), 0}, broken{Shown("MSG_SaveDataBrokenError"), 0};
  const char* checksum = "its checksum does not match";
  const char* partial = "it cannot be read in full";
  const SeenMessage newer{Shown("MSG_SaveDataVersionError"), 1}, newer2{Shown("MSG_SaveDataVersionError_002"), 1};
  const SeenMessage cannot{Shown("MSG_SaveCannotWrite"), 0};
  auto write = [](std::function<void(std::vector<uint8_t>&)> change) {
    return [change](AutoLoadSaveTest& t) {
      std::vector<uint8_t> file = FileOf(t.SessionRecord());
      change(file);
      ASSERT_TRUE(t.dir_.WriteFile("save/MIRUQEL.S", file));
    };
  };
  auto newerFile = [](AutoLoadSaveTest& t) {
    kxSaveData& r = t.SessionRecord();
    r.dataVersion = 231;
    r.UpdateChecksum();
    ASSERT_TRUE(t.dir_.WriteFile("save/MIRUQEL.S", FileOf(r)));
  };
  const Row rows[] = {
      {"missing", [](AutoLoadSaveTest&) {}, {}, {warn, now, finish}, kFreshWritten, 1},
      {"valid", write([](std::vector<uint8_t>&) {}), {}, {}, kLoaded, 1},
      {"one flipped byte",
       write([](std::vector<uint8_t>& f) { f[1000] ^= 0x10; }),
       {1, 0},
       {broken, broken, now, finish},
       kFreshWritten,
       1,
       checksum},
      // Decide alone takes the answer the cursor starts on: a new save.
      {"one flipped byte, decide only",
       write([](std::vector<uint8_t>& f) { f[1000] ^= 0x10; }),
       {},
       {broken, now, finish},
       kFreshWritten,
       1,
       checksum},
      {"all zero",
       [](AutoLoadSaveTest& t) {
         std::vector<uint8_t> zero(kxSaveData::kImageSize, 0);
         ScrambleSaveBuffer(zero.data(), zero.size());
         ASSERT_TRUE(t.dir_.WriteFile("save/MIRUQEL.S", zero));
       },
       {0},
       {broken, now, finish},
       kFreshWritten,
       1,
       checksum},
      {"stored checksum 0",
       [](AutoLoadSaveTest& t) {
         kxSaveData& r = t.SessionRecord();
         r.checksum = 0;
         ASSERT_TRUE(t.dir_.WriteFile("save/MIRUQEL.S", FileOf(r)));
       },
       {0},
       {broken, now, finish},
       kFreshWritten,
       1,
       checksum},
      {"truncated",
       write([](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }),
       {0},
       {broken, now, finish},
       kFreshWritten,
       1,
       partial},
      {"unreadable",
       [](AutoLoadSaveTest& t) {
         ASSERT_TRUE(t.dir_.WriteFile("save/MIRUQEL.S", FileOf(t.SessionRecord())));
         t.readFault_ = true;
       },
       {0},
       {broken, now, finish},
       kFreshWritten,
       1,
       partial},
      // Keeping the newer file says that this session will not be saved.
      {"newer, no", newerFile, {1}, {newer, cannot}, kKept, 0},
      {"newer, yes then no", newerFile, {0, 1}, {newer, newer2, cannot}, kKept, 0},
      {"newer, yes twice", newerFile, {0, 0}, {newer, newer2, now, finish}, kFreshWritten, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row is a session of its own.
    util_ = std::make_unique<kxSaveUtil>();
    kxGame::Get().owned.saveUtil = util_.get();
    gs::StorageDelete(kxSaveUtil::kFileName);
    gs::StorageDelete("MIRUQEL.S.bad");
    record_.Reset();
    soundLog_.bgmVolumes.clear();
    SaveTestRootScene::Returned().clear();
    ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
    const std::vector<uint8_t> before = StoredFile();
    std::vector<uint8_t> raw;  // the file's bytes, whatever their length
    gs::StorageReadAll(kxSaveUtil::kFileName, raw);
    // The file exists but the load cannot open it.
    if (readFault_) gs::SetStorageFault(gs::StorageFault::kReadOpen);
    readFault_ = false;

    RequestAutoLoad();
    testing::internal::CaptureStderr();
    const std::vector<SeenMessage> seen = RunToReturn(row.choices);
    const std::string err = testing::internal::GetCapturedStderr();
    // A damaged save is named once, with its reason, when the question shows.
    if (row.why != nullptr) {
      const std::string line = std::string("save: \"MIRUQEL.S\" is damaged (") + row.why +
                               "); the game asks whether to start a new save, which keeps it as \"MIRUQEL.S.bad\"\n";
      EXPECT_NE(err.find(line), std::string::npos) << err;
      EXPECT_EQ(err.find("is damaged"), err.rfind("is damaged")) << "named once: " << err;
    } else {
      EXPECT_EQ(err.find("MIRUQEL.S\" is damaged"), std::string::npos) << err;
    }
    ASSERT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoLoad::kReturnValue});
    EXPECT_EQ(Scenes().GetCurrentSceneId(), SaveTestRootScene::kSceneId);
    EXPECT_TRUE(iconHiddenAtReturn_) << "the scene leaves once its icon has faded";
    EXPECT_EQ(seen, row.messages);
    EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), row.ready);
    switch (row.outcome) {
      case kLoaded:
        EXPECT_EQ(std::memcmp(static_cast<const void*>(GetSaveData()), static_cast<const void*>(session_.get()),
                              kxSaveData::kImageSize),
                  0);
        EXPECT_FALSE(IsSaveDataChanged()) << "the snapshot holds the image as read";
        ASSERT_EQ(soundLog_.bgmVolumes.size(), 1u) << "options applied";
        EXPECT_FLOAT_EQ(soundLog_.bgmVolumes[0], 0.3f);
        EXPECT_EQ(StoredFile(), before) << "nothing written";
        break;
      case kFreshWritten:
        EXPECT_TRUE(StoredFileIsFreshSave());
        // A file that was there is kept beside the new one as it was.
        if (std::string(row.name) != "missing") EXPECT_FALSE(raw.empty()) << "the damaged file's bytes were read";
        {
          const std::string kept = dir_.ReadFile("save/MIRUQEL.S.bad");
          EXPECT_EQ(kept.size(), raw.size());
          EXPECT_TRUE(kept == std::string(raw.begin(), raw.end())) << "the copy holds the file's bytes";
        }
        EXPECT_EQ(finishFrames_, 121) << "the finish message shows for 120 frames";
        EXPECT_FALSE(IsSaveDataChanged());
        break;
      case kKept: {
        EXPECT_EQ(StoredFile(), before) << "the newer save stays untouched";
        // The game goes on with the reset record and writes nothing more in
        // this run, and says so once.
        const std::string line =
            "save: \"MIRUQEL.S\" is of a newer version; it is kept untouched and the game goes on without saving\n";
        EXPECT_NE(err.find(line), std::string::npos) << err;
        EXPECT_EQ(err.find(line), err.rfind(line)) << "said once: " << err;
        EXPECT_EQ(kxSaveUtil::GetInstance()->GetSaveEnabled(), 0u);
        auto fresh = std::make_unique<kxSaveData>();
        fresh->Reset();
        EXPECT_EQ(GetSaveData()->dataVersion, fresh->dataVersion) << "the reset record, not the newer file's";
        EXPECT_EQ(kxSaveUtil::GetInstance()->Save(1, kxSaveUtil::kFileName, GetSaveData()), 0) << "a save is refused";
        EXPECT_EQ(StoredFile(), before);
        break;
      }
    }
    gs::SetStorageFault(gs::StorageFault::kNone);
  }
}

TEST_F(AutoLoadSaveTest, TwoAutomaticSavesWithoutAChangeWriteOnce) {
  RequestAutoSave();
  Frame();
  auto* save = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetState(), kxSceneAutoSave::kWriting);
  ASSERT_NE(save->GetSaveIcon(), nullptr);
  EXPECT_FALSE(save->GetSaveIcon()->IsHidden());
  EXPECT_EQ(save->GetTasks().size(), 2u);
  int frames = 1;
  while (SaveTestRootScene::Returned().empty() && frames < 1000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoSave::kReturnValue});
  EXPECT_GT(frames, 122) << "the two-second minimum, then the icon's fade";
  EXPECT_TRUE(StoredFileIsFreshSave());
  EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 1);

  // The second one finds the record unchanged: nothing written, no icon,
  // and it asks to leave in its first update.
  ASSERT_TRUE(gs::StorageDelete(kxSaveUtil::kFileName) == gs::kStorageOk);
  SaveTestRootScene::Returned().clear();
  RequestAutoSave();
  Frame();
  save = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetSaveIcon(), nullptr);
  EXPECT_TRUE(save->GetTasks().empty());
  EXPECT_EQ(save->GetState(), kxSceneAutoSave::kIdle) << "left in its first update";
  Frame();
  EXPECT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoSave::kReturnValue});
  EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName));
}

TEST_F(AutoLoadSaveTest, ValueZeroShowsNoIconAndAddsNoTasks) {
  Scenes().SceneChange(kxSceneAutoSave::kSceneId, kxSceneHelperChangeParam(0));
  Frame();
  auto* save = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetState(), kxSceneAutoSave::kWriting);
  EXPECT_EQ(save->GetShowIcon(), 0);
  EXPECT_EQ(save->GetSaveIcon(), nullptr);
  EXPECT_TRUE(save->GetTasks().empty());
  int frames = 1;
  while (SaveTestRootScene::Returned().empty() && frames < 1000) {
    Frame();
    ++frames;
  }
  // The requester reports the write on its 122nd poll (frame 123); the
  // scene sees it in that frame's update, asks to leave in the next and the
  // pop is applied the frame after.
  EXPECT_EQ(frames, 125) << "leaves as soon as the write is reported";
  EXPECT_TRUE(StoredFileIsFreshSave());
}

TEST_F(AutoLoadSaveTest, DiskFullShowsTheSpaceNeededAndTheNextSaveWritesAgain) {
  gs::SetStorageFault(gs::StorageFault::kWrite);
  gs::SetStorageFreeSpaceOverride(1000);
  RequestAutoSave();
  int frames = 0;
  kxSceneAutoSave* save = nullptr;
  while (frames < 1000) {
    Frame();
    ++frames;
    save = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
    if (save == nullptr || save->GetFailedWindow() != nullptr) break;
  }
  ASSERT_NE(save, nullptr);
  ASSERT_NE(save->GetFailedWindow(), nullptr);
  EXPECT_GE(frames, 122) << "not before the two-second minimum";
  EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 0);
  kxUiSelectWindowApp* window = save->GetFailedWindow();
  EXPECT_STREQ(window->messageText.c_str(), "Needs 2259 KB");
  while (window->GetCurrentPhase() != kxUiTransition::kOpened && frames < 1000) {
    Frame(kDecide);  // presses while it opens do nothing
    ++frames;
  }
  EXPECT_TRUE(soundLog_.played.empty());
  EXPECT_TRUE(SaveTestRootScene::Returned().empty());
  Frame(kDecide);
  EXPECT_EQ(soundLog_.played, std::vector<int32_t>{kxSceneAutoSave::kConfirmSound});
  for (int i = 0; i < 1000 && SaveTestRootScene::Returned().empty(); ++i) Frame();
  EXPECT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoSave::kReturnValue});
  EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 0);
  EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName));
  EXPECT_TRUE(IsSaveDataChanged()) << "not marked as saved";
}

TEST_F(AutoLoadSaveTest, AfterAFailedWriteTheNextAutomaticSaveWrites) {
  struct Row {
    const char* name;
    gs::StorageFault fault;
    uint64_t freeSpace;
    int32_t result;
  };
  const Row rows[] = {
      {"disk full", gs::StorageFault::kWrite, 1000, kxSaveManager::kResultDiskFull},
      {"rename refused", gs::StorageFault::kRename, UINT64_MAX, kxSaveManager::kResultWriteFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    record_.Reset();
    gs::StorageDelete(kxSaveUtil::kFileName);
    gs::SetStorageFault(row.fault);
    gs::SetStorageFreeSpaceOverride(row.freeSpace);
    SaveTestRootScene::Returned().clear();
    RequestAutoSave();
    for (int i = 0; i < 2000 && SaveTestRootScene::Returned().empty(); ++i) {
      auto* save = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
      const bool confirm = save != nullptr && save->GetFailedWindow() != nullptr &&
                           save->GetFailedWindow()->GetCurrentPhase() == kxUiTransition::kOpened;
      Frame(confirm ? kDecide : 0);
    }
    ASSERT_EQ(SaveTestRootScene::Returned().size(), 1u);
    EXPECT_EQ(util_->GetWriteResult(kxSaveUtil::kFileName), row.result);
    EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 0);
    EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName));

    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
    SaveTestRootScene::Returned().clear();
    RequestAutoSave();
    for (int i = 0; i < 2000 && SaveTestRootScene::Returned().empty(); ++i) Frame();
    EXPECT_TRUE(StoredFileIsFreshSave()) << "written on the next try";
    EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 1);
  }
}

// The automatic load starts while another request of the save is still in
// flight (a write that the start-up asked for): its read is refused at
// first, and the refusal is no missing file. The present save is read once
// the other request has finished; no "no save" warning, no fresh save over
// it.
TEST_F(AutoLoadSaveTest, ALoadAskedWhileAWriteIsInFlightReadsThePresentSave) {
  const std::vector<uint8_t> present = FileOf(SessionRecord());
  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", present));
  auto other = std::make_unique<kxSaveData>();
  other->UpdateChecksum();
  ASSERT_NE(util_->Save(1, "OTHER.S", other.get()), 0);
  ASSERT_TRUE(util_->IsRequestPending());
  RequestAutoLoad();
  const std::vector<SeenMessage> seen = RunToReturn({});
  ASSERT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoLoad::kReturnValue});
  EXPECT_EQ(seen, std::vector<SeenMessage>{});
  EXPECT_EQ(StoredFile(), present);
  EXPECT_EQ(GetSaveData()->options.bgmVolume, 3);
  EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 1);
}

// A save that was loaded and then cannot be written (a folder that has
// become read-only): the first automatic save that fails tells the player
// once that this session's progress will be lost; the later ones fail in
// silence, and the file keeps the session it had.
TEST_F(AutoLoadSaveTest, AWriteThatFailsTellsOnceThatTheSessionCannotBeSaved) {
  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", FileOf(SessionRecord())));
  RequestAutoLoad();
  EXPECT_TRUE(RunToReturn({}).empty());
  const std::vector<uint8_t> loaded = StoredFile();
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    gs::SetStorageFault(gs::StorageFault::kRename);  // a fault lasts one write
    GetSaveData()->options.bgmVolume = 5 + save;
    SaveTestRootScene::Returned().clear();
    RequestAutoSave();
    std::vector<std::string> shown;
    for (int i = 0; i < 2000 && SaveTestRootScene::Returned().empty(); ++i) {
      auto* scene = SceneOnStack<kxSceneAutoSave>(kxSceneAutoSave::kSceneId);
      kxUiSelectWindowApp* window = scene != nullptr ? scene->GetFailedWindow() : nullptr;
      if (window != nullptr && (shown.empty() || shown.back() != window->messageText.c_str()))
        shown.push_back(window->messageText.c_str());
      Frame(window != nullptr && window->GetCurrentPhase() == kxUiTransition::kOpened ? kDecide : 0);
    }
    ASSERT_EQ(SaveTestRootScene::Returned().size(), 1u);
    EXPECT_EQ(shown, save == 0 ? std::vector<std::string>{Shown("MSG_SaveCannotWrite")} : std::vector<std::string>{});
    EXPECT_EQ(StoredFile(), loaded);
  }
}

// The title asks for the load again while no save is ready: a first save
// that cannot be written would be asked for at every title, so the game goes
// on with the fresh record and without saving.
TEST_F(AutoLoadSaveTest, AFirstSaveThatFailsGoesOnWithoutSavingAndWithoutTheFinishMessage) {
  gs::SetStorageFault(gs::StorageFault::kRename);
  RequestAutoLoad();
  const std::vector<SeenMessage> seen = RunToReturn({});
  ASSERT_EQ(SaveTestRootScene::Returned(), std::vector<int32_t>{kxSceneAutoLoad::kReturnValue});
  EXPECT_EQ(seen, (std::vector<SeenMessage>{
                      {Shown("MSG_SaveWarn"), 0}, {Shown("MSG_SaveNow"), 0}, {Shown("MSG_SaveCannotWrite"), 0}}));
  EXPECT_EQ(kxSaveUtil::IsSaveDataReady(), 1);
  EXPECT_EQ(kxSaveUtil::GetInstance()->GetSaveEnabled(), 0u);
  EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName));
  EXPECT_TRUE(iconHiddenAtReturn_);
  // Later automatic saves write nothing and ask nothing, even once the
  // folder could be written.
  SaveTestRootScene::Returned().clear();
  GetSaveData()->SetEulaAgreed();
  RequestAutoSave();
  for (int i = 0; i < 600 && SaveTestRootScene::Returned().empty(); ++i) Frame();
  EXPECT_FALSE(SaveTestRootScene::Returned().empty());
  EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName));
  kxSaveUtil::GetInstance()->SetSaveEnabled(1);
}

TEST_F(AutoLoadSaveTest, MessageBoxWithoutAWindowAndItsLayouts) {
  kxSaveMessage box;
  EXPECT_EQ(box.GetChoice(), kxSaveMessage::kNo);
  EXPECT_TRUE(box.IsOpen());
  EXPECT_TRUE(box.IsClosed());
  EXPECT_EQ(box.GetKeyHelp(), nullptr);
  box.Close();

  struct Row {
    const char* name;
    void (kxSaveMessage::*show)();
    const char* text;
    int32_t rows;
    bool keyHelp;
    int32_t steps;
    int32_t startChoice;  // of a yes / no question
  };
  // The damaged save's question starts on "yes", which leads on; the newer
  // save's start on "no", which keeps the file.
  const Row rows[] = {
      {"saving", &kxSaveMessage::ShowSaveNow, "MSG_SaveNow", 0, false, 10, 0},
      {"saved", &kxSaveMessage::ShowSaveFinish, "MSG_SaveFinish", 0, false, 10, 0},
      {"warning", &kxSaveMessage::ShowSaveWarn, "MSG_SaveWarn", 0, true, 30, 0},
      {"damaged", &kxSaveMessage::ShowBrokenError, "MSG_SaveDataBrokenError", 2, true, 30, kxSaveMessage::kYes},
      {"newer", &kxSaveMessage::ShowVersionError, "MSG_SaveDataVersionError", 2, true, 30, kxSaveMessage::kNo},
      {"newer again", &kxSaveMessage::ShowVersionError2, "MSG_SaveDataVersionError_002", 2, true, 30,
       kxSaveMessage::kNo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (box.*row.show)();
    kxUiSelectWindowApp* window = box.GetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetFrame(), nullptr) << "the small window frame";
    EXPECT_EQ(std::string(window->messageText.c_str()), Shown(row.text));
    EXPECT_EQ(window->GetList()->GetPlainRowCount(), row.rows);
    EXPECT_EQ(box.GetKeyHelp() != nullptr, row.keyHelp);
    EXPECT_EQ(window->GetSteps(), row.steps);
    EXPECT_EQ(window->GetPhase(), kxUiTransition::kOpening);
    EXPECT_FALSE(box.IsClosed());
    if (row.rows == 2) {
      EXPECT_EQ(box.GetChoice(), row.startChoice);
      EXPECT_EQ(window->GetList()->flags & kxUiSelectListApp::kCancel, 0u) << "no way out but an answer";
    }
  }
  const std::string yes002 = Shown("MSG_Yes_002");
  box.ShowVersionError();
  ASSERT_NE(box.GetWindow()->GetList()->GetRow(0), nullptr);
  EXPECT_EQ(std::string(box.GetWindow()->GetList()->GetRow(0)->text), yes002);
}

}  // namespace
