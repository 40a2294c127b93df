// The fighters' own HUD meters over layouts generated from their part
// tables: the meter table, the shared rules (side mirror, change rule,
// build once), the gauge bars, the slot and counter meters, the state and
// marker meters and the corpse gauge, each driven by its fighter class in a
// battle whose HUD the battle scene holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/health/healthtestsupport.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayercombo.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/char/kxuibattlechar_5_joq.h"
#include "battle/ui/char/kxuibattlecharcorpse.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/ui/char/kxuibattlechargauge.h"
#include "battle/ui/char/kxuibattlecharslot.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/ui/char/kxuibattlecharstate.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battlehudbuilder.h"
#include "characterdatabuilder.h"
#include "hudbattlescene.h"
#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxsharedobjectregistry.h"
#include "sound/kxsndsys.h"
#include "app/scene/kxscenefactory.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "uiwindowfixture.h"
#include "ui/kxuianm.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"

namespace {

// The character codes of the ids with a meter (and of the plain id 1).
const std::map<int32_t, std::string> kCodes = {
    {1, "1qel"},    {3, "2wez01"},  {4, "7qek01"},   {8, "5joq01"},   {23, "6vuj01"},  {24, "3juq01"},
    {27, "5xej01"}, {28, "3qaz01"}, {30, "4zuk01"},  {31, "4wuj01"},  {34, "7joz01"},  {39, "7qav01"},
    {43, "6wek01"}, {79, "6voq01"}, {87, "3vej01"},  {88, "7yek01"},  {92, "3vuz01"},  {93, "5woj01"},
    {97, "6qaw01"}, {99, "2quj01"}, {101, "5quy01"}, {102, "7yek02"}, {109, "8zew01"},
};

// A fighter class with the health manager and combo counter its meter and
// its opponent's meter read.
template <class T>
class MeterFighter : public T {
 public:
  MeterFighter() { this->m_health = kxNew<kxHealthManager>(this); }
  kxPlayerCombo* GetCombo() override { return &combo; }
  const kxPlayerCombo* GetCombo() const override { return &combo; }
  void Condition(int32_t id, float value) {
    this->m_health->Add(healthtest::Request(id, value));
    this->m_health->Update();
  }
  kxPlayerCombo combo{this};
};

// How often a sound id played.
int32_t Count(const std::vector<int32_t>& played, int32_t id) {
  int32_t n = 0;
  for (int32_t p : played) n += p == id ? 1 : 0;
  return n;
}

class BattleMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    healthtest::InstallRecordingFactory();
    for (const testsupport::GameDataFile& f : testsupport::BuildBattleHudFiles())
      ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    chars_ = std::make_unique<testsupport::CharacterDataBuilder>(sys_);
    for (const auto& [id, code] : kCodes) chars_->Add({id, code, {}, {}, {}});
    ASSERT_TRUE(chars_->Install());
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &defaultList_;
    kxGame::Get().owned.duelManager = &duel_;
    for (const char* path :
         {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile, kxUiBattleHhgGauge::kFile130})
      Load(path);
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
      if (fighters_[side] == nullptr) continue;
      duel_.GetSideSlot(side).RemovePlayer(fighters_[side].get());
      fighters_[side]->GetHealthManager()->ClearAll();
    }
    for (auto& fighter : fighters_) fighter.reset();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    healthtest::RemoveFactory();
    chars_.reset();
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void Load(const std::string& path) {
    kxFramework::Get().uiResources->RequestLoad(path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
  }
  // Side `side` fights with a T of character id `id`; its HUD files (with
  // the meter's layouts) are written and loaded.
  template <class T>
  MeterFighter<T>* Use(int32_t side, int32_t id) {
    auto fighter = std::make_unique<MeterFighter<T>>();
    MeterFighter<T>* raw = fighter.get();
    raw->SetSide(side);
    raw->SetCharaId(id);
    const std::string& code = kCodes.at(id);
    int32_t count = 0;
    const kxUiPartDesc* table = kxGetFighterMeterPartTable(id, &count);
    for (const testsupport::GameDataFile& f : testsupport::BuildBattleHudFighterFiles(code, table, count)) {
      EXPECT_TRUE(sys_.Write(f.path, f.bytes));
      if (f.path.find("/char/") != std::string::npos) Load(f.path);
    }
    fighters_[side] = std::move(fighter);
    duel_.GetSideSlot(side).AddPlayer(raw);
    duel_.GetSideSlot(side).SetMaxLife(1000.0f);
    duel_.GetSideSlot(side).SetLife(1000.0f);
    duel_.GetDuelParam().GetPlayerParam(side)->SetCharaId(id);
    if (fighters_[0] != nullptr && fighters_[1] != nullptr) {
      fighters_[0]->SetEnemy(fighters_[1].get());
      fighters_[1]->SetEnemy(fighters_[0].get());
    }
    return raw;
  }
  // The battle scene on the stack with its HUD built.
  kxUiBattleManager* StartHud() { return testsupport::StartBattleHud(); }
  template <class M = kxUiBattleChar>
  M* Meter(int32_t side) {
    kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
    return hud != nullptr ? static_cast<M*>(hud->GetFighterMeter()) : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kxUiBattleManager::Get()->Ctrl();
  }
  static int32_t Time(kxUiAnm* anm) { return anm != nullptr ? anm->GetTime() : -1; }
  static int32_t Visible(kxUiObject* element) { return element != nullptr ? element->visible : -1; }
  static int32_t Frame(kxUiAnm* anm) { return anm != nullptr ? anm->GetTime() / 100 : -1; }
  static bool Playing(kxUiAnm* anm) { return anm != nullptr && anm->playState == kxUiAnm::kRunning; }
  static float Overlay(kxUiAnm* anm) {
    return anm != nullptr && anm->GetColor() != nullptr ? anm->GetColor()->a : 0.0f;
  }

  testsupport::TgbinLoadSystem sys_;
  std::unique_ptr<testsupport::CharacterDataBuilder> chars_;
  kxUiManager manager_;
  kxUiObjectList defaultList_;
  kxDuelManager duel_;
  std::unique_ptr<kxPlayer> fighters_[2];
  testsupport::UiSoundRecorder sound_;
};

// ---- the meter table and the shared rules

TEST(BattleMeterTable, EachIdGetsItsMeterClass) {
  testsupport::InstallKernelManagers();
  const struct Case {
    std::vector<int32_t> ids;
    const char* meterClass;  // null: no meter
  } cases[] = {
      {{1, 0, 2, 110, -1}, nullptr},  {{34, 88, 102}, "kxUiBattleCharCorpse"}, {{3}, "kxUiBattleChar_2_WEZ"},
      {{8}, "kxUiBattleChar_5_JOQ"},  {{30}, "kxUiBattleChar_4_ZUK"},          {{39}, "kxUiBattleChar_7_QAV"},
      {{99}, "kxUiBattleChar_A_AAA"}, {{109}, "kxUiBattleChar_T_TTT"},
  };
  for (const Case& c : cases) {
    for (int32_t id : c.ids) {
      SCOPED_TRACE(id);
      kxUiBattleChar* meter = kxCreateFighterMeter(id);
      if (c.meterClass == nullptr) {
        EXPECT_EQ(meter, nullptr);
        continue;
      }
      ASSERT_NE(meter, nullptr);
      EXPECT_STREQ(meter->GetMeterClass(), c.meterClass);
      kxDelete(meter);
    }
  }
  testsupport::RemoveKernelManagers();
}

TEST_F(BattleMeterTest, APlainFighterGetsNoMeter) {
  Use<kxPlayer>(0, 1);
  Use<kxPlayer_A_AAA>(1, 99);
  ASSERT_NE(StartHud(), nullptr);
  EXPECT_EQ(Meter(0), nullptr);
  ASSERT_NE(Meter(1), nullptr);
  EXPECT_STREQ(Meter(1)->GetCode(), "2quj01");
}

TEST_F(BattleMeterTest, SideOneMirrorsItsBarsWhileItsTextsReadLeftToRight) {
  Use<kxPlayer_3_VEJ>(0, 87)->magnetGauge.SetClamped(100.0f);
  Use<kxPlayer_3_VEJ>(1, 87)->magnetGauge.SetClamped(100.0f);
  ASSERT_NE(StartHud(), nullptr);
  Frames(2);
  kxUiAnm* bars[2] = {Meter(0)->GetAnm(kxUiBattleChar_3_VEJ::kBar), Meter(1)->GetAnm(kxUiBattleChar_3_VEJ::kBar)};
  kxUiAnm* texts[2] = {Meter(0)->GetAnm(kxUiBattleChar_3_VEJ::kText), Meter(1)->GetAnm(kxUiBattleChar_3_VEJ::kText)};
  for (kxUiAnm* part : {bars[0], bars[1], texts[0], texts[1]}) ASSERT_NE(part, nullptr);
  EXPECT_EQ(bars[0]->GetMatrix().m[0][0], 1.0f);
  EXPECT_EQ(bars[1]->GetMatrix().m[0][0], -1.0f);
  // Both bars start at their node, mirrored about the middle of the screen.
  EXPECT_NEAR(bars[0]->GetMatrix().GetTranslation().x + bars[1]->GetMatrix().GetTranslation().x, 1280.0f, 0.01f);
  for (kxUiAnm* text : texts) EXPECT_EQ(text->GetMatrix().m[0][0], 1.0f);
  EXPECT_NEAR(texts[0]->GetMatrix().GetTranslation().x + texts[1]->GetMatrix().GetTranslation().x, 1280.0f, 0.01f);
}

TEST_F(BattleMeterTest, ABarMovesOnlyOnChangeOrForceAndASecondBuildKeepsTheParts) {
  auto* fighter = Use<kxPlayer_A_AAA>(0, 99);
  fighter->uvGauge.SetClamped(50.0f);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  kxUiAnm* bar = meter->GetAnm(2);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->GetEndTime(), 0);
  const int32_t half = bar->GetEndTime() / 2;
  EXPECT_EQ(bar->GetTime(), half);
  // An unchanged value leaves whatever the bar shows.
  bar->SetTime(7);
  Frames(3);
  EXPECT_EQ(bar->GetTime(), 7);
  fighter->uvGauge.SetClamped(25.0f);
  Frames(1);
  EXPECT_EQ(bar->GetTime(), bar->GetEndTime() / 4);
  // A second build keeps the parts and its forced update sets the bar.
  std::vector<kxUiObject*> before;
  for (int32_t i = 0; i < meter->GetPartCount(); ++i) before.push_back(meter->GetPart(i));
  bar->SetTime(7);
  meter->Build(0, kxUiBattleManager::GetSideHhgGauge(0)->GetPart(0), "2quj01");
  for (int32_t i = 0; i < meter->GetPartCount(); ++i) EXPECT_EQ(meter->GetPart(i), before[static_cast<size_t>(i)]);
  EXPECT_EQ(bar->GetTime(), bar->GetEndTime() / 4);
}

// ---- gauge bars

TEST_F(BattleMeterTest, MagnetMeterPulsesLowAndNamesItsLevel) {
  auto* fighter = Use<kxPlayer_3_VEJ>(0, 87);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter<kxUiBattleChar_3_VEJ>(0);
  kxUiAnm* copy = meter->GetAnm(kxUiBattleChar_3_VEJ::kLowCopy);
  kxUiAnm* effect = meter->GetAnm(kxUiBattleChar_3_VEJ::kEffect);
  kxUiAnm* text = meter->GetAnm(kxUiBattleChar_3_VEJ::kText);
  ASSERT_TRUE(copy != nullptr && effect != nullptr && text != nullptr);
  // 48 of 200: below a quarter, the red copy pulses 30 degrees an update.
  fighter->magnetGauge.SetClamped(48.0f);
  Frames(1);
  EXPECT_EQ(Visible(copy), 1);
  const kxUiTint* tint = copy->GetColor();
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->r, 1.0f);
  EXPECT_EQ(tint->g, 0.0f);
  EXPECT_GE(tint->a, 0.5f);
  EXPECT_LE(tint->a, 1.0f);
  const uint32_t phase = meter->GetPulse().phase;
  Frames(1);
  EXPECT_EQ(meter->GetPulse().phase, phase + 30);
  EXPECT_EQ(copy->GetTime(), static_cast<int32_t>(static_cast<float>(copy->GetEndTime()) * 0.24f));

  const struct Case {
    const char* name;
    float value;
    int32_t level;
    int32_t copyVisible, effectVisible, textFrame;
  } cases[] = {
      {"empty: frame 0 whatever the level", 0.0f, 2, 0, 1, 0},
      {"level 5 shows the top frame without effect", 120.0f, 5, 0, 0, 2},
      {"level 1", 120.0f, 1, 0, 0, 1},
      {"level 2 runs the effect", 120.0f, 2, 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter->magnetGauge.SetClamped(c.value);
    fighter->magnetLevel = c.level;
    Frames(1);
    EXPECT_EQ(Visible(copy), c.copyVisible);
    EXPECT_EQ(Visible(effect), c.effectVisible);
    EXPECT_EQ(Frame(text), c.textFrame);
  }
  // Entering level 2 started the effect once; staying there lets it run.
  fighter->magnetLevel = 1;
  Frames(1);
  fighter->magnetLevel = 2;
  Frames(1);
  EXPECT_TRUE(Playing(effect));
  EXPECT_EQ(effect->GetTime(), 0);
  effect->SetTime(250);
  effect->Play();
  Frames(1);
  EXPECT_GE(effect->GetTime(), 250);
}

TEST_F(BattleMeterTest, AgingMeterRunsItsEffectOnlyAtLevel3) {
  auto* fighter = Use<kxPlayer_5_WOJ>(0, 93);
  fighter->agingGauge.SetClamped(60.0f);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  for (const auto& [level, effect] : std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {7, 0}, {1, 0}}) {
    SCOPED_TRACE(level);
    fighter->agingLevel = level;
    Frames(1);
    EXPECT_EQ(Frame(meter->GetAnm(kxUiBattleChar_5_WOJ::kText)), std::min(level, 3));
    EXPECT_EQ(Visible(meter->GetAnm(kxUiBattleChar_5_WOJ::kEffect)), effect);
  }
}

TEST_F(BattleMeterTest, ElectricityFillsTwoHalvesAndShowsItsLevel) {
  auto* fighter = Use<kxPlayer_4_ZUK>(0, 30);
  kxStand_4_KEZ stand;
  fighter->SetStand(&stand);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter<kxUiBattleChar_4_ZUK>(0);
  using Z = kxUiBattleChar_4_ZUK;
  kxUiAnm* first = meter->GetAnm(Z::kFirstHalf);
  kxUiAnm* second = meter->GetAnm(Z::kSecondHalf);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  stand.electricity.SetClamped(100.0f);
  stand.electricLevel = 3;
  Frames(1);
  EXPECT_EQ(first->GetTime(), first->GetEndTime());
  EXPECT_EQ(Visible(second), 0);
  stand.electricity.SetClamped(150.0f);
  Frames(1);
  EXPECT_EQ(Visible(second), 1);
  EXPECT_EQ(second->GetTime(), second->GetEndTime() / 2);
  EXPECT_FLOAT_EQ(Overlay(second), 0.8f);
  EXPECT_EQ(Frame(meter->GetAnm(Z::kLevelIcon)), 3);
  EXPECT_EQ(Visible(meter->GetAnm(Z::kLevelEffect)), 1);
  // Level 4 shows the icon of level 3 with its effect, and pulses faster.
  stand.electricLevel = 4;
  Frames(1);
  EXPECT_EQ(Frame(meter->GetAnm(Z::kLevelIcon)), 3);
  EXPECT_EQ(Visible(meter->GetAnm(Z::kLevelEffect)), 1);
  EXPECT_EQ(meter->GetPulse().step, 30u);
  // Leaving level 4 shows the second half once at time 0.
  stand.electricity.SetClamped(80.0f);
  stand.electricLevel = 3;
  Frames(1);
  EXPECT_EQ(Visible(second), 1);
  EXPECT_EQ(second->GetTime(), 0);
  Frames(1);
  EXPECT_EQ(Visible(second), 0);
}

TEST_F(BattleMeterTest, AFrozenMeterFollowsItsValuesAndPulsesButHoldsItsEffects) {
  auto* magnet = Use<kxPlayer_3_VEJ>(0, 87);
  auto* zuk = Use<kxPlayer_4_ZUK>(1, 30);
  kxStand_4_KEZ stand;
  zuk->SetStand(&stand);
  stand.electricity.SetClamped(150.0f);
  ASSERT_NE(StartHud(), nullptr);
  magnet->magnetGauge.SetClamped(40.0f);
  Frames(1);
  kxUiBattleManager::SetFlagsAll(1);
  auto* vej = Meter<kxUiBattleChar_3_VEJ>(0);
  auto* kez = Meter<kxUiBattleChar_4_ZUK>(1);
  const uint32_t phases[2] = {vej->GetPulse().phase, kez->GetPulse().phase};
  magnet->magnetGauge.SetClamped(20.0f);
  Frames(2);
  kxUiAnm* bar = vej->GetAnm(kxUiBattleChar_3_VEJ::kBar);
  EXPECT_EQ(bar->GetTime(), static_cast<int32_t>(static_cast<float>(bar->GetEndTime()) * 0.1f));
  EXPECT_EQ(vej->GetPulse().phase, phases[0] + 60);
  EXPECT_EQ(kez->GetPulse().phase, phases[1] + 20);
  kxUiAnm* effect = kez->GetAnm(kxUiBattleChar_4_ZUK::kEffect);
  EXPECT_EQ(Visible(effect), 1);
  EXPECT_FALSE(Playing(effect));
  kxUiBattleManager::SetFlagsAll(0);
  Frames(1);
  EXPECT_TRUE(Playing(effect));
}

// ---- slots and counters

TEST_F(BattleMeterTest, RevolverLoopsTheLastLoadedBulletWhileReloading) {
  auto* fighter = Use<kxPlayer_5_JOQ>(0, 8);
  // The fighter is in its reload move.
  fighter->reloadMoveIds.push_back(fighter->GetActionManager().GetCurrentId());
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  using J = kxUiBattleChar_5_JOQ;
  const struct Case {
    const char* name;
    int32_t loaded;
    int32_t loopingPart;
  } cases[] = {
      {"none loaded: the reload text", 0, J::kReload},
      {"six loaded: the bullet at dmy_CODE_bullet01", 6, J::kFirstBullet + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reload text first plays the reload move's animation to its end.
    fighter->magazine = c.loaded;
    fighter->reloadCounter = 30;
    Frames(60);
    kxUiAnm* part = meter->GetAnm(c.loopingPart);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(Playing(part));
    EXPECT_EQ(part->loopActive, 1);
    EXPECT_EQ(part->loopStart, J::kReloadLoopFrame * 100);
    for (int32_t i = 0; i < J::kBullets; ++i) EXPECT_EQ(Frame(meter->GetAnm(J::kFirstBullet + i)) >= 1, i < c.loaded);
  }
  // A falling counter rewrites the row though the count stays.
  fighter->magazine = 2;
  fighter->reloadCounter = 20;
  Frames(1);
  meter->GetAnm(J::kFirstBullet)->SetTime(555);
  fighter->reloadCounter = 19;
  Frames(1);
  EXPECT_EQ(Time(meter->GetAnm(J::kFirstBullet)), 100);
}

// The capsule meter shows one mark per capsule of the Stand's magazine: a
// support character's shot below empty shows none, a reload fills them.
TEST_F(BattleMeterTest, CapsuleMeterShowsTheStandsMagazine) {
  auto* fighter = Use<kxPlayer_5_XEJ>(0, 27);
  kxStand_5_KIQ kiq;
  fighter->stand = &kiq;
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  using X = kxUiBattleChar_5_XEJ;
  const struct Case {
    const char* name;
    int32_t change;  // by the reload operation
    int32_t count;
  } cases[] = {{"full", 0, 6}, {"one shot", -1, 5}, {"emptied", -6, 0}, {"half a reload", 3, 3}, {"full again", 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kiq.Reload(c.change);
    Frames(2);
    ASSERT_EQ(kiq.capsuleCount, c.count);
    for (int32_t i = 0; i < X::kCapsules; ++i)
      EXPECT_EQ(Frame(meter->GetAnm(X::kFirstCapsule + i)), i < c.count ? 1 : 0) << i;
  }
  fighter->stand = nullptr;
}

TEST_F(BattleMeterTest, BulletMeterShowsTheMagazineAndTheReloadMarkWhileAReloadMoveRuns) {
  auto* fighter = Use<kxPlayer_6_QAW>(0, 97);
  // The second of two reload moves is the one running.
  const int32_t current = fighter->GetActionManager().GetCurrentId();
  fighter->AddReloadAction(current + 1);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  using Q = kxUiBattleChar_6_QAW;
  kxUiAnm* mark = meter->GetAnm(Q::kRecovery);
  ASSERT_NE(mark, nullptr);
  const struct Case {
    const char* name;
    int32_t spent;
    bool reloading;
  } cases[] = {
      {"full, not reloading", 0, false},
      {"two spent", 2, false},
      {"empty while the reload move runs", 5, true},
      {"spending below empty keeps it empty", 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter->bulletCount = Q::kIcons;
    for (int32_t i = 0; i < c.spent; ++i) fighter->ConsumeBullet();
    if (c.reloading) fighter->AddReloadAction(current);
    Frames(2);
    const int32_t left = std::max(Q::kIcons - c.spent, 0);
    EXPECT_EQ(fighter->GetBulletCount(), left);
    for (int32_t i = 0; i < Q::kIcons; ++i) EXPECT_EQ(Frame(meter->GetAnm(Q::kFirstIcon + i)), i < left ? 1 : 0) << i;
    EXPECT_EQ(Playing(mark), c.reloading);
  }
}

TEST_F(BattleMeterTest, GuardNoticeStartsGaugeSlot1OncePerOpponentCombo) {
  auto* fighter = Use<kxPlayer_5_JOQ>(0, 8);
  auto* enemy = Use<kxPlayer>(1, 1);
  fighter->magazine = 4;
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter<kxUiBattleChar_5_JOQ>(0);
  kxUiBattleHhgGauge* gauge = kxUiBattleManager::GetSideHhgGauge(0);
  auto guard = [&] { fighter->AddGauge(10.0f, kxPlayer_5_JOQ::kGuardGaugeKind); };
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    enemy->combo.AddHits(2);
    Frames(1);
    sound_.played.clear();
    guard();
    EXPECT_EQ(Count(sound_.played, kxUiBattleChar_5_JOQ::kComboSound), 1);
    // Slot 1 of the gauge is its frame loop.
    EXPECT_EQ(gauge->GetFrameLoopCounter(), 0);
    EXPECT_EQ(meter->IsComboNoticed(), 1);
    guard();
    EXPECT_EQ(Count(sound_.played, kxUiBattleChar_5_JOQ::kComboSound), 1);
    EXPECT_NE(gauge->GetActiveMask() & (1u << kxUiBattleChar_5_JOQ::kLaterGuardSlot), 0u);
    // The combo ends: the next one is announced again.
    enemy->combo.Reset();
    Frames(1);
    EXPECT_EQ(meter->IsComboNoticed(), 0);
  }
}

TEST_F(BattleMeterTest, WordsStartTheirEffectAndSoundOnceEach) {
  auto* fighter = Use<kxPlayer_6_WEK>(0, 43);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  using W = kxUiBattleChar_6_WEK;
  fighter->wordCount = 3;
  Frames(1);
  sound_.played.clear();
  fighter->wordCount = 5;
  Frames(1);
  EXPECT_EQ(Count(sound_.played, W::kWordSound), 2);
  for (int32_t k = 0; k < W::kWords; ++k) {
    EXPECT_EQ(Visible(meter->GetAnm(W::kFirstEffect + k)), k < 5 ? 1 : 0) << k;
    EXPECT_EQ(Frame(meter->GetAnm(W::kFirstWord + k)) >= 1, k < 5) << k;
  }
  Frames(2);
  EXPECT_EQ(Count(sound_.played, W::kWordSound), 2);
  fighter->wordCount = 0;
  Frames(1);
  for (int32_t k = 0; k < W::kWords; ++k) EXPECT_EQ(Visible(meter->GetAnm(W::kFirstEffect + k)), 0) << k;
}

// ---- states and the marker

TEST_F(BattleMeterTest, StateMetersShowTheirFrames) {
  auto* wez = Use<kxPlayer_2_WEZ>(0, 3);
  auto* wuj = Use<kxPlayer_4_WUJ>(1, 31);
  // The skill meter: a level per third of it.
  wez->stockGauge.SetClamped(70.0f);
  ASSERT_NE(StartHud(), nullptr);
  EXPECT_EQ(Frame(Meter(0)->GetAnm(1)), 2);
  kxUiAnm* formation = Meter(1)->GetAnm(1);
  const struct Case { int32_t state, frame; } cases[] = {{2, 1}, {0, 1}, {3, 1}, {1, 0}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    wuj->formationMode = c.state;
    Frames(1);
    EXPECT_EQ(Frame(formation), c.frame);
  }
  // The round reset empties the meter.
  wez->stockGauge.SetClamped(100.0f);
  Frames(1);
  EXPECT_EQ(Frame(Meter(0)->GetAnm(1)), 3);
  wez->ResetStatusForRound();
  Frames(1);
  EXPECT_EQ(Frame(Meter(0)->GetAnm(1)), 0);
}

TEST_F(BattleMeterTest, DisasterMeterShowsTheLevel) {
  auto* zek = Use<kxPlayer_T_TTT>(0, 109);
  ASSERT_NE(StartHud(), nullptr);
  kxUiAnm* level = Meter(0)->GetAnm(1);
  for (int32_t l : {2, 0, 1}) {
    SCOPED_TRACE(l);
    zek->disasterLevel = l;
    Frames(1);
    EXPECT_EQ(Frame(level), l);
  }
}

TEST_F(BattleMeterTest, MarkerShowsTheMarkStepAndHidesDuringCameraAnimations) {
  auto* fighter = Use<kxPlayer_H_HHH>(0, 101);
  auto* enemy = Use<kxPlayer>(1, 1);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  kxUiAnm* marker = meter->GetAnm(0);
  ASSERT_NE(marker, nullptr);
  Frames(1);
  EXPECT_EQ(Visible(marker), 0);
  enemy->Condition(kxUiBattleChar_H_HHH::kMarkCondition, 1.0f);
  // 30 frames a second: 32 - 2 = 30 frames of mark.
  fighter->successTime = 32.0f;
  const int32_t last = marker->GetEndTime() * 30 / 3000;
  for (const auto& [step, frame] : std::vector<std::pair<int32_t, int32_t>>{
           {15, static_cast<int32_t>(static_cast<float>(last) / 30.0f * 15.0f)}, {0, 0}, {40, last}}) {
    SCOPED_TRACE(step);
    fighter->countdownCount = step;
    Frames(1);
    EXPECT_EQ(marker->visible, 1);
    EXPECT_EQ(marker->GetTime(), frame * 100);
  }
  // Drawn unless the battle camera runs an animation.
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  for (const auto& [slot, drawn] : std::vector<std::pair<uint32_t, int32_t>>{{0, 1}, {2, 0}}) {
    SCOPED_TRACE(slot);
    screens.GetCameraTable(0)->current = slot;
    marker->drawRequested = 0;
    meter->Draw();
    EXPECT_EQ(marker->active, 1);
    EXPECT_EQ(marker->drawRequested, drawn);
  }
  SetGameScreenManager(nullptr);
  screens.Destroy();
}

// ---- the corpse gauge

TEST_F(BattleMeterTest, CorpseGaugeFillsUpToThreeSlots) {
  auto* fighter = Use<kxPlayer_7_QAV>(0, 39);
  (void)fighter;
  Use<kxPlayer>(1, 102);
  ASSERT_NE(StartHud(), nullptr);
  EXPECT_STREQ(Meter(1)->GetMeterClass(), "kxUiBattleCharCorpse");
  kxUiBattleCorpseGauge& gauge = static_cast<kxUiBattleCharWithCorpse*>(Meter(0))->GetCorpseGauge();
  const struct Case {
    const char* name;
    int32_t count;
    int32_t playing;  // slots playing their fill
  } cases[] = {{"five fill all three", 5, 3}, {"minus one empties them", -1, 0}, {"two", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gauge.SetCount(c.count, 0);
    for (int32_t i = 0; i < 3; ++i) {
      kxUiAnm* slot = gauge.GetAnm(1 + i);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(Playing(slot), i < c.playing) << i;
      if (i >= c.playing) {
        EXPECT_EQ(slot->GetTime(), 0) << i;
      }
    }
  }
  // The same count again changes nothing.
  gauge.GetAnm(3)->SetTime(444);
  gauge.SetCount(2, 0);
  EXPECT_EQ(gauge.GetAnm(3)->GetTime(), 444);
}

TEST_F(BattleMeterTest, ChargeMeterSoundsFullOnceAndEmptyEveryBlankUpdate) {
  auto* fighter = Use<kxPlayer_7_QAV>(0, 39);
  // An empty magazine half way through its reload, in act 2.
  fighter->bullets = 0;
  fighter->reloadCount = 150.0f;
  fighter->act = 2;
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  using Q = kxUiBattleChar_7_QAV;
  Frames(1);
  EXPECT_EQ(Visible(meter->GetAnm(Q::kCharge)), 1);
  EXPECT_EQ(meter->GetAnm(Q::kCharge)->GetTime(), 500);
  sound_.played.clear();
  fighter->bullets = 1;
  Frames(3);
  EXPECT_EQ(Count(sound_.played, Q::kFullSound), 1);
  EXPECT_EQ(Visible(meter->GetAnm(Q::kFullEffect)), 1);
  EXPECT_EQ(Count(sound_.played, Q::kEmptySound), 0);
  // The fighter's charge-up flag is shown once and cleared.
  fighter->chargeUpFlag = 1;
  Frames(1);
  EXPECT_EQ(Count(sound_.played, Q::kFullSound), 2);
  EXPECT_EQ(fighter->chargeUpFlag, 0);
  // Act 1 hides both charge bars: an empty magazine sounds every update.
  fighter->bullets = 0;
  fighter->act = 1;
  sound_.played.clear();
  Frames(3);
  EXPECT_EQ(Count(sound_.played, Q::kEmptySound), 3);
  fighter->act = 4;
  Frames(1);
  EXPECT_EQ(Frame(meter->GetAnm(Q::kActText)), 2);
}

// The ball-throwing rider's meter reads the rider's own words: an icon per
// ready ball, frame 20 in golden mode.
TEST_F(BattleMeterTest, BallMeterShowsTheReadyBallsAndGoldenMode) {
  auto* fighter = Use<kxPlayer_7_QEK>(0, 4);
  ASSERT_NE(StartHud(), nullptr);
  auto* meter = Meter(0);
  EXPECT_STREQ(meter->GetMeterClass(), "kxUiBattleChar_7_QEK");
  using Q = kxUiBattleChar_7_QEK;
  const struct Case {
    const char* name;
    int32_t inUse;
    int32_t golden;
    int32_t frames[2];
  } cases[] = {{"two ready", 0, 0, {1, 1}},
               {"one in use", 1, 0, {1, 0}},
               {"golden, none ready", 2, 1, {0, 0}},
               {"golden, two ready", 0, 1, {Q::kModeIconFrame, Q::kModeIconFrame}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter->ballsInUse = c.inUse;
    fighter->goldenMode = c.golden;
    fighter->goldenFramesLeft = c.golden != 0 ? 300 : 0;
    Frames(1);
    for (int32_t i = 0; i < Q::kIcons; ++i) EXPECT_EQ(Frame(meter->GetAnm(Q::kFirstIcon + i)), c.frames[i]) << i;
  }
}

}  // namespace
