#pragma once
// Test fixture for the bridge's immediate polygons on the GL device
// (llvmpipe) without the rest of the bridge: a 16 x 8 back buffer, the
// calling thread's command list, the dynamic buffer rings, the polygon
// renderers, and the line shader the build compiles as every polygon's
// shader (position and colour 0 in, the colour out). Execute runs the
// recorded list on a black back buffer and reads it back.
// Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <cstdint>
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
    ASSERT_TRUE(LoadStage(gpu, "lineVS_2D.fxo", &vertexShader().shader));
    ASSERT_TRUE(LoadStage(gpu, "linePS.fxo", &pixelShader().shader));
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
  void TearDown() override {
    zorxSetPolygonShaderHooks(nullptr);
    zorxReleasePolygonRenderers();
    zorxReleaseDynamicBuffers();
    zorxPreShutdown();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
    gpu::Device& gpu = *dev.Gpu();
    gpu.destroy(vertexShader().inputLayout);
    gpu.destroy(vertexShader().shader);
    gpu.destroy(pixelShader().shader);
    vertexShader() = rxDeviceShader{};
    pixelShader() = rxDeviceShader{};
    rxStopDeviceServices(&dev);
    dev.ReleaseAll();
    rxSetDeviceBackend(gpu::Backend::Null);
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
  static bool ApplyLineShader(const zorxPolygonDesc&, const float*, rxCommandList* list, uint64_t key) {
    auto* c = list->New<rxDrawCommand_SetShader>(key);
    c->vertexShader = &vertexShader();
    c->pixelShader = &pixelShader();
    return true;
  }
  // A compiled shader stage from the data folder the build writes.
  static bool LoadStage(gpu::Device& gpu, const std::string& file, gpu::ShaderHandle* out) {
    std::ifstream in(std::string(QEL_BUILD_ROOT) + "/data/out/" + file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    shader::CompiledShader compiled;
    if (!shader::readCompiled(bytes.data(), bytes.size(), compiled)) return false;
    std::string log;
    *out = gpu.createShader(shader::toGpuShader(compiled), &log);
    EXPECT_TRUE(*out) << log;
    return bool(*out);
  }
};

}  // namespace testsupport
