// The player card screen's manager and paged lists without layouts (missing
// parts count as finished animations): the state hand-over rule, the card's
// attach and detach around the friend card list, the load registration,
// the wrapped step of the lists, and the friend list's pages, lock limit,
// seen marks and sort window.
#include <gtest/gtest.h>
#include <cctype>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "customizeparambuilder.h"
#include "playercardmodebuilder.h"
#include "wordtable.h"
#include "mode/playercard/kxplayercardeditstatebase.h"
#include "mode/playercard/kxplayercardedittitlename.h"
#include "mode/playercard/kxplayercardfriendcardlist.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxplayercardtopstate.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "mode/playercard/kxuiplayercardlistentry.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "ui/kxfileloadlistforui.h"
#include "uiwindowfixture.h"

namespace {

using testsupport::PlayerTitleParamBuilder;
using testsupport::PlayerTitleRow;

class PlayerCardManagerTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    save_.reset();
    UiWindowFixture::TearDown();
  }
  std::unique_ptr<ScopedSaveRecord> save_;
};

// A title table of `count` titles (ids 30, 31, ...), the first `owned` of
// them owned and seen, except `newId` owned and new.
class PlayerCardTitleTest : public PlayerCardManagerTest {
 protected:
  static constexpr int32_t kFirstId = 30;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayerCardManagerTest::SetUp());
    created_ = PlayerTitleParam::GetInstance() == nullptr;
  }
  void TearDown() override {
    if (cards_ != nullptr) delete cards_;
    if (PlayerTitleParam* table = PlayerTitleParam::GetInstance()) table->Clear();
    PlayerTitleParam::UninstallSaveSource();
    if (created_) PlayerTitleParam::Destroy();
    PlayerCardManagerTest::TearDown();
  }
  void Titles(int32_t count, int32_t owned, int32_t newId = -1) {
    PlayerTitleParamBuilder titles;
    for (int32_t i = 0; i < count; ++i) {
      PlayerTitleRow row;
      row.name = "T" + std::to_string(i);
      row.bgName = "bg";
      row.info.code = "1qel";
      row.info.id = kFirstId + i;
      row.info.kind = 2;
      row.info.nameText = "title_" + row.name;
      titles.Add(row);
    }
    payload_ = titles.Build();
    PlayerTitleParam::Create()->LoadPayload(payload_.data(), payload_.size());
    PlayerTitleParam::InstallSaveSource();
    for (int32_t i = 0; i < owned; ++i)
      save_->Get().profile.titles[kFirstId + i].state =
          (kFirstId + i == newId ? kItemObtainedNew : kItemObtainedSeen) | 0x8000u;
  }
  kxPlayerCardManager* Manager(int32_t id) {
    cards_ = new kxPlayerCardManager();
    cards_->ResetState();
    if (id != kxPlayerCardManager::kTop) {
      cards_->Request(id);
      cards_->ChangeState();
    }
    return cards_;
  }
  kxPlayerCardEditTitleName* Edit() {
    auto* edit = dynamic_cast<kxPlayerCardEditTitleName*>(Manager(kxPlayerCardManager::kEditTitle)->GetStateScreen());
    if (edit != nullptr) edit->Ctrl();  // the opening ends at once without layouts
    return edit;
  }
  void Step(kxPlayerCardStateBase* state, uint32_t triggered, uint32_t repeat) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(repeat | triggered, 0, triggered, 0, repeat | triggered);
    state->Ctrl();
  }
  void StepManager(uint32_t triggered, uint32_t repeat) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(repeat | triggered, 0, triggered, 0, repeat | triggered);
    cards_->Ctrl();
  }
  std::vector<uint8_t> payload_;
  bool created_ = false;
  kxPlayerCardManager* cards_ = nullptr;
};

TEST_F(PlayerCardManagerTest, TheFriendListDetachesTheCardAndLeavingItAttachesItAgain) {
  auto* manager = new kxPlayerCardManager();
  manager->ResetState();
  ASSERT_NE(manager->GetCard(), nullptr);
  ASSERT_NE(dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen()), nullptr);
  EXPECT_EQ(manager->GetCard()->IsAttached(), 1);

  manager->Request(kxPlayerCardManager::kTop);
  EXPECT_EQ(manager->GetStateId(), 0) << "the current id again changes nothing";
  EXPECT_EQ(manager->GetPreviousStateId(), 0);

  manager->Request(kxPlayerCardManager::kFriendList);
  manager->ChangeState();
  EXPECT_NE(dynamic_cast<kxPlayerCardFriendCardList*>(manager->GetStateScreen()), nullptr);
  EXPECT_EQ(manager->GetCard()->IsAttached(), 0);

  manager->Request(kxPlayerCardManager::kTop);
  manager->ChangeState();
  EXPECT_EQ(manager->GetCard()->IsAttached(), 1);
  auto* top = dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen());
  ASSERT_NE(top, nullptr);
  top->Ctrl();
  EXPECT_EQ(top->GetCursor(), 1) << "back from the friend list the cursor is on entry 1";
  delete manager;
}

TEST_F(PlayerCardManagerTest, WhileLeavingTheStateRunsUntilItHasClosed) {
  auto* manager = new kxPlayerCardManager();
  manager->ResetState();
  manager->Request(kxPlayerCardManager::kLeave);
  kxPlayerCardStateBase* state = manager->GetStateScreen();
  manager->Ctrl();
  EXPECT_FALSE(manager->IsClosed()) << "the top menu has not finished yet";
  EXPECT_EQ(manager->GetStateScreen(), state);
  for (int32_t i = 0; i < 5 && !manager->IsClosed(); ++i) {
    if (auto* top = dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen())) top->Ctrl();
    manager->Ctrl();
  }
  EXPECT_TRUE(manager->IsClosed() || manager->GetStateScreen() == state);
  delete manager;
}

TEST_F(PlayerCardManagerTest, TheFileListsKeepTheirOrderAndANullListAddsNothing) {
  EXPECT_EQ(kxPlayerCardAddManagerFiles(nullptr), 0);
  EXPECT_EQ(kxPlayerCardAddCardFiles(nullptr), 0);
  kxFileLoadListForUi list;
  EXPECT_EQ(kxPlayerCardAddManagerFiles(&list), 1);
  EXPECT_NE(list.Contains("data/ui/customize/customize.tgbin"), 0);
  EXPECT_NE(list.Contains("data/ui/online/online_cmn.tgbin"), 0);
  list.ReleaseAll();
}

TEST_F(PlayerCardManagerTest, TheRegistrationLoadsItsFilesOnceWhenStartedTwice) {
  kxRegisterUiClassFactories();
  BuildUiFactoryMap();
  kxSetPlayerCardManagerFiles(&kxPlayerCardAddManagerFiles);
  kxUiFactory* factory = kxUiLoader::Find(kxPlayerCardManager::kLoaderName);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->StartLoad(), 1);
  ASSERT_NE(factory->GetFileLoadList(), nullptr);
  const uint32_t files = factory->GetFileLoadList()->GetFileCount();
  EXPECT_GE(files, 5u);
  EXPECT_NE(factory->GetFileLoadList()->Contains("data/ui/customize/LANG/customize_txt.tgbin"), 0);
  EXPECT_EQ(factory->StartLoad(), 0) << "a second start";
  EXPECT_EQ(factory->GetFileLoadList()->GetFileCount(), files);
  factory->Release();
  kxSetPlayerCardManagerFiles(nullptr);
  ReleaseUiFactoryMap();
}

TEST_F(PlayerCardManagerTest, OnlyTheFriendListHasTheCardDetached) {
  // (from, to, attached after the change)
  struct Case {
    const char* name;
    int32_t from, to;
    int32_t attached;
  };
  const Case cases[] = {
      {"top to the friend list", kxPlayerCardManager::kTop, kxPlayerCardManager::kFriendList, 0},
      {"friend list to the title choice", kxPlayerCardManager::kFriendList, kxPlayerCardManager::kEditTitle, 1},
      {"friend list to the top", kxPlayerCardManager::kFriendList, kxPlayerCardManager::kTop, 1},
      {"title choice to the friend list", kxPlayerCardManager::kEditTitle, kxPlayerCardManager::kFriendList, 0},
      {"title choice to the top", kxPlayerCardManager::kEditTitle, kxPlayerCardManager::kTop, 1},
  };
  for (const Case& c : cases) {
    auto* manager = new kxPlayerCardManager();
    manager->ResetState();
    if (c.from != kxPlayerCardManager::kTop) {
      manager->Request(c.from);
      manager->ChangeState();
    }
    manager->Request(c.to);
    manager->ChangeState();
    EXPECT_EQ(manager->GetCard()->IsAttached(), c.attached) << c.name;
    delete manager;
  }
}

TEST(PlayerCardListStep, WrapsOrClampsAndLeavesAnEmptyRangeAlone) {
  struct Case {
    const char* name;
    int32_t value, step, n, wrap, want;
  };
  const Case cases[] = {
      {"down past the end wraps", 3, 1, 4, 1, 0},      {"up past 0 wraps to the last", 0, -1, 4, 1, 3},
      {"clamped at the end", 3, 1, 4, 0, 3},           {"clamped at 0", 0, -1, 4, 0, 0},
      {"no positions keep the value", 0, -1, 0, 1, 0}, {"inside moves", 1, 1, 4, 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kxPlayerCardEditStateBase::WrappedStep(c.value, c.step, c.n, c.wrap), c.want) << c.name;
}

TEST_F(PlayerCardManagerTest, AnEmptyHistoryListsNothingAndDecideChangesNoLock) {
  kxPlayerCardFriendCardList list;
  list.ResetState();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetPageCount(), 0);
  EXPECT_EQ(list.GetCursor(), 0);
  sound_.played.clear();
  list.ToggleLockAtCursor();
  EXPECT_EQ(list.GetLockedCount(), 0);
  ASSERT_EQ(sound_.played.size(), 1u);
  EXPECT_EQ(sound_.played[0], 1);
  for (int32_t row = 0; row < kxPlayerCardFriendCardList::kRows; ++row)
    if (list.GetEntry(row) != nullptr) {
      EXPECT_EQ(list.GetEntry(row)->IsAttached(), 0) << row;
    }
}

TEST_F(PlayerCardManagerTest, RecordsAreListedNewestFirstAndLockedFirstKeepsThatOrder) {
  kxSaveData& save = save_->Get();
  for (int32_t i = 0; i < 12; ++i) save.profile.matchHistory[i].state = kItemObtainedSeen | 0x8000u;
  for (int32_t i : {2, 5, 9}) save.profile.matchHistory[i].keepFlag = 1;
  kxPlayerCardFriendCardList list;
  list.ResetState();
  EXPECT_EQ(list.GetItemCount(), 12);
  EXPECT_EQ(list.GetPageCount(), 3);
  EXPECT_EQ(list.GetLockedCount(), 3);
  EXPECT_EQ(list.RecordAt(0), &save.profile.matchHistory[11]) << "newest first";
  list.ApplySort(kxPlayerCardFriendCardList::kLockedFirst);
  EXPECT_EQ(list.RecordAt(0), &save.profile.matchHistory[9]);
  EXPECT_EQ(list.RecordAt(1), &save.profile.matchHistory[5]);
  EXPECT_EQ(list.RecordAt(2), &save.profile.matchHistory[2]);
  EXPECT_EQ(list.RecordAt(3), &save.profile.matchHistory[11]);
  list.Order()[0] = 400;
  EXPECT_EQ(list.RecordAt(0), nullptr) << "a damaged order index shows no record";
}

// Friend list fixtures: `count` stored records, the ones in `locked` kept,
// the ones in `fresh` still new.
class PlayerCardFriendTest : public PlayerCardTitleTest {
 protected:
  kxSaveMatchRecord* History(int32_t count, std::vector<int32_t> locked = {}, std::vector<int32_t> fresh = {}) {
    kxSaveMatchRecord* records = save_->Get().profile.matchHistory;
    for (int32_t i = 0; i < count; ++i) records[i].state = kItemObtainedSeen | 0x8000u;
    for (int32_t i : locked) records[i].keepFlag = 1;
    for (int32_t i : fresh) records[i].state = kItemObtainedNew | 0x8000u;
    return records;
  }
  kxPlayerCardFriendCardList* Open() {
    list_ = std::make_unique<kxPlayerCardFriendCardList>();
    list_->ResetState();
    list_->Ctrl();  // the opening ends at once without layouts
    return list_.get();
  }
  void TearDown() override {
    list_.reset();
    PlayerCardTitleTest::TearDown();
  }
  static constexpr uint32_t kRight = 0x20, kLeft = 0x80;
  std::unique_ptr<kxPlayerCardFriendCardList> list_;
};

TEST_F(PlayerCardFriendTest, TwelveRecordsPageByFiveNewestFirstAndTheLastPageDetachesItsEmptyRows) {
  kxSaveMatchRecord* records = History(12);
  kxPlayerCardFriendCardList* list = Open();
  ASSERT_EQ(list->GetPageCount(), 3);
  struct Case {
    int32_t page;
    std::vector<int32_t> shown;  // the record index per attached row
  };
  const Case cases[] = {{0, {11, 10, 9, 8, 7}}, {1, {6, 5, 4, 3, 2}}, {2, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_EQ(list->GetPage(), c.page);
    for (int32_t row = 0; row < kxPlayerCardFriendCardList::kRows; ++row) {
      kxUiPlayerCardListEntry* entry = list->GetEntry(row);
      ASSERT_NE(entry, nullptr);
      const bool attached = row < static_cast<int32_t>(c.shown.size());
      EXPECT_EQ(entry->IsAttached(), attached ? 1 : 0) << row;
      if (!attached) continue;
      EXPECT_EQ(entry->GetRecord(), &records[c.shown[static_cast<size_t>(row)]]) << row;
      // The number shown is the position plus one: "001" for the newest.
      EXPECT_EQ(entry->GetEntryNumber(), c.page * 5 + row) << row;
    }
    Step(list, kRight, kRight);
  }
  // The last page wrapped to the first; row 4 of page 2, then on to the
  // last page: the cursor goes to its last row.
  ASSERT_EQ(list->GetPage(), 0);
  Step(list, kRight, kRight);
  ASSERT_EQ(list->GetPage(), 1);
  for (int32_t i = 0; i < 4; ++i) Step(list, kDown, kDown);
  ASSERT_EQ(list->GetCursor(), 4);
  Step(list, kRight, kRight);
  EXPECT_EQ(list->GetPage(), 2);
  EXPECT_EQ(list->GetCursor(), 1);
}

TEST_F(PlayerCardFriendTest, TheHundredAndFirstLockIsRefusedSilentlyAndAnUnlockFreesAPlace) {
  std::vector<int32_t> locked;
  for (int32_t i = 0; i < kxPlayerCardFriendCardList::kMaxLocked; ++i) locked.push_back(i);
  kxSaveMatchRecord* records = History(102, locked);
  kxPlayerCardFriendCardList* list = Open();
  ASSERT_EQ(list->GetLockedCount(), 100);
  ASSERT_EQ(list->GetEntry(0)->GetRecord(), &records[101]);
  sound_.played.clear();
  Step(list, kDecide, 0);
  EXPECT_EQ(records[101].keepFlag, 0u) << "the 101st lock";
  EXPECT_EQ(list->GetLockedCount(), 100);
  EXPECT_TRUE(sound_.played.empty()) << "refused silently";

  Step(list, kDown, kDown);
  Step(list, kDown, kDown);
  ASSERT_EQ(list->GetEntry(2)->GetRecord(), &records[99]);
  sound_.played.clear();
  Step(list, kDecide, 0);
  EXPECT_EQ(records[99].keepFlag, 0u) << "unlocked";
  EXPECT_EQ(list->GetLockedCount(), 99);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{1}));

  Step(list, kUp, kUp);
  Step(list, kUp, kUp);
  Step(list, kDecide, 0);
  EXPECT_EQ(records[101].keepFlag, 1u) << "the freed place is taken";
  EXPECT_EQ(list->GetLockedCount(), 100);
}

TEST_F(PlayerCardFriendTest, MovingOffANewEntryMarksItsRecordSeen) {
  kxSaveMatchRecord* records = History(3, {}, {0, 1, 2});
  kxPlayerCardFriendCardList* list = Open();
  EXPECT_TRUE(kxUiPlayerCardListEntry::IsNewRecord(records[2].state)) << "resting on it keeps it new";
  Step(list, kDown, kDown);
  EXPECT_FALSE(kxUiPlayerCardListEntry::IsNewRecord(records[2].state));
  EXPECT_TRUE(kxUiPlayerCardListEntry::IsNewRecord(records[1].state));
  EXPECT_TRUE(kxUiPlayerCardListEntry::IsNewRecord(records[0].state));
}

TEST_F(PlayerCardFriendTest, TheSortWindowClosedWithoutAChoiceKeepsOrderCursorAndPage) {
  History(12, {0, 3});
  kxPlayerCardFriendCardList* list = Open();
  Step(list, kRight, kRight);
  Step(list, kDown, kDown);
  const std::vector<int32_t> order = list->Order();
  // Opens the window, closes it with `decided` as its outcome and lets
  // the list take the outcome.
  const auto sortWith = [&](int32_t decided) {
    Step(list, kxPlayerCardFriendCardList::kSortBit, 0);
    kxUiSelectWindowApp* window = list->GetSortWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetList(), nullptr);
    window->GetList()->decided = decided;
    window->RequestPhase(kxUiTransition::kClosed);
    for (int32_t i = 0; i < 60 && window->GetPhase() != kxUiTransition::kClosed; ++i) window->Step();
    ASSERT_EQ(window->GetPhase(), kxUiTransition::kClosed);
    Step(list, 0, 0);
    EXPECT_EQ(list->GetSortWindow(), nullptr);
  };
  ASSERT_NO_FATAL_FAILURE(sortWith(-1));
  EXPECT_EQ(list->Order(), order);
  EXPECT_EQ(list->GetPage(), 1);
  EXPECT_EQ(list->GetCursor(), 1);
  ASSERT_NO_FATAL_FAILURE(sortWith(kxPlayerCardFriendCardList::kLockedFirst));
  EXPECT_EQ(list->Order()[0], 3);
  EXPECT_EQ(list->Order()[1], 0);
  EXPECT_EQ(list->GetPage(), 0);
  EXPECT_EQ(list->GetCursor(), 0);
}

TEST_F(PlayerCardTitleTest, FiveTitlesPageByFourAndHeldKeysStopAtTheEdges) {
  constexpr uint32_t kD = kDown, kU = kUp, kR = 0x20, kL = 0x80;
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> frames;  // (triggered, repeat)
    int32_t page, cursor;
  };
  const Case cases[] = {
      {"held down stops at row 3", {{kD, kD}, {0, kD}, {0, kD}, {0, kD}, {0, kD}}, 0, 3},
      {"a fresh down at row 3 wraps to row 0", {{kD, kD}, {0, kD}, {0, kD}, {kD, kD}}, 0, 0},
      {"a fresh up at row 0 wraps to row 3", {{kU, kU}}, 0, 3},
      {"held right stops at the last page", {{kR, kR}, {0, kR}, {0, kR}}, 1, 0},
      {"a fresh right on the last page wraps to page 1", {{kR, kR}, {kR, kR}}, 0, 0},
      {"a fresh left on page 1 wraps to the last page", {{kL, kL}}, 1, 0},
      {"the last page's cursor goes to its one item", {{kD, kD}, {0, kD}, {kR, kR}}, 1, 0},
      {"down on the last page stays on row 0", {{kR, kR}, {kD, kD}}, 1, 0},
      {"up on the last page stays on row 0", {{kR, kR}, {kU, kU}}, 1, 0},
  };
  Titles(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxPlayerCardEditTitleName* edit = Edit();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->GetItemCount(), 5);
    ASSERT_EQ(edit->GetPageCount(), 2);
    for (const auto& [triggered, repeat] : c.frames) Step(edit, triggered, repeat);
    EXPECT_EQ(edit->GetPage(), c.page);
    EXPECT_EQ(edit->GetCursor(), c.cursor);
    edit->Draw();
    ASSERT_NE(edit->GetPageText(), nullptr);
    EXPECT_EQ(std::string(edit->GetPageText()->GetText().c_str()), std::to_string(c.page + 1) + "/2");
    delete cards_;
    cards_ = nullptr;
  }
}

TEST_F(PlayerCardTitleTest, LeavingARowMarksItsTitleSeenAndDecideTakesTheTitleAtOnce) {
  Titles(5, 5, kFirstId);
  kxPlayerCardEditTitleName* edit = Edit();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(save_->Get().profile.IsTitleNew(kFirstId));
  Step(edit, kDown, kDown);
  EXPECT_FALSE(save_->Get().profile.IsTitleNew(kFirstId)) << "leaving row 0 marks its title seen";
  Step(edit, 0, 0);
  EXPECT_FALSE(edit->IsNewMarkShown(0)) << "the plate's mark goes at the next input step";

  sound_.played.clear();
  Step(edit, kDecide, 0);
  EXPECT_EQ(save_->Get().profile.selectedTitle, static_cast<uint32_t>(kFirstId + 1));
  Step(edit, kDecide, 0);
  EXPECT_EQ(save_->Get().profile.selectedTitle, static_cast<uint32_t>(kFirstId + 1)) << "the shown title again";
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{1, 1}));
}

TEST_F(PlayerCardTitleTest, WithoutOwnedTitlesMovesAndDecideIndexNothing) {
  Titles(3, 0);
  kxPlayerCardEditTitleName* edit = Edit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetPageCount(), 0);
  const uint32_t selected = save_->Get().profile.selectedTitle;
  sound_.played.clear();
  for (uint32_t key : {static_cast<uint32_t>(kDown), static_cast<uint32_t>(kUp), 0x20u, 0x80u}) {
    Step(edit, key, key);
    EXPECT_EQ(edit->GetCursor(), 0) << key;
    EXPECT_EQ(edit->GetPage(), 0) << key;
  }
  sound_.played.clear();
  Step(edit, kDecide, 0);
  EXPECT_EQ(save_->Get().profile.selectedTitle, selected);
  EXPECT_TRUE(sound_.played.empty());
}

struct TopMenuCase {
  const char* name;
  int32_t titles, owned;
  uint32_t down;
  bool saveRecord;
  int32_t wantState;  // the manager's id after the decide
  bool message;
};
const TopMenuCase kTopMenuCases[] = {
    {"an empty history", 3, 1, 1, true, kxPlayerCardManager::kTop, true},
    {"without a save record entry 1 opens the list", 3, 1, 1, false, kxPlayerCardManager::kFriendList, false},
    {"an owned title opens the title choice", 3, 1, 0, true, kxPlayerCardManager::kEditTitle, false},
    {"titles but none owned", 3, 0, 0, true, kxPlayerCardManager::kTop, true},
    {"an empty title table", 0, 0, 0, true, kxPlayerCardManager::kTop, true},
};

class PlayerCardTopMenuTest : public PlayerCardTitleTest, public ::testing::WithParamInterface<TopMenuCase> {};

TEST_P(PlayerCardTopMenuTest, AnEntryWithNothingToShowOpensAMessageAndTheMenuStays) {
  const TopMenuCase& c = GetParam();
  Titles(c.titles, c.owned);
  if (!c.saveRecord) save_.reset();
  auto* top = dynamic_cast<kxPlayerCardTopState*>(Manager(kxPlayerCardManager::kTop)->GetStateScreen());
  ASSERT_NE(top, nullptr);
  cards_->Ctrl();
  cards_->Ctrl();
  ASSERT_EQ(top->GetStep(), kxPlayerCardTopState::kSelectTop);
  if (c.down != 0) StepManager(kDown, kDown);
  ASSERT_EQ(top->GetCursor(), static_cast<int32_t>(c.down));
  StepManager(kDecide, 0);
  EXPECT_EQ(cards_->GetStateId(), c.wantState);
  EXPECT_EQ(top->GetMessageWindow() != nullptr, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerCardTopMenuTest, ::testing::ValuesIn(kTopMenuCases),
                         [](const ::testing::TestParamInfo<TopMenuCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != 0; ++p)
                             if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
                               name += *p;
                           return name;
                         });

TEST_F(PlayerCardTitleTest, BackFromTheTitleChoiceTheTopMenuCursorIsOnEntryZero) {
  Titles(3, 1);
  kxPlayerCardManager* manager = Manager(kxPlayerCardManager::kFriendList);
  manager->Request(kxPlayerCardManager::kEditTitle);
  manager->ChangeState();
  manager->Request(kxPlayerCardManager::kTop);
  manager->ChangeState();
  auto* top = dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetCursor(), 0);
}

TEST_F(PlayerCardTitleTest, TheTopMenuCursorStopsWhenHeldAndWrapsOnAFreshPress) {
  auto* top = dynamic_cast<kxPlayerCardTopState*>(Manager(kxPlayerCardManager::kTop)->GetStateScreen());
  ASSERT_NE(top, nullptr);
  top->Ctrl();
  top->Ctrl();
  Step(top, kDown, kDown);
  Step(top, 0, kDown);
  EXPECT_EQ(top->GetCursor(), 1) << "held down stops on entry 1";
  Step(top, kDown, kDown);
  EXPECT_EQ(top->GetCursor(), 0) << "a new press wraps";
  Step(top, kCancel, 0);
  EXPECT_EQ(cards_->GetStateId(), kxPlayerCardManager::kLeave);
}

// The top menu's lettered labels name the lists their entries open: the
// first entry's label (gallery_card_select_txt03) the title edit, headed
// "customize_t014"; the second's (txt01) the friend cards, headed
// "customize_t013". Each heading begins with its label's words (in
// English less a plural "s"). The labels were once each other's.
TEST(PlayerCardTopLabels, EachEntrysLabelNamesTheListItOpens) {
  const auto heading = [](const std::string& id) -> const testsupport::CustomizeText* {
    for (const testsupport::CustomizeText& t : testsupport::PlayerCardModeTexts())
      if (id == t.id) return &t;
    return nullptr;
  };
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& [label, list] : std::vector<std::pair<std::string, std::string>>{
           {"gallery_card_select_txt03", "customize_t014"}, {"gallery_card_select_txt01", "customize_t013"}}) {
    const testsupport::UiWords* words = testsupport::FindUiWords(label);
    const testsupport::CustomizeText* head = heading(list);
    ASSERT_NE(words, nullptr) << label;
    ASSERT_NE(head, nullptr) << list;
    std::string stem = lower(words->english);
    if (!stem.empty() && stem.back() == 's') stem.pop_back();
    EXPECT_EQ(lower(head->english).rfind(stem, 0), 0u)
        << label << " \"" << words->english << "\" opens \"" << head->english << "\"";
    EXPECT_EQ(std::string(head->japanese).rfind(words->japanese, 0), 0u) << label << " opens " << list;
  }
}

}  // namespace
