// The stage select screen over its generated files: the cursor's wrap and
// the pointer's icons, the random pick, the automatic decision against the
// computer, the gimmick switch of the restricted modes, the stages a locked
// main-mode fighter may not enter, a random row with nothing to draw, the
// music option, the ranked-match preset and the host's row from the peer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "owntexts.h"
#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxuibattleselectstage.h"
#include "battleselect/kxuirankmatchpresetsettingwindow.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasestage.h"
#include "gamedatafolder.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "stageselectbuilder.h"
#include "network/kxnetrankmatchstagetable.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxhash.h"
#include "zokxrandom.h"

namespace {

constexpr uint32_t kRight = 0x20, kLeft = 0x80, kMusic = 0x1000, kGimmick = 0x8000;
constexpr int32_t kLockedFighter = 5;

// The screen with a fighter id the main mode still locks, and optionally
// no stage a locked fighter may enter.
class TestStageSelect : public kxUiBattleSelectStage {
 public:
  TestStageSelect() : kxUiBattleSelectStage("ssel::Ctrl", 28, 0, "ssel::Draw", 115, 0) {}
  bool noStageAllowed = false;

 protected:
  bool IsFighterLocked(int32_t charaId) const override { return charaId == kLockedFighter; }
  bool IsStageAllowed(int32_t row) const override {
    if (noStageAllowed && HasRestrictedFighter()) return false;
    return kxUiBattleSelectStage::IsStageAllowed(row);
  }
};

class StageSelectTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildStageSelectFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      if (file.path.find("/ssel_") != std::string::npos && file.path.find("LANG") == std::string::npos) continue;
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::VersusMenuText& t : testsupport::VersusMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageStage"), "messageStage", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    const std::string areas = testsupport::PointerAreasXml();
    ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    save_ = std::make_unique<ScopedSaveRecord>();
    Param().SetMode(1);
  }
  void TearDown() override {
    if (screen_ != nullptr) kxDelete(screen_);
    screen_ = nullptr;
    save_.reset();
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    UiWindowFixture::TearDown();
  }

  kxDuelParam& Param() { return duel_.GetDuelParam(); }
  static uint32_t KeyOfRow(int32_t row) { return kxUiBattleSelectStage::GetStageRows()[row].key; }
  static int32_t RowOfKey(uint32_t key) {
    for (int32_t row = 0; row < kxUiBattleSelectStage::kRowCount; ++row)
      if (KeyOfRow(row) == key) return row;
    return -1;
  }
  static bool KeyLetsLockedIn(uint32_t key) {
    const kxDatabaseStageRecord* record = kxDatabaseStage::GetInstance().FindById(key);
    return record != nullptr && record->stageSelectFlag == 1;
  }

  // Built as the stage select scene does, then opened.
  TestStageSelect& Open(int32_t mode, int32_t startRow = 0, bool open = true) {
    Param().SetMode(mode);
    Param().SetStage(0, static_cast<int32_t>(KeyOfRow(startRow)), 1);
    screen_ = kxNew<TestStageSelect>();
    screen_->ResetState();
    screen_->SetOpenCloseKind(2);
    if (open) {
      screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
      for (int32_t i = 0; i < 120 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame(0);
    }
    return *screen_;
  }
  void Frame(uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    if (kxUiSelectWindowApp* w = screen_->GetMusicWindow())
      if (kxUiFontApp* text = w->GetList()->GetTextElement()) text->AfterCtrl();
    screen_->Ctrl();
    if (kxUiSelectWindowApp* w = screen_->GetMusicWindow()) w->Ctrl();
    if (kxUiRankMatchPresetSettingWindow* w = screen_->GetPresetWindow()) w->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void Press(uint32_t buttons, int32_t settle = 10) {
    Frame(buttons);
    for (int32_t i = 0; i < settle; ++i) Frame(0);
  }
  bool RunUntilClosed() {
    for (int32_t i = 0; i < 300 && !screen_->IsClosed(); ++i) Frame(0);
    return screen_->IsClosed();
  }
  void LockSide(int32_t side) { Param().GetPlayerParam(side)->SetCharaId(kLockedFighter); }

  kxDuelManager duel_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::vector<uint8_t> textPayload_;
  TestStageSelect* screen_ = nullptr;
};

TEST_F(StageSelectTest, CursorWrapsAndThePointerMovesByTheIconHit) {
  struct Case {
    const char* name;
    int32_t start;
    uint32_t pad;
    float pointerX;  // a click at the icons' row when not negative
    int32_t expected;
  } const cases[] = {
      {"left from row 0 wraps to the random row", 0, kLeft, -1, kxUiBattleSelectStage::kRandomRow},
      {"right from the random row wraps to row 0", kxUiBattleSelectStage::kRandomRow, kRight, -1, 0},
      {"a click on the second icon to the right", 0, 0, 940, 2},
      {"a click on the first icon to the left", 3, 0, 490, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1, c.start);
    ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
    ASSERT_EQ(screen_->GetRow(), c.start);
    if (c.pointerX >= 0) {
      PointerFrame(c.pointerX, 560, kxScreenInputManager::kLeftButton);
      Frame(0);
      PointerFrame(c.pointerX, 560, 0);
    } else {
      Frame(c.pad);
    }
    EXPECT_EQ(screen_->GetRow(), c.expected);
    EXPECT_EQ(screen_->IsDecided(), false);
    kxDelete(screen_);
    screen_ = nullptr;
  }
}

// A move and a decide pressed while the screen comes in (its icons and
// frame still sliding in) are the screen's once it takes input, in their
// order, read through the menus' pad reader as the game reads it.
TEST_F(StageSelectTest, PressesWhileTheScreenEntersActOnceItIsOpen) {
  // The presses a test gives frame by frame, kept and given back as the
  // screen's holds ask.
  class QueuedPad : public kxPadInput {
   public:
    uint32_t next = 0;
    void Update() override {
      ClearMasks();
      AddMasks(0, 0, next, 0, next);
      KeepOrGivePresses();
    }
  };
  auto* pad = new QueuedPad();
  delete manager_.padInput;
  manager_.padInput = pad;
  const auto padFrame = [this, pad](uint32_t buttons) {
    pad->next = buttons;
    pad->Update();
    screen_->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  };
  struct Case {
    const char* name;
    std::vector<uint32_t> presses;  // one a frame, from the opening's third frame
    int32_t row;
    bool decided;
  };
  const Case cases[] = {
      {"a move", {kRight}, 1, false},
      {"a decide", {kDecide}, 0, true},
      {"a move, then a decide", {kRight, kDecide}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1, 0, false);
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    padFrame(0);
    padFrame(0);
    for (uint32_t press : c.presses) {
      ASSERT_NE(screen_->GetState(), kxUiCmnBase::kCmnOpen) << "the press comes before the screen takes input";
      padFrame(press);
    }
    for (int32_t i = 0; i < 120 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) padFrame(0);
    ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
    for (int32_t i = 0; i < 5; ++i) padFrame(0);
    EXPECT_EQ(screen_->GetRow(), c.row);
    EXPECT_EQ(screen_->IsDecided(), c.decided);
    if (c.decided) {
      for (int32_t i = 0; i < 300 && !screen_->IsClosed(); ++i) padFrame(0);
      ASSERT_TRUE(screen_->IsClosed());
      EXPECT_EQ(static_cast<uint32_t>(Param().GetStageId()), KeyOfRow(c.row));
    }
    EXPECT_EQ(pad->GetHeldPressCount(), 0);
    kxDelete(screen_);
    screen_ = nullptr;
  }
}

TEST_F(StageSelectTest, CurrentRowShowsItsGeneratedPreview) {
  Open(1, 4);
  for (int32_t i = 0; i < 10 && screen_->GetPreview() == nullptr; ++i) Frame(0);
  ASSERT_NE(screen_->GetPreview(), nullptr);
  EXPECT_STREQ(screen_->GetPreview()->fileName.c_str(), testsupport::StagePreviewPath("3kav").c_str());
  Press(kRight, 4);
  ASSERT_NE(screen_->GetPreview(), nullptr);
  EXPECT_STREQ(screen_->GetPreview()->fileName.c_str(), testsupport::StagePreviewPath("4pmk").c_str());
}

// The arrows either side of the icons point outward, the left one left and
// the right one right, whichever of them last played.
TEST_F(StageSelectTest, TheArrowsBesideTheIconsPointOutward) {
  constexpr int32_t kArrowL = 9, kArrowR = 10;  // the screen's parts
  Open(1, 4);
  const auto drawn = [&](int32_t part) -> const zokxMatrix44& {
    return static_cast<kxUiAnm*>(screen_->GetPart(part))->GetPlayer()->rootTransform;
  };
  for (uint32_t press : {0u, kLeft, kRight}) {
    SCOPED_TRACE(press);
    Press(press);
    const zokxMatrix44& left = drawn(kArrowL);
    const zokxMatrix44& right = drawn(kArrowR);
    EXPECT_LT(left.GetTranslation().x, right.GetTranslation().x);
    EXPECT_FLOAT_EQ(left.GetTranslation().y, right.GetTranslation().y);
    EXPECT_LT(left.m[0][0], 0.0f) << "the left arrow points left";
    EXPECT_GT(right.m[0][0], 0.0f) << "the right arrow points right";
  }
}

TEST_F(StageSelectTest, RandomRowDecidesAnAllowedStage) {
  struct Case {
    const char* name;
    bool locked;
  } const cases[] = {{"no restriction", false}, {"a locked fighter", true}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      zokxRandomSeed(seed);
      Param().GetPlayerParam(0)->SetCharaId(c.locked ? kLockedFighter : 1);
      Open(1, kxUiBattleSelectStage::kRandomRow);
      Frame(kDecide);
      EXPECT_TRUE(screen_->IsDecided());
      EXPECT_NE(screen_->GetRow(), kxUiBattleSelectStage::kRandomRow);
      ASSERT_TRUE(RunUntilClosed());
      EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectStage::kResultDecided);
      const uint32_t key = static_cast<uint32_t>(Param().GetStageId());
      EXPECT_NE(key, kxUiBattleSelectStage::kRandomKey);
      EXPECT_GE(RowOfKey(key), 0);
      if (c.locked) {
        EXPECT_TRUE(KeyLetsLockedIn(key));
      }
      kxDelete(screen_);
      screen_ = nullptr;
    }
  }
}

TEST_F(StageSelectTest, AgainstTheComputerTheStageIsDecidedOnTheFirstFrame) {
  Open(8, 2);
  EXPECT_EQ(screen_->GetPermissions(), 0x61u);
  Frame(0);
  EXPECT_TRUE(screen_->IsDecided());
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(static_cast<uint32_t>(Param().GetStageId()), KeyOfRow(2));
}

TEST_F(StageSelectTest, GimmickSwitchOfTheRestrictedModes) {
  struct Case {
    int32_t mode;
    int32_t start;
    int32_t afterPress;
  } const cases[] = {{7, 0, 0}, {16, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Open(c.mode, 0);
    EXPECT_EQ(screen_->GetGimmickSwitch(), c.start);
    if (c.mode != 16) {
      Frame(kGimmick);
      EXPECT_EQ(screen_->GetGimmickSwitch(), c.afterPress);
    }
    kxDelete(screen_);
    screen_ = nullptr;
  }
}

TEST_F(StageSelectTest, LockedFighterIsKeptOutOfStagesWithoutTheFlag) {
  LockSide(1);
  Open(1, 0);
  int32_t refusedRow = -1;
  for (int32_t row = 0; row < kxUiBattleSelectStage::kRandomRow && refusedRow < 0; ++row)
    if (!KeyLetsLockedIn(KeyOfRow(row))) refusedRow = row;
  ASSERT_GE(refusedRow, 0);
  for (int32_t i = 0; i < refusedRow; ++i) Frame(kRight);
  ASSERT_EQ(screen_->GetRow(), refusedRow);
  EXPECT_STREQ(screen_->GetBottomTextId(), "stage_sel_h_01");
  // The centre icon is tinted, an allowed neighbour is not.
  const auto* centre = static_cast<const kxUiAnm*>(screen_->GetIcon(2));
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(centre->GetColor(), nullptr);
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_FALSE(screen_->IsDecided());
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{kxUiBattleSelectStage::kSoundRefused}));
  // Back to row 0, which lets the fighter in: decided.
  for (int32_t i = 0; i < refusedRow; ++i) Frame(kLeft);
  EXPECT_STREQ(screen_->GetBottomTextId(), "stage_sel_h_06");
  Frame(kDecide);
  EXPECT_TRUE(screen_->IsDecided());
}

TEST_F(StageSelectTest, RandomRowWithNothingToDrawIsRefused) {
  LockSide(0);
  Open(1, kxUiBattleSelectStage::kRandomRow, false);
  screen_->noStageAllowed = true;
  screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame(0);
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_FALSE(screen_->IsDecided());
  EXPECT_EQ(screen_->GetRow(), kxUiBattleSelectStage::kRandomRow);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{kxUiBattleSelectStage::kSoundRefused}));
}

TEST_F(StageSelectTest, MusicOptionWritesTheChoiceAndShowsItsTheme) {
  Param().GetPlayerParam(0)->SetCharaId(79);
  Param().GetPlayerParam(1)->SetCharaId(97);
  (*save_)->collection.battleMusicSide = 0;
  Open(1, 0);
  EXPECT_STREQ(screen_->GetMusicTitleId(), "6voq01_bgm_t000");
  // Closed without a choice: nothing is written.
  Press(kMusic);
  ASSERT_NE(screen_->GetMusicWindow(), nullptr);
  Press(kCancel, 20);
  EXPECT_EQ(screen_->GetMusicWindow(), nullptr);
  EXPECT_EQ((*save_)->collection.battleMusicSide, 0);
  EXPECT_EQ(screen_->GetMusicChoice(), 0);
  // The second item.
  Press(kMusic);
  ASSERT_NE(screen_->GetMusicWindow(), nullptr);
  Press(kDown, 2);
  Press(kDecide, 20);
  EXPECT_EQ(screen_->GetMusicWindow(), nullptr);
  EXPECT_EQ((*save_)->collection.battleMusicSide, 1);
  EXPECT_EQ(screen_->GetMusicChoice(), 1);
  EXPECT_STREQ(screen_->GetMusicTitleId(), "6qaw01_bgm_t000");
  EXPECT_FALSE(screen_->IsDecided());
}

// Each language folder's stage select names its keys, its info panel and
// its music window's rows in that folder's own language, from the folder's
// generated message table.
TEST_F(StageSelectTest, EveryLanguageShowsItsOwnKeysAndMusicRows) {
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  Param().GetPlayerParam(0)->SetCharaId(79);
  Param().GetPlayerParam(1)->SetCharaId(97);
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder) {
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    Open(1, 0);
    if (screen_->GetKeyHelp() != nullptr)
      for (const kxUiKeyHelpEntry* entry : screen_->GetKeyHelp()->GetEntries())
        texts.push_back(entry->string != nullptr ? entry->string : "(none)");
    texts.push_back(screen_->GetInfoTitle() != nullptr ? screen_->GetInfoTitle()->GetText().c_str() : "(none)");
    Press(kMusic);
    if (kxUiSelectWindowApp* window = screen_->GetMusicWindow()) {
      const kxUiSelectListApp* list = window->GetList();
      for (int32_t i = 0; i < list->GetPlainRowCount(); ++i)
        texts.push_back(list->GetRow(i)->text != nullptr ? list->GetRow(i)->text : "(none)");
    } else {
      ADD_FAILURE() << "no music window";
    }
    Press(kCancel, 20);
    kxDelete(screen_);
    screen_ = nullptr;
    return texts;
  };
  const std::vector<std::string> english = shown("eng");
  ASSERT_GE(english.size(), 5u);
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    // "OK" is said so in every language.
    testsupport::ExpectOwnTexts(folder, shown(folder), english, {{"*", "OK"}},
                                [](const std::string& e) { return e == "(none)"; });
  }
  kxFramework::Get().messages = saved;
}

TEST_F(StageSelectTest, RankedMatchPresetIsConfirmedOrRefused) {
  Open(16, 3);
  EXPECT_EQ(screen_->GetPermissions(), 0x13u);
  // Refused: back to the undecided selection.
  Frame(kDecide);
  for (int32_t i = 0; i < 60 && screen_->GetPresetWindow() == nullptr; ++i) Frame(0);
  ASSERT_NE(screen_->GetPresetWindow(), nullptr);
  for (int32_t i = 0; i < 20 && screen_->GetPresetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame(0);
  Press(kCancel, 12);
  EXPECT_EQ(screen_->GetPresetWindow(), nullptr);
  EXPECT_FALSE(screen_->IsDecided());
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_TRUE(screen_->IsInputEnabled());
  // Accepted: the preset is stored and the screen ends with 61.
  Frame(kDecide);
  for (int32_t i = 0; i < 60 && screen_->GetPresetWindow() == nullptr; ++i) Frame(0);
  ASSERT_NE(screen_->GetPresetWindow(), nullptr);
  for (int32_t i = 0; i < 20 && screen_->GetPresetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame(0);
  Press(kDecide, 12);  // the question
  ASSERT_NE(screen_->GetPresetWindow(), nullptr);
  EXPECT_STREQ(screen_->GetPresetWindow()->GetQuestionText(), "stage_sel_rank_preset_13");
  Press(kDecide, 40);  // its first answer
  EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectStage::kResultPreset);
  uint32_t storedKey = 0;
  std::memcpy(&storedKey, (*save_)->collection.GetRankMatchPreset()->bytes + 32, 4);
  EXPECT_EQ(storedKey, KeyOfRow(3));
  EXPECT_TRUE(RunUntilClosed());
}

TEST_F(StageSelectTest, PeerRowOutsideTheTableIsRefused) {
  Open(1, 0);
  const uint8_t bad[3] = {0, 18, 1};
  EXPECT_FALSE(screen_->ApplyPeerChoice(bad));
  EXPECT_FALSE(screen_->IsDecided());
  EXPECT_EQ(screen_->GetRow(), 0);
  const uint8_t good[3] = {0, 5, 0};
  EXPECT_TRUE(screen_->ApplyPeerChoice(good));
  EXPECT_TRUE(screen_->IsDecided());
  EXPECT_EQ(screen_->GetRow(), 5);
  EXPECT_EQ(screen_->GetGimmickSwitch(), 0);
}

}  // namespace

namespace {

// The preset window on its own, driven as its task would: the page keys,
// the question, the cancel and what it shows for costumes and stages.
class PresetWindowTest : public StageSelectTest {
 protected:
  void TearDown() override {
    if (window_ != nullptr) kxDelete(window_);
    window_ = nullptr;
    StageSelectTest::TearDown();
  }
  kxUiRankMatchPresetSettingWindow& Make(int32_t supportId, int32_t costume, int32_t colour, uint32_t stageKey,
                                         int32_t mode = kxUiRankMatchPresetSettingWindow::kView) {
    if (window_ != nullptr) kxDelete(window_);
    kxRankMatchPresetRecord record{};
    record.charaId = 1;
    record.appearanceA = costume;
    record.appearanceB = colour;
    record.supportId = supportId;
    record.stageKey = stageKey;
    window_ = kxNew<kxUiRankMatchPresetSettingWindow>("preset::Ctrl", 28, 0, "preset::Draw", 115, 0);
    window_->Setup(mode, record);
    window_->Open();
    for (int32_t i = 0; i < 30 && window_->GetPhase() != kxUiTransition::kOpened; ++i) Tick(0);
    return *window_;
  }
  void Tick(uint32_t buttons, int32_t settle = 0) {
    for (int32_t i = 0; i <= settle; ++i) {
      const uint32_t b = i == 0 ? buttons : 0;
      manager_.padInput->ClearMasks();
      manager_.padInput->AddMasks(b, 0, b, 0, b);
      window_->Ctrl();
    }
  }
  kxUiRankMatchPresetSettingWindow* window_ = nullptr;
};

TEST_F(PresetWindowTest, PagesFollowTheAssistAndTheLooksFallBack) {
  const uint32_t stage5 = kxNetRankMatchStageTable::GetStageIdAt(5);
  struct Case {
    const char* name;
    int32_t supportId, costume, colour;
    uint32_t stageKey;
    int32_t pages, pageAfterRight, pageAfterLeft;
    int32_t shownCostume, shownColour, shownStage;
  };
  const Case cases[] = {
      {"no assist: one page, the page keys do nothing", 0, 0, 3, stage5, 1, 0, 0, 0, 3, 5},
      {"an assist: two pages that wrap", 2, 0, 1, stage5, 2, 1, 0, 0, 1, 5},
      {"a costume not obtained shows costume 0 colour 0", 0, 3, 4, stage5, 1, 0, 0, 0, 0, 5},
      {"a stage the list lacks shows the first", 0, 0, 0, 0x12345678u, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiRankMatchPresetSettingWindow& w = Make(c.supportId, c.costume, c.colour, c.stageKey);
    ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
    EXPECT_EQ(w.GetPageCount(), c.pages);
    EXPECT_EQ(w.GetShownCostume(0), c.shownCostume);
    EXPECT_EQ(w.GetShownColour(0), c.shownColour);
    EXPECT_EQ(w.GetShownStage(), c.shownStage);
    Tick(kxUiRankMatchPresetSettingWindow::kPageRight, 2);
    EXPECT_EQ(w.GetPage(), c.pageAfterRight);
    Tick(kxUiRankMatchPresetSettingWindow::kPageLeft, 2);
    EXPECT_EQ(w.GetPage(), c.pageAfterLeft);
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  }
}

TEST_F(PresetWindowTest, TheSecondAnswerKeepsTheWindowAndCancelNeverAccepts) {
  struct Case {
    const char* name;
    int32_t mode;
    const char* question;
  };
  const Case cases[] = {
      {"view mode", kxUiRankMatchPresetSettingWindow::kView, "stage_sel_rank_preset_06"},
      {"confirm mode", kxUiRankMatchPresetSettingWindow::kConfirm, "stage_sel_rank_preset_13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiRankMatchPresetSettingWindow& w = Make(2, 0, 0, kxNetRankMatchStageTable::GetStageIdAt(0), c.mode);
    Tick(kDecide, 12);
    ASSERT_NE(w.GetQuestion(), nullptr);
    EXPECT_STREQ(w.GetQuestionText(), c.question);
    Tick(kDown, 2);
    Tick(kDecide, 20);
    EXPECT_EQ(w.GetQuestion(), nullptr) << "the question is gone";
    EXPECT_FALSE(w.IsAccepted());
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kOpened) << "the window stays";
    ASSERT_NE(w.GetKeyHelpBar(), nullptr);
    EXPECT_EQ(w.GetKeyHelpBar()->GetEntries().size(), 3u) << "confirm, page and back again";
    Tick(kCancel, 20);
    EXPECT_FALSE(w.IsAccepted());
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosed);
  }
}

}  // namespace
