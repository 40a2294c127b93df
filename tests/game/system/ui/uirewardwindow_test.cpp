// The item and point reward windows over the generated common files: titles,
// icons and texts by kind, the opening and closing with the shade, when a
// confirm press counts, the point window's count (step, ticks, the sound at
// its end, the clamps and the skip), the grade badge and sound, the endless
// count in the title, unknown kinds, and both scenes over the scene manager.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "messagefilebuilder.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "rewardwindowbuilder.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiitemreward.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

using testsupport::kRewardWindowOpenTime;

// Frames of the opening at 60 a second.
constexpr int kOpenFrames = static_cast<int>(kRewardWindowOpenTime / 50);

class RewardWindow : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    // The grade lettering and the bonus icon, under the names the windows
    // ask for (no path tokens are replaced in tests).
    testsupport::UiFileBuilder text(kxUiPointReward::kTextFile);
    testsupport::AddRewardWindowTexts(text);
    ASSERT_TRUE(sys_.Write(kxUiPointReward::kTextFile, text.Write()));
    const testsupport::GameDataFile icon = testsupport::BuildArcadeIconFile();
    ASSERT_TRUE(sys_.Write(icon.path, icon.bytes));
    for (const char* path : {kxUiPointReward::kTextFile, testsupport::kArcadeIconFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    // Every title and label shows its own id, except the endless bonus,
    // whose "%d" takes the count (and whose "%s" must stay as it is).
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::RewardWindowText& t : testsupport::RewardWindowTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = std::string(t.id) == "reward_gold_endless_bonus" ? "Bonus %s for %d wins" : t.id;
      records.push_back(r);
    }
    rewardPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageReward"), "messageReward", -1, rewardPayload_.data(),
                              static_cast<uint32_t>(rewardPayload_.size()));
    savedSource_ = kxUiPointReward::GetBattleSource();
  }
  void TearDown() override {
    kxUiPointReward::SetBattleSource(savedSource_);
    kxVersusModeManager::Destroy();
    UiWindowFixture::TearDown();
  }
  // One frame of the UI manager's pad reader with `pressed` going down.
  void Pad(uint32_t pressed) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(pressed, 0, pressed, 0, pressed);
  }
  static std::string Text(const kxUiFontApp* text) { return text != nullptr ? text->GetText().c_str() : "<none>"; }
  static std::string NodeOf(const kxUiAnm* anm) { return anm != nullptr ? anm->nodeName.c_str() : "<none>"; }

  std::vector<uint8_t> rewardPayload_;
  kxUiPointReward::BattleSource savedSource_;
};

// ---- item window

TEST_F(RewardWindow, ItemKindsPickTitleAndIconFrame) {
  struct Case {
    int32_t kind;
    const char* title;
    int32_t iconTime;
  };
  const Case cases[] = {{0, "reward_item", 0},
                        {1, "reward_medal", 100},
                        {2, "reward_medal_grow", 100},
                        {3, "reward_medal_combine", 100},
                        {4, "reward_item", 0},
                        {6, "reward_cs_bonus_word", 0},
                        {10, "campaign_event_sys_066", 0},
                        {11, "", 0},
                        {-1, "", 0}};
  kxUiItemReward w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    w.SetKind(&c.kind);
    EXPECT_EQ(Text(w.GetTitle()), c.title);
    ASSERT_NE(w.GetIcon(), nullptr);
    EXPECT_EQ(w.GetIcon()->GetTime(), c.iconTime);
    EXPECT_NE(w.GetIcon()->GetFollowNode(), nullptr);  // on "dmy_getwindow_icon_big"
  }
}

TEST_F(RewardWindow, ItemContentFillsTheTextsAndLeavesNullOnesEmpty) {
  kxUiItemReward w;
  kxUiItemRewardContent content;
  content.kind = 2;
  content.itemName = "Golden arrow";
  content.secondLine = "x1";
  w.SetContent(content);
  EXPECT_EQ(Text(w.GetTitle()), "reward_medal_grow");
  EXPECT_EQ(Text(w.GetMessage()), "");
  EXPECT_EQ(Text(w.GetSecondLine()), "x1");
  ASSERT_NE(w.GetItemName(), nullptr);
  EXPECT_EQ(std::string(w.GetItemName()->string.c_str()), "Golden arrow");
  EXPECT_FLOAT_EQ(w.GetItemName()->areaWidth, 700.0f);
  EXPECT_EQ(w.GetItemName()->GetText()->GetColor(), 0x000000FFu);
  // Rebuilt by a second content: the parts are made anew, not doubled.
  const uint32_t elements = w.elements.GetCount();
  content.message = "You got it";
  w.SetContent(content);
  EXPECT_EQ(w.elements.GetCount(), elements);
  EXPECT_EQ(Text(w.GetMessage()), "You got it");
  EXPECT_EQ(w.GetChildren().size(), 1u);  // the scroller alone
}

TEST_F(RewardWindow, ItemOpensDimsWaitsForAPressAfterOpeningAndCloses) {
  kxUiItemReward w;
  const int32_t kind = 0;
  w.SetKind(&kind);
  w.CreateKeyHelp();
  ASSERT_NE(w.GetKeyHelp(), nullptr);
  EXPECT_EQ(w.GetPhase(), -1);
  EXPECT_FLOAT_EQ(w.GetWindow()->GetMatrix().m[2][3], -110.0f);

  // Opening: the shade darkens with the animation; a press changes nothing.
  float lastAlpha = -1.0f;
  int frames = 0;
  for (; w.GetPhase() != kxUiItemReward::kShown && frames < 100; ++frames) {
    Pad(frames == 3 ? kDecide : 0);
    w.Ctrl();
    EXPECT_GE(w.GetShade()->colour.a, lastAlpha);
    lastAlpha = w.GetShade()->colour.a;
    if (w.GetPhase() == kxUiItemReward::kOpening) {
      EXPECT_EQ(w.GetKeyHelp()->IsEmpty(), 1);
    }
  }
  EXPECT_EQ(frames, kOpenFrames + 2);  // the animation's end is seen on the next step
  EXPECT_FLOAT_EQ(w.GetShade()->colour.a, 0.7f);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({3}));
  EXPECT_EQ(w.GetKeyHelp()->IsEmpty(), 0);  // "MSG_OK" once shown
  Pad(0);
  for (int i = 0; i < 5; ++i) w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiItemReward::kShown);

  Pad(kDecide);
  w.Ctrl();
  EXPECT_EQ(sound_.played, std::vector<int32_t>({3, 1}));
  Pad(0);
  w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiItemReward::kClosing);
  EXPECT_EQ(w.GetWindow()->GetSpeed(), -1.0f);
  for (frames = 0; w.GetPhase() != kxUiItemReward::kClosed && frames < 100; ++frames) w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiItemReward::kClosed);
  EXPECT_FLOAT_EQ(w.GetShade()->colour.a, 0.0f);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({3, 1}));  // closing is silent
}

// ---- scenes

class RewardScene : public RewardWindow {
 protected:
  class Base : public kxScene {
   public:
    void Begin(const char*) override { BeginBase(); }
    void Update() override {}
    void End() override { EndBase(); }
  };
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RewardWindow::SetUp());
    scenes_ = std::make_unique<kxSceneManager>();
    scenes_->ClearScenes();
    kxFramework::Get().sceneManager = scenes_.get();
    Register(1, &CreateScene<Base>, "SceneRoot");
    Register(kxSceneItemReward::kSceneId, &CreateScene<kxSceneItemReward>, "kxSceneItemReward");
    Register(kxScenePointReward::kSceneId, &CreateScene<kxScenePointReward>, "kxScenePointReward");
    scenes_->SceneChange(1);
    scenes_->Update();
  }
  void TearDown() override {
    scenes_->DeleteAllScenes();
    kxFramework::Get().sceneManager = nullptr;
    scenes_.reset();
    RewardWindow::TearDown();
  }
  void Register(int32_t id, kxSceneRegistration::Factory factory, const char* name) {
    kxSceneRegistration record;
    record.factory = factory;
    std::snprintf(record.className, sizeof record.className, "%s", name);
    scenes_->RegisterScene(id, record);
  }
  template <class T>
  T* Top() {
    return static_cast<T*>(scenes_->GetSceneAt(scenes_->GetTop()));
  }

  std::unique_ptr<kxSceneManager> scenes_;
};

TEST_F(RewardScene, ItemSceneReportsThePhaseAndPopsOnceClosed) {
  scenes_->SceneChange(kxSceneItemReward::kSceneId, kxSceneItemRewardChangeParam(2, 1));
  scenes_->Update();
  ASSERT_EQ(scenes_->GetCurrentSceneId(), kxSceneItemReward::kSceneId);
  kxSceneItemReward* scene = Top<kxSceneItemReward>();
  kxUiItemReward* w = scene->GetWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Text(w->GetTitle()), "reward_medal_grow");
  EXPECT_EQ(w->GetIcon()->GetTime(), 100);
  ASSERT_NE(w->GetKeyHelp(), nullptr);

  // Another class of parameter changes nothing.
  kxSceneHelperChangeParam other(4);
  scene->OnSceneChanged(&other);
  EXPECT_EQ(w->kind, 2);
  EXPECT_EQ(Text(w->GetTitle()), "reward_medal_grow");

  std::vector<int32_t> seen;
  for (int frame = 0; frame < 100 && scenes_->GetPendingRequest() == nullptr; ++frame) {
    Pad(w->GetPhase() == kxUiItemReward::kShown ? kDecide : 0);
    w->Ctrl();
    const int32_t phase = scene->Step();
    if (seen.empty() || seen.back() != phase) seen.push_back(phase);
    if (phase != kxUiItemReward::kClosed) {
      EXPECT_EQ(scenes_->GetPendingRequest(), nullptr);
    }
  }
  EXPECT_EQ(seen, std::vector<int32_t>({0, 1, 2, 3}));
  ASSERT_NE(scenes_->GetPendingRequest(), nullptr);
  EXPECT_EQ(scenes_->GetPendingRequest()->kind, kxSceneRequest::kPop);
  scenes_->Update();
  EXPECT_EQ(scenes_->GetCurrentSceneId(), 1);
}

TEST_F(RewardScene, PointRequestOpensTheSceneWithTheContentOnce) {
  kxUiPointRewardContent content;
  content.kind = 0;
  content.before = 100;
  content.gained = 300;
  content.maximum = 999;
  EXPECT_EQ(kxScenePointReward::Request(content, 1), 1);
  scenes_->Update();
  ASSERT_EQ(scenes_->GetCurrentSceneId(), kxScenePointReward::kSceneId);
  kxUiPointReward* w = Top<kxScenePointReward>()->GetWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->target, 400);
  EXPECT_EQ(Text(w->GetTotal()), "100");
  EXPECT_EQ(Text(w->GetTitle()), "reward_gold_battle");
  ASSERT_NE(w->GetKeyHelp(), nullptr);
  EXPECT_EQ(w->GetKeyHelp()->IsEmpty(), 0);  // "MSG_Skip" at once
  // Already on the stack: a second request is dropped.
  content.kind = 7;
  kxScenePointReward::Request(content, 0);
  EXPECT_EQ(scenes_->GetPendingRequest(), nullptr);
  EXPECT_EQ(Top<kxScenePointReward>()->Step(), -1);  // before the window's first step
}

// ---- point window

TEST_F(RewardWindow, PointCountStepsTicksAndEndsWithTheSoundOfItsDirection) {
  struct Case {
    const char* name;
    int32_t kind, before, gained, maximum, minimum;
    int32_t step, target;
    int32_t tick;         // the tick sound, -1 for none
    int32_t countFrames;  // counting frames including the last
    int32_t endSound;
  };
  const Case cases[] = {
      {"300 over three seconds", 0, 100, 300, 999, 0, 1, 400, 20, 300, 6},
      {"a small gain still moves", 0, 100, 50, 999, 0, 1, 150, 20, 50, 6},
      {"a loss counts down", 0, 100, -30, 999, 0, -1, 70, 20, 30, 22},
      {"nothing gained", 3, 100, 0, 999, 0, 0, 100, -1, 1, 22},
      {"the maximum stops it", 1, 900, 300, 999, 0, 1, 999, 19, 99, 6},
      {"the minimum stops a loss", 1, 20, -200, 999, 0, -1, 0, 19, 20, 22},
      {"a large gain in bigger steps", 2, 0, 3600, 999999, 0, 20, 3600, 19, 180, 6},
      {"no wrap past the maximum", 2, 2000000000, 2000000000, 2100000000, 0, 11111111, 2100000000, 19, 10, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiPointReward w;
    w.SetContent({c.kind, c.before, c.gained, c.maximum, c.minimum, 0.0f});
    EXPECT_EQ(w.step, c.step);
    EXPECT_EQ(w.target, c.target);
    EXPECT_EQ(Text(w.GetGained()), std::to_string(c.gained));
    sound_.played.clear();
    // The totals of the frames that counted (the last one reaches the
    // target and asks for the next phase).
    std::vector<int64_t> totals;
    for (int frame = 0; w.GetPhase() != kxUiPointReward::kShown && frame < 1000; ++frame) {
      w.Ctrl();
      if (w.GetPhase() == kxUiPointReward::kCounting) totals.push_back(std::stoll(Text(w.GetTotal())));
    }
    ASSERT_EQ(static_cast<int32_t>(totals.size()), c.countFrames);
    for (size_t i = 0; i + 1 < totals.size(); ++i)
      EXPECT_EQ(totals[i], static_cast<int64_t>(c.before) + static_cast<int64_t>(c.step) * (int64_t(i) + 1)) << i;
    EXPECT_EQ(totals.back(), c.target);
    EXPECT_EQ(w.current, c.target);
    // The grade sound on the first update, a tick per counting frame, the
    // end.
    std::vector<int32_t> expected{94};
    if (c.tick >= 0) expected.insert(expected.end(), c.countFrames, c.tick);
    expected.push_back(c.endSound);
    EXPECT_EQ(sound_.played, expected);
  }
}

TEST_F(RewardWindow, PointConfirmSkipsTheCountThenCloses) {
  kxUiPointReward w;
  w.SetContent({0, 100, 300, 999, 0, 0.0f});
  w.CreateKeyHelp();
  for (int frame = 0; w.GetPhase() != kxUiPointReward::kCounting && frame < 100; ++frame) w.Ctrl();
  for (int i = 0; i < 9; ++i) w.Ctrl();
  EXPECT_EQ(w.current, 110);
  sound_.played.clear();
  Pad(kDecide);
  w.Ctrl();
  EXPECT_EQ(w.current, 400);
  EXPECT_EQ(Text(w.GetTotal()), "400");
  EXPECT_EQ(sound_.played, std::vector<int32_t>({6}));  // no tick on the skip
  Pad(0);
  w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiPointReward::kShown);
  for (int i = 0; i < 3; ++i) w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiPointReward::kShown);
  Pad(kDecide);
  w.Ctrl();
  Pad(0);
  w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiPointReward::kClosing);
  EXPECT_EQ(sound_.played, std::vector<int32_t>({6, 1}));
}

TEST_F(RewardWindow, PointGradeShowsItsBadgeAndPlaysItsSoundOnce) {
  struct Case {
    int32_t grade;
    const char* badge;
    bool effect;
  };
  static int32_t grade = 0;
  kxUiPointReward::BattleSource source;
  source.overallGrade = [] { return grade; };
  kxUiPointReward::SetBattleSource(source);
  for (const Case& c : {Case{0, "cmn_menu_getwindow_lank_s", true}, Case{1, "cmn_menu_getwindow_lank_a", true},
                        Case{2, "cmn_menu_getwindow_lank_b", false}, Case{3, "cmn_menu_getwindow_lank_b", false},
                        Case{4, "cmn_menu_getwindow_lank_b", false}}) {
    SCOPED_TRACE(c.grade);
    grade = c.grade;
    kxUiPointReward w;
    w.SetContent({1, 0, 10, 999, 0, 0.0f});
    EXPECT_EQ(NodeOf(w.GetBadge()), c.badge);
    EXPECT_EQ(w.GetBadgeEffect() != nullptr, c.effect);
    ASSERT_NE(w.GetGradeText(), nullptr);
    EXPECT_EQ(w.GetGradeText()->GetTime(), c.grade * 100);
    EXPECT_EQ(w.GetGradeText()->visible, 1);
    sound_.played.clear();
    w.Ctrl();
    w.Ctrl();
    EXPECT_EQ(sound_.played, std::vector<int32_t>({94}));
  }
}

TEST_F(RewardWindow, PointKindsChooseTextsIconsAndTheEndlessCount) {
  kxVersusModeManager::CreateInstance();
  kxVersusModeManager::GetInstance()->GetEndless().wins = 27;
  static int32_t mode = 0;
  kxUiPointReward::BattleSource source;
  source.duelMode = [] { return mode; };
  source.endlessWins = &kxVersusModeManager::GetCurrentWinCount;
  kxUiPointReward::SetBattleSource(source);
  struct Case {
    const char* name;
    int32_t kind, gained, mode;
    float bonus;
    const char* title;
    const char* gainedLabel;
    const char* totalLabel;
    bool gradeText;
    const char* trend;
    int32_t bonusIcon;  // -1 none, else its visible flag
  };
  const Case cases[] = {
      {"battle gold", 0, 10, 0, 0.0f, "reward_gold_battle", "reward_point", "possession_gold", true, "<none>", -1},
      {"battle points up", 6, 10, 0, 0.0f, "reward_gold_network", "reward_bp", "total_bp", true,
       "cmn_menu_getwindow_icon00_up", -1},
      {"battle points down", 6, -10, 0, 0.0f, "reward_gold_network", "reward_bp", "total_bp", true,
       "cmn_menu_getwindow_icon00_down", -1},
      {"battle points unchanged", 6, 0, 0, 0.0f, "reward_gold_network", "reward_bp", "total_bp", true, "<none>", -1},
      {"arcade with a bonus", 10, 10, 4, 1.5f, "arcade_result_014", "reward_point", "possession_gold", true, "<none>",
       1},
      {"endless without a bonus", 14, 10, 5, 0.0f, "reward_gold_endless", "reward_point", "possession_gold", true,
       "<none>", 0},
      {"tournament bonus", 12, 10, 0, 0.0f, "reward_gold_tournament_bonus", "reward_point", "possession_gold", false,
       "<none>", -1},
      {"endless bonus", 15, 10, 0, 0.0f, "Bonus %s for 20 wins", "reward_point", "possession_gold", false, "<none>",
       -1},
      {"unknown kind", 99, 10, 0, 0.0f, "", "", "", true, "<none>", -1},
      {"negative kind", -1, 10, 0, 0.0f, "", "", "", true, "<none>", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode = c.mode;
    kxUiPointReward w;
    w.SetContent({c.kind, 50, c.gained, 999, 0, c.bonus});
    EXPECT_EQ(Text(w.GetTitle()), c.title);
    EXPECT_EQ(Text(w.GetGainedLabel()), c.gainedLabel);
    EXPECT_EQ(Text(w.GetTotalLabel()), c.totalLabel);
    ASSERT_NE(w.GetGradeText(), nullptr);
    EXPECT_EQ(w.GetGradeText()->visible == 1, c.gradeText);
    EXPECT_EQ(NodeOf(w.GetTrendIcon()), c.trend);
    EXPECT_EQ(w.GetBonusIcon() != nullptr ? w.GetBonusIcon()->visible : -1, c.bonusIcon);
  }
}

}  // namespace
