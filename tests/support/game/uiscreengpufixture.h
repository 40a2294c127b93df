#pragma once
// Test fixture for framework widgets drawn through the game's UI screen on
// the OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels: the
// bridge with its shader and model managers, the main thread's draw
// environment with the game's command buffer size, the game's draw environment,
// the load system with the generated common widget files and the common
// font under the names the elements ask for (no path tokens are replaced
// in tests), a few message texts, a 60-frame screen whose decide button is
// the right face button and cancel the bottom one, and the UI resource and
// UI managers. DrawFrame clears, lets the UI manager draw the requested
// elements of layers 1-9 into the UI screen, ends the screen (which draws
// its layers) and reads the back buffer.
// Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "asciifontbuilder.h"
#include "chainuiscreengpu.h"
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
#include "messagefilebuilder.h"
#include "model/zokxchunkgeometry.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "app/kxgamemain.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace testsupport {

class UiScreenGpuFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 1280, kHeight = 720;
  static constexpr const char* kFontPath = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr uint32_t kDecide = 0x2000, kCancel = 0x4000;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    ASSERT_NO_FATAL_FAILURE(testsupport::StartUiRenderManagers());
    system_ = zokxSystem::Create();
    system_->SetScreenSize(kWidth, kHeight);
    system_->ApplyScreenSize();
    system_->SetFrameRate(60);
    system_->confirmMask = kDecide;
    system_->cancelMask = kCancel;
    savedSource_ = kxUiSprite::GetScreenSizeSource();
    kxUiSprite::SetScreenSizeSource(nullptr);
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    // The main thread's draw command buffer as large as the game makes it.
    zokxLibraryParams engine;
    SetupEngineParam(&engine);
    env_ = zokxDrawEnv::CreateForThread(engine.drawCommandBufferSize);
    kxGame::GetDrawEnv().Build();

    sys_ = std::make_unique<TgbinLoadSystem>();
    for (const GameDataFile& file : BuildCommonWidgetFiles({}, {})) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    TgbinWriter font;
    font.AddChunk("zokxChunkFont", kCommonFontChunk, BuildAsciiFontChunkPayload(AsciiFontOptions{}), 0, kFontPath);
    ASSERT_TRUE(sys_->Write(kFontPath, font.Write()));
    std::vector<MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"MSG_OK", "OK"}, {"MSG_Yes", "Yes"}, {"MSG_No", "No"}, {"MSG_Title", "Choose"}}) {
      MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    payload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    kxFramework& fw = kxFramework::Get();
    savedMessages_ = fw.messages;
    fw.messages = &messages_;
    resources_.Init();
    fw.uiResources = &resources_;
    fw.uiManager = &manager_;
    manager_.Init();
    // The UI draws into the UI screen's layer set, as the game sets it up.
    manager_.layerSet = UiLayers();
    for (const char* path : {kCmnWidgetFile, kFontPath}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  // Derived tests delete their widgets first (ReleaseWidgets).
  void TearDown() override {
    ReleaseWidgets();
    kxFramework& fw = kxFramework::Get();
    manager_.layerSet = nullptr;
    manager_.Terminate();
    fw.uiManager = nullptr;
    fw.uiResources = nullptr;
    fw.messages = savedMessages_;
    sys_.reset();
    kxGame::GetDrawEnv().Destroy();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    kxUiSprite::SetScreenSizeSource(savedSource_);
    zokxSystem::Destroy();
    zokxTextTerminate();
    testsupport::StopUiMaterialShaders();
    zokxTextureIdManager::Destroy();
    zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
    gl_.Stop();
  }
  virtual void ReleaseWidgets() {}

  static zokxLayerSet* UiLayers() {
    return kxGame::GetDrawEnv()
        .GetScreenManager()
        ->GetScreen(kxGameDrawEnv::kUiScreen)
        ->GetLayerSetRef()
        ->GetLayerSet();
  }
  // One frame of the UI screen cleared to the grey level (0 black, 1
  // white): `request` makes the widgets request their draws.
  template <class Request>
  std::vector<uint32_t> DrawFrame(float clear, Request request) {
    kxGameDrawEnv& drawEnv = kxGame::GetDrawEnv();
    zokxLayerSet* layers = UiLayers();
    env_->GetCommandBuffer()->ResetFrame();
    zorxNextSequence();
    zorxSetViewport(0, 0, kWidth, kHeight, 0, 1);
    zorxSetClearColor(clear, clear, clear, 1);
    zorxClear(7);
    request();
    drawEnv.BeginScreen(kxGameDrawEnv::kUiScreen);
    manager_.DrawLayerOrtho();
    // Ending the screen draws its layer set into the frame.
    drawEnv.EndScreen(kxGameDrawEnv::kUiScreen);
    std::vector<uint32_t> px = gl_.Finish();
    layers->Clear();
    EXPECT_EQ(px.size(), size_t(kWidth) * kHeight);
    return px;
  }
  static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) {
    const size_t i = size_t(y) * kWidth + x;
    return i < px.size() ? px[i] : 0;
  }

  GlBridge gl_;
  zokxSystem* system_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  kxUiSprite::ScreenSizeSource savedSource_ = nullptr;
  std::unique_ptr<TgbinLoadSystem> sys_;
  std::vector<uint8_t> payload_;
  kxMessageManager messages_;
  kxMessageManager* savedMessages_ = nullptr;
  kxUiResourceManager resources_;
  kxUiManager manager_;
};

}  // namespace testsupport
