#include "chainuiscreengpu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "effects/zokxview.h"
#include "glbridge.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmodel.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "app/kxgamemain.h"
#include "texture/zokxtextureidmanager.h"
#include "texture/zokxtextureservices.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace testsupport {

namespace {

zokxLayerSet* UiLayers() {
  return kxGame::GetDrawEnv().GetScreenManager()->GetScreen(kxGameDrawEnv::kUiScreen)->GetLayerSetRef()->GetLayerSet();
}

}  // namespace

ChainUiScreenGpu::ChainUiScreenGpu() : gl_(std::make_unique<GlBridge>()) {}
ChainUiScreenGpu::~ChainUiScreenGpu() = default;

// The render bridge's managers as the engine's start-up makes them for the
// UI: shaders, models, texture ids, the cel-shading texture and the text.
void StartUiRenderManagers() {
  zorxCreateShaderManager();
  zorxCreateModelManager(0, 0, 4096);
  // As the engine's start-up sets it: the model chunks convert their blocks
  // themselves; the fonts keep their stored byte order.
  zorxBridgeFlags = kZorxNativeByteOrder | kZorxTextureLookupFlag;
  zokxChunkModelVertex::Hooks hooks;
  hooks.registerBuffer = [](uint32_t key, void* block, uint32_t size, uint32_t, uint64_t*) {
    return zorxModelCreate(block, size, key) == 1;
  };
  hooks.releaseBuffer = [](uint32_t key) { zorxModelRelease(key); };
  zokxChunkModelVertex::SetHooks(hooks);
  zokxTextureIdManager::Create(64);
  // The cel-shading texture plain sprites draw from (white), as the
  // engine's start-up loads it.
  Ztp3Builder celShade;
  celShade.bigEndian = false;
  Ztp3Texture t;
  t.width = 128;
  t.height = 4;
  t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
  celShade.textures = {t};
  const std::vector<uint8_t> block = celShade.Build();
  ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), 0x10000001u, 1), 1);
  zokxTextInitialize();
  // The engine's material shaders, as the library's start-up loads them:
  // the lettering's pictures draw through the UI material.
  std::vector<uint8_t> pack(1 << 20);
  if (FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb")) {
    pack.resize(std::fread(pack.data(), 1, pack.size(), f));
    std::fclose(f);
  }
  ASSERT_GT(pack.size(), 16u);
  zokxShaderParamTbl::Create();
  zokxShaderPackStats stats;
  ASSERT_GT(zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000, 4,
                                                      &stats),
            0u);
  zokxShaderManager::Create();
  zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  zokxChunkModel::InitThreadState();
}

void StopUiMaterialShaders() {
  zokxShaderManager::Destroy();
  zokxShaderParamTbl::Destroy();
}

void ChainUiScreenGpu::StartDevice(uint32_t width, uint32_t height) {
  width_ = width;
  height_ = height;
  device_ = true;
  ASSERT_NO_FATAL_FAILURE(gl_->Start(width, height));
  ASSERT_NO_FATAL_FAILURE(StartUiRenderManagers());
  // A released document hands its textures back, as the engine's start-up
  // sets it: the ids it frees are given to the next files the chain loads.
  savedDocumentHooks_ = zokxGetTgbinDocumentHooks();
  zokxTgbinDocumentHooks documents = savedDocumentHooks_;
  documents.releaseTextureGroup = &zokxReleaseTextureGroup;
  zokxSetTgbinDocumentHooks(documents);
}

void ChainUiScreenGpu::StartScreen(kxUiManager& ui) {
  zokxSystem* system = zokxSystem::Get();
  ASSERT_NE(system, nullptr);
  system->SetScreenSize(width_, height_);
  system->ApplyScreenSize();
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  zokxLibraryParams engine;
  SetupEngineParam(&engine);
  env_ = zokxDrawEnv::CreateForThread(engine.drawCommandBufferSize);
  kxGame::GetDrawEnv().Build();
  zokxDrawEnv::SetCurrent(nullptr);
  ui.layerSet = UiLayers();
  screen_ = true;
}

std::vector<uint32_t> ChainUiScreenGpu::DrawFrame(kxUiManager& ui, float clear) {
  if (!screen_) return {};
  kxGameDrawEnv& drawEnv = kxGame::GetDrawEnv();
  zokxDrawEnv::SetCurrent(env_);
  env_->GetCommandBuffer()->ResetFrame();
  zorxNextSequence();
  zorxSetViewport(0, 0, width_, height_, 0, 1);
  zorxSetClearColor(clear, clear, clear, 1);
  zorxClear(7);
  drawEnv.BeginScreen(kxGameDrawEnv::kUiScreen);
  ui.DrawLayerOrtho();
  // Ending the screen draws its layer set into the frame.
  drawEnv.EndScreen(kxGameDrawEnv::kUiScreen);
  std::vector<uint32_t> px = gl_->Finish();
  UiLayers()->Clear();
  zokxDrawEnv::SetCurrent(nullptr);
  EXPECT_EQ(px.size(), size_t(width_) * height_);
  return px;
}

void ChainUiScreenGpu::SkipFrame(kxUiManager& ui) {
  for (int i = 0; i < kxUiManager::kLayerLists; ++i)
    for (kxUiObject* element : ui.GetList(i)) element->drawRequested = 0;
}

void ChainUiScreenGpu::StopScreen(kxUiManager& ui) {
  ui.layerSet = nullptr;
  if (!screen_) return;
  screen_ = false;
  zokxDrawEnv::SetCurrent(env_);
  kxGame::GetDrawEnv().Destroy();
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env_);
  env_ = nullptr;
  zokxView::SetCurrent(nullptr);
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

void ChainUiScreenGpu::StopDevice() {
  if (!device_) return;
  device_ = false;
  zokxSetTgbinDocumentHooks(savedDocumentHooks_);
  zokxTextTerminate();
  StopUiMaterialShaders();
  zokxTextureIdManager::Destroy();
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
  gl_->Stop();
}

void ChainUiScreenGpu::SaveFrame(const std::vector<uint32_t>& px, const char* suffix) const {
  const char* out = std::getenv("QEL_TEST_FRAME_OUT");
  if (out == nullptr) return;
  if (FILE* f = std::fopen((std::string(out) + suffix).c_str(), "wb")) {
    std::fprintf(f, "P6\n%u %u\n255\n", width_, height_);
    for (uint32_t p : px) {
      const unsigned char rgb[3] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
}

}  // namespace testsupport
