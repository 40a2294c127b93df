// The side gauges and marks of the battle HUD over the generated layouts:
// the combo counter, the heart-heat gauge, the situation texts and cut-ins,
// the crisis mark, the guard gauge and the status icons, each driven by a
// stand-in fighter of a battle whose HUD the battle scene holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/health/healthtestsupport.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayercombo.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlecombo.h"
#include "battle/ui/player/kxuibattlecrisis.h"
#include "battle/ui/player/kxuibattleguardgauge.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "battle/ui/player/kxuibattlestatusicon.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "hudbattlescene.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "sound/kxsndsys.h"
#include "app/scene/kxscenefactory.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"

namespace {

constexpr const char* kCode = "1qel";

// A fighter whose combo, gauge, guard power, life mode and status
// conditions the test sets.
class GaugeFighter : public testsupport::TestFighter {
 public:
  GaugeFighter() { m_health = kxNew<kxHealthManager>(this); }
  kxPlayerCombo* GetCombo() override { return &combo; }
  const kxPlayerCombo* GetCombo() const override { return &combo; }
  float GetGauge() const override { return gauge; }
  float GetGaugeMax() const override { return gaugeMax; }
  int32_t AddGauge(float amount, int32_t kind) override {
    added.push_back({amount, kind});
    return 0;
  }
  float GetGuardPower() const override { return guard; }
  float GetGuardPowerMax() const override { return guardMax; }
  int32_t IsGaugeClosed() const override { return closed; }
  int32_t GetCrisisKind() const override { return lifeMode; }
  // Any level and rate, also ones the level rules never choose.
  void SetGhaState(int32_t level, float rate) {
    m_ghaDamageLevel = level;
    m_ghaDamageRate = rate;
  }
  const char* GetCharaCode() const override { return code.empty() ? TestFighter::GetCharaCode() : code.c_str(); }
  void Condition(int32_t id, float level = 0.0f) {
    kxHealthRequest request;
    request.conditionId = id;
    request.args[0] = level;
    m_health->Add(request);
    m_health->Update();
  }
  void EndCondition(int32_t id) { m_health->Remove(id); }

  kxPlayerCombo combo{this};
  float gauge = 0.0f, gaugeMax = 300.0f;
  float guard = 100.0f, guardMax = 100.0f;
  int32_t closed = 0;
  int32_t lifeMode = 1;
  std::string code;
  std::vector<std::pair<float, int32_t>> added;
};

// A sound system that notes sound ids and the cues of the sound list 0.
class GaugeSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t id, int32_t) override {
    played.push_back(id);
    return -1;
  }
  int32_t PlayBgm(int32_t music, int32_t cue, int32_t player, float) override {
    if (music == 0 && player == 0) cues.push_back(cue);
    return 0;
  }
  std::vector<int32_t> played, cues;
};

class BattleHudGaugesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    healthtest::InstallRecordingFactory();
    std::vector<testsupport::GameDataFile> files = testsupport::BuildBattleHudFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildBattleHudFighterFiles(kCode)) files.push_back(std::move(f));
    files.push_back(testsupport::BuildBattleHudSupportFaceFile("2sup"));
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    // The character table stays installed while its builder lives.
    chars_ = std::make_unique<testsupport::CharacterDataBuilder>(sys_);
    chars_->Add({1, kCode, {}, {}, {}});
    ASSERT_TRUE(chars_->Install());
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &defaultList_;
    kxGame::Get().owned.duelManager = &duel_;
    for (const char* path : {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile,
                             kxUiBattleHhgGauge::kFile130, kxUiBattleStatusIcon::kFile170,
                             "data/ui/duel/cutin/cutin_1qel.tgbin", "data/ui/btlsel/char/csel_support_2sup.tgbin"})
      Load(path);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(1000.0f);
      duel_.GetDuelParam().GetPlayerParam(side)->SetCharaId(1);
    }
    fighters_[0].SetEnemy(&fighters_[1]);
    fighters_[1].SetEnemy(&fighters_[0]);
    kxSndSys::SetInstance(&sound_);
    duel_.SetupJudge();
    duel_.GetJudge().BeginRound();
    duel_.GetJudge().SetActive();
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    for (int32_t side = 0; side < 2; ++side) {
      duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
      fighters_[side].GetHealthManager()->ClearAll();
    }
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    healthtest::RemoveFactory();
    chars_.reset();
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void Load(const char* path) {
    kxFramework::Get().uiResources->RequestLoad(path, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
  }
  // The battle scene on the stack with its HUD built.
  kxUiBattleManager* StartHud() { return testsupport::StartBattleHud(); }
  kxUiBattleHud* Hud(int32_t side) { return kxUiBattleManager::GetSideHud(side); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kxUiBattleManager::Get()->Ctrl();
  }
  void DecideRound() {
    fighters_[1].dead = true;
    duel_.GetJudge().Update();
    fighters_[1].dead = false;
    ASSERT_NE(duel_.GetJudge().GetRecord(-1).result, kxDuelJudge::kUndecided);
  }
  static int32_t Time(kxUiAnm* anm) { return anm != nullptr ? anm->GetTime() : -1; }
  static int32_t Visible(kxUiObject* element) { return element != nullptr ? element->visible : -1; }

  testsupport::TgbinLoadSystem sys_;
  std::unique_ptr<testsupport::CharacterDataBuilder> chars_;
  kxUiManager manager_;
  kxUiObjectList defaultList_;
  kxDuelManager duel_;
  GaugeFighter fighters_[2];
  GaugeSound sound_;
};

// ---- combo counter

TEST_F(BattleHudGaugesTest, ComboCountsFromTheSecondHitAndPraisesByLength) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleCombo* combo = Hud(0)->GetCombo();
  ASSERT_NE(combo, nullptr);
  struct Case {
    const char* name;
    int32_t hits;
    bool counts;
    int32_t praisePart;  // -1 none
    std::vector<int32_t> cues;
  } const cases[] = {
      {"one hit", 1, false, -1, {}},
      {"four hits", 4, true, -1, {}},
      {"seven hits", 7, true, kxUiBattleCombo::kPraise1, {24}},
      {"twelve hits", 12, true, kxUiBattleCombo::kPraise2, {25}},
      {"fifteen hits", 15, true, kxUiBattleCombo::kPraise3, {26}},
      {"twenty hits", 20, true, kxUiBattleCombo::kPraise3, {26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.cues.clear();
    fighters_[0].combo.AddHits(c.hits);
    Frames(2);
    EXPECT_EQ(combo->GetComboState(), c.counts ? kxUiBattleCombo::kCounting : kxUiBattleCombo::kIdle);
    EXPECT_EQ(combo->GetShownCount(), c.counts ? c.hits : 0);
    EXPECT_EQ(Visible(combo->GetAnm(kxUiBattleCombo::kOnes)), c.counts ? 1 : 0);
    EXPECT_EQ(Time(combo->GetAnm(kxUiBattleCombo::kOnes)), c.counts ? c.hits % 10 * 100 : 0);
    EXPECT_EQ(Visible(combo->GetAnm(kxUiBattleCombo::kTens)), c.hits >= 10 ? 1 : 0);
    // The combo ends: praise by its length (none below 5 hits, so the label
    // closes on the next frame), then the label closes.
    fighters_[0].combo.Reset();
    Frames(1);
    EXPECT_EQ(sound_.cues, c.cues);
    if (c.counts) {
      EXPECT_EQ(combo->GetComboState(), kxUiBattleCombo::kPraise);
    }
    if (c.praisePart >= 0) {
      EXPECT_EQ(Visible(combo->GetAnm(c.praisePart)), 1);
      EXPECT_EQ(combo->GetAnm(c.praisePart)->playState, kxUiAnm::kRunning);
    } else if (c.counts) {
      Frames(1);
      EXPECT_EQ(combo->GetComboState(), kxUiBattleCombo::kClosing);
    }
    for (int i = 0; i < 200 && combo->GetComboState() != kxUiBattleCombo::kIdle; ++i) Frames(1);
    EXPECT_EQ(combo->GetComboState(), kxUiBattleCombo::kIdle);
    EXPECT_EQ(sound_.cues, c.cues);
    if (c.praisePart >= 0) {
      EXPECT_EQ(Visible(combo->GetAnm(c.praisePart)), 0);
    }
    Frames(1);
    EXPECT_EQ(Visible(combo->GetAnm(kxUiBattleCombo::kOnes)), 0);
    // A closed label is put away; one never opened stays at its start.
    if (c.counts) {
      EXPECT_EQ(Visible(combo->GetAnm(kxUiBattleCombo::kLabel)), 0);
    }
    EXPECT_EQ(Time(combo->GetAnm(kxUiBattleCombo::kLabel)), 0);
  }
}

TEST_F(BattleHudGaugesTest, ComboShowsAtMost1000AndOnlySide0MovesItsLabel) {
  ASSERT_NE(StartHud(), nullptr);
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    kxUiBattleCombo* combo = Hud(side)->GetCombo();
    ASSERT_NE(combo, nullptr);
    kxUiAnm* label = combo->GetAnm(kxUiBattleCombo::kLabel);
    ASSERT_NE(label, nullptr);
    fighters_[side].combo.AddHits(999);
    Frames(1);
    EXPECT_EQ(combo->GetShownCount(), 999);
    EXPECT_FLOAT_EQ(label->GetOffset().x, 0.0f);
    fighters_[side].combo.AddHits(501);
    Frames(2);
    EXPECT_EQ(combo->GetShownCount(), 1000);
    const int32_t digits[4] = {0, 0, 0, 1};  // ones first
    for (int32_t i = 0; i < 4; ++i) {
      kxUiAnm* digit = combo->GetAnm(kxUiBattleCombo::kOnes + i);
      EXPECT_EQ(Visible(digit), 1) << i;
      EXPECT_EQ(Time(digit), digits[i] * 100) << i;
    }
    const float width = combo->GetAnm(kxUiBattleCombo::kOnes)->GetWidth();
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(label->GetOffset().x, side == 0 ? width : 0.0f);
  }
}

// ---- heart-heat gauge

TEST_F(BattleHudGaugesTest, GaugeBarLightsAtHalfAStockAndTheFillShowsTheStocksRemainder) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  kxUiAnm* bar = gauge->GetAnm(kxUiBattleHhgGauge::kBar);
  kxUiAnm* fill = gauge->GetAnm(kxUiBattleHhgGauge::kBarFill);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(fill, nullptr);
  const int32_t end = bar->GetEndTime();
  // A stock is 100 of 300.
  struct Case {
    float gauge;
    int32_t stocks;
    int32_t barTime;
    float fillShare;
  } const cases[] = {
      {20.0f, 0, 0, 0.2f},        {49.0f, 0, 0, 0.49f},       {50.0f, 0, end / 2, 0.5f}, {130.0f, 1, 0, 0.3f},
      {160.0f, 1, end / 2, 0.6f}, {250.0f, 2, end / 2, 0.5f}, {300.0f, 3, end, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    fighters_[0].gauge = c.gauge;
    Frames(1);
    EXPECT_EQ(gauge->GetStocks(), c.stocks);
    EXPECT_EQ(bar->GetTime(), c.barTime);
    EXPECT_NEAR(fill->GetTime(), c.fillShare * static_cast<float>(fill->GetEndTime()), 60.0f);
    EXPECT_EQ(Visible(gauge->GetPart(kxUiBattleHhgGauge::kFirstNumber + c.stocks)), 1);
  }
}

TEST_F(BattleHudGaugesTest, GaugeSoundsOnGainedStocksOnlyAndAnEmptyMaximumShowsNothing) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  struct Step {
    float gauge;
    std::vector<int32_t> sounds;
  } const steps[] = {{100.0f, {15}}, {200.0f, {15}}, {300.0f, {16}}, {150.0f, {}}, {0.0f, {}}, {300.0f, {16}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.gauge);
    sound_.played.clear();
    fighters_[0].gauge = s.gauge;
    Frames(1);
    EXPECT_EQ(sound_.played, s.sounds);
  }
  // No stock sound outside a judged round.
  duel_.GetJudge().SetInactive();
  fighters_[0].gauge = 0.0f;
  Frames(1);
  sound_.played.clear();
  fighters_[0].gauge = 100.0f;
  Frames(1);
  EXPECT_TRUE(sound_.played.empty());
  duel_.GetJudge().SetActive();

  // A maximum of 0 or less: no stock, an empty bar, and no fire or pip.
  for (float maximum : {0.0f, -300.0f}) {
    SCOPED_TRACE(maximum);
    fighters_[0].gauge = 150.0f;
    fighters_[0].gaugeMax = maximum;
    Frames(1);
    EXPECT_EQ(gauge->GetStocks(), 0);
    EXPECT_EQ(Time(gauge->GetAnm(kxUiBattleHhgGauge::kBarFill)), 0);
    EXPECT_EQ(Time(gauge->GetAnm(kxUiBattleHhgGauge::kBar)), 0);
    EXPECT_EQ(Visible(gauge->GetPart(kxUiBattleHhgGauge::kFirstNumber)), 1);
    EXPECT_EQ(Visible(gauge->GetPart(kxUiBattleHhgGauge::kFireGlow)), 0);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Visible(gauge->GetPart(kxUiBattleHhgGauge::kFirstFire + i)), 0) << i;
      EXPECT_EQ(Time(gauge->GetAnm(kxUiBattleHhgGauge::kFirstPip + i)), 0) << i;
    }
  }
}

TEST_F(BattleHudGaugesTest, FrozenSideHoldsPipsGlowsAndFireUntilReleased) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  fighters_[0].gauge = 300.0f;
  Frames(30);
  const int32_t parts[] = {kxUiBattleHhgGauge::kFirstPip, kxUiBattleHhgGauge::kFirstPip + 2,
                           kxUiBattleHhgGauge::kFullGlow, kxUiBattleHhgGauge::kFireGlow,
                           kxUiBattleHhgGauge::kFirstFire + 2};
  for (int32_t part : parts) EXPECT_EQ(gauge->GetAnm(part)->playState, kxUiAnm::kRunning) << part;
  // The pips passed their first play and loop.
  EXPECT_EQ(gauge->GetAnm(kxUiBattleHhgGauge::kFirstPip)->IsLooping(), 1);

  duel_.GetTimeStopManager().stopping[1] = 1;  // side 1 stops side 0's time
  duel_.GetTimeStopManager().stopped[0] = 1;
  Frames(1);
  std::vector<int32_t> held;
  for (int32_t part : parts) held.push_back(gauge->GetAnm(part)->GetTime());
  Frames(10);
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(gauge->GetAnm(parts[i])->playState, kxUiAnm::kHeld) << parts[i];
    EXPECT_EQ(gauge->GetAnm(parts[i])->GetTime(), held[i]) << parts[i];
  }
  duel_.GetTimeStopManager().stopping[1] = 0;
  duel_.GetTimeStopManager().stopped[0] = 0;
  Frames(1);
  for (int32_t part : parts) EXPECT_EQ(gauge->GetAnm(part)->playState, kxUiAnm::kRunning) << part;
}

TEST_F(BattleHudGaugesTest, ClosedAndSealedGaugesComeBackWhole) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  using G = kxUiBattleHhgGauge;
  fighters_[0].gauge = 160.0f;
  Frames(2);
  auto tintOf = [&](int32_t part) {
    const kxUiTint* tint = gauge->GetAnm(part)->GetColor();
    return tint != nullptr ? tint->a : 0.0f;
  };

  // Closed: the closing frame plays once with its sound over a grey gauge.
  sound_.played.clear();
  fighters_[0].closed = 1;
  Frames(3);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{G::kCloseSound});
  EXPECT_EQ(Visible(gauge->GetPart(G::kClosingFrame)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFrame)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBarFill)), 0);
  EXPECT_FLOAT_EQ(tintOf(G::kBarFill), 1.0f);
  EXPECT_FLOAT_EQ(tintOf(G::kFrame), 0.6f);
  // Open again: frame back, grey cleared, the bars as they were.
  fighters_[0].closed = 0;
  Frames(1);
  EXPECT_EQ(gauge->GetClosedState(), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFrame)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kClosingFrame)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBarFill)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFirstNumber + 1)), 1);
  EXPECT_FLOAT_EQ(tintOf(G::kBarFill), 0.0f);
  EXPECT_FLOAT_EQ(tintOf(G::kFrame), 0.0f);
  EXPECT_EQ(Time(gauge->GetAnm(G::kBar)), gauge->GetAnm(G::kBar)->GetEndTime() / 2);

  // Sealed by an action seal: the seal loops with its sound; when the seal
  // ends the gauge shows again.
  sound_.played.clear();
  fighters_[0].Condition(11);
  Frames(2);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{G::kSealSound});
  EXPECT_EQ(Visible(gauge->GetPart(G::kSeal)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBarFill)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFirstNumber + 1)), 0);
  fighters_[0].EndCondition(11);
  Frames(1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kSeal)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFrame)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBarFill)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFirstNumber + 1)), 1);

  // The alternative look swaps the frame and pips for their second forms.
  fighters_[0].Condition(76);
  Frames(1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFrame)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kSecondFrame)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFirstSecondPip)), 1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kFirstPip)), 0);
}

TEST_F(BattleHudGaugesTest, GaugeNoticesPlayAbsorptionAndTheDownIconWithItsChange) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(1)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  using G = kxUiBattleHhgGauge;
  kxUiAnm* absorb = gauge->GetAnm(G::kAbsorption);
  ASSERT_NE(absorb, nullptr);
  // Kinds 5 and 6 play the absorption; 6 does not restart a running one.
  G::Notify(1, 5, 10.0f);
  EXPECT_EQ(absorb->visible, 1);
  EXPECT_EQ(absorb->playState, kxUiAnm::kRunning);
  Frames(3);
  const int32_t running = absorb->GetTime();
  EXPECT_GT(running, 0);
  G::Notify(1, 6, 10.0f);
  EXPECT_EQ(absorb->GetTime(), running);
  G::Notify(1, 5, 10.0f);
  EXPECT_EQ(absorb->GetTime(), 0);

  // A loss shows the down icon for 80 updates and hands the change to the
  // fighter as kind 6; a gain does not show it.
  sound_.played.clear();
  G::Notify(1, 0, 25.0f);
  G::NotifyDown(1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kDownIcon)), 0);
  G::Notify(1, 0, -25.0f);
  G::NotifyDown(1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kDownIcon)), 1);
  EXPECT_EQ(fighters_[1].added, (std::vector<std::pair<float, int32_t>>{{-25.0f, 6}}));
  EXPECT_FLOAT_EQ(gauge->GetStoredValue(), 0.0f);
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 4146), 1);
  Frames(79);
  EXPECT_EQ(Visible(gauge->GetPart(G::kDownIcon)), 1);
  Frames(1);
  EXPECT_EQ(Visible(gauge->GetPart(G::kDownIcon)), 0);

  // The frame flash: after 10 frames at 30 a second the frame loops for 40
  // updates; when 16 frames' worth of them are left the down icon follows.
  // The flash also shows the side's face cut-in.
  const int32_t rate = static_cast<int32_t>(zokxAnmFrameRate());
  G::Notify(1, G::kKindFrameLoop, 0.0f);
  EXPECT_EQ(gauge->GetFrameLoopCounter(), 0);
  EXPECT_EQ(Visible(Hud(1)->GetSituation()->GetPart(kxUiBattleSituation::kFaceFrame)), 1);
  int32_t updates = 0;
  for (; (gauge->GetActiveMask() & 1u) == 0 && updates < 100; ++updates) Frames(1);
  EXPECT_EQ(updates, rate / 3);
  for (; (gauge->GetActiveMask() & (1u << 4)) == 0 && updates < 200; ++updates) Frames(1);
  EXPECT_EQ(updates, rate / 3 + 40 - 16 * rate / 30);

  // Nothing while the round is decided.
  DecideRound();
  absorb->SetVisible(0);
  G::Notify(1, 5, 10.0f);
  EXPECT_EQ(absorb->visible, 0);
}

// ---- situation texts, cut-ins and GHA damage

TEST_F(BattleHudGaugesTest, GhaDamageShowsTheMultipliersDigits) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleSituation* situation = Hud(0)->GetSituation();
  ASSERT_NE(situation, nullptr);
  using S = kxUiBattleSituation;
  struct Case {
    float rate;
    int32_t level;
    int32_t ones, tenths, hundredths;
  } const cases[] = {{1.25f, 2, 1, 2, 5}, {0.5f, 1, 0, 5, 0}, {3.0f, 4, 3, 0, 0}, {-1.0f, -1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    fighters_[0].SetGhaState(c.level, c.rate);
    S::Show(0, S::kKindGha);
    EXPECT_TRUE(situation->IsGhaRunning());
    EXPECT_EQ(Visible(situation->GetPart(S::kGhaFrame)), 1);
    EXPECT_EQ(Time(situation->GetAnm(S::kGhaLevel)), (c.level < 0 ? 0 : c.level) * 100);
    EXPECT_EQ(Time(situation->GetAnm(S::kGhaOnes)), c.ones * 100);
    EXPECT_EQ(Time(situation->GetAnm(S::kGhaTenths)), c.tenths * 100);
    EXPECT_EQ(Time(situation->GetAnm(S::kGhaHundredths)), c.hundredths * 100);
    for (int i = 0; i < 100 && situation->IsGhaRunning(); ++i) Frames(1);
    EXPECT_FALSE(situation->IsGhaRunning());
    EXPECT_EQ(Visible(situation->GetPart(S::kGhaFrame)), 0);
    EXPECT_EQ(Visible(situation->GetPart(S::kGhaDamage)), 0);
  }
}

TEST_F(BattleHudGaugesTest, SituationShowsOnlyInAnUndecidedJudgedRoundWithTheSidesFrame) {
  ASSERT_NE(StartHud(), nullptr);
  using S = kxUiBattleSituation;
  for (int32_t side : {0, 1}) {
    S* situation = Hud(side)->GetSituation();
    ASSERT_NE(situation, nullptr);
    // Side 1's texts use frame 1.
    EXPECT_EQ(Time(situation->GetAnm(S::kText1)), side * 100);
    EXPECT_EQ(Time(situation->GetAnm(S::kText2)), side * 100);
  }
  S* situation = Hud(0)->GetSituation();
  // Both texts: the second sits under the first.
  sound_.cues.clear();
  S::Show(0, S::kKindText1);
  S::Show(0, S::kKindText2);
  EXPECT_EQ(sound_.cues, std::vector<int32_t>{23});
  EXPECT_TRUE(situation->IsSituationRunning());
  EXPECT_EQ(Visible(situation->GetPart(S::kText1)), 1);
  EXPECT_EQ(Visible(situation->GetPart(S::kText2)), 1);
  EXPECT_GT(situation->GetAnm(S::kText2)->GetOffset().y, 0.0f);
  for (int i = 0; i < 200 && situation->IsSituationRunning(); ++i) Frames(1);
  EXPECT_FALSE(situation->IsSituationRunning());
  EXPECT_EQ(Visible(situation->GetPart(S::kText1)), 0);
  EXPECT_EQ(Visible(situation->GetPart(S::kSituation)), 0);

  // Nothing while the judge is off or once the round has its result.
  struct Case {
    const char* name;
    bool active, decided;
  } const cases[] = {{"judge inactive", false, false}, {"round decided", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.active) duel_.GetJudge().SetInactive();
    if (c.decided) DecideRound();
    for (int32_t kind : {S::kKindText1, S::kKindText2, S::kKindFace, S::kKindSupport, S::kKindGha}) S::Show(0, kind);
    kxUiBattleHhgGauge::Notify(0, 1, 0.0f);  // the gauge's flash asks for kind 5
    for (int32_t part : {S::kSituation, S::kText1, S::kText2, S::kFaceFrame, S::kSupportFrame, S::kGhaFrame})
      EXPECT_EQ(Visible(situation->GetPart(part)), 0) << part;
    duel_.GetJudge().SetActive();
  }
}

TEST_F(BattleHudGaugesTest, CutinsShowTheFaceAndTheSupportOnlyWithOne) {
  // Side 1 has a support character, side 0 none.
  GaugeFighter supportBody;
  supportBody.code = "2sup";
  kxSupportChara support(&supportBody);
  duel_.GetSideSlot(1).SetSupport(&support);
  ASSERT_NE(StartHud(), nullptr);
  using S = kxUiBattleSituation;
  S* side0 = Hud(0)->GetSituation();
  S* side1 = Hud(1)->GetSituation();
  ASSERT_NE(side0, nullptr);
  ASSERT_NE(side1, nullptr);
  EXPECT_EQ(side0->GetPart(S::kSupportFace), nullptr);
  ASSERT_NE(side1->GetPart(S::kSupportFace), nullptr);
  S::Show(0, S::kKindSupport);
  EXPECT_EQ(Visible(side0->GetPart(S::kSupportFrame)), 1);
  S::Show(1, S::kKindSupport);
  EXPECT_EQ(Visible(side1->GetPart(S::kSupportFrame)), 1);
  EXPECT_EQ(Visible(side1->GetPart(S::kSupportFace)), 1);
  EXPECT_EQ(Time(side1->GetAnm(S::kSupportFace)), 100);

  // The face cut-in: the fighter's face at frame 2 for a crisis, 1 else.
  ASSERT_NE(side0->GetPart(S::kFace), nullptr);
  S::Show(0, S::kKindFaceCrisis);
  EXPECT_EQ(Visible(side0->GetPart(S::kFaceFrame)), 1);
  EXPECT_EQ(Time(side0->GetAnm(S::kFace)), 200);
  S::Show(0, S::kKindFaceHhg);
  EXPECT_EQ(Time(side0->GetAnm(S::kFace)), 100);
  duel_.GetSideSlot(1).SetSupport(nullptr);
}

// ---- crisis mark, guard gauge and status icons

TEST_F(BattleHudGaugesTest, StatusIconsKeepTheirOrderAndFillFreeSlotsInKindOrder) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleStatusIcon* icons = Hud(0)->GetStatusIcon();
  ASSERT_NE(icons, nullptr);
  auto slots = [&] {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < 4; ++i) kinds.push_back(icons->GetSlot(i));
    return kinds;
  };
  GaugeFighter& f = fighters_[0];
  f.Condition(55);  // kind 10
  f.Condition(75);  // kind 11
  Frames(1);
  EXPECT_EQ(slots(), (std::vector<int32_t>{10, 11, -1, -1}));
  f.Condition(48);  // kind 4
  f.Condition(76);  // kind 9
  f.Condition(30);  // kind 3
  Frames(1);
  EXPECT_EQ(slots(), (std::vector<int32_t>{10, 11, 3, 4}));
  // Kind 11 shows the second icon file; the others their frame.
  using I = kxUiBattleStatusIcon;
  EXPECT_EQ(Visible(icons->GetPart(I::kFirstIcon2 + 1)), 1);
  EXPECT_EQ(Visible(icons->GetPart(I::kFirstIcon + 1)), 0);
  EXPECT_EQ(Visible(icons->GetPart(I::kFirstIcon + 0)), 1);
  EXPECT_EQ(Time(IsKindOf<kxUiAnm>(icons->GetPart(I::kFirstIcon + 0))), 1000);
  // One ends: the others move up and the fifth shows.
  f.EndCondition(75);
  Frames(1);
  EXPECT_EQ(slots(), (std::vector<int32_t>{10, 3, 4, 9}));
  EXPECT_EQ(Visible(icons->GetPart(I::kFirstIcon2 + 1)), 0);
  EXPECT_EQ(Time(IsKindOf<kxUiAnm>(icons->GetPart(I::kFirstIcon + 3))), 900);
  // A closed gauge hides kinds 3, 5 and 10.
  f.closed = 1;
  Frames(1);
  EXPECT_EQ(slots(), (std::vector<int32_t>{4, 9, -1, -1}));
}

TEST_F(BattleHudGaugesTest, GuardGaugeColourByLevelAndBlinksAtOrUnder30Percent) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleGuardGauge* guard = Hud(0)->GetGuardGauge();
  ASSERT_NE(guard, nullptr);
  using GG = kxUiBattleGuardGauge;
  struct Case {
    float guard;
    GG::Colour colour;
    bool blink;
  } const cases[] = {{100.0f, GG::kBlue, false}, {41.0f, GG::kBlue, false}, {35.0f, GG::kYellow, false},
                     {30.0f, GG::kRed, true},    {5.0f, GG::kRed, true},    {60.0f, GG::kBlue, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guard);
    fighters_[0].guard = c.guard;
    Frames(2);
    const kxUiTint* tint = guard->GetAnm(GG::kGauge)->GetColor();
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint->r, c.colour.r);
    EXPECT_FLOAT_EQ(tint->g, c.colour.g);
    EXPECT_FLOAT_EQ(tint->b, c.colour.b);
    EXPECT_FLOAT_EQ(tint->a, 1.0f);
    EXPECT_EQ(Visible(guard->GetPart(GG::kBlink)), c.blink ? 1 : 0);
    const int32_t end = guard->GetAnm(GG::kGauge)->GetEndTime();
    EXPECT_NEAR(guard->GetAnm(GG::kGauge)->GetTime(), c.guard / 100.0f * static_cast<float>(end), 60.0f);
    if (c.blink) {
      // The manager's pulses advance after its objects: the gauge shows the
      // value they had during the frame.
      const float pulse = kxUiBattleManager::GetPulse(0)->alpha;
      Frames(1);
      EXPECT_FLOAT_EQ(guard->GetAnm(GG::kBlink)->GetAlpha(), pulse);
    }
  }
  // A broken maximum shows an empty red gauge.
  fighters_[0].guardMax = 0.0f;
  Frames(1);
  EXPECT_EQ(guard->GetAnm(GG::kGauge)->GetTime(), 0);
  EXPECT_FLOAT_EQ(guard->GetAnm(GG::kGauge)->GetColor()->r, GG::kRed.r);
}

TEST_F(BattleHudGaugesTest, CrisisPlaysItsEffectByLifeModeAndClosesByPlayingBack) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleCrisis* crisis = kxUiBattleManager::GetSideCrisis(0);
  ASSERT_NE(crisis, nullptr);
  using C = kxUiBattleCrisis;
  struct Case {
    int32_t lifeMode;
    const char* effect;  // null: none
  } const cases[] = {{1, "btl_crisis_eff_01"},
                     {2, "btl_crisis_eff_02"},
                     {4, "btl_crisis_eff_03"},
                     {5, "btl_crisis_eff_02"},
                     {3, nullptr},
                     {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifeMode);
    fighters_[0].lifeMode = c.lifeMode;
    sound_.played.clear();
    // The fighter's crisis start and end reach the side's mark.
    fighters_[0].StartCrisis();
    EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), C::kCrisisSound), 1);
    EXPECT_EQ(crisis->GetRequest(), C::kRequestOn);
    kxUiObject* effect = crisis->GetPart(C::kEffect);
    if (c.effect == nullptr) {
      EXPECT_EQ(effect, nullptr);
    } else {
      ASSERT_NE(effect, nullptr);
      EXPECT_STREQ(effect->nodeName.c_str(), c.effect);
      EXPECT_EQ(effect->visible, 1);
    }
    Frames(30);
    kxUiAnm* base = crisis->GetAnm(C::kBase);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetTime(), base->GetEndTime());
    // Ended: the effect goes at once, the base stays until it has played
    // back to 0.
    fighters_[0].ClearCrisis();
    EXPECT_EQ(crisis->GetRequest(), C::kRequestOff);
    EXPECT_EQ(crisis->GetPart(C::kEffect), nullptr);
    Frames(2);
    EXPECT_EQ(base->visible, 1);
    EXPECT_GT(base->GetTime(), 0);
    EXPECT_LT(base->GetTime(), base->GetEndTime());
    for (int i = 0; i < 60 && crisis->GetRequest() != 0; ++i) Frames(1);
    EXPECT_EQ(crisis->GetRequest(), 0);
    EXPECT_EQ(base->GetTime(), 0);
    EXPECT_EQ(base->visible, 0);
    EXPECT_EQ(Visible(crisis->GetPart(C::kMark)), 0);
  }
}

}  // namespace
