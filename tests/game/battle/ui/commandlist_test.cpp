// The pause menu's list windows headless over the generated layouts: the
// basic controls and their help pop-up, the fighter's move list (pages,
// section order, rows stepped around headings, bottom alignment, cursor
// wrapping, check marks, the pointer) and the glossary with its pictures.
#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "owntexts.h"
#include "app/scene/kxscenefactory.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/scene/kxscenelist.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/command/kxuibasiccommandlist.h"
#include "battle/ui/command/kxuicommandhelpwindow.h"
#include "battle/ui/command/kxuicommandlist.h"
#include "battle/ui/command/kxuitermlist.h"
#include "battlehudbuilder.h"
#include "cmn/kxgame.h"
#include "commandlistbuilder.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "gateduifactory.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "menupadqueue.h"
#include "messagefilebuilder.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "system/ui/kxuiclassfactories.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "truetypefontbuilder.h"
#include "ui/kxuiloader.h"
#include "uiwindowfixture.h"
#include "zokxfont2param.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using namespace testsupport;

constexpr uint32_t kCheck = 0x200, kNextPage = 0x800, kPrevPage = 0x400, kBackToGame = 0x8;

int32_t Hash(const std::string& id) { return static_cast<int32_t>(NameCrc32String(id.c_str())); }

// A move of `kind` with flag bits and a name "<code>_<n>".
CommandListRecord Move(const std::string& code, int32_t n, int32_t kind, std::array<int32_t, 5> bits = {},
                       int32_t checkable = 0) {
  CommandListRecord r;
  r.code = code;
  r.kind = kind;
  r.name = code + "_" + std::to_string(n);
  r.notation = "note";
  r.description = "desc";
  r.flagBits = bits;
  r.checkable = checkable;
  return r;
}

class ListWindowTest : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) {
      if (file.path == "data/ui/duel/btl_cmn.tgbin" || file.path == "data/ui/duel/LANG/btl_cmn_txt.tgbin") {
        ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      }
    }
    for (const GameDataFile& file : BuildTermPictureFiles()) ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin",
                             "data/ui/duel/term_img/LANG/option_term_img01.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    std::vector<MessageRecordSpec> records;
    auto text = [&](const std::string& id, const std::string& value) {
      MessageRecordSpec r;
      r.id = id;
      r.text = value;
      records.push_back(r);
    };
    for (const ListWindowText& t : ListWindowTexts()) text(t.id, t.english);
    text("six", "1\n2\n3\n4\n5\n6");
    text("seven", "1\n2\n3\n4\n5\n6\n7");
    text("five", "1\n2\n3\n4\n5");
    listPayload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageList"), "messageList", -1, listPayload_.data(),
                              static_cast<uint32_t>(listPayload_.size()));

    ASSERT_TRUE(sys_.Write(
        kxPlayerParam::kCharaCodePath,
        TableContainer(
            {{"characode", CharaCodePayload({{0, "dummy"}, {1, "1aaa"}, {5, "5sup"}, {13, "1ddd"}, {17, "1ggg"}})}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    kxGame::Get().owned.playerParam = &codes_;
    codes_.LoadCharaCode();
    kxGame::Get().owned.duelManager = &duel_;
    kxCommandListParam::Create();
    kxTermListParam::Create();
    manager_.padInput->SetLastPad(0);
  }
  void TearDown() override {
    commandList_.reset();
    termList_.reset();
    help_.reset();
    kxCommandListParam::Destroy();
    kxTermListParam::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
    UiWindowFixture::TearDown();
  }

  void SetMoves(const std::vector<CommandListRecord>& moves) {
    const std::vector<uint8_t> payload = ListParamBuilder::BuildCommandList(moves);
    kxCommandListParam::Get()->LoadPayload(payload.data(), payload.size(), true);
  }
  void SetFighter(int32_t fighter, int32_t support = 0) {
    duel_.GetDuelParam().GetPlayerParam(0)->SetCharaId(fighter);
    duel_.GetDuelParam().GetPlayerParam(0)->SetSupport(support, 0, 0);
  }
  // Opens a command list of the side-0 fighter and runs it to its open
  // state.
  kxUiCommandList& OpenCommandList() {
    commandList_ = std::make_unique<kxUiCommandList>();
    commandList_->ResetState();
    commandList_->RequestOpenClose(0);
    Press(0);
    for (int i = 0; i < 20 && commandList_->GetState() != kxUiCmnBase::kCmnOpen; ++i) commandList_->Ctrl();
    EXPECT_EQ(commandList_->GetState(), kxUiCmnBase::kCmnOpen);
    sound_.played.clear();
    return *commandList_;
  }
  kxUiTermList& OpenTermList(bool inBattle) {
    termList_ = std::make_unique<kxUiTermList>();
    termList_->SetInBattle(inBattle);
    termList_->ResetState();
    termList_->RequestOpenClose(0);
    Press(0);
    for (int i = 0; i < 20 && termList_->GetState() != kxUiCmnBase::kCmnOpen; ++i) termList_->Ctrl();
    EXPECT_EQ(termList_->GetState(), kxUiCmnBase::kCmnOpen);
    sound_.played.clear();
    return *termList_;
  }
  // One frame with the buttons pressed afresh.
  template <class W>
  void Step(W& window, uint32_t buttons) {
    Press(buttons);
    window.Ctrl();
  }
  // One frame with the buttons held (auto-repeat, no fresh press).
  template <class W>
  void Hold(W& window, uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, 0, 0, buttons);
    window.Ctrl();
  }
  // Opens a help window with the content and runs it until it is open.
  template <class W>
  void RunOpen(W& window) {
    Press(0);
    for (int i = 0; i < 40 && window.GetState() != kxUiCmnBase::kCmnOpen; ++i) window.Ctrl();
    ASSERT_EQ(window.GetState(), kxUiCmnBase::kCmnOpen);
  }

  std::vector<uint8_t> listPayload_;
  kxPlayerParam codes_;
  kxDuelManager duel_;
  std::unique_ptr<kxUiCommandList> commandList_;
  std::unique_ptr<kxUiTermList> termList_;
  std::unique_ptr<kxUiCommandHelpWindow> help_;
};

// ---- pages

TEST(CommandListPages, EntriesByFighterAndStyle) {
  struct Case {
    const char* name;
    int32_t charaId, style;
    uint32_t flags;
    std::vector<int32_t> lists;  // the list numbers of the pages
  } const cases[] = {
      {"style 5 with bit 2: list 1", 1, 5, 1u << 2, {1}},
      {"style 5 with bit 3: list 0", 1, 5, 1u << 3, {0}},
      {"style 5 without bits 2 and 3: on no page", 1, 5, 1u << 5, {}},
      {"style 4 with neither bit 1 nor 2: list 1", 1, 4, 0, {1}},
      {"style 8 with bits 1 and 2: lists 1 and 2", 1, 8, 0x6, {1, 2}},
      {"style 7 without bits 10 and 11: lists 3 and 4", 1, 7, 0, {3, 4}},
      {"style 3: list 1", 1, 3, 0, {1}},
      {"another style: none", 1, 9, 0xFFFF, {}},
      {"fighter 13 goes by its id, not its style", 13, 1, 1u << 2, {5}},
      {"fighter 88 with bits 2, 3 and 16", 88, 0, (1u << 2) | (1u << 3) | (1u << 16), {0, 1, 10}},
      {"fighter 100 without bits 19 and 20", 100, 0, 0, {13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCommandListEntry e;
    e.kind = 1;
    e.flags = c.flags;
    zokxVector<kxUiCommandList::Page> pages;
    kxUiCommandList::BuildPages({&e}, {}, c.charaId, c.style, &pages);
    std::vector<int32_t> lists;
    for (const kxUiCommandList::Page& page : pages) lists.push_back(page.listNumber);
    EXPECT_EQ(lists, c.lists);
  }
}

TEST(CommandListPages, TheSupportMoveStandsBetweenTheSectionsOnEveryPage) {
  // Own moves of every kind in file order, and a kind-7 support move.
  std::vector<kxCommandListEntry> own(8);
  const int32_t kinds[8] = {1, 5, 6, 4, 2, 3, 0, 7};
  for (size_t i = 0; i < own.size(); ++i) {
    own[i].kind = kinds[i];
    own[i].flags = 0;  // fighter 13: lists 5 and 6
  }
  kxCommandListEntry support;
  support.kind = 7;
  kxCommandListEntry supportOther;
  supportOther.kind = 5;  // only kind 7 of the support joins
  zokxVector<const kxCommandListEntry*> ownList;
  for (const kxCommandListEntry& e : own) ownList.push_back(&e);
  zokxVector<kxUiCommandList::Page> pages;
  kxUiCommandList::BuildPages(ownList, {&supportOther, &support}, 13, 0, &pages);
  ASSERT_EQ(pages.size(), 2u);
  for (const kxUiCommandList::Page& page : pages) {
    std::vector<int32_t> order;
    for (const kxUiCommandList::PageEntry& p : page.entries) order.push_back(p.kind);
    EXPECT_EQ(order, (std::vector<int32_t>{0, 6, 4, 7, 5, 1, 2, 3})) << "list " << page.listNumber;
    EXPECT_EQ(page.entries[3].entry, &support);
    EXPECT_EQ(page.entries[3].listIndex, 1) << "the support move's place in the support's list";
  }
}

// ---- command list window

TEST_F(ListWindowTest, TheFightersStyleFromItsRowListsItsMoves) {
  // Fighter 1 is known by its style alone: its parameter row's style puts
  // its moves on a page (the style-1 fighters' one page), and without a
  // row it lists none.
  struct Case {
    const char* name;
    bool row;
    int32_t style;
    int32_t pages, entries;
  } const cases[] = {
      {"style 1: one page of both moves", true, 1, 1, 2},
      {"style 5 and bit 2: one page", true, 5, 1, 2},
      {"style 0: no page", true, 0, 0, 0},
      {"no row: no page", false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::vector<uint8_t>> rows;
    if (c.row) {
      PlayerParamRowSpec spec;
      spec.battleStyle = c.style;
      rows["1aaaprm_bas"] = PlayerParamRow(spec);
    }
    codes_.LoadDuelPlayerParamRows(
        [](const char* name, const void* context) {
          const auto* table = static_cast<const std::map<std::string, std::vector<uint8_t>>*>(context);
          auto it = table->find(name);
          kxParamPayload p;
          if (it != table->end()) {
            p.data = it->second.data();
            p.size = it->second.size();
          }
          return p;
        },
        &rows);
    kxCommandListParam::Destroy();
    kxCommandListParam::Create();
    SetFighter(1);
    SetMoves({Move("1aaa", 0, 1, {2}), Move("1aaa", 1, 5, {2})});
    kxUiCommandList& list = OpenCommandList();
    EXPECT_EQ(list.GetPageCount(), c.pages);
    EXPECT_EQ(list.GetEntryCount(), c.entries);
    EXPECT_EQ(list.GetRow(0).shown, c.entries > 0);
  }
}

TEST_F(ListWindowTest, HeadingTitlesAreDrawnOnlyWithTheirBars) {
  SetFighter(13);
  // Kinds 5 and 1 on the page (their headings stand on slots 2 and 0);
  // the other slots' titles stay undrawn where their bars rest.
  SetMoves({Move("1ddd", 0, 1, {2}), Move("1ddd", 1, 5, {2})});
  kxUiCommandList& list = OpenCommandList();
  for (int32_t kind = 1; kind <= kxUiCommandList::kKinds; ++kind) {
    SCOPED_TRACE(kind);
    const kxUiObject* bar = list.GetHeadingBar(kind);
    const kxUiFontApp* title = list.GetHeadingTitle(kind);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(title, nullptr);
    const bool onPage = kind == 1 || kind == 5;
    EXPECT_EQ(bar->visible != 0, onPage);
    EXPECT_EQ(title->visible, bar->visible) << "the title goes with its bar";
  }
  // The basic controls hide every heading with its title.
  Step(list, 0x1000);
  ASSERT_TRUE(list.IsBasicShown());
  for (int32_t kind = 1; kind <= 6; ++kind) EXPECT_EQ(list.GetHeadingTitle(kind)->visible, 0) << kind;
}

TEST_F(ListWindowTest, OnePageHidesTheArrowsAndIgnoresThePageKeys) {
  SetFighter(13);
  SetMoves({Move("1ddd", 0, 1, {2}), Move("1ddd", 1, 1, {2})});  // bit 2: list 5 only
  kxUiCommandList& list = OpenCommandList();
  ASSERT_EQ(list.GetPageCount(), 1);
  for (int32_t part : {kxUiCommandList::kArrowL, kxUiCommandList::kArrowR}) {
    ASSERT_NE(list.GetPart(part), nullptr);
    EXPECT_EQ(list.GetPart(part)->visible, 0);
  }
  for (uint32_t key : {kNextPage, kPrevPage, 0x100u}) {
    Step(list, key);
    EXPECT_EQ(list.GetPage(), 0);
  }
  EXPECT_TRUE(sound_.played.empty());
}

TEST_F(ListWindowTest, RowsStepAroundHeadingsAndAlignToTheBottomBelow350) {
  SetFighter(13);
  // One section change: rows 0-1 basic moves (kind 1), then special moves.
  std::vector<CommandListRecord> moves;
  for (int32_t i = 0; i < 7; ++i) moves.push_back(Move("1ddd", i, i < 2 ? 1 : 5, {2}));
  SetMoves(moves);
  kxUiCommandList& list = OpenCommandList();
  // Sorted: the kind-5 moves first, then kind 1.
  ASSERT_EQ(list.GetEntryCount(), 7);
  const float top[5] = {0, 82, 164, 246, 328};
  for (int32_t r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(list.GetRow(r).y, top[r]) << "no change in the first five rows";
  for (int i = 0; i < 5; ++i) Step(list, 0x40);
  // Cursor 5: the first kind-1 move, below one heading gap.
  EXPECT_EQ(list.GetCursor(), 5);
  EXPECT_TRUE(list.IsBottomAligned());
  EXPECT_EQ(list.GetTop(), 1);
  EXPECT_FLOAT_EQ(list.GetRow(4).y, 328.0f) << "the cursor row stands last";
  EXPECT_FLOAT_EQ(list.GetRow(3).y, 246.0f - 37.0f);
}

TEST_F(ListWindowTest, AKindChangeAboveTheFifthRowPutsItAt365) {
  SetFighter(13);
  struct Case {
    const char* name;
    std::vector<int32_t> kinds;  // in page order
    std::vector<float> gaps;     // row y minus 82 r
  } const cases[] = {
      {"one change", {5, 5, 1, 1, 1, 1}, {0, 0, 37, 37, 37}},
      {"three changes", {6, 4, 5, 1, 1, 1}, {0, 37, 74, 111, 111}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCommandListParam::Destroy();
    kxCommandListParam::Create();
    std::vector<CommandListRecord> moves;
    for (size_t i = 0; i < c.kinds.size(); ++i) moves.push_back(Move("1ddd", static_cast<int32_t>(i), c.kinds[i], {2}));
    SetMoves(moves);
    kxUiCommandList& list = OpenCommandList();
    for (int32_t r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(list.GetRow(r).y - 82.0f * r, c.gaps[r]) << "row " << r;
    EXPECT_FALSE(list.IsBottomAligned());
    for (int i = 0; i < 4; ++i) Step(list, 0x40);
    EXPECT_EQ(list.GetCursor(), 4);
    EXPECT_TRUE(list.IsBottomAligned()) << "the fifth row stood beyond 350";
    EXPECT_FLOAT_EQ(list.GetRow(4).y, 328.0f);
  }
}

TEST_F(ListWindowTest, UpFromTheFirstMoveWrapsOnlyOnAFreshPress) {
  SetFighter(13);
  std::vector<CommandListRecord> moves;
  for (int32_t i = 0; i < 7; ++i) moves.push_back(Move("1ddd", i, 1, {2}));
  SetMoves(moves);
  kxUiCommandList& list = OpenCommandList();
  Hold(list, 0x10);
  EXPECT_EQ(list.GetCursor(), 0) << "held: no wrap";
  EXPECT_TRUE(sound_.played.empty());
  Step(list, 0x10);
  EXPECT_EQ(list.GetCursor(), 6);
  EXPECT_EQ(list.GetTop(), 2) << "count - 5";
  EXPECT_EQ(sound_.played, std::vector<int32_t>{0});
}

TEST_F(ListWindowTest, CheckModeTogglesTheCheckedMoveAndNeverTurnsThePage) {
  duel_.GetDuelParam().SetMode(3);
  SetFighter(13);
  // Bit 2 clear: lists 5 and 6, two pages.
  SetMoves({Move("1ddd", 0, 1, {}, 1), Move("1ddd", 1, 1, {}, 0)});
  kxUiCommandList& list = OpenCommandList();
  ASSERT_TRUE(list.IsCheckMode());
  ASSERT_EQ(list.GetPageCount(), 2);
  EXPECT_EQ(list.GetCheckedIndex(), -1);
  Step(list, kCheck);
  EXPECT_EQ(list.GetCheckedIndex(), 0);
  EXPECT_EQ(list.GetPage(), 0);
  Step(list, kCheck);
  EXPECT_EQ(list.GetCheckedIndex(), -1) << "checking the checked move clears it";
  EXPECT_EQ(list.GetPage(), 0);
  Step(list, 0x40);
  sound_.played.clear();
  Step(list, kCheck);
  EXPECT_EQ(list.GetCheckedIndex(), -1) << "not checkable";
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
  Step(list, kNextPage);
  EXPECT_EQ(list.GetPage(), 1) << "the other next-page key turns it";
  Step(list, kCancel);
  EXPECT_EQ(list.GetState(), kxUiCmnBase::kCmnClosing);
  EXPECT_EQ(list.GetResult(), 1);
}

TEST_F(ListWindowTest, ThePointerOverAnEmptySlotChangesNothing) {
  SetFighter(13);
  SetMoves({Move("1ddd", 0, 1, {2}), Move("1ddd", 1, 1, {2})});
  kxUiCommandList& list = OpenCommandList();
  // The fourth slot: no move there.
  PointerFrame(640, kListFirstRowY + 82 * 3, 0);
  Step(list, 0);
  EXPECT_EQ(list.GetCursor(), 0);
  PointerFrame(640, kListFirstRowY + 82, 0);
  Step(list, 0);
  EXPECT_EQ(list.GetCursor(), 1) << "the second slot holds a move";
}

TEST_F(ListWindowTest, BackToGameAndCancelCloseWithTheirResults) {
  SetFighter(13);
  SetMoves({Move("1ddd", 0, 1, {2})});
  struct Case {
    const char* name;
    uint32_t key;
    int32_t result;
  } const cases[] = {{"back to the game", kBackToGame, 0}, {"cancel", kCancel, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiCommandList& list = OpenCommandList();
    Step(list, c.key);
    EXPECT_EQ(list.GetResult(), c.result);
    EXPECT_EQ(sound_.played, std::vector<int32_t>{2});
    for (int i = 0; i < 40 && list.GetState() != kxUiCmnBase::kCmnClosed; ++i) Step(list, 0);
    EXPECT_EQ(list.GetState(), kxUiCmnBase::kCmnClosed);
  }
}

// ---- basic list and help window

TEST_F(ListWindowTest, BasicRowsDecideOnlyWithDetailAndWrapOnlyOnAFreshPress) {
  kxUiBasicCommandList basic;
  basic.ResetState();
  basic.CreateSelectList();
  Step(basic, kDecide);
  ASSERT_NE(basic.GetHelpWindow(), nullptr);
  EXPECT_FALSE(basic.GetHelpWindow()->IsShowing()) << "row 0 has no detail";
  EXPECT_TRUE(sound_.played.empty());
  for (int i = 0; i < 4; ++i) Step(basic, 0x40);
  EXPECT_EQ(basic.GetTop(), 1);
  EXPECT_EQ(basic.GetPointerRow(), 3) << "the pointer row stays the cursor's visible row";
  for (int i = 0; i < 23; ++i) Step(basic, 0x40);
  EXPECT_EQ(basic.GetCursor(), 27);
  EXPECT_EQ(basic.GetTop(), 24);
  Hold(basic, 0x40);
  EXPECT_EQ(basic.GetCursor(), 27) << "held down stays";
  Step(basic, 0x40);
  EXPECT_EQ(basic.GetCursor(), 0);
  EXPECT_EQ(basic.GetTop(), 0);
  for (int i = 0; i < 9; ++i) Step(basic, 0x40);
  ASSERT_EQ(basic.GetCursor(), 9);
  sound_.played.clear();
  Step(basic, kDecide);
  EXPECT_TRUE(basic.GetHelpWindow()->IsShowing()) << "row 9 has a detail";
  EXPECT_EQ(sound_.played, std::vector<int32_t>{1});
  basic.ReleaseAll();
}

TEST_F(ListWindowTest, HelpDescriptionsScrollFromSevenLines) {
  struct Case {
    const char* name;
    const char* text;
    int32_t keyEntries;  // the scroll key adds a down-up pair
    int32_t firstLineAfterDown;
  } const cases[] = {
      {"six lines fit", "six", 1, 0},
      {"seven lines scroll by one", "seven", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    help_ = std::make_unique<kxUiCommandHelpWindow>();
    help_->ResetState();
    kxCommandHelpContent content;
    content.nameTextHash = Hash("btlcmd_005");
    content.descriptionTextHash = Hash(c.text);
    help_->SetContent(content);
    help_->Show();
    RunOpen(*help_);
    ASSERT_NE(help_->GetKeyHelp(), nullptr);
    EXPECT_EQ(static_cast<int32_t>(help_->GetKeyHelp()->GetEntries().size()), c.keyEntries);
    Step(*help_, 0x40);
    EXPECT_EQ(help_->GetFirstLine(), c.firstLineAfterDown);
    Step(*help_, 0x40);
    EXPECT_EQ(help_->GetFirstLine(), c.firstLineAfterDown) << "clamped at lines - 6";
    Step(*help_, kCancel);
    EXPECT_EQ(help_->GetState(), kxUiCmnBase::kCmnClosing);
  }
}

TEST_F(ListWindowTest, IconsStandRightToLeftInTheirOrder) {
  help_ = std::make_unique<kxUiCommandHelpWindow>();
  help_->ResetState();
  kxCommandHelpContent content;
  content.flags = 0x200 | 0x40;
  help_->SetContent(content);
  const zokxVector<kxUiCommandHelpWindow::Icon>& icons = help_->GetIcons();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].number, 8);
  EXPECT_EQ(icons[1].number, 4);
  EXPECT_FLOAT_EQ(icons[0].x, -kListIconWidth) << "08 rightmost";
  EXPECT_FLOAT_EQ(icons[1].x, -2 * kListIconWidth) << "04 left of it";
}

TEST_F(ListWindowTest, TheWheelScrollsTheDescription) {
  ScriptedInputDevices devices;
  system_->SetupInput(8, 7);
  system_->SetInputOwner(kxPadInput::kInputOwner);
  help_ = std::make_unique<kxUiCommandHelpWindow>();
  help_->ResetState();
  kxCommandHelpContent content;
  content.descriptionTextHash = Hash("seven");
  help_->SetContent(content);
  help_->Show();
  RunOpen(*help_);
  devices.mouse.deltaWheel = -1;
  system_->MarkInputChanged();
  system_->UpdateInput();
  Step(*help_, 0);
  EXPECT_EQ(help_->GetFirstLine(), 1) << "towards the user: down";
  devices.mouse.deltaWheel = 1;
  system_->MarkInputChanged();
  system_->UpdateInput();
  Step(*help_, 0);
  EXPECT_EQ(help_->GetFirstLine(), 0);
}

// ---- term list

TEST_F(ListWindowTest, BackToGameOnlyInBattleAndPagesWrapBothWays) {
  const std::vector<uint8_t> terms = ListParamBuilder::BuildTermList(SyntheticTermList());
  kxTermListParam::Get()->LoadPayload(terms.data(), terms.size());
  kxUiTermList& outside = OpenTermList(false);
  Step(outside, kBackToGame);
  EXPECT_EQ(outside.GetState(), kxUiCmnBase::kCmnOpen) << "outside battle 0x8 does nothing";
  EXPECT_TRUE(sound_.played.empty());
  Step(outside, kPrevPage);
  EXPECT_EQ(outside.GetPage(), 2) << "page 0 back to page 2";
  Step(outside, kNextPage);
  EXPECT_EQ(outside.GetPage(), 0) << "page 2 on to page 0";
  EXPECT_EQ(outside.GetEntryCount(), 10);

  kxUiTermList& inside = OpenTermList(true);
  Step(inside, kBackToGame);
  EXPECT_EQ(inside.GetState(), kxUiCmnBase::kCmnClosing);
  EXPECT_EQ(inside.GetResult(), 0);
}

TEST_F(ListWindowTest, ATermWithoutSecondLineClearsTheRowsSecondText) {
  std::vector<TermListRecord> terms(4);
  for (int32_t i = 0; i < 4; ++i) {
    terms[i].page = i / 2;
    terms[i].name = "btlcmd_005";
    terms[i].content = "five";
  }
  terms[1].subText = "btlcmd_006";  // page 0's second term only
  const std::vector<uint8_t> payload = ListParamBuilder::BuildTermList(terms);
  kxTermListParam::Get()->LoadPayload(payload.data(), payload.size());
  kxUiTermList& list = OpenTermList(false);
  ASSERT_NE(list.GetRow(1, 1).second, nullptr);
  EXPECT_STRNE(list.GetRow(1, 1).second->string.c_str(), "");
  Step(list, kNextPage);
  ASSERT_EQ(list.GetPage(), 1);
  EXPECT_STREQ(list.GetRow(1, 1).second->string.c_str(), "") << "page 1's second term has no second line";
}

// Each of the term list's rows holds its name and its second line inside
// its own bar, their glyphs (24 high about their middles) clear of the next
// row's bar on the generated layout.
TEST_F(ListWindowTest, ATermsNameAndSecondLineStandInsideItsOwnBar) {
  std::vector<TermListRecord> terms(8);
  for (TermListRecord& term : terms) {
    term.name = "btlcmd_005";
    term.subText = "btlcmd_006";
    term.content = "five";
  }
  const std::vector<uint8_t> payload = ListParamBuilder::BuildTermList(terms);
  kxTermListParam::Get()->LoadPayload(payload.data(), payload.size());
  kxUiTermList& list = OpenTermList(false);
  Step(list, 0);
  constexpr float kHalfGlyph = 12.0f, kBarHalfHeight = 26.0f;
  for (int32_t j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    const kxUiTermList::RowRecord& row = list.GetRow(1, j);
    ASSERT_NE(row.bar, nullptr);
    const zokxTransformNode* root = row.bar->GetNode(zokxChunkKey::Make("root"));
    ASSERT_NE(root, nullptr);
    const float barY = root->GetWorldMatrix().GetTranslation().y;
    for (const kxUiScrollFontApp* text : {row.name, row.second}) {
      ASSERT_NE(text, nullptr);
      ASSERT_NE(text->GetText(), nullptr);
      EXPECT_STRNE(text->string.c_str(), "");
      const float middle = text->position.y + text->GetText()->GetOffset().y;
      EXPECT_GE(middle - kHalfGlyph, barY - kBarHalfHeight) << text->string.c_str();
      EXPECT_LE(middle + kHalfGlyph, barY + kBarHalfHeight) << text->string.c_str();
    }
    EXPECT_LT(row.name->position.y, row.second->position.y) << "the name over its second line";
  }
}

TEST_F(ListWindowTest, APictureAddsFourScrollUnits) {
  struct Case {
    const char* name;
    std::string file, node;
    bool picture;
    int32_t units, firstLineAfterDown;
    const char* textNode;
  } const cases[] = {
      {"picture and five lines: nine units", "term_img/LANG/option_term_img01.tgbin", "term_img_qel_01", true, 9, 1,
       "dmy_term_txt"},
      {"five lines alone fit", "", "", false, 5, 0, "dmy_command_icon"},
      {"a missing picture keeps the text's place", "term_img/LANG/option_term_img01.tgbin", "no_such_picture", false, 5,
       0, "dmy_term_txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiTernHelpWindow help;
    help.ResetState();
    kxTermListEntry term;
    term.nameTextHash = Hash("btlcmd_005");
    term.contentTextHash = Hash("five");
    term.imageFile = c.file.c_str();
    term.imageNode = c.node.c_str();
    help.SetContent(term);
    EXPECT_EQ(help.HasPicture(), c.picture);
    EXPECT_STREQ(help.GetTextNode(), c.textNode);
    EXPECT_EQ(help.GetScrollUnits(), c.units);
    help.Show();
    RunOpen(help);
    Step(help, 0x40);
    EXPECT_EQ(help.GetFirstLine(), c.firstLineAfterDown);
    help.ReleaseAll();
  }
}

// ---- languages

// The characters a text object draws: those of its glyph runs (a character
// the font lacks is left out).
std::string DrawnCharacters(const zokxText& text) {
  std::string drawn;
  for (const zokxFont2Param* run : text.GetRuns())
    if (run != nullptr && run->kind == 1 && run->glyph != nullptr) drawn += run->text;
  return drawn;
}

// A text without its markup tags and line breaks: the characters it draws.
std::string Printed(const std::string& text) {
  std::string out;
  bool tag = false;
  for (char c : text) {
    if (c == '<') tag = true;
    if (!tag && c != '\n') out += c;
    if (c == '>') tag = false;
  }
  return out;
}

bool HasLetters(const std::string& text) {
  for (char c : Printed(text))
    if (std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80) != 0) return true;
  return false;
}

// In every language folder the command list, its basic controls and the
// term list (their titles, headings, rows and key bars) show the folder's
// own texts from the generated message table,
// each character drawn in that language's generated game font: a window
// that showed English in another language, or a character the font lacks,
// fails.
TEST_F(ListWindowTest, EveryLanguageShowsItsOwnTextsDrawnInItsGameFont) {
  const struct {
    int32_t language;
    const char* folder;
    const char* font;
  } cases[] = {
      {kxGame::kJapanese, "jpn", "jpn"},
      {kxGame::kFrench, "fre", "cmn"},
      {kxGame::kSpanish, "spa", "cmn"},
      {kxGame::kGerman, "ger", "cmn"},
      {kxGame::kItalian, "ita", "cmn"},
      {kxGame::kKorean, "kor", "kor"},
      {kxGame::kTraditionalChinese, "cht", "cht"},
      {kxGame::kSimplifiedChinese, "chs", "chs"},
  };
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {
      {"fre", "Combo"},   {"spa", "Combo"}, {"ger", "Combo"}, {"ita", "Combo"}, {"fre", "Attention"},
      {"ger", "Details"}, {"fre", "Pause"}, {"ger", "Pause"}, {"ita", "Round"},
  };
  static const std::vector<GameDataFile> fonts = BuildGameFontFiles();
  std::vector<CommandListRecord> moves = SyntheticCommandList(kSyntheticFighterCode);
  for (CommandListRecord& move : moves) move.code = "1ddd";
  const std::vector<uint8_t> movePayload = ListParamBuilder::BuildCommandList(moves);
  const std::vector<uint8_t> termPayload = ListParamBuilder::BuildTermList(SyntheticTermList());
  std::vector<uint8_t> table;
  // The shown texts in a fixed order, each checked as it is shown to be
  // drawn whole in the font of the language.
  auto show = [&](const char* folder, int32_t language, const char* font) {
    system_->SelectLanguage(language);
    resources_.ReleaseLoadNow(kFontPath);
    for (int i = 0; i < 8; ++i) zokxTgbinDocManager::Get().Update();
    bool written = false;
    for (const GameDataFile& file : fonts)
      if (!written && file.path.find(std::string("/HIGH_SPEC/tggame_cmn_") + font + ".") != std::string::npos)
        written = sys_.Write(kFontPath, file.bytes);
    EXPECT_TRUE(written) << font;
    resources_.RequestLoad(kFontPath, nullptr);
    EXPECT_EQ(TgbinLoadSystem::WaitDone(kFontPath), 2u);
    messages_.RemoveTable("messageList");
    messages_.RemoveTable("messageExtra");
    table =
        BuildMessagePayload(GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages_.AddTablePayload(NameCrc32String("messageList"), "messageList", -1, table.data(),
                              static_cast<uint32_t>(table.size()));
    kxCommandListParam::Get()->LoadPayload(movePayload.data(), movePayload.size(), true);
    kxTermListParam::Get()->LoadPayload(termPayload.data(), termPayload.size());
    std::vector<std::string> shown;
    auto drawn = [&](kxUiFontApp* element, const std::string& text) {
      shown.push_back(text);
      zokxText* object = element->GetTextObject();
      ASSERT_NE(object, nullptr);
      object->SetString(text.c_str());
      EXPECT_EQ(DrawnCharacters(*object), Printed(text)) << "a character missing from the game font";
    };
    auto font1 = [&](kxUiFontApp* text) {
      if (text != nullptr && text->visible != 0) drawn(text, text->GetParam().text.c_str());
    };
    auto scroll = [&](kxUiScrollFontApp* text) {
      if (text != nullptr && text->GetText() != nullptr) drawn(text->GetText(), text->string.c_str());
    };
    auto keys = [&](const kxUiKeyHelpApp* bar) {
      ASSERT_NE(bar, nullptr);
      for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
        if (entry->text != nullptr) font1(entry->text);
    };
    kxUiCommandList& list = OpenCommandList();
    font1(list.GetText(kxUiCommandList::kListType));
    font1(list.GetText(5));
    for (int32_t kind = 1; kind <= kxUiCommandList::kKinds; ++kind) font1(list.GetHeadingTitle(kind));
    for (int32_t r = 0; r < kxUiCommandList::kRows; ++r)
      if (list.GetRow(r).shown) scroll(list.GetRow(r).name);
    Step(list, 0x1000);
    EXPECT_TRUE(list.IsBasicShown());
    for (int32_t i = 0; i < kxUiBasicCommandList::kVisibleRows; ++i) scroll(list.GetBasicList()->GetSlot(i).name);
    keys(list.GetKeyHelp());
    kxUiTermList& terms = OpenTermList(true);
    keys(terms.GetKeyHelp());
    for (int32_t i = 0; i < 2; ++i) font1(terms.GetText(i));
    for (int32_t layout = 0; layout < 2; ++layout)
      for (int32_t j = 0; j < kxUiTermList::kLayouts[layout].rows; ++j) {
        scroll(terms.GetRow(layout, j).name);
        scroll(terms.GetRow(layout, j).second);
      }
    return shown;
  };
  const std::vector<std::string> english = show("eng", kxGame::kEnglish, "cmn");
  ASSERT_GT(english.size(), 12u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    testsupport::ExpectOwnTexts(c.folder, show(c.folder, c.language, c.font), english, same,
                                [](const std::string& e) { return !HasLetters(e); });
  }
  system_->SelectLanguage(kxGame::kEnglish);
}

// ---- the list scenes of the pause

// The pause's list scenes run as the game runs them, their windows' files
// reported loading until the gate opens (a machine whose reads take frames,
// at ten frames a second) and the menus' pad read at its place in the frame.
class ListSceneLoadTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ListWindowTest::SetUp());
    InstallKernelManagers(false);
    RegisterScenes();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    SetFighter(13);
    std::vector<CommandListRecord> moves;
    for (int32_t i = 0; i < 7; ++i) moves.push_back(Move("1ddd", i, 1, {2}));
    SetMoves(moves);
    const std::vector<uint8_t> terms = ListParamBuilder::BuildTermList(SyntheticTermList());
    kxTermListParam::Get()->LoadPayload(terms.data(), terms.size());
    system_->SetFrameRate(10);
  }
  void TearDown() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    TgbinLoadSystem::WaitIdle();
    RemoveKernelManagers();
    ReleaseUiFactoryMap();
    ListWindowTest::TearDown();
  }
};

// Moves made while a list scene loads its window's files, as they arrive
// and while the window comes in move the window's cursor once each when it
// takes input, and none is left held after.
TEST_F(ListSceneLoadTest, TheMovesMadeWhileAListLoadsAndComesInMoveItsCursor) {
  constexpr uint32_t kDown = 0x40;
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
    int32_t cursor;
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}, 1},
      {"a move while the files load", {3}, 1},
      {"a move as the files arrive", {kLoadFrames}, 1},
      {"a move as the window is asked to open", {kLoadFrames + 1}, 1},
      {"a move as the window comes in", {kLoadFrames + 2}, 1},
      {"three moves three frames apart", {1, 4, 7}, 3},
  };
  struct List {
    int32_t sceneId;
    const char* windowClass;
  };
  for (const List& list :
       {List{kxSceneCommandList::kSceneId, "kxUiCommandList"}, List{kxSceneTermList::kSceneId, "kxUiTermList"}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(list.windowClass) + ": " + c.name);
      GatedUiFactory gate(list.windowClass);
      MenuPadQueueStep padStep(manager_);
      kxSceneManager& scenes = *kxFramework::Get().sceneManager;
      scenes.SceneChange(list.sceneId);
      padStep.Frame();
      ASSERT_EQ(scenes.GetCurrentSceneId(), list.sceneId);
      const auto scene = [&] {
        const int level = scenes.FindSceneLevel(list.sceneId);
        return level < 0 ? nullptr : dynamic_cast<kxSceneListBase*>(scenes.GetSceneAt(level));
      };
      const auto window = [&]() -> kxUiCmnBase* { return scene() != nullptr ? scene()->window : nullptr; };
      int32_t open = 0;
      for (int32_t t = 0; t < 100 && (t <= c.downAt.back() || open < 10); ++t) {
        gate.open = t >= kLoadFrames;
        const bool down = std::find(c.downAt.begin(), c.downAt.end(), t) != c.downAt.end();
        if (down) {
          ASSERT_FALSE(window() != nullptr && window()->IsInputEnabled())
              << "the move comes before the window takes input";
        }
        padStep.Frame(down ? kDown : 0);
        if (window() != nullptr && window()->IsInputEnabled()) ++open;
      }
      ASSERT_NE(window(), nullptr);
      ASSERT_TRUE(window()->IsInputEnabled());
      const int32_t cursor = list.sceneId == kxSceneCommandList::kSceneId
                                 ? static_cast<kxUiCommandList*>(window())->GetCursor()
                                 : static_cast<kxUiTermList*>(window())->GetCursor();
      EXPECT_EQ(cursor, c.cursor);
      EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
      scenes.ScenePopAll();
      scenes.Update();
    }
  }
}

}  // namespace
