// The support-item shop of a story battle over a small item table, a save
// record with gold and the scripted menu pad: the purchase functions with
// their confirmation, payment and result messages, the random item's pick,
// the window's list, rows, refusals and guide lines, and the hand-over of
// the chosen items to the duel when the window goes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasesupportitem.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxtaskmanager.h"
#include "messagefilebuilder.h"
#include "mode/story/kxuistorysupportwindow.h"
#include "mode/support/kxsupportfunction.h"
#include "mode/support/kxsupportitem.h"
#include "saverecord.h"
#include "supportitemparambuilder.h"
#include "supportmenubuilder.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "uiwindowfixture.h"
#include "zokxrandom.h"

namespace {

using testsupport::SupportItemParamRow;
using Window = kxUiStorySupportWindowWithGuide;

SupportItemParamRow ShopRow(int32_t id, int32_t kind, float valueA, int32_t price, int32_t sortKey) {
  SupportItemParamRow r;
  r.id = id;
  r.itemNumber = id;
  r.values = {1, price, sortKey, 0};
  r.texts[0] = "name_" + std::to_string(id);
  r.texts[1] = "desc_" + std::to_string(id);
  r.effects[0].conditionId = kind;
  r.effects[0].arguments[0] = std::bit_cast<int32_t>(valueA);
  r.effects[0].target = 1;
  return r;
}

class SupportShop : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    Build({ShopRow(1, 20, 50.0f, 100, 5), ShopRow(2, 16, 5.0f, 200, 1), ShopRow(3, 20, 80.0f, 300, 9),
           ShopRow(kxRandomSupportItemId, -1, 0.0f, 50, 3), ShopRow(24, 20, 1.0f, 10, 0),
           ShopRow(30, 25, 9.0f, 5000, 2)});
    ClearSupportItems();
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(2);
    save_->collection.gold = 1000;
    zokxRandomSeed(7);
    std::vector<testsupport::MessageRecordSpec> records;
    for (int32_t id : {1, 2, 3, 23, 24, 30}) {
      testsupport::MessageRecordSpec r;
      r.id = "desc_" + std::to_string(id);
      r.text = "about item " + std::to_string(id);
      records.push_back(r);
    }
    texts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageShop"), "messageShop", -1, texts_.data(),
                              static_cast<uint32_t>(texts_.size()));
  }
  void TearDown() override {
    DeleteWindow();
    kxGame::Get().owned.duelManager = nullptr;
    ClearSupportItems();
    db().Clear();
    testsupport::RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }
  void Build(const std::vector<SupportItemParamRow>& rows) {
    testsupport::SupportItemParamBuilder b;
    for (const SupportItemParamRow& r : rows) b.Add(r);
    payload_ = b.Build();
    ASSERT_TRUE(db().BuildFromPayload(payload_.data(), payload_.size()));
  }
  static kxDatabaseSupportItem& db() { return kxDatabaseSupportItem::GetInstance(); }
  static int32_t Gold() { return static_cast<int32_t>(GetSaveData()->collection.gold); }

  void Frame(uint32_t buttons = 0) {
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  template <class Done>
  void RunUntil(Done done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit && !done(); ++i) Frame();
  }
  // Opens the window and runs it into its selecting phase.
  Window* Open() {
    window_ = new (__FILE__, __LINE__)
        Window("kxUiStorySupportWindowWithGuide::Ctrl", 28, 0, "kxUiStorySupportWindowWithGuide::Draw", 115, 0);
    window_->Reset();
    RunUntil([&] { return window_->GetPhase() == Window::kSelecting; });
    return window_;
  }
  void DeleteWindow() {
    kxDelete(window_);
    window_ = nullptr;
  }
  void MoveTo(int32_t id) {
    const std::vector<int32_t>& ids = window_->GetItemIds();
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) window_->GetCursor().SetIndex(static_cast<int32_t>(i));
  }
  // The confirmation of the running purchase answered with `row`.
  void Answer(int32_t row) {
    kxSupportFunction* f = window_->GetPurchase();
    ASSERT_NE(f, nullptr);
    kxUiSelectWindowApp* confirm = f->GetConfirm();
    ASSERT_NE(confirm, nullptr);
    RunUntil([&] { return confirm->GetPhase() == kxUiTransition::kOpened; });
    confirm->list->decided = row;
    confirm->Close();
  }
  // Closes the running purchase's message dialog once it shows.
  void CloseMessage() {
    RunUntil([&] {
      kxSupportFunction* f = window_->GetPurchase();
      return f == nullptr ||
             (f->GetMessageDialog() != nullptr && f->GetMessageDialog()->GetPhase() == kxUiTransition::kOpened);
    });
    if (kxSupportFunction* f = window_->GetPurchase()) f->GetMessageDialog()->Close();
    RunUntil([&] { return window_->GetPurchase() == nullptr; });
  }

  std::vector<uint8_t> payload_, texts_;
  kxDuelManager duel_;
  ScopedSaveRecord save_;
  Window* window_ = nullptr;
};

TEST_F(SupportShop, UsableItemsComeFirstAndDearOrUnusableRowsAreGrey) {
  Window* w = Open();
  // Sort keys 1, 2, 3, 5, 9 and item 24 (not usable here) at 0 + 100.
  EXPECT_EQ(w->GetItemIds(), (std::vector<int32_t>{2, 30, kxRandomSupportItemId, 1, 3, 24}));
  EXPECT_EQ(w->GetLastGuideLine(), 0x6CB41B36u) << "the guide greets on reset";
  struct Row {
    int32_t row, id, grey;
  } const rows[] = {{0, 2, 0}, {1, 30, 1}, {5, 24, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(w->GetRow(r.row).itemId, r.id);
    EXPECT_EQ(w->GetRow(r.row).grey, r.grey);
    EXPECT_EQ(w->GetRow(r.row).setLabel, 0);
  }
  EXPECT_EQ(w->GetRow(6).itemId, -1) << "only six items";
  EXPECT_EQ(w->CheckSelectable(1), kSupportTooDear);
  EXPECT_EQ(w->CheckSelectable(5), kSupportNotUsable);
  EXPECT_EQ(w->CheckSelectable(6), kSupportNoRow);
  EXPECT_EQ(w->GetDescription(), "about item 2");
}

TEST_F(SupportShop, YesPaysAtThePayingStepThenChoosesTheItem) {
  Window* w = Open();
  MoveTo(1);
  Frame(kDecide);
  ASSERT_NE(w->GetPurchase(), nullptr);
  EXPECT_EQ(w->GetLastGuideLine(), 0x9BB057E7u) << "decided";
  EXPECT_EQ(Gold(), 1000) << "nothing is paid while asking";
  Answer(0);
  RunUntil([&] { return w->GetPurchase() == nullptr || w->GetPurchase()->step == 1; });
  ASSERT_NE(w->GetPurchase(), nullptr);
  EXPECT_EQ(Gold(), 900) << "the price goes as the paying step starts";
  EXPECT_EQ(IsSupportItemSet(1), 0) << "before the item is chosen";
  RunUntil([&] { return w->GetPurchase() == nullptr || w->GetPurchase()->step == 5; });
  ASSERT_NE(w->GetPurchase(), nullptr);
  EXPECT_EQ(IsSupportItemSet(1), 1);
  EXPECT_EQ(w->GetPurchase()->GetLastMessage(), "campaign_support_0004");
  EXPECT_EQ(w->GetLastGuideLine(), 0xB6B64FE7u) << "applied";
  CloseMessage();
  EXPECT_EQ(Gold(), 900);
  const Window::RowView& row = w->GetRow(3);
  EXPECT_EQ(row.itemId, 1);
  EXPECT_EQ(row.setLabel, 1);
  EXPECT_EQ(row.grey, 1) << "a chosen item cannot be bought again";
}

TEST_F(SupportShop, NoTakesNoGoldAndTheGuideSaysSo) {
  Window* w = Open();
  MoveTo(3);
  Frame(kDecide);
  Answer(1);
  RunUntil([&] { return w->GetPurchase() == nullptr; });
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(CountSetSupportItems(), 0);
  EXPECT_EQ(w->GetLastGuideLine(), 0x734CAC51u);
}

TEST_F(SupportShop, RefusedRowsPlaySoundFiveAndStartNothing) {
  struct Case {
    const char* name;
    int32_t id;  // -1: an empty list
  } const cases[] = {{"dearer than the gold", 30}, {"not usable here", 24}, {"an empty list", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.id < 0) db().Clear();
    Window* w = Open();
    if (c.id >= 0) MoveTo(c.id);
    sound_.played.clear();
    Frame(kDecide);
    EXPECT_EQ(w->GetPurchase(), nullptr);
    EXPECT_EQ(sound_.played, (std::vector<int32_t>{Window::kSoundRefused}));
    Frame(kCancel);
    RunUntil([&] { return w->IsClosed(); });
    EXPECT_TRUE(w->IsClosed()) << "cancel closes";
    EXPECT_EQ(w->GetLastGuideLine(), 0x1BF79AE3u);
    DeleteWindow();
  }
}

TEST_F(SupportShop, TheRandomItemChoosesACandidateWithoutAsking) {
  // Of the candidates 1, 2, 4 and 5 the table holds 1 and 2; item 3
  // chosen covers item 1, which leaves only 2 (over several seeds).
  SetSupportItem(3, 1, 1);
  Open();
  MoveTo(kxRandomSupportItemId);
  Frame(kDecide);
  Answer(0);
  CloseMessage();
  EXPECT_EQ(IsSupportItemSet(2), 1) << "the only candidate left, without a confirmation";
  EXPECT_EQ(IsSupportItemSet(1), 0);
  EXPECT_EQ(IsSupportItemSet(kxRandomSupportItemId), 0);
  EXPECT_EQ(Gold(), 950);
}

TEST_F(SupportShop, WithoutACandidateTheRandomItemIsRefusedBeforePaying) {
  // Item 3 covers item 1; item 2 chosen.
  SetSupportItem(3, 1, 1);
  SetSupportItem(2, 1, 1);
  Window* w = Open();
  MoveTo(kxRandomSupportItemId);
  EXPECT_EQ(w->CheckSelectable(w->GetCursor().cursor), kSupportNoEffect);
  Frame(kDecide);
  EXPECT_EQ(w->GetPurchase(), nullptr);
  EXPECT_EQ(Gold(), 1000);
}

TEST_F(SupportShop, ThePointerMovesToARowAndAClickDecidesIt) {
  // The generated layout gives the rows' nodes: name nodes 52 apart from
  // y 170, rows reaching from x 220 to the scroll bar at 780.
  for (const testsupport::GameDataFile& f : testsupport::BuildSupportMenuFiles()) {
    if (f.path.rfind("data/ui/", 0) != 0) continue;
    ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    resources_.RequestLoad(f.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(f.path.c_str()), 2u) << f.path;
  }
  Window* w = Open();
  ASSERT_NE(w->GetRowPointer(), nullptr);
  const auto rowY = [](int32_t row) { return testsupport::kSupportRowY0 + testsupport::kSupportRowStep * row; };
  sound_.played.clear();
  PointerFrame(500, rowY(2), 0);
  Frame();
  EXPECT_EQ(w->GetCursor().cursor, 2) << "the hovered row";
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{Window::kSoundMove}));
  EXPECT_EQ(w->GetPurchase(), nullptr);
  PointerFrame(500, rowY(1), kxScreenInputManager::kLeftButton);
  Frame();
  EXPECT_EQ(w->GetCursor().cursor, 1);
  EXPECT_EQ(w->GetPurchase(), nullptr) << "item 30 is too dear";
  PointerFrame(500, rowY(3), kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(500, rowY(3), 0);
  ASSERT_NE(w->GetPurchase(), nullptr) << "a click on item 1 buys it";
  EXPECT_EQ(w->GetItemIds()[w->GetCursor().cursor], 1);
}

TEST_F(SupportShop, TheFunctionsByItemAndTheAutomaticChoice) {
  struct Case {
    int32_t id;
    int32_t steps;  // 0 the default function, 1 a step table
  } const cases[] = {{kxRandomSupportItemId, 1}, {0, 0}, {21, 0}, {29, 0}, {1, 1}, {40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxDatabaseSupportItemRecord record{};
    record.id = c.id;
    kxSupportFunction* f = CreateSupportFunction(&record);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dynamic_cast<kxSupportFunctionRandom*>(f) != nullptr, c.id == kxRandomSupportItemId);
    EXPECT_EQ(dynamic_cast<kxSupportFunctionDefault*>(f) != nullptr, c.steps == 0);
    kxDelete(f);
  }
  EXPECT_EQ(CreateSupportFunction(nullptr), nullptr);
  // autoApply chooses at once and is finished without asking.
  kxSupportFunctionSetting f;
  f.autoApply = 1;
  f.Begin(db().Find(3));
  EXPECT_TRUE(f.IsFinished());
  EXPECT_EQ(f.GetConfirm(), nullptr);
  EXPECT_EQ(f.applyRequested, 0);
  EXPECT_EQ(IsSupportItemSet(3), 1);
}

TEST_F(SupportShop, LeavingHandsTheChosenItemsToTheDuel) {
  SetSupportItem(3, 1, 1);  // chosen on an earlier visit
  Open();
  MoveTo(2);
  Frame(kDecide);
  Answer(0);
  CloseMessage();
  ASSERT_EQ(IsSupportItemSet(2), 1);
  DeleteWindow();
  EXPECT_EQ(CountSetSupportItems(), 2) << "the set stays as it is";
  const kxDuelInput* human = duel_.GetDuelParam().GetHumanPlayerParam();
  ASSERT_NE(human, nullptr);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < kxDuelInput::kItemSlots; ++i)
    if (human->GetSupportItems()[i].id != -1) ids.push_back(human->GetSupportItems()[i].id);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 3}));
}

}  // namespace
