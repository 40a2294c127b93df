// The common menu manager over the kernel's scene and event managers: the
// scene action table, scene navigation, the key help, the guide and the
// menu idle timeout; and the common menu's own requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmntypeinfo.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "mode/kxcmnmenumanager.h"
#include "ui/kxmessagetext.h"
#include "guidecharparambuilder.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::UiWindowFixture;

class CmnMenuTestScene : public kxScene {
 public:
  void Begin(const char*) override {}
  void Update() override {}
  void End() override {}
};

kxScene* CreateCmnMenuTestScene(const char*, int32_t) { return kxNew<CmnMenuTestScene>(); }

class CmnMenuManagerTest : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    for (int32_t id : {1, 8, 10, 20, 49, 85, 87, 89, 98, 108, 200})
      testsupport::RegisterTestScene(id, &CreateCmnMenuTestScene, "CmnMenuTestScene");
    manager_ = new kxCmnMenuManager();
  }
  void TearDown() override {
    delete manager_;
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    testsupport::RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }
  // Applies the pending scene request and delivers its event.
  void Frame() {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->Update();
    fw.eventManager->Update();
  }
  void Change(int32_t id) {
    kxFramework::Get().sceneManager->SceneChange(id);
    Frame();
  }
  void Push(int32_t id) {
    kxFramework::Get().sceneManager->ScenePush(id);
    Frame();
  }
  int32_t Current() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }

  kxCmnMenuManager* manager_ = nullptr;
};

TEST_F(CmnMenuManagerTest, SceneEventsCreateKeepAndDeleteTheMenu) {
  Change(1);
  EXPECT_EQ(manager_->GetMenu(), nullptr) << "a scene outside the table changes nothing";
  Change(49);
  kxUiCmnMenu* first = manager_->GetMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsBuilt());
  Change(89);
  EXPECT_EQ(manager_->GetMenu(), first) << "49 then 89 keeps one menu";
  Change(200);
  EXPECT_EQ(manager_->GetMenu(), first);
  Change(8);
  EXPECT_EQ(manager_->GetMenu(), nullptr);
  Change(10);
  ASSERT_NE(manager_->GetMenu(), nullptr);
  Change(20);
  EXPECT_EQ(manager_->GetMenu(), nullptr);

  // Events of other names are ignored.
  manager_->ApplySceneAction(49);
  kxUiCmnMenu* menu = manager_->GetMenu();
  kxFramework::Get().eventManager->Send(kxEventNameHash("PauseOn"), -1);
  Frame();
  EXPECT_EQ(manager_->GetMenu(), menu);
}

TEST_F(CmnMenuManagerTest, SceneActionTableKeepsTheListedActions) {
  const std::vector<std::pair<int32_t, int32_t>> table = {{49, 1}, {89, 1}, {10, 1}, {85, 1}, {98, 1}, {108, 1},
                                                          {87, 1}, {20, 2}, {8, 2},  {0, 0},  {97, 0}};
  for (const auto& [id, action] : table) EXPECT_EQ(manager_->GetSceneAction(id), action) << id;
}

TEST_F(CmnMenuManagerTest, GoToScenePopsPopsBackOrChanges) {
  // A scene change stacks the new scene on the current one.
  Change(49);
  Change(89);
  Change(98);
  ASSERT_EQ(Current(), 98);
  kxCmnMenuManager::GoToScene(0);
  Frame();
  EXPECT_EQ(Current(), 89);
  Change(108);
  kxCmnMenuManager::GoToScene(49);
  Frame();
  EXPECT_EQ(Current(), 49) << "a stacked scene is popped back to";
  EXPECT_EQ(kxFramework::Get().sceneManager->FindSceneLevel(108), -1);
  kxCmnMenuManager::GoToScene(85);
  Frame();
  EXPECT_EQ(Current(), 85) << "another id changes";
  EXPECT_NE(kxFramework::Get().sceneManager->FindSceneLevel(49), -1);
}

TEST_F(CmnMenuManagerTest, SetKeyHelpAddsThePresetsByFlag) {
  manager_->SetKeyHelp(0x1F, 1);  // no menu: nothing
  Change(49);
  kxUiKeyHelpApp* bar = manager_->GetMenu()->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetEntries().size(), 2u) << "OK and Cancel after the build";
  manager_->SetKeyHelp(0x1F, 1);
  std::vector<std::string> texts;
  for (const kxUiKeyHelpEntry* e : bar->GetEntries()) texts.push_back(e->string != nullptr ? e->string : "");
  std::vector<std::string> expected;
  for (const char* id : {"MSG_Confirm", "MSG_Cancel", "MSG_Back", "MSG_Next", "cmn_skip"})
    expected.push_back(kxGetText(id));
  EXPECT_EQ(texts, expected);
  manager_->SetKeyHelp(0x4, 0);
  EXPECT_EQ(bar->GetEntries().size(), 6u) << "without clear the entries stay";
}

TEST_F(CmnMenuManagerTest, GuideTalkWhileTheGuideIsGoneOpensIt) {
  // A line of the table brings the guide in (the options leave it on); a
  // key without one leaves it out: it would stand there as an empty box.
  struct Case {
    bool inTable;
    bool talking;
    bool comesIn;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(c.inTable ? "a line of the table" : "no entry of the key");
    std::vector<uint8_t> payload;
    if (c.inTable) {
      testsupport::GuideCharParamBuilder table;
      table.Add({"guide_mode_select", testsupport::kGuideCharaNode, {{"guide_speaker_00", "line_a"}}, 0, 0, 0});
      payload = table.Build();
    }
    CreateGuideCharParam()->LoadPayload(payload.data(), payload.size());
    Change(49);
    kxUiGuide* guide = manager_->GetMenu()->GetGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetState(), kxUiGuide::kGone);
    EXPECT_FALSE(kxCmnMenuManager::IsGuideTalking(guide));
    const uint32_t key = NameCrc32String("guide_mode_select");
    manager_->GuideTalk(key);
    EXPECT_EQ(guide->GetLastKey(), key);
    EXPECT_EQ(kxCmnMenuManager::IsGuideTalking(guide), c.talking);
    EXPECT_EQ(guide->GetRequestedState() == kxUiGuide::kAppear, c.comesIn);
    for (int32_t i = 0; i < 60; ++i) manager_->GetMenu()->Ctrl();
    EXPECT_EQ(guide->GetState() == kxUiGuide::kGone, !c.comesIn) << guide->GetState();
    EXPECT_FALSE(kxCmnMenuManager::IsGuideTalking(nullptr));
    Change(1);
    DestroyGuideCharParam();
  }
}

TEST(CmnMenuIdleTimeout, RunsOutOnTheLastFrameAndStaysOut) {
  zokxSystem* system = zokxSystem::Create();
  ASSERT_NE(system, nullptr);
  system->SetFrameRate(60);
  kxCmnMenuManager::SetMenuIdleTimeout(45);
  int32_t first = -1;
  for (int32_t call = 1; call <= 2800; ++call) {
    const bool out = kxCmnMenuManager::IsMenuIdleTimedOut();
    if (out && first < 0) first = call;
    if (first > 0) {
      EXPECT_TRUE(out) << call;
    }
  }
  EXPECT_EQ(first, 2700);
  kxCmnMenuManager::SetMenuIdleTimeout(-1);
  for (int32_t call = 0; call < 3000; ++call) ASSERT_FALSE(kxCmnMenuManager::IsMenuIdleTimedOut());
  zokxSystem::Destroy();
}

}  // namespace
