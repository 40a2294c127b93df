// The main mode's screens over the generated main-mode files.
//
// The reward list: the rows of the missions page and of the cumulative
// pages (joined thresholds, the gold rows, the side board's art row), the
// sort orders, the cursor's wrap and hold, the shown rows and their look,
// the pointer over a short list, the empty page, and the reward tutorial
// asked for by the main mode.
//
// The rule list (scene 47): the panel's rules by their texts, the key that
// closes it outside and in a battle, and the value it pops with.
//
// The board screen: panels, boards and parts by pad and pointer, locked
// panels, neighbours that lead nowhere, the clear count, the guide line
// after a battle, the board's and the info box's icons, the remaining
// clears of a locked kind-2 panel and the info pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "owntexts.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "guidecharparambuilder.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxkeyicon.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "mainmodeboardbuilder.h"
#include "gamedatafolder.h"
#include "mainmodeparambuilder.h"
#include "mainmoderewardbuilder.h"
#include "messagefilebuilder.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/mainmode/kxscenemissionlist.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/mainmode/kxuimainmodeboard.h"
#include "mode/mainmode/kxuimainmoderewardlist.h"
#include "mode/mainmode/kxuimainmoderewardsortwindow.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "mode/tutorial/kxuitutorial.h"
#include "savedata/kxsavedata.h"
#include "app/scene/kxscenefactory.h"
#include "saverecord.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "zokxfont2param.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "truetypefontbuilder.h"
#include "uifilebuilder.h"
#include "uiwindowfixture.h"
#include "scriptedinputdevices.h"
#include "versusmenubuilder.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitransition.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::CumulativeRewardRow;
using testsupport::MainModePanelRow;

class MainModeScreens : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    system_->SelectLanguage(1);
    for (const testsupport::GameDataFile& file : testsupport::BuildMainModeUiFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    const std::string xml = testsupport::PointerAreasXml();
    ASSERT_NE(screenInput_.LoadAreasFromMemory(xml.data(), static_cast<int32_t>(xml.size())), 0);

    std::vector<testsupport::MessageRecordSpec> records;
    auto add = [&records](const char* id, const char* text) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    };
    for (const testsupport::MainModeBoardText& t : testsupport::MainModeBoardTexts()) add(t.id, t.english);
    for (const testsupport::MainModeRewardText& t : testsupport::MainModeRewardTexts()) add(t.id, t.english);
    add("unit_num_gold", "<string /> G");
    add("tips_show", "Tips");
    add("cmn_skip", "Skip");
    add("pausemenu_t009", "Secret Missions");
    add("cmn_ratio", "<string 1 />/<string 2 />");
    add("c_name_s_c01", "Alpha");
    add("c_name_s_c02", "Bravo");
    for (const char* id :
         {"mission_a", "mission_b", "mission_c", "mission_hidden", "rule_one", "rule_two", "rule_three"})
      add(id, id);
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageMainMode"), "messageMainMode", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));

    // The mission table the main mode publishes.
    testsupport::DuelSettingParamBuilder missions;
    for (const auto& [id, text] : std::vector<std::pair<int32_t, const char*>>{{1, "rule_one"},
                                                                               {2, "rule_two"},
                                                                               {3, "rule_three"},
                                                                               {11, "mission_a"},
                                                                               {12, "mission_b"},
                                                                               {13, "mission_c"}}) {
      testsupport::DuelSettingRow row;
      row.kind = id < 10 ? 0 : 1;
      row.id = id;
      row.texts[0] = text;
      row.texts[1] = "mission_hidden";
      missions.Add(row);
    }
    const std::vector<uint8_t> table = missions.Build();
    missionTable_.LoadPayload(table.data(), table.size());
    kxFramework& fw = kxFramework::Get();
    if (fw.sharedObjects == nullptr) {
      fw.sharedObjects = kxNew<kxSharedObjectRegistry>();
      fw.sharedObjects->Initialize();
      ownRegistry_ = true;
    }
    kxSharedObjectRegistry* shared = fw.sharedObjects;
    ASSERT_TRUE(shared->AttachOwner(ownerFlags_, owner_));
    shared->Set(owner_, kxDuelSettingParam::kSharedName, &missionTable_);
    shared->Set(owner_, kxUiMainModeRewardList::kTutorialShared, &showTutorial_);
    shared->Set(owner_, kxUiMainMode::kReturnResultShared, &battleResult_);
    shared->Set(owner_, kxUiStorySelectScenario::kTutorialShared, &ruleTutorial_);

    createdPanels_ = kxMainModeParam::Get() == nullptr;
    kxMainModeParam::Create()->Clear();
    createdRewards_ = kxCumulativeRewardParam::Get() == nullptr;
    kxCumulativeRewardParam::Create()->Clear();
    createdTitles_ = PlayerTitleParam::GetInstance() == nullptr;
    testsupport::PlayerTitleParamBuilder titles;
    for (const auto& [name, code] :
         std::vector<std::pair<const char*, const char*>>{{"TITLE_A", "c01"}, {"TITLE_B", "c02"}}) {
      testsupport::PlayerTitleRow row;
      row.name = name;
      row.info.code = code;
      titles.Add(row);
    }
    titlePayload_ = titles.Build();
    PlayerTitleParam::Create()->LoadPayload(titlePayload_.data(), titlePayload_.size());
    kxGame::Get().owned.duelManager = &duel_;
  }
  void TearDown() override {
    kxGame::Get().owned.duelManager = nullptr;
    if (createdTitles_) PlayerTitleParam::Destroy();
    if (kxCumulativeRewardParam* rewards = kxCumulativeRewardParam::Get()) rewards->Clear();
    if (createdRewards_) kxCumulativeRewardParam::Destroy();
    if (kxMainModeParam* panels = kxMainModeParam::Get()) panels->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
    kxFramework& fw = kxFramework::Get();
    if (kxSharedObjectRegistry* shared = fw.sharedObjects) {
      shared->Remove(owner_, kxDuelSettingParam::kSharedName);
      shared->Remove(owner_, kxUiMainModeRewardList::kTutorialShared);
      shared->Remove(owner_, kxUiMainMode::kReturnResultShared);
      shared->Remove(owner_, kxUiStorySelectScenario::kTutorialShared);
      shared->DetachOwner(ownerFlags_, owner_);
      if (ownRegistry_) {
        shared->Terminate();
        kxDelete(shared);
        fw.sharedObjects = nullptr;
      }
    }
    UiWindowFixture::TearDown();
  }

  // Board 1's panel 0 with the given missions, made the duel's current
  // panel, and `clears` further panels on the board that are cleared.
  void LoadBoard(const MainModePanelRow& current, int32_t clears = 0) {
    testsupport::MainModeParamBuilder b;
    b.Add(current);
    for (int32_t i = 0; i < clears; ++i) {
      MainModePanelRow row;
      row.panelId = "PANEL_FILL_" + std::to_string(i);
      b.Add(row);
    }
    const std::vector<uint8_t> payload = b.Build();
    kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
    for (int32_t i = 0; i < clears; ++i) kxMainModeFlags::RecordClear(&save_.Get(), 0, i + 1, 4, 1, 100, 1);
    duel_.GetDuelParam().SetBoardPosition(0, 0, 0);
  }
  void LoadPanels(const std::vector<MainModePanelRow>& rows) {
    testsupport::MainModeParamBuilder b;
    for (const MainModePanelRow& row : rows) b.Add(row);
    const std::vector<uint8_t> payload = b.Build();
    kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
  }
  // The board screen over the board and panel, open and taking input.
  std::unique_ptr<kxUiMainMode> OpenBoard(int32_t board, int32_t panel) {
    SetMainModeCursor(board, panel);
    auto screen = std::make_unique<kxUiMainMode>();
    screen->Create();
    for (int frame = 0; frame < 120 && screen->GetState() != kxUiCmnBase::kCmnOpen; ++frame) screen->Ctrl();
    EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
    screen->TakeInput();
    screen->Ctrl();
    sound_.played.clear();
    return screen;
  }
  void Frame(kxUiMainMode& screen, uint32_t buttons, bool held = false) {
    if (held) {
      manager_.padInput->ClearMasks();
      manager_.padInput->AddMasks(buttons, 0, 0, 0, buttons);
    } else {
      Press(buttons);
    }
    screen.Ctrl();
    Press(0);
  }
  void LoadRewards(const std::vector<CumulativeRewardRow>& rows) {
    testsupport::CumulativeRewardParamBuilder b;
    for (const CumulativeRewardRow& row : rows) b.Add(row);
    const std::vector<uint8_t> payload = b.Build();
    kxCumulativeRewardParam::Get()->LoadPayload(payload.data(), payload.size());
  }
  // Frames with no button until the list is open.
  static bool RunToOpen(kxUiMainModeRewardList& list) {
    for (int frame = 0; frame < 120 && list.GetState() != kxUiCmnBase::kCmnOpen; ++frame) list.Ctrl();
    return list.GetState() == kxUiCmnBase::kCmnOpen;
  }
  // One frame with the buttons pressed (or only repeating when `held`).
  void Frame(kxUiMainModeRewardList& list, uint32_t buttons, bool held = false) {
    if (held) {
      manager_.padInput->ClearMasks();
      manager_.padInput->AddMasks(buttons, 0, 0, 0, buttons);
    } else {
      Press(buttons);
    }
    list.Ctrl();
    Press(0);
  }
  static std::vector<std::string> Titles(const kxUiMainModeRewardList& list) {
    std::vector<std::string> out;
    for (const RewardListItem& row : list.GetRows()) out.push_back(row.title);
    return out;
  }
  static CumulativeRewardRow Reward(int32_t index, int32_t category, int32_t threshold, int32_t kind,
                                    const char* item) {
    CumulativeRewardRow row;
    row.index = index;
    row.category = category;
    row.threshold = threshold;
    row.kind = kind;
    row.item = item;
    return row;
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  kxDuelSettingParam missionTable_;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  int32_t showTutorial_ = 0;
  int32_t battleResult_ = 0;
  int32_t ruleTutorial_ = 0;
  std::vector<uint8_t> textPayload_, titlePayload_;
  bool createdPanels_ = false, createdRewards_ = false, createdTitles_ = false, ownRegistry_ = false;
};

class RewardList : public MainModeScreens {};

MainModePanelRow MissionPanel() {
  MainModePanelRow row;
  row.panelId = "PANEL_MISSIONS";
  row.initialState = 2;
  row.missionIds[0] = 11;
  row.missionRewards[0] = {4, "TITLE_A", 300};
  row.missionIds[1] = 12;
  row.missionRewards[1] = {0, "", 100};
  row.missionIds[2] = 99;  // not in the mission table
  row.missionRewards[2] = {0, "", 50};
  row.missionIds[3] = 13;
  row.missionRewards[3] = {0, "", 70};
  return row;
}

TEST_F(RewardList, MissionsPageListsEachMissionWithItsGoldRow) {
  LoadBoard(MissionPanel());
  kxSaveData* save = &save_.Get();
  kxMainModeFlags::SetMissionState(save, 0, 0, 0, 4);
  kxMainModeFlags::SetMissionState(save, 0, 0, 1, 4);
  struct Case {
    const char* name;
    int32_t goldRowFlag;
    std::vector<std::string> titles, texts, labels;
    std::vector<int32_t> acquired;
  };
  const Case cases[] = {
      {"with the gold row of the item reward",
       0,
       {"1. mission_a", "1. mission_a", "2. mission_b", "4. mission_hidden"},
       {"Title  Alpha", "300 G", "100 G", "70 G"},
       {"Item", "Gold", "", ""},
       {1, 0, 1, 0}},
      {"without gold rows",
       1,
       {"1. mission_a", "2. mission_b", "4. mission_hidden"},
       {"Title  Alpha", "100 G", "70 G"},
       {"Item", "", ""},
       {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiMainModeRewardList list;
    list.goldRowFlag = c.goldRowFlag;
    list.Setup(false);
    ASSERT_EQ(list.GetPageCount(), 1);
    EXPECT_EQ(list.GetPageType(), kxUiMainModeRewardList::kPageMissions);
    EXPECT_EQ(Titles(list), c.titles);
    std::vector<std::string> texts, labels;
    std::vector<int32_t> acquired;
    for (const RewardListItem& row : list.GetRows()) {
      texts.push_back(row.rewardText);
      labels.push_back(row.label);
      acquired.push_back(row.acquired);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(acquired, c.acquired);
  }
}

TEST_F(RewardList, ShownRowsGreyOnlyAcquiredItemsAndStampEveryAcquiredRow) {
  LoadBoard(MissionPanel());
  kxSaveData* save = &save_.Get();
  kxMainModeFlags::SetMissionState(save, 0, 0, 0, 4);
  kxMainModeFlags::SetMissionState(save, 0, 0, 1, 4);
  kxUiMainModeRewardList list;
  list.Setup(false);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  ASSERT_EQ(list.GetRowCount(), 4);
  EXPECT_EQ(list.GetShownRows(), 4);
  struct Case {
    const char* name;
    int32_t row;
    uint32_t colour;
    int32_t stamp;
    int32_t barTime;
  } const cases[] = {
      {"acquired title: greyed and stamped, under the cursor", 0, kxUiMainModeRewardList::kGreyed, 1, 100},
      {"its gold row: not acquired", 1, kxUiMainModeRewardList::kWhite, 0, 0},
      {"acquired gold: stamped, not greyed", 2, kxUiMainModeRewardList::kWhite, 1, 0},
      {"not achieved", 3, kxUiMainModeRewardList::kWhite, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kxUiMainModeRewardList::ScreenRow& s = list.GetScreenRowParts(c.row);
    EXPECT_EQ(s.shown, 1);
    EXPECT_EQ(s.colour, c.colour);
    ASSERT_NE(s.stamp, nullptr);
    EXPECT_EQ(s.stamp->visible, c.stamp);
    ASSERT_NE(s.bar, nullptr);
    EXPECT_EQ(s.bar->GetTime(), c.barTime);
    ASSERT_NE(s.title, nullptr);
    EXPECT_EQ(std::string(s.title->string.c_str()), list.GetRows()[static_cast<size_t>(c.row)].title);
  }
  EXPECT_EQ(list.GetScreenRowParts(4).shown, 0);
  EXPECT_FALSE(list.HasThumbnail()) << "a title has no picture";
}

TEST_F(RewardList, CumulativeEntriesOfOneThresholdShareARow) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel, 2);
  struct Case {
    const char* name;
    std::vector<CumulativeRewardRow> rewards;
    std::vector<std::string> titles, texts;
    std::vector<int32_t> acquired;
  };
  const Case cases[] = {
      {"two titles name both characters",
       {Reward(0, 0, 2, 4, "TITLE_A"), Reward(1, 0, 2, 4, "TITLE_B"), Reward(2, 0, 3, 0, "")},
       {"Clear 2 panels", "Clear 3 panels"},
       {"Title  Alpha / Bravo", "0 G"},
       {1, 0}},
      {"a second title of the same character is not named twice",
       {Reward(0, 0, 2, 4, "TITLE_A"), Reward(1, 0, 2, 4, "TITLE_A")},
       {"Clear 2 panels"},
       {"Title  Alpha"},
       {1}},
      {"another kind replaces the text",
       {Reward(0, 0, 4, 4, "TITLE_A"), Reward(1, 0, 4, 2, "ENTRY_NONE")},
       {"Clear 4 panels"},
       {"Dictionary"},
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCumulativeRewardParam::Get()->Clear();
    LoadRewards(c.rewards);
    kxUiMainModeRewardList list;
    list.Setup(true);
    ASSERT_EQ(list.GetPageCount(), 3);
    EXPECT_EQ(list.GetPageType(), kxUiMainModeRewardList::kPageCleared);
    EXPECT_EQ(Titles(list), c.titles);
    std::vector<std::string> texts;
    std::vector<int32_t> acquired;
    for (const RewardListItem& row : list.GetRows()) {
      texts.push_back(row.rewardText);
      acquired.push_back(row.acquired);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(acquired, c.acquired);
  }
}

// The caption stands behind the header help line, round its text: not a
// unit box left at the layout's origin.
TEST_F(RewardList, TheCaptionStandsRoundTheHeaderLine) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel, 2);
  kxUiMainModeRewardList list;
  list.Setup(true);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  list.Ctrl();
  kxUiAnm* caption = IsKindOf<kxUiAnm>(list.GetPart(kxUiMainModeRewardList::kCaption));
  kxUiScrollFontApp* header = list.GetHeader();
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(caption->GetPlayer(), nullptr);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const zokxAnmEntry& e : caption->GetPlayer()->entries) {
    if (e.clump == nullptr || !e.clump->hasLocalBounds) continue;
    e.clump->UpdateWorldBounds();
    x0 = std::min(x0, e.clump->worldBounds.minimum.x);
    y0 = std::min(y0, e.clump->worldBounds.minimum.y);
    x1 = std::max(x1, e.clump->worldBounds.maximum.x);
    y1 = std::max(y1, e.clump->worldBounds.maximum.y);
  }
  const float centre = header->position.x + header->areaWidth / 2.0f, half = header->textWidth / 2.0f;
  const float line = header->GetText()->GetDrawSize().y;
  ASSERT_GT(half, 0.0f);
  EXPECT_LT(x0, centre - half);
  EXPECT_GT(x1, centre + half);
  EXPECT_LE(y0, header->position.y);
  EXPECT_GE(y1, header->position.y + line);
}

TEST_F(RewardList, SortOrdersNeedBothSides) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel, 2);
  struct Case {
    const char* name;
    int32_t order;
    std::vector<int32_t> thresholds;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"acquired first", 0, {5, 1, 6, 2}, {"Clear 1 panels", "Clear 2 panels", "Clear 5 panels", "Clear 6 panels"}},
      {"not acquired first", 1, {1, 5, 2, 6}, {"Clear 5 panels", "Clear 6 panels", "Clear 1 panels", "Clear 2 panels"}},
      {"list order", 3, {5, 1, 6}, {"Clear 5 panels", "Clear 1 panels", "Clear 6 panels"}},
      {"acquired first with every reward acquired keeps the build order",
       0,
       {2, 1},
       {"Clear 2 panels", "Clear 1 panels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCumulativeRewardParam::Get()->Clear();
    std::vector<CumulativeRewardRow> rows;
    for (size_t i = 0; i < c.thresholds.size(); ++i)
      rows.push_back(Reward(static_cast<int32_t>(i), 0, c.thresholds[i], 0, ""));
    LoadRewards(rows);
    kxUiMainModeRewardList list;
    list.sortOrder = c.order;
    list.Setup(true);
    EXPECT_EQ(Titles(list), c.titles);
  }
}

TEST_F(RewardList, PartPageAddsTheSideBoardArtAfterPartSix) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel);
  LoadRewards({Reward(0, 3, 5, 0, ""), Reward(1, 3, 6, 0, ""), Reward(2, 3, 7, 0, "")});
  kxUiMainModeRewardList list;
  list.Setup(true);
  Frame(list, 0);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  sound_.played.clear();
  Frame(list, kxUiMainModeRewardList::kPrevPageBit);
  EXPECT_EQ(list.GetPage(), 2) << "the previous page of the first is the last";
  EXPECT_EQ(sound_.played, std::vector<int32_t>({0}));
  EXPECT_EQ(list.GetPageType(), kxUiMainModeRewardList::kPageParts);
  EXPECT_EQ(Titles(list), std::vector<std::string>(
                              {"Complete part 5", "Complete part 6", "Complete the side board", "Complete part 7"}));
  const RewardListItem& art = list.GetRows()[2];
  EXPECT_EQ(art.rewardKind, 7);
  EXPECT_EQ(art.image, "ID_ART_238");
  EXPECT_EQ(art.rewardText, "[Art] ");
  EXPECT_EQ(std::string(list.GetPageNumber()->GetText().c_str()), "3/3");
}

TEST_F(RewardList, CursorWrapsOnAPressAndStopsWhenHeld) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel);
  std::vector<CumulativeRewardRow> rows;
  for (int32_t i = 0; i < 6; ++i) rows.push_back(Reward(i, 0, i + 1, 0, ""));
  LoadRewards(rows);
  kxUiMainModeRewardList list;
  list.Setup(true);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  ASSERT_EQ(list.GetRowCount(), 6);
  EXPECT_EQ(list.GetShownRows(), 5);
  struct Step {
    const char* name;
    uint32_t button;
    bool held;
    int32_t cursor, top, screenRow;
  } const steps[] = {
      {"down", kDown, false, 1, 0, 1},
      {"down", kDown, false, 2, 0, 2},
      {"down", kDown, false, 3, 0, 3},
      {"down", kDown, false, 4, 0, 4},
      {"down scrolls", kDown, false, 5, 1, 4},
      {"held down stops at the last row", kDown, true, 5, 1, 4},
      {"a press of down wraps to the first row", kDown, false, 0, 0, 0},
      {"held up stops at the first row", kUp, true, 0, 0, 0},
      {"a press of up wraps to the last row", kUp, false, 5, 1, 4},
      {"held up moves", kUp, true, 4, 1, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Frame(list, s.button, s.held);
    EXPECT_EQ(list.GetCursor(), s.cursor);
    EXPECT_EQ(list.GetTop(), s.top);
    EXPECT_EQ(list.GetScreenRow(), s.screenRow);
    EXPECT_EQ(list.GetScreenRowParts(s.screenRow).bar->GetTime(), 100) << "the cursor's bar";
  }
}

TEST_F(RewardList, EmptyPageIgnoresTheCursorButSortsAndCloses) {
  // No current panel: the missions page is empty.
  kxUiMainModeRewardList list;
  list.Setup(false);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  EXPECT_EQ(list.GetRowCount(), 0);
  for (int32_t i = 0; i < kxUiMainModeRewardList::kScreenRows; ++i) EXPECT_EQ(list.GetScreenRowParts(i).shown, 0);
  sound_.played.clear();
  for (uint32_t button : {kDown, kUp}) Frame(list, button);
  EXPECT_EQ(list.GetCursor(), 0);
  EXPECT_TRUE(sound_.played.empty());

  Frame(list, kxUiMainModeRewardList::kSortBit);
  kxUiMainModeRewardSortWindow* sort = list.GetSortWindow();
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({1}));
  // Not acquired first, chosen in the window.
  for (int frame = 0; frame < 60 && sort->GetCurrentPhase() != kxUiTransition::kOpened; ++frame) sort->Ctrl();
  Press(kDown);
  sort->Ctrl();
  Press(kDecide);
  sort->Ctrl();
  Press(0);
  for (int frame = 0; frame < 60 && sort->GetPhase() != kxUiTransition::kClosed; ++frame) sort->Ctrl();
  ASSERT_EQ(sort->GetPhase(), kxUiTransition::kClosed);
  list.Ctrl();
  EXPECT_EQ(list.GetSortWindow(), nullptr);
  EXPECT_EQ(list.sortOrder, 1);

  sound_.played.clear();
  Frame(list, kCancel);
  EXPECT_EQ(list.GetState(), kxUiCmnBase::kCmnClosing);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({2}));
  for (int frame = 0; frame < 60 && !list.IsClosed(); ++frame) list.Ctrl();
  EXPECT_TRUE(list.IsClosed());
  EXPECT_FALSE(list.IsOpenFlagSet());
}

TEST_F(RewardList, PointerOnAShortListMovesTheCursorAndNeverScrolls) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_A";
  LoadBoard(panel);
  LoadRewards({Reward(0, 0, 1, 0, ""), Reward(1, 0, 2, 0, ""), Reward(2, 0, 3, 0, "")});
  kxUiMainModeRewardList list;
  list.Setup(true);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  ASSERT_EQ(list.GetRowCount(), 3);
  const float x = testsupport::kRewardListCentreX;
  for (int32_t row : {2, 0, 1, 2}) {
    SCOPED_TRACE(row);
    const float y = testsupport::kRewardListFirstRowY + testsupport::kRewardListRowPitch * static_cast<float>(row);
    PointerFrame(x + static_cast<float>(row), y, 0);
    list.Ctrl();
    EXPECT_EQ(list.GetCursor(), row);
    EXPECT_EQ(list.GetScreenRow(), row);
    EXPECT_EQ(list.GetTop(), 0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(list.GetScreenRowParts(i).shown, 1) << i;
  }
  // A row past the list's end is no row.
  PointerFrame(x, testsupport::kRewardListFirstRowY + testsupport::kRewardListRowPitch * 4, 0);
  list.Ctrl();
  EXPECT_EQ(list.GetCursor(), 2);
  EXPECT_EQ(list.GetTop(), 0);
}

TEST_F(RewardList, MainModeAsksForTheRewardTutorialOnce) {
  kxUiMainModeRewardList list;
  list.Setup(true);
  showTutorial_ = 1;
  ASSERT_FALSE(save_->IsTutorialShown(kxUiMainModeRewardList::kTutorialFlag));
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  EXPECT_EQ(showTutorial_, 0);
  ASSERT_NE(list.GetTutorial(), nullptr);
  EXPECT_TRUE(save_->IsTutorialShown(kxUiMainModeRewardList::kTutorialFlag));
  // While the tutorial shows, the list takes no input.
  Frame(list, kCancel);
  EXPECT_EQ(list.GetState(), kxUiCmnBase::kCmnOpen);
}

TEST_F(RewardList, RewardTextsOfMissingItemsKeepTheirLabels) {
  struct Case {
    const char* name;
    int32_t kind;
    const char* item;
    int32_t gold;
    const char* before;
    const char* text;
  } const cases[] = {
      {"gold", 0, "", 1200, "", "1200 G"},
      {"a dictionary entry not found", 2, "ENTRY_NONE", 0, "", "Dictionary"},
      {"a costume not found", 3, "PIECE_NONE", 0, "", "Costume"},
      {"a colour not found", 6, "PIECE_NONE", 0, "x", "Colour"},
      {"a title not found leaves the text", 4, "TITLE_NONE", 0, "kept", "kept"},
      {"a title begins the text", 4, "TITLE_B", 0, "", "Title  Bravo"},
      {"music not found", 5, "BGM_NONE", 0, "", "[Music] "},
      {"a piece's character not found", 8, "PIECE_NONE", 0, "", "Title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.before;
    kxUiMainModeRewardList::BuildRewardText(text, c.kind, c.item, c.gold);
    EXPECT_EQ(text, c.text);
  }
  system_->SelectLanguage(0);
  std::string text;
  kxUiMainModeRewardList::BuildRewardText(text, 7, "ART_NONE", 0);
  EXPECT_EQ(text, "【Art】") << "Japanese brackets";
}

}  // namespace

class MainModeBoard : public MainModeScreens {};

MainModePanelRow BoardPanel(const char* id, int32_t part, int32_t board) {
  MainModePanelRow row;
  row.panelId = id;
  row.part = part;
  row.board = board;
  row.fighterCodes[0][0] = "c01";
  row.fighterCodes[1][0] = "c02";
  return row;
}

TEST_F(MainModeBoard, BoardKeysWrapOverBoardsAndParts) {
  // One panel on each of the fourteen boards; parts 1-5 have two boards,
  // part 6 the side board too, parts 7 and 8 one each.
  const int32_t parts[14] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8};
  std::vector<MainModePanelRow> rows;
  for (int32_t b = 0; b < 14; ++b) rows.push_back(BoardPanel(("BOARD_" + std::to_string(b)).c_str(), parts[b], b + 1));
  LoadPanels(rows);
  struct Case {
    const char* name;
    int32_t from;
    uint32_t key;
    int32_t to;
  } const cases[] = {
      {"next board after the last", 13, kxUiMainMode::kNextBoard, 0},
      {"previous board before the first", 0, kxUiMainMode::kPrevBoard, 13},
      {"next part after part 8", 13, kxUiMainMode::kNextPart, 0},
      {"previous part before part 1", 1, kxUiMainMode::kPrevPart, 13},
      {"next part from part 2", 2, kxUiMainMode::kNextPart, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kxUiMainMode> screen = OpenBoard(c.from, 0);
    ASSERT_EQ(screen->GetBoardIndex(), c.from);
    EXPECT_EQ(screen->GetPageIcon(c.from)->GetTime(), 100);
    Frame(*screen, c.key, true);
    EXPECT_TRUE(screen->IsSwitching());
    EXPECT_EQ(sound_.played, std::vector<int32_t>({kxUiMainMode::kBoardSound}));
    for (int frame = 0; frame < 60 && screen->IsSwitching(); ++frame) screen->Ctrl();
    EXPECT_FALSE(screen->IsSwitching());
    EXPECT_EQ(screen->GetBoardIndex(), c.to);
    EXPECT_EQ(screen->GetBoard()->GetBoard(), c.to);
    EXPECT_EQ(screen->GetIncomingBoard(), nullptr);
    EXPECT_EQ(screen->GetPageIcon(c.to)->GetTime(), 100);
    EXPECT_EQ(screen->GetPageIcon(c.from)->GetTime(), 0);
    EXPECT_EQ(screen->GetCursor(), 0);
  }
}

TEST_F(MainModeBoard, MovesFollowNeighboursAndLockedPanelsOnlyBeep) {
  MainModePanelRow open = BoardPanel("P0", 1, 1);
  open.neighbourIds[3] = "P1";     // right
  open.neighbourIds[2] = "";       // left
  open.neighbourIds[1] = "NOPE";   // down: no such panel
  open.neighbourIds[0] = "OTHER";  // up: a panel of another board
  MainModePanelRow locked = BoardPanel("P1", 1, 1);
  locked.neighbourIds[2] = "P0";
  LoadPanels({open, locked, BoardPanel("OTHER", 1, 2)});
  kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  struct Step {
    const char* name;
    uint32_t button;
    bool held;
    int32_t cursor;
    std::vector<int32_t> sounds;
    int32_t decided;
  } const steps[] = {
      {"an empty neighbour", 0x80, true, 0, {}, 0},
      {"an unknown neighbour", 0x40, true, 0, {}, 0},
      {"a neighbour on another board", 0x10, true, 0, {}, 0},
      {"to the locked panel", 0x20, true, 1, {kxUiMainMode::kMoveSound}, 0},
      {"decide on the locked panel", kDecide, false, 1, {kxUiMainMode::kLockedSound}, 0},
      {"back to the open panel", 0x80, true, 0, {kxUiMainMode::kMoveSound}, 0},
      {"decide on the open panel", kDecide, false, 0, {kxUiCmnBase::kSoundDecide}, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    sound_.played.clear();
    Frame(*screen, s.button, s.held);
    EXPECT_EQ(screen->GetCursor(), s.cursor);
    EXPECT_EQ(sound_.played, s.sounds);
    EXPECT_EQ(screen->decided, s.decided);
    EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
  }
  EXPECT_EQ(screen->decisionIsPanel, 1);
  EXPECT_EQ(screen->GetLastGuideLine(), kxUiMainMode::kDecideLine);
  int32_t board = -1, panel = -1;
  GetMainModeCursor(&board, &panel);
  EXPECT_EQ(board, 0);
  EXPECT_EQ(panel, 0);
}

TEST_F(MainModeBoard, CancelLeavesWithoutAPanel) {
  LoadPanels({BoardPanel("P0", 1, 1)});
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  Frame(*screen, kCancel);
  EXPECT_EQ(screen->decided, 1);
  EXPECT_EQ(screen->decisionIsPanel, 0);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({kxUiCmnBase::kSoundCancel}));
  EXPECT_EQ(screen->GetLastGuideLine(), kxUiMainMode::kCancelLine);
}

TEST_F(MainModeBoard, ClearCountOrTheCompleteLabel) {
  LoadPanels({BoardPanel("P0", 1, 1), BoardPanel("P1", 1, 1)});
  struct Case {
    const char* name;
    int32_t clears;
    int32_t complete;
    const char* count;
  } const cases[] = {{"one of two", 1, 0, "1/2"}, {"all cleared", 2, 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    for (int32_t p = 0; p < c.clears; ++p) kxMainModeFlags::RecordClear(&save_.Get(), 0, p, 4, 1, 100, 1);
    std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
    EXPECT_EQ(screen->GetPartAnm(kxUiMainMode::kComplete)->visible, c.complete);
    EXPECT_EQ(screen->GetClearCount()->visible, c.complete != 0 ? 0 : 1);
    if (c.count != nullptr) {
      EXPECT_EQ(std::string(screen->GetClearCount()->GetText().c_str()), c.count);
    }
    // The cleared panels carry their clear mark.
    for (int32_t p = 0; p < 2; ++p) EXPECT_EQ(screen->GetBoard()->GetSlot(p).clear != nullptr, p < c.clears) << p;
  }
}

TEST_F(MainModeBoard, GuideLineAfterABattle) {
  std::vector<MainModePanelRow> rows;
  for (int32_t p = 0; p < 10; ++p) rows.push_back(BoardPanel(("P" + std::to_string(p)).c_str(), 1, p < 8 ? 1 : 2));
  rows[0].missionIds[0] = 11;
  LoadPanels(rows);
  // The first words the generated guide table gives a line.
  const auto words = [](uint32_t line) -> std::string {
    const std::vector<testsupport::GuideEntryKey>& keys = testsupport::GameGuideKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].key != line) continue;
      const std::string id = "guide_line_" + std::to_string(i) + "_0";
      for (const testsupport::GuideText& t : testsupport::GuideTexts())
        if (t.id == id) return t.english;
    }
    return "";
  };
  struct Case {
    const char* name;
    int32_t bits;
    int32_t clears;
    bool missionAchieved;
    uint32_t line;
    const char* says;
  } const cases[] = {
      {"the completion content given", 0x40, 0, false, 0xF98CEC62u, "Every boss is beaten!"},
      {"eight of ten cleared", 0x08, 8, false, 0x3E71B3A0u, "Most of the board is cleared now."},
      {"a part completed", 0x20, 0, false, 0x11B12CD6u, "This part is complete!"},
      {"a board's boss cleared", 0x10, 0, false, 0xA3CB9741u, "You beat the board's boss!"},
      {"every mission achieved", 0x80, 0, true, 0x6A3FF2EDu, "All missions done. Well played!"},
      {"a won battle", 0x02, 0, false, 0xB58CD1BFu, "Well fought!"},
      {"a lost battle", 0x04, 0, false, 0xD3E0D6A3u, "That one was tough."},
      {"no result", 0, 0, false, 0x5B09E86Fu, "Which panel will you take?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    kxSaveData* save = &save_.Get();
    // The side board was opened before.
    kxMainModeFlags::SetState(save, kxMainModeFlags::kSideBoard, 0, 2);
    for (int32_t p = 0; p < c.clears; ++p) kxMainModeFlags::RecordClear(save, 0, p, 4, 1, 100, 1);
    if (c.missionAchieved) kxMainModeFlags::SetMissionState(save, 0, 0, 0, 4);
    battleResult_ = c.bits;
    std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
    EXPECT_EQ(screen->GetLastGuideLine(), c.line);
    EXPECT_EQ(words(screen->GetLastGuideLine()), c.says);
    EXPECT_EQ(battleResult_, 0);
  }
}

TEST_F(MainModeBoard, RewardIconsShareTheTitleIconAndSkipMissingMissions) {
  MainModePanelRow row = BoardPanel("P0", 1, 1);
  row.clearReward = {8, "PIECE_A", 100};
  row.missionIds[0] = 11;
  row.missionRewards[0] = {4, "TITLE_A", 0};
  row.missionIds[1] = 99;  // not in the mission table
  row.missionRewards[1] = {2, "ENTRY_A", 0};
  LoadPanels({row});
  struct Case {
    const char* name;
    bool cleared, achieved;
    int32_t time;
  } const cases[] = {
      {"neither", false, false, 0},
      {"only the clear", true, false, 0},
      {"only the mission", false, true, 0},
      {"both", true, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    kxSaveData* save = &save_.Get();
    kxMainModeFlags::SetState(save, 0, 0, 2);
    if (c.cleared) kxMainModeFlags::RecordClear(save, 0, 0, 4, 1, 100, 1);
    if (c.achieved) kxMainModeFlags::SetMissionState(save, 0, 0, 0, 4);
    std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
    const InfoObject* info = screen->GetInfo();
    EXPECT_EQ(info->GetRewardKinds(), std::vector<int32_t>({4}));
    ASSERT_EQ(info->GetRewardIcons().size(), 1u);
    EXPECT_EQ(info->GetRewardIcons()[0]->GetTime(), c.time);
    const kxUiMainModeBoard::Slot& slot = screen->GetBoard()->GetSlot(0);
    ASSERT_EQ(slot.rewardIcons.size(), 1u);
    EXPECT_EQ(slot.rewardIcons[0]->GetTime(), c.time);
    EXPECT_EQ(info->GetMissionIcon(0)->visible, 1);
    EXPECT_EQ(info->GetMissionIcon(1)->visible, 0);
    EXPECT_EQ(info->GetMissionIcon(0)->GetTime(), c.achieved ? 0 : 100);
  }
}

TEST_F(MainModeBoard, InfoKeyCyclesThePagesAndTheirBoxes) {
  MainModePanelRow row = BoardPanel("P0", 1, 1);
  for (int32_t slot = 0; slot < 3; ++slot) row.missionIds[slot] = 11 + slot;
  row.missionIds[3] = 99;
  LoadPanels({row});
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  const InfoObject* info = screen->GetInfo();
  // Three icons centred on the box.
  for (int32_t slot = 0; slot < 3; ++slot) {
    EXPECT_FLOAT_EQ(info->GetMissionIconX(slot), -30.0f + 30.0f * static_cast<float>(slot)) << slot;
    EXPECT_EQ(info->GetMissionIcon(slot)->visible, 1) << slot;
  }
  EXPECT_EQ(info->GetMissionIcon(3)->visible, 0);
  EXPECT_EQ(std::string(info->GetName(0)->GetText().c_str()), "Alpha");
  EXPECT_EQ(std::string(info->GetName(1)->GetText().c_str()), "Bravo");
  EXPECT_EQ(std::string(screen->GetInfoPageText()->GetText().c_str()), "Clears");
  EXPECT_EQ(std::string(screen->GetTitleText()->GetText().c_str()), "Part 1 The Castle Road");
  const kxUiMainModeBoard::Slot& slot = screen->GetBoard()->GetSlot(0);
  struct Step {
    const char* text;
    int32_t status, rewards, missions;
  } const steps[] = {{"Difficulty", 1, 0, 0}, {"Rewards", 0, 1, 0}, {"Missions", 0, 0, 1}, {"Clears", 0, 0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    Frame(*screen, kxUiMainMode::kInfoKey);
    EXPECT_EQ(std::string(screen->GetInfoPageText()->GetText().c_str()), s.text);
    EXPECT_EQ(slot.status->visible, s.status);
    EXPECT_EQ(slot.rewardBox->visible, s.rewards);
    EXPECT_EQ(slot.missionBox->visible, s.missions);
    for (int32_t m = 0; m < 3; ++m) EXPECT_EQ(slot.missionIcons[m]->visible, s.missions) << m;
    EXPECT_EQ(slot.missionIcons[3]->visible, 0) << "the missing mission";
  }
}

TEST_F(MainModeBoard, LockedKindTwoPanelShowsTheClearsStillNeeded) {
  // Board index 2 needs four clears.
  MainModePanelRow target = BoardPanel("TARGET", 1, 3);
  target.panelKind = 2;
  LoadPanels({BoardPanel("FIRST", 1, 3), target});
  ASSERT_EQ(kxMainModeFlags::GetBoardThreshold(2), 4);
  kxMainModeFlags::RecordClear(&save_.Get(), 2, 0, 4, 1, 100, 1);
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(2, 0);
  const kxUiMainModeBoard::Slot& slot = screen->GetBoard()->GetSlot(1);
  ASSERT_NE(slot.terms, nullptr);
  EXPECT_EQ(slot.terms->GetTime(), 200);
  EXPECT_EQ(slot.opened, 0);
  EXPECT_EQ(slot.panel->GetTime(), 100) << "the locked look";
}

TEST_F(MainModeBoard, ABoardOfFivePanelsKeepsTheCursorOnThem) {
  std::vector<MainModePanelRow> rows;
  for (int32_t p = 0; p < 5; ++p) rows.push_back(BoardPanel(("P" + std::to_string(p)).c_str(), 1, 1));
  rows[4].neighbourIds[3] = "P0";
  LoadPanels(rows);
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  const kxUiMainModeBoard* board = screen->GetBoard();
  EXPECT_EQ(board->GetPanelCount(), 5);
  EXPECT_EQ(board->GetSlot(4).panel != nullptr, true);
  EXPECT_EQ(board->GetSlot(5).panel, nullptr);
  // The pointer over the fifth panel, then over the empty sixth slot.
  const auto panelCentre = [](int32_t i) {
    return std::pair<float, float>(
        testsupport::kMainModeBoardX + testsupport::kMainModePanelPitchX * (static_cast<float>(i % 4) - 1.5f),
        testsupport::kMainModeBoardY + testsupport::kMainModePanelPitchY * (static_cast<float>(i / 4) - 0.5f));
  };
  auto [x4, y4] = panelCentre(4);
  PointerFrame(x4, y4, 0);
  screen->Ctrl();
  EXPECT_EQ(screen->GetCursor(), 4);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({kxUiMainMode::kMoveSound}));
  sound_.played.clear();
  auto [x5, y5] = panelCentre(5);
  PointerFrame(x5, y5, 0);
  screen->Ctrl();
  EXPECT_EQ(screen->GetCursor(), 4);
  EXPECT_TRUE(sound_.played.empty());
  PointerFrame(x5 + 1, y5, kxScreenInputManager::kLeftButton);
  screen->Ctrl();
  EXPECT_EQ(screen->decided, 0) << "a click on no panel decides nothing";
}

class ScenarioSelect : public MainModeScreens {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainModeScreens::SetUp());
    for (const std::string& code : {std::string("c01"), std::string("c02")}) {
      const testsupport::GameDataFile file = testsupport::BuildStoryCharaPictureFile(code);
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
  }
  // The screen of board 1's first panel, open.
  std::unique_ptr<kxUiStorySelectScenario> OpenScenario(const MainModePanelRow& row) {
    LoadPanels({row});
    kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
    SetMainModeCursor(0, 0);
    auto screen = std::make_unique<kxUiStorySelectScenario>();
    screen->Reset();
    screen->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    for (int frame = 0; frame < 120 && screen->GetState() != kxUiCmnBase::kCmnOpen; ++frame) screen->Ctrl();
    EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
    sound_.played.clear();
    return screen;
  }
  void Frame(kxUiStorySelectScenario& screen, uint32_t buttons) {
    Press(buttons);
    screen.Ctrl();
    Press(0);
  }
  // Chooses a row of the open confirm window.
  void Choose(kxUiStorySelectScenario& screen, int32_t row) {
    kxUiSelectWindowApp* confirm = screen.GetConfirm();
    ASSERT_NE(confirm, nullptr);
    for (int frame = 0; frame < 60 && confirm->GetCurrentPhase() != kxUiTransition::kOpened; ++frame) screen.Ctrl();
    for (int32_t i = 0; i < row; ++i) {
      Frame(screen, kDown);
      screen.Ctrl();
    }
    Frame(screen, kDecide);
    for (int frame = 0; frame < 60 && screen.GetConfirm() != nullptr; ++frame) screen.Ctrl();
    EXPECT_EQ(screen.GetConfirm(), nullptr);
  }
};

MainModePanelRow ScenarioPanel() {
  MainModePanelRow row = BoardPanel("SCENARIO", 1, 1);
  row.ruleIds[0] = 1;
  row.ruleIds[1] = 2;
  row.missionIds[0] = 11;
  row.missionIds[2] = 12;
  row.missionIds[3] = 99;  // not in the mission table
  row.clearReward = {0, "", 500};
  return row;
}

TEST_F(ScenarioSelect, WindowShowsRulesMissionsAndBothPictures) {
  kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 0, 4);
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  kxUiStoryInfoWindow* info = screen->GetInfoWindow();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(screen->GetPanel(), kxMainModeParam::Get()->FindPanel(0, 0));
  const char* rules[3] = {"rule_one", "rule_two", ""};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(info->rules[i], nullptr);
    EXPECT_EQ(std::string(info->rules[i]->string.c_str()), rules[i]) << i;
  }
  struct Icon {
    int32_t visible, time;
  } const icons[4] = {{1, 0}, {0, -1}, {1, 100}, {0, -1}};
  ASSERT_NE(info->secret, nullptr);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const kxUiAnm* icon = static_cast<const kxUiAnm*>(info->secret->story.GetPart(i));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->visible, icons[i].visible);
    if (icons[i].time >= 0) {
      EXPECT_EQ(icon->GetTime(), icons[i].time);
    }
  }
  EXPECT_EQ(screen->GetMissionTexts().size(), 2u) << "slots 0 and 2 of the first three";
  EXPECT_EQ(std::string(info->panelClear->string.c_str()), "500 G");
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    ASSERT_NE(info->pictures[side], nullptr);
    const float want = testsupport::kMainModeScenarioPictureSize * 2.0f / 3.0f;
    EXPECT_NEAR(info->pictures[side]->size.x, want, 0.01f);
    EXPECT_EQ(info->pictures[side]->visible, 1);
  }
  EXPECT_EQ(screen->GetLastGuideLine(), kxUiStorySelectScenario::kOpenLine);
}

TEST_F(ScenarioSelect, ConfirmWindowNoKeepsTheScreenYesClosesIt) {
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  Frame(*screen, kDecide);
  ASSERT_FALSE(sound_.played.empty());
  EXPECT_EQ(sound_.played.front(), kxUiCmnBase::kSoundDecide) << "then the window's own opening";
  ASSERT_EQ(screen->confirmOpen, 1);
  ASSERT_NO_FATAL_FAILURE(Choose(*screen, 1));
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen) << "no";
  EXPECT_EQ(screen->decided, 0);
  Frame(*screen, kDecide);
  ASSERT_NO_FATAL_FAILURE(Choose(*screen, 0));
  EXPECT_EQ(screen->decided, 1) << "yes";
  EXPECT_EQ(screen->GetResult(), 0);
  EXPECT_EQ(screen->GetLastGuideLine(), kxUiStorySelectScenario::kConfirmLine);
  for (int frame = 0; frame < 60 && !screen->IsClosed(); ++frame) screen->Ctrl();
  EXPECT_TRUE(screen->IsClosed());
}

// Confirming hands player 0 the pad that pressed, unless the keyboard was
// the last input; either way the menus read slot 0 alone afterwards.
TEST_F(ScenarioSelect, ConfirmGivesPlayerZeroThePressingPadButNotAfterTheKeyboard) {
  constexpr uint16_t kKey = 102;
  struct Case {
    const char* name;
    bool keyboard;
    int32_t player0, player1;
  } const cases[] = {{"a pad pressed last", false, 1, 0}, {"the keyboard pressed last", true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScriptedInputDevices devices;
    system_->SetupInput(8, 7);
    uint16_t keys[24] = {};
    keys[7] = kKey;
    system_->InputConfig().SetKeyBindings(keys, 1, 0);
    for (int32_t player = 0; player < 8; ++player) system_->SetPlayerDevice(player, player);
    if (c.keyboard)
      devices.keys[0] = kKey;
    else
      devices.Hold(1, kZokxButtonA, kZokxButtonA);
    system_->UpdateInput();
    ASSERT_EQ(system_->IsKeyboardLastUsed(), c.keyboard);
    kxPadInput* pad = manager_.padInput;
    pad->ResetSlots();
    pad->SetLastPad(1);
    std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
    Frame(*screen, kDecide);
    ASSERT_NO_FATAL_FAILURE(Choose(*screen, 0));
    ASSERT_EQ(screen->decided, 1);
    EXPECT_EQ(system_->GetPlayerDevice(0), c.player0);
    EXPECT_EQ(system_->GetPlayerDevice(1), c.player1);
    EXPECT_EQ(system_->GetPlayerDevice(2), 2);
    EXPECT_EQ(pad->GetEnabledSlotPad(0), 0);
    EXPECT_EQ(pad->GetEnabledSlotPad(1), -1);
  }
}

TEST_F(ScenarioSelect, CancelGoesBack) {
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  Frame(*screen, kCancel);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({kxUiCmnBase::kSoundCancel}));
  EXPECT_EQ(screen->GetLastGuideLine(), kxUiStorySelectScenario::kBackLine);
  for (int frame = 0; frame < 60 && !screen->IsClosed(); ++frame) screen->Ctrl();
  EXPECT_TRUE(screen->IsClosed());
  EXPECT_EQ(screen->decided, 0);
  EXPECT_EQ(screen->GetResult(), 0);
}

TEST_F(ScenarioSelect, MainModeAsksForTheRulesTutorialOnce) {
  ruleTutorial_ = 1;
  ASSERT_FALSE(save_->IsTutorialShown(kxUiStorySelectScenario::kTutorialFlag));
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  EXPECT_NE(screen->GetTutorial(), nullptr);
  EXPECT_EQ(ruleTutorial_, 0);
  EXPECT_TRUE(save_->IsTutorialShown(kxUiStorySelectScenario::kTutorialFlag));
  // The tutorial holds the input.
  Frame(*screen, kCancel);
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
}

TEST_F(ScenarioSelect, LoaderAddsThePicturesOfAnOpenedPanel) {
  LoadPanels({ScenarioPanel()});
  SetMainModeCursor(0, 0);
  struct Case {
    const char* name;
    int32_t state;
    uint32_t files;
  } const cases[] = {{"locked", 0, 0}, {"opened", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxMainModeFlags::SetState(&save_.Get(), 0, 0, c.state);
    kxFileLoadListForUi list;
    EXPECT_EQ(kxUiStorySelectScenario::AddLoadFiles(&list), 1);
    EXPECT_EQ(list.GetFileCount(), c.files);
    if (c.files != 0) {
      EXPECT_EQ(list.Contains("data/ui/story/char/story_char_img_c01.tgbin"), 1);
      EXPECT_EQ(list.Contains("data/ui/story/char/story_char_img_c02.tgbin"), 1);
    }
    list.ReleaseAll();
  }
}

// With the common menu: its guide and its key-help bar.
class ScenarioSelectOnMenu : public ScenarioSelect {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers(false);
    ASSERT_NO_FATAL_FAILURE(ScenarioSelect::SetUp());
    menus_ = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = menus_;
    menus_->ApplySceneAction(49);
    ASSERT_NE(kxCmnMenuManager::CurrentMenu(), nullptr);
    // The generated guide entries, their lines voiced.
    guideTable_ = testsupport::GameGuideTable().Build();
    CreateGuideCharParam()->LoadPayload(guideTable_.data(), guideTable_.size());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::GuideText& t : testsupport::GuideTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      r.bgmCue = 1;
      records.push_back(r);
    }
    guideTexts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageGuide"), "messageGuide", -1, guideTexts_.data(),
                              static_cast<uint32_t>(guideTexts_.size()));
    sound_.voiceHandle = 4;
  }
  void TearDown() override {
    DestroyGuideCharParam();
    kxGame::Get().owned.cmnMenuManager = nullptr;
    delete menus_;
    ScenarioSelect::TearDown();
    testsupport::RemoveKernelManagers();
  }
  static kxUiGuide* MenuGuide() { return kxCmnMenuManager::CurrentMenu()->GetGuide(); }
  // The menu's guide comes in and starts its line's voice.
  static void GuideToShown() {
    for (int32_t i = 0; i < 120 && MenuGuide()->GetState() != kxUiGuide::kShown; ++i) MenuGuide()->Ctrl();
  }
  static std::vector<std::string> KeyTexts() {
    std::vector<std::string> texts;
    for (const kxUiKeyHelpEntry* entry : kxCmnMenuManager::CurrentMenu()->GetKeyHelp()->GetEntries())
      if (entry->string != nullptr) texts.emplace_back(entry->string);
    return texts;
  }
  kxCmnMenuManager* menus_ = nullptr;
  std::vector<uint8_t> guideTable_, guideTexts_;
};

TEST_F(ScenarioSelectOnMenu, CancelWhileTheGuideTalksOnlySkipsTheLine) {
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  ASSERT_NE(MenuGuide(), nullptr);
  GuideToShown();
  EXPECT_TRUE(kxCmnMenuManager::IsGuideTalking(MenuGuide())) << "the opening line";
  EXPECT_EQ(MenuGuide()->GetVoicePhase(), kxUiGuide::kVoicePlaying);
  Frame(*screen, kCancel);
  EXPECT_FALSE(kxCmnMenuManager::IsGuideTalking(MenuGuide())) << "the line is skipped";
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_TRUE(sound_.played.empty());
  Frame(*screen, kCancel);
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnClosing);
  MenuGuide()->Hide();
  for (int frame = 0; frame < 60 && !screen->IsClosed(); ++frame) screen->Ctrl();
  EXPECT_TRUE(screen->IsClosed());
  EXPECT_EQ(screen->decided, 0);
}

TEST_F(ScenarioSelectOnMenu, NoRestoresTheMainModeKeyHelp) {
  std::unique_ptr<kxUiStorySelectScenario> screen = OpenScenario(ScenarioPanel());
  // The opening line has ended.
  MenuGuide()->Hide();
  const std::vector<std::string> mainModeKeys = KeyTexts();
  EXPECT_EQ(mainModeKeys, (std::vector<std::string>{"Confirm", "Back", "Secret Missions", "Rewards", "Tips"}));
  Frame(*screen, kDecide);
  EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"Confirm", "Back"})) << "the confirm window's keys";
  ASSERT_NO_FATAL_FAILURE(Choose(*screen, 1));
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(KeyTexts(), mainModeKeys);
}

namespace {

// The board's own bar on the common menu: each action it offers on a key of
// its own, each label once.
class MainModeBoardOnMenu : public ScenarioSelectOnMenu {};

TEST_F(MainModeBoardOnMenu, TheBarOffersEachActionOnItsOwnKey) {
  LoadPanels({BoardPanel("P0", 1, 1)});
  kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  const kxUiKeyHelpApp* bar = kxCmnMenuManager::CurrentMenu()->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"Confirm", "Back", "Tips"}));
  std::vector<int32_t> keys;
  for (const kxUiKeyHelpEntry* entry : bar->GetEntries()) {
    ASSERT_NE(entry->icon, nullptr);
    const int32_t key = kxResolveButtonKind(entry->icon->button);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << "key kind " << key << " offered twice";
    keys.push_back(key);
  }
}

// The reward list closed, the board stands as before it, whatever took
// the menu's bar meanwhile: its bar open with its own keys, and a decide
// takes the panel.
TEST_F(MainModeBoardOnMenu, TheRewardListClosedLeavesTheBoardWithItsBarAndInput) {
  LoadPanels({BoardPanel("P0", 1, 1)});
  kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
  std::unique_ptr<kxUiMainMode> screen = OpenBoard(0, 0);
  MenuGuide()->Hide();
  const std::vector<std::string> boardKeys = KeyTexts();
  kxUiMainModeRewardList* list = screen->GetRewardList();
  ASSERT_NE(list, nullptr);
  // A frame of the board and of the list, whose own task runs it.
  auto step = [&](uint32_t buttons) {
    Press(buttons);
    screen->Ctrl();
    list->Ctrl();
    Press(0);
  };
  step(kxUiMainMode::kRewardKey);
  for (int frame = 0; frame < 120 && list->GetState() != kxUiCmnBase::kCmnOpen; ++frame) step(0);
  ASSERT_EQ(list->GetState(), kxUiCmnBase::kCmnOpen);
  // A page read over the list (its tutorial) takes the menu's bar for its
  // own close key and closes it when it goes.
  kxUiKeyHelpApp* menuBar = kxCmnMenuManager::CurrentMenu()->GetKeyHelp();
  menuBar->Clear();
  menuBar->AddPreset(7);
  menuBar->kxUiTransition::Close();
  step(kCancel);
  for (int frame = 0; frame < 120 && !list->IsClosed(); ++frame) step(0);
  ASSERT_TRUE(list->IsClosed());
  for (int frame = 0; frame < 30; ++frame) step(0);
  const kxUiKeyHelpApp* bar = kxCmnMenuManager::CurrentMenu()->GetKeyHelp();
  EXPECT_TRUE(bar->GetPhase() == kxUiTransition::kOpening || bar->GetPhase() == kxUiTransition::kOpened)
      << "phase " << bar->GetPhase();
  EXPECT_EQ(KeyTexts(), boardKeys);
  step(kDecide);
  EXPECT_EQ(screen->decided, 1);
  EXPECT_EQ(screen->decisionIsPanel, 1);
}

class MissionListScene : public MainModeScreens {
 protected:
  // One frame of the scene and its window, with these buttons pressed.
  void Frame(kxSceneMissionList& scene, uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    if (kxUiSelectWindowApp* w = scene.GetWindow()) {
      if (kxUiFontApp* text = w->GetList()->GetTextElement()) text->AfterCtrl();
      w->Ctrl();
    }
    scene.Update();
  }
};

// Outside a battle decide goes on and cancel does nothing; a panel without
// rules still gives a row that takes the key.
TEST_F(MissionListScene, ListsThePanelsRulesAndClosesOnDecideOutsideABattle) {
  struct Case {
    const char* what;
    std::vector<int32_t> rules;
    std::vector<std::string> rows;
    uint32_t ignored, closes;
  };
  const Case cases[] = {
      {"three rules", {1, 2, 3}, {"rule_one", "rule_two", "rule_three"}, kCancel, kDecide},
      {"a rule without a record and an unused slot", {3, 42, -1}, {"rule_three"}, kCancel, kDecide},
      {"no rules", {-1, -1, -1}, {"No missions"}, kCancel, kDecide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainModePanelRow panel;
    panel.panelId = "PANEL_RULES";
    for (size_t i = 0; i < c.rules.size(); ++i) panel.ruleIds[i] = c.rules[i];
    kxMainModeParam::Get()->Clear();
    LoadBoard(panel);
    kxSceneMissionList scene;
    scene.Begin("");
    ASSERT_NE(scene.GetWindow(), nullptr);
    EXPECT_EQ(scene.IsInBattle(), 0);
    const kxUiSelectListApp* list = scene.GetWindow()->GetList();
    std::vector<std::string> rows;
    for (int32_t i = 0; i < list->GetPlainRowCount(); ++i) rows.push_back(list->GetRow(i)->text);
    EXPECT_EQ(rows, c.rows);
    for (int i = 0; i < 30 && scene.GetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame(scene, 0);
    ASSERT_EQ(scene.GetWindow()->GetPhase(), kxUiTransition::kOpened);
    Frame(scene, c.ignored);
    for (int i = 0; i < 10; ++i) Frame(scene, 0);
    EXPECT_EQ(scene.GetState(), kxSceneMissionList::kWait);
    Frame(scene, c.closes);
    for (int i = 0; i < 30 && scene.GetState() == kxSceneMissionList::kWait; ++i) Frame(scene, 0);
    EXPECT_NE(scene.GetState(), kxSceneMissionList::kWait) << "the closed window ends the list";
    scene.End();
    EXPECT_EQ(scene.GetWindow(), nullptr);
  }
}

// The battle pause below the list: it keeps the values the scenes above
// come back to it with.
class PauseRecorder : public kxScene {
 public:
  void Begin(const char*) override {}
  void Update() override {}
  void End() override {}
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param))
      values.push_back(value->value);
  }
  static std::vector<int32_t> values;
};
std::vector<int32_t> PauseRecorder::values;

class MissionListInBattle : public MissionListScene {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers(false);
    ASSERT_NO_FATAL_FAILURE(MissionListScene::SetUp());
    testsupport::RegisterTestScene(kxSceneMissionList::kPauseScene, &CreateScene<PauseRecorder>, "kxSceneBattlePause");
    testsupport::RegisterTestScene(kxSceneMissionList::kSceneId, &CreateScene<kxSceneMissionList>,
                                   "kxSceneMissionList");
    PauseRecorder::values.clear();
  }
  void TearDown() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    MissionListScene::TearDown();
    testsupport::RemoveKernelManagers();
  }
};

TEST_F(MissionListInBattle, CancelClosesItAndThePauseHearsTwelve) {
  MainModePanelRow panel;
  panel.panelId = "PANEL_RULES";
  panel.ruleIds[0] = 2;
  kxMainModeParam::Get()->Clear();
  LoadBoard(panel);
  kxSceneManager& scenes = *kxFramework::Get().sceneManager;
  scenes.SceneChange(kxSceneMissionList::kPauseScene);
  scenes.Update();
  ASSERT_EQ(scenes.GetCurrentSceneId(), kxSceneMissionList::kPauseScene);
  // The pause opens the list above itself.
  scenes.SceneChange(kxSceneMissionList::kSceneId);
  scenes.Update();
  ASSERT_EQ(scenes.GetCurrentSceneId(), kxSceneMissionList::kSceneId);
  auto* list = static_cast<kxSceneMissionList*>(scenes.GetSceneAt(scenes.GetTop()));
  EXPECT_EQ(list->IsInBattle(), 1);
  ASSERT_NE(list->GetWindow(), nullptr);
  for (int i = 0; i < 30 && list->GetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame(*list, 0);
  ASSERT_EQ(list->GetWindow()->GetPhase(), kxUiTransition::kOpened);
  // Decide does nothing in a battle; cancel closes.
  Frame(*list, kDecide);
  for (int i = 0; i < 10; ++i) Frame(*list, 0);
  EXPECT_EQ(list->GetState(), kxSceneMissionList::kWait);
  Frame(*list, kCancel);
  for (int i = 0; i < 30 && scenes.GetCurrentSceneId() == kxSceneMissionList::kSceneId; ++i) {
    Frame(*list, 0);
    scenes.Update();
  }
  EXPECT_EQ(scenes.GetCurrentSceneId(), kxSceneMissionList::kPauseScene);
  EXPECT_EQ(PauseRecorder::values, std::vector<int32_t>{kxSceneMissionList::kReturnValue});
}
}  // namespace

namespace {

// The scene below the secret list: it keeps the value the list's pop hands
// it.
class SecretListBelow : public kxScene {
 public:
  static int32_t& Returned() {
    static int32_t value = -1;
    return value;
  }
  void Begin(const char* /*previousName*/) override {}
  void Update() override {}
  void End() override {}
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* change = IsKindOf<kxSceneHelperChangeParam>(param)) Returned() = change->value;
  }
};

// The automatic save: counted, and gone on its first frame.
class SecretListSave : public kxScene {
 public:
  static int32_t& Count() {
    static int32_t count = 0;
    return count;
  }
  void Begin(const char* /*previousName*/) override { ++Count(); }
  void Update() override {
    if (popped_) return;
    popped_ = true;
    kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override {}

 private:
  bool popped_ = false;
};

class SecretMissionList : public ScenarioSelectOnMenu {
 protected:
  static constexpr int32_t kBelow = 90;
  static constexpr uint32_t kHint = kxSceneSecretMissionList::kHintBit;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScenarioSelectOnMenu::SetUp());
    kxFramework::Get().sharedObjects->Set(owner_, kxSceneMainModeRoot::kSecretTutorialName, &secretTutorial_);
    testsupport::RegisterTestScene(kBelow, &CreateScene<SecretListBelow>, "SecretListBelow");
    testsupport::RegisterTestScene(2, &CreateScene<SecretListSave>, "SecretListSave");
    testsupport::RegisterTestScene(kxSceneSecretMissionList::kSceneId, &CreateScene<kxSceneSecretMissionList>,
                                   "kxSceneSecretMissionList");
    SecretListBelow::Returned() = -1;
    SecretListSave::Count() = 0;
    Scenes().SceneChange(kBelow);
    Scenes().Update();
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxFramework::Get().sharedObjects->Remove(owner_, kxSceneMainModeRoot::kSecretTutorialName);
    ScenarioSelectOnMenu::TearDown();
  }
  static kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  static kxSceneSecretMissionList* List() {
    return dynamic_cast<kxSceneSecretMissionList*>(Scenes().GetSceneAt(Scenes().GetTop()));
  }
  // Board 1's first panel with these mission ids, the current panel.
  void LoadMissions(const std::vector<int32_t>& ids) {
    MainModePanelRow row;
    row.panelId = "PANEL_SECRET";
    for (size_t i = 0; i < ids.size(); ++i) row.missionIds[i] = ids[i];
    kxMainModeParam::Get()->Clear();
    LoadPanels({row});
    SetMainModeCursor(0, 0);
  }
  // The list entered as the scenario select (0) or a menu (1) enters it,
  // run until its window is open.
  kxSceneSecretMissionList* Open(int32_t fromMenu) {
    if (fromMenu != 0)
      Scenes().SceneChange(kxSceneSecretMissionList::kSceneId, kxSceneHelperChangeParam(1));
    else
      Scenes().SceneChange(kxSceneSecretMissionList::kSceneId);
    Scenes().Update();
    RunUntil([] {
      return List() != nullptr && List()->GetWindow() != nullptr &&
             List()->GetWindow()->GetPhase() == kxUiTransition::kOpened;
    });
    sound_.played.clear();
    return List();
  }
  // One frame: the list's windows, then the scenes, with these buttons.
  void Frame(uint32_t buttons) {
    Press(buttons);
    if (kxSceneSecretMissionList* list = List()) {
      if (kxUiSelectWindowApp* w = list->GetWindow()) {
        if (kxUiFontApp* text = w->GetList() != nullptr ? w->GetList()->GetTextElement() : nullptr) text->AfterCtrl();
        w->Ctrl();
      }
      if (kxUiDialogApp* dialog = list->GetDialog()) dialog->Ctrl();
      if (kxUiTutorial* tutorial = list->GetTutorial()) tutorial->Ctrl();
    }
    Scenes().Update();
    Press(0);
  }
  template <typename Done>
  void RunUntil(Done done, int frames = 120) {
    for (int i = 0; i < frames && !done(); ++i) Frame(0);
  }
  static bool HintKeyActive(const kxSceneSecretMissionList& list) {
    const kxUiKeyHelpEntry* entry = list.GetKeyHelp()->FindEntry(list.GetHintKeyEntry());
    return entry != nullptr && (entry->flags & kxUiKeyHelpEntry::kActive) != 0;
  }
  uint32_t& Gold() { return save_.Get().collection.gold; }
  int32_t MissionState(int32_t slot) {
    return kxMainModeFlags::GetMissionState(kxMainModeFlags::GetPanel(&save_.Get(), 0, 0), slot);
  }
  int32_t secretTutorial_ = 0;
  std::vector<uint8_t> longTexts_;
};

// The lines show each mission's mark and, hidden ones, their hidden text;
// a slot without a record is left out of the list and of the count.
TEST_F(SecretMissionList, LinesMarkEachMissionAndHideTheUnrevealedOnes) {
  LoadMissions({11, 42, 12, 13});
  kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 0, 1);  // revealed by a hint
  kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 2, 4);  // achieved
  Gold() = 1000;
  kxSceneSecretMissionList* list = Open(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->IsOpenedFromMenu(), 0);
  EXPECT_EQ(list->GetLines(),
            std::vector<std::string>({"1. [  ] mission_a", "3. [Done] mission_b", "4. [  ] mission_hidden"}));
  EXPECT_EQ(list->GetHiddenCount(), 1);
  EXPECT_EQ(list->GetWindow()->GetTitle(), "Missions");
  // The hint key is offered only on the hidden row.
  const std::vector<bool> hintOnRow = {false, false, true};
  for (size_t row = 0; row < hintOnRow.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list->GetWindow()->GetList()->cursor, static_cast<int32_t>(row));
    EXPECT_EQ(HintKeyActive(*list), hintOnRow[row]);
    Frame(kDown);
    Frame(0);
  }
  // A panel without missions shows the "no missions" row and cancel still
  // closes it.
  Frame(kCancel);
  RunUntil([] { return List() == nullptr; });
  LoadMissions({-1, 42});
  list = Open(0);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->GetLines().empty());
  ASSERT_EQ(list->GetWindow()->GetList()->GetPlainRowCount(), 1);
  EXPECT_STREQ(list->GetWindow()->GetList()->GetRow(0)->text, "No missions");
  Frame(kCancel);
  RunUntil([] { return List() == nullptr; });
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kBelow);
  EXPECT_EQ(SecretListBelow::Returned(), kxSceneSecretMissionList::kReturnValue);
}

// The hint of the hidden row under the cursor: bought with enough gold on
// "yes" (then saved), refused without enough gold by the "not enough gold"
// notice, refused on a revealed mission by a sound, kept on "no" or cancel.
TEST_F(SecretMissionList, TheHintPurchaseTakesGoldThroughTheSave) {
  struct Case {
    const char* name;
    uint32_t gold;
    int32_t stateBefore;
    std::vector<uint32_t> presses;  // after the hint press
    uint32_t goldAfter;
    int32_t stateAfter;
    bool dialog;
    int32_t saves;
    bool hintKeyAfter;
  } const cases[] = {
      {"exactly the price, yes", 250, 0, {kDecide}, 0, 1, false, 1, false},
      {"more than the price, yes", 600, 0, {kDecide}, 350, 1, false, 1, false},
      {"no", 600, 0, {kDown, kDecide}, 600, 0, false, 0, true},
      {"cancel", 600, 0, {kCancel}, 600, 0, false, 0, true},
      {"one short of the price", 249, 0, {kDecide}, 249, 0, true, 0, false},
      {"already revealed", 600, 1, {}, 600, 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadMissions({13, 11});
    kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 0, c.stateBefore);
    Gold() = c.gold;
    SecretListSave::Count() = 0;
    kxSceneSecretMissionList* list = Open(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(HintKeyActive(*list), c.gold >= 250 && c.stateBefore == 0);
    EXPECT_EQ(list->HasTooLittleGold(), c.gold < 250 ? 1 : 0);
    Frame(kHint);
    if (c.stateBefore != 0) {
      EXPECT_EQ(sound_.played, std::vector<int32_t>({kxSceneSecretMissionList::kSoundRefused}));
      EXPECT_EQ(list->GetState(), kxSceneSecretMissionList::kList);
    } else if (c.dialog) {
      RunUntil([list] { return list->GetDialog() != nullptr; });
      ASSERT_NE(list->GetDialog(), nullptr);
      EXPECT_EQ(list->GetState(), kxSceneSecretMissionList::kNoGold);
      ASSERT_NE(list->GetDialog()->GetMessage(), nullptr);
      EXPECT_EQ(list->GetDialog()->GetMessage()->GetText(), "Not enough gold.");
      RunUntil([list] { return list->GetDialog()->GetPhase() == kxUiTransition::kOpened; });
    } else {
      RunUntil([list] {
        return list->GetState() == kxSceneSecretMissionList::kQuestion &&
               list->GetWindow()->GetPhase() == kxUiTransition::kOpened;
      });
      ASSERT_EQ(list->GetState(), kxSceneSecretMissionList::kQuestion);
      EXPECT_EQ(list->GetWindow()->messageText, "Buy a hint for 250 G?\n1. [  ] mission_hidden");
    }
    for (uint32_t press : c.presses) {
      Frame(press);
      Frame(0);
    }
    RunUntil([] {
      return List() != nullptr && List()->GetState() == kxSceneSecretMissionList::kList &&
             List()->GetWindow()->GetPhase() == kxUiTransition::kOpened;
    });
    list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetState(), kxSceneSecretMissionList::kList);
    EXPECT_EQ(Gold(), c.goldAfter);
    EXPECT_EQ(MissionState(0), c.stateAfter);
    EXPECT_EQ(SecretListSave::Count(), c.saves);
    EXPECT_EQ(HintKeyActive(*list), c.hintKeyAfter);
    if (c.stateAfter == 1) {
      // The revealed mission shows its condition, not yet done.
      EXPECT_EQ(list->GetLines()[0], "1. [  ] mission_c");
      EXPECT_EQ(list->GetHiddenCount(), 1);
    }
    Frame(kCancel);
    RunUntil([] { return List() == nullptr; });
    ASSERT_EQ(List(), nullptr);
  }
}

// The "not enough gold" notice stands with its own key alone: the list's
// bar (its hint and tips keys, which do nothing meanwhile) goes, and comes
// back with the list's keys and input once the notice is closed.
TEST_F(SecretMissionList, TheNoGoldNoticeHasItsOwnKeyAndGivesTheListBack) {
  LoadMissions({13, 11});
  Gold() = 249;
  // The scenario select below has its bar open.
  kxUiTransition* common = kxCmnMenuManager::CurrentMenu()->GetKeyHelpTransition();
  ASSERT_NE(common, nullptr);
  common->Open();
  kxSceneSecretMissionList* list = Open(0);
  ASSERT_NE(list, nullptr);
  const std::vector<std::string> listKeys = KeyTexts();
  EXPECT_EQ(listKeys, (std::vector<std::string>{"Close", "Hint", "Tips"}));
  auto shown = [](const kxUiTransition* bar) {
    return bar->GetPhase() == kxUiTransition::kOpening || bar->GetPhase() == kxUiTransition::kOpened;
  };
  EXPECT_TRUE(shown(common)) << "phase " << common->GetPhase();
  Frame(kHint);
  RunUntil([list] { return list->GetDialog() != nullptr && list->GetDialog()->GetPhase() == kxUiTransition::kOpened; });
  ASSERT_NE(list->GetDialog(), nullptr);
  ASSERT_EQ(list->GetState(), kxSceneSecretMissionList::kNoGold);
  EXPECT_FALSE(shown(common)) << "the list's bar stands under the notice, phase " << common->GetPhase();
  kxUiKeyHelpApp* own = list->GetDialog()->GetKeyHelp();
  ASSERT_NE(own, nullptr);
  std::vector<std::string> ownKeys;
  for (const kxUiKeyHelpEntry* entry : own->GetEntries())
    if (entry->string != nullptr && (entry->flags & kxUiKeyHelpEntry::kVisible) != 0)
      ownKeys.emplace_back(entry->string);
  EXPECT_EQ(ownKeys, std::vector<std::string>{"OK"});
  // The notice's key closes it; the list stands again as before it.
  Frame(kDecide);
  RunUntil([] {
    return List() != nullptr && List()->GetState() == kxSceneSecretMissionList::kList &&
           List()->GetWindow()->GetPhase() == kxUiTransition::kOpened;
  });
  ASSERT_EQ(list->GetState(), kxSceneSecretMissionList::kList);
  EXPECT_TRUE(shown(common)) << "phase " << common->GetPhase();
  EXPECT_EQ(KeyTexts(), listKeys);
  Frame(kCancel);
  RunUntil([] { return List() == nullptr; });
  EXPECT_EQ(List(), nullptr) << "back closes the list again";
  EXPECT_EQ(SecretListBelow::Returned(), kxSceneSecretMissionList::kReturnValue);
}

// The scenario select's first visit shows the tutorial (and marks it seen)
// before the list; a menu never does, counts the missions the running
// battle has met as done and offers no hint.
TEST_F(SecretMissionList, TheFirstVisitShowsTheTutorialAndAMenuShowsTheBattlesMissions) {
  LoadMissions({11, 12});
  Gold() = 1000;
  secretTutorial_ = 1;
  // From a menu: no tutorial, the flag stays for the scenario select.
  kxDuelJudge& judge = duel_.GetJudge();
  judge.Reset();
  for (const auto& [id, name] : std::vector<std::pair<int32_t, const char*>>{{11, "M11"}, {12, "M12"}}) {
    kxDuelJudge::ScmWait wait;
    wait.id = id;
    wait.name.assign(name);
    judge.AddGoal(wait);
  }
  judge.NotifyScmForced("M12");
  kxSceneSecretMissionList* list = Open(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->IsOpenedFromMenu(), 1);
  EXPECT_EQ(list->GetTutorial(), nullptr);
  EXPECT_EQ(secretTutorial_, 1);
  EXPECT_EQ(list->GetLines(), std::vector<std::string>({"1. [  ] mission_hidden", "2. [Done] mission_b"}));
  EXPECT_EQ(list->GetHiddenCount(), 0);
  EXPECT_EQ(list->GetHintKeyEntry(), -1);
  Frame(kHint);
  for (int i = 0; i < 10; ++i) Frame(0);
  EXPECT_EQ(list->GetState(), kxSceneSecretMissionList::kList);
  EXPECT_EQ(Gold(), 1000u);
  Frame(kCancel);
  RunUntil([] { return List() == nullptr; });
  EXPECT_EQ(SecretListBelow::Returned(), kxSceneSecretMissionList::kReturnValue);
  judge.Reset();

  // From the scenario select: the tutorial first, once.
  ASSERT_FALSE(save_->IsTutorialShown(kxSceneMainModeRoot::kSecretTutorial));
  Scenes().SceneChange(kxSceneSecretMissionList::kSceneId);
  Scenes().Update();
  Frame(0);
  list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetState(), kxSceneSecretMissionList::kTutorial);
  ASSERT_NE(list->GetTutorial(), nullptr);
  EXPECT_EQ(secretTutorial_, 0);
  EXPECT_TRUE(save_->IsTutorialShown(kxSceneMainModeRoot::kSecretTutorial));
  EXPECT_EQ(list->GetWindow(), nullptr) << "the list waits for the tutorial";
}

// A line stops at 255 bytes and the list at 800 wide.
TEST_F(SecretMissionList, LongLinesAreCutAndTheWidthHasALimit) {
  std::vector<testsupport::MessageRecordSpec> records(1);
  records[0].id = "mission_long";
  records[0].text = std::string(300, 'W');
  longTexts_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("messageLong"), "messageLong", -1, longTexts_.data(),
                            static_cast<uint32_t>(longTexts_.size()));
  testsupport::DuelSettingParamBuilder missions;
  testsupport::DuelSettingRow row;
  row.kind = 1;
  row.id = 21;
  row.texts[0] = "mission_long";
  row.texts[1] = "mission_long";
  missions.Add(row);
  const std::vector<uint8_t> table = missions.Build();
  missionTable_.LoadPayload(table.data(), table.size());
  LoadMissions({21, 11});
  kxSceneSecretMissionList* list = Open(0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetLines().size(), 2u);
  EXPECT_EQ(list->GetLines()[0].size(), 255u);
  EXPECT_EQ(list->GetLines()[0].substr(0, 8), "1. [  ] ");
  EXPECT_EQ(list->GetListWidth(), 800.0f);
  EXPECT_EQ(list->GetWindow()->GetRequestedSize().x, 800.0f);
}

// The characters a text object draws: those of its glyph runs, a
// character the font lacks left out or drawn as its stand-in.
std::string DrawnCharacters(const zokxText& text) {
  std::string drawn;
  for (const zokxFont2Param* run : text.GetRuns())
    if (run != nullptr && run->kind == 1 && run->glyph != nullptr) drawn += run->text;
  return drawn;
}

// In Japanese and Korean the lines are drawn in the game's generated
// eastern font, which must hold the ASCII of their numbers, full stops and
// marks as well as the kana: a character the font lacks is left out of the
// drawn line.
TEST_F(SecretMissionList, EasternLinesDrawEveryCharacterInTheGameFont) {
  const struct {
    int32_t language;
    const char* font;
  } cases[] = {{kxGame::kJapanese, "/tggame_cmn_jpn."}, {kxGame::kKorean, "/tggame_cmn_kor."}};
  struct Language {
    Language(zokxSystem* system, int32_t language) : system_(system) { system_->SelectLanguage(language); }
    ~Language() { system_->SelectLanguage(kxGame::kEnglish); }
    zokxSystem* system_;
  };
  const std::vector<testsupport::GameDataFile> fonts = testsupport::BuildGameFontFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    const Language language(system_, c.language);
    // The game's font in place of the fixture's stroke font.
    resources_.ReleaseLoadNow(kFontPath);
    for (int i = 0; i < 8; ++i) zokxTgbinDocManager::Get().Update();
    bool written = false;
    for (const testsupport::GameDataFile& file : fonts) {
      if (written || file.path.find(c.font) == std::string::npos) continue;
      ASSERT_TRUE(sys_.Write(kFontPath, file.bytes));
      written = true;
    }
    ASSERT_TRUE(written);
    resources_.RequestLoad(kFontPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFontPath), 2u);
    LoadMissions({11, 42, 12, 13});
    kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 2, 4);  // achieved
    kxSceneSecretMissionList* list = Open(0);
    ASSERT_NE(list, nullptr);
    kxUiFontApp* text = list->GetWindow()->GetList()->GetTextElement();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextObject(), nullptr);
    ASSERT_EQ(list->GetLines().size(), 3u);
    for (const std::string& line : list->GetLines()) {
      text->GetTextObject()->SetString(line.c_str());
      EXPECT_EQ(DrawnCharacters(*text->GetTextObject()), line);
    }
    Scenes().ScenePopAll();
    Scenes().Update();
    Scenes().SceneChange(kBelow);
    Scenes().Update();
  }
}

// Each language folder's mission list, opened from the pause, shows that
// folder's own texts from the generated message table over the generated
// missions: its title, each mission's line (mark and name) and its key
// bar. A list that showed English in another language fails.
TEST_F(SecretMissionList, EveryLanguageShowsItsOwnTexts) {
  const std::vector<testsupport::LanguageFolder>& cases = testsupport::OtherLanguageFolders();
  const std::vector<uint8_t> missions = testsupport::DuelSettingParamBuilder::Synthetic().Build();
  missionTable_.LoadPayload(missions.data(), missions.size());
  LoadMissions({32, 33});
  kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 0, 1);  // revealed by a hint
  kxMainModeFlags::SetMissionState(&save_.Get(), 0, 0, 1, 4);  // achieved
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder, int32_t language) {
    system_->SelectLanguage(language);
    for (const char* name : {"messageMainMode", "messageExtra", "messageInfo"}) messages_.RemoveTable(name);
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages_.AddTablePayload(NameCrc32String("messageMainMode"), "messageMainMode", -1, table.data(),
                              static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    kxSceneSecretMissionList* list = Open(1);
    if (list == nullptr) {
      ADD_FAILURE() << "the list did not open";
      return texts;
    }
    texts.push_back(list->GetWindow()->GetTitle().c_str());
    for (const std::string& line : list->GetLines()) texts.push_back(line);
    for (const kxUiKeyHelpEntry* entry : list->GetKeyHelp()->GetEntries())
      if (entry->string != nullptr) texts.emplace_back(entry->string);
    Frame(kCancel);
    RunUntil([] { return List() == nullptr; });
    return texts;
  };
  const std::vector<std::string> english = shown("eng", kxGame::kEnglish);
  ASSERT_GE(english.size(), 4u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    testsupport::ExpectOwnTexts(c.folder, shown(c.folder, c.language), english, {{"fre", "Missions"}});
  }
  system_->SelectLanguage(kxGame::kEnglish);
}

// The list's backdrop, caption and thumbnail dimmer are animation elements
// of the game's generated common file: each plays there (a lookup that
// missed would leave the part undrawn), and the backdrop dims the whole
// screen behind the list.
TEST_F(RewardList, GeneratedCommonFileHoldsTheBackdropCaptionAndDimmer) {
  // The fixture loads the generated common file.
  kxUiMainModeRewardList list;
  list.Setup(false);
  list.Open();
  ASSERT_TRUE(RunToOpen(list));
  const struct {
    const char* what;
    int32_t element;
    float minWidth;
  } cases[] = {
      {"backdrop", kxUiMainModeRewardList::kBackdrop, 1280.0f},
      {"caption", kxUiMainModeRewardList::kCaption, 0.0f},
      {"dimmer", kxUiMainModeRewardList::kDimmer, 1280.0f},
  };
  for (const auto& c : cases) {
    auto* anm = dynamic_cast<kxUiAnm*>(list.GetPart(c.element));
    ASSERT_NE(anm, nullptr) << c.what;
    EXPECT_NE(anm->GetPlayer(), nullptr) << c.what << ": no animation in the common file";
    EXPECT_GT(anm->GetWidth(), 0.0f) << c.what;
    EXPECT_GE(anm->GetWidth(), c.minWidth) << c.what;
  }
}

}  // namespace
