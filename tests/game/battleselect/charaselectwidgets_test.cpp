// The character select's widgets over the generated layouts: the roster grid's
// mappings, the support tips' line scroll, the customisation preview, the
// player setting windows' rows and values, and the fighter panel's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/ui/command/kxcommandlistparam.h"
#include "charaselectfixture.h"
#include "commandlistbuilder.h"
#include "customcardtable.h"
#include "messagefilebuilder.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuibattleselectcharobject.h"
#include "battleselect/kxuiplayercustomizewindow.h"
#include "battleselect/kxuiplayersettingwindow.h"
#include "battleselect/kxuisupporttips.h"
#include "model/zokxtransformnode.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharaSelectFixture;

// ---- roster grid

TEST(RosterGrid, StageNineHasSixtyOneFacesWithTheRandomFaceAtNine) {
  EXPECT_EQ(kxRosterStageOfVersion(GetSaveDataVersion()), 9);
  EXPECT_EQ(kxRosterStage(), 9);
  EXPECT_EQ(kxRosterEntryCount(9), 61);
  EXPECT_EQ(kxRosterRowLength(9, 0) + kxRosterRowLength(9, 1) + kxRosterRowLength(9, 2), 61);
  EXPECT_EQ(kxRosterRowLength(9, 1), 21);
  EXPECT_EQ(kxRosterGridChara(9, 9), kxRosterRandomChara);
  EXPECT_EQ(GridIndexToFaceDummy(9), 9);
  struct Case {
    int32_t version, stage;
  };
  for (const Case& c : {Case{230, 9}, Case{229, 8}, Case{210, 7}, Case{170, 6}, Case{160, 5}, Case{150, 4},
                        Case{140, 3}, Case{130, 1}, Case{129, 0}})
    EXPECT_EQ(kxRosterStageOfVersion(c.version), c.stage) << c.version;
}

TEST(RosterGrid, FaceDummiesAndPointerAreas) {
  struct Case {
    int32_t grid, dummy;
  };
  for (const Case& c : {Case{0, 1}, Case{8, 10}, Case{9, 9}, Case{17, 53}, Case{19, 59}, Case{20, 18}, Case{38, 55},
                        Case{40, 61}, Case{41, 36}, Case{58, 54}, Case{60, 60}, Case{61, -1}, Case{-1, -1}})
    EXPECT_EQ(GridIndexToFaceDummy(c.grid), c.dummy) << c.grid;
  EXPECT_EQ(FaceAreaToGridIndex(52), 17);
  EXPECT_EQ(FaceAreaToGridIndex(-1), -1);
  EXPECT_EQ(FaceAreaToGridIndex(61), -1);
  // Area k is the face of dummy k + 1, except that the areas keep the
  // random face's place where the dummies 9 and 10 are exchanged.
  for (int32_t k = 0; k < 61; ++k) {
    const int32_t dummy = k == 8 ? 10 : k == 9 ? 9 : k + 1;
    EXPECT_EQ(GridIndexToFaceDummy(FaceAreaToGridIndex(k)), dummy) << k;
  }
}

class RosterScreen : public CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    // 1qel selectable, 1aaa existing but hidden.
    roster_.Row(kAaa)->availability = 2;
    screen_ = std::make_unique<kxUiBattleSelectChar>("kxUiBattleSelectChar::Ctrl", 28, 0u, "kxUiBattleSelectChar::Draw",
                                                     115, 0u);
    screen_->BuildAvailableSet();
    screen_->BuildGrid();
  }
  void TearDown() override {
    screen_.reset();
    testsupport::TgbinLoadSystem::WaitIdle();
    CharaSelectFixture::TearDown();
  }
  void WaitForFiles() {
    for (const std::string& path : Listed()) testsupport::TgbinLoadSystem::WaitDone(path.c_str());
    ASSERT_EQ(screen_->GetFiles().IsLoaded(), 1);
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const char* p : {"data/ui/btlsel/char/bu_99ran01.tgbin", "data/ui/btlsel/LANG/name_l_99ran01.tgbin",
                          "data/ui/btlsel/char/bu_1qel.tgbin", "data/ui/btlsel/LANG/name_l_1qel.tgbin",
                          "data/ui/btlsel/char/csel_support_1qel.tgbin", "data/ui/btlsel/char/bu_1aaa.tgbin"})
      if (screen_->GetFiles().Contains(p) != 0) out.push_back(p);
    return out;
  }
  std::unique_ptr<kxUiBattleSelectChar> screen_;
};

TEST_F(RosterScreen, GridEntriesByRowAndAvailability) {
  ASSERT_EQ(screen_->GetGrid().size(), 61u);
  struct Case {
    const char* name;
    int32_t grid;
    int32_t entry, full;
  };
  const Case cases[] = {
      {"random face", 9, kxRosterRandomChara, kxRosterRandomChara},
      {"selectable", 3, kQel, kQel},
      {"hidden: blank face", 41, 0, kAaa},
      {"no row: no face", 0, -1, 17},
      {"past the grid", 61, -1, -1},
      {"negative", -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(screen_->GetGridChara(c.grid, 0), c.entry);
    EXPECT_EQ(screen_->GetGridChara(c.grid, 1), c.full);
  }
  EXPECT_EQ(screen_->IsCharaAvailable(kxRosterRandomChara), 1);
  EXPECT_EQ(screen_->IsCharaAvailable(kQel), 1);
  EXPECT_EQ(screen_->IsCharaAvailable(kAaa), 0);
  EXPECT_EQ(screen_->FindGridIndex(kQel, 0), 3);
  EXPECT_EQ(screen_->FindGridIndex(kAaa, 0), 0) << "only the full roster shows it";
  EXPECT_EQ(screen_->FindGridIndex(kAaa, 1), 41);
  EXPECT_TRUE(kxUiBattleSelectChar::IsExcludedSupportPair(43, 82));
  EXPECT_TRUE(kxUiBattleSelectChar::IsExcludedSupportPair(82, 43));
  EXPECT_FALSE(kxUiBattleSelectChar::IsExcludedSupportPair(43, 43));
}

TEST_F(RosterScreen, PreloadRequestsEachEntryOnceOneAFrameUntilTheGridEnds) {
  // Both sides on no character: the first step asks for the random face's
  // portrait and name plate.
  screen_->PreloadStep();
  EXPECT_EQ(Listed(), std::vector<std::string>(
                          {"data/ui/btlsel/char/bu_99ran01.tgbin", "data/ui/btlsel/LANG/name_l_99ran01.tgbin"}));
  ASSERT_NO_FATAL_FAILURE(WaitForFiles());
  // Grid 0-2 have no character; grid 3 is 1qel: portrait, name, support.
  for (int i = 0; i < 3; ++i) screen_->PreloadStep();
  EXPECT_EQ(screen_->GetPreloadIndex(), 3);
  EXPECT_EQ(Listed().size(), 2u);
  screen_->PreloadStep();
  EXPECT_EQ(screen_->GetPreloadIndex(), 4);
  EXPECT_EQ(Listed().size(), 5u);
  // Nothing more until the new files have loaded.
  if (screen_->GetFiles().IsLoaded() == 0) {
    screen_->PreloadStep();
    EXPECT_EQ(screen_->GetPreloadIndex(), 4);
  }
  ASSERT_NO_FATAL_FAILURE(WaitForFiles());
  int steps = 0;
  while (screen_->IsPreloadDone() == 0 && steps < 100) {
    screen_->PreloadStep();
    ++steps;
  }
  EXPECT_EQ(steps, 61 - 4);
  // The random face again (grid 9, and 1aaa's blank 41) and 1qel were not
  // asked for twice; the hidden fighter's files never.
  EXPECT_EQ(Listed().size(), 5u);
  EXPECT_EQ(screen_->GetFiles().GetFileCount(), 5u);
  screen_->PreloadStep();
  EXPECT_EQ(screen_->GetPreloadIndex(), 61);
}

TEST_F(RosterScreen, LoaderFilesByGameMode) {
  struct Case {
    int32_t mode;
    uint32_t count;
    bool arcade;
  };
  // A fighter added later (row version 150) brings its face file.
  roster_.Row(kQel)->version = 150;
  for (const Case& c : {Case{1, 9, false}, Case{4, 13, true}, Case{5, 13, true}}) {
    SCOPED_TRACE(c.mode);
    duel_.GetDuelParam().SetMode(c.mode);
    kxFileLoadListForUi list;
    EXPECT_EQ(kxUiBattleSelectChar::ListFiles(&list), 1);
    EXPECT_EQ(list.GetFileCount(), c.count);
    EXPECT_EQ(list.Contains("data/ui/btlsel/csel/csel.tgbin"), 1);
    EXPECT_EQ(list.Contains("data/ui/btlsel/LANG/name_l_99ran01.tgbin"), 1);
    EXPECT_EQ(list.Contains("data/ui/btlsel/char/csel_face_150"), 1);
    EXPECT_EQ(list.Contains("data/ui/btlsel/csel/csel_arcade.tgbin"), c.arcade ? 1 : 0);
    list.ReleaseAll();
  }
  EXPECT_EQ(kxUiBattleSelectChar::ListFiles(nullptr), 0);
}

// ---- support tips

class SupportTips : public CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    roster_.Add(3, "1ccc");
    // Character 1: five lines; 2: four; 3: no tips entry.
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"tips_title_5", "Five"},
                                                          {"tips_body_5", "L0\nL1\nL2\nL3\nL4"},
                                                          {"tips_title_4", "Four"},
                                                          {"tips_body_4", "L0\nL1\nL2\nL3"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    tipsPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageTips"), "messageTips", -1, tipsPayload_.data(),
                              static_cast<uint32_t>(tipsPayload_.size()));
    std::vector<testsupport::CommandListRecord> moves(2);
    moves[0].code = testsupport::kSyntheticFighterCode;
    moves[0].kind = 7;
    moves[0].name = "tips_title_5";
    moves[0].description = "tips_body_5";
    moves[1].code = "1aaa";
    moves[1].kind = 7;
    moves[1].name = "tips_title_4";
    moves[1].description = "tips_body_4";
    const std::vector<uint8_t> payload = testsupport::ListParamBuilder::BuildCommandList(moves);
    kxCommandListParam::Create();
    kxCommandListParam::Get()->LoadPayload(payload.data(), payload.size(), true);
  }
  void TearDown() override {
    kxCommandListParam::Destroy();
    CharaSelectFixture::TearDown();
  }
  std::unique_ptr<kxUiSupportTips> Make() {
    return std::make_unique<kxUiSupportTips>("kxUiSupportTips::Ctrl", 28, 0xFFFFFFFFu, "kxUiSupportTips::Draw", 115,
                                             0xFFFFFFFFu);
  }
  // The frames at which the host saw a finished step, over `frames`.
  static std::vector<int> RunHost(kxUiSupportTips& tips, int frames, std::vector<int>* lineAt = nullptr) {
    std::vector<int> steps;
    for (int f = 1; f <= frames; ++f) {
      if (tips.UpdateScroll() == 1) {
        steps.push_back(f);
        tips.NextLine();
      }
      if (lineAt != nullptr) lineAt->push_back(tips.GetLineIndex());
    }
    return steps;
  }

  std::vector<uint8_t> tipsPayload_;
};

TEST_F(SupportTips, FourLinesStandStillAndFiveScrollOnceHoldFadeAndRestart) {
  struct Case {
    const char* name;
    int32_t rate;
    int32_t chara;
    std::vector<int> steps;  // frames of finished steps in 30 s
    int backToFirst;         // frame the first line returns, 0 none
  };
  // Hold 4 s, scroll 4 s, hold 4 s, fade out 0.5 s; fade in 0.5 s, hold 4
  // s, scroll 4 s ...
  const Case cases[] = {
      {"four lines at 60", 60, kAaa, {}, 0},
      {"five lines at 60", 60, kQel, {480, 1260}, 750},
      {"five lines at 30", 30, kQel, {240, 630}, 375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxSystem::Get()->SetFrameRate(static_cast<uint8_t>(c.rate));
    auto tips = Make();
    tips->ShowTips(1);
    EXPECT_EQ(tips->GetLineIndex(), -1);
    EXPECT_EQ(tips->SetSupportCharacter(0, 0, c.chara), c.chara - 1);
    EXPECT_EQ(tips->GetScrollMode(), c.steps.empty() ? 0 : 1);
    std::vector<int> lines;
    const std::vector<int> steps = RunHost(*tips, c.rate * 30, &lines);
    EXPECT_EQ(steps, c.steps);
    if (c.backToFirst == 0) {
      for (int line : lines) ASSERT_EQ(line, 0);
    } else {
      EXPECT_EQ(lines[static_cast<size_t>(c.steps[0] - 1)], 1);
      EXPECT_EQ(lines[static_cast<size_t>(c.backToFirst - 2)], 1);
      EXPECT_EQ(lines[static_cast<size_t>(c.backToFirst - 1)], 0);
    }
  }
  zokxSystem::Get()->SetFrameRate(60);
}

TEST_F(SupportTips, TheSameSupportTwiceKeepsTheScrollGoing) {
  auto tips = Make();
  tips->ShowTips(1);
  tips->SetSupportCharacter(0, 0, kQel);
  RunHost(*tips, 300);
  EXPECT_EQ(tips->SetSupportCharacter(0, 0, kQel), kQel - 1);
  // Had it restarted, the first step would end 480 frames from now.
  EXPECT_EQ(RunHost(*tips, 180), std::vector<int>({180}));
  // Ids outside 1-110 and characters without tips change nothing.
  EXPECT_EQ(tips->SetSupportCharacter(0, 0, 111), 110);
  EXPECT_EQ(tips->SetSupportCharacter(0, 0, 3), 2);
  EXPECT_EQ(tips->GetScrollMode(), 1);
  EXPECT_EQ(tips->GetTitle()->string, zokxString("Five"));
}

TEST_F(SupportTips, SideOneIsMirroredWithItsTextsAtTheLeft) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    auto tips = Make();
    tips->SetSupportCharacter(side, 0, kAaa);
    ASSERT_NE(tips->GetFrame(), nullptr);
    const zokxTransformNode* node =
        tips->GetFrame()->FindNode(zokxChunkKey::Make(side == 0 ? "dmy_sp_window_1p" : "dmy_sp_window_2p"));
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->local.m[0][0], side == 0 ? 1.0f : -1.0f);
    const float x = side == 0 ? 0.0f : kxUiSupportTips::kMirroredTextX;
    EXPECT_FLOAT_EQ(tips->GetTitle()->GetText()->GetOffset().x, x);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(tips->GetText(i)->GetTextElement()->GetOffset().x, x) << i;
  }
}

// ---- customisation preview

class CustomizePreview : public CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    preview_ = std::make_unique<kxUiPlayerCustomizeWindow>("kxUiPlayerCustomizeWindow::Ctrl", 28, 0u,
                                                           "kxUiPlayerCustomizeWindow::Draw", 115, 0u);
    preview_->Build();
    preview_->Show(1);
  }
  void TearDown() override {
    preview_.reset();
    CharaSelectFixture::TearDown();
  }
  static void AddCostume(testsupport::ScopedCustomCards& cards, const char* code, char variant, bool special) {
    cards.Add(code, kCustomCardCostume, 1, std::string(1, variant), -1, special);
  }
  std::unique_ptr<kxUiPlayerCustomizeWindow> preview_;
};

TEST_F(CustomizePreview, PictureNamesOfCostumeAndColour) {
  struct Case {
    bool colourRow;
    int32_t colour;
    const char* sprite;
  };
  for (const Case& c :
       {Case{false, 0, "medal_img_costume_1qel_normal"}, Case{false, 2, "medal_img_costume_1qel_normal_3p"},
        Case{true, 1, "medal_img_costume_1qel_normal_2p"}}) {
    SCOPED_TRACE(c.sprite);
    if (c.colourRow)
      preview_->ShowColour("1qel", 0, c.colour, 0);
    else
      preview_->ShowCostume("1qel", 0, c.colour, 0);
    ASSERT_EQ(preview_->HasPicture(), 1);
    EXPECT_EQ(std::string(preview_->GetPicture()->nodeName.c_str()), c.sprite);
    EXPECT_EQ(std::string(preview_->GetPicture()->fileName.c_str()),
              "data/ui/customize/img_costume/medal_img_costume_1qel.tgbin");
    EXPECT_EQ(preview_->GetPicture()->anchor, 4);
  }
  // A picture the file lacks leaves none.
  preview_->ShowCostume("1qel", 0, 7, 0);
  EXPECT_EQ(preview_->HasPicture(), 0);
  EXPECT_EQ(preview_->GetPicture(), nullptr);
}

TEST_F(CustomizePreview, CostumeSuffixes) {
  testsupport::ScopedCustomCards cards;
  AddCostume(cards, "1qel", 'A', false);
  AddCostume(cards, "1qel", 'C', false);
  AddCostume(cards, "1qel", 'J', false);
  AddCostume(cards, "1qel", 'E', true);
  AddCostume(cards, "1qel", 'F', true);
  cards.Install();
  struct Case {
    int32_t costumeId;
    int32_t specialBase;
    const char* suffix;
  };
  for (const Case& c : {Case{1, 4, "_a"}, Case{3, 4, "_c"}, Case{5, 4, "_ex_a"}, Case{6, 4, "_ex_b"},
                        Case{10, 4, "_prev"}, Case{2, 4, "_prev"}, Case{6, 9999, "_prev"}, Case{0, 4, "_prev"}})
    EXPECT_STREQ(kxUiPlayerCustomizeWindow::CostumeSuffix("1qel", c.costumeId, c.specialBase, "_prev"), c.suffix)
        << c.costumeId;
  cards.Remove();
}

TEST_F(CustomizePreview, TargetAlphaZeroFadesTheWindowOutInAFifthOfASecond) {
  for (int32_t rate : {30, 60}) {
    SCOPED_TRACE(rate);
    zokxSystem::Get()->SetFrameRate(static_cast<uint8_t>(rate));
    preview_->SetTargetAlpha(1.0f);
    for (int i = 0; i < 100; ++i) preview_->Ctrl();
    ASSERT_FLOAT_EQ(preview_->GetAlpha(), 1.0f);
    preview_->SetTargetAlpha(0.0f);
    const int frames = rate / 5;
    for (int i = 0; i < frames - 1; ++i) preview_->Ctrl();
    EXPECT_GT(preview_->GetAlpha(), 0.0f);
    preview_->Ctrl();
    EXPECT_NEAR(preview_->GetAlpha(), 0.0f, 1e-5f);
    preview_->Ctrl();
    EXPECT_NEAR(preview_->GetAlpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(IsKindOf<kxUiAnm>(preview_->GetPart(kxUiPlayerCustomizeWindow::kPanel))->GetAlpha(), 0.0f, 1e-5f);
  }
  zokxSystem::Get()->SetFrameRate(60);
}

// ---- player setting window

class PlayerSetting : public CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    window_.reset();
    save_.reset();
    CharaSelectFixture::TearDown();
  }
  // An obtained item of the character in card record `record`.
  void Obtain(int32_t kind, char variant, int32_t costumeClass, int32_t record) {
    cards_.Add("1qel", kind, 1, std::string(1, variant), record, costumeClass == 3);
    (*save_)->cards.records[record].state = kItemObtainedSeen | 0x8000u;
    cards_.Install();
  }
  kxUiPlayerSettingWindow& Open(int32_t gameMode, int32_t windowMode, int32_t side = 0, bool cpu = false) {
    duel_.GetDuelParam().SetMode(gameMode);
    duel_.GetDuelParam().GetPlayerParam(side)->SetCpuFlag(cpu ? 1 : 0);
    window_ = std::make_unique<kxUiPlayerSettingWindow>();
    window_->Open(windowMode);
    window_->SetSide(side);
    window_->SetCharacter(kQel);
    return *window_;
  }
  static std::vector<int32_t> Kinds(const kxUiPlayerSettingWindow& w) {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < w.GetRowCountShown(); ++i) kinds.push_back(w.GetRowKindAt(i));
    return kinds;
  }
  static std::vector<int32_t> Ids(const zokxVector<int32_t>& ids) {
    return std::vector<int32_t>(ids.begin(), ids.end());
  }

  testsupport::ScopedCustomCards cards_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::unique_ptr<kxUiPlayerSettingWindow> window_;
};

TEST_F(PlayerSetting, RowsByGameModeSideAndWindowMode) {
  struct Case {
    const char* name;
    int32_t gameMode, windowMode;
    bool cpu;
    std::vector<int32_t> kinds;
    int32_t handicap, easyBeat, computer;
  };
  const Case cases[] = {
      {"free battle, human", 1, 0, false, {0, 1, 2, 3, 4, 5, 7}, 3, 1, 2},
      {"arcade: no handicap", 4, 0, false, {0, 1, 2, 3, 4, 7}, 3, 1, 2},
      {"appearance only", 1, 1, false, {0, 1}, 3, 1, 2},
      {"appearance only, computer", 1, 1, true, {0, 1}, 3, 1, 2},
      {"computer side", 1, 0, true, {0, 1, 2, 3, 4, 5}, 3, 1, -1},
      {"team battle, computer", 13, 0, true, {0, 1, 2, 3, 4, 5}, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiPlayerSettingWindow& w = Open(c.gameMode, c.windowMode, 0, c.cpu);
    EXPECT_EQ(Kinds(w), c.kinds);
    EXPECT_EQ(w.GetHandicap(), c.handicap);
    EXPECT_FLOAT_EQ(kxUiPlayerSettingWindow::GetHandicapRate(w.GetHandicap()), 1.0f);
    EXPECT_EQ(w.GetEasyBeat(), c.easyBeat);
    EXPECT_EQ(w.GetComputerSetting(), c.computer);
    EXPECT_EQ(w.GetProvokePreset2(), 1);
    EXPECT_EQ(w.GetCostume(), 0);
    EXPECT_EQ(w.GetColour(), 0);
  }
}

TEST_F(PlayerSetting, AnOnlineRoomWithItsSettingsOffHidesEasyBeat) {
  struct Case {
    const char* name;
    int32_t gameMode, settingOff;
    bool easyBeatRow;
    int32_t easyBeat;
  } const cases[] = {
      {"player match, settings allowed", 6, 0, true, 1},
      {"player match, settings off", 6, 1, false, 0},
      {"ranked match, settings off", 7, 1, false, 0},
      {"offline: the room rule does not apply", 1, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.GetDuelParam().onlineConditions.settingOffChoice = c.settingOff;
    kxUiPlayerSettingWindow& w = Open(c.gameMode, 0);
    const std::vector<int32_t> kinds = Kinds(w);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 7) == 1, c.easyBeatRow);
    EXPECT_EQ(w.GetEasyBeat(), c.easyBeat);
  }
  duel_.GetDuelParam().onlineConditions.settingOffChoice = 0;
}

TEST_F(PlayerSetting, CostumeIdsTextsAndTheirLimits) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, int32_t>> costumes;  // variant, class
    std::vector<int32_t> ids;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {"none", {}, {0}, {"cmn_costume_01"}},
      {"A and C", {{'A', 0}, {'C', 0}}, {0, 1, 3}, {"cmn_costume_01", "cmn_costume_02", "cmn_costume_04"}},
      // Past the nine texts an item shows none.
      {"J", {{'J', 0}}, {0, 10}, {"cmn_costume_01", nullptr}},
      {"specials E and F", {{'E', 3}, {'F', 3}}, {0, 5, 6}, {"cmn_costume_01", "cmn_costume_08", "cmn_costume_09"}},
      {"a third special",
       {{'E', 3}, {'F', 3}, {'G', 3}},
       {0, 5, 6, 7},
       {"cmn_costume_01", "cmn_costume_08", "cmn_costume_09", nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cards_.Reset();
    int32_t record = 10;
    for (const auto& [variant, costumeClass] : c.costumes) Obtain(kCustomCardCostume, variant, costumeClass, record++);
    kxUiPlayerSettingWindow& w = Open(1, 0);
    EXPECT_EQ(Ids(w.GetCostumeIds()), c.ids);
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const char* text = w.GetCostumeTextAt(static_cast<int32_t>(i));
      if (c.texts[i] == nullptr) {
        EXPECT_EQ(text, nullptr) << i;
      } else {
        EXPECT_STREQ(text, c.texts[i]) << i;
      }
    }
    cards_.Remove();
  }
}

TEST_F(PlayerSetting, ARowOffersThirtyCostumesAtMost) {
  for (int32_t n = 0; n < 30; ++n) Obtain(kCustomCardCostume, static_cast<char>('A' + n), 0, 40 + n);
  kxUiPlayerSettingWindow& w = Open(1, 0);
  ASSERT_EQ(w.GetCostumeIds().size(), 31u);
  w.SetCostume(29);
  EXPECT_EQ(w.GetCostume(), 1) << "clamped to the colour table's last costume";
  EXPECT_EQ(w.ItemIndexOfValue(kxUiPlayerSettingWindow::kCostumeRow, 29), 29);
  EXPECT_EQ(w.ItemIndexOfValue(kxUiPlayerSettingWindow::kCostumeRow, 30), 0) << "the 31st is not offered";
  EXPECT_EQ(w.GetCostumeTextAt(30), nullptr);
}

TEST_F(PlayerSetting, SettersMoveTheCursorsAndTheCostumeResetsTheColour) {
  Obtain(kCustomCardCostume, 'A', 0, 20);
  Obtain(kCustomCardColour, 'A', 0, 21);
  kxUiPlayerSettingWindow& w = Open(1, 0);
  EXPECT_EQ(Ids(w.GetColourIds()), std::vector<int32_t>({0, 1, 2}));
  w.SetCostume(0);
  w.SetColour(2);
  EXPECT_EQ(w.GetColour(), 2);
  // Costume 0 has three colours: blue.
  ASSERT_EQ(w.IsThumbnailShown(), 1);
  EXPECT_FLOAT_EQ(w.GetThumbnailColour().z, 1.0f);
  EXPECT_FLOAT_EQ(w.GetThumbnailColour().x, 0.0f);
  w.SetCostume(1);
  EXPECT_EQ(w.GetCostume(), 1);
  EXPECT_EQ(w.GetColour(), 0) << "back on the first colour";
  w.SetColour(2);
  EXPECT_EQ(w.GetColour(), 0) << "costume 1 has one colour";
  w.SetHandicap(1);
  EXPECT_EQ(w.GetHandicap(), 1);
  w.SetHandicap(9);
  EXPECT_EQ(w.GetHandicap(), 0) << "a value no item carries selects the first";
  w.SetEasyBeat(0);
  EXPECT_EQ(w.GetEasyBeat(), 0);
  w.SetWinPreset(3);
  EXPECT_EQ(w.GetWinPreset(), 3);
  struct Rate {
    int32_t index;
    float rate;
  };
  for (const Rate& r : {Rate{-1, 1.0f}, Rate{7, 1.0f}, Rate{0, 0.25f}, Rate{1, 0.5f}, Rate{2, 0.75f}, Rate{3, 1.0f}})
    EXPECT_FLOAT_EQ(kxUiPlayerSettingWindow::GetHandicapRate(r.index), r.rate) << r.index;
}

TEST_F(PlayerSetting, MissingTablesOfferTheDefaults) {
  // Obtained items count only with the custom card table.
  Obtain(kCustomCardCostume, 'A', 0, 30);
  cards_.Remove();
  kxUiPlayerSettingWindow& w = Open(1, 0);
  EXPECT_EQ(Ids(w.GetCostumeIds()), std::vector<int32_t>({0}));
  EXPECT_EQ(Ids(w.GetColourIds()), std::vector<int32_t>({0, 1}));

  // A character without colour rows: one costume with no colours.
  window_ = std::make_unique<kxUiPlayerSettingWindow>();
  window_->Open(0);
  window_->SetSide(0);
  window_->SetCharacter(kAaa);
  EXPECT_EQ(window_->GetColour(), -1) << "a colour row without items";
  EXPECT_EQ(window_->GetCostume(), 0);
  EXPECT_FLOAT_EQ(window_->GetThumbnailColour().x, 1.0f) << "no thumbnail colour";

  // No colour table at all: no costume, so no colours either.
  kxPlayerColorParam::Destroy();
  window_ = std::make_unique<kxUiPlayerSettingWindow>();
  window_->Open(0);
  window_->SetSide(0);
  window_->SetCharacter(kQel);
  EXPECT_EQ(window_->GetColour(), -1);
  EXPECT_FLOAT_EQ(window_->GetThumbnailColour().x, 1.0f);

  // The frameless window without rows answers every default.
  kxUiPlayerSettingWindowNoFrame bare;
  EXPECT_EQ(bare.GetHandicap(), 3);
  EXPECT_EQ(bare.GetEasyBeat(), 1);
  EXPECT_EQ(bare.GetProvokePreset2(), 1);
  EXPECT_EQ(bare.GetComputerSetting(), 2);
  bare.Open(0);
  bare.SetCharacter(kQel);
  bare.SetCostume(1);
  EXPECT_EQ(bare.GetCostume(), 0);
  EXPECT_EQ(bare.GetHandicap(), 3);
}

TEST_F(PlayerSetting, ThePreviewFollowsTheCurrentRow) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  duel_.GetDuelParam().SetMode(1);
  kxUiPlayerSettingWindowWithCustomizeWindow w("kxUiPlayerSettingWindowWithCustomizeWindow::Ctrl", 28, 0u,
                                               "kxUiPlayerSettingWindowWithCustomizeWindow::Draw", 115, 0u);
  w.Open(0);
  w.SetSide(0);
  ASSERT_NE(w.GetPreview(), nullptr);
  EXPECT_EQ(w.GetPreview()->IsShown(), 0) << "hidden until the window opens";
  // Setting the character previews the current (first) row: the costume.
  w.SetCharacter(kQel);
  kxUiPlayerCustomizeWindow& preview = *w.GetPreview();
  ASSERT_EQ(preview.HasPicture(), 1);
  EXPECT_EQ(std::string(preview.GetPicture()->nodeName.c_str()), "medal_img_costume_1qel_normal");
  EXPECT_EQ(preview.GetBody()->visible, 1);
  // A taunt row: the three preset rows instead of the body and picture.
  w.PreviewRow(kxUiPlayerSettingWindow::kTauntRow1);
  EXPECT_EQ(preview.HasPicture(), 0);
  EXPECT_EQ(preview.GetBody()->visible, 0);
  EXPECT_EQ(preview.GetRowText(0)->shown, 1);
  EXPECT_EQ(preview.GetPart(kxUiPlayerCustomizeWindow::kRow1)->visible, 1);
  EXPECT_EQ(IsKindOf<kxUiAnm>(preview.GetPart(kxUiPlayerCustomizeWindow::kRow1))->GetTime(), 300);
  // Back to the colour row: body and picture again, in the chosen colour.
  w.SetColour(1);
  w.PreviewRow(kxUiPlayerSettingWindow::kColourRow);
  EXPECT_EQ(preview.GetBody()->visible, 1);
  EXPECT_EQ(preview.GetRowText(0)->shown, 0);
  ASSERT_EQ(preview.HasPicture(), 1);
  EXPECT_EQ(std::string(preview.GetPicture()->nodeName.c_str()), "medal_img_costume_1qel_normal_2p");
  // Handicap and easy beat hide the panel.
  w.PreviewRow(kxUiPlayerSettingWindow::kHandicapRow);
  EXPECT_EQ(preview.IsShown(), 0);
  // The panel stands below the window, in front of the window's dimming
  // backdrop (one unit behind the window), which would shade it.
  w.SetPosition(640.0f, 200.0f, 10.0f);
  const kxUiAnm* panel = IsKindOf<kxUiAnm>(preview.GetPart(kxUiPlayerCustomizeWindow::kPanel));
  ASSERT_NE(panel, nullptr);
  const zokxVector3 at = panel->GetMatrix().GetTranslation();
  EXPECT_FLOAT_EQ(at.x, 640.0f);
  EXPECT_GT(at.y, 200.0f + 120.0f - 0.01f);
  EXPECT_FLOAT_EQ(at.z, 5.0f);
  EXPECT_LT(at.z, 10.0f + 1.0f) << "the panel behind the window's backdrop";
}

// ---- fighter panel

class FighterPanel : public CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    for (const std::string& path : paths_) files_.AddFile(path.c_str());
    ASSERT_EQ(files_.IsLoaded(), 1);
    parent_ = defaultList_.CreateAnm(testsupport::kCselFile, "dmy_csel_face_icon", 5);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    panel_.reset();
    files_.ReleaseAll();
    CharaSelectFixture::TearDown();
  }
  kxUiBattleSelectCharObject& Make(int32_t side, int32_t gameMode = 1) {
    duel_.GetDuelParam().SetMode(gameMode);
    panel_ = std::make_unique<kxUiBattleSelectCharObject>();
    panel_->SetLoadList(&files_);
    panel_->SetSlot(side, 0, 0);
    panel_->Setup(parent_);
    return *panel_;
  }
  static int32_t TimeOf(kxUiObject* e) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(e);
    return anm != nullptr ? anm->GetTime() : -1;
  }

  kxFileLoadListForUi files_;
  kxUiAnm* parent_ = nullptr;
  std::unique_ptr<kxUiBattleSelectCharObject> panel_;
};

TEST_F(FighterPanel, SideColourFramesAndStockIcons) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    kxUiBattleSelectCharObject& p = Make(side);
    p.SetFighter("1qel", "1qel", 0, 0, 1);
    p.SetSupport("1qel", "1qel", 0, 0, 1);
    EXPECT_EQ(p.GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotPlayingIn);
    EXPECT_EQ(p.GetSupportSlot().state, kxUiBattleSelectCharObject::kSlotPlayingIn);
    for (int32_t part : {2, 3, 7, 8}) {
      ASSERT_NE(p.GetPart(part), nullptr) << part;
      EXPECT_EQ(p.GetPart(part)->visible, 1) << part;
      EXPECT_EQ(TimeOf(p.GetPart(part)), side * 100) << part;
    }
    EXPECT_EQ(TimeOf(p.GetSupportSlot().picture), side * 100);
    EXPECT_EQ(TimeOf(p.GetSupportSlot().name), side * 100);
    EXPECT_EQ(TimeOf(p.GetFighterSlot().name), side == 0 ? 100 : 0) << "the name takes the other frame";
    ASSERT_NE(p.GetFighterSlot().second, nullptr) << "the shadow";
    // Two bombs and one reversal, from right to left on side 1.
    EXPECT_EQ(p.GetBomCount(), 2);
    EXPECT_EQ(p.GetRevCount(), 1);
    const float step = side == 0 ? 14.0f : -14.0f;
    kxUiAnm* shown[3] = {p.GetBomIcon(0), p.GetBomIcon(1), p.GetRevIcon(0)};
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_NE(shown[i], nullptr) << i;
      EXPECT_EQ(shown[i]->visible, 1) << i;
      EXPECT_FLOAT_EQ(shown[i]->GetOffset().x, step * static_cast<float>(i)) << i;
      EXPECT_EQ(shown[i]->GetTime(), side * 100) << i;
    }
    EXPECT_EQ(p.GetBomIcon(2)->visible, 0);
    EXPECT_EQ(p.GetRevIcon(1)->visible, 0);
    EXPECT_EQ(p.GetPart(9)->visible, 1) << "the type window";
    // Once the play-ins end both slots are shown.
    for (int i = 0; i < 5; ++i) p.Ctrl();
    EXPECT_EQ(p.GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotShown);
    EXPECT_EQ(p.GetSupportSlot().state, kxUiBattleSelectCharObject::kSlotShown);
  }
}

TEST_F(FighterPanel, StyleTextBySideAndStyleNumber) {
  struct Case {
    int32_t style;
    int32_t part;  // 4 or 5 shown
    int32_t time;
  };
  for (const Case& c : {Case{0, 4, 0}, Case{8, 4, 800}, Case{9, 5, 0}, Case{12, 5, 300}}) {
    SCOPED_TRACE(c.style);
    std::memcpy(reinterpret_cast<uint8_t*>(roster_.Row(kQel)) + kxUiBattleSelectCharObject::kStyleNumberOffset,
                &c.style, 4);
    kxUiBattleSelectCharObject& p = Make(0);
    p.SetFighter("1qel", "1qel", 0, 0, 1);
    const int32_t other = c.part == 4 ? 5 : 4;
    ASSERT_NE(p.GetPart(c.part), nullptr);
    EXPECT_EQ(p.GetPart(c.part)->visible, 1);
    EXPECT_EQ(TimeOf(p.GetPart(c.part)), c.time);
    EXPECT_EQ(p.GetPart(other)->visible, 0);
  }
}

TEST_F(FighterPanel, TheVampireIconShowsOnMainModeFighters) {
  kxUiBattleSelectCharObject& p = Make(0);
  p.SetFighter("1aaa", "1aaa", 0, 0, 1);
  ASSERT_NE(p.GetPart(11), nullptr);
  EXPECT_EQ(p.GetPart(11)->visible, 1);
  EXPECT_EQ(TimeOf(p.GetPart(11)), 100) << "unlocked";
  p.SetFighter("1qel", "1qel", 0, 0, 1);
  EXPECT_EQ(p.GetPart(11)->visible, 0);
  p.SetFighter("99ran01", "99ran01", 0, 1, 1);
  EXPECT_EQ(p.GetPart(11)->visible, 0);
  EXPECT_EQ(p.GetPart(4)->visible, 1);
  EXPECT_EQ(TimeOf(p.GetPart(4)), 0);
}

TEST_F(FighterPanel, TeamBattleHasNoShadowTheNameOnPartOneAndNoTypeWindow) {
  kxUiBattleSelectCharObject& p = Make(0, 13);
  EXPECT_EQ(p.IsTeamBattle(), 1);
  p.SetFighter("1qel", "1qel", 0, 0, 1);
  p.SetSupport("1qel", "1qel", 0, 0, 1);
  EXPECT_EQ(p.GetFighterSlot().second, nullptr);
  EXPECT_EQ(p.GetPart(3), nullptr);
  const kxUiAnm* name = IsKindOf<kxUiAnm>(p.GetFighterSlot().name);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->attachment, nullptr);
  EXPECT_EQ(name->attachment->parent, p.GetPart(1));
  ASSERT_NE(p.GetPart(9), nullptr);
  EXPECT_EQ(p.GetPart(9)->visible, 0);
  for (int32_t i = 0; i < kxUiBattleSelectCharObject::kBomIcons; ++i) {
    ASSERT_NE(p.GetBomIcon(i), nullptr);
    EXPECT_EQ(p.GetBomIcon(i)->visible, 0) << i;
  }
}

TEST_F(FighterPanel, TheSameFighterTwiceRebuildsOnlyWhenRandomOrForced) {
  kxUiBattleSelectCharObject& p = Make(0);
  p.SetFighter("1qel", "1qel", 0, 0, 1);
  kxUiObject* first = p.GetFighterSlot().picture;
  ASSERT_NE(first, nullptr);
  p.SetFighter("1qel", "1qel", 0, 0, 1);
  EXPECT_EQ(p.GetFighterSlot().picture, first);
  p.ForceFighterReload();
  p.SetFighter("1qel", "1qel", 0, 0, 1);
  EXPECT_NE(p.GetFighterSlot().picture, first);
  // The random face starts at frame 7 and rebuilds every time.
  p.SetFighter("99ran01", "99ran01", 0, 1, 0);
  kxUiObject* random = p.GetFighterSlot().picture;
  EXPECT_EQ(TimeOf(p.GetPart(0)), 700);
  p.SetFighter("99ran01", "99ran01", 0, 1, 0);
  EXPECT_NE(p.GetFighterSlot().picture, random);
  // Files the list does not hold keep the slot waiting.
  p.SetFighter("1zzz", "1zzz", 0, 0, 0);
  EXPECT_EQ(p.GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotWaiting);
  p.SetNoSupport();
  ASSERT_NE(p.GetSupportSlot().picture, nullptr);
  EXPECT_EQ(std::string(p.GetSupportSlot().picture->nodeName.c_str()), "csel_support_99blank01");
}

}  // namespace
