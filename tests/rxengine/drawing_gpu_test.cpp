#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbufferpixels.h"
#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"

namespace {

// A 16x8 GL device with its services; commands execute on it directly.
class ClearQuadGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::GL);
    rxWindowParams p;
    p.width = 16;
    p.height = 8;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    dev.Initialize();
    dev.SetScissor(rxViewport{0, 0, 16, 8, 0, 0, 1});  // the states test the scissor
    list = pool.AcquireList();
  }
  void TearDown() override {
    pool.Reset();
    rxStopDeviceServices(&dev);
    dev.ReleaseAll();
    rxSetDeviceBackend(gpu::Backend::Null);
  }
  void Clear(int32_t method, uint32_t flags, const float* colour, uint8_t stencil, rxViewport rect) {
    auto* c = list->New<rxDrawCommand_Clear>(0);
    c->method = method;
    c->flags = int32_t(flags);
    for (int i = 0; i < 4; ++i) c->colour[i] = colour[i];
    c->depth = 1.0f;
    c->stencil = stencil;
    c->rect = rect;
    for (rxDrawCommand* cmd = list->FirstRun()->command; cmd; cmd = cmd->next) cmd->Execute();
    pool.Reset();
    list = pool.AcquireList();
  }
  // RGBA8 pixels of the back buffer, rows top first.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> out = testsupport::BackBufferPixels(dev);
    EXPECT_FALSE(out.empty());
    return out;
  }
  rxDeviceD3D11 dev;
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = nullptr;
};

constexpr float kBlack[4] = {0, 0, 0, 1};
constexpr float kRed[4] = {1, 0, 0, 1};
constexpr float kGreen[4] = {0, 1, 0, 1};
constexpr uint32_t kBlackPx = 0xFF000000u, kRedPx = 0xFF0000FFu, kGreenPx = 0xFF00FF00u;

TEST_F(ClearQuadGpu, QuadClearsColourInsideItsClampedRectangle) {
  Clear(0, 7, kBlack, 0, {});
  Clear(1, 1, kRed, 0, rxViewport{8, 4, 100, 100, 0, 0, 1});  // reaches past the target
  std::vector<uint32_t> px = Pixels();
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x)
      EXPECT_EQ(px[y * 16 + x], (x >= 8 && y >= 4) ? kRedPx : kBlackPx) << x << "," << y;

  // Normalised device corners (-1,-1)-(1,1) are the whole view.
  Clear(1, 1, kGreen, 0, rxViewport{-1, -1, 1, 1, 2, 0, 1});
  for (uint32_t p : Pixels()) EXPECT_EQ(p, kGreenPx);
}

TEST_F(ClearQuadGpu, StencilOnlyClearWritesTheReferenceAndNoColour) {
  Clear(0, 7, kBlack, 0, {});
  Clear(1, 4, kRed, 7, rxViewport{0, 0, 8, 8, 0, 0, 1});  // left half, stencil 7
  for (uint32_t p : Pixels()) EXPECT_EQ(p, kBlackPx);     // no colour written

  // A full-view draw that passes only where the stencil is 7.
  gpu::Device& g = *dev.Gpu();
  gpu::ShaderDesc vs{gpu::Stage::Vertex,
                     R"(#version 450
layout(location = 0) in vec2 pos;
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(pos, 0.5, 1.0); })",
                     {}};
  gpu::ShaderDesc ps{gpu::Stage::Pixel,
                     R"(#version 450
layout(location = 0) out vec4 colour;
void main() { colour = vec4(0.0, 1.0, 0.0, 1.0); })",
                     {}};
  rxDeviceShader vertex, pixel;
  vertex.shader = g.createShader(vs);
  pixel.shader = g.createShader(ps);
  ASSERT_TRUE(vertex.shader && pixel.shader);
  gpu::VertexElement el{"POSITION", 0, gpu::Format::RG32F, 0, 0};
  vertex.inputLayout = g.createInputLayout(&el, 1, vertex.shader);
  vertex.attributes = {1};
  const float tri[] = {-1, -1, -1, 3, 3, -1};
  rxBuffer vb;
  ASSERT_EQ(vb.Create(tri, sizeof tri, 1, kRxBindVertex), kRxOk);
  rxVertexStreamSet streams;
  streams.Insert(1, rxStreamBinding{vb.GpuBuffer(), 3, 8, 0, 12});

  rxRenderStateDesc d;
  d.SetDefaults();
  d.rasterizer &= ~uint64_t(6);                     // no culling
  d.depthStencil = (d.depthStencil & ~3u) | 0x40u;  // no depth, stencil on
  d.stencilFront = d.stencilBack = 2;               // equal, keep
  d.stencilRef = 7;
  ASSERT_EQ(d.Apply(0), kRxOk);
  dev.ApplyRenderState(*d.block);
  dev.SetShaders(&vertex, &pixel);
  dev.Draw(streams, 0, 3);
  std::vector<uint32_t> px = Pixels();
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(px[y * 16 + x], x < 8 ? kGreenPx : kBlackPx) << x << "," << y;
  g.destroy(vertex.inputLayout);
  g.destroy(vertex.shader);
  g.destroy(pixel.shader);
}

}  // namespace
