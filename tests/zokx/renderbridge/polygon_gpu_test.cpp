// Immediate polygons drawn through the bridge on the GL device (llvmpipe),
// with the bridge's own line shader compiled at build time.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backbufferpixels.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxsettings.h"
#include "shader/shader.h"

namespace {

// The compiled line shader in the data folder the build writes.
const std::string kShaderDir = std::string(QEL_BUILD_ROOT) + "/data/out/";

rxDeviceShader g_vertex, g_pixel;

bool ApplyLineShader(const zorxPolygonDesc&, const float*, rxCommandList* list, uint64_t key) {
  auto* c = list->New<rxDrawCommand_SetShader>(key);
  c->vertexShader = &g_vertex;
  c->pixelShader = &g_pixel;
  return true;
}
const zorxPolygonShaderHooks kLineShader{&ApplyLineShader};

bool LoadStage(gpu::Device& gpu, const std::string& file, gpu::ShaderHandle* out) {
  std::ifstream in(kShaderDir + file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  shader::CompiledShader compiled;
  if (!shader::readCompiled(bytes.data(), bytes.size(), compiled)) return false;
  std::string log;
  *out = gpu.createShader(shader::toGpuShader(compiled), &log);
  EXPECT_TRUE(*out) << log;
  return bool(*out);
}

struct Vertex {
  float position[4];
  float color[4];
  float uv[4];
};

class BridgePolygonGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::GL);
    rxWindowParams p;
    p.width = 16;
    p.height = 8;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    dev.Initialize();
    gpu::Device& gpu = *dev.Gpu();
    ASSERT_TRUE(LoadStage(gpu, "lineVS_2D.fxo", &g_vertex.shader));
    ASSERT_TRUE(LoadStage(gpu, "linePS.fxo", &g_pixel.shader));
    // One input slot per element: position, then colour 0.
    const gpu::VertexElement elements[2] = {{"POSITION", 0, gpu::Format::RGBA32F, 0, 0},
                                            {"COLOR", 0, gpu::Format::RGBA32F, 1, 0}};
    g_vertex.inputLayout = gpu.createInputLayout(elements, 2, g_vertex.shader);
    ASSERT_TRUE(g_vertex.inputLayout);
    g_vertex.attributes = {1, 18};

    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxPreInitialize(0, 0, 0x10000, 0x10000, 0, 0, 0x1000);
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
    zorxCreatePolygonRenderers();
    zorxSetPolygonShaderHooks(&kLineShader);
  }
  void TearDown() override {
    zorxSetPolygonShaderHooks(nullptr);
    zorxReleasePolygonRenderers();
    zorxReleaseDynamicBuffers();
    zorxPreShutdown();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
    gpu::Device& gpu = *dev.Gpu();
    gpu.destroy(g_vertex.inputLayout);
    gpu.destroy(g_vertex.shader);
    gpu.destroy(g_pixel.shader);
    g_vertex = rxDeviceShader{};
    g_pixel = rxDeviceShader{};
    rxStopDeviceServices(&dev);
    dev.ReleaseAll();
    rxSetDeviceBackend(gpu::Backend::Null);
  }
  // Ends the frame's writing and executes the list in key order on a black
  // back buffer.
  std::vector<uint32_t> Execute() {
    zorxGetCpuRing()->EndWrite();
    dev.SetBackBufferRenderTarget();
    dev.SetViewport(rxViewport{0, 0, 16, 8, 0, 0, 1});
    dev.SetScissor(rxViewport{0, 0, 16, 8, 0, 0, 1});
    const float black[4] = {0, 0, 0, 1};
    dev.ClearBackBuffer(7, black, 1.0f, 0);
    list->SortByKey();
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next) c->Execute();
    std::vector<uint32_t> out = testsupport::BackBufferPixels(dev);
    EXPECT_FALSE(out.empty());
    return out;
  }

  rxDeviceD3D11 dev;
  rxCommandListPool pool{256 * 1024};
  rxCommandList* list = nullptr;
};

constexpr uint32_t kBlackPx = 0xFF000000u, kRedPx = 0xFF0000FFu, kGreenPx = 0xFF00FF00u;

Vertex V(float x, float y, float r, float g) { return Vertex{{x, y, 0.5f, 0.0f}, {r, g, 0, 1}, {}}; }

TEST_F(BridgePolygonGpu, StripAndListDrawTheirHalves) {
  // A red strip over the left half, a green list of two triangles over the
  // right half; no culling (cull code 2), opaque.
  const Vertex strip[4] = {V(-1, -1, 1, 0), V(-1, 1, 1, 0), V(0, -1, 1, 0), V(0, 1, 1, 0)};
  const Vertex triangles[6] = {V(0, -1, 0, 1), V(0, 1, 0, 1), V(1, -1, 0, 1),
                               V(1, -1, 0, 1), V(0, 1, 0, 1), V(1, 1, 0, 1)};
  zorxPolygonDesc d;
  d.layout = 2;
  d.flags = 0x20;
  d.kind = 0;
  ASSERT_EQ(zorxDrawPolygon(&d, strip, 4), 1);
  d.kind = 1;
  ASSERT_EQ(zorxDrawPolygon(&d, triangles, 6), 1);
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), 16u * 8u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(px[y * 16 + x], x < 8 ? kRedPx : kGreenPx) << x << "," << y;
}

TEST_F(BridgePolygonGpu, IndexedListAndTheSecondQuarterStaysClear) {
  // Four vertices of the left quarter, drawn as an indexed list.
  const Vertex quad[4] = {V(-1, -1, 0, 1), V(-1, 1, 0, 1), V(-0.5f, -1, 0, 1), V(-0.5f, 1, 0, 1)};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  zorxPolygonDesc d;
  d.kind = 1;
  d.layout = 2;
  d.flags = 0x20;
  ASSERT_EQ(zorxDrawIndexedPolygon(&d, quad, 4, indices, 6), 1);
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), 16u * 8u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(px[y * 16 + x], x < 4 ? kGreenPx : kBlackPx) << x << "," << y;
}

}  // namespace
