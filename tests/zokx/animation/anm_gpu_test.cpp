// An animation chunk played on a clump from the same container, drawn
// through the "OPAQUE" layer on the OpenGL device (llvmpipe): one coord
// turns half a circle over 100 frames, and the model on the coord beneath it
// is found where the turn has carried it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "device/rxdevice.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "anmchunkwriter.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkanmctrl.h"
#include "glbridge.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "modelchunkwriter.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace {

struct Image {
  uint32_t width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 4> At(uint32_t x, uint32_t y) const {
    const uint8_t* p = pixels.data() + y * pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

void Capture(rxDevice* device, gpu::Device*, void* argument) {
  auto& out = *static_cast<Image*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img)) return;
  out.width = img.width;
  out.height = img.height;
  out.pitch = img.rowPitch;
  out.pixels.assign(img.pixels.begin(), img.pixels.end());
}

// The model chunks hand their blocks to the bridge's registry, as the
// system object does in the game.
bool Register(uint32_t key, void* block, uint32_t size, uint32_t, uint64_t*) {
  return zorxModelCreate(block, size, key) == 1;
}
void Release(uint32_t key) { zorxModelRelease(key); }

// A yellow quad from (-0.25, -0.25) to (0.25, 0.25) in the model's space,
// drawn by the fallback shader (a shader id nobody loaded) without culling.
std::vector<uint8_t> QuadZod() {
  testsupport::ZodModel model;
  model.sphere[3] = 0.5f;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = 0.5f;
  testsupport::ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float corners[4][2] = {{-0.25f, 0.25f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
  for (const auto& c : corners) {
    testsupport::ZodAppendF32(mesh.stream1, c[0]);
    testsupport::ZodAppendF32(mesh.stream1, c[1]);
    testsupport::ZodAppendF32(mesh.stream1, 0.5f);
    testsupport::ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : {255, 255, 0, 255}) testsupport::ZodAppendU8(mesh.stream1, b);
  }
  mesh.vertexCount = 4;
  mesh.indices = {0, 1, 2, 3};
  testsupport::ZodMaterial material;
  material.shaderId = 0xBAD;
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return testsupport::BuildZodBlock(model, true);
}

class AnmDrawGpu : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(gl_.Start(64, 64));  // the fallback shader is the build's
    zorxCreateShaderManager();
    zorxCreateModelManager(0, 0, 4096);
    zorxBridgeFlags = 7;  // the model chunk converts its block itself
    zokxChunkModelVertex::Hooks hooks;
    hooks.registerBuffer = &Register;
    hooks.releaseBuffer = &Release;
    zokxChunkModelVertex::SetHooks(hooks);
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    view_ = new zokxView(1);
    view_->view.SetIdentity();
    view_->projection.SetIdentity();
    view_->SetViewport(0, 0, 64, 64);
    set_ = ZOKX_NEW zokxLayerSet("screen", view_, zokxGetDefaultRenderLayerTable());
    ref_ = new zokxLayerSetRef(set_);
    env_->AddLayerRef(ref_);
  }
  void TearDown() override {
    for (zokxTgbinDocument* d : docs_) zokxDestroy(d);
    docs_.clear();
    delete ref_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    delete view_;
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
    gl_.Stop();
    TgbinParseFixture::TearDown();
  }
  // One frame: clear, the animation's clumps into the layers, "OPAQUE"
  // drawn.
  Image Frame(zokxAnm& anm) {
    set_->Clear();
    env_->GetCommandBuffer()->ResetFrame();
    Image image;
    zorxNextSequence();
    zorxSetViewport(0, 0, 64, 64, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    anm.Draw();
    zokxLayer* opaque = set_->GetList().FindLayer("OPAQUE");
    EXPECT_EQ(opaque->GetNodeCount(), 1u);
    opaque->Draw();
    zorxEnqueueFunctionStage4(&Capture, &image);
    zorxFlip();
    zorxFlip();  // waits for the frame
    return image;
  }
  testsupport::GlBridge gl_;
  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
};

TEST_F(AnmDrawGpu, ModelFollowsTheAnimatedCoord) {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  // c0 at the origin turns; c1 sits 0.5 along its x axis and carries the
  // quad.
  const uint32_t c0 = w.AddChunk("zokxChunkCoord", "c0", testsupport::CoordPayload().Bytes(103), 103);
  testsupport::CoordPayload arm;
  arm.translation[0] = 0.5f;
  const uint32_t c1 = w.AddChunk("zokxChunkCoord", "c1", arm.Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.coord = 1;     // on c1
  model.zod = QuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t m = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload clump;
  clump.coords = {w.LocalIndex(c0), w.LocalIndex(c1)};
  clump.parents = {0xFFFF, 0};
  clump.groups = {{0.0f, {0xFFFFFFFFu, w.LocalIndex(m)}}};
  clump.extraGroups = clump.groups;
  const uint32_t body = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);

  // Rotation keys (stored as the conjugate of the turn): none at frame 0,
  // half a circle about z at frame 100.
  constexpr uint32_t kEnd = 0xFFFFFFFFu;
  testsupport::AnmPayload anm;
  anm.endFrame = 100;
  anm.clumps.push_back({w.LocalIndex(body), {w.AddExtraReference("c0_ref", c0)}, {}});
  anm.records.push_back(
      {0,
       0,
       kZokxAnmCtrlCoord,
       {testsupport::AnmFrameCurve(1, 10, {{0, {0, 0, 0, 1}}, {100, {0, 0, -1, 0}}, {kEnd, {0, 0, -1, 0}}})}});
  w.AddChunk("zokxChunkAnm", "turn", anm.Bytes(103), 103);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "turn"));
  ASSERT_NE(chunk, nullptr);

  zokxAnm player;
  player.attachedOnly = 0;  // every model of the clump shows
  player.Play(chunk);
  ASSERT_EQ(player.GetEntryCount(), 1u);
  ASSERT_NE(player.entries[0].clump, nullptr);
  ASSERT_NE(player.bindings[0].target, nullptr);

  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  // Frame 0: the quad at x = 0.5 (pixels 40..56 across, 24..40 down).
  player.Apply();
  Image first = Frame(player);
  ASSERT_EQ(first.width, 64u);
  EXPECT_EQ(first.At(48, 32), yellow);
  EXPECT_EQ(first.At(32, 16), black);

  // Frame 50: a quarter turn carries it to y = 0.5 (pixels 24..40 across,
  // 8..24 down).
  EXPECT_EQ(player.Step(50), -1);
  player.Apply();
  Image second = Frame(player);
  EXPECT_EQ(second.At(32, 16), yellow);
  EXPECT_EQ(second.At(48, 32), black);
  EXPECT_EQ(second.At(32, 48), black);
  player.ApplyToClumps();
  player.Release();
}

}  // namespace
