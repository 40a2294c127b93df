// Shader objects on the null device: loading, reflection into the owner,
// index buffers and compute contexts.
#include <cstring>

#include "app/rxcomputecontextpool.h"
#include "compute/rxcomputecontext.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"
#include "shaderfixture.h"
#include "vertex/rxvertexbuffer.h"
#include "vertex/rxindexbuffer.h"
#include "vertex/rxvertexsource.h"

namespace {

const char* kMacroProbe = R"(
#ifdef RENDERER_D3D11
float4 Main(float3 p : POSITION) : SV_Position { return float4(p, 2); }
#else
float4 Main(float3 p : POSITION) : SV_Position { return float4(p, 1); }
#endif
#ifdef RENDERER_D3D11
float4 PS() : SV_Target { return 1; }
#endif
)";

const char* kReflect = R"(
cbuffer Params : register(b1) { float4 Used; float4 NotRead; };
Texture2D Layers[3] : register(t4);
SamplerState S : register(s2);
float4 PS(float4 p : SV_Position) : SV_Target { return Layers[1].Sample(S, p.xy) * Used; }
[numthreads(1, 1, 1)] void CS() {}
float4 VSNoInput() : SV_Position { return 0; }
)";

using ShaderObjectTest = ShaderFixture;

TEST_F(ShaderObjectTest, LoadsCompiledFileOnceAndRefusesASecondLoad) {
  WriteCompiled("data/model", kMacroProbe, "Main", "vs_5_0");
  rxShader s(1);
  EXPECT_EQ(s.LoadCompiledVertex("T:/data/model.fx", "Other"), kRxErrorFileAccess);
  EXPECT_EQ(s.Stage(), nullptr);
  ASSERT_EQ(s.LoadCompiledVertex("T:/data/model.fx", "Main"), kRxOk);
  rxShaderStage* first = s.Stage();
  EXPECT_EQ(s.SourceName(), dir.Path() + "/data/out/modelMain.fxo") << "the resolved path";
  EXPECT_EQ(s.LoadCompiledVertex("T:/data/model.fx", "Main"), kRxFail);
  EXPECT_EQ(s.Stage(), first);
  const rxDeviceShader& d = first->DeviceShader();
  EXPECT_TRUE(d.shader);
  EXPECT_TRUE(d.inputLayout);
  EXPECT_EQ(d.attributes, std::vector<uint32_t>{1});
  s.Release();
  EXPECT_EQ(s.StageKind(), 0u);
  EXPECT_EQ(s.Stage(), nullptr);
}

TEST_F(ShaderObjectTest, MacroOnlyForPixelAndComputeStagesCompiledFromMemory) {
  rxShader owner(1);
  rxVertexShaderStage vs;
  ASSERT_EQ(vs.CompileFromMemory(&owner, kMacroProbe, std::strlen(kMacroProbe), "Main", "vs_5_0"), kRxOk);
  EXPECT_EQ(vs.SourceName(), "ShaderCompiledFromMemory.fx");
  EXPECT_EQ(vs.EntryName(), "Main");
  rxShader pixelOwner(2);
  rxPixelShaderStage ps;
  EXPECT_EQ(ps.CompileFromMemory(&pixelOwner, kMacroProbe, std::strlen(kMacroProbe), "PS", "ps_5_0"), kRxOk)
      << "the pixel stage sees RENDERER_D3D11";
  rxVertexShaderStage vsNoMacro;
  EXPECT_EQ(vsNoMacro.CompileFromMemory(&owner, kMacroProbe, std::strlen(kMacroProbe), "PS", "ps_5_0"), kRxFail)
      << "a pixel profile is no vertex shader";
  EXPECT_FALSE(vsNoMacro.Created());
}

TEST_F(ShaderObjectTest, CompileFromFileReportsTheResolvedPath) {
  WriteFile("src/probe.fx", kMacroProbe);
  rxShader owner(1);
  rxVertexShaderStage vs;
  ASSERT_EQ(vs.CompileFromFile(&owner, "T:/src/probe.fx", "Main", "vs_5_0"), kRxOk);
  EXPECT_EQ(vs.SourceName(), dir.Path() + "/src/probe.fx");
  EXPECT_EQ(vs.EntryName(), "Main");
  rxVertexShaderStage missing;
  EXPECT_EQ(missing.CompileFromFile(&owner, "T:/src/none.fx", "Main", "vs_5_0"), kRxFail);
  WriteFile("src/include.fx", "#include \"probe.fx\"\n");
  rxVertexShaderStage included;
  EXPECT_EQ(included.CompileFromFile(&owner, "T:/src/include.fx", "Main", "vs_5_0"), kRxFail) << "no includes";
}

TEST_F(ShaderObjectTest, ReflectionFillsMasksTablesAndUsage) {
  rxShader owner(2);
  rxPixelShaderStage ps;
  ASSERT_EQ(ps.CompileFromMemory(&owner, kReflect, std::strlen(kReflect), "PS", "ps_5_0"), kRxOk);
  const uint64_t* m = ps.BindingMasks();
  EXPECT_EQ(m[1], uint64_t(0x70)) << "texture array of three at register 4";
  EXPECT_EQ(m[2], uint64_t(1) << 2);
  EXPECT_EQ(m[0], uint64_t(1) << 1);
  ASSERT_TRUE(owner.TextureNames().Find("Layers"));
  EXPECT_EQ(owner.TextureNames().Size(), 1u);
  EXPECT_EQ(owner.TextureNames().Find("Layers")->slot, 4);
  EXPECT_EQ(owner.TextureNames().Find("Layers")->usageMask, 4);
  EXPECT_EQ(owner.SamplerNames().Find("S")->slot, 2);
  const rxConstantBufferRecord* cb = owner.ParamTable().FindBuffer(1);
  ASSERT_TRUE(cb);
  EXPECT_EQ(cb->name, "Params");
  EXPECT_EQ(cb->variables.Find("Used")->UsageMask(), 4) << "read: the owner's stage bit";
  EXPECT_EQ(cb->variables.Find("NotRead")->UsageMask(), 0);
  EXPECT_EQ(owner.OutputParameterCount(), 1u);
}

TEST_F(ShaderObjectTest, StagesWithoutInputs) {
  rxShader vsOwner(1), psOwner(2), csOwner(2);
  rxVertexShaderStage vs;
  rxComputeShaderStage cs;
  EXPECT_EQ(vs.CompileFromMemory(&vsOwner, kReflect, std::strlen(kReflect), "VSNoInput", "vs_5_0"), kRxFail);
  EXPECT_FALSE(vs.Created());
  EXPECT_EQ(vsOwner.ParamTable().BufferCount(), 0u) << "nothing written into the owner";
  EXPECT_EQ(cs.CompileFromMemory(&csOwner, kReflect, std::strlen(kReflect), "CS", "cs_5_0"), kRxOk);
  rxPixelShaderStage ps;
  const char* noInput = "float4 PS() : SV_Target { return 1; }";
  EXPECT_EQ(ps.CompileFromMemory(&psOwner, noInput, std::strlen(noInput), "PS", "ps_5_0"), kRxOk);
}

TEST_F(ShaderObjectTest, BytecodeFromMemoryAndBadBytes) {
  shader::CompileOptions o;
  o.entry = "Main";
  o.profile = "vs_5_0";
  shader::CompiledShader c;
  ASSERT_TRUE(shader::compileHlsl(kMacroProbe, o, c));
  std::vector<uint8_t> bytes = shader::writeCompiled(c);
  rxShader s(1);
  EXPECT_EQ(s.CreateVertexFromBytecode(bytes.data(), bytes.size() - 1), kRxFail);
  ASSERT_EQ(s.CreateVertexFromBytecode(bytes.data(), bytes.size()), kRxOk);
  EXPECT_EQ(s.SourceName(), "ShaderCompiledFromMemory.fx");
  rxShader p(2);
  EXPECT_EQ(p.CreatePixelFromBytecode(bytes.data(), bytes.size()), kRxFail) << "a vertex shader in a pixel stage";
}

// The index count is the whole count in the buffer's own format.
TEST_F(ShaderObjectTest, IndexBufferCounts) {
  struct Case {
    uint32_t bytes, format, count;
  } cases[] = {{600, 0, 300}, {600, 1, 150}, {200000, 0, 100000}, {400000, 1, 100000}};
  for (auto& c : cases) {
    rxIndexBuffer ib;
    std::vector<uint8_t> data(c.bytes, 1);
    EXPECT_EQ(ib.Create(data.data(), c.bytes, 1, 2, false, c.format), 1u);
    EXPECT_EQ(ib.IndexCount(), c.count) << c.bytes;
    EXPECT_EQ(ib.Stream().is32Bit, c.format);
  }
  rxIndexBuffer ib;
  std::vector<uint16_t> idx(600, 7);
  ASSERT_EQ(ib.Create(idx.data(), 1200, 3, 2, true), 1u);
  auto* p = static_cast<uint16_t*>(ib.MapImmediate(nullptr));
  ASSERT_TRUE(p);
  p[0] = 42;
  ib.Unmap(600);
  EXPECT_EQ(ib.IndexCount(), 300u);
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(ib.CpuCopy())[0], 42);
  ib.Release();
  EXPECT_EQ(ib.IndexCount(), 0u);
  EXPECT_EQ(ib.CpuCopy(), nullptr);
}

// One buffer per element; the position box starts at the first position.
TEST_F(ShaderObjectTest, VertexSourceElementBuffers) {
  rxVertexLayout layout;
  layout.AddElement(1, 4);    // position, three floats
  layout.AddElement(34, 12);  // texture coordinate
  rxVertexSource src(layout);
  const float pos[] = {5, 6, 7, 9, 5, 8, 6, 7, 5};
  ASSERT_EQ(src.AddElementBuffer(1, pos, sizeof(pos), 1, kRxBindVertex, false), kRxOk);
  EXPECT_EQ(src.AddElementBuffer(1, pos, sizeof(pos), 1, kRxBindVertex, false), kRxFail) << "a second buffer";
  EXPECT_EQ(src.AddElementBuffer(50, pos, sizeof(pos), 1, kRxBindVertex, false), kRxFail) << "not in the layout";
  const float lo[] = {5, 5, 5}, hi[] = {9, 7, 8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(src.box.min[i], lo[i]) << "the box does not reach the origin";
    EXPECT_EQ(src.box.max[i], hi[i]);
  }
  EXPECT_EQ(src.vertexCount[0], 3u);
  const float uv[] = {0, 0, 1, 0, 0, 1};
  ASSERT_EQ(src.AddElementBuffer(34, uv, sizeof(uv), 1, kRxBindVertex, false), kRxOk);
  ASSERT_EQ(src.streams.Size(), 2u);
  const rxStreamBinding* b = src.streams.Find(34);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->buffer, src.ElementBuffer(34)->GpuBuffer());
  EXPECT_EQ(b->stride, 8u);
  EXPECT_EQ(b->count, 3u);
  rxVertexStreamSet copy;
  copy.Insert(1, rxStreamBinding{nullptr, 1, 4, 0, 30});
  rxBindVertexBufferStream(copy, *src.ElementBuffer(1));
  rxBindVertexBufferStream(copy, *src.ElementBuffer(34));
  EXPECT_EQ(copy.Find(1)->buffer, nullptr) << "the earlier binding stays";
  EXPECT_EQ(copy.Find(34)->buffer, b->buffer);
  src.Clear();
  EXPECT_EQ(src.streams.Size(), 0u);
  EXPECT_EQ(src.ElementBuffer(1), nullptr);
  EXPECT_EQ(src.vertexCount[0], 0u);
}

TEST_F(ShaderObjectTest, ComputeContextBindsDispatchesUnbindsAndReturns) {
  WriteCompiled("cs", "RWStructuredBuffer<float4> O : register(u0); [numthreads(1,1,1)] void Main() { O[0] = 1; }",
                "Main", "cs_5_0");
  rxShader cs(2);
  ASSERT_EQ(cs.LoadCompiledCompute("T:/cs.fx", "Main"), kRxOk);
  rxComputeContextPool pool;
  ASSERT_EQ(pool.Initialize(), kRxOk);
  rxComputeContext* ctx = pool.Take();
  ASSERT_TRUE(ctx);
  ctx->Reset();
  rxShader failed(2);
  EXPECT_NE(failed.LoadCompiledCompute("T:/missing.fx", "Main"), kRxOk);
  ctx->SetShader(&failed);
  EXPECT_EQ(ctx->Shader(), nullptr) << "a shader that failed to load";
  ctx->SetShader(&cs);
  ASSERT_TRUE(ctx->Shader());
  rxBuffer in0, in1, out;
  ASSERT_EQ(in0.CreateStructured(nullptr, 16, 4, 1, kRxBindStructuredRead), kRxOk);
  ASSERT_EQ(in1.CreateStructured(nullptr, 16, 4, 1, kRxBindStructuredRead), kRxOk);
  ASSERT_EQ(out.CreateStructured(nullptr, 16, 4, 1, kRxBindStructuredWrite), kRxOk);
  rxConstantBufferHandle cb;
  ASSERT_EQ(cb.Create(16), kRxOk);
  ctx->AddResource(0, &in0);
  ctx->AddResource(1, &in1);
  ctx->AddResource(3, &out);
  ctx->AddConstantBuffer(2, &cb);
  ctx->SetDispatchSize(4, 2, 1);
  dev.Gpu()->finish();
  dev.Gpu()->null()->clearLog();
  std::vector<rxComputeContext*> taken;
  while (rxComputeContext* c = pool.Take()) taken.push_back(c);
  EXPECT_EQ(taken.size(), 31u);
  ctx->ExecuteLocked();
  EXPECT_EQ(pool.Take(), ctx) << "back in its pool";
  dev.Gpu()->finish();
  std::vector<std::string> ops;
  for (const std::string& l : dev.Gpu()->null()->log())
    for (const char* op : {"setShader", "setShaderResource", "setUnorderedAccess", "setConstantBuffer", "dispatch"})
      if (l.rfind(op, 0) == 0 && l.size() > std::strlen(op) && l[std::strlen(op)] == ' ') ops.push_back(l);
  ASSERT_GE(ops.size(), 7u);
  EXPECT_EQ(ops[0].rfind("setShader", 0), 0u);
  EXPECT_EQ(ops[1].rfind("setShaderResource", 0), 0u);
  EXPECT_EQ(ops[2].rfind("setShaderResource", 0), 0u);
  EXPECT_EQ(ops[3].rfind("setUnorderedAccess 3", 0), 0u);
  EXPECT_EQ(ops[4].rfind("setConstantBuffer", 0), 0u);
  EXPECT_EQ(ops[5].rfind("dispatch 4 2 1", 0), 0u);
  EXPECT_EQ(ops[6].rfind("setUnorderedAccess 3 0", 0), 0u) << "only the written slot is unbound";
  EXPECT_EQ(ops.size(), 7u);
}

}  // namespace
