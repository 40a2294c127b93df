// The framework's key-help bar drawn through the game's UI screen on the
// OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels: the
// generated white frame of the common widget file reaches from the bar's
// left end to the screen's right edge on the bar's row, and nothing is drawn
// above it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmnwidgetbuilder.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "glbridge.h"
#include "kxframework.h"
#include "model/zokxchunkgeometry.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiclump.h"
#include "ui/kxuikeyhelp.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

class UiKeyHelpDrawGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxCreateShaderManager();
    zorxCreateModelManager(0, 0, 4096);
    zorxBridgeFlags = 7;  // the model chunks convert their blocks themselves
    zokxChunkModelVertex::Hooks hooks;
    hooks.registerBuffer = [](uint32_t key, void* block, uint32_t size, uint32_t, uint64_t*) {
      return zorxModelCreate(block, size, key) == 1;
    };
    hooks.releaseBuffer = [](uint32_t key) { zorxModelRelease(key); };
    zokxChunkModelVertex::SetHooks(hooks);
    system_ = zokxSystem::Create();
    system_->SetScreenSize(kWidth, kHeight);
    system_->ApplyScreenSize();
    savedSource_ = kxUiSprite::GetScreenSizeSource();
    kxUiSprite::SetScreenSizeSource(nullptr);
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    kxGame::GetDrawEnv().Build();

    sys_ = std::make_unique<testsupport::TgbinLoadSystem>();
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonWidgetFiles({}, {}))
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    resources_.RequestLoad(kxUiKeyHelp::kFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxUiKeyHelp::kFile), 2u);
  }
  void TearDown() override {
    bar_.reset();
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
    sys_.reset();
    kxGame::GetDrawEnv().Destroy();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    kxUiSprite::SetScreenSizeSource(savedSource_);
    zokxSystem::Destroy();
    zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
    gl_.Stop();
  }

  // One frame of the UI screen cleared to black with the bar's elements.
  std::vector<uint32_t> DrawFrame() {
    kxGameDrawEnv& drawEnv = kxGame::GetDrawEnv();
    zokxLayerSet* layers =
        drawEnv.GetScreenManager()->GetScreen(kxGameDrawEnv::kUiScreen)->GetLayerSetRef()->GetLayerSet();
    env_->GetCommandBuffer()->ResetFrame();
    zorxNextSequence();
    zorxSetViewport(0, 0, kWidth, kHeight, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    bar_->Draw();
    drawEnv.BeginScreen(kxGameDrawEnv::kUiScreen);
    manager_.DrawLayerOrtho();
    drawEnv.EndScreen(kxGameDrawEnv::kUiScreen);
    layers->Draw();
    std::vector<uint32_t> px = gl_.Finish();
    layers->Clear();
    EXPECT_EQ(px.size(), size_t(kWidth) * kHeight);
    return px;
  }

  testsupport::GlBridge gl_;
  zokxSystem* system_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  kxUiSprite::ScreenSizeSource savedSource_ = nullptr;
  std::unique_ptr<testsupport::TgbinLoadSystem> sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  std::unique_ptr<kxUiKeyHelp> bar_;
};

TEST_F(UiKeyHelpDrawGpu, OpenedBarFillsItsRowToTheRightEdge) {
  bar_ = std::make_unique<kxUiKeyHelp>();
  bar_->Setup();
  // The default right end lies beyond a 1280-wide screen; the bar moves in.
  bar_->SetPositionXY(1000, 650);
  bar_->AddPreset(6);
  for (int i = 0; i < 6; ++i) bar_->Ctrl();
  ASSERT_EQ(bar_->GetPhase(), kxUiTransition::kOpened);
  ASSERT_NE(bar_->frame->GetClump(), nullptr);
  // The left end: the label's right edge at 1000 - 180, an empty label
  // (no message tables), the gap of 4, the still icon of 23.2 and the
  // spacing of 40.
  const float left = 1000.0f - 180.0f - 4.0f - 23.2f - 40.0f;
  ASSERT_NEAR(2.0f * bar_->frame->GetOffset().x - float(kWidth), left, 1e-3f);

  const std::vector<uint32_t> px = DrawFrame();
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  auto at = [&](uint32_t x, uint32_t y) { return px[size_t(y) * kWidth + x]; };
  const float half = testsupport::kKeyHelpFrameHeight / 2;
  const uint32_t row = 650, top = uint32_t(650 - half);
  const struct {
    const char* name;
    uint32_t x, y, colour;
  } probes[] = {{"just inside the left end", uint32_t(left) + 3, row, kWhite},
                {"middle of the bar", 900, row, kWhite},
                {"the screen's right edge", kWidth - 1, row, kWhite},
                {"just inside the top edge", 1100, top + 2, kWhite},
                {"left of the bar", uint32_t(left) - 4, row, kBlack},
                {"just above the top edge", 1100, top - 3, kBlack},
                {"above the bar at the right edge", kWidth - 1, top - 3, kBlack}};
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << p.name << std::hex << " " << at(p.x, p.y);
}

}  // namespace
