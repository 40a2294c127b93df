// The option setting pages run through the frame tasks over the generated
// common and option files, a save record, a sound system that logs the
// previews and volumes, and (for the graphics page) a temporary config.ini,
// a fake desktop, fake display modes and a fake clock: the return-to-default
// question, the background part, the agreement row, the battle page's
// previews and stored offsets, the display page's rows, the sound page, and
// the graphics page's mode lists, relisting, writes and 10-second revert.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "owntexts.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "gamedatafolder.h"
#include "device/rxdisplaymodelist.h"
#include "gpu/gpu.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "mode/agreement/kxuiagreement.h"
#include "mode/option/kxuioptionsettingbattle.h"
#include "mode/option/kxuioptionsettingdisplay.h"
#include "mode/option/kxuioptionsettinggraphics.h"
#include "mode/option/kxuioptionsettingsound.h"
#include "optionpagebuilder.h"
#include "os/inifile.h"
#include "os/os.h"
#include "saverecord.h"
#include "app/kxcebankmanager.h"
#include "sys/kxconfigini.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxagreementtable.h"
#include "system/ui/kxuiclassfactories.h"
#include "testtempdir.h"
#include "titlebuilder.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kLeft = 0x80, kRight = 0x20, kStart = 0x8;

// Logs the previews (68, 88), the stopped slots and the volumes set, in
// tenths.
class OptionPageSound : public testsupport::UiSoundRecorder {
 public:
  int32_t Play(int32_t soundId, int32_t tag) override {
    UiSoundRecorder::Play(soundId, tag);
    if (soundId != 68 && soundId != 88) return -1;
    const int32_t slot = nextSlot++;
    log.push_back("play " + std::to_string(soundId) + " @" + std::to_string(slot));
    return slot;
  }
  void StopSlot(int32_t slot) override { log.push_back("stop @" + std::to_string(slot)); }
  void SetBgmVolume(float v) override { Volume("bgm", v); }
  void SetSeVolume(float v) override { Volume("se", v); }
  void SetVoiceVolume(float v) override { Volume("voice", v); }
  void Volume(const char* name, float v) {
    log.push_back(std::string(name) + " " + std::to_string(static_cast<int>(std::lround(v * 10.0f))));
  }
  int32_t nextSlot = 10;
  std::vector<std::string> log;
};

class OptionPageTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    const testsupport::GameDataFile option = testsupport::BuildOptionUiFile();
    ASSERT_TRUE(sys_.Write(option.path, option.bytes));
    resources_.RequestLoad(option.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(option.path.c_str()), 2u);
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::OptionPageText& t : testsupport::OptionPageTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    optionPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageOption"), "messageOption", -1, optionPayload_.data(),
                              static_cast<uint32_t>(optionPayload_.size()));
    kxSndSys::SetInstance(&sound_);
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(11);
    // Stored values unlike every default.
    for (const auto& [offset, value] : std::vector<std::pair<int32_t, int32_t>>{
             {1040, 7}, {1044, 6}, {1048, 5}, {2084, 1}, {2088, 1}, {2092, 1}, {2096, 1}})
      save_.Put(offset, value);
    save_->SetDataAnalysisConsent(1);
  }
  void TearDown() override {
    DeletePage();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.ceBank = nullptr;
    testsupport::RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }

  void DeletePage() {
    if (page_ != nullptr) kxDelete(page_);
    page_ = nullptr;
  }
  // One frame of the tasks with these buttons newly pressed.
  void Frame(uint32_t buttons = 0) {
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
    Press(0);
  }
  template <class Done>
  bool RunUntil(Done done, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool Opened(const kxUiSelectWindowApp* window) {
    return window != nullptr && window->GetPhase() == kxUiTransition::kOpened &&
           window->GetCurrentPhase() == kxUiTransition::kOpened;
  }
  static bool Closed(const kxUiSelectWindowApp* window) {
    return window != nullptr && window->GetPhase() == kxUiTransition::kClosed;
  }
  // Sets up and opens the page, then runs until its list is open.
  template <class Page>
  Page* Open(Page* page) {
    page_ = page;
    page->Reset();
    page->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    EXPECT_TRUE(RunUntil([&] { return Opened(page->GetItemWindow()); }));
    return page;
  }
  kxUiOptionSettingBattle* OpenBattle(int32_t fromPause) {
    kxUiOptionSettingBattle* page = kxNew<kxUiOptionSettingBattle>();
    page->SetFromPause(fromPause);
    return Open(page);
  }
  // Opens the page in each language folder over that folder's generated
  // message table and fails on a title, label, help line or choice shown as
  // the English folder shows it (but for the words a language writes as
  // English does, and a size or a sample count, "1280 x 720", "4x MSAA",
  // that reads the same in every language).
  void ExpectEveryLanguageOwnTexts(const std::function<kxUiOptionSetting*()>& open) {
    const std::vector<testsupport::LanguageFolder>& cases = testsupport::OtherLanguageFolders();
    const std::vector<std::pair<std::string, std::string>> same = {
        {"spa", "Tutorial"}, {"ita", "Tutorial"}, {"spa", "Antialiasing"}, {"ita", "Antialiasing"}};
    std::vector<uint8_t> table;
    auto shown = [&](const char* folder, int32_t language) {
      system_->SelectLanguage(language);
      messages_.RemoveTable("messageOption");
      table = testsupport::BuildMessagePayload(
          testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
      messages_.AddTablePayload(NameCrc32String("messageOption"), "messageOption", -1, table.data(),
                                static_cast<uint32_t>(table.size()));
      std::vector<std::string> texts;
      auto add = [&](const char* text) { texts.push_back(text != nullptr ? text : ""); };
      kxUiOptionSetting* page = open();
      add(page->GetItemWindow()->GetTitle().c_str());
      const kxUiSelectListApp* list = page->GetItemList();
      for (int32_t i = 0; i < list->GetItemRowCount(); ++i) {
        add(list->GetItem(i)->label);
        add(list->GetItem(i)->description);
        for (const kxUiSelectListApp::Value& value : list->GetItem(i)->values) add(value.text);
      }
      DeletePage();
      return texts;
    };
    const std::vector<std::string> english = shown("eng", kxGame::kEnglish);
    ASSERT_GT(english.size(), 5u);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.folder);
      testsupport::ExpectOwnTexts(c.folder, shown(c.folder, c.language), english, same, [](const std::string& e) {
        return !testsupport::HasLetter(e) || testsupport::HasDigit(e);
      });
    }
    system_->SelectLanguage(kxGame::kEnglish);
  }
  int32_t Cursor(int32_t row) const { return page_->GetItemList()->GetValueIndex(row); }
  int32_t Word(int32_t imageOffset) const {
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(GetSaveData()) + imageOffset, sizeof v);
    return v;
  }
  // Answers the confirm window's question once it stands open.
  void AnswerConfirm(bool yes) {
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetConfirmWindow()); }));
    if (!yes) Frame(kDown);
    Frame(kDecide);
  }
  void Clear() {
    sound_.log.clear();
    sound_.nextSlot = 10;
  }
  bool Logged(const std::string& line) const {
    return std::find(sound_.log.begin(), sound_.log.end(), line) != sound_.log.end();
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  OptionPageSound sound_;
  std::vector<uint8_t> optionPayload_;
  kxUiOptionSetting* page_ = nullptr;
};

// ---- the common base (through the battle page)

TEST_F(OptionPageTest, DefaultKeyAsksOnceTheListClosedAndOnlyYesLoadsTheDefaults) {
  kxUiOptionSettingBattle* page = OpenBattle(0);
  ASSERT_EQ(page->GetItemIds().size(), 7u);
  Frame(kLeft);
  Frame();
  ASSERT_EQ(Cursor(0), 6);

  Frame(kStart);
  EXPECT_EQ(page->GetOptionState(), kxUiOptionSetting::kLeaveForDefault);
  int closingFrames = 0;
  while (!Closed(page->GetItemWindow()) && closingFrames < 60) {
    EXPECT_FALSE(Opened(page->GetConfirmWindow())) << "no question while the list closes";
    EXPECT_NE(page->GetConfirmWindow()->GetPhase(), kxUiTransition::kOpening);
    Frame();
    ++closingFrames;
  }
  ASSERT_GT(closingFrames, 0);
  AnswerConfirm(false);
  ASSERT_TRUE(
      RunUntil([&] { return page->GetOptionState() == kxUiOptionSetting::kBrowse && Opened(page->GetItemWindow()); }));
  const int32_t kept[7] = {6, 6, 5, 1, 1, 1, 0};
  for (int32_t row = 0; row < 7; ++row) EXPECT_EQ(Cursor(row), kept[row]) << "no keeps row " << row;

  Clear();
  Frame(kStart);
  AnswerConfirm(true);
  ASSERT_TRUE(RunUntil([&] { return page->GetOptionState() == kxUiOptionSetting::kBrowse; }));
  const int32_t defaults[7] = {10, 10, 10, 0, 0, 0, 0};
  for (int32_t row = 0; row < 7; ++row) EXPECT_EQ(Cursor(row), defaults[row]) << "yes sets row " << row;
  EXPECT_EQ(page->GetItemList()->GetSelectedValueId(6), 1) << "the agreement row keeps the stored consent";
  Frame();
  for (const char* line : {"bgm 10", "se 10", "voice 10"}) EXPECT_TRUE(Logged(line)) << line;

  ASSERT_TRUE(RunUntil([&] { return Opened(page->GetItemWindow()); }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
  EXPECT_FALSE(page->IsAccepted());
  const int32_t stored[][2] = {{1040, 7}, {1044, 6}, {1048, 5}, {2084, 1}, {2092, 1}, {2096, 1}};
  for (const auto& s : stored) EXPECT_EQ(Word(s[0]), s[1]) << "back after yes stores nothing at " << s[0];
  Clear();
  DeletePage();
  EXPECT_EQ(sound_.log, (std::vector<std::string>{"bgm 7", "se 6", "voice 5"})) << "the stored volumes come back";
}

TEST_F(OptionPageTest, DefaultKeyDoesNothingOnceDecidedOrOutsideBrowsing) {
  {
    SCOPED_TRACE("after a decision");
    kxUiOptionSettingBattle* page = OpenBattle(0);
    Frame(kDecide);
    Frame();
    EXPECT_FALSE(page->IsInteractive());
    Frame(kStart);
    EXPECT_NE(page->GetOptionState(), kxUiOptionSetting::kLeaveForDefault);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
    EXPECT_TRUE(Closed(page->GetConfirmWindow()));
    DeletePage();
  }
  {
    SCOPED_TRACE("while the question is shown");
    kxUiOptionSettingBattle* page = OpenBattle(0);
    Frame(kStart);
    ASSERT_TRUE(RunUntil([&] { return Opened(page->GetConfirmWindow()); }));
    Frame(kStart);
    Frame();
    EXPECT_EQ(page->GetOptionState(), kxUiOptionSetting::kConfirmDefault);
    EXPECT_TRUE(Opened(page->GetConfirmWindow())) << "the question is not asked again";
  }
}

TEST_F(OptionPageTest, BackgroundPartOnlyInTheOptionScenesMode) {
  struct Case {
    int32_t mode;
    bool background;
  };
  for (const Case& c : {Case{11, true}, Case{1, false}, Case{3, false}}) {
    SCOPED_TRACE(c.mode);
    duel_.GetDuelParam().SetMode(c.mode);
    kxUiOptionSettingDisplay* page = Open(kxNew<kxUiOptionSettingDisplay>());
    EXPECT_EQ(page->GetBackground() != nullptr, c.background);
    EXPECT_EQ(page->GetPartCount(), c.background ? 1 : 0);
    DeletePage();
  }
}

// The agreement row over the generated documents: the stored consent is
// preselected (the screen's own default is "agree"), the answer is stored
// and reported though no other row changed, and the page closes accepted.
TEST_F(OptionPageTest, AgreementRowShowsTheStoredConsentAndStoresTheAnswer) {
  // Token paths as the loader asks for them (no path tokens are replaced).
  for (const testsupport::GameDataFile& file : testsupport::BuildTitleFiles({"1qel"})) {
    std::string path = file.path;
    if (path.find("/jpn/") != std::string::npos || path.find("/fre/") != std::string::npos) continue;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"/eng/", "/LANG/"}, {"/WIN64/", "/PLAT/"}, {"/HIGH_SPEC/", "/_SPEC/"}}) {
      const size_t at = path.find(from);
      if (at != std::string::npos) path.replace(at, from.size(), to);
    }
    ASSERT_TRUE(sys_.Write(path, file.bytes)) << path;
  }
  kxRegisterUiClassFactories();
  BuildUiFactoryMap();
  kxCEBankManager telemetry;
  kxGame::Get().owned.ceBank = &telemetry;
  for (int32_t consent : {0, 1}) {
    SCOPED_TRACE(consent);
    save_->SetDataAnalysisConsent(static_cast<uint32_t>(consent));
    kxUiOptionSettingBattle* page = OpenBattle(0);
    for (int i = 0; i < 6; ++i) Frame(kDown);
    ASSERT_EQ(page->GetItemList()->cursor, kxUiOptionSettingBattle::kAgreement);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return page->GetOptionState() == kxUiOptionSetting::kAgreementLoad; }));
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    ASSERT_TRUE(RunUntil([&] { return page->GetOptionState() == kxUiOptionSetting::kAgreementShow; }, 600));
    kxUiAgreementBase* agreement = page->GetAgreement();
    ASSERT_NE(agreement, nullptr);
    ASSERT_TRUE(RunUntil([&] { return agreement->GetState() == kxUiAgreementBase::kMain; }));
    Frame();
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Opened(agreement->GetSelectWindow()); }));
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }, 600));
    EXPECT_EQ(save_->GetDataAnalysisConsent() ? 1 : 0, consent) << "the preselected answer is the stored one";
    EXPECT_EQ(telemetry.IsAgreementPending(), 1) << "reported to the telemetry manager";
    EXPECT_TRUE(page->IsAccepted());
    EXPECT_EQ(Word(1040), 7) << "the unchanged rows are stored as they were";
    DeletePage();
  }
  ReleaseUiFactoryMap();
}

// ---- battle page

TEST_F(OptionPageTest, BattleVolumeChangesPreviewAndTheVoiceSampleNeverOverlaps) {
  OpenBattle(0);
  Clear();
  Frame(kLeft);
  Frame();
  EXPECT_EQ(sound_.log, (std::vector<std::string>{"bgm 6", "play 68 @10"}));
  Frame(kDown);
  Frame(kDown);
  Clear();
  Frame(kLeft);
  Frame();
  Frame(kRight);
  Frame();
  EXPECT_EQ(sound_.log, (std::vector<std::string>{"voice 4", "play 88 @10", "play 68 @11", "voice 5", "stop @10",
                                                  "play 88 @12", "play 68 @13"}));
}

TEST_F(OptionPageTest, BattleDecisionStoresTheRowsAndThePauseListLeavesTheRestAlone) {
  struct Case {
    const char* name;
    int32_t fromPause;
    size_t rows;
    int32_t mainMode;  // 2,096 afterwards
  };
  for (const Case& c : {Case{"option menu", 0, 7, 0}, Case{"pause", 1, 5, 1}}) {
    SCOPED_TRACE(c.name);
    for (const auto& [offset, value] :
         std::vector<std::pair<int32_t, int32_t>>{{1040, 7}, {1044, 6}, {1048, 5}, {2084, 1}, {2092, 1}, {2096, 1}})
      save_.Put(offset, value);
    kxUiOptionSettingBattle* page = OpenBattle(c.fromPause);
    EXPECT_EQ(page->GetItemIds().size(), c.rows);
    EXPECT_EQ(page->GetItemList()->GetItemRowCount(), static_cast<int32_t>(c.rows));
    // Every listed row one step to the left: volumes down, switches on.
    for (size_t row = 0; row < c.rows && row < 6; ++row) {
      Frame(kLeft);
      Frame(kDown);
    }
    while (page->GetItemList()->cursor != 0) Frame(kUp);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
    EXPECT_TRUE(page->IsAccepted());
    const int32_t expected[][2] = {{1040, 6}, {1044, 5}, {1048, 4}, {2084, 0}, {2092, 0}, {2096, c.mainMode}};
    for (const auto& e : expected) EXPECT_EQ(Word(e[0]), e[1]) << "offset " << e[0];
    Clear();
    DeletePage();
    EXPECT_TRUE(sound_.log.empty()) << "a decided page keeps the volumes heard";
  }
}

// ---- display page

// Each language folder's option pages show that folder's own texts from
// the generated message table: each page's title, each row's label, help
// line and choices. A page that showed English in another language fails.
TEST_F(OptionPageTest, EveryLanguageShowsEachPagesOwnTexts) {
  const struct {
    const char* name;
    std::function<kxUiOptionSetting*()> open;
  } pages[] = {
      {"battle", [&] { return OpenBattle(1); }},
      {"display", [&] { return Open(kxNew<kxUiOptionSettingDisplay>()); }},
      {"sound", [&] { return Open(kxNew<kxUiOptionSettingSound>()); }},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    ExpectEveryLanguageOwnTexts(page.open);
  }
}

TEST_F(OptionPageTest, DisplayPageRowsAndStores) {
  struct Case {
    const char* name;
    int32_t mode;
    uint32_t leave;
    size_t rows;
    int32_t subtitle, tutorial, battle, mainMode;  // 2,084, 2,088, 2,092, 2,096 afterwards
  };
  const Case cases[] = {
      {"option scenes, decided", 11, kDecide, 4, 0, 0, 0, 0},
      {"elsewhere, decided", 1, kDecide, 2, 0, 1, 0, 1},
      {"option scenes, back", 11, kCancel, 4, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t offset : {2084, 2088, 2092, 2096}) save_.Put(offset, 1);
    duel_.GetDuelParam().SetMode(c.mode);
    kxUiOptionSettingDisplay* page = Open(kxNew<kxUiOptionSettingDisplay>());
    EXPECT_EQ(page->GetItemList()->GetItemRowCount(), static_cast<int32_t>(c.rows));
    for (size_t row = 0; row < c.rows; ++row) {
      Frame(kLeft);
      Frame(kDown);
    }
    while (page->GetItemList()->cursor != 0) Frame(kUp);
    Frame(c.leave);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
    EXPECT_EQ(Word(2084), c.subtitle);
    EXPECT_EQ(Word(2088), c.tutorial);
    EXPECT_EQ(Word(2092), c.battle);
    EXPECT_EQ(Word(2096), c.mainMode);
    DeletePage();
  }
}

// ---- sound page

TEST_F(OptionPageTest, SoundPagePreviewsOneSampleAtATimeAndStoresOnlyOnADecision) {
  struct Case {
    const char* name;
    uint32_t leave;
    int32_t voice;  // section offset 1,044 (image 1,048) afterwards
    std::vector<std::string> afterDelete;
  };
  const Case cases[] = {
      {"decided", kDecide, 2, {}},
      {"back", kCancel, 5, {"bgm 7", "se 6", "voice 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Put(1048, 5);
    kxUiOptionSettingSound* page = Open(kxNew<kxUiOptionSettingSound>());
    Frame(kDown);
    Frame(kDown);
    Clear();
    // Three presses in a row, a frame apart.
    for (int i = 0; i < 3; ++i) Frame(kLeft);
    Frame();
    EXPECT_EQ(sound_.log,
              (std::vector<std::string>{"voice 4", "play 88 @10", "play 68 @11", "voice 3", "stop @10", "play 88 @12",
                                        "play 68 @13", "voice 2", "stop @12", "play 88 @14", "play 68 @15"}));
    Frame(c.leave);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
    EXPECT_EQ(Word(1040), 7);
    EXPECT_EQ(Word(1044), 6);
    EXPECT_EQ(Word(1048), c.voice);
    Clear();
    DeletePage();
    EXPECT_EQ(sound_.log, c.afterDelete);
  }
}

// ---- graphics page

// A temporary current directory for config.ini, a 1920 x 1080 desktop (or
// another), display modes read from the null device and a fake clock.
class GraphicsPageTest : public OptionPageTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OptionPageTest::SetUp());
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    ResetConfigIniPath();
    savedSource_ = GetDesktopSizeSource();
    savedSetting_ = GetScreenSetting();
    Desktop(1920, 1080);
    gpu::DeviceDesc desc;
    desc.backend = gpu::Backend::Null;
    device_ = gpu::Device::create(desc);
    ASSERT_NE(device_, nullptr);
    ASSERT_NE(device_->null(), nullptr);
    Modes({{1280, 720, 60, 1}, {1600, 900, 60, 1}, {1920, 1080, 60, 1}});
    rxDisplayModeList::SetCurrent(&modes_);
  }
  void TearDown() override {
    DeletePage();
    rxDisplayModeList::SetCurrent(nullptr);
    device_.reset();
    GetScreenSetting() = savedSetting_;
    SetDesktopSizeSource(savedSource_);
    ResetDesktopSizeCache();
    EXPECT_EQ(chdir(cwd_), 0);
    ResetConfigIniPath();
    OptionPageTest::TearDown();
  }
  static int32_t& DesktopW() {
    static int32_t w = 0;
    return w;
  }
  static int32_t& DesktopH() {
    static int32_t h = 0;
    return h;
  }
  // The desktop size, read as the screen settings are read (the settings
  // then take the test's values).
  void Desktop(int32_t w, int32_t h) {
    DesktopW() = w;
    DesktopH() = h;
    SetDesktopSizeSource([](int32_t* width, int32_t* height) {
      *width = DesktopW();
      *height = DesktopH();
    });
    ResetDesktopSizeCache();
    ReadScreenSetting((dir_ / "none.ini").c_str());
    kxScreenSetting& s = GetScreenSetting();
    s.width = 1600;
    s.height = 900;
    s.windowed = 2;
    s.vsync = 1;
    s.textureQuality = 1;
    s.shadowQuality = 0;
    s.motionBlur = 0;
    s.msaa = 4;
  }
  void Modes(std::vector<gpu::DisplayMode> modes) {
    device_->null()->setDisplayModes(std::move(modes), 60);
    modes_.Read(*device_);
  }
  kxUiOptionSettingGraphics* OpenGraphics() { return Open(kxNew<kxUiOptionSettingGraphics>()); }
  std::string Ini() const { return dir_.ReadFile("config.ini"); }
  // The keys of config.ini in the order they stand.
  std::vector<std::string> IniKeys() const {
    std::vector<std::string> keys;
    const std::string text = Ini();
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      const size_t eq = line.find('=');
      if (eq != std::string::npos) keys.push_back(line.substr(0, eq));
      at = end + 1;
    }
    return keys;
  }
  // A key's value, "" when the file lacks it.
  std::string IniValue(const std::string& key) const {
    const int32_t v = os::GetPrivateProfileInt("screenSetting", key.c_str(), -1, (dir_ / "config.ini").c_str());
    return v >= 0 ? std::to_string(v) : "";
  }
  // Moves row 0's cursor to the entry of that size.
  void ChooseSize(kxUiOptionSettingGraphics* page, int32_t w, int32_t h) {
    while (page->GetItemList()->cursor != 0) Frame(kUp);
    for (int i = 0; i < 40; ++i) {
      const auto& e = page->GetEntries()[static_cast<size_t>(Cursor(0))];
      if (e.width == w && e.height == h) return;
      Frame(kRight);
    }
    ADD_FAILURE() << "no entry " << w << " x " << h;
  }

  testsupport::TestTempDir dir_;
  char cwd_[4096] = {};
  DesktopSizeSource savedSource_ = nullptr;
  kxScreenSetting savedSetting_{};
  std::unique_ptr<gpu::Device> device_;
  rxDisplayModeList modes_;
};

TEST_F(GraphicsPageTest, EveryLanguageShowsItsOwnTexts) {
  ExpectEveryLanguageOwnTexts([&] { return OpenGraphics(); });
}

TEST_F(GraphicsPageTest, ModeListsKeepOneEntryPerSizeOfTheDesktopsAspectAndAtMostThirty) {
  struct Case {
    const char* name;
    int32_t desktopW, desktopH;
    bool windowSizes;
    std::vector<gpu::DisplayMode> modes;
    std::vector<std::pair<int32_t, int32_t>> expected;  // all, or the first and last when size is given
    size_t size;
  };
  std::vector<gpu::DisplayMode> forty;
  for (uint32_t i = 0; i < 40; ++i) forty.push_back({640 + 16 * i, 360 + 9 * i, 60, 1});
  const Case cases[] = {
      {"59.94 and 60 Hz of one size",
       1920,
       1080,
       false,
       {{1920, 1080, 60000, 1001}, {1920, 1080, 60, 1}},
       {{1920, 1080}},
       1},
      {"4:3 on 16:9, narrow, denominator 0, 50 Hz",
       1920,
       1080,
       false,
       {{1024, 768, 60, 1}, {320, 180, 60, 1}, {1280, 720, 60, 0}, {1600, 900, 50, 1}, {1280, 720, 60, 1}},
       {{1280, 720}},
       1},
      {"sorted by width, then height",
       1920,
       1080,
       false,
       {{1920, 1080, 60, 1}, {1280, 720, 60, 1}},
       {{1280, 720}, {1920, 1080}},
       2},
      {"forty passing modes",
       1920,
       1080,
       false,
       forty,
       {{640 + 16 * 10, 360 + 9 * 10}, {640 + 16 * 39, 360 + 9 * 39}},
       30},
      {"nothing passes: the desktop", 1920, 1080, false, {{1024, 768, 60, 1}}, {{1920, 1080}}, 1},
      {"window sizes within the desktop", 1280, 800, true, {}, {{640, 360}, {1280, 720}}, 5},
      {"a 600 x 300 desktop, display modes", 600, 300, false, {{600, 300, 60, 1}}, {{600, 300}}, 1},
      {"a 600 x 300 desktop, window sizes", 600, 300, true, {}, {{600, 300}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modes(c.modes);
    zokxVector<kxUiOptionSettingGraphics::DisplayModeEntry> entries;
    kxUiOptionSettingGraphics::BuildEntries(&entries, c.windowSizes, c.desktopW, c.desktopH, modes_);
    ASSERT_EQ(entries.size(), c.size);
    if (c.expected.size() == c.size) {
      for (size_t i = 0; i < c.size; ++i) {
        EXPECT_EQ(entries[i].width, c.expected[i].first) << i;
        EXPECT_EQ(entries[i].height, c.expected[i].second) << i;
      }
    } else {
      EXPECT_EQ(entries.front().width, c.expected.front().first);
      EXPECT_EQ(entries.back().width, c.expected.back().first);
    }
  }
  zokxVector<kxUiOptionSettingGraphics::DisplayModeEntry> one;
  Modes({{1280, 720, 60, 1}});
  kxUiOptionSettingGraphics::BuildEntries(&one, false, 1920, 1080, modes_);
  EXPECT_STREQ(one[0].label, "1280 x  720");

  // The page itself on the 600 x 300 desktop: row 0 offers that size in
  // both window modes, and a decision writes it.
  Desktop(600, 300);
  Modes({});
  GetScreenSetting().windowed = 1;
  kxUiOptionSettingGraphics* page = OpenGraphics();
  ASSERT_EQ(page->GetItemList()->GetValueCount(0), 1);
  Frame(kDown);
  Frame(kRight);
  Frame();
  ASSERT_FALSE(page->IsListingWindowSizes());
  ASSERT_EQ(page->GetItemList()->GetValueCount(0), 1);
  EXPECT_EQ(page->GetEntries()[0].width, 600);
}

TEST_F(GraphicsPageTest, WindowModeRelistsKeepsTheNearestSizeAndRestoresTheChosenIndex) {
  // 1680 x 945 is no window size.
  Modes({{1280, 720, 60, 1}, {1680, 945, 60, 1}, {1920, 1080, 60, 1}});
  kxUiOptionSettingGraphics* page = OpenGraphics();
  const auto size = [&] {
    const auto& e = page->GetEntries()[static_cast<size_t>(Cursor(0))];
    return std::make_pair(e.width, e.height);
  };
  ASSERT_FALSE(page->IsListingWindowSizes());
  EXPECT_EQ(size(), std::make_pair(1680, 945)) << "the closest to the stored 1600 x 900";
  Frame(kDown);
  Frame(kLeft);  // borderless -> window
  Frame();
  ASSERT_TRUE(page->IsListingWindowSizes());
  EXPECT_EQ(page->GetEntries().size(), 10u) << "the window sizes within 1920 x 1080";
  EXPECT_EQ(size(), std::make_pair(1440, 1080)) << "the nearest size by area";
  Frame(kUp);
  Frame(kLeft);
  Frame(kLeft);  // 1440 x 810
  Frame(kDown);
  Frame(kRight);  // window -> borderless
  Frame();
  ASSERT_FALSE(page->IsListingWindowSizes());
  EXPECT_EQ(size(), std::make_pair(1280, 720)) << "the nearest to 1440 x 810";
  Frame(kLeft);  // borderless -> window
  Frame();
  EXPECT_EQ(size(), std::make_pair(1440, 810)) << "the index chosen before in the window sizes, not the nearest";
  Frame(kRight);
  Frame();
  EXPECT_EQ(size(), std::make_pair(1280, 720)) << "and the one the display modes had";
}

TEST_F(GraphicsPageTest, OnlyChangedRowsWriteAllEightKeysInOrderWithoutAQuestion) {
  {
    SCOPED_TRACE("nothing changed");
    kxUiOptionSettingGraphics* page = OpenGraphics();
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
    EXPECT_EQ(Ini(), "") << "nothing is written";
    DeletePage();
  }
  {
    SCOPED_TRACE("vsync only");
    kxUiOptionSettingGraphics* page = OpenGraphics();
    Frame(kDown);
    Frame(kDown);
    Frame(kLeft);  // vsync on -> off
    Frame(kDecide);
    Frame();
    EXPECT_EQ(page->GetAttentionState(), kxUiOptionSettingGraphics::kDone) << "no question";
    EXPECT_FALSE(Opened(page->GetAttentionWindow()));
    EXPECT_EQ(IniKeys(), (std::vector<std::string>{"msaa", "shadowQuality", "textureQuality", "motionBlur", "windowed",
                                                   "vsync", "width", "height"}));
    EXPECT_EQ(IniValue("vsync"), "0");
    EXPECT_EQ(IniValue("width"), "1600");
    EXPECT_EQ(IniValue("msaa"), "4");
    EXPECT_EQ(GetScreenSetting().vsync, 0);
    ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
  }
}

TEST_F(GraphicsPageTest, AnUnansweredNewResolutionComesBackAfterTenSeconds) {
  os::FakeClock clock(1000000);
  kxUiOptionSettingGraphics* page = OpenGraphics();
  ChooseSize(page, 1920, 1080);
  for (int i = 0; i < 6; ++i) Frame(kDown);
  Frame(kRight);  // msaa 4 -> 8
  Frame(kDecide);
  Frame();
  ASSERT_EQ(page->GetAttentionState(), kxUiOptionSettingGraphics::kAsking);
  EXPECT_EQ(IniValue("width"), "1920") << "the new size is applied at once";
  ASSERT_TRUE(RunUntil([&] { return Opened(page->GetAttentionWindow()); }));
  clock.AdvanceMilliseconds(9900);
  Frame();
  EXPECT_EQ(page->GetAttentionState(), kxUiOptionSettingGraphics::kAsking);
  clock.AdvanceMilliseconds(200);
  Frame();
  EXPECT_EQ(page->GetAttentionState(), kxUiOptionSettingGraphics::kNoQuestion);
  EXPECT_TRUE(page->IsInteractive()) << "browsing again";
  EXPECT_EQ(page->GetItemList()->decided, kxUiSelectListApp::kNothing);
  EXPECT_EQ(IniValue("width"), "1600");
  EXPECT_EQ(IniValue("height"), "900");
  EXPECT_EQ(IniValue("windowed"), "2");
  EXPECT_EQ(IniValue("msaa"), "8") << "the other rows keep their new values";
  EXPECT_EQ(GetScreenSetting().width, 1600);
  ASSERT_TRUE(RunUntil([&] { return Closed(page->GetAttentionWindow()); }));
  EXPECT_TRUE(Opened(page->GetItemWindow()));
  EXPECT_FALSE(page->IsClosed());
}

TEST_F(GraphicsPageTest, ANewWindowModeConfirmedInTimeStaysAndClosesThePage) {
  os::FakeClock clock(1000000);
  kxUiOptionSettingGraphics* page = OpenGraphics();
  Frame(kDown);
  Frame(kLeft);  // borderless -> window
  Frame(kDecide);
  Frame();
  ASSERT_EQ(page->GetAttentionState(), kxUiOptionSettingGraphics::kAsking);
  ASSERT_TRUE(RunUntil([&] { return Opened(page->GetAttentionWindow()); }));
  clock.AdvanceMilliseconds(9000);
  Frame(kDecide);  // yes
  ASSERT_TRUE(RunUntil([&] { return page->IsClosed(); }));
  EXPECT_EQ(IniValue("windowed"), "1");
  EXPECT_EQ(IniValue("width"), "1600");
  EXPECT_EQ(GetScreenSetting().windowed, 1);
}

TEST_F(GraphicsPageTest, DefaultsAreLoadedIntoTheRowsAndWrittenOnlyOnADecision) {
  Desktop(1920, 1080);
  GetScreenSetting().windowed = 1;
  kxUiOptionSettingGraphics* page = OpenGraphics();
  ASSERT_TRUE(page->IsListingWindowSizes());
  Frame(kStart);
  AnswerConfirm(true);
  ASSERT_TRUE(RunUntil([&] { return page->GetOptionState() == kxUiOptionSetting::kBrowse; }));
  Frame();
  EXPECT_FALSE(page->IsListingWindowSizes());
  const int32_t values[7] = {-1, 2, 0, 2, 2, 1, 1};
  for (int32_t row = 1; row < 7; ++row) EXPECT_EQ(page->GetItemList()->GetSelectedValueId(row), values[row]) << row;
  const auto& size = page->GetEntries()[static_cast<size_t>(Cursor(0))];
  EXPECT_EQ(size.width, 1920);
  EXPECT_EQ(size.height, 1080);
  EXPECT_EQ(Ini(), "") << "nothing written before a decision";
  EXPECT_TRUE(page->IsAccepted());
}

}  // namespace
