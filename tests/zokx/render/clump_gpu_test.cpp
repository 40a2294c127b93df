// A clump built from a container (clump, coord, model and material chunks)
// drawn through the "OPAQUE" layer on the OpenGL device (llvmpipe): the
// model's quad covers its pixels and follows its coord when the coord moves.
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

class ClumpDrawGpu : public testsupport::TgbinParseFixture {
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
  // One frame: clear, the clump's items into the layers, "OPAQUE" drawn.
  Image Frame(zokxClump* clump) {
    set_->Clear();
    env_->GetCommandBuffer()->ResetFrame();
    Image image;
    zorxNextSequence();
    zorxSetViewport(0, 0, 64, 64, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    clump->Draw();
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

TEST_F(ClumpDrawGpu, ModelCoversItsPixelsAndFollowsItsCoord) {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  testsupport::CoordPayload coord;
  coord.translation[0] = 0.5f;
  const uint32_t c0 = w.AddChunk("zokxChunkCoord", "c0", coord.Bytes(103), 103);
  testsupport::ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.zod = QuadZod();
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t m = w.AddChunk("zokxChunkModel", "quad", model.Bytes(118), 118);
  testsupport::ClumpPayload clump;
  clump.coords = {w.LocalIndex(c0)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(m)}}};
  clump.extraGroups = {{0.0f, {w.LocalIndex(m)}}};
  w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "body"));
  auto* body = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  ASSERT_NE(body, nullptr);
  ASSERT_NE(static_cast<zokxChunkModel*>(d->FindChunk(&zokxChunkTypeModel, "quad"))->modelKey, 0u);

  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  // The coord at x = 0.5: the quad spans x 0.25..0.75, y -0.25..0.25 of the
  // screen, pixels 40..56 across and 24..40 down.
  Image first = Frame(body);
  ASSERT_EQ(first.width, 64u);
  EXPECT_EQ(first.At(48, 32), yellow);
  EXPECT_EQ(first.At(41, 25), yellow);
  EXPECT_EQ(first.At(54, 38), yellow);
  EXPECT_EQ(first.At(16, 32), black);
  EXPECT_EQ(first.At(48, 10), black);
  EXPECT_EQ(first.At(36, 32), black);

  // The coord moves to x = -0.5: the quad follows.
  zokxMatrix44 left;
  zokxMatrix44::Translation(left, zokxVector3(-0.5f, 0.0f, 0.0f));
  body->GetCoordNode(0)->SetMatrix(left);
  body->UpdateMatrices();
  Image second = Frame(body);
  EXPECT_EQ(second.At(16, 32), yellow);
  EXPECT_EQ(second.At(48, 32), black);
  zokxDestroy(body);
}

}  // namespace
