// The battle setting page drawn on the OpenGL device (llvmpipe), 1280 x 720
// so that UI units are pixels, over the generated common and option files
// and texts, opened by a test scene in place of the battle settings scene:
// frames run the scene manager and the tasks as the game's loop does
// (control steps, then the draw steps into the UI screen). The open page
// shows its item
// window's frame, and one left press on the music row (stored 10) shortens
// the lit part of its volume gauge by one step. Set QEL_TEST_FRAME_OUT to a
// path to get the two frames as PPM pictures (suffixed 0 and 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmnselectbuilder.h"
#include "cmnuigpufixture.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/option/kxuioptionsettingbattle.h"
#include "optionpagebuilder.h"
#include "saverecord.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

#include "kxscene.h"
#include "kxscenemanager.h"

namespace {

constexpr uint32_t kLeftButton = 0x80;
constexpr int32_t kBattleSettingsScene = 69;

// Makes, opens and deletes the page as the battle settings scene does, and
// pops when the page has closed.
class OptionPageTestScene : public kxScene {
 public:
  static kxUiOptionSettingBattle*& Page() {
    static kxUiOptionSettingBattle* page = nullptr;
    return page;
  }
  void Begin(const char*) override {
    Page() = kxNew<kxUiOptionSettingBattle>();
    Page()->Reset();
    Page()->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  }
  void Update() override {
    if (Page() != nullptr && Page()->IsClosed()) kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override {
    if (Page() != nullptr) kxDelete(Page());
    Page() = nullptr;
  }
};

kxScene* CreateOptionPageTestScene(const char*, int32_t) { return kxNew<OptionPageTestScene>(); }

class OptionSettingBattleGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    const testsupport::GameDataFile option = testsupport::BuildOptionUiFile();
    ASSERT_TRUE(sys_->Write(option.path, option.bytes));
    resources_.RequestLoad(option.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(option.path.c_str()), 2u);
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::OptionPageText& t : testsupport::OptionPageTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    optionPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageOption"), "messageOption", -1, optionPayload_.data(),
                              static_cast<uint32_t>(optionPayload_.size()));
    kxSndSys::SetInstance(&sound_);
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(11);
    save_.Put(1040, 10);
  }
  void ReleaseWindow() override {
    // The scene deletes the page when it ends.
    testsupport::RemoveKernelManagers();
    page_ = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
    kxSndSys::SetInstance(nullptr);
  }
  void Frame(uint32_t buttons = 0) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    if (page_ != nullptr)
      if (kxUiSelectListApp* list = page_->GetItemList())
        if (kxUiFontApp* text = list->GetTextElement()) text->AfterCtrl();
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.sceneManager->Update();
    page_ = OptionPageTestScene::Page();
    fw.taskManager->RunTasks(2, 79, true);
    manager_.padInput->ClearMasks();
  }
  std::vector<uint32_t> Draw() {
    return DrawFrame(0.0f, [] { kxFramework::Get().taskManager->RunTasks(85, -1, true); });
  }
  static bool Near(uint32_t pixel, uint32_t rgba) {
    const int r = int(rgba >> 24), g = int(rgba >> 16 & 0xFF), b = int(rgba >> 8 & 0xFF);
    return std::abs(int(pixel & 0xFF) - r) < 12 && std::abs(int(pixel >> 8 & 0xFF) - g) < 12 &&
           std::abs(int(pixel >> 16 & 0xFF) - b) < 12;
  }
  // The longest run of the gauge's colour on any line within 16 pixels of y.
  static int GaugeLength(const std::vector<uint32_t>& px, float y) {
    int best = 0;
    for (int dy = -16; dy <= 16; ++dy) {
      const int row = int(y) + dy;
      if (row < 0 || row >= int(kHeight)) continue;
      int n = 0;
      for (uint32_t x = 0; x < kWidth; ++x) n += Near(At(px, x, uint32_t(row)), testsupport::kSoundBarColour) ? 1 : 0;
      best = std::max(best, n);
    }
    return best;
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  testsupport::UiSoundRecorder sound_;
  std::vector<uint8_t> optionPayload_;
  kxUiOptionSettingBattle* page_ = nullptr;
};

TEST_F(OptionSettingBattleGpu, ShowsTheFrameAndALeftPressShortensTheMusicGauge) {
  testsupport::RegisterTestScene(kBattleSettingsScene, &CreateOptionPageTestScene, "OptionPageTestScene");
  kxFramework::Get().sceneManager->SceneChange(kBattleSettingsScene);
  Frame();
  ASSERT_NE(page_, nullptr) << "the scene made the page";
  kxUiSelectWindowApp* window = page_->GetItemWindow();
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 30 && window->GetCurrentPhase() != kxUiTransition::kOpened; ++i) Frame();
  ASSERT_EQ(window->GetCurrentPhase(), kxUiTransition::kOpened);
  Frame();
  ASSERT_EQ(page_->GetItemList()->GetValueIndex(0), 10);
  zokxVector2 row0;
  page_->GetItemList()->GetRowPosition(&row0, 0);

  const std::vector<uint32_t> before = Draw();
  SaveFrame(before, "0");
  int frameTexels = 0;
  for (uint32_t y = 0; y < kHeight; y += 4)
    for (uint32_t x = 0; x < kWidth; x += 4)
      frameTexels += Near(At(before, x, y), testsupport::kMenuWindowCentreColour);
  EXPECT_GT(frameTexels, 2000) << "the item window's frame";
  const int full = GaugeLength(before, row0.y);
  EXPECT_NEAR(full, int(testsupport::kSoundBarLength), 4);

  Frame(kLeftButton);
  Frame();
  ASSERT_EQ(page_->GetItemList()->GetValueIndex(0), 9);
  const std::vector<uint32_t> after = Draw();
  SaveFrame(after, "1");
  const int step = int(testsupport::kSoundBarLength) / int(testsupport::kSoundBarSteps);
  EXPECT_NEAR(full - GaugeLength(after, row0.y), step, 3) << "one step of " << step << " pixels";

  Frame(kDecide);
  for (int i = 0; i < 60 && kxFramework::Get().sceneManager->IsSceneInStack(kBattleSettingsScene); ++i) Frame();
  EXPECT_FALSE(kxFramework::Get().sceneManager->IsSceneInStack(kBattleSettingsScene)) << "closed and popped";
  EXPECT_EQ(save_->options.bgmVolume, 9u) << "the decision stored the music volume";
}

}  // namespace
