#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "texture/rxrendertargetset.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"
#include "texture/rxtexture.h"
#include "vertex/rxindexbuffer.h"
#include "vertex/rxvertexlayout.h"

namespace {

// A 64x32 null device with the state-object pools, the global state and the
// clear quad, and a command list whose commands execute on it.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 64;
    p.height = 32;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    dev.Initialize();
    list = pool.AcquireList();
    Clear();
  }
  void TearDown() override {
    pool.Reset();
    rxStopDeviceServices(&dev);
  }
  void Clear() {
    dev.Gpu()->finish();
    dev.Gpu()->null()->clearLog();
  }
  void Execute() {
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next) c->Execute();
    pool.Reset();
    list = pool.AcquireList();
  }
  // Logged operations starting with one of the prefixes, markers left out.
  std::vector<std::string> Ops(std::initializer_list<const char*> prefixes) {
    dev.Gpu()->finish();
    std::vector<std::string> out;
    for (const std::string& l : dev.Gpu()->null()->log())
      for (const char* p : prefixes)
        if (l.rfind(p, 0) == 0) out.push_back(l.substr(0, l.find(' ')));
    return out;
  }
  rxDeviceD3D11 dev;
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = nullptr;
};

TEST_F(DrawingTest, RedundantRenderStateIsSkippedButTheTopologyAlwaysSet) {
  rxRenderStateDesc d;
  d.SetDefaults();
  d.depthStencil &= ~2u;  // differs from the default in every kind
  d.blend[0] |= 1;
  d.rasterizer &= ~uint64_t(6);
  ASSERT_EQ(d.Apply(0), kRxOk);
  const auto ops = {"setDepthStencilState", "setBlendState", "setRasterizerState", "setTopology"};
  dev.ApplyRenderState(*d.block);
  EXPECT_EQ(Ops(ops).size(), 4u);
  Clear();
  dev.ApplyRenderState(*d.block);
  EXPECT_EQ(Ops(ops), (std::vector<std::string>{"setTopology"}));

  // A blend factor within 2^-23 of the cached one is the same.
  Clear();
  d.block->blendFactor[0] += 1e-8f;
  dev.ApplyRenderState(*d.block);
  EXPECT_EQ(Ops(ops), (std::vector<std::string>{"setTopology"}));
  Clear();
  d.block->blendFactor[0] += 0.25f;
  dev.ApplyRenderState(*d.block);
  EXPECT_EQ(Ops(ops), (std::vector<std::string>{"setBlendState", "setTopology"}));

  // A NaN in the rasterizer floats never compares equal: re-issued each time.
  rxRenderStateDesc nan = d;
  nan.slopeScaledDepthBias = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(nan.Apply(0), kRxOk);
  dev.ApplyRenderState(*nan.block);
  for (int i = 0; i < 2; ++i) {
    Clear();
    dev.ApplyRenderState(*nan.block);
    EXPECT_EQ(Ops(ops), (std::vector<std::string>{"setRasterizerState", "setTopology"})) << i;
  }

  // The frame's default state is applied whatever the cache holds.
  Clear();
  dev.ApplyDefaultRenderState();
  EXPECT_EQ(Ops(ops).size(), 4u);
}

TEST_F(DrawingTest, BindingsGoOnlyWhereTheCurrentShadersReadTheSlot) {
  rxDeviceShader vs, ps;
  vs.masks[rxDeviceShader::kTextures] = 1u << 2;
  ps.masks[rxDeviceShader::kTextures] = 1u << 3;
  ps.masks[rxDeviceShader::kSamplers] = 1u << 3;
  dev.SetShaders(&vs, &ps);
  rxTextureHandle t;
  ASSERT_EQ(t.Create(4, 4, 19, 1, 0, 4, false), kRxOk);
  struct Case {
    uint32_t stage, slot;
    size_t binds;
  } cases[] = {
      {kRxStageVertex, 3, 0},  // the vertex shader does not read texture 3
      {kRxStageVertex, 2, 1},
      {kRxStagePixel, 2, 0},
      {kRxStagePixel, 3, 1},
      {kRxStageVertexPixel, 2, 1},
      {kRxStageCompute, 9, 1},  // compute always binds
      {5, 2, 0},                // not a stage selector
  };
  for (const Case& c : cases) {
    Clear();
    dev.BindTexture(c.stage, c.slot, t.Texture());
    EXPECT_EQ(Ops({"setShaderResource"}).size(), c.binds) << c.stage << " " << c.slot;
  }
  Clear();
  dev.BindSampler(kRxStageVertex, 3, nullptr);  // null clears all three stages
  EXPECT_EQ(Ops({"setSampler"}).size(), 3u);
}

TEST_F(DrawingTest, RectanglesConvertBetweenSpaces) {
  struct Case {
    const char* name;
    rxRectF in;
    uint32_t from, to;
    rxRectF want;
  } cases[] = {
      {"ndc corners to the whole view", {-1, -1, 1, 1}, 2, 0, {0, 0, 64, 32}},
      {"virtual screen to pixels", {0, 0, 960, 540}, 1, 0, {0, 0, 32, 16}},
      {"pixels to ndc, y up", {0, 0, 32, 32}, 0, 3, {-1, -1, 0, 1}},
      {"same space is copied, corners ordered", {5, 9, 1, 2}, 0, 0, {1, 2, 5, 9}},
      {"unit square is not scaled", {-1, 1, 1, -1}, 4, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    rxRectF out;
    rxConvertRect(out, c.to, c.in, c.from, 64, 32);
    EXPECT_FLOAT_EQ(out.left, c.want.left) << c.name;
    EXPECT_FLOAT_EQ(out.top, c.want.top) << c.name;
    EXPECT_FLOAT_EQ(out.right, c.want.right) << c.name;
    EXPECT_FLOAT_EQ(out.bottom, c.want.bottom) << c.name;
  }
  dev.SetViewport(rxViewport{-1, -1, 1, 1, 2, 0, 1});
  dev.SetViewports(nullptr, 0);  // nothing, not even a marker
  dev.Gpu()->finish();
  const auto log = dev.Gpu()->null()->log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "setViewports 0 0 64 32");
}

TEST_F(DrawingTest, QuadClearClampsItsRectangleAndWritesStencilOnlyWithFlag4) {
  struct Case {
    uint32_t flags;
    uint64_t writeMask;
    bool depthWrite, stencil;
  } cases[] = {{4, 0, false, true}, {1, 0xF, false, false}, {7, 0xF, true, true}};
  for (const Case& c : cases) {
    auto* clear = list->New<rxDrawCommand_Clear>(0);
    clear->method = 1;
    clear->flags = int32_t(c.flags);
    clear->stencil = 0x5A;
    clear->rect = rxViewport{-10, 8, 100, 40, 0, 0, 1};
    Execute();
    EXPECT_EQ(clear->rect.left, 0);  // clamped in the payload
    EXPECT_EQ(clear->rect.right, 64);
    EXPECT_EQ(clear->rect.bottom, 32);
    const rxRenderStateDesc& s = rxClearQuad::Get()->RenderState();
    for (uint64_t b : s.blend) EXPECT_EQ((b >> 27) & 0xFF, c.writeMask) << c.flags;
    EXPECT_EQ((s.depthStencil & 2) != 0, c.depthWrite) << c.flags;
    EXPECT_EQ((s.depthStencil & 0x40) != 0, c.stencil) << c.flags;
    EXPECT_EQ(s.stencilRef, 0x5A);
    EXPECT_EQ(Ops({"draw"}), (std::vector<std::string>{"draw"})) << c.flags;
    Clear();
  }
  // A rectangle in another space is clamped in pixels of the view.
  auto* ndc = list->New<rxDrawCommand_Clear>(0);
  ndc->method = 1;
  ndc->flags = 1;
  ndc->rect = rxViewport{-1, -1, 1, 1, 2, 0, 1};
  Execute();
  EXPECT_EQ(ndc->rect.space, 0u);
  EXPECT_EQ(ndc->rect.right, 64);
  EXPECT_EQ(ndc->rect.bottom, 32);
  Clear();
  // Another target selector ends the command before the quad.
  auto* other = list->New<rxDrawCommand_Clear>(0);
  other->method = 1;
  other->target = 3;
  other->flags = 1;
  Execute();
  EXPECT_TRUE(Ops({"draw"}).empty());
}

// A set's clear command: every colour target, or only the plane it names.
TEST_F(DrawingTest, ASetsClearCommandClearsEveryPlaneOrTheOneItNames) {
  rxTextureHandle c0, c1;
  ASSERT_EQ(c0.Create(16, 8, 19, 1, 0, 0, false), kRxOk);
  ASSERT_EQ(c1.Create(16, 8, 19, 1, 0, 0, false), kRxOk);
  rxHolder<rxRenderTargetSet> set{new rxRenderTargetSet};
  rxSetRenderTarget(&set, 0, &c0);
  rxSetRenderTarget(&set, 1, &c1);
  const std::string first = "clearRenderTarget " + std::to_string(c0.Texture()->TargetView().id);
  const std::string second = "clearRenderTarget " + std::to_string(c1.Texture()->TargetView().id);
  struct Case {
    const char* name;
    int32_t plane;
    std::vector<std::string> want;
  } cases[] = {
      {"every plane", -1, {first, second}},
      {"the mask plane", 1, {second}},
      {"a plane the set lacks", 5, {}},
  };
  for (const Case& c : cases) {
    Clear();
    auto* clear = list->New<rxDrawCommand_Clear>(0);
    clear->target = 1;
    clear->flags = 1;
    clear->plane = c.plane;
    clear->renderTarget = set.object;
    Execute();
    dev.Gpu()->finish();
    std::vector<std::string> got;  // each clear with the view it names
    for (const std::string& line : dev.Gpu()->null()->log())
      if (line.rfind("clearRenderTarget ", 0) == 0) got.push_back(line.substr(0, line.find(' ', 18)));
    EXPECT_EQ(got, c.want) << c.name;
  }
  delete set.object;
}

TEST_F(DrawingTest, ScissorsClampToTheCurrentTargetOrTheVirtualScreen) {
  rxTextureHandle colour;
  ASSERT_EQ(colour.Create(16, 8, 19, 1, 0, 4, false), kRxOk);
  rxHolder<rxRenderTargetSet> set{new rxRenderTargetSet};
  rxSetRenderTarget(&set, 0, &colour);

  auto scissor = [&](rxViewport r) {
    list->New<rxDrawCommand_SetScreenScissor>(0, r);
    Execute();
    dev.Gpu()->finish();
    std::string last;
    for (const std::string& l : dev.Gpu()->null()->log())
      if (l.rfind("setScissors", 0) == 0) last = l;
    Clear();
    return last;
  };
  // Mode 1 is limited to 1920x1080, then scaled to the 64x32 view.
  EXPECT_EQ(scissor(rxViewport{0, 0, 3840, 2160, 1, 0, 1}), "setScissors 0 0 64 32");
  EXPECT_EQ(scissor(rxViewport{-5, 2, 100, 100, 0, 0, 1}), "setScissors 0 2 64 32");
  auto* bind = list->New<rxDrawCommand_SetRenderTarget>(0);
  bind->targetKind = 2;
  bind->renderTarget = set.object;
  Execute();
  EXPECT_EQ(dev.currentRenderTarget, set.object);
  EXPECT_EQ(scissor(rxViewport{-5, 2, 100, 100, 0, 0, 1}), "setScissors 0 2 16 8");
  list->New<rxDrawCommand_SetRenderTarget>(0)->targetKind = 1;
  Execute();
  EXPECT_EQ(dev.currentRenderTarget, nullptr);
  EXPECT_EQ(scissor(rxViewport{-5, 2, 100, 100, 0, 0, 1}), "setScissors 0 2 64 32");
  delete set.object;
}

TEST_F(DrawingTest, EngineCommandsUpdateStateAndApplyPasses) {
  // A sampler description without its holder gets it at recording time; the
  // command then does nothing.
  rxSamplerDesc s;
  s.SetDefaults();
  s.RecordUpdate(list, 0);
  ASSERT_NE(s.holder, nullptr);
  auto* update = static_cast<rxDrawCommand_UpdateSampler*>(list->FirstRun()->command);
  EXPECT_EQ(update->applied, 1);
  Execute();

  // A render-state change reaches the block when the command executes.
  rxRenderStateDesc r;
  r.SetDefaults();
  ASSERT_EQ(r.Apply(0), kRxOk);
  r.stencilRef = 9;
  r.RecordUpdate(list, 0, 0);
  EXPECT_EQ(r.block->stencilRef, 0);
  Execute();
  EXPECT_EQ(r.block->stencilRef, 9);

  // A pass without render state: shaders and shader buffers only.
  rxDeviceShader vs;
  vs.masks[rxDeviceShader::kConstantBuffers] = 1;
  rxConstantBufferHandle cb, never;
  ASSERT_EQ(cb.Create(16), kRxOk);
  ASSERT_EQ(never.Create(16), kRxOk);
  cb.MapImmediate();
  cb.Unmap();
  Clear();
  for (uint8_t flag : {0, 1}) {
    rxDrawCommand_ApplyShaderPass* pass = rxRecordShaderPass(list, 4);
    ASSERT_NE(pass, nullptr);
    pass->renderStateFlag = flag;
    pass->renderState.block = r.block;
    pass->shader.vertexShader = &vs;
    ASSERT_TRUE(pass->shaderBuffer.Reserve(2, 0, 0));
    pass->shaderBuffer.AddConstantBuffer(0, never.Buffer());  // never updated: skipped
    pass->shaderBuffer.AddConstantBuffer(0, cb.Buffer());
    Execute();
    std::vector<std::string> want = {"setShader", "setShader", "setConstantBuffer"};
    if (flag) want.insert(want.begin(), "setTopology");
    EXPECT_EQ(Ops({"setShader", "setConstantBuffer", "setTopology"}), want) << int(flag);
    Clear();
  }
}

TEST_F(DrawingTest, PolygonDrawsBindTheShadersStreamsInInputOrder) {
  rxBuffer vb, ib;
  ASSERT_EQ(vb.Create(nullptr, 96, 1, kRxBindVertex), kRxOk);
  ASSERT_EQ(ib.Create(nullptr, 12, 1, kRxBindIndex), kRxOk);
  rxDeviceShader vs;
  vs.attributes = {34, 1};  // texture coordinate, then position
  dev.SetShaders(&vs, nullptr);
  Clear();
  auto* draw = list->New<rxDrawCommand_RenderPolygon>(0);
  rxVertexStreamSet streams;
  EXPECT_TRUE(streams.Insert(1, rxStreamBinding{vb.GpuBuffer(), 4, 24, 0, 4}));
  EXPECT_TRUE(streams.Insert(34, rxStreamBinding{vb.GpuBuffer(), 4, 24, 16, 12}));
  EXPECT_FALSE(streams.Insert(1, rxStreamBinding{}));  // the first binding wins
  rxFillVertexStreams(draw, streams);
  rxFillIndexStream(draw, ib.GpuBuffer(), true, 4);
  draw->count = 2;
  Execute();
  dev.Gpu()->finish();
  std::vector<std::string> lines;
  for (const std::string& l : dev.Gpu()->null()->log())
    if (l.rfind("setVertexBuffer", 0) == 0 || l.rfind("setIndexBuffer", 0) == 0 || l.rfind("drawIndexed", 0) == 0)
      lines.push_back(l);
  const std::string b = std::to_string(vb.GpuBuffer()->Buffer().id);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "setVertexBuffer 0 " + b + " 24 16");
  EXPECT_EQ(lines[1], "setVertexBuffer 1 " + b + " 24 0");
  EXPECT_EQ(lines[2], "setIndexBuffer " + std::to_string(ib.GpuBuffer()->Buffer().id) + " 1 4");
  EXPECT_EQ(lines[3], "drawIndexed 2 0 0");
}

TEST_F(DrawingTest, IndexStreamsFromIndexBuffersAndDynamicRecords) {
  rxIndexBuffer wide;
  ASSERT_TRUE(rxSucceeded(wide.Create(nullptr, 64, 1, kRxBindIndex, false, 1)));
  rxDynamicBuffer ring;
  ASSERT_EQ(ring.Create(256, 2, 0x43, false), kRxOk);
  const uint32_t narrow = ring.AddStream(0u, 32, 96);  // 16-bit indices at byte 96
  struct Case {
    const char* name;
    std::function<void(rxDrawCommand_RenderPolygon*)> fill;
    const rxGpuBuffer* buffer;
    uint32_t is32, offset;
  } cases[] = {
      {"32-bit index buffer", [&](auto* c) { rxFillIndexStream(c, wide); }, wide.GpuBuffer(), 1, 0},
      {"16-bit ring record", [&](auto* c) { rxFillIndexStream(c, ring, narrow); }, ring.GpuBuffer(), 0, 96},
  };
  for (const Case& c : cases) {
    rxDrawCommand_RenderPolygon draw;
    c.fill(&draw);
    EXPECT_EQ(draw.drawKind, 1) << c.name;
    EXPECT_EQ(draw.indices.buffer, c.buffer) << c.name;
    EXPECT_EQ(draw.indices.is32Bit, c.is32) << c.name;
    EXPECT_EQ(draw.indices.offset, c.offset) << c.name;
  }
  rxDrawCommand_RenderPolygon none;
  rxFillIndexStream(&none, ring, narrow + 1);  // no such record
  EXPECT_EQ(none.drawKind, 0);
}

TEST_F(DrawingTest, RenderTargetSetsAreClearedAndBoundSlotBySlot) {
  rxTextureHandle c0, c2, depth;
  ASSERT_EQ(c0.Create(16, 8, 19, 1, 0, 0, false), kRxOk);
  ASSERT_EQ(c2.Create(16, 8, 19, 1, 0, 0, false), kRxOk);
  ASSERT_EQ(depth.CreateDepthStencil(16, 8, 15, 1, 0, 0, false), kRxOk);
  rxHolder<rxRenderTargetSet> set{new rxRenderTargetSet};
  rxSetRenderTarget(&set, 0, &c0);
  rxSetRenderTarget(&set, 2, &c2);
  rxSetRenderTarget(&set, rxRenderTargetSet::kDepthSlot, &depth);
  const float colour[4] = {1, 0, 0, 1};
  Clear();
  dev.ClearRenderTargets(set.object, 7, colour, 1.0f, 3);  // slot 1 is empty
  EXPECT_EQ(Ops({"clearRenderTarget", "clearDepthStencil"}),
            (std::vector<std::string>{"clearRenderTarget", "clearRenderTarget", "clearDepthStencil"}));
  // The device keeps a whole clear without writing the target; what it reads
  // back is the clear colour all the same.
  for (rxTextureHandle* c : {&c0, &c2}) {
    gpu::Image img;
    ASSERT_TRUE(dev.Gpu()->readTexture(c->Texture()->Resource(), 0, img));
    ASSERT_EQ(img.pixels.size(), 16u * 8u * 4u);
    int wrong = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4)
      wrong += img.pixels[i] != 255 || img.pixels[i + 1] != 0 || img.pixels[i + 2] != 0 || img.pixels[i + 3] != 255;
    EXPECT_EQ(wrong, 0);
  }
  Clear();
  dev.ClearRenderTarget(2, set.object, 1, colour, 1.0f, 0);  // colour only
  EXPECT_EQ(Ops({"clearRenderTarget", "clearDepthStencil"}), (std::vector<std::string>{"clearRenderTarget"}));
  Clear();
  dev.SetRenderTarget(set.object);
  dev.Gpu()->finish();
  const std::string want = "setRenderTargets " + std::to_string(c0.Texture()->TargetView().id) + " 0 " +
                           std::to_string(c2.Texture()->TargetView().id) + " ds " +
                           std::to_string(depth.Texture()->DepthView().id);
  EXPECT_EQ(dev.Gpu()->null()->log()[1], want);
  delete set.object;
}

TEST_F(DrawingTest, StateObjectsCreateFromTheirPackedDescriptionAndRelease) {
  rxRenderStateDesc d;
  d.SetDefaults();
  rxSamplerDesc s;
  s.SetDefaults();
  rxBlendState blend(dev.Gpu());
  rxSamplerState sampler(dev.Gpu());
  rxDeviceChild* children[] = {&blend, &sampler};
  const void* descs[] = {&d, &s};
  const uint32_t live = dev.Gpu()->null()->liveObjects();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(children[i]->Create(descs[i]), kRxOk);
  EXPECT_EQ(dev.Gpu()->null()->liveObjects(), live + 2);
  EXPECT_TRUE(blend.Handle());
  for (rxDeviceChild* c : children) c->Release();
  EXPECT_FALSE(blend.Handle());
  EXPECT_EQ(dev.Gpu()->null()->liveObjects(), live);
  dev.Gpu()->null()->failCreations(1);
  EXPECT_EQ(blend.Create(&d), kRxFail);
  EXPECT_FALSE(blend.Handle());
}

}  // namespace
