// The offline battle menu over its generated files: the first visit's
// tutorial, the tournament's players and CPU strength, the free battle's
// player types and rules, the cursor's wrap on fresh presses only, the
// cursor after a mode; the team rule window's rows and rules; and the
// background's title and loop part.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "versusoffline/kxsceneofflinebattlemenu.h"
#include "versusoffline/kxuiofflinebattlebg.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "versusoffline/kxuiversusrulewindow.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "mode/playercard/kxuiplayercardoffline.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxhash.h"

namespace {

constexpr uint32_t kRight = 32, kLeft = 128;

class OfflineMenuTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildVersusMenuFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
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
    messages_.AddTablePayload(NameCrc32String("messageVersus"), "messageVersus", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    if (menu_ != nullptr) kxDelete(menu_);
    menu_ = nullptr;
    save_.reset();
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    UiWindowFixture::TearDown();
  }

  kxDuelParam& Param() { return duel_.GetDuelParam(); }
  kxVersusTournamentState& Tournament() { return kxVersusModeManager::GetInstance()->GetTournament(); }

  // The screen as the scene builds it, opened; the tutorial as asked.
  void OpenMenu(int32_t tutorial) {
    menu_ = kxNew<kxUiOfflineBattleMenu>();
    menu_->ResetState();
    menu_->SetCursor(0);
    menu_->RequestOpenClose(2);
    menu_->SetTutorialRequested(tutorial);
    menu_->RequestOpenClose(0);
    for (int32_t i = 0; i < 60 && menu_->GetMenuState() < kxUiOfflineBattleMenu::kMenuTutorial; ++i) Frame(0);
    ASSERT_GE(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuTutorial);
  }
  // One frame of the screen with these buttons newly pressed (and
  // repeating); `repeatOnly` holds them without a fresh press.
  void Frame(uint32_t buttons, bool repeatOnly = false) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, repeatOnly ? 0 : buttons, 0, buttons);
    for (kxUiSelectWindowApp* w :
         {menu_->GetPlayerTypeWindow(), menu_->GetRuleWindow(), menu_->GetTournamentWindow(),
          menu_->GetTeamRuleTypeWindow(), static_cast<kxUiSelectWindowApp*>(menu_->GetTeamRuleWindow())})
      if (w != nullptr && w->GetList() != nullptr)
        if (kxUiFontApp* text = w->GetList()->GetTextElement()) text->AfterCtrl();
    menu_->Ctrl();
    if (kxUiTutorial* tutorial = menu_->GetTutorial()) tutorial->Ctrl();
  }
  // Presses, each followed by empty frames until the screen settles.
  void Press(uint32_t buttons, int32_t settle = 12) {
    Frame(buttons);
    for (int32_t i = 0; i < settle; ++i) Frame(0);
  }
  // Frames until the menu state is `state`.
  bool RunUntilMenuState(int32_t state) {
    for (int32_t i = 0; i < 120; ++i) {
      if (menu_->GetMenuState() == state) return true;
      Frame(0);
    }
    return menu_->GetMenuState() == state;
  }

  kxDuelManager duel_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::vector<uint8_t> textPayload_;
  kxUiOfflineBattleMenu* menu_ = nullptr;
};

TEST_F(OfflineMenuTest, FirstVisitOpensTheTutorialAndSetsItsFlag) {
  ASSERT_FALSE(IsTutorialShown((*save_)->tutorial.shown, 3));
  EXPECT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenMenu(kxSceneOfflineBattleMenu::IsTutorialWanted()));
  Frame(0);
  ASSERT_NE(menu_->GetTutorial(), nullptr);
  EXPECT_EQ(menu_->GetTutorial()->GetTutorialKey(), NameCrc32String("VERSUS_OFFLINE"));
  EXPECT_TRUE(IsTutorialShown((*save_)->tutorial.shown, 3));
  EXPECT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuTutorial);
  // The window opens over its frame; its page is confirmed and the window
  // plays out: the main menu follows.
  kxUiTutorial* tutorial = menu_->GetTutorial();
  for (int32_t i = 0; i < 60 && tutorial->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame(0);
  ASSERT_EQ(tutorial->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuTutorial);
  Press(kDecide, 40);
  EXPECT_EQ(menu_->GetTutorial(), nullptr);
  EXPECT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuMain);
  // The next visit, and a record with tutorial pages off, go straight to it.
  EXPECT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 0);
  SetTutorialShown((*save_)->tutorial.shown, 3, 0);
  (*save_)->options.tutorialSwitch = 1;
  EXPECT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 0);
}

TEST_F(OfflineMenuTest, CursorWrapsOnAFreshPressOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
  ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
  Frame(kDown);
  Frame(kDown);
  ASSERT_EQ(menu_->GetCursor(), 2);
  // Held down, repeating: the last item stays.
  for (int32_t i = 0; i < 3; ++i) Frame(kDown, true);
  EXPECT_EQ(menu_->GetCursor(), 2);
  Frame(kDown);
  EXPECT_EQ(menu_->GetCursor(), 0);
  Frame(kUp, true);
  EXPECT_EQ(menu_->GetCursor(), 0);
  Frame(kUp);
  EXPECT_EQ(menu_->GetCursor(), 2);
}

TEST_F(OfflineMenuTest, ThePlayerCardShowsTheModeOfTheItemUnderTheCursor) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
  ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
  kxUiPlayerCardOffline* card = menu_->GetPlayerCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->IsAttached(), 1);
  ASSERT_NE(card->GetOwnData(), nullptr) << "the menu gives the card the own data";
  const struct {
    const char* name;
    uint32_t press;
    int32_t mode;
    const char* title;
  } steps[] = {{"first item", 0, 0, "Free Battle"},
               {"team battle", kDown, 1, "Team Battle"},
               {"tournament", kDown, 2, "Tournament"},
               {"wrapped to the top", kDown, 0, "Free Battle"}};
  for (const auto& step : steps) {
    if (step.press != 0) Frame(step.press);
    ASSERT_EQ(menu_->GetCursor(), step.mode) << step.name;
    EXPECT_EQ(card->GetMode(), step.mode) << step.name;
    for (int32_t page = 0; page < kxUiPlayerCardOffline::kPageCount; ++page)
      EXPECT_EQ(card->GetPart(page)->visible, page == step.mode ? 1 : 0) << step.name << " page " << page;
    ASSERT_NE(card->GetText(0), nullptr);
    EXPECT_STREQ(card->GetText(0)->GetText().c_str(), step.title) << step.name;
    EXPECT_EQ(card->GetTournamentLabel(0)->visible, step.mode == 2 ? 1 : 0) << step.name;
  }
}

TEST_F(OfflineMenuTest, CursorComesBackToTheModeJustPlayed) {
  struct Case {
    int32_t mode;
    int32_t item;
  } const cases[] = {{13, kxUiOfflineBattleMenu::kItemTeam},
                     {14, kxUiOfflineBattleMenu::kItemTournament},
                     {1, kxUiOfflineBattleMenu::kItemFree},
                     {0, kxUiOfflineBattleMenu::kItemFree}};
  for (const Case& c : cases) EXPECT_EQ(kxSceneOfflineBattleMenu::CursorForMode(c.mode), c.item) << c.mode;
}

TEST_F(OfflineMenuTest, TournamentPlayersAndStrength) {
  struct Case {
    const char* name;
    int32_t playerSteps;  // right presses from 1 player
    int32_t levelSteps;   // right presses from very easy; -1: no CPU page
    int32_t level, humans;
  } const cases[] = {
      {"eight players, no CPU page", 7, -1, 0, 8},
      {"three players at hard", 2, 3, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
    ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
    Frame(kUp);
    ASSERT_EQ(menu_->GetCursor(), kxUiOfflineBattleMenu::kItemTournament);
    Frame(kDecide);
    ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuTournament));
    for (int32_t i = 0; i < 12; ++i) Frame(0);
    for (int32_t i = 0; i < c.playerSteps; ++i) Press(kRight, 2);
    Press(kDecide);
    if (c.levelSteps >= 0) {
      ASSERT_EQ(menu_->GetTournamentPage(), 1);
      for (int32_t i = 0; i < 12; ++i) Frame(0);
      for (int32_t i = 0; i < c.levelSteps; ++i) Press(kRight, 2);
      Press(kDecide);
    }
    EXPECT_EQ(Tournament().level, c.level);
    EXPECT_EQ(Tournament().entrantCount, 8);
    EXPECT_EQ(Tournament().humanCount, c.humans);
    EXPECT_EQ(Param().GetMode(), 14);
    EXPECT_EQ(menu_->GetResult(), 106);
    EXPECT_TRUE(menu_->GetState() >= kxUiCmnBase::kCmnClosing);
    kxDelete(menu_);
    menu_ = nullptr;
  }
}

TEST_F(OfflineMenuTest, FreeBattlePlayerTypesAndRules) {
  struct Case {
    const char* name;
    int32_t typeSteps;  // down presses in the player-type window
    bool cpu0, cpu1;
    int32_t ruleRows;
    int32_t level;
  } const cases[] = {
      {"player against CPU", 0, false, true, 3, 2},
      {"player against player", 1, false, false, 2, 2},
      {"CPU against CPU", 2, true, true, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
    ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
    (*save_)->options.playerOption = 4;  // the CPU level option
    Frame(kDecide);
    ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuPlayerType);
    for (int32_t i = 0; i < 12; ++i) Frame(0);
    for (int32_t i = 0; i < c.typeSteps; ++i) Press(kDown, 2);
    Press(kDecide);
    ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuFreeRules);
    ASSERT_NE(menu_->GetRuleWindow(), nullptr);
    EXPECT_EQ(menu_->GetRuleWindow()->GetList()->GetItemRowCount(), c.ruleRows);
    for (int32_t i = 0; i < 30 && menu_->GetRuleWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame(0);
    ASSERT_EQ(menu_->GetRuleWindow()->GetPhase(), kxUiTransition::kOpened);
    // Confirming without changes: 3 rounds, 99 seconds, CPU level 2.
    Press(kDecide);
    EXPECT_EQ(Param().GetMode(), 1);
    EXPECT_EQ(Param().GetRule().roundCount, 3);
    EXPECT_EQ(Param().GetRule().timeLimit, 99);
    for (int32_t side = 0; side < 2; ++side) EXPECT_EQ(Param().GetPlayerParam(side)->GetCpuLevel(), c.level);
    EXPECT_EQ(Param().GetPlayerParam(0)->IsCpu(), c.cpu0);
    EXPECT_EQ(Param().GetPlayerParam(1)->IsCpu(), c.cpu1);
    EXPECT_EQ(menu_->GetResult(), 16);
    for (int32_t i = 0; i < 120 && !menu_->IsClosed(); ++i) Frame(0);
    EXPECT_TRUE(menu_->IsClosed());
    kxDelete(menu_);
    menu_ = nullptr;
  }
}

// The team battle through the menu: the rule type (winner stays, or member
// against member), the player types, then the team rules, whose window
// shows the rows of that type and writes them on decide; a cancel in the
// rules goes back to the menu without a result.
TEST_F(OfflineMenuTest, TeamBattleRuleTypeAndTeamRules) {
  struct Case {
    const char* name;
    int32_t typeSteps;  // down presses in the rule type window
    bool cancelRules;
    std::vector<int32_t> tags;
    int32_t rule, keepLife, allMembers, rounds;
  } const cases[] = {
      {"winner stays", 0, false, {0, 1, 3, 4, 5, 6}, 0, 1, -1, 1},
      {"member against member", 1, false, {2, 3, 4, 5, 6}, 1, -1, 1, 3},
      {"the rules cancelled", 0, true, {0, 1, 3, 4, 5, 6}, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    const int32_t ruleBefore = kxVersusModeManager::GetInstance()->GetTeam().rule;
    ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
    ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
    Press(kDown, 2);
    Frame(kDecide);
    ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuTeamRuleType);
    for (int32_t i = 0; i < 30; ++i) Frame(0);
    ASSERT_NE(menu_->GetTeamRuleTypeWindow(), nullptr);
    ASSERT_EQ(menu_->GetTeamRuleTypeWindow()->GetPhase(), kxUiTransition::kOpened);
    for (int32_t i = 0; i < c.typeSteps; ++i) Press(kDown, 2);
    Press(kDecide);
    ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuPlayerType);
    for (int32_t i = 0; i < 12; ++i) Frame(0);
    Press(kDecide);  // player against CPU
    ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuTeamRules));
    kxUiVersusRuleWindow* rules = menu_->GetTeamRuleWindow();
    ASSERT_NE(rules, nullptr);
    for (int32_t i = 0; i < 30 && rules->GetPhase() != kxUiTransition::kOpened; ++i) Frame(0);
    ASSERT_EQ(rules->GetPhase(), kxUiTransition::kOpened);
    std::vector<int32_t> tags;
    for (const kxUiVersusRuleWindow::RowEntry& row : rules->GetRows()) tags.push_back(row.tag);
    EXPECT_EQ(tags, c.tags);
    if (c.cancelRules) {
      Press(kCancel);
      ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
      EXPECT_EQ(kxVersusModeManager::GetInstance()->GetTeam().rule, ruleBefore) << "nothing written";
      EXPECT_FALSE(menu_->IsClosed());
    } else {
      Press(kDecide);
      const kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
      EXPECT_EQ(team.rule, c.rule);
      EXPECT_EQ(team.keepLife, c.keepLife);
      EXPECT_EQ(team.playAllMembers, c.allMembers);
      EXPECT_EQ(Param().GetRule().roundCount, c.rounds);
      EXPECT_EQ(Param().GetMemberParam(1, 0)->IsCpu(), true) << "the team against the computer";
      for (int32_t i = 0; i < 120 && !menu_->IsClosed(); ++i) Frame(0);
      EXPECT_TRUE(menu_->IsClosed());
      EXPECT_NE(menu_->GetResult(), 0) << "the team battle's scene";
    }
    kxDelete(menu_);
    menu_ = nullptr;
  }
}

TEST_F(OfflineMenuTest, CancelLeavesWithNoScene) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu(0));
  ASSERT_TRUE(RunUntilMenuState(kxUiOfflineBattleMenu::kMenuMain));
  Frame(kCancel);
  for (int32_t i = 0; i < 120 && !menu_->IsClosed(); ++i) Frame(0);
  EXPECT_TRUE(menu_->IsClosed());
  EXPECT_EQ(menu_->GetResult(), 0);
}

// The team rule window alone, as the menu configures it.
class VersusRuleWindowTest : public OfflineMenuTest {
 protected:
  kxUiVersusRuleWindow& Make() {
    window_ = std::make_unique<kxUiVersusRuleWindow>();
    window_->Open();
    return *window_;
  }
  void TearDown() override {
    window_.reset();
    OfflineMenuTest::TearDown();
  }
  void WindowFrame(kxUiVersusRuleWindow& w, uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    if (kxUiFontApp* text = w.GetList()->GetTextElement()) text->AfterCtrl();
    w.Ctrl();
  }
  std::unique_ptr<kxUiVersusRuleWindow> window_;
};

TEST_F(VersusRuleWindowTest, ConfirmingWithoutChangesWritesTheRules) {
  struct Case {
    const char* name;
    int32_t winnerStays, cpu;
    std::vector<int32_t> tags;
    int32_t keepLife, keepGauge, allMembers, rounds, level;
  } const cases[] = {
      {"winner stays", 1, 1, {0, 1, 3, 4, 5, 6}, 1, 1, -1, 1, 2},
      {"member against member", 0, 1, {2, 3, 4, 5, 6}, -1, -1, 1, 3, 2},
      {"no CPU member", 0, 0, {2, 3, 4, 6}, -1, -1, 1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiVersusRuleWindow& w = Make();
    w.Configure(c.winnerStays, c.cpu);
    std::vector<int32_t> tags;
    for (const kxUiVersusRuleWindow::RowEntry& row : w.GetRows()) tags.push_back(row.tag);
    EXPECT_EQ(tags, c.tags);
    w.ApplyRules();
    const kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
    EXPECT_EQ(team.rule, c.winnerStays != 0 ? 0 : 1);
    EXPECT_EQ(team.keepLife, c.keepLife);
    EXPECT_EQ(team.keepGauge, c.keepGauge);
    EXPECT_EQ(team.playAllMembers, c.allMembers);
    EXPECT_EQ(Param().GetRule().roundCount, c.rounds);
    EXPECT_EQ(Param().GetRule().timeLimit, 99);
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t member = 0; member < 3; ++member)
        EXPECT_EQ(Param().GetMemberParam(side, member)->GetCpuLevel(), c.level);
  }
}

TEST_F(VersusRuleWindowTest, KeepLifeLocksTheRoundsAtOne) {
  kxUiVersusRuleWindow& w = Make();
  w.Configure(1, 1);
  kxUiSelectListApp* list = w.GetList();
  const int32_t rounds = w.RowIndexOfKind(kxUiVersusRuleWindow::kTagRounds);
  const int32_t keepLife = w.RowIndexOfKind(kxUiVersusRuleWindow::kTagKeepLife);
  EXPECT_EQ(list->IsValueLocked(rounds), 1);
  EXPECT_EQ(w.GetTagValue(kxUiVersusRuleWindow::kTagRounds), 0);
  // The player turns keep life off on the open window: the lock goes within
  // the frame; turned on again, it is back by the next frame.
  w.kxUiTransition::Open();
  for (int32_t i = 0; i < 12 && w.GetPhase() != kxUiTransition::kOpened; ++i) WindowFrame(w, 0);
  ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  ASSERT_EQ(list->cursor, keepLife);
  WindowFrame(w, kLeft);
  EXPECT_EQ(list->GetValueIndex(keepLife), 0);
  EXPECT_EQ(list->IsValueLocked(rounds), 0);
  list->SetValueIndex(rounds, 2);
  WindowFrame(w, kRight);
  EXPECT_EQ(list->GetValueIndex(keepLife), 1);
  WindowFrame(w, 0);
  EXPECT_EQ(list->IsValueLocked(rounds), 1);
  EXPECT_EQ(w.GetTagValue(kxUiVersusRuleWindow::kTagRounds), 0);
}

// The background as a child of the menu screen.
TEST_F(OfflineMenuTest, BackgroundKeepsOneTitleAndHidesTheLoopWhenAsked) {
  auto bg = std::make_unique<kxUiOfflineBattleBg>();
  bg->ResetState();
  const auto titles = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < kxUiOfflineBattleBg::kTitleCount; ++i)
      for (kxUiObject* e : bg->GetElements().GetElements())
        if (e->nodeName == kxUiOfflineBattleBg::GetTitleName(i)) ++n;
    return n;
  };
  bg->SetTitle(2);
  bg->SetTitle(4);
  EXPECT_EQ(titles(), 1);
  ASSERT_NE(bg->GetTitleElement(), nullptr);
  EXPECT_EQ(bg->GetTitleElement()->nodeName, "tournament_top_title_txt");

  kxUiObject* loop = bg->GetPart(kxUiOfflineBattleBg::kPartLoop);
  ASSERT_NE(loop, nullptr);
  bg->SetLoopVisible(0);
  bg->RequestOpenClose(kxUiOfflineBattleBg::kPlayOpening);
  for (int32_t i = 0; i < 90 && bg->GetState() != kxUiCmnBase::kCmnOpen; ++i) bg->Ctrl();
  EXPECT_EQ(bg->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(loop->visible, 0);
  bg->RequestOpenClose(kxUiOfflineBattleBg::kShowOpened);
  EXPECT_EQ(loop->visible, 0);
  bg->SetLoopVisible(1);
  bg->RequestOpenClose(kxUiOfflineBattleBg::kShowOpened);
  EXPECT_EQ(loop->visible, 1);
}

}  // namespace
