#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gameroot_fixture.h"
#include "app/scene/kxscenegameroot.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "boot/kxsceneplaceholder.h"
#include "app/scene/kxscenetitle.h"

namespace {

constexpr uint32_t kStandInDecide = 0x2000, kStandInCancel = 0x4000;

class StandInPad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t triggered = 0;
};

uint32_t g_standInPointerButtons = 0;
bool StandInPointer(int32_t, kxPointerRecord* record) {
  *record = kxPointerRecord{};
  record->triggered = record->held = g_standInPointerButtons;
  return true;
}

TEST(SceneTable, HoldsEveryIdFrom2To109Except38Once) {
  ASSERT_EQ(GetSceneTableSize(), 107);
  std::set<int32_t> ids;
  for (int32_t i = 0; i < GetSceneTableSize(); ++i) {
    const kxSceneFactoryEntry* row = GetSceneTableEntry(i);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(ids.insert(row->id).second) << row->id;
    EXPECT_STRNE(row->className, "") << row->id;
  }
  EXPECT_EQ(ids.count(1), 0u);  // the root scene comes from the framework parameters
  EXPECT_EQ(ids.count(38), 0u);
  EXPECT_EQ(*ids.begin(), 2);
  EXPECT_EQ(*ids.rbegin(), 109);
  EXPECT_EQ(GetSceneTableEntry(-1), nullptr);
  EXPECT_EQ(GetSceneTableEntry(107), nullptr);
}

TEST_F(GameRootTest, EveryRegisteredIdCreatesASceneNamedAfterItsRow) {
  for (int32_t i = 0; i < GetSceneTableSize(); ++i) {
    const kxSceneFactoryEntry* row = GetSceneTableEntry(i);
    SCOPED_TRACE(row->id);
    kxScene* scene = row->factory(row->className, row->id);
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->GetName(), row->className);
    kxDelete(scene);
  }
}

TEST_F(GameRootTest, NamedRowsOfTheTable) {
  struct Case {
    int32_t id;
    const char* name;
  } const cases[] = {
      {72, "kxSceneOptionSettingKeyConfig"},
      {73, "kxSceneOptionSettingKeyConfig"},
      {45, "kxSceneGameRoot"},
      {27, "kxSceneBootRoot"},
      {58, "kxSceneNetShutdown"},
      {97, "kxSceneTitle"},
      {2, "kxSceneAutoSave"},
      {109, "kxSceneTermList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Created by the scene manager from the registered record.
    Scenes().SceneChange(c.id);
    Scenes().Update();
    ASSERT_EQ(Scenes().GetCurrentSceneId(), c.id);
    EXPECT_STREQ(Scenes().GetCurrentSceneName(), c.name);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
  const kxSceneFactoryEntry* row72 = nullptr;
  const kxSceneFactoryEntry* row73 = nullptr;
  for (int32_t i = 0; i < GetSceneTableSize(); ++i) {
    if (GetSceneTableEntry(i)->id == 72) row72 = GetSceneTableEntry(i);
    if (GetSceneTableEntry(i)->id == 73) row73 = GetSceneTableEntry(i);
  }
  ASSERT_TRUE(row72 && row73);
  EXPECT_EQ(row72->factory, row73->factory);  // one class, one factory
}

TEST_F(GameRootTest, NetworkShutdownWithoutSessionEndsAtOnceAndTheTitleStays) {
  Scenes().SceneChange(97);
  Scenes().Update();
  const int32_t below = Scenes().GetCurrentSceneId();
  Scenes().SceneChange(58);
  RunFrame();  // 58 enters: nothing to leave
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 58);
  RunFrame();  // it closes and pops itself
  RunFrame();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 97);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 97);
  // Without its files the title waits in its loading state.
  auto* title = dynamic_cast<kxSceneTitle*>(Scenes().GetSceneAt(Scenes().GetTop()));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetState(), kxSceneTitle::kLoadScreen);
  EXPECT_EQ(below, 97);
}

// A stand-in that stays pops itself on a cancel press of the UI input or a
// right click, so that the scene below (the mode select) comes back.
TEST_F(GameRootTest, StayingStandInPopsItselfOnCancel) {
  struct Case {
    const char* name;
    uint32_t pressed;
    uint32_t pointerButtons;
    bool pops;
  } const cases[] = {
      {"cancel press", kStandInCancel, 0, true},
      {"right click", 0, kxScreenInputManager::kRightButton, true},
      {"decide press", kStandInDecide, 0, false},
      {"left click", 0, kxScreenInputManager::kLeftButton, false},
  };
  zokxSystem* system = zokxSystem::Create();
  system->confirmMask = kStandInDecide;
  system->cancelMask = kStandInCancel;
  StandInPad pad;
  kxUiManager ui;
  ui.padInput = &pad;
  kxFramework::Get().uiManager = &ui;
  kxScreenInputHooks hooks{};
  hooks.getPointerRecord = &StandInPointer;
  kxSetScreenInputHooks(&hooks);
  kxScreenInputManager pointer;
  kxFramework::Get().screenInput = &pointer;
  // Every scene of the table is built: the stand-in goes under an id the
  // table leaves free.
  constexpr int32_t kStandInScene = 38;
  testsupport::RegisterTestScene(kStandInScene, &CreatePlaceholderScene, "kxSceneStandIn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenes().SceneChange(97);
    Scenes().Update();
    Scenes().SceneChange(kStandInScene);
    RunFrame();
    EXPECT_EQ(Scenes().GetCurrentSceneId(), kStandInScene);
    pad.triggered = c.pressed;
    g_standInPointerButtons = c.pointerButtons;
    pointer.Ctrl();
    RunFrame();
    pad.triggered = 0;
    g_standInPointerButtons = 0;
    pointer.Ctrl();
    RunFrame();
    EXPECT_EQ(Scenes().GetCurrentSceneId(), c.pops ? 97 : kStandInScene);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
  kxFramework::Get().screenInput = nullptr;
  kxSetScreenInputHooks(nullptr);
  kxFramework::Get().uiManager = nullptr;
  ui.padInput = nullptr;  // the manager would delete it
  zokxSystem::Destroy();
}

TEST_F(GameRootTest, RootSceneSharesZeroedBattleSettingsAndTitle2Flag) {
  // The root's first update would start the game root; it is not needed.
  Scenes().SceneChange(SceneRoot::kSceneId);
  Scenes().Update();
  ASSERT_EQ(Scenes().GetCurrentSceneId(), SceneRoot::kSceneId);
  kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
  auto* settings = shared.Find("BattleSequenceSettings")->Get<SceneRoot::BattleSequenceSettings>();
  auto* title2 = shared.Find("title2Flag")->Get<int32_t>();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(title2, nullptr);
  EXPECT_EQ(settings->values[0], 0u);
  EXPECT_EQ(settings->values[1], 0u);
  EXPECT_EQ(*title2, 0);
  // Later scenes write through the registry into the root's own record.
  settings->values[1] = 7;
  auto* root = static_cast<SceneRoot*>(Scenes().GetSceneAt(Scenes().GetTop()));
  EXPECT_EQ(root->battleSequence.values[1], 7u);
}

}  // namespace
