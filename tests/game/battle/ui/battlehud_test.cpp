// The battle HUD's spine over the generated HUD layouts: part slots of the
// battle object, the battle's UI file list, the manager's lifetime, open
// and close, flags and caption, the side HUD's layout choice, and the life
// bar, name plate and round-win icons driven by two stand-in fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattlerushcompare.h"
#include "battle/ui/kxuibattleobject.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlewinicon.h"
#include "battlehudbuilder.h"
#include "hudbattlescene.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kernelmanagers.h"
#include "kxfileloadset.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "sound/kxsndsys.h"
#include "stagegimmickbuilder.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "app/scene/kxscenefactory.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kCode = "1qel";
constexpr int32_t kBarEnd = static_cast<int32_t>(testsupport::kBattleHudBarEndTime);

// A fighter whose combo and recoverable life the test owns.
class HudFighter : public testsupport::TestFighter {
 public:
  kxPlayerCombo* GetCombo() override { return &combo; }
  const kxPlayerCombo* GetCombo() const override { return &combo; }
  kxPlayerRecoveryLife* GetRecoveryLife() override { return &recovery; }
  const kxPlayerRecoveryLife* GetRecoveryLife() const override { return &recovery; }
  kxPlayerCombo combo{this};
  kxPlayerRecoveryLife recovery{this};
};

// A sound system that notes the ids it plays.
class NotingSound : public kxSndSys {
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
  std::vector<int32_t> played;
};

using testsupport::HudBattleScene;

class BattleHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    std::vector<testsupport::GameDataFile> files = testsupport::BuildBattleHudFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildBattleHudFighterFiles(kCode)) files.push_back(std::move(f));
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &defaultList_;
    kxGame::Get().owned.duelManager = &duel_;
    for (const char* path : {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile,
                             kxUiBattleLifeBar::kVersusFile, kxUiBattleLifeBar::kVersusTextFile})
      Load(path);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    fighters_[0].SetEnemy(&fighters_[1]);
    fighters_[1].SetEnemy(&fighters_[0]);
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    kxVersusModeManager::Destroy();
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxGame::Get().playKind = 0;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void Load(const char* path) {
    kxFramework::Get().uiResources->RequestLoad(path, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
  }
  kxDuelParam& Param() { return duel_.GetDuelParam(); }
  // The battle scene on the stack (it holds no manager yet).
  HudBattleScene* PushBattleScene() { return testsupport::PushHudBattleScene(); }
  static kxUiAnm* Anm(kxUiObject* element) { return IsKindOf<kxUiAnm>(element); }
  static std::string NodeOf(const kxUiObject* element) {
    return element != nullptr ? std::string(element->nodeName.c_str()) : std::string("(none)");
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiManager manager_;
  kxUiObjectList defaultList_;
  kxDuelManager duel_;
  HudFighter fighters_[2];
  NotingSound sound_;
};

// ---- part slots

// Part 0 the HUD root (30 frames), part 1 nothing; slot 0 plays part 0 with
// sound 5, slot 1 the missing part 1.
const kxUiBattlePartSlot kSlots[] = {{0, 0, 0, 0, 0, 0, 5}, {1, 1, 0, 0, 0, 0, -1}};
const kxUiPartDesc kSlotParts[] = {
    {kxUiBattleObject::kCommonFile, "btl_all", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, 0},
};

class SlotObject : public kxUiBattleObject {
 public:
  SlotObject() {
    CreateParts(kSlotParts, 2, nullptr, 0, nullptr);
    AllocSlots(kSlots, 2);
  }
};

TEST_F(BattleHudTest, PartSlotsPlayOnceLoopForTheirCountAndEndParked) {
  SlotObject object;
  kxUiAnm* part = Anm(object.GetPart(0));
  ASSERT_NE(part, nullptr);

  // A loop of one frame: exactly one update, then parked hidden at time 0.
  EXPECT_EQ(object.ShowPart(0, 1), part);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
  EXPECT_EQ(object.GetActiveMask(), 1u);
  EXPECT_EQ(part->IsLooping(), 1);
  object.Ctrl();
  EXPECT_EQ(object.GetActiveMask(), 0u);
  EXPECT_EQ(part->visible, 0);
  EXPECT_EQ(part->GetTime(), 0);
  EXPECT_EQ(part->playState, kxUiAnm::kHeld);

  // A single play runs until the animation's end.
  object.ShowPart(0, 0);
  int updates = 0;
  while (object.GetActiveMask() != 0 && updates < 100) {
    object.Ctrl();
    ++updates;
  }
  EXPECT_GE(updates, 30);  // 30 UI frames at 60 updates a second or fewer
  EXPECT_LT(updates, 100);

  // A missing part sets its bit; the next update clears it.
  EXPECT_EQ(object.ShowPart(1, 0), nullptr);
  EXPECT_EQ(object.GetActiveMask(), 2u);
  object.Ctrl();
  EXPECT_EQ(object.GetActiveMask(), 0u);

  // Slots outside the table are refused; a slot never started is left.
  for (int32_t slot : {-1, 2, 31, 32, 40}) EXPECT_EQ(object.ShowPart(slot, 3), nullptr) << slot;
  EXPECT_EQ(object.GetActiveMask(), 0u);
  object.UpdateSlot(0);
  object.UpdateSlot(7);
  EXPECT_EQ(object.GetActiveMask(), 0u);
}

TEST_F(BattleHudTest, FlagsFreezeBothSides) {
  SlotObject object;
  for (int32_t side : {0, 1}) EXPECT_FALSE(object.IsSideFrozen(side));
  object.SetFlags(1);
  for (int32_t side : {0, 1}) EXPECT_TRUE(object.IsSideFrozen(side));
  object.SetFlags(0);
  duel_.GetTimeStopManager().stopping[1] = 1;  // side 1 stops side 0's time
  duel_.GetTimeStopManager().stopped[0] = 1;
  EXPECT_TRUE(object.IsSideFrozen(0));
  EXPECT_FALSE(object.IsSideFrozen(1));
  duel_.GetTimeStopManager().stopping[1] = 0;
  duel_.GetTimeStopManager().stopped[0] = 0;
}

// ---- the battle's UI files

TEST_F(BattleHudTest, BattleUiFilesAreTheCommonOnesThenEachSidesExistingFiles) {
  testsupport::TgbinLoadSystem::WaitIdle();
  // Character 1 has a cut-in and its support 2 all five support files;
  // character 3 has no cut-in and no support.
  testsupport::CharacterDataBuilder chars(sys_);
  chars.Add({1, "1aaa", {}, {}, {}}).Add({2, "2bbb", {}, {}, {}}).Add({3, "3ccc", {}, {}, {}});
  ASSERT_TRUE(chars.Install());
  std::vector<std::string> present;
  for (const char* code : {"1aaa", "3ccc"})
    for (const char* f :
         {"data/ui/duel/char/btl_%s.tgbin", "data/ui/duel/name/LANG/name_%s.tgbin", "data/ui/duel/gion/gion_%s.tgbin",
          "data/param/battle/gion/gion_%s.bin.tgbin", "data/ui/duel/char/LANG/btl_%s_txt.tgbin"}) {
      char path[128];
      std::snprintf(path, sizeof path, f, code);
      present.push_back(path);
    }
  present.push_back("data/ui/duel/cutin/cutin_1aaa.tgbin");
  for (const char* f : {"data/ui/duel/char/btl_sp_2bbb.tgbin", "data/ui/btlsel/char/csel_support_2bbb.tgbin",
                        "data/ui/duel/gion/gion_2bbb.tgbin", "data/param/battle/gion/gion_2bbb.bin.tgbin",
                        "data/ui/duel/char/LANG/btl_2bbb_txt.tgbin"})
    present.push_back(f);
  for (const std::string& path : present) ASSERT_TRUE(sys_.Write(path, testsupport::BuildPlaceholderContainer("x")));
  Param().GetPlayerParam(0)->SetCharaId(1);
  Param().GetPlayerParam(0)->SetSupport(2, 0, 0);
  Param().GetPlayerParam(1)->SetCharaId(3);

  struct Case {
    const char* name;
    int32_t mode, playKind;
    bool online, tutorial;
  } const cases[] = {
      {"versus", 1, 0, false, false},
      {"practice", 3, 0, true, false},
      {"practice of play kind 4", 3, 4, false, false},
      {"trial build", 1, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().SetMode(c.mode);
    kxGame::Get().playKind = c.playKind;
    kxFileLoadListForUi ui;
    kxFileLoadSet set;
    kxUiBattleObject::AddBattleUiFiles(&ui, &set);
    for (const char* path : kxUiBattleObject::kCommonFiles) EXPECT_EQ(ui.GetReferenceCount(path), 1) << path;
    EXPECT_EQ(ui.GetReferenceCount(kxUiBattleObject::kOnlineFile), c.online ? 1 : 0);
    EXPECT_EQ(ui.GetReferenceCount(kxUiBattleObject::kTrialTutorialFile), c.tutorial ? 1 : 0);
    for (const std::string& path : present) {
      EXPECT_EQ(ui.GetReferenceCount(path.c_str()), 1) << path;
      EXPECT_NE(set.GetList().GetLoadRecord(path.c_str()), nullptr) << path;
    }
    // Side 0: six of its own and five of its support; side 1 (no cut-in,
    // no support) five.
    const uint32_t common = 9 + (c.online ? 1 : 0) + (c.tutorial ? 1 : 0);
    EXPECT_EQ(ui.GetFileCount(), common + 6 + 5 + 5);
    ui.ReleaseAll();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  // Without either list nothing is added.
  kxFileLoadListForUi ui;
  kxUiBattleObject::AddBattleUiFiles(&ui, nullptr);
  EXPECT_EQ(ui.GetFileCount(), 0u);
}

// ---- the manager

TEST_F(BattleHudTest, ManagerIsFoundOnlyWhileTheBattleSceneHoldsIt) {
  EXPECT_EQ(kxUiBattleManager::Get(), nullptr);
  // Without a manager every static operation does nothing or answers null.
  kxUiBattleManager::NotifyAll(1, 0);
  kxUiBattleManager::SetFlagsAll(1);
  kxUiBattleManager::SetHudDepthOffset(5.0f);
  EXPECT_FALSE(kxUiBattleManager::IsOpenDone(0));
  EXPECT_EQ(kxUiBattleManager::GetSideHud(0), nullptr);
  EXPECT_EQ(kxUiBattleManager::GetSideHudPart(1), nullptr);
  EXPECT_EQ(kxUiBattleManager::GetSideWinIcon(0), nullptr);
  EXPECT_EQ(kxUiBattleManager::GetPulse(0), nullptr);

  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(kxUiBattleManager::Get(), nullptr);  // before the battle-begin fade
  battle->CreateUiManager();
  kxUiBattleManager* manager = kxUiBattleManager::Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, battle->uiManager);
  for (int32_t side : {0, 1}) {
    kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetSide(), side);
    EXPECT_EQ(kxUiBattleManager::GetSideHudPart(side), hud->GetLifeBar());
    EXPECT_NE(hud->GetLifeBar(), nullptr);
    EXPECT_EQ(kxUiBattleManager::GetSideWinIcon(side), hud->GetWinIcon());
  }
  EXPECT_EQ(kxUiBattleManager::GetSideHud(2), nullptr);
  EXPECT_EQ(kxUiBattleManager::GetSideHud(-1), nullptr);
  EXPECT_NE(kxUiBattleManager::GetPulse(2), nullptr);
  EXPECT_EQ(kxUiBattleManager::GetPulse(3), nullptr);
  // The round timer and the rush clash display are made; the stage
  // gimmick display only on a stage with one, the Morvanto icon only on its
  // stage, and the mission bar (not a battle object) only in the modes that
  // have missions.
  EXPECT_NE(manager->GetChild(kxUiBattleManager::kRoundTimer), nullptr);
  EXPECT_NE(manager->GetChild(kxUiBattleManager::kRushDisplay), nullptr);
  EXPECT_EQ(manager->GetChild(kxUiBattleManager::kRushDisplay), kxUiBattleManager::GetRushDisplay());
  for (int32_t child = kxUiBattleManager::kStageGimmickDisplay; child < kxUiBattleManager::kChildCount; ++child)
    EXPECT_EQ(manager->GetChild(child), nullptr) << child;
  EXPECT_EQ(kxUiBattleManager::GetMissionBar(), nullptr);

  // The result state deletes it; so does the end of the battle scene.
  battle->DeleteUiManager();
  EXPECT_EQ(kxUiBattleManager::Get(), nullptr);
  battle->CreateUiManager();
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();
  EXPECT_EQ(kxUiBattleManager::Get(), nullptr);
}

TEST_F(BattleHudTest, ManagerStartsClosedOpensAndPlaysBackWhenClosedAtOnce) {
  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  kxUiBattleManager* manager = battle->uiManager;
  kxUiAnm* root = Anm(manager->GetPart(kxUiBattleManager::kRoot));
  ASSERT_NE(root, nullptr);
  // Built closed: the root hidden at time 0.
  EXPECT_EQ(root->visible, 0);
  EXPECT_EQ(root->GetTime(), 0);
  EXPECT_EQ(manager->GetOpenPhase(), kxUiBattleManager::kIdle);

  kxUiBattleManager::NotifyAll(1, 0);
  for (int i = 0; i < 10; ++i) manager->Ctrl();
  const int32_t opened = root->GetTime();
  EXPECT_GT(opened, 0);
  EXPECT_TRUE(kxUiBattleManager::IsOpenDone(0));
  EXPECT_FALSE(kxUiBattleManager::IsOpenDone(1));
  // Closing plays back from where the root stands and hides it at 0.
  kxUiBattleManager::NotifyAll(0, 0);
  EXPECT_FALSE(kxUiBattleManager::IsOpenDone(0));
  manager->Ctrl();
  EXPECT_LT(root->GetTime(), opened);
  EXPECT_EQ(root->visible, 1);
  for (int i = 0; i < 40 && manager->GetOpenPhase() != kxUiBattleManager::kIdle; ++i) manager->Ctrl();
  EXPECT_EQ(manager->GetOpenPhase(), kxUiBattleManager::kIdle);
  EXPECT_EQ(root->GetTime(), 0);
  EXPECT_EQ(root->visible, 0);

  // Opened at once it stands at frame 30 and stays shown.
  kxUiBattleManager::NotifyAll(1, 1);
  manager->Ctrl();
  EXPECT_EQ(root->GetTime(), kxUiBattleManager::kOpenTime);
  EXPECT_EQ(root->visible, 1);
  EXPECT_TRUE(kxUiBattleManager::IsOpenDone(1));
}

TEST_F(BattleHudTest, DecidedMatchStopsThePulsesAndReachesEverySideObject) {
  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  kxUiBattleManager* manager = battle->uiManager;
  manager->Ctrl();
  const uint32_t phaseA = manager->GetPulseRecord(0).phase;
  EXPECT_EQ(phaseA, 20u);
  EXPECT_EQ(manager->GetPulseRecord(1).phase, 10u);
  kxUiBattleManager::SetFlagsAll(1);
  for (int i = 0; i < 5; ++i) manager->Ctrl();
  EXPECT_EQ(manager->GetPulseRecord(0).phase, phaseA);
  EXPECT_EQ(manager->GetFlags(), 1);
  for (int32_t side : {0, 1}) {
    kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetFlags(), 1);
    int32_t children = 0;
    for (int32_t i = 0; i < kxUiBattleHud::kChildCount; ++i) {
      if (kxUiBattleObject* child = hud->GetChild(i)) {
        EXPECT_EQ(child->GetFlags(), 1) << side << " " << i;
        ++children;
      }
    }
    // Combo, win icons, life bar, guard gauge, heart-heat gauge, crisis,
    // situation texts, status icons, the side arrow, the practice command
    // overlay and the support gauge and mark (every battle has one per
    // side).
    EXPECT_EQ(children, 12);
  }
  kxUiBattleManager::SetFlagsAll(0);
  manager->Ctrl();
  EXPECT_EQ(manager->GetPulseRecord(0).phase, phaseA + 20u);
}

TEST_F(BattleHudTest, CaptionFollowsTheMoveNameSwitchOnTheNextFrame) {
  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  kxUiBattleManager* manager = battle->uiManager;
  kxUiObject* caption = manager->GetPart(kxUiBattleManager::kCaption);
  ASSERT_NE(caption, nullptr);
  auto offsetY = [&] { return static_cast<kxUiClump*>(caption)->GetOffset().y; };
  // Switch 0: the move names show and the caption sits 28 higher.
  EXPECT_EQ(manager->GetCaptionState(), 1);
  EXPECT_FLOAT_EQ(offsetY(), -28.0f);
  Param().GetRule().roundSpare = 1;
  EXPECT_FLOAT_EQ(offsetY(), -28.0f);
  manager->Ctrl();
  EXPECT_EQ(manager->GetCaptionState(), 0);
  EXPECT_FLOAT_EQ(offsetY(), 0.0f);
  EXPECT_FLOAT_EQ(static_cast<kxUiClump*>(caption)->GetOffset().z, 100.0f);
  Param().GetRule().roundSpare = 0;
}

TEST_F(BattleHudTest, PracticeLayoutOnlyInPracticeOutsidePlayKind4) {
  const struct {
    int32_t mode, playKind;
    bool practice;
  } cases[] = {{3, 0, true}, {3, 4, false}, {1, 0, false}, {10, 0, false}, {3, 1, true}};
  for (const auto& c : cases) {
    Param().SetMode(c.mode);
    kxGame::Get().playKind = c.playKind;
    EXPECT_EQ(kxUiBattleHud::IsPracticeLayout(), c.practice) << c.mode << " " << c.playKind;
  }
}

// ---- life bar, name plate and win icons

class LifeBarTest : public BattleHudTest {
 protected:
  std::unique_ptr<kxUiBattleLifeBar> BuildBar(int32_t side, const char* code) {
    auto bar = std::make_unique<kxUiBattleLifeBar>();
    bar->Build(side, nullptr, code);
    return bar;
  }
  void SetLife(int32_t side, float life, float maxLife) {
    duel_.GetSideSlot(side).SetMaxLife(maxLife);
    duel_.GetSideSlot(side).SetLife(life);
  }
};

TEST_F(LifeBarTest, FaceAndNameComeFromTheFightersFilesOrTheCommonStandIns) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    // The fighter's files are not loaded: the common stand-ins.
    auto unknown = BuildBar(side, kCode);
    EXPECT_EQ(NodeOf(unknown->GetPart(kxUiBattleLifeBar::kFace)), "face_unknown");
    EXPECT_EQ(NodeOf(unknown->GetPart(kxUiBattleLifeBar::kName)), "name_unknown");
    EXPECT_EQ(Anm(unknown->GetPart(kxUiBattleLifeBar::kName))->GetTime(), side * 100);
    EXPECT_EQ(unknown->GetPart(kxUiBattleLifeBar::kSecondName), nullptr);
    // The common fighter's life-bar kind 1 has the mode bar of its crisis.
    EXPECT_EQ(NodeOf(unknown->GetPart(kxUiBattleLifeBar::kModeBar)), "btl_life_g_mode");
    EXPECT_EQ(unknown->GetPart(kxUiBattleLifeBar::kWinText), nullptr);
    EXPECT_EQ(NodeOf(unknown->GetPart(kxUiBattleLifeBar::kLabel)),
              side == 0 ? "btl_txt_player_1p" : "btl_txt_player_2p");
  }
  Load("data/ui/duel/char/btl_1qel.tgbin");
  Load("data/ui/duel/name/LANG/name_1qel.tgbin");
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    auto own = BuildBar(side, kCode);
    EXPECT_EQ(NodeOf(own->GetPart(kxUiBattleLifeBar::kFace)), side == 0 ? "face_1qel_1p" : "face_1qel_2p");
    EXPECT_EQ(NodeOf(own->GetPart(kxUiBattleLifeBar::kName)), "name_1qel");
    EXPECT_EQ(Anm(own->GetPart(kxUiBattleLifeBar::kName))->GetTime(), side * 100);
  }
}

// The flying fighter's plate (its roster code "2xeq") holds its second
// form's name beside the first, hidden until the switch; other plates have
// none and keep their one name shown.
TEST_F(LifeBarTest, FlyingFightersPlateSwitchesToItsSecondName) {
  for (const testsupport::GameDataFile& f : testsupport::BuildBattleHudFighterFiles("2xeq"))
    ASSERT_TRUE(sys_.Write(f.path, f.bytes));
  Load("data/ui/duel/name/LANG/name_2xeq.tgbin");
  Load("data/ui/duel/name/LANG/name_1qel.tgbin");
  auto xeq = BuildBar(0, "2xeq");
  kxUiObject* first = xeq->GetPart(kxUiBattleLifeBar::kName);
  kxUiObject* second = xeq->GetPart(kxUiBattleLifeBar::kSecondName);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(NodeOf(second), "name_2xeq_02");
  struct Case {
    const char* name;
    int32_t on;
    int32_t firstVisible, secondVisible;
  };
  for (const Case& c : {Case{"at the start", -1, 1, 0}, Case{"switched on", 1, 0, 1}, Case{"switched off", 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    if (c.on >= 0) xeq->SetAltName(c.on);
    EXPECT_EQ(first->visible, c.firstVisible);
    EXPECT_EQ(second->visible, c.secondVisible);
  }
  auto plain = BuildBar(1, kCode);
  EXPECT_EQ(plain->GetPart(kxUiBattleLifeBar::kSecondName), nullptr);
  plain->SetAltName(1);
  EXPECT_EQ(plain->GetPart(kxUiBattleLifeBar::kName)->visible, 1) << "one name stays shown";
}

TEST_F(LifeBarTest, ControllerLabelTellsPlayersAndComputers) {
  const struct {
    bool cpu0, cpu1;
    int32_t label0, label1;
  } cases[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 2, 2}};
  for (const auto& c : cases) {
    Param().GetPlayerParam(0)->SetCpu(0, 1, 0, 0);
    if (!c.cpu0) Param().GetPlayerParam(0)->SetHuman(0, 0, 0, 0, 0, 0);
    Param().GetPlayerParam(1)->SetCpu(0, 1, 0, 0);
    if (!c.cpu1) Param().GetPlayerParam(1)->SetHuman(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(kxUiBattleObject::GetSideControllerLabel(0, 1), c.label0);
    EXPECT_EQ(kxUiBattleObject::GetSideControllerLabel(1, 1), c.label1);
    auto bar = BuildBar(1, kCode);
    EXPECT_EQ(Anm(bar->GetPart(kxUiBattleLifeBar::kLabel))->GetTime(), c.label1 * 100);
  }
}

TEST_F(LifeBarTest, DamageBarHoldsTheOldLifeUntilTheHoldAndTheComboEnd) {
  SetLife(0, 1000.0f, 1000.0f);
  auto bar = BuildBar(0, kCode);
  kxUiAnm* damage = bar->GetBar(kxUiBattleLifeBar::kDamageBar);
  kxUiAnm* normal = bar->GetBar(kxUiBattleLifeBar::kNormalBar);
  ASSERT_NE(damage, nullptr);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->GetTime(), kBarEnd);
  EXPECT_EQ(bar->GetPart(kxUiBattleLifeBar::kFullMark)->visible, 1);

  // A hit during the opponent's combo: the damage bar stays at full life.
  fighters_[1].combo.AddDirect(3);
  SetLife(0, 500.0f, 1000.0f);
  bar->Ctrl();
  EXPECT_EQ(normal->GetTime(), kBarEnd / 2);
  EXPECT_EQ(damage->visible, 1);
  EXPECT_EQ(damage->GetTime(), kBarEnd);
  EXPECT_FLOAT_EQ(bar->GetDamageSpeed(), -2.0f);
  EXPECT_EQ(bar->GetPart(kxUiBattleLifeBar::kFullMark)->visible, 0);
  for (int i = 0; i < 20; ++i) bar->Ctrl();
  EXPECT_EQ(damage->GetTime(), kBarEnd);
  // The combo ends: it drains, faster each frame, and hides at the life.
  fighters_[1].combo.Reset();
  bar->Ctrl();
  EXPECT_FLOAT_EQ(bar->GetDamageSpeed(), -2.3f);
  int frames = 0;
  while (damage->visible != 0 && frames < 200) {
    bar->Ctrl();
    ++frames;
  }
  EXPECT_EQ(damage->visible, 0);
  EXPECT_EQ(damage->GetTime(), kBarEnd / 2);
  EXPECT_FLOAT_EQ(bar->GetDamageSpeed(), 0.0f);
  EXPECT_GE(bar->GetDamageSpeed(), -4.0f);

  // Healing hides the damage bar at once.
  SetLife(0, 400.0f, 1000.0f);
  bar->Ctrl();
  EXPECT_EQ(damage->visible, 1);
  SetLife(0, 800.0f, 1000.0f);
  bar->Ctrl();
  EXPECT_EQ(damage->visible, 0);
  EXPECT_EQ(damage->GetTime(), kBarEnd * 8 / 10);
}

TEST_F(LifeBarTest, DamageActionHoldsUntilActionOneAGuardFor30Updates) {
  HudFighter& f = fighters_[0];
  kxPlayerActionManager& m = f.GetActionManager();
  ASSERT_TRUE(m.RegisterAction(40, ZOKX_NEW kxPlAct_Damage(&f, &m, "Damage", 0)));
  ASSERT_TRUE(m.RegisterAction(41, ZOKX_NEW kxPlAct_Guard(&f, &m, "Guard", 0)));
  const struct {
    const char* name;
    int32_t action;
    int32_t heldUpdates;  // -1: until action 1
  } cases[] = {{"damage", 40, -1}, {"guard", 41, 30}, {"neither", 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLife(0, 1000.0f, 1000.0f);
    f.Become(2);
    auto bar = BuildBar(0, kCode);
    kxUiAnm* damage = bar->GetBar(kxUiBattleLifeBar::kDamageBar);
    ASSERT_NE(damage, nullptr);
    f.Become(c.action);
    SetLife(0, 600.0f, 1000.0f);
    bar->Ctrl();
    EXPECT_EQ(bar->IsDrainHeld(), c.heldUpdates != 0);
    const int32_t wait = c.heldUpdates < 0 ? 50 : c.heldUpdates - 1;
    for (int i = 0; i < wait; ++i) bar->Ctrl();
    EXPECT_EQ(damage->GetTime(), kBarEnd) << "still at the old life";
    if (c.heldUpdates < 0) {
      EXPECT_TRUE(bar->IsDrainHeld());
      f.Become(1);
    }
    bar->Ctrl();
    EXPECT_FALSE(bar->IsDrainHeld());
    for (int i = 0; i < 5; ++i) bar->Ctrl();
    EXPECT_LT(damage->GetTime(), kBarEnd) << "draining";
  }
}

TEST_F(LifeBarTest, LowLifeAndAnEmptyMaximumGiveEmptyBarsWithoutNaN) {
  SetLife(0, 0.0f, 0.0f);
  auto bar = BuildBar(0, kCode);
  for (int32_t part : {kxUiBattleLifeBar::kNormalBar, kxUiBattleLifeBar::kRecoveryBar, kxUiBattleLifeBar::kDamageBar,
                       kxUiBattleLifeBar::kStatusBar}) {
    kxUiAnm* anm = bar->GetBar(part);
    ASSERT_NE(anm, nullptr) << part;
    EXPECT_EQ(anm->GetTime(), 0) << part;
  }
  EXPECT_TRUE(bar->IsLowLife());
  bar->Ctrl();
  EXPECT_EQ(bar->GetBar(kxUiBattleLifeBar::kRecoveryBar)->GetTime(), 0);
  // Back above a fifth of the life: no longer low.
  SetLife(0, 300.0f, 1000.0f);
  bar->Ctrl();
  EXPECT_FALSE(bar->IsLowLife());
}

TEST_F(LifeBarTest, VersusWinCountShowsOneElementPerDigit) {
  Param().SetMode(5);
  kxVersusModeManager::CreateInstance();
  const struct {
    int32_t wins;
    const char* node;
    std::vector<int32_t> digits;  // thousands first, -1 none
  } cases[] = {
      {0, nullptr, {-1, -1, -1, -1}},        {7, "vs_wins_num", {-1, -1, -1, 7}},
      {42, "vs_wins_num02", {-1, -1, 4, 2}}, {305, "vs_wins_num03", {-1, 3, 0, 5}},
      {1234, "vs_wins_num04", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wins);
    kxVersusModeManager::GetInstance()->GetEndless().wins = c.wins;
    auto bar = BuildBar(0, kCode);
    for (int32_t i = 0; i < 4; ++i) {
      kxUiAnm* digit = bar->GetWinDigit(i);
      if (c.digits[i] < 0) {
        EXPECT_EQ(digit, nullptr) << i;
        continue;
      }
      ASSERT_NE(digit, nullptr) << i;
      EXPECT_EQ(NodeOf(digit), c.node);
      EXPECT_EQ(digit->GetTime(), c.digits[i] * 100) << i;
    }
    // Side 1 never shows the count.
    auto other = BuildBar(1, kCode);
    EXPECT_EQ(other->GetWinDigit(3), nullptr);
  }
}

TEST_F(LifeBarTest, WinIconsShowTheNeededSlotsAndAddOnePerWinUpToTheRounds) {
  const struct {
    const char* name;
    int32_t mode, rounds, blanks;
  } cases[] = {{"best of 3", 1, 3, 2}, {"best of 5", 1, 5, 3}, {"practice", 3, 3, 0}, {"one round", 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Param().SetMode(c.mode);
    Param().GetRule().SetRoundCount(static_cast<int8_t>(c.rounds));
    auto bar = BuildBar(0, kCode);
    kxUiBattleWinIcon icons;
    icons.Build(0, bar->GetPart(kxUiBattleLifeBar::kFrame));
    int32_t shown = 0;
    for (int32_t i = 0; i < 3; ++i) shown += icons.GetPart(kxUiBattleWinIcon::kFirstBlank + i)->visible;
    EXPECT_EQ(shown, c.blanks);
  }
  Param().SetMode(1);
  Param().GetRule().SetRoundCount(3);
  auto bar = BuildBar(0, kCode);
  kxUiBattleWinIcon icons;
  icons.Build(0, bar->GetPart(kxUiBattleLifeBar::kFrame));
  EXPECT_TRUE(icons.IsEffectFinished());
  sound_.played.clear();
  icons.AddWin(7);  // no such kind
  icons.AddWin(-1);
  EXPECT_EQ(icons.GetWins(), 0);
  for (int32_t kind : {0, 3, 6, 1}) icons.AddWin(kind);
  EXPECT_EQ(icons.GetWins(), 3);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{82, 82, 82}));
  const char* nodes[] = {"win_icon_v", "win_icon_d", "win_icon_h"};
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(NodeOf(icons.GetPart(kxUiBattleWinIcon::kFirstIcon + i)), nodes[i]) << i;
  EXPECT_FALSE(icons.IsEffectFinished());
  for (int i = 0; i < 100 && !icons.IsEffectFinished(); ++i) icons.Ctrl();
  EXPECT_TRUE(icons.IsEffectFinished());

  // Five rounds allow more wins than the frame has slots: the fourth and
  // fifth add nothing (the part table ends at the third icon).
  Param().GetRule().SetRoundCount(5);
  kxUiBattleWinIcon longer;
  longer.Build(0, bar->GetPart(kxUiBattleLifeBar::kFrame));
  for (int32_t kind : {0, 1, 2, 3, 4}) longer.AddWin(kind);
  EXPECT_EQ(longer.GetWins(), 3);
  EXPECT_EQ(longer.GetPartCount(), kxUiBattleWinIcon::kPartCount);
}

// ---- the stage gimmick display

// A gimmick that only shows banners.
class BannerGimmick : public kxStageGimmick {
 public:
  explicit BannerGimmick(kxGameObjectContainerInterface& container) : kxStageGimmick(container) { SetBannerCount(3); }
  void Update() override {}
  void Draw() override {}
};

TEST_F(BattleHudTest, OnlyAStageWithARowGetsAGimmickDisplayAndItsLayoutFile) {
  const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(2);
  ASSERT_TRUE(sys_.Write(banners.path, banners.bytes));
  struct Case {
    const char* name;
    uint32_t stage;
    int32_t row;
  } cases[] = {
      {"a stage without a row", NameCrc32String("STAGE_9_NOWHERE"), -1},
      {"the third stage of the table", kxStageIdOfIndex(2), 2},
      {"a stage listed in another row than its index", kxStageIdOfIndex(12), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().SetStage(0, static_cast<int32_t>(c.stage), 1);
    EXPECT_EQ(kxUiStageGimmickDisplay::FindStageGimmickRow(), c.row);
    kxUiBattleManager manager;
    manager.ResetState();
    auto* display = static_cast<kxUiStageGimmickDisplay*>(manager.GetChild(kxUiBattleManager::kStageGimmickDisplay));
    EXPECT_EQ(display != nullptr, c.row >= 0);
    if (display != nullptr) {
      EXPECT_EQ(display->GetRow(), c.row);
    }
    kxFileLoadListForUi ui;
    kxFileLoadSet set;
    const bool added = kxUiStageGimmickDisplay::AddStageGimmickUiFile(&ui, &set);
    // Only row 2's layout is written.
    EXPECT_EQ(added, c.row == 2);
    if (c.row == 2) {
      EXPECT_EQ(ui.GetReferenceCount(banners.path.c_str()), 1);
    }
    if (c.row < 0) {
      EXPECT_EQ(kxUiStageGimmickDisplay::GetStageGimmickFile(), nullptr);
    }
    ui.ReleaseAll();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
}

TEST_F(BattleHudTest, OnRowTwoSlotSevenReplaysPartThreeAndWithoutADisplayNothingPlays) {
  const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(2);
  ASSERT_TRUE(sys_.Write(banners.path, banners.bytes));
  Load(banners.path.c_str());
  Param().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(2)), 1);
  // No manager yet: no banner.
  EXPECT_EQ(kxUiStageGimmickDisplay::ShowStageGimmickPart(0, 0), nullptr);
  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  auto* display = static_cast<kxUiStageGimmickDisplay*>(kxUiBattleManager::GetStageGimmickDisplay());
  ASSERT_NE(display, nullptr);
  for (int32_t part = 0; part < 7; ++part) {
    ASSERT_NE(Anm(display->GetPart(part)), nullptr) << part;
    EXPECT_EQ(display->GetPart(part)->visible, 0) << part;
  }
  kxUiObject* replay = kxUiStageGimmickDisplay::ShowStageGimmickPart(7, 0);
  EXPECT_EQ(replay, display->GetPart(3));
  EXPECT_EQ(NodeOf(replay), "btl_stg_gimmick_3yekcastle01_04");
  EXPECT_EQ(kxUiStageGimmickDisplay::ShowStageGimmickPart(3, 0), replay);
  EXPECT_EQ(display->GetActiveMask(), (1u << 7) | (1u << 3));
  // No slot 8 on this row.
  EXPECT_EQ(kxUiStageGimmickDisplay::ShowStageGimmickPart(8, 0), nullptr);
  // A played banner ends hidden.
  for (int i = 0; i < 200 && display->GetActiveMask() != 0; ++i) display->Ctrl();
  EXPECT_EQ(display->GetActiveMask(), 0u);
  EXPECT_EQ(replay->visible, 0);
}

TEST_F(BattleHudTest, ABannerPlaysOpaqueWithItsSoundOnlyWhileThePresentationIsAllowed) {
  const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(0);
  ASSERT_TRUE(sys_.Write(banners.path, banners.bytes));
  Load(banners.path.c_str());
  Param().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(0)), 1);
  kxCharacterManager characters(kxGameObjectRegistry::Get());
  auto* gimmick = static_cast<BannerGimmick*>(characters.Find(characters.Create<BannerGimmick>()));
  const int32_t bannerSound = kxStageGimmickSound::GetSeId(42);
  auto plays = [&] { return std::count(sound_.played.begin(), sound_.played.end(), bannerSound); };

  // Without a display a banner is nothing: no sound.
  EXPECT_EQ(gimmick->ShowBanner(0), nullptr);
  gimmick->HideBanners();
  EXPECT_EQ(plays(), 0);

  HudBattleScene* battle = PushBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  kxUiAnm* banner = Anm(gimmick->ShowBanner(1));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(NodeOf(banner), "btl_stg_gimmick_1yekcastle01_02");
  EXPECT_FLOAT_EQ(banner->GetAlpha(), 1.0f);
  EXPECT_EQ(plays(), 1);
  // Index 3 is no banner of this gimmick.
  EXPECT_EQ(gimmick->ShowBanner(3), nullptr);
  // A quiet direction plays it transparent and silent.
  kxBattleDirectionManager::Create();
  kxBattleDirectionManager::BeginDirection(-1, 3);
  EXPECT_FLOAT_EQ(Anm(gimmick->ShowBanner(1))->GetAlpha(), 0.0f);
  EXPECT_EQ(plays(), 1);
  kxBattleDirectionManager::Destroy();
  gimmick->HideBanners();
  EXPECT_FLOAT_EQ(banner->GetAlpha(), 0.0f);
  kxStageGimmickSound::ClearLists();
}

}  // namespace
