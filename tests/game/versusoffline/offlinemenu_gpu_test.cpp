// The offline battle menu and the stage select drawn through the game's UI
// screen on the OpenGL device (llvmpipe), 1280 x 720 so that UI units are
// pixels: the menu's bars stand over the star-frame background, and the
// stage select shows the current row's generated preview in its colour.
// Set QEL_TEST_FRAME_OUT to a path to get the frames as PPM pictures
// (suffixed "menu" and "stage").
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxuibattleselectstage.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "cmnuigpufixture.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "stageselectbuilder.h"
#include "versusmenubuilder.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "zokxhash.h"

namespace {

class OfflineMenuDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildVersusMenuFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildStageSelectFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::VersusMenuText& t : testsupport::VersusMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageVersus"), "messageVersus", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
  }
  void ReleaseWindow() override {
    if (menu_ != nullptr) kxDelete(menu_);
    menu_ = nullptr;
    if (stage_ != nullptr) kxDelete(stage_);
    stage_ = nullptr;
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
  }
  void Step(kxUiObjectBase* screen) {
    manager_.padInput->ClearMasks();
    screen->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  static int Blue(uint32_t p) { return int((p >> 16) & 0xFF); }
  static int Red(uint32_t p) { return int(p & 0xFF); }

  kxDuelManager duel_;
  std::vector<uint8_t> textPayload_;
  kxUiOfflineBattleMenu* menu_ = nullptr;
  kxUiBattleSelectStage* stage_ = nullptr;
};

TEST_F(OfflineMenuDrawGpu, BarsStandOverTheBackground) {
  menu_ = kxNew<kxUiOfflineBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(0);
  menu_->RequestOpenClose(2);
  menu_->SetTutorialRequested(0);
  menu_->RequestOpenClose(0);
  for (int32_t i = 0; i < 120 && menu_->GetMenuState() != kxUiOfflineBattleMenu::kMenuMain; ++i) Step(menu_);
  ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuMain);
  for (int32_t i = 0; i < 40; ++i) Step(menu_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { menu_->Draw(); });
  SaveFrame(px, "menu");
  // The second bar (not highlighted) and the background beside the bars.
  const uint32_t x = uint32_t(testsupport::kVersusBarX + testsupport::kVersusBarWidth - 60);
  const uint32_t y = uint32_t(testsupport::kVersusBarTop + testsupport::kVersusBarPitch);
  const uint32_t bar = At(px, x, y);
  const uint32_t bg = At(px, 700, 600);
  ExpectColour(bg, testsupport::kVersusBackgroundColour, "background");
  EXPECT_NE(bar & 0xFFFFFF, bg & 0xFFFFFF);
  EXPECT_GT(Blue(bar), Blue(bg) + 20) << "bar";
  EXPECT_GT(Blue(bar), Red(bar));
}

TEST_F(OfflineMenuDrawGpu, StageSelectShowsTheCurrentRowsPreview) {
  duel_.GetDuelParam().SetMode(1);
  const int32_t row = 4;
  duel_.GetDuelParam().SetStage(0, static_cast<int32_t>(kxUiBattleSelectStage::GetStageRows()[row].key), 1);
  stage_ = kxNew<kxUiBattleSelectStage>("ssel::Ctrl", 28, 0, "ssel::Draw", 115, 0);
  stage_->ResetState();
  stage_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && stage_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(stage_);
  ASSERT_EQ(stage_->GetState(), kxUiCmnBase::kCmnOpen);
  for (int32_t i = 0; i < 30; ++i) Step(stage_);
  ASSERT_NE(stage_->GetPreview(), nullptr);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { stage_->Draw(); });
  SaveFrame(px, "stage");
  // The preview's middle, centred on the frame's node at (640, 300).
  ExpectColour(At(px, 640, 300), testsupport::StagePreviewColour(row), "preview");
}

}  // namespace
