#pragma once
// Test fixture for the bridge's immediate polygons on the GL device
// (llvmpipe) without the rest of the bridge: a 16 x 8 back buffer, the
// calling thread's command list, the dynamic buffer rings, the polygon
// renderers, and the line shader the build compiles as every polygon's
// shader (position and colour 0 in, the colour out). UseTexturedShader
// switches to a shader that shows the description's texture instead.
// Execute runs the recorded list on a black back buffer and reads it back.
// PolygonLayerGpuFixture adds what draws through render layers: parsing of
// containers, the thread's draw environment and a layer set of the default
// render layers.
// Header-only: it needs the test program's QEL_BUILD_ROOT and
// QEL_TEST_SHADER_DIR.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backbufferpixels.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxtexturemanager.h"
#include "shader/shader.h"
#include "texture/rxtexture.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"

namespace testsupport {

// A vertex of polygon layout 2: position, colour 0, texture coordinate.
struct PolygonVertex {
  float position[4];
  float color[4];
  float uv[4];
};

class PolygonGpuFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 16, kHeight = 8;

  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::GL);
    rxWindowParams p;
    p.width = kWidth;
    p.height = kHeight;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    dev.Initialize();
    gpu::Device& gpu = *dev.Gpu();
    ASSERT_TRUE(LoadStage(gpu, std::string(QEL_BUILD_ROOT) + "/data/out/lineVS_2D.fxo", &vertexShader()));
    ASSERT_TRUE(LoadStage(gpu, std::string(QEL_BUILD_ROOT) + "/data/out/linePS.fxo", &pixelShader()));
    // One input slot per element: position, then colour 0.
    const gpu::VertexElement elements[2] = {{"POSITION", 0, gpu::Format::RGBA32F, 0, 0},
                                            {"COLOR", 0, gpu::Format::RGBA32F, 1, 0}};
    vertexShader().inputLayout = gpu.createInputLayout(elements, 2, vertexShader().shader);
    ASSERT_TRUE(vertexShader().inputLayout);
    vertexShader().attributes = {1, 18};

    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxPreInitialize(0, 0, 0x10000, 0x10000, 0, 0, 0x1000);
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
    zorxCreatePolygonRenderers();
    static const zorxPolygonShaderHooks kLineShader{&ApplyLineShader};
    zorxSetPolygonShaderHooks(&kLineShader);
  }
  // From here on every polygon draws with the textured test shader: the
  // position (already in device coordinates) and texture coordinate 0 in,
  // the texel out. The description's texture id is looked up in the bridge's
  // texture manager, which this creates, and bound at slot 0 with a point
  // sampler that clamps, so each texel covers whole pixels.
  void UseTexturedShader() {
    gpu::Device& gpu = *dev.Gpu();
    ASSERT_TRUE(LoadStage(gpu, QEL_TEST_SHADER_DIR "/out/polygontexturedVS.fxo", &texturedVertexShader()));
    ASSERT_TRUE(LoadStage(gpu, QEL_TEST_SHADER_DIR "/out/polygontexturedPS.fxo", &texturedPixelShader()));
    const gpu::VertexElement elements[2] = {{"POSITION", 0, gpu::Format::RGBA32F, 0, 0},
                                            {"TEXCOORD", 0, gpu::Format::RGBA32F, 1, 0}};
    texturedVertexShader().inputLayout = gpu.createInputLayout(elements, 2, texturedVertexShader().shader);
    ASSERT_TRUE(texturedVertexShader().inputLayout);
    texturedVertexShader().attributes = {1, 34};
    zorxCreateSampler(&pointSampler());
    zorxSetSamplerFromDrawFlags(&pointSampler(), 0);
    if (zorxGetTextureManager() == nullptr) {
      zorxCreateTextureManager();
      ownsTextureManager_ = true;
    }
    static const zorxPolygonShaderHooks kTexturedShader{&ApplyTexturedShader};
    zorxSetPolygonShaderHooks(&kTexturedShader);
  }

  void TearDown() override {
    zorxSetPolygonShaderHooks(nullptr);
    if (ownsTextureManager_) zorxDestroyTextureManager();
    ownsTextureManager_ = false;
    zorxDestroySampler(&pointSampler());
    zorxReleasePolygonRenderers();
    zorxReleaseDynamicBuffers();
    zorxPreShutdown();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
    gpu::Device& gpu = *dev.Gpu();
    for (rxDeviceShader* s : {&vertexShader(), &pixelShader(), &texturedVertexShader(), &texturedPixelShader()}) {
      if (s->inputLayout) gpu.destroy(s->inputLayout);
      if (s->shader) gpu.destroy(s->shader);
      *s = rxDeviceShader{};
    }
    rxStopDeviceServices(&dev);
    dev.ReleaseAll();
    rxSetDeviceBackend(gpu::Backend::Null);
  }
  // Starts an empty command list for the next Execute. The CPU ring stages
  // its vertices in the list's memory, so it starts writing again too.
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxGetCpuRing()->BeginWrite(0);
  }
  // Ends the frame's writing and executes the list in key order on a black
  // back buffer; the pixels r | g << 8 | b << 16 | a << 24, rows top first.
  std::vector<uint32_t> Execute() {
    zorxGetCpuRing()->EndWrite();
    dev.SetBackBufferRenderTarget();
    dev.SetViewport(rxViewport{0, 0, int32_t(kWidth), int32_t(kHeight), 0, 0, 1});
    dev.SetScissor(rxViewport{0, 0, int32_t(kWidth), int32_t(kHeight), 0, 0, 1});
    const float black[4] = {0, 0, 0, 1};
    dev.ClearBackBuffer(7, black, 1.0f, 0);
    list->SortByKey();
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next) c->Execute();
    std::vector<uint32_t> out = BackBufferPixels(dev);
    EXPECT_FALSE(out.empty());
    return out;
  }

  rxDeviceD3D11 dev;
  rxCommandListPool pool{256 * 1024};
  rxCommandList* list = nullptr;

 private:
  bool ownsTextureManager_ = false;
  // The shader stages outlive the fixture's draws: the recorded SetShader
  // commands point at them until the list executes.
  static rxDeviceShader& vertexShader() {
    static rxDeviceShader s;
    return s;
  }
  static rxDeviceShader& pixelShader() {
    static rxDeviceShader s;
    return s;
  }
  static rxDeviceShader& texturedVertexShader() {
    static rxDeviceShader s;
    return s;
  }
  static rxDeviceShader& texturedPixelShader() {
    static rxDeviceShader s;
    return s;
  }
  static zorxSamplerHolder& pointSampler() {
    static zorxSamplerHolder s;
    return s;
  }
  static bool ApplyLineShader(const zorxPolygonDesc&, const float*, rxCommandList* list, uint64_t key) {
    auto* c = list->New<rxDrawCommand_SetShader>(key);
    c->vertexShader = &vertexShader();
    c->pixelShader = &pixelShader();
    return true;
  }
  // An id the texture manager does not know binds no texture (the shader
  // then reads black).
  static bool ApplyTexturedShader(const zorxPolygonDesc& desc, const float*, rxCommandList* list, uint64_t key) {
    auto* c = list->New<rxDrawCommand_SetShader>(key);
    c->vertexShader = &texturedVertexShader();
    c->pixelShader = &texturedPixelShader();
    zorxTextureManager* manager = zorxGetTextureManager();
    const zorxTextureEntry* entry = manager != nullptr ? manager->Find(desc.texture) : nullptr;
    auto* bind = list->New<rxDrawCommand_BindTexture>(key);
    bind->slot = 0;
    bind->texture = entry != nullptr && entry->handle != nullptr ? entry->handle->Texture() : nullptr;
    zorxRecordUpdateSampler(&pointSampler(), list, key);
    zorxRecordBindSampler(&pointSampler(), 0, list, key);
    return true;
  }
  // A compiled shader stage, with the registers it reads as the device's
  // binding masks (a texture or sampler is bound only where a stage reads it).
  static bool LoadStage(gpu::Device& gpu, const std::string& path, rxDeviceShader* out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    shader::CompiledShader compiled;
    if (!shader::readCompiled(bytes.data(), bytes.size(), compiled)) return false;
    std::string log;
    out->shader = gpu.createShader(shader::toGpuShader(compiled), &log);
    EXPECT_TRUE(out->shader) << log;
    for (const shader::BoundResource& r : compiled.reflection.resources) {
      const int mask = r.kind == shader::ResourceKind::ConstantBuffer ? rxDeviceShader::kConstantBuffers
                       : r.kind == shader::ResourceKind::Texture      ? rxDeviceShader::kTextures
                       : r.kind == shader::ResourceKind::Sampler      ? rxDeviceShader::kSamplers
                                                                      : -1;
      for (uint32_t i = 0; mask >= 0 && i < r.bindCount; ++i)
        out->masks[mask] |= uint64_t(1) << ((r.bindPoint + i) % 64);
    }
    return bool(out->shader);
  }
};

// The polygon fixture with chunk parsing, the draw environment (its own
// draw-command buffer) and the layer set "screen" of the default render
// layers as its only entry.
class PolygonLayerGpuFixture : public PolygonGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PolygonGpuFixture::SetUp());
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    view_ = new zokxView(1);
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
    zokxChunkTypeManager::Destroy();
    PolygonGpuFixture::TearDown();
  }
  // Parses `file`; the document (null when parsing failed) lives until TearDown.
  zokxTgbinDocument* Parse(const std::vector<uint8_t>& file) {
    zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
    zokxTgbinParser parser;
    zokxTgbinDocument* d = parser.Parse(&source);
    if (d) docs_.push_back(d);
    return d;
  }
  // The layer of `layerId` in the set, resolved for alpha 1.
  zokxLayer* Layer(uint32_t layerId) { return ref_->GetSelector(layerId)->Select(1.0f); }

  std::vector<zokxTgbinDocument*> docs_;
  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
};

}  // namespace testsupport
