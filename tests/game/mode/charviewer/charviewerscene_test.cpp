// The character viewer scene over the generated gallery files: the costume
// window's list (which costumes are collected and which can be chosen, from
// the save words and the unlock kinds, and the 30-row limit), and the run
// through the common menu frame from the list to a costume, the model and
// back again to the list and out of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "charviewerfixture.h"
#include "customcardtable.h"
#include "gateduifactory.h"
#include "menupadqueue.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissions.h"
#include "gallerylayoutbuilder.h"
#include "database/kxplayerparam.h"
#include "mode/gallery/charviewer/kxuigallerycharviewer.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "ui/kxuianm.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"
#include "guidecharparambuilder.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/guide/kxguidecharparam.h"
#include "zokxhash.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxscenegallerycharviewer.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"

namespace {

using testsupport::CharViewerRow;

constexpr uint32_t kOwnedWord = kItemObtainedSeen | kItemUntouched;

class CharViewerCostumes : public testsupport::CharViewerFixture {
 protected:
  // One row per (unlock kind, owned); variant k is row k of group 0.
  void Install(const std::vector<std::pair<int32_t, bool>>& rows) {
    std::vector<CharViewerRow> table;
    for (size_t k = 0; k < rows.size(); ++k) {
      CharViewerRow row = SyntheticRow();
      row.name = "VIEW_" + std::to_string(k);
      row.costumeIndex = static_cast<int32_t>(k);
      row.info.kind = rows[k].first;
      table.push_back(row);
    }
    UseRows(table);
    for (size_t k = 0; k < rows.size(); ++k)
      if (kxSaveItemEntry* word = GetCharViewerSaveItem(0, static_cast<int32_t>(k)))
        word->state = rows[k].second ? kOwnedWord : kItemUntouched;
  }
  ScopedSaveRecord save_;
};

TEST_F(CharViewerCostumes, NotOwnedKindsThreeAndFourAreLeftOutOthersListedButNotSelectable) {
  struct Case {
    int32_t kind;
    bool owned;
    bool listed;
  };
  const Case cases[] = {{2, true, true},   {5, false, true}, {3, false, false},
                        {4, false, false}, {3, true, true},  {6, false, true}};
  std::vector<std::pair<int32_t, bool>> rows;
  for (const Case& c : cases) rows.push_back({c.kind, c.owned});
  Install(rows);
  const std::vector<kxCharViewerCostume> got = CollectCharViewerCostumes(0);
  std::vector<int32_t> expected;
  for (size_t k = 0; k < std::size(cases); ++k)
    if (cases[k].listed) expected.push_back(static_cast<int32_t>(k));
  ASSERT_EQ(got.size(), expected.size());
  for (size_t r = 0; r < got.size(); ++r) {
    EXPECT_EQ(got[r].variant, expected[r]) << r;
    EXPECT_EQ(got[r].owned != 0, cases[expected[r]].owned) << "row " << r << " selectable only when owned";
  }
  EXPECT_EQ(IsCharViewerModelShopOnly(0, 5), 1) << "kind 6 shows the lock";
}

TEST_F(CharViewerCostumes, ThirtyOneCollectedCostumesListTheFirstThirty) {
  Install(std::vector<std::pair<int32_t, bool>>(31, {2, true}));
  const std::vector<kxCharViewerCostume> got = CollectCharViewerCostumes(0);
  ASSERT_EQ(got.size(), 30u);
  EXPECT_EQ(got.back().variant, 29);
}

TEST_F(CharViewerCostumes, ACostumeOfAnOnlineRewardCardWaitsForTheCardOrItsCampaign) {
  testsupport::ScopedCustomCards cards;
  cards.Add(testsupport::kSyntheticFighterCode, 0, 0, "a", 7).WithUnlockKind(5);
  cards.Add(testsupport::kSyntheticFighterCode, 0, 0, "b", 8).WithUnlockKind(2);
  cards.Install();
  std::vector<CharViewerRow> rows;
  for (const char* card : {"", "TEST_CARD_0", "TEST_CARD_1"}) {
    CharViewerRow row = SyntheticRow();
    row.name = std::string("VIEW_") + std::to_string(rows.size());
    row.requiredCardName = card;
    rows.push_back(row);
  }
  UseRows(rows);
  const auto variants = [] {
    std::vector<int32_t> out;
    for (const kxCharViewerCostume& c : CollectCharViewerCostumes(0)) out.push_back(c.variant);
    return out;
  };
  EXPECT_EQ(variants(), (std::vector<int32_t>{0, 2})) << "kind 5 card neither owned nor offered";
  {
    testsupport::ScopedOnlineMissions missions(1);
    testsupport::OnlineMissionRow reward;
    reward.campaign = 2;
    reward.id = 10;
    reward.rewardKind = 3;
    reward.rewardName = "TEST_CARD_0";
    missions.Load(testsupport::OnlineMissionParamBuilder().Add(reward));
    missions.SetWeek(1);
    EXPECT_EQ(variants(), (std::vector<int32_t>{0, 2})) << "its campaign not yet started";
    missions.SetWeek(2);
    EXPECT_EQ(variants(), (std::vector<int32_t>{0, 1, 2})) << "its campaign started";
  }
  ASSERT_NE(save_.Get().GetCardRecord(7), nullptr);
  save_.Get().GetCardRecord(7)->state = kItemListedFirst | kItemUntouched;
  EXPECT_EQ(variants(), (std::vector<int32_t>{0, 1, 2})) << "the card owned";
}

TEST_F(CharViewerCostumes, CharactersTwentyAndTwentySixHaveOrdersOfTheirOwn) {
  struct Costume {
    const char* file;
    int32_t costume;
  };
  struct Case {
    const char* code;
    std::vector<Costume> rows;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      // By the file key, then the costume index (-1 first).
      {testsupport::kOrderedFilesCode,
       {{"9other", 0}, {"5vaz01b", 1}, {"5zuj02", 2}, {"5zuj01", 5}, {"5zuj01a", -1}, {"5juw01", 0}},
       {4, 3, 2, 5, 1, 0}},
      // By the costume index, -1 last, keeping table order among equals.
      {testsupport::kOrderedCostumesCode, {{"a", -1}, {"b", 3}, {"c", 1}, {"d", -1}, {"e", 1}}, {2, 4, 1, 0, 3}},
      // Any other character keeps table order.
      {testsupport::kSyntheticFighterCode, {{"5zuj01", 3}, {"5vaz01", -1}, {"x", 1}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<CharViewerRow> rows;
    for (const Costume& costume : c.rows) {
      CharViewerRow row = SyntheticRow();
      row.name = "VIEW_" + std::to_string(rows.size());
      row.viewerFileName = costume.file;
      row.costumeIndex = costume.costume;
      row.info.code = c.code;
      rows.push_back(row);
    }
    UseRows(rows);
    for (size_t k = 0; k < rows.size(); ++k)
      if (kxSaveItemEntry* word = GetCharViewerSaveItem(0, static_cast<int32_t>(k))) word->state = kOwnedWord;
    std::vector<int32_t> got;
    for (const kxCharViewerCostume& costume : CollectCharViewerCostumes(0)) got.push_back(costume.variant);
    EXPECT_EQ(got, c.order) << c.code;
  }
}

class CharViewerSceneRun : public CharViewerCostumes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharViewerCostumes::SetUp());
    Scenes().ScenePopAll();
    Scenes().Update();
    SceneMaker() = &MakeScene;
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    menus_ = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = menus_;
    menus_->ApplySceneAction(49);
    const kxPlayerParamRow* row = GetDuelPlayerParam(testsupport::kSyntheticFighterId);
    ASSERT_NE(row, nullptr);
    save_.Get().collection.charas[row->GetCollectionIndex()].state = kItemObtainedSeen | 0x8000u;
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::Get().owned.cmnMenuManager = nullptr;
    delete menus_;
    ReleaseUiFactoryMap();
    SceneMaker() = nullptr;
    CharViewerCostumes::TearDown();
  }
  static kxScene* MakeScene(const char* className, int32_t) {
    kxScene* scene = kxNew<kxSceneGalleryCharViewer>();
    if (scene != nullptr) scene->SetName(className);
    return scene;
  }
  kxSceneGalleryCharViewer* Scene() {
    const int level = Scenes().FindSceneLevel(kxSceneGalleryCharViewer::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneGalleryCharViewer*>(Scenes().GetSceneAt(level));
  }
  kxUiGalleryCharViewer* List() { return Scene() != nullptr ? Scene()->GetListScreen() : nullptr; }
  kxUiVariationSelectWindow* Window() { return Scene() != nullptr ? Scene()->GetVariationWindow() : nullptr; }
  static void SilenceGuide() {
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (menu->GetGuide() != nullptr) menu->GetGuide()->Hide();
  }
  void OpenList() {
    Scenes().SceneChange(kxSceneGalleryCharViewer::kSceneId);
    ASSERT_TRUE(RunUntil(
        [&] {
          return List() != nullptr && List()->GetState() == kxUiCmnBase::kCmnOpen && List()->IsInputEnabled() &&
                 Scene()->GetState() == kxSceneGalleryCharViewer::kList;
        },
        900));
  }
  void OpenWindow() {
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Window() != nullptr && Window()->GetPhase() == kxUiTransition::kOpened; }));
  }
  static constexpr uint32_t kDecide = 0x2000, kCancel = 0x4000, kDown = 64, kUp = 16;
  kxCmnMenuManager* menus_ = nullptr;
};

TEST_F(CharViewerSceneRun, ViewingReturnsToTheCostumeThenTheListThenTheGallery) {
  Install({{2, true}, {2, true}});
  ASSERT_NO_FATAL_FAILURE(OpenList());
  EXPECT_EQ(List()->GetCount(), 1);
  EXPECT_TRUE(List()->IsRowShown(0));
  EXPECT_FALSE(List()->IsRowShown(1));
  EXPECT_EQ(List()->GetRowName(0), GetCharaNameText(testsupport::kSyntheticFighterCode));
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  Frame(0, kDown);
  Frame(kDown, kDown);
  ASSERT_EQ(Window()->GetList()->cursor, 1);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil(
      [&] {
        SilenceGuide();
        return Scene()->GetState() == kxSceneGalleryCharViewer::kView &&
               Scene()->GetViewer().GetState() == kxGalleryCharViewer::kView;
      },
      900));
  EXPECT_EQ(GetCharViewerParam()->GetSelectedVariant(), 1);
  EXPECT_EQ(List()->chosenVariant, 1);
  // Back out of the viewer: the costume window comes back on the viewed costume.
  ASSERT_TRUE(RunUntil(
      [&] {
        Frame(kCancel);
        return Window() != nullptr && Window()->GetPhase() == kxUiTransition::kOpened;
      },
      900));
  EXPECT_EQ(Scene()->GetState(), kxSceneGalleryCharViewer::kCostume);
  EXPECT_EQ(Window()->GetList()->cursor, 1);
  // Back out of the window: the list, and the next window starts at the top.
  Frame(kCancel);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Scene()->GetState() == kxSceneGalleryCharViewer::kList && List()->GetState() == kxUiCmnBase::kCmnOpen &&
               List()->IsInputEnabled();
      },
      900));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(Scene()->GetSavedCursor(), -1);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  EXPECT_EQ(Window()->GetList()->cursor, 0);
  Frame(kCancel);
  ASSERT_TRUE(
      RunUntil([&] { return Scene()->GetState() == kxSceneGalleryCharViewer::kList && List()->IsInputEnabled(); }));
  // Back out of the list: the scene leaves only once the guide is silent.
  Frame(kCancel);
  for (int32_t i = 0; i < 30; ++i) Frame();
  const bool talking = kxCmnMenuManager::IsGuideTalking(kxCmnMenuManager::CurrentMenu()->GetGuide());
  if (talking) {
    EXPECT_NE(Scene(), nullptr) << "still speaking: the scene stays";
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        SilenceGuide();
        return Scene() == nullptr;
      },
      900));
}

TEST_F(CharViewerSceneRun, HeldDirectionStopsAtTheEndsAFreshPressWraps) {
  std::vector<CharViewerRow> rows;
  for (int32_t g = 0; g < 10; ++g) {
    CharViewerRow row = SyntheticRow();
    row.name = "GROUP_" + std::to_string(g);
    row.groupKey = g + 1;
    rows.push_back(row);
  }
  UseRows(rows);
  for (int32_t g = 0; g < 10; ++g)
    if (kxSaveItemEntry* word = GetCharViewerSaveItem(g, 0)) word->state = kOwnedWord;
  ASSERT_NO_FATAL_FAILURE(OpenList());
  kxUiGalleryCharViewer* list = List();
  ASSERT_EQ(list->GetCount(), 10);
  // Up from the first item (a fresh press): the last item on the last row.
  Frame(kUp, kUp);
  EXPECT_EQ(list->GetCursorIndex(), 9);
  EXPECT_EQ(list->GetRow(), 7);
  EXPECT_EQ(list->GetCurrentGroup(), 9);
  // Held down on the last item stays; a fresh press wraps to the top.
  Frame(0, kDown);
  Frame(0, kDown);
  EXPECT_EQ(list->GetCursorIndex(), 9);
  Frame(kDown, kDown);
  EXPECT_EQ(list->GetCursorIndex(), 0);
  EXPECT_EQ(list->GetRow(), 0);
  for (int32_t k = 0; k < kxUiGalleryCharViewer::kRows; ++k) EXPECT_TRUE(list->IsRowShown(k)) << k;
  // Moving the pointer over row 2 moves the cursor; a click there confirms.
  const float y = testsupport::kGalleryCharRowTop + 2 * testsupport::kGalleryCharRowPitch;
  Mouse(testsupport::kGalleryCharRowX + 20.0f, y, 0, 0);
  Frame();
  EXPECT_EQ(list->GetCursorIndex(), 2);
  EXPECT_EQ(list->GetResult(), 0);
  Mouse(testsupport::kGalleryCharRowX + 20.0f, y, 1, 1);
  Frame();
  Mouse(testsupport::kGalleryCharRowX + 20.0f, y, 0, 0);
  EXPECT_EQ(list->GetResult(), kxUiGalleryCharViewer::kConfirmed);
  EXPECT_EQ(list->GetCurrentGroup(), 2);
}

// Moves made while the viewer loads its list's files (on a machine whose
// reads take frames, at ten frames a second), as they arrive and while the
// list comes in move its cursor once each when it takes input, and none is
// left held after.
TEST_F(CharViewerSceneRun, TheMovesMadeWhileTheListLoadsAndComesInMoveItsCursor) {
  std::vector<CharViewerRow> rows;
  for (int32_t g = 0; g < 10; ++g) {
    CharViewerRow row = SyntheticRow();
    row.name = "GROUP_" + std::to_string(g);
    row.groupKey = g + 1;
    rows.push_back(row);
  }
  UseRows(rows);
  for (int32_t g = 0; g < 10; ++g)
    if (kxSaveItemEntry* word = GetCharViewerSaveItem(g, 0)) word->state = kOwnedWord;
  system_->SetFrameRate(10);
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},     {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}}, {"a move as the list starts to come in", {kLoadFrames + 1}},
      {"three moves three frames apart", {0, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxUiGalleryCharViewer::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(kxSceneGalleryCharViewer::kSceneId);
    padStep.Frame();
    ASSERT_NE(Scene(), nullptr);
    const auto taking = [&] {
      return List() != nullptr && List()->GetState() == kxUiCmnBase::kCmnOpen && List()->IsInputEnabled() &&
             Scene()->GetState() == kxSceneGalleryCharViewer::kList;
    };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, taking, [&] { SilenceGuide(); });
    ASSERT_TRUE(taking());
    EXPECT_EQ(List()->GetCursorIndex(), static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(CharViewerSceneRun, WithNoCharacterEveryRowIsHiddenAndTheCursorStays) {
  save_.Get().collection.charas[GetDuelPlayerParam(testsupport::kSyntheticFighterId)->GetCollectionIndex()].state =
      kItemUntouched;
  Install({{2, true}});
  ASSERT_NO_FATAL_FAILURE(OpenList());
  kxUiGalleryCharViewer* list = List();
  EXPECT_EQ(list->GetCount(), 0);
  Frame(kDown, kDown);
  EXPECT_EQ(list->GetCursorIndex(), 0);
  for (int32_t k = 0; k < kxUiGalleryCharViewer::kRows; ++k) EXPECT_FALSE(list->IsRowShown(k)) << k;
}

TEST_F(CharViewerSceneRun, NewMarksTurnSeenWhenTheCursorLeavesOrTheWindowClosesOnThem) {
  constexpr uint32_t kNewWord = kItemObtainedNew | kItemUntouched;
  Install({{2, true}, {2, true}, {2, true}});
  for (int32_t v = 0; v < 3; ++v) GetCharViewerSaveItem(0, v)->state = kNewWord;
  ASSERT_NO_FATAL_FAILURE(OpenList());
  EXPECT_TRUE(List()->IsRowNewShown(0));
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(GetCharViewerSaveItem(0, 0)->state, kNewWord) << "kept while the cursor rests on it";
  ASSERT_NE(Window()->GetNewIcon(0), nullptr);
  EXPECT_NE(Window()->GetNewIcon(0)->visible, 0);
  Frame(kDown, kDown);
  Frame();
  EXPECT_TRUE(IsItemObtained(GetCharViewerSaveItem(0, 0)->state));
  EXPECT_EQ(IsCharViewerModelNew(0, 0), 0) << "left by the cursor";
  EXPECT_EQ(IsCharViewerModelNew(0, 1), 1);
  Frame();
  EXPECT_EQ(Window()->GetNewIcon(0)->visible, 0);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Window() == nullptr || Window()->GetPhase() != kxUiTransition::kOpened; }, 5));
  Frame();
  EXPECT_EQ(IsCharViewerModelNew(0, 1), 0) << "the window closed on it";
  EXPECT_EQ(IsCharViewerModelNew(0, 2), 1);
  // The last new costume seen too: the row's mark goes the next frame.
  GetCharViewerSaveItem(0, 2)->state = kOwnedWord;
  ASSERT_TRUE(RunUntil([&] { return Scene()->GetState() == kxSceneGalleryCharViewer::kList; }, 900));
  ASSERT_TRUE(RunUntil([&] { return !List()->IsRowNewShown(0); }, 5));
}

// A viewing that cannot begin (a model controller still running) takes the
// costume window away and leaves the list open as it was.
TEST_F(CharViewerSceneRun, ABeginOfZeroReturnsToTheListWithoutClosingIt) {
  Install({{2, true}, {2, true}});
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SetCharViewerAnmController(ZOKX_NEW kxCharViewerAnmController());
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Scene()->GetState() != kxSceneGalleryCharViewer::kCostume; }, 60));
  EXPECT_EQ(GetCharViewerAnmController(), nullptr) << "the failed viewing's end releases the stray controller";
  EXPECT_EQ(Scene()->GetState(), kxSceneGalleryCharViewer::kList);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(List()->chosenVariant, -1);
  for (int32_t i = 0; i < 10; ++i) {
    Frame();
    ASSERT_EQ(List()->GetState(), kxUiCmnBase::kCmnOpen) << "the list never closes, frame " << i;
  }
  EXPECT_TRUE(List()->IsInputEnabled());
  EXPECT_EQ(Scene()->GetState(), kxSceneGalleryCharViewer::kList);
}

// Back from the list while the guide speaks its (voiced) line: the scene
// stays until confirm, cancel or button 0x8 cuts the line.
TEST_F(CharViewerSceneRun, BackFromTheListWaitsForTheGuideUnlessALineIsCut) {
  testsupport::GuideCharParamBuilder guides;
  testsupport::GuideCharRow row;
  row.name = testsupport::GuideNameForKey("guide_charviewer_back_", kxUiGalleryCharViewer::kGuideBack);
  row.chara = testsupport::kGuideCharaNode;
  row.lines.emplace_back("guide_speaker_00", "guide_charviewer_back");
  guides.Add(row);
  const std::vector<uint8_t> table = guides.Build();
  CreateGuideCharParam()->LoadPayload(table.data(), table.size());
  testsupport::MessageRecordSpec line;
  line.id = "guide_charviewer_back";
  line.text = "Back to the gallery.";
  line.bgmCue = 1;
  const std::vector<uint8_t> texts = testsupport::BuildMessagePayload({line});
  messages_.AddTablePayload(NameCrc32String("charViewerGuide"), "charViewerGuide", -1, texts.data(),
                            static_cast<uint32_t>(texts.size()));
  sound_.voiceHandle = 4;
  for (uint32_t cut : {kDecide, kCancel, 0x8u}) {
    SCOPED_TRACE(cut);
    Install({{2, true}});
    ASSERT_NO_FATAL_FAILURE(OpenList());
    Frame(kCancel);
    kxUiGuide* guide = kxCmnMenuManager::CurrentMenu()->GetGuide();
    ASSERT_NE(guide, nullptr);
    // Long enough for the list's closing parts; the voice goes on.
    for (int32_t i = 0; i < 60; ++i) Frame();
    ASSERT_TRUE(kxCmnMenuManager::IsGuideTalking(guide));
    EXPECT_NE(Scene(), nullptr) << "waits while the guide speaks";
    Frame(cut);
    EXPECT_FALSE(kxCmnMenuManager::IsGuideTalking(guide));
    ASSERT_TRUE(RunUntil([&] { return Scene() == nullptr; }, 20)) << "cut by " << cut;
  }
  DestroyGuideCharParam();
}

TEST_F(CharViewerSceneRun, BackFromTheListSpeaksItsLineAndLeavesOnceTheGuideIsSilent) {
  Install({{2, true}});
  ASSERT_NO_FATAL_FAILURE(OpenList());
  Frame(kCancel);
  kxUiGuide* guide = kxCmnMenuManager::CurrentMenu()->GetGuide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GetLastKey(), kxUiGalleryCharViewer::kGuideBack);
  EXPECT_EQ(List()->GetState(), kxUiCmnBase::kCmnClosing);
  ASSERT_TRUE(RunUntil(
      [&] {
        SilenceGuide();
        return Scene() == nullptr;
      },
      900));
}

}  // namespace
