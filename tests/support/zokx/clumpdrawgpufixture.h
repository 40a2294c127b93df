#pragma once
// Test fixture for clumps drawn on the OpenGL device (llvmpipe): the bridge
// on a 64 x 64 back buffer, its shader and model managers, the model chunks
// handing their blocks to the bridge's registry (as the system object does
// in the game), the render layers with one layer set under an identity view,
// and a frame that draws the "OPAQUE" layer and reads the back buffer.
// Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "device/rxdevice.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "glbridge.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "zodbuilder.h"

namespace testsupport {

// A captured back buffer, four bytes a pixel.
struct GpuImage {
  uint32_t width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 4> At(uint32_t x, uint32_t y) const {
    const uint8_t* p = pixels.data() + y * pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

// A yellow quad from (-0.25, -0.25) to (0.25, 0.25) in the model's space,
// drawn by the fallback shader (a shader id nobody loaded) without culling.
inline std::vector<uint8_t> YellowQuadZod() {
  ZodModel model;
  model.sphere[3] = 0.5f;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = 0.5f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float corners[4][2] = {{-0.25f, 0.25f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
  for (const auto& c : corners) {
    ZodAppendF32(mesh.stream1, c[0]);
    ZodAppendF32(mesh.stream1, c[1]);
    ZodAppendF32(mesh.stream1, 0.5f);
    ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : {255, 255, 0, 255}) ZodAppendU8(mesh.stream1, b);
  }
  mesh.vertexCount = 4;
  mesh.indices = {0, 1, 2, 3};
  ZodMaterial material;
  material.shaderId = 0xBAD;
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

class ClumpDrawGpuFixture : public TgbinParseFixture {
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

  // One frame: clear, `queue` puts its items into the layers, "OPAQUE"
  // (expected to hold `nodes` draw nodes; -1: any number) drawn, `after`
  // (when given) run, the back buffer read.
  GpuImage DrawOpaque(const std::function<void()>& queue, int nodes = 1, const std::function<void()>& after = {}) {
    set_->Clear();
    env_->GetCommandBuffer()->ResetFrame();
    GpuImage image;
    zorxNextSequence();
    zorxSetViewport(0, 0, 64, 64, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    queue();
    zokxLayer* opaque = set_->GetList().FindLayer("OPAQUE");
    if (nodes >= 0) {
      EXPECT_EQ(opaque->GetNodeCount(), static_cast<uint32_t>(nodes));
    }
    opaque->Draw();
    if (after) after();
    zorxEnqueueFunctionStage4(&Capture, &image);
    zorxFlip();
    zorxFlip();  // waits for the frame
    return image;
  }

  GlBridge gl_;
  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;

 private:
  static void Capture(rxDevice* device, gpu::Device*, void* argument) {
    auto& out = *static_cast<GpuImage*>(argument);
    rxImage img;
    if (!device || !device->CaptureBackBuffer(img)) return;
    out.width = img.width;
    out.height = img.height;
    out.pitch = img.rowPitch;
    out.pixels.assign(img.pixels.begin(), img.pixels.end());
  }
  static bool Register(uint32_t key, void* block, uint32_t size, uint32_t, uint64_t*) {
    return zorxModelCreate(block, size, key) == 1;
  }
  static void Release(uint32_t key) { zorxModelRelease(key); }
};

}  // namespace testsupport
