// The main mode's reward displays over the generated common files: the gold
// popup (its count-up by frame rate, confirm and a held pointer, the clamp,
// the rank window, the line texts and the six-line limit), the owned-gold
// window's clamps, and the mission reward window with scene 48 over the
// scene manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battlehudsidebuilder.h"
#include "kxscenemanager.h"
#include "mainmoderewardbuilder.h"
#include "messagefilebuilder.h"
#include "mode/mainmode/kxuimainmodepointreward.h"
#include "charaselectbuilder.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/mainmode/kxuimainmoderewardsortwindow.h"
#include "mode/mainmode/kxuimissionreward.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "mode/mainmode/kxuixowindow.h"
#include "partpictures.h"
#include "rewardwindowbuilder.h"
#include "saverecord.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

constexpr int32_t kMaxGold = 99999999;

class MainModeReward : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::UiFileBuilder text(kxUiMainModePointReward::kTextFile);
    testsupport::AddRewardWindowTexts(text);
    testsupport::AddMainModeRewardTexts(text);
    ASSERT_TRUE(sys_.Write(kxUiMainModePointReward::kTextFile, text.Write()));
    resources_.RequestLoad(kxUiMainModePointReward::kTextFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxUiMainModePointReward::kTextFile), 2u);
    std::vector<testsupport::MessageRecordSpec> records;
    auto add = [&records](const char* id, const char* text) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    };
    for (const testsupport::RewardWindowText& t : testsupport::RewardWindowTexts()) add(t.id, t.id);
    for (const testsupport::MainModeRewardText& t : testsupport::MainModeRewardTexts()) add(t.id, t.english);
    add("unit_num_gold", "<string /> G");
    payload2_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageMainMode"), "messageMainMode", -1, payload2_.data(),
                              static_cast<uint32_t>(payload2_.size()));
    savedSource_ = kxUiPointReward::GetBattleSource();
  }
  void TearDown() override {
    kxUiPointReward::SetBattleSource(savedSource_);
    UiWindowFixture::TearDown();
  }
  static std::string Text(const kxUiFontApp* text) { return text != nullptr ? text->GetText().c_str() : "<none>"; }
  static void UseRank(int32_t rank) {
    static int32_t current = 0;
    current = rank;
    kxUiPointReward::BattleSource source;
    source.overallGrade = [] { return current; };
    kxUiPointReward::SetBattleSource(source);
  }
  // Steps until the popup reaches the state (at most `limit` frames);
  // returns the frames taken.
  template <class W>
  int StepUntil(W& w, int32_t state, int limit = 2000) {
    int frames = 0;
    for (; w.GetPhase() != state && frames < limit; ++frames) w.Ctrl();
    return frames;
  }

  std::vector<uint8_t> payload2_;
  kxUiPointReward::BattleSource savedSource_;
};

MainModeGoldEntry Entry(int32_t kind, int32_t before, int32_t amount) { return {kind, before, amount, kMaxGold, 0, 0}; }

// ---- gold popup

TEST_F(MainModeReward, PopupCountsUpByTheFrameRate) {
  struct Case {
    const char* name;
    int32_t fps;
    std::vector<MainModeGoldEntry> entries;
    int32_t step, countFrames, target;
  };
  const Case cases[] = {
      {"300 at 60 fps", 60, {Entry(0, 1000, 300)}, 1, 300, 1300},
      {"300 at 30 fps", 30, {Entry(0, 1000, 300)}, 3, 100, 1300},
      {"under 180 at 60 fps", 60, {Entry(0, 10, 100), Entry(1, 0, 50)}, 1, 150, 160},
      {"clamped after the line", 60, {Entry(0, 99999990, 20)}, 1, 9, kMaxGold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(static_cast<uint8_t>(c.fps));
    kxUiMainModePointReward w;
    w.Start();
    w.CreateKeyHelp();
    w.SetEntries(c.entries);
    EXPECT_EQ(w.step, c.step);
    EXPECT_EQ(w.target, c.target);
    EXPECT_FLOAT_EQ(w.depth, -100.0f);
    ASSERT_NE(w.GetKeyHelp(), nullptr);
    StepUntil(w, kxUiMainModePointReward::kCounting);
    sound_.played.clear();
    int frames = 0;
    for (; w.GetPhase() == kxUiMainModePointReward::kCounting && frames < 1000; ++frames) w.Ctrl();
    EXPECT_EQ(frames, c.countFrames);
    EXPECT_EQ(w.displayed, c.target);
    EXPECT_EQ(w.remaining, 0);
    EXPECT_EQ(Text(w.GetOwned()), std::to_string(c.target));
    ASSERT_FALSE(sound_.played.empty());
    EXPECT_EQ(sound_.played.back(), kxUiMainModePointReward::kCountEndSound);
    EXPECT_EQ(w.GetPhase(), kxUiMainModePointReward::kWaitConfirm);
  }
}

TEST_F(MainModeReward, PopupConfirmJumpsToTheTargetAndClosesToTheEnd) {
  kxUiMainModePointReward w;
  w.Start();
  w.CreateKeyHelp();
  w.SetEntries({Entry(0, 100, 300)});
  // The start sound before the first step, then the opening.
  EXPECT_EQ(sound_.played, std::vector<int32_t>({94}));
  StepUntil(w, kxUiMainModePointReward::kCounting);
  EXPECT_FLOAT_EQ(w.GetShade()->colour.a, 0.7f);
  // The state's first update runs with its entry.
  EXPECT_EQ(w.displayed, 101);
  for (int i = 0; i < 9; ++i) w.Ctrl();
  EXPECT_EQ(w.displayed, 110);
  sound_.played.clear();
  Press(kDecide);
  w.Ctrl();
  EXPECT_EQ(w.displayed, 400);
  EXPECT_EQ(Text(w.GetOwned()), "400");
  EXPECT_EQ(Text(w.GetGained()), "0");
  EXPECT_EQ(sound_.played, std::vector<int32_t>({6}));
  Press(0);
  w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiMainModePointReward::kWaitConfirm);
  Press(kDecide);
  w.Ctrl();
  Press(0);
  EXPECT_EQ(StepUntil(w, kxUiMainModePointReward::kFinished, 200) < 200, true);
  EXPECT_TRUE(w.IsFinished());
  EXPECT_FLOAT_EQ(w.GetShade()->colour.a, 0.0f);
  EXPECT_EQ(w.GetSparkle()->visible, 0);
}

TEST_F(MainModeReward, PopupHeldPointerEndsTheCountAndClosesAtOnce) {
  kxUiMainModePointReward w;
  w.Start();
  w.SetEntries({Entry(0, 0, 5000)});
  // The lines and the opening ignore the pointer.
  PointerFrame(640, 360, kxScreenInputManager::kLeftButton);
  std::vector<int32_t> states;
  for (int frame = 0; frame < 200 && !w.IsFinished(); ++frame) {
    PointerFrame(640, 360, kxScreenInputManager::kLeftButton);
    w.Ctrl();
    states.push_back(w.GetPhase());
  }
  auto count = [&](int32_t s) { return std::count(states.begin(), states.end(), s); };
  EXPECT_EQ(count(kxUiMainModePointReward::kCounting), 1);
  EXPECT_EQ(count(kxUiMainModePointReward::kWaitConfirm), 1);
  EXPECT_EQ(w.displayed, 5000);
  EXPECT_TRUE(w.IsFinished());
  PointerFrame(640, 360, 0);
}

TEST_F(MainModeReward, PopupRankChoosesWindowSparkleAndLetter) {
  struct Case {
    int32_t rank;
    const char* node;
    int32_t sparkleVisible;
  };
  for (const Case& c : {Case{0, "cmn_reward_gold_window_lank_s", 1}, Case{1, "cmn_reward_gold_window_lank_a", 1},
                        Case{3, "cmn_reward_gold_window_lank_b", 0}}) {
    SCOPED_TRACE(c.rank);
    UseRank(c.rank);
    kxUiMainModePointReward w;
    w.Start();
    ASSERT_NE(w.GetRankWindow(), nullptr);
    EXPECT_EQ(std::string(w.GetRankWindow()->nodeName.c_str()), c.node);
    EXPECT_NE(w.GetRankWindow()->GetEndTime(), 0);  // found in the file
    ASSERT_NE(w.GetSparkle(), nullptr);
    EXPECT_EQ(w.GetSparkle()->visible, c.sparkleVisible);
    ASSERT_NE(w.GetRankLetter(), nullptr);
    EXPECT_EQ(w.GetRankLetter()->GetTime(), c.rank * 100);
  }
}

class MainModeRewardPictures : public MainModeReward {
  testsupport::ScopedPartPictures pictures_;
};

// Each rank's window and the sparkle over it are pictures, not squares of
// one colour.
TEST_F(MainModeRewardPictures, TheRankWindowsAndTheSparkleArePictures) {
  for (int32_t rank : {0, 1, 3}) {
    SCOPED_TRACE(rank);
    UseRank(rank);
    kxUiMainModePointReward w;
    w.Start();
    ASSERT_NE(w.GetRankWindow(), nullptr);
    EXPECT_EQ(testsupport::PartTextureKinds(w.GetRankWindow()), std::vector<int>{0}) << "the rank window";
    ASSERT_NE(w.GetSparkle(), nullptr);
    EXPECT_EQ(testsupport::PartTextureKinds(w.GetSparkle()), std::vector<int>{0}) << "the sparkle";
  }
}

TEST_F(MainModeReward, PopupLinesTextsAndTheSixLineLimit) {
  kxUiMainModePointReward w;
  w.Start();
  std::vector<MainModeGoldEntry> list = {Entry(0, 0, 10), Entry(1, 0, 20), Entry(3, 0, 30), Entry(9, 0, 1000),
                                         Entry(2, 0, 40), Entry(4, 0, 50), Entry(5, 0, 60), Entry(2, 0, 70)};
  w.SetEntries(list);
  ASSERT_EQ(w.GetEntries().size(), 6u);  // the unknown kind dropped, then cut to six
  EXPECT_EQ(w.target, 10 + 20 + 30 + 40 + 50 + 60);
  const char* texts[] = {"Battle reward",       "Clear bonus",         "Sub-mission 2 bonus",
                         "Sub-mission 1 bonus", "Sub-mission 3 bonus", "Sub-mission 4 bonus"};
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The battle line's text shows its id in this fixture.
    EXPECT_EQ(Text(w.GetLineText(i)), i == 0 ? std::string("reward_gold_battle") : std::string(texts[i]));
    EXPECT_EQ(Text(w.GetLineNumber(i)), std::to_string(w.GetEntries()[i].amount));
    EXPECT_EQ(w.GetLine(i)->visible, 0);
  }
  // Every line shows one after the other; each further one with sound 95.
  sound_.played.clear();
  StepUntil(w, kxUiMainModePointReward::kCounting);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(w.GetLine(i)->visible, 1) << i;
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 95), 5);
}

TEST_F(MainModeReward, PopupMissingLineClumpCountsAsEnded) {
  kxUiMainModePointReward w;
  w.Start();
  w.SetEntries({Entry(0, 0, 10), Entry(1, 0, 10), Entry(2, 0, 10)});
  for (kxUiAnm*& line : w.lines) line = nullptr;
  w.window = nullptr;
  // No window and no lines: opening, then each line, take one frame each.
  EXPECT_EQ(StepUntil(w, kxUiMainModePointReward::kCounting, 20), 5);
}

// ---- reward notice

class RewardNotice : public MainModeReward {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainModeReward::SetUp());
    w_ = std::make_unique<kxUiRewardNoticeWindow>();
    w_->CreateDefault();
  }
  void TearDown() override {
    w_.reset();
    system_->SelectLanguage(0);
    MainModeReward::TearDown();
  }
  // Steps the window until its transition is in the phase.
  bool RunTo(int32_t phase) {
    for (int frame = 0; frame < 200; ++frame) {
      if (w_->GetPhase() == phase) return true;
      Press(0);
      w_->Ctrl();
    }
    return w_->GetPhase() == phase;
  }
  std::unique_ptr<kxUiRewardNoticeWindow> w_;
};

TEST_F(RewardNotice, IconKindsPickTheFrameOrHideTheIcon) {
  struct Case {
    int32_t kind;
    int32_t shown;
    int32_t time;
  };
  const Case cases[] = {{0, 1, 0}, {3, 1, 300}, {7, 1, 700}, {8, 1, 400}, {-1, 0, -1}, {100, 0, -1}};
  ASSERT_NE(w_->GetIcon(), nullptr);
  ASSERT_NE(w_->GetEffect(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    w_->SetIcon(c.kind);
    EXPECT_EQ(w_->GetIcon()->visible, c.shown);
    EXPECT_EQ(w_->GetEffect()->visible, c.shown);
    if (c.time >= 0) {
      EXPECT_EQ(w_->GetIcon()->GetTime(), c.time);
    }
  }
}

TEST_F(RewardNotice, ARewardTextShowsWithItsIconOnlyAndConfirmCloses) {
  for (int32_t kind : {2, -1}) {
    SCOPED_TRACE(kind);
    w_->SetMessageText("You got something", 1);
    w_->SetIcon(kind);
    w_->SetRewardText("Blue scarf");
    w_->OpenNotice();
    ASSERT_TRUE(RunTo(kxUiTransition::kOpened));
    EXPECT_EQ(w_->GetRewardText()->visible, kind >= 0 ? 1 : 0);
    EXPECT_FLOAT_EQ(w_->GetRequestedSize().y, kind >= 0 ? 387.0f : w_->GetRequestedSize().y);
    ASSERT_NE(w_->GetKeyHelp(), nullptr);
    EXPECT_EQ(w_->GetKeyHelp()->IsEmpty(), 0);  // "MSG_OK"
    sound_.played.clear();
    Press(kDecide);
    w_->Ctrl();
    EXPECT_EQ(sound_.played.front(), kxUiRewardNoticeWindow::kDecideSound);
    ASSERT_TRUE(RunTo(kxUiTransition::kClosed));
    EXPECT_EQ(w_->GetRewardText()->visible, 0);
  }
}

TEST_F(RewardNotice, ALongRewardTextWrapsExceptInJapanese) {
  const float margins = 2.0f * kxUiWindowApp::GetMargins().x;
  struct Case {
    int32_t language;
    bool wraps;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.language);
    system_->SelectLanguage(c.language);
    kxUiRewardNoticeWindow w;
    w.CreateDefault();
    // At least 1,100 wide in the language's own metrics.
    std::string text;
    while (w.GetRewardText()->MeasureTextWidth(text.c_str()) < 1100.0f) text += "WM ";
    const float width = w.GetRewardText()->MeasureTextWidth(text.c_str());
    w.SetMessageText("New item", 1);
    w.SetIcon(1);
    w.SetRewardText(text.c_str());
    if (c.wraps) {
      EXPECT_EQ(w.GetRewardText()->GetFitMode(), 2);
      EXPECT_FLOAT_EQ(w.GetRewardText()->GetFitWidth(), 1024.0f);
      EXPECT_LE(w.GetRequestedSize().x, 1024.0f + margins);
      EXPECT_GT(w.GetRequestedSize().x, 512.0f + margins);
    } else {
      EXPECT_EQ(w.GetRewardText()->GetFitMode(), 0);
      EXPECT_FLOAT_EQ(w.GetRequestedSize().x, width + margins);
    }
  }
}

TEST_F(RewardNotice, ACutInShowsOnceLoadedAndAMissingOneStillCloses) {
  const testsupport::GameDataFile cutin = testsupport::BuildBattleHudCutinFile("c01");
  ASSERT_TRUE(sys_.Write(cutin.path, cutin.bytes));
  struct Case {
    const char* code;
    int32_t shown;
  };
  for (const Case& c : {Case{"c01", 1}, Case{"nope", 0}}) {
    SCOPED_TRACE(c.code);
    w_->SetMessageText("A new fighter", 1);
    w_->SetIcon(kxUiRewardNoticeWindow::kCharacterPicture);
    w_->SetRewardText("");
    w_->SetCutIn(c.code);
    EXPECT_FLOAT_EQ(w_->GetRequestedSize().y, 300.0f);
    EXPECT_GE(w_->GetRequestedSize().x, 512.0f);
    w_->OpenNotice();
    ASSERT_TRUE(RunTo(kxUiTransition::kOpened));
    for (int frame = 0; frame < 20 && !w_->GetPendingCutIn().empty(); ++frame) {
      testsupport::TgbinLoadSystem::WaitDone(("data/ui/duel/cutin/cutin_" + std::string(c.code) + ".tgbin").c_str());
      w_->Ctrl();
    }
    EXPECT_EQ(w_->GetIcon()->visible, c.shown);
    if (c.shown != 0) {
      EXPECT_EQ(std::string(w_->GetIcon()->nodeName.c_str()), "cutin_c01");
    }
    Press(kDecide);
    w_->Ctrl();
    ASSERT_TRUE(RunTo(kxUiTransition::kClosed));
    EXPECT_EQ(w_->GetIcon()->visible, 0);
  }
}

// ---- sort window and thumbnail

TEST_F(MainModeReward, SortWindowMarksTheChosenOrder) {
  struct Case {
    const char* name;
    int32_t fourChoices;
    int32_t downs;  // cursor moves before the decide
    int32_t order, goldRowFlag;
    int32_t decided;
    std::vector<int32_t> checkTimes;
  };
  const Case cases[] = {
      {"list order in the three-choice form", 0, 2, 3, 0, 2, {0, 0, 100}},
      {"not acquired first", 0, 1, 1, 0, 1, {0, 100, 0}},
      {"the gold row toggles and decides no order", 1, 2, 0, 1, -2, {100, 0, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiMainModeRewardSortWindow w;
    w.CreateSortParts(c.fourChoices);
    w.SetState(0, 0);
    ASSERT_EQ(w.GetChoiceCount(), c.fourChoices != 0 ? 4 : 3);
    EXPECT_EQ(w.GetTitle(), zokxString("Sort"));
    w.kxUiTransition::Open();
    for (int frame = 0; frame < 60 && w.GetCurrentPhase() != kxUiTransition::kOpened; ++frame) {
      Press(0);
      w.Ctrl();
    }
    ASSERT_EQ(w.GetCurrentPhase(), kxUiTransition::kOpened);
    for (int32_t row = 0; row < w.GetChoiceCount(); ++row) EXPECT_EQ(w.GetCheck(row)->visible, 1) << row;
    for (int32_t i = 0; i < c.downs; ++i) {
      Press(kDown);
      w.Ctrl();
      Press(0);
      w.Ctrl();
    }
    Press(kDecide);
    w.Ctrl();
    for (int frame = 0; frame < 60 && w.GetPhase() != kxUiTransition::kClosed; ++frame) {
      Press(0);
      w.Ctrl();
    }
    ASSERT_EQ(w.GetPhase(), kxUiTransition::kClosed);
    EXPECT_EQ(w.order, c.order);
    EXPECT_EQ(w.goldRowFlag, c.goldRowFlag);
    EXPECT_EQ(w.GetList()->decided, c.decided);
    for (size_t row = 0; row < c.checkTimes.size(); ++row) {
      EXPECT_EQ(w.GetCheck(static_cast<int32_t>(row))->GetTime(), c.checkTimes[row]) << row;
      EXPECT_EQ(w.GetCheck(static_cast<int32_t>(row))->visible, 0) << row;
    }
  }
}

// One fighter "c07" with id 7.
class ThumbnailRoster : public kxPlayerParam {
 public:
  const char* GetCodeById(int32_t id) const override { return id == 7 ? "c07" : nullptr; }
  int32_t GetIdByCode(const char* code) const override {
    return code != nullptr && std::string(code) == "c07" ? 7 : -1;
  }
};

class RewardThumbnail : public MainModeReward {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainModeReward::SetUp());
    savedRoster_ = kxGame::Get().owned.playerParam;
    kxGame::Get().owned.playerParam = &roster_;
    cards_ = kxCustomCardParam::Create();
    testsupport::CustomCardParamBuilder b;
    auto row = [](const char* name, int32_t kind, const char* variation) {
      testsupport::CustomCardRow r;
      r.name = name;
      r.kind = kind;
      r.variation = variation;
      r.info.code = "c07";
      return r;
    };
    b.Add(row("costume_c", 1, "C")).Add(row("costume_h", 1, "H")).Add(row("colour_x", 6, ""));
    payload_ = b.Build();
    cards_->LoadPayload(payload_.data(), payload_.size());
  }
  void TearDown() override {
    kxCustomCardParam::Destroy();
    kxGame::Get().owned.playerParam = savedRoster_;
    MainModeReward::TearDown();
  }
  ThumbnailRoster roster_;
  kxPlayerParam* savedRoster_ = nullptr;
  kxCustomCardParam* cards_ = nullptr;
  std::vector<uint8_t> payload_;
};

TEST_F(RewardThumbnail, PiecesChooseTheirCostumePicture) {
  struct Case {
    int32_t kind;
    const char* item;
    bool chosen;
    const char* node;
  };
  const Case cases[] = {{3, "costume_c", true, "medal_img_costume_c07_c"},
                        {3, "costume_h", true, "medal_img_costume_c07"},
                        {6, "colour_x", true, "medal_img_costume_c07_normal_3p"},
                        {3, "no_such_piece", false, ""},
                        {2, "costume_c", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::string file, node;
    EXPECT_EQ(kxUiMainModeThumbnail::ChoosePicture(c.kind, c.item, &file, &node), c.chosen);
    if (!c.chosen) continue;
    EXPECT_EQ(file, "data/ui/customize/img_costume/medal_img_costume_c07.tgbin");
    EXPECT_EQ(node, c.node);
  }
}

TEST_F(RewardThumbnail, APictureShowsOnceLoadedAndAMissingFileLeavesItEmpty) {
  kxUiMainModeThumbnail w;
  // The file is not there yet: the window stays empty.
  w.SetThumbnail(6, "colour_x", nullptr, "");
  for (int frame = 0; frame < 5; ++frame) w.Ctrl();
  EXPECT_EQ(w.GetPicture(), nullptr);
  EXPECT_TRUE(w.IsPending());

  for (const testsupport::GameDataFile& f : testsupport::BuildCharaSelectSettingFiles({"c07"}))
    if (f.path.find("medal_img_costume_c07") != std::string::npos) {
      ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    }
  w.SetThumbnail(3, "costume_h", nullptr, "");  // no suffix: "medal_img_costume_c07" is not in the file
  w.SetThumbnail(6, "colour_x", nullptr, "");
  for (int frame = 0; frame < 20 && w.IsPending(); ++frame) {
    testsupport::TgbinLoadSystem::WaitDone(w.GetFile().c_str());
    w.Ctrl();
  }
  ASSERT_NE(w.GetPicture(), nullptr);
  EXPECT_EQ(w.GetPicture()->anchor, 4);
  EXPECT_FLOAT_EQ(w.GetPicture()->position.x, 640.0f);
  EXPECT_FLOAT_EQ(w.GetPicture()->position.z, -250.0f);
  w.ReleaseAll();
  EXPECT_EQ(w.GetPicture(), nullptr);
}

// ---- gold window

TEST_F(MainModeReward, GoldWindowKeepsTheGoldInRange) {
  struct Case {
    const char* name;
    int32_t gold, delta, expected;
  };
  const Case cases[] = {{"a loss below zero", 100, -150, 0},
                        {"a gain past the maximum", 99999950, 100, kMaxGold},
                        {"a huge gain", 5, 2000000000, kMaxGold},
                        {"a plain gain", 100, 23, 123}};
  ScopedSaveRecord save;
  kxUiXoWindow w(5);
  ASSERT_EQ(w.Load(kxUiXoWindow::kFile, kxUiXoWindow::kNode), 1);
  w.CreateText();
  ASSERT_NE(w.GetNumber(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.SetGold(c.gold);
    w.AddGold(c.delta);
    EXPECT_EQ(kxUiXoWindow::GetGold(), c.expected);
    EXPECT_EQ(save->collection.gold, static_cast<uint32_t>(c.expected));
    EXPECT_EQ(Text(w.GetNumber()), std::to_string(c.expected) + " G");
  }
  w.SetGold(kMaxGold + 5);
  EXPECT_EQ(kxUiXoWindow::GetGold(), kMaxGold);
}

TEST_F(MainModeReward, GoldWindowWithoutSaveDataChangesNothing) {
  ASSERT_EQ(GetSaveData(), nullptr);
  kxUiXoWindow w(5);
  w.Load(kxUiXoWindow::kFile, kxUiXoWindow::kNode);
  w.CreateText();
  w.AddGold(5);
  w.Refresh();
  EXPECT_EQ(kxUiXoWindow::GetGold(), 0);
  EXPECT_EQ(Text(w.GetNumber()), "0 G");
}

// ---- mission reward

kxMissionRewardRows Rows(int32_t current, std::vector<kxMissionRewardRow> rows, int32_t max = kMaxGold) {
  kxMissionRewardRows data;
  for (size_t i = 0; i < rows.size() && i < 4; ++i) data.rows[i] = rows[i];
  data.currentGold = current;
  data.min = 0;
  data.max = max;
  return data;
}

TEST_F(MainModeReward, MissionRewardCountsTheAchievedGoldRows) {
  struct Case {
    const char* name;
    kxMissionRewardRows data;
    int32_t target, step, countFrames, endSound;
  };
  const Case cases[] = {
      {"no rows", Rows(500, {}), 500, 0, 1, 22},
      {"an achieved item and a missed gold row", Rows(500, {{"Win", 1, "Hat", 900}, {"Lose", 0, nullptr, 300}}), 500, 0,
       1, 22},
      {"up to the maximum", Rows(99999990, {{"Win", 1, nullptr, 50}}), kMaxGold, 1, 9, 6},
      {"a negative sum counts down", Rows(500, {{"Pay", 1, nullptr, -30}}), 470, -1, 30, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiMissionReward w;
    w.Open();
    w.SetRows(c.data);
    EXPECT_EQ(w.target, c.target);
    EXPECT_EQ(w.step, c.step);
    EXPECT_EQ(Text(w.GetTotal()), std::to_string(c.data.currentGold));
    EXPECT_EQ(Text(w.GetTitle()), "Mission rewards");
    EXPECT_EQ(Text(w.GetOwnedLabel()), "possession_gold");
    sound_.played.clear();
    int frames = 0;
    for (int frame = 0; w.GetPhase() != kxUiMissionReward::kWaitConfirm && frame < 300; ++frame) {
      w.Ctrl();
      if (w.GetPhase() == kxUiMissionReward::kCounting) ++frames;
    }
    EXPECT_FLOAT_EQ(w.alpha, 1.0f);
    EXPECT_EQ(frames, c.countFrames);
    EXPECT_EQ(sound_.played.front(), kxUiMissionReward::kOpenSound);
    EXPECT_EQ(w.displayed, c.target);
    EXPECT_EQ(Text(w.GetTotal()), std::to_string(c.target));
    ASSERT_FALSE(sound_.played.empty());
    EXPECT_EQ(sound_.played.back(), c.endSound);
  }
}

TEST_F(MainModeReward, MissionRewardRowsShowTheirChecksLabelsAndValues) {
  kxUiMissionReward w;
  w.SetData(Rows(0, {{"Win with a throw", 1, nullptr, 200}, {"Win in 30 s", 0, "Red scarf", 0}}));
  ASSERT_NE(w.GetCheck(0), nullptr);
  ASSERT_NE(w.GetCheck(1), nullptr);
  EXPECT_EQ(w.GetCheck(2), nullptr);  // no text, no row
  EXPECT_EQ(w.GetCheck(0)->GetTime(), 100);
  EXPECT_EQ(w.GetCheck(1)->GetTime(), 0);
  EXPECT_EQ(Text(w.GetRowText(0)), "Win with a throw");
  EXPECT_EQ(Text(w.GetRowLabel(0)), "reward_point");
  EXPECT_EQ(Text(w.GetRowValue(0)), "200");
  EXPECT_EQ(Text(w.GetRowLabel(1)), "reward_item");
  EXPECT_EQ(Text(w.GetRowValue(1)), "Red scarf");
  EXPECT_FLOAT_EQ(w.GetRowLayout(1)->GetMatrix().m[1][3], 360.0f);
  EXPECT_FLOAT_EQ(w.GetRowLayout(1)->GetMatrix().m[2][3], -100.5f);
}

class MissionRewardScene : public MainModeReward {
 protected:
  class Base : public kxScene {
   public:
    void Begin(const char*) override { BeginBase(); }
    void Update() override {}
    void End() override { EndBase(); }
  };
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainModeReward::SetUp());
    scenes_ = std::make_unique<kxSceneManager>();
    scenes_->ClearScenes();
    kxFramework::Get().sceneManager = scenes_.get();
    Register(1, &CreateScene<Base>, "SceneRoot");
    Register(kxSceneMissionReward::kSceneId, &CreateScene<kxSceneMissionReward>, "kxSceneMissionReward");
    scenes_->SceneChange(1);
    scenes_->Update();
  }
  void TearDown() override {
    scenes_->DeleteAllScenes();
    kxFramework::Get().sceneManager = nullptr;
    scenes_.reset();
    MainModeReward::TearDown();
  }
  void Register(int32_t id, kxSceneRegistration::Factory factory, const char* name) {
    kxSceneRegistration record;
    record.factory = factory;
    std::snprintf(record.className, sizeof record.className, "%s", name);
    scenes_->RegisterScene(id, record);
  }
  std::unique_ptr<kxSceneManager> scenes_;
};

TEST_F(MissionRewardScene, SceneTakesItsParameterAndPopsOnceFinished) {
  kxSceneMissionRewardChangeParam param;
  param.data = Rows(100, {{"Win", 1, nullptr, 20}});
  param.showSkip = 1;
  scenes_->SceneChange(kxSceneMissionReward::kSceneId, param);
  scenes_->Update();
  ASSERT_EQ(scenes_->GetCurrentSceneId(), kxSceneMissionReward::kSceneId);
  auto* scene = static_cast<kxSceneMissionReward*>(scenes_->GetSceneAt(scenes_->GetTop()));
  kxUiMissionReward* w = scene->GetWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->target, 120);
  ASSERT_NE(w->GetKeyHelp(), nullptr);
  EXPECT_EQ(w->GetKeyHelp()->IsEmpty(), 0);
  for (int frame = 0; frame < 300 && scenes_->GetPendingRequest() == nullptr; ++frame) {
    Press(w->GetPhase() == kxUiMissionReward::kWaitConfirm ? kDecide : 0);
    w->Ctrl();
    scene->Step();
    if (w->GetPhase() != kxUiMissionReward::kFinished) {
      EXPECT_EQ(scenes_->GetPendingRequest(), nullptr);
    }
  }
  ASSERT_NE(scenes_->GetPendingRequest(), nullptr);
  EXPECT_EQ(scenes_->GetPendingRequest()->kind, kxSceneRequest::kPop);
  scenes_->Update();
  EXPECT_EQ(scenes_->GetCurrentSceneId(), 1);
}

TEST_F(MissionRewardScene, TheSceneTableMakesSceneFortyEight) {
  const kxSceneFactoryEntry* row = nullptr;
  for (int32_t i = 0; i < GetSceneTableSize(); ++i)
    if (GetSceneTableEntry(i)->id == kxSceneMissionReward::kSceneId) row = GetSceneTableEntry(i);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->className, "kxSceneMissionReward");
  EXPECT_EQ(row->factory, &CreateScene<kxSceneMissionReward>);
}

}  // namespace
