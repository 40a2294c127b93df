// The game's UI screen on the OpenGL device (llvmpipe) with a 1920 x 1080
// back buffer: between the screen's begin and end a model drawn at the
// middle of the 1280 x 720 UI space goes, through the display camera, into
// the UI screen's own opaque layer and lands at the back buffer's centre;
// the screen's end sets the full viewport again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "clumpdrawgpufixture.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "glbridge.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "modelchunkwriter.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kWidth = 1920, kHeight = 1080;

class UiScreenGpu : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxCreateShaderManager();
    zorxCreateModelManager(0, 0, 4096);
    zorxBridgeFlags = 7;  // the model chunk converts its block itself
    zokxChunkModelVertex::Hooks hooks;
    hooks.registerBuffer = [](uint32_t key, void* block, uint32_t size, uint32_t, uint64_t*) {
      return zorxModelCreate(block, size, key) == 1;
    };
    hooks.releaseBuffer = [](uint32_t key) { zorxModelRelease(key); };
    zokxChunkModelVertex::SetHooks(hooks);
    system_ = zokxSystem::Create();
    system_->SetScreenSize(kWidth, kHeight);
    system_->ApplyScreenSize();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    kxGame::GetDrawEnv().Build();
  }
  void TearDown() override {
    kxGame::GetDrawEnv().Destroy();
    for (zokxTgbinDocument* d : docs_) zokxDestroy(d);
    docs_.clear();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    zokxSystem::Destroy();
    zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
    gl_.Stop();
    TgbinParseFixture::TearDown();
  }

  testsupport::GlBridge gl_;
  zokxSystem* system_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
};

TEST_F(UiScreenGpu, TheMiddleOfTheUiSpaceLandsAtTheBackBuffersCentre) {
  // A yellow quad of 20 x 20 UI units (the model's half-unit quad scaled by
  // 40) on a coord at the middle of the UI space, drawn as kind 2: on the UI
  // screen that is "UI_MODEL_OPAQUE".
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  testsupport::CoordPayload coord;
  coord.translation[0] = 640.0f;
  coord.translation[1] = 360.0f;
  coord.scale[0] = coord.scale[1] = 40.0f;
  const uint32_t c0 = w.AddChunk("zokxChunkCoord", "c0", coord.Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;
  model.zod = testsupport::YellowQuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t m = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload clump;
  clump.coords = {w.LocalIndex(c0)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(m)}}};
  clump.extraGroups = clump.groups;
  w.AddChunk("zokxChunkClump", "ui", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "ui"));
  auto* quad = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  ASSERT_NE(quad, nullptr);

  kxGameDrawEnv& drawEnv = kxGame::GetDrawEnv();
  kxCmnScreen* ui = drawEnv.GetScreenManager()->GetScreen(kxGameDrawEnv::kUiScreen);
  zokxLayerSet* uiLayers = ui->GetLayerSetRef()->GetLayerSet();
  env_->GetCommandBuffer()->ResetFrame();
  zorxNextSequence();
  zorxSetViewport(0, 0, kWidth, kHeight, 0, 1);
  zorxSetClearColor(0, 0, 0, 1);
  zorxClear(7);
  drawEnv.BeginScreen(kxGameDrawEnv::kUiScreen);
  quad->Draw();
  drawEnv.EndScreen(kxGameDrawEnv::kUiScreen);
  float viewport[6] = {};
  zorxGetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3], &viewport[4], &viewport[5]);
  const float full[6] = {0, 0, float(kWidth), float(kHeight), 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(viewport[i], full[i]) << "viewport value " << i;
  zokxLayer* opaque = uiLayers->GetList().FindLayer("UI_MODEL_OPAQUE");
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->GetNodeCount(), 1u);
  uiLayers->Draw();
  const std::vector<uint32_t> px = gl_.Finish();
  uiLayers->Clear();
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  auto at = [&](uint32_t x, uint32_t y) { return px[size_t(y) * kWidth + x]; };
  constexpr uint32_t kYellow = 0xFF00FFFFu, kBlack = 0xFF000000u;
  // 20 UI units are 30 pixels at 1.5 pixels a unit: 945..975 and 525..555.
  const struct {
    const char* name;
    uint32_t x, y, colour;
  } probes[] = {{"centre", 960, 540, kYellow},
                {"inside the left edge", 948, 540, kYellow},
                {"inside the top edge", 960, 528, kYellow},
                {"left of it", 940, 540, kBlack},
                {"below it", 960, 560, kBlack},
                {"the UI space's middle unscaled", 640, 360, kBlack}};
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << p.name << std::hex << " " << at(p.x, p.y);
  zokxDestroy(quad);
}

}  // namespace

TEST_F(UiScreenGpu, AMovieReachesTheGameScreensEffectLayersByTheirIds) {
  // The layers a movie switches off while it plays: their flag bytes are the
  // game screen's own layers, and switching one off is seen by the layer.
  for (int32_t id : {4, 5, 6}) {
    uint8_t* flags = kxGame::GetDrawEnv().GetGameLayerFlags(id);
    ASSERT_NE(flags, nullptr) << id;
    EXPECT_EQ(*flags & zokxLayerBase::kSwitchedOff, 0) << id;
  }
  EXPECT_NE(kxGame::GetDrawEnv().GetGameLayerFlags(4), kxGame::GetDrawEnv().GetGameLayerFlags(5));
  EXPECT_EQ(kxGame::GetDrawEnv().GetGameLayerFlags(-1), nullptr);
  EXPECT_EQ(kxGame::GetDrawEnv().GetGameLayerFlags(200), nullptr);
}
