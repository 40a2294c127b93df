// The battle end menu with its selection window: the rows by mode, the
// questions, a "no" that returns to the rows, and the results written to
// the shared objects before the stack pops to the scene that handles them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owntexts.h"
#include "battleselect/kxscenebattleendmenu.h"
#include "battleselectfixture.h"
#include "gamedatafolder.h"
#include "kxframework.h"
#include "ui/kxmessagemanager.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

class BattleEndMenu : public battleselecttest::BattleSelectChainTest {
 protected:
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    kxScene* base = Scenes().GetSceneAt(Scenes().GetTop());
    auto* shared = kxFramework::Get().sharedObjects;
    shared->Set(base->GetOwnerRecord(), "DuelReturnType", &duelReturn_);
    shared->Set(base->GetOwnerRecord(), "MainmodeReturnBattleResult", &mainModeResult_);
  }
  void TearDown() override {
    kxScene* base = Scenes().GetSceneAt(Scenes().GetTop());
    auto* shared = kxFramework::Get().sharedObjects;
    shared->Remove(base->GetOwnerRecord(), "DuelReturnType");
    shared->Remove(base->GetOwnerRecord(), "MainmodeReturnBattleResult");
    BattleSelectChainTest::TearDown();
  }
  kxBattleEndMenu* Menu() {
    auto* scene = SceneOf<kxSceneBattleEndMenu>(kxSceneBattleEndMenu::kSceneId);
    return scene != nullptr ? scene->GetMenu() : nullptr;
  }
  // Opens scene 11 and runs until its window has opened.
  kxBattleEndMenu* Open() {
    Scenes().SceneChange(kxSceneBattleEndMenu::kSceneId);
    for (int i = 0; i < 200; ++i) {
      RunFrame();
      kxBattleEndMenu* menu = Menu();
      if (menu != nullptr && menu->GetWindow() != nullptr && menu->GetWindow()->GetPhase() == kxUiTransition::kOpened)
        return menu;
    }
    return Menu();
  }
  // The player decides the row: the list takes it and the window closes.
  void Choose(int32_t row) {
    kxBattleEndMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    kxUiSelectWindowApp* window = menu->GetWindow();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 200 && window->GetPhase() != kxUiTransition::kOpened; ++i) RunFrame();
    window->list->decided = row;
    window->Close();
    for (int i = 0; i < 100 && window->GetPhase() != kxUiTransition::kClosed; ++i) RunFrame();
    RunFrame();
  }
  void RunUntilGone(int limit = 300) {
    for (int i = 0; i < limit && Scenes().IsSceneInStack(kxSceneBattleEndMenu::kSceneId); ++i) RunFrame();
  }
  int32_t duelReturn_ = -7;
  int32_t mainModeResult_ = -7;
};

TEST_F(BattleEndMenu, RowsAndQuestionsByMode) {
  struct Row {
    int32_t mode;
    int32_t kind;
    std::vector<int32_t> values;
  } const rows[] = {
      {1, kxBattleEndMenu::kKindDefault, {0, 1, 10, 2}},
      {4, kxBattleEndMenu::kKindArcade, {0, 1, 2}},
      {8, kxBattleEndMenu::kKindCampaign, {9, 8}},
      {2, kxBattleEndMenu::kKindStory, {4, 6, 3}},
  };
  for (const Row& r : rows) {
    Duel().GetDuelParam().SetMode(r.mode);
    kxBattleEndMenu* menu = Open();
    ASSERT_NE(menu, nullptr) << r.mode;
    EXPECT_EQ(menu->GetKind(), r.kind) << r.mode;
    int32_t count = 0;
    const kxBattleEndMenuRow* table = kxBattleEndMenu::GetRows(menu->GetKind(), &count);
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i) values.push_back(table[i].value);
    EXPECT_EQ(values, r.values) << r.mode;
    ResetChain();
  }
  EXPECT_STREQ(kxBattleEndMenu::GetQuestion(1, true), "endmenu_q010");
  EXPECT_STREQ(kxBattleEndMenu::GetQuestion(2, true), "endmenu_q009");
  EXPECT_STREQ(kxBattleEndMenu::GetQuestion(1, false), "endmenu_q003");
  EXPECT_EQ(kxBattleEndMenu::GetQuestion(0, false), nullptr);
}

// Each language folder's end menu gives its title, rows and their help
// lines in that folder's own language, from the folder's generated message
// table, in each mode's menu.
TEST_F(BattleEndMenu, EveryLanguageShowsItsOwnTexts) {
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder) {
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    for (int32_t mode : {1, 4, 8, 2}) {
      Duel().GetDuelParam().SetMode(mode);
      kxBattleEndMenu* menu = Open();
      if (menu == nullptr || menu->GetWindow() == nullptr) {
        ADD_FAILURE() << "the menu did not open in mode " << mode;
        return texts;
      }
      const kxUiSelectListApp* list = menu->GetWindow()->list;
      for (int32_t i = 0; i < list->GetPlainRowCount(); ++i) {
        texts.push_back(list->GetRow(i)->text != nullptr ? list->GetRow(i)->text : "(none)");
        texts.push_back(list->GetRow(i)->description != nullptr ? list->GetRow(i)->description : "(none)");
      }
      ResetChain();
    }
    return texts;
  };
  const std::vector<std::string> english = shown("eng");
  ASSERT_GT(english.size(), 10u);
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    testsupport::ExpectOwnTexts(folder, shown(folder), english, {}, [](const std::string& e) { return e == "(none)"; });
  }
  kxFramework::Get().messages = saved;
}

TEST_F(BattleEndMenu, ArcadeBackToTheSelectionAsksAndANoRestoresTheCursor) {
  Duel().GetDuelParam().SetMode(4);
  kxBattleEndMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  menu->GetWindow()->list->SetCursor(1, 1);
  Choose(1);
  EXPECT_STREQ(menu->GetAskedQuestion(), "endmenu_q010");
  EXPECT_EQ(menu->GetStep(), 4);
  Choose(1);  // "no"
  EXPECT_EQ(menu->GetStep(), kxBattleEndMenu::kStepChoose);
  EXPECT_EQ(menu->GetWindow()->list->cursor, 1) << "the cursor is where it was before the question";
  EXPECT_EQ(menu->GetMenuResult(), -1);
}

TEST_F(BattleEndMenu, ResultsWriteTheirValuesAndPop) {
  struct Row {
    int32_t result;
    int32_t duelReturn;
    int32_t mainMode;
    int32_t target;
  } const rows[] = {{0, 2, -7, 8},    {1, 5, -7, 16}, {2, 6, -7, 49}, {6, 2, 256, 8},
                    {10, 18, -7, 16}, {8, 6, -7, 16}, {9, 6, -7, 16}, {-1, 6, -7, 16}};
  for (const Row& r : rows) {
    duelReturn_ = mainModeResult_ = -7;
    EXPECT_EQ(kxSceneBattleEndMenu::ApplyResult(r.result), r.target) << r.result;
    EXPECT_EQ(duelReturn_, r.duelReturn) << r.result;
    EXPECT_EQ(mainModeResult_, r.mainMode) << r.result;
  }
  // The campaign's rows both leave after their question.
  Duel().GetDuelParam().SetMode(8);
  Scenes().SceneChange(16);
  RunFrame();
  for (int32_t row : {0, 1}) {
    duelReturn_ = -7;
    ASSERT_NE(Open(), nullptr);
    Choose(row);
    Choose(0);  // "yes"
    RunUntilGone();
    EXPECT_EQ(duelReturn_, 6) << row;
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 16) << row;
  }
}

TEST_F(BattleEndMenu, WithoutAWindowTheMenuLeavesWithTheLastRow) {
  Duel().GetDuelParam().SetMode(1);
  Scenes().SceneChange(16);
  RunFrame();
  Scenes().SceneChange(kxSceneBattleEndMenu::kSceneId);
  for (int i = 0; i < 3 && Menu() == nullptr; ++i) RunFrame();
  ASSERT_NE(Menu(), nullptr);
  Menu()->DeleteWindow();
  RunUntilGone();
  EXPECT_EQ(duelReturn_, 6);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 16);
}

}  // namespace
