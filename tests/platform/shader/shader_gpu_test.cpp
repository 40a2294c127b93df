// Compiled HLSL running on the GL device (llvmpipe).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gpu/gpu.h"
#include "shader/shader.h"

namespace {

gpu::ShaderHandle build(gpu::Device& dev, const char* src, const char* entry, const char* profile) {
  shader::CompileOptions o;
  o.entry = entry;
  o.profile = profile;
  shader::CompiledShader s;
  std::string log;
  EXPECT_TRUE(shader::compileHlsl(src, o, s, &log)) << log;
  gpu::ShaderHandle h = dev.createShader(shader::toGpuShader(s), &log);
  EXPECT_TRUE(h) << log << "\n" << s.glsl;
  return h;
}

std::unique_ptr<gpu::Device> glDevice() {
  gpu::DeviceDesc d;
  d.backend = gpu::Backend::GL;
  d.width = 16;
  d.height = 16;
  std::string err;
  auto dev = gpu::Device::create(d, &err);
  EXPECT_TRUE(dev) << err;
  return dev;
}

// A matrix, a float after a float4 and a float3 packed into the same
// register: the bytes the CPU writes at HLSL offsets reach the shader.
TEST(ShaderCompilerGpu, HlslPackedConstantsReachBothStages) {
  const char* src = R"(
cbuffer Params : register(b2) { float4x4 World; float4 Tint; float Scale; float3 Offset; };
float4 VS(float3 pos : POSITION) : SV_Position { return mul(float4(pos, 1), World); }
float4 PS() : SV_Target { return float4(Scale, Offset) * Tint; }
)";
  auto dev = glDevice();
  ASSERT_TRUE(dev);
  gpu::ShaderHandle vs = build(*dev, src, "VS", "vs_5_0");
  gpu::ShaderHandle ps = build(*dev, src, "PS", "ps_5_0");
  ASSERT_TRUE(vs && ps);
  // Transposed row-vector matrix: x' = 0.5 x - 0.5 (left part of the screen).
  float params[28] = {0.5f,  0,    0,     -0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  // World
                      1,     1,    1,     1,                                          // Tint
                      0.25f, 0.5f, 0.75f, 1.0f};                                      // Scale, Offset
  gpu::BufferDesc cd;
  cd.size = sizeof(params);
  cd.bind = gpu::BindConstant;
  gpu::BufferHandle cb = dev->createBuffer(cd, params);
  const float tri[] = {-1, -1, 0, -1, 3, 0, 3, -1, 0};
  gpu::BufferDesc vd;
  vd.size = sizeof(tri);
  vd.bind = gpu::BindVertex;
  gpu::BufferHandle vb = dev->createBuffer(vd, tri);
  gpu::VertexElement el{"POSITION", 0, gpu::Format::RGB32F, 0, 0};
  gpu::InputLayoutHandle il = dev->createInputLayout(&el, 1, vs);
  gpu::ViewDesc rv;
  rv.kind = gpu::ViewKind::RenderTarget;
  rv.texture = dev->backBuffer();
  gpu::ViewHandle rtv = dev->createView(rv);
  const float black[4] = {0, 0, 0, 0};
  dev->clearRenderTarget(rtv, black);
  dev->setRenderTargets(1, &rtv, {});
  gpu::Viewport vp{0, 0, 16, 16, 0, 1};
  dev->setViewports(1, &vp);
  gpu::RasterizerDesc rd;
  rd.cull = gpu::Cull::None;
  dev->setRasterizerState(dev->createRasterizerState(rd));
  gpu::DepthStencilDesc dd;
  dd.depthEnable = false;
  dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
  dev->setShader(gpu::Stage::Vertex, vs);
  dev->setShader(gpu::Stage::Pixel, ps);
  dev->setConstantBuffer(gpu::Stage::Vertex, 2, cb);
  dev->setConstantBuffer(gpu::Stage::Pixel, 2, cb);
  dev->setInputLayout(il);
  dev->setVertexBuffer(0, vb, 12, 0);
  dev->setTopology(gpu::Topology::TriangleList);
  dev->draw(3, 0);
  gpu::Image img;
  ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
  const uint8_t* inside = &img.pixels[size_t(14) * img.rowPitch + 1 * 4];  // bottom left
  EXPECT_NEAR(inside[0], 64, 1);
  EXPECT_NEAR(inside[1], 128, 1);
  EXPECT_NEAR(inside[2], 191, 1);
  EXPECT_EQ(inside[3], 255);
  const uint8_t* outside = &img.pixels[size_t(1) * img.rowPitch + 14 * 4];  // top right
  EXPECT_EQ(outside[3], 0) << "the matrix moved the triangle to the left";
}

TEST(ShaderCompilerGpu, ComputeWritesStructuredBuffer) {
  const char* src = R"(
cbuffer Job : register(b1) { uint Count; float Factor; };
StructuredBuffer<float4> Input : register(t3);
RWStructuredBuffer<float4> Output : register(u1);
[numthreads(4, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID) {
  if (id.x < Count) Output[id.x] = Input[id.x] * Factor + float4(0, 0, 0, id.x);
}
)";
  auto dev = glDevice();
  ASSERT_TRUE(dev);
  gpu::ShaderHandle cs = build(*dev, src, "CS", "cs_5_0");
  ASSERT_TRUE(cs);
  constexpr uint32_t kCount = 6;
  float in[kCount * 4];
  for (uint32_t i = 0; i < kCount * 4; ++i) in[i] = float(i);
  gpu::BufferDesc bd;
  bd.size = sizeof(in);
  bd.bind = gpu::BindShaderResource;
  bd.kind = gpu::BufferKind::Structured;
  bd.stride = 16;
  gpu::BufferHandle input = dev->createBuffer(bd, in);
  bd.bind = gpu::BindUnorderedAccess;
  std::vector<float> sentinel(kCount * 4 + 8, -1.0f);
  bd.size = uint32_t(sentinel.size() * 4);
  gpu::BufferHandle output = dev->createBuffer(bd, sentinel.data());
  struct {
    uint32_t count;
    float factor;
    uint32_t pad[2];
  } job{kCount, 2.0f, {}};
  gpu::BufferDesc cd;
  cd.size = sizeof(job);
  cd.bind = gpu::BindConstant;
  gpu::BufferHandle cb = dev->createBuffer(cd, &job);
  gpu::ViewDesc sv;
  sv.kind = gpu::ViewKind::ShaderResource;
  sv.buffer = input;
  gpu::ViewDesc uv;
  uv.kind = gpu::ViewKind::UnorderedAccess;
  uv.buffer = output;
  dev->setShader(gpu::Stage::Compute, cs);
  dev->setShaderResource(gpu::Stage::Compute, 3, dev->createView(sv));
  dev->setUnorderedAccess(1, dev->createView(uv));
  dev->setConstantBuffer(gpu::Stage::Compute, 1, cb);
  dev->dispatch(2, 1, 1);
  std::vector<float> out(sentinel.size());
  ASSERT_TRUE(dev->readBuffer(output, 0, uint32_t(out.size() * 4), out.data()));
  for (uint32_t i = 0; i < kCount * 4; ++i) EXPECT_EQ(out[i], in[i] * 2 + (i % 4 == 3 ? float(i / 4) : 0)) << i;
  for (uint32_t i = kCount * 4; i < out.size(); ++i) EXPECT_EQ(out[i], -1.0f) << "past Count " << i;
}

}  // namespace
