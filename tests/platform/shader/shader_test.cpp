#include "shader/shader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using namespace shader;

// A constant buffer whose HLSL packing std140 cannot express: the float3
// follows a float at byte 84, inside the register the float opened.
const char* kDrawSource = R"(
cbuffer Scene : register(b1) {
  float4x4 World;
  float4 Tint;
  float Scale;
  float3 Offset;
  float Unused;
};
Texture2D Image : register(t2);
SamplerState Smooth : register(s3);
struct VsIn { float4 pos : POSITION; float3 normal : NORMAL; float2 uv : TEXCOORD0; };
struct VsOut { float4 pos : SV_Position; float2 uv : TEXCOORD0; float3 n : NORMAL; };
VsOut VS(VsIn i) {
  VsOut o;
  o.pos = mul(float4(i.pos.xyz * Scale + Offset, 1), World);
  o.uv = i.uv;
  o.n = i.normal;
  return o;
}
float4 PS(VsOut i) : SV_Target {
  return Image.Sample(Smooth, i.uv) * Tint;
}
)";

CompiledShader compileOk(const char* src, const char* entry, const char* profile, std::vector<Macro> macros = {}) {
  CompileOptions o;
  o.entry = entry;
  o.profile = profile;
  o.macros = std::move(macros);
  CompiledShader s;
  std::string log;
  EXPECT_TRUE(compileHlsl(src, o, s, &log)) << log;
  return s;
}

const BoundResource* findResource(const Reflection& r, const std::string& name) {
  for (auto& b : r.resources)
    if (b.name == name) return &b;
  return nullptr;
}

TEST(ShaderCompiler, ConstantBufferKeepsHlslOffsetsSizesAndUse) {
  CompiledShader vs = compileOk(kDrawSource, "VS", "vs_5_0");
  ASSERT_EQ(vs.reflection.constantBuffers.size(), 1u);
  const ConstantBuffer& cb = vs.reflection.constantBuffers[0];
  EXPECT_EQ(cb.name, "Scene");
  EXPECT_EQ(cb.slot, 1u);
  EXPECT_EQ(cb.size, 112u);
  struct Row {
    const char* name;
    uint32_t offset, size;
    bool used;
  } rows[] = {{"World", 0, 64, true},
              {"Tint", 64, 16, false},
              {"Scale", 80, 4, true},
              {"Offset", 84, 12, true},
              {"Unused", 96, 4, false}};
  ASSERT_EQ(cb.variables.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(cb.variables[i].name, rows[i].name);
    EXPECT_EQ(cb.variables[i].offset, rows[i].offset);
    EXPECT_EQ(cb.variables[i].size, rows[i].size);
    EXPECT_EQ(cb.variables[i].used, rows[i].used);
  }
  // The pixel stage reads only the tint.
  CompiledShader ps = compileOk(kDrawSource, "PS", "ps_5_0");
  ASSERT_EQ(ps.reflection.constantBuffers.size(), 1u);
  EXPECT_TRUE(ps.reflection.constantBuffers[0].variables[1].used);
  EXPECT_FALSE(ps.reflection.constantBuffers[0].variables[0].used);
}

TEST(ShaderCompiler, ResourcesParametersAndCombinedSamplers) {
  CompiledShader vs = compileOk(kDrawSource, "VS", "vs_5_0");
  ASSERT_EQ(vs.reflection.inputs.size(), 3u);
  struct In {
    const char* name;
    uint32_t index;
    uint8_t mask;
  } ins[] = {{"POSITION", 0, 0xF}, {"NORMAL", 0, 0x7}, {"TEXCOORD", 0, 0x3}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(vs.reflection.inputs[i].semanticName, ins[i].name);
    EXPECT_EQ(vs.reflection.inputs[i].semanticIndex, ins[i].index);
    EXPECT_EQ(vs.reflection.inputs[i].mask, ins[i].mask);
    EXPECT_EQ(vs.reflection.inputs[i].location, i);
    EXPECT_EQ(vs.reflection.inputs[i].componentType, ComponentType::Float32);
  }
  EXPECT_EQ(vs.reflection.outputs.size(), 3u);  // position, uv, normal

  CompiledShader ps = compileOk(kDrawSource, "PS", "ps_5_0");
  const BoundResource* tex = findResource(ps.reflection, "Image");
  const BoundResource* smp = findResource(ps.reflection, "Smooth");
  ASSERT_TRUE(tex && smp);
  EXPECT_EQ(tex->kind, ResourceKind::Texture);
  EXPECT_EQ(tex->bindPoint, 2u);
  EXPECT_EQ(smp->kind, ResourceKind::Sampler);
  EXPECT_EQ(smp->bindPoint, 3u);
  ASSERT_EQ(ps.reflection.combinedSamplers.size(), 1u);
  EXPECT_EQ(ps.reflection.combinedSamplers[0].textureSlot, 2u);
  EXPECT_EQ(ps.reflection.combinedSamplers[0].samplerSlot, 3u);
  EXPECT_EQ(ps.reflection.outputs.size(), 1u);
  EXPECT_EQ(ps.reflection.outputs[0].semanticName, "SV_TARGET");
}

TEST(ShaderCompiler, TextureArrayAndBuffersByRegisterKind) {
  const char* src = R"(
Texture2D Layers[3] : register(t4);
SamplerState S : register(s0);
StructuredBuffer<float4> Input : register(t1);
RWStructuredBuffer<float4> Output : register(u2);
Texture2D Loaded : register(t0);
float4 PS(float4 p : SV_Position) : SV_Target {
  return Layers[0].Sample(S, p.xy) + Layers[2].Sample(S, p.xy) + Input[0] + Loaded.Load(int3(0, 0, 0));
}
[numthreads(8, 2, 1)]
void CS(uint3 id : SV_DispatchThreadID) { Output[id.x] = Input[id.x] * 2; }
)";
  CompiledShader ps = compileOk(src, "PS", "ps_5_0");
  const BoundResource* layers = findResource(ps.reflection, "Layers");
  ASSERT_TRUE(layers);
  EXPECT_EQ(layers->bindPoint, 4u);
  EXPECT_EQ(layers->bindCount, 3u);
  const BoundResource* input = findResource(ps.reflection, "Input");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->kind, ResourceKind::StructuredBuffer);
  EXPECT_EQ(input->bindPoint, 1u);
  bool loadedWithoutSampler = false;
  for (auto& c : ps.reflection.combinedSamplers)
    if (c.textureSlot == 0 && c.samplerSlot == gpu::kNoSampler) loadedWithoutSampler = true;
  EXPECT_TRUE(loadedWithoutSampler);

  CompiledShader cs = compileOk(src, "CS", "cs_5_0");
  const BoundResource* output = findResource(cs.reflection, "Output");
  ASSERT_TRUE(output);
  EXPECT_EQ(output->kind, ResourceKind::RWStructuredBuffer);
  EXPECT_EQ(output->bindPoint, 2u);
  EXPECT_EQ(cs.reflection.threadGroup[0], 8u);
  EXPECT_EQ(cs.reflection.threadGroup[1], 2u);
  EXPECT_EQ(cs.reflection.threadGroup[2], 1u);
}

TEST(ShaderCompiler, MacrosIncludesProfilesAndErrors) {
  const char* src = R"(
#ifdef RENDERER_D3D11
float4 PS() : SV_Target { return float4(1, 0, 0, 1); }
#endif
)";
  CompileOptions o;
  o.entry = "PS";
  o.profile = "ps_5_0";
  CompiledShader s;
  std::string log;
  EXPECT_FALSE(compileHlsl(src, o, s, &log));  // entry point hidden without the macro
  o.macros = {{"RENDERER_D3D11", "1"}};
  EXPECT_TRUE(compileHlsl(src, o, s, &log)) << log;

  struct Case {
    const char* name;
    const char* source;
    const char* entry;
    const char* profile;
  } bad[] = {
      {"include", "#include \"other.hlsl\"\nfloat4 PS() : SV_Target { return 0; }", "PS", "ps_5_0"},
      {"syntax", "float4 PS() : SV_Target { return }", "PS", "ps_5_0"},
      {"missing entry", "float4 PS() : SV_Target { return 0; }", "Main", "ps_5_0"},
      {"profile", "float4 PS() : SV_Target { return 0; }", "PS", "gs_5_0"},
  };
  for (auto& c : bad) {
    SCOPED_TRACE(c.name);
    CompileOptions b;
    b.entry = c.entry;
    b.profile = c.profile;
    EXPECT_FALSE(compileHlsl(c.source, b, s));
  }
}

TEST(ShaderCompiledForm, RoundTripAndTruncationRefused) {
  CompiledShader ps = compileOk(kDrawSource, "PS", "ps_5_0");
  std::vector<uint8_t> bytes = writeCompiled(ps);
  CompiledShader back;
  ASSERT_TRUE(readCompiled(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.glsl, ps.glsl);
  EXPECT_EQ(back.entry, "PS");
  EXPECT_EQ(back.stage, Stage::Pixel);
  EXPECT_EQ(writeCompiled(back), bytes);
  for (size_t n = 0; n < bytes.size(); n += 7) EXPECT_FALSE(readCompiled(bytes.data(), n, back)) << n;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(readCompiled(longer.data(), longer.size(), back));
  std::vector<uint8_t> huge = bytes;
  std::memset(&huge[9], 0xFF, 4);  // entry length far beyond the data
  EXPECT_FALSE(readCompiled(huge.data(), huge.size(), back));
  // A constant buffer's size beyond 4096 constants of 16 bytes is refused
  // (a damaged file, not a buffer to allocate); the largest one reads.
  for (const auto& [size, reads] : {std::pair{65536u, true}, {65537u, false}, {0xFF0000FFu, false}}) {
    CompiledShader sized = ps;
    sized.reflection.constantBuffers.clear();
    ConstantBuffer cb;
    cb.name = "c";
    cb.size = size;
    cb.variables.push_back(Variable{"v", 0, 16, true});
    sized.reflection.constantBuffers.push_back(cb);
    const std::vector<uint8_t> written = writeCompiled(sized);
    EXPECT_EQ(readCompiled(written.data(), written.size(), back), reads) << size;
  }
}

}  // namespace

namespace {

// The build compiled the test shaders with the shader tool.
TEST(ShaderTool, BuildWroteCompiledFilesPerEntry) {
  struct Case {
    const char* file;
    shader::Stage stage;
  } cases[] = {{"texturedVS.fxo", shader::Stage::Vertex},
               {"texturedPS.fxo", shader::Stage::Pixel},
               {"scaleCS.fxo", shader::Stage::Compute}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream f(std::string(QEL_TEST_SHADER_DIR) + "/out/" + c.file, std::ios::binary);
    ASSERT_TRUE(f);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    shader::CompiledShader s;
    ASSERT_TRUE(shader::readCompiled(bytes.data(), bytes.size(), s));
    EXPECT_EQ(s.stage, c.stage);
    EXPECT_FALSE(s.glsl.empty());
  }
}

}  // namespace
