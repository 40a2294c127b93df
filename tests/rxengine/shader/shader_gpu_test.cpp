// HLSL compiled by the build's shader tool, loaded through an effect
// description and a shader object, drawn and dispatched on llvmpipe.
#include <cstring>
#include <filesystem>

#include "app/rxcomputecontextpool.h"
#include "command/rxdrawcommand.h"
#include "compute/rxcomputecontext.h"
#include "ddsbuilder.h"
#include "effect/rxeffect.h"
#include "effect/rxeffectreader.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "shaderfixture.h"
#include "vertex/rxvertexlayout.h"

namespace {

class ShaderGpu : public ShaderFixture {
 protected:
  ShaderGpu() : ShaderFixture(gpu::Backend::GL) {}
  // The build-time compiled files beside a source in the temp folder.
  void CopyCompiled(const std::string& folder, std::initializer_list<const char*> files) {
    std::filesystem::create_directories(dir / (folder + "/out"));
    for (const char* f : files)
      std::filesystem::copy_file(std::string(QEL_TEST_SHADER_DIR) + "/out/" + f, dir / (folder + "/out/" + f),
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

// A 2x2 texture (red, green / blue, white) drawn over the target by one
// triangle whose position comes through the scale and offset of a constant
// buffer laid out in HLSL packing, tinted by a colour in the same buffer.
TEST_F(ShaderGpu, EffectDrawsTexturedTriangle) {
  CopyCompiled("fx", {"texturedVS.fxo", "texturedPS.fxo"});
  DdsBuilder dds;
  dds.width = dds.height = 2;
  std::vector<uint8_t> image = dds.Build();
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::memcpy(image.data() + 128, texels, 16);
  WriteFile("fx/image.dds", std::string(image.begin(), image.end()));
  WriteFile("fx/draw.eft", R"(<effect>
  <vertexshader name="vs" path="textured.fx" entry="VS" model="vs_5_0"/>
  <pixelshader name="ps" path="textured.fx" entry="PS" model="ps_5_0"/>
  <sampler name="nearest" minmagmap="point" address_u="clamp" address_v="clamp"/>
  <texture name="image" path="image.dds"/>
  <technique name="draw">
    <pass>
      <vertexshader_ref name="vs"/>
      <pixelshader_ref name="ps"/>
      <sampler_ref name="nearest" bindindex="0"/>
      <texture_ref name="image" bindindex="0"/>
      <polygon cull="none"/>
      <depthstencil depth_enable="off" depth_write="off"/>
    </pass>
  </technique>
</effect>)");
  rxEffectReader reader;
  rxEffect effect;
  ASSERT_EQ(reader.Load(&effect, "T:/fx/draw.eft"), kRxOk)
      << (reader.Log().errors.empty() ? "" : reader.Log().errors.front().c_str());
  rxPass* pass = effect.FindTechnique("draw")->FindPass(0);
  ASSERT_TRUE(pass);
  const rxConstantBufferRecord* scene = pass->params.FindBuffer(0);
  ASSERT_TRUE(scene);
  ASSERT_TRUE(scene->variables.Find("Offset"));
  EXPECT_EQ(scene->variables.Find("Offset")->offset, 84u);

  // World (identity), Tint, Scale, Offset at their HLSL offsets.
  rxConstantBufferHandle cb;
  ASSERT_EQ(cb.Create(scene->size), kRxOk);
  auto* bytes = static_cast<uint8_t*>(cb.MapImmediate());
  ASSERT_TRUE(bytes);
  auto put = [&](const char* name, std::initializer_list<float> v) {
    std::memcpy(bytes + scene->variables.Find(name)->offset, v.begin(), v.size() * 4);
  };
  put("World", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  put("Tint", {1, 0.5f, 1, 1});
  put("Scale", {2});
  put("Offset", {0.5f, 0, 0.5f});
  cb.Unmap();
  pass->bindings.SetConstantBuffer(0, &cb);

  // Positions that become (-1,-1), (-1,3), (3,-1) only with that scale and
  // offset; texture coordinates that span the texture over the target.
  const float vertices[] = {-0.75f, -0.5f, 0, 0, 1, -0.75f, 1.5f, 0, 0, -1, 1.25f, -0.5f, 0, 2, 1};
  rxBuffer vb;
  ASSERT_EQ(vb.Create(vertices, sizeof(vertices), 1, kRxBindVertex), kRxOk);
  rxVertexLayout layout;
  layout.AddElement(1, 4);
  layout.AddElement(34, 12);
  rxVertexStream stream;
  ASSERT_TRUE(stream.InitVertex(layout.Ids(), layout.Formats(), sizeof(vertices), 0));
  rxVertexStreamSet streams;
  stream.CopyBindings(streams, vb.GpuBuffer());

  dev.SetViewport(rxViewport{0, 0, 16, 16, 0, 0, 1});
  dev.SetScissor(rxViewport{0, 0, 16, 16, 0, 0, 1});
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = pool.AcquireList();
  auto* clear = list->New<rxDrawCommand_Clear>(0);
  clear->flags = 1;
  pass->RecordApply(list, 1, true);
  auto* draw = list->New<rxDrawCommand_RenderPolygon>(2);
  rxFillVertexStreams(draw, streams);
  draw->count = 3;
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) c->Execute();
  rxImage img;
  ASSERT_TRUE(dev.CaptureBackBuffer(img));
  auto px = [&](uint32_t x, uint32_t y) {
    const uint8_t* p = &img.pixels[y * img.rowPitch + x * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  };
  struct Probe {
    uint32_t x, y, rgba;
  } probes[] = {{1, 1, 0xFF0000FF}, {14, 1, 0x008000FF}, {1, 14, 0x0000FFFF}, {14, 14, 0xFF80FFFF}};
  for (auto& p : probes) {
    uint32_t got = px(p.x, p.y);
    for (int shift : {24, 16, 8, 0})
      EXPECT_NEAR(double((got >> shift) & 0xFF), double((p.rgba >> shift) & 0xFF), 1.0)
          << p.x << "," << p.y << std::hex << " got " << got;
  }
  pool.Reset();
}

TEST_F(ShaderGpu, ComputeContextWritesStructuredBuffer) {
  CopyCompiled("cs", {"scaleCS.fxo"});
  rxShader cs(2);
  ASSERT_EQ(cs.LoadCompiledCompute("T:/cs/scale.fx", "CS"), kRxOk);
  constexpr uint32_t kCount = 10;
  std::vector<float> in(kCount * 4), sentinel(12 * 4, -1.0f);
  for (size_t i = 0; i < in.size(); ++i) in[i] = float(i);
  rxBuffer input, output;
  ASSERT_EQ(input.CreateStructured(in.data(), 16, kCount, 1, kRxBindStructuredRead), kRxOk);
  ASSERT_EQ(output.CreateStructured(sentinel.data(), 16, 12, 1, kRxBindStructuredWrite), kRxOk);
  rxConstantBufferHandle job;
  ASSERT_EQ(job.Create(16), kRxOk);
  auto* p = static_cast<uint32_t*>(job.MapImmediate());
  p[0] = kCount;
  const float factor = 3.0f;
  std::memcpy(&p[1], &factor, 4);
  job.Unmap();

  rxComputeContextPool contexts;
  ASSERT_EQ(contexts.Initialize(), kRxOk);
  rxComputeContext* ctx = contexts.Take();
  ASSERT_TRUE(ctx);
  ctx->Reset();
  ctx->SetShader(&cs);
  ctx->AddResource(0, &input);
  ctx->AddResource(0, &output);
  ctx->AddConstantBuffer(0, &job);
  ctx->SetDispatchSize(3, 1, 1);
  ctx->ExecuteLocked();
  auto* out = static_cast<const float*>(output.GpuBuffer()->Readback());
  ASSERT_TRUE(out);
  for (uint32_t i = 0; i < kCount * 4; ++i) EXPECT_EQ(out[i], in[i] * factor) << i;
  for (uint32_t i = kCount * 4; i < 12 * 4; ++i) EXPECT_EQ(out[i], -1.0f) << "past the count " << i;
}

}  // namespace
