// The practice settings page run through the frame tasks over the generated
// common files, a save record and a duel with two stand-in fighters: the
// sub-page it opens on, the L1 and R1 turn, the return to the defaults of
// every sub-page, the recorded positions and their stage clamp, the greyed
// playback slots, the dummy's CPU level, and what cancel and a decision
// leave in the save's block and the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "owntexts.h"
#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "gamedatafolder.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "kxtaskmanager.h"
#include "messagefilebuilder.h"
#include "option/kxuioptionsettingpractice.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testfighter.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kRight = 0x20, kStart = 0x8, kL1 = 0x400, kR1 = 0x800;

// A fighter standing where the test puts it.
class StandingFighter : public testsupport::TestFighter {
 public:
  void Place(float x, float y, float z) { SetPosition(zokxVector3(x, y, z)); }
};

class PracticePageTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(3);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
  }
  void TearDown() override {
    if (page_ != nullptr) kxDelete(page_);
    page_ = nullptr;
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
    testsupport::RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }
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
  kxUiOptionSettingPractice* Open() {
    page_ = kxNew<kxUiOptionSettingPractice>();
    page_->Reset();
    page_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    EXPECT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
    return page_;
  }
  kxUiSelectListApp* List() { return page_->GetItemList(); }
  int32_t Value(int32_t row) { return List()->GetSelectedValueId(row); }
  // Decides the row once the list stands open.
  void Decide(int32_t row) {
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
    List()->SetCursor(row, row);
    Frame(kDecide);
    Frame();  // the page takes the list's decision
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  StandingFighter fighters_[2];
  kxUiOptionSettingPractice* page_ = nullptr;
};

// Either side of the open window stand the L1 and R1 glyphs, 4/9 of its
// width from its anchor, with an arrow further out pointing away from the
// window; both are gone once the window closes.
TEST_F(PracticePageTest, TheSubPageGlyphsAndArrowsStandAtTheWindowsSides) {
  Open();
  const auto drawn = [](kxUiObject* o) -> const zokxMatrix44& {
    return static_cast<kxUiAnm*>(o)->GetPlayer()->rootTransform;
  };
  for (uint32_t press : {0u, kR1}) {
    SCOPED_TRACE(press);
    Frame(press);
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
    Frame();
    const kxUiSelectWindowApp* window = page_->GetItemWindow();
    const float reach = window->GetRequestedSize().x * 4.0f / 9.0f;
    for (int32_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      const float dir = side == 0 ? -1.0f : 1.0f;
      kxUiClump* glyph = page_->GetGlyph(side);
      kxUiAnm* arrow = page_->GetArrow(side);
      ASSERT_NE(glyph, nullptr);
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(glyph->visible, 1);
      EXPECT_EQ(arrow->visible, 1);
      const zokxVector3 g = glyph->GetMatrix().GetTranslation();
      EXPECT_FLOAT_EQ(g.x, window->GetPosition().x + dir * reach);
      EXPECT_FLOAT_EQ(g.y, window->GetPosition().y);
      EXPECT_LT(g.z, window->GetPosition().z) << "in front of the window";
      const zokxMatrix44& a = drawn(arrow);
      EXPECT_GT(dir * (a.GetTranslation().x - g.x), 0.0f) << "the arrow stands outside its glyph";
      EXPECT_GT(dir * a.m[0][0], 0.0f) << "the arrow points away from the window";
    }
  }
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return page_->IsClosed(); }));
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(page_->GetGlyph(side)->visible, 0);
    EXPECT_EQ(page_->GetArrow(side)->visible, 0);
  }
}

// A click inside a glyph's box (70 x 40 about it) turns the page as its
// button does; one just outside the box does nothing.
// The glyphs stand in the window's margins: no row's label, widest choice
// or value arrow of any sub-page runs under them.
TEST_F(PracticePageTest, TheSubPageGlyphsStandClearOfEveryRow) {
  // The generated key cap is 48 wide; the page draws it at 0.8.
  constexpr float kGlyphHalf = 24.0f * 0.8f;
  Open();
  for (int32_t subPage = 0; subPage < 4; ++subPage) {
    SCOPED_TRACE(subPage);
    if (subPage > 0) Frame(kR1);
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
    Frame();
    kxUiSelectWindowApp* window = page_->GetItemWindow();
    kxUiSelectListApp* list = window->GetList();
    ASSERT_NE(list, nullptr);
    kxUiFontApp* text = list->GetTextElement();
    ASSERT_NE(text, nullptr);
    const float left = page_->GetGlyph(0)->GetMatrix().GetTranslation().x + kGlyphHalf;
    const float right = page_->GetGlyph(1)->GetMatrix().GetTranslation().x - kGlyphHalf;
    for (size_t row = 0; row < list->items.size(); ++row) {
      SCOPED_TRACE(row);
      const kxUiSelectListApp::Item& item = list->items[row];
      float label = text->MeasureTextWidth(item.label);
      if (list->labelFit.mode == 1) label = std::min(label, list->labelFit.width);
      const float labelLeft = item.noValues != 0 ? list->positions[0].x - label / 2.0f : list->labelOffset.x;
      EXPECT_GT(labelLeft, left) << item.label;
      EXPECT_LT(labelLeft + label, right) << item.label;
      float widest = 0.0f;
      for (const kxUiSelectListApp::Value& v : item.values)
        if (v.text != nullptr) widest = std::max(widest, text->MeasureTextWidth(v.text));
      if (widest > 0.0f) {
        EXPECT_GT(list->valueOffset.x - widest / 2.0f, left);
        EXPECT_LT(list->valueOffset.x + widest / 2.0f, right);
        EXPECT_GT(list->valueOffset.x - widest / 2.0f, labelLeft + label) << "the choice clears its label";
      }
    }
    for (kxUiAnm* arrow : {window->leftArrow, window->rightArrow}) {
      if (arrow == nullptr || arrow->visible == 0 || arrow->GetPlayer() == nullptr) continue;
      const float x = arrow->GetPlayer()->rootTransform.GetTranslation().x;
      EXPECT_GT(x, left);
      EXPECT_LT(x, right);
    }
  }
}

TEST_F(PracticePageTest, AClickOnAGlyphTurnsTheSubPage) {
  Open();
  Frame();
  struct Case {
    int32_t side;
    float dx, dy;
    int32_t subPage;
  } const cases[] = {
      {1, 30, 15, 1},    // R1, inside its box's corner
      {1, 40, 0, 1},     // just right of its box
      {0, -30, -15, 0},  // L1 from 1
      {0, 0, 25, 0},     // just below its box
      {0, 0, 0, 3},      // L1 from 0 wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " at " << c.dx << ", " << c.dy);
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
    Frame();
    const zokxVector3 at = page_->GetGlyph(c.side)->GetMatrix().GetTranslation();
    PointerFrame(at.x + c.dx, at.y + c.dy, kxScreenInputManager::kLeftButton);
    Frame();
    Pointer().triggered = Pointer().held = 0;
    EXPECT_EQ(page_->GetSubPage(), c.subPage);
  }
}

TEST_F(PracticePageTest, ItOpensOnTheRecorderWhileTheDummyRecordsAndTurnsWithL1AndR1) {
  duel_.GetDuelParam().SetPracticeRecordStatus(2);
  Open();
  EXPECT_EQ(page_->GetSubPage(), 3);
  kxDelete(page_);
  page_ = nullptr;
  duel_.GetDuelParam().SetPracticeRecordStatus(0);
  Open();
  ASSERT_EQ(page_->GetSubPage(), 0);
  Frame(kRight);  // row 0: dummy action 0 -> 1
  EXPECT_EQ(Value(0), 1);
  Frame(kL1);
  EXPECT_EQ(page_->GetSubPage(), 3) << "L1 on the first sub-page: the last";
  EXPECT_EQ(page_->GetItemIds().size(), 4u);
  ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
  Frame(kR1);
  EXPECT_EQ(page_->GetSubPage(), 0) << "R1 on the last sub-page: the first";
  EXPECT_EQ(Value(0), 1) << "the edited value is kept";
  EXPECT_EQ(kxUiOptionSettingPractice::ReadWord(save_->options.practice, 0), 0) << "nothing stored yet";
}

TEST_F(PracticePageTest, ReturnToDefaultResetsEverySubPageAndThePositions) {
  kxSavePracticeBlock& stored = save_->options.practice;
  for (int32_t offset : {0, 20, 72, 84, 100, 116}) kxUiOptionSettingPractice::WriteWord(&stored, offset, 1);
  stored.word44 = 1;
  stored.vector48[0] = 123.0f;
  Open();
  Frame(kStart);
  ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetConfirmWindow()); }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
  kxSavePracticeBlock defaults;
  defaults.Reset();
  EXPECT_EQ(std::memcmp(&page_->GetBlock(), &defaults, sizeof defaults), 0) << "every sub-page and the positions";
  EXPECT_EQ(Value(0), 0);
  EXPECT_EQ(Value(1), 2) << "the CPU level's default";
}

TEST_F(PracticePageTest, RecordedPositionsStayOnTheStage) {
  struct Case {
    const char* name;
    zokxVector3 position, centre, expected;
  };
  const Case cases[] = {
      {"700 from the centre", {700, 0, 5}, {0, 0, 0}, {649, 0, 5}},
      {"within reach", {300, 400, 0}, {0, 0, 0}, {300, 400, 0}},
      {"around a moved centre", {100, 800, 10}, {100, 100, 2}, {100, 749, 12}},
  };
  for (const Case& c : cases) {
    const zokxVector3 got = kxUiOptionSettingPractice::ClampToStage(c.position, c.centre);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
    EXPECT_NEAR(got.z, c.expected.z, 1e-3) << c.name;
  }
  // Through the page (no stage loaded: no clamp): both positions reach the
  // save's block at once and the page stays open.
  fighters_[0].Place(10, 20, 0);
  fighters_[1].Place(-30, 40, 0);
  Open();
  for (int turn = 0; turn < 2; ++turn) {
    Frame(kL1);
    ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
  }
  ASSERT_EQ(page_->GetSubPage(), 2);
  Decide(0);
  const kxSavePracticeBlock& stored = save_->options.practice;
  EXPECT_EQ(stored.word44, 1u);
  EXPECT_FLOAT_EQ(stored.vector48[0], 10.0f);
  EXPECT_FLOAT_EQ(stored.vector60[1], 40.0f);
  ASSERT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); })) << "the window opens again";
  EXPECT_FALSE(page_->IsClosed());
  EXPECT_EQ(Value(2), 4) << "the recorded start position chosen";
  EXPECT_EQ(List()->GetItem(2)->values[4].dimmed, 0);
}

TEST_F(PracticePageTest, EmptyRecordingSlotsAreGreyed) {
  duel_.GetDuelParam().SetPracticeRecordStatus(4);
  Open();
  ASSERT_EQ(page_->GetSubPage(), 3);
  for (int32_t choice = 0; choice < 6; ++choice)
    EXPECT_EQ(List()->GetItem(1)->values[choice].dimmed, 1) << "choice " << choice;
  duel_.GetDuelParam().SetPracticeRecordStatus(0);
}

TEST_F(PracticePageTest, TheCpuLevelReachesTheDummyOnADecisionOrASwitch) {
  Open();
  List()->SetCursor(1, 1);
  Frame(kRight);  // level 2 -> 3
  Frame(kR1);
  EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(1)->GetCpuLevel(), 3) << "read on the switch";
}

TEST_F(PracticePageTest, CancelLeavesTheSaveAndADecisionStoresWithTheRequest) {
  const kxSavePracticeBlock before = save_->options.practice;
  Open();
  Frame(kRight);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return page_->IsClosed(); }));
  EXPECT_FALSE(page_->IsAccepted());
  EXPECT_EQ(std::memcmp(&save_->options.practice, &before, sizeof before), 0);
  kxDelete(page_);
  page_ = nullptr;

  Open();
  Frame(kL1);  // the recorder
  ASSERT_EQ(page_->GetSubPage(), 3);
  Decide(0);  // record
  ASSERT_TRUE(RunUntil([&] { return page_->IsClosed(); }));
  EXPECT_TRUE(page_->IsAccepted());
  EXPECT_EQ(page_->HasRecordRequest(), 1);
  EXPECT_EQ(duel_.GetDuelParam().GetPracticeRecordStatus(), 1);
  duel_.GetDuelParam().SetPracticeRecordStatus(0);
}

// Each language folder's practice settings show that folder's own texts
// from the generated message table on every sub-page: the title, each
// item's label, help line and values. A page that showed English in
// another language fails.
TEST_F(PracticePageTest, EveryLanguageShowsItsOwnTexts) {
  const std::vector<testsupport::LanguageFolder>& cases = testsupport::OtherLanguageFolders();
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {
      {"fre", "Normal"}, {"spa", "Normal"}, {"ger", "Normal"}, {"ger", "Controller"}, {"ita", "Controller"},
      {"kor", "CPU"},    {"jpn", "CPU"},    {"fre", "Centre"}, {"ita", "Slot 1"},     {"ita", "Slot 2"},
      {"ita", "Slot 3"}, {"ita", "Slot 4"}, {"ita", "Slot 5"},
  };
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder, int32_t language) {
    system_->SelectLanguage(language);
    messages_.RemoveTable("messageGame");
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages_.AddTablePayload(NameCrc32String("messageGame"), "messageGame", -1, table.data(),
                              static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    auto add = [&](const char* text) { texts.push_back(text != nullptr ? text : ""); };
    Open();
    for (int32_t sub = 0; sub < 4; ++sub) {
      EXPECT_TRUE(RunUntil([&] { return Opened(page_->GetItemWindow()); }));
      add(page_->GetItemWindow()->GetTitle().c_str());
      for (int32_t i = 0; i < List()->GetItemRowCount(); ++i) {
        const kxUiSelectListApp::Item* item = List()->GetItem(i);
        add(item->label);
        add(item->description);
        for (const kxUiSelectListApp::Value& value : item->values) add(value.text);
      }
      Frame(kR1);
    }
    kxDelete(page_);
    page_ = nullptr;
    return texts;
  };
  const std::vector<std::string> english = shown("eng", kxGame::kEnglish);
  ASSERT_GT(english.size(), 20u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    testsupport::ExpectOwnTexts(c.folder, shown(c.folder, c.language), english, same,
                                [](const std::string& e) { return !testsupport::HasLetter(e); });
  }
  system_->SelectLanguage(kxGame::kEnglish);
}

}  // namespace
