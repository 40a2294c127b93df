// Effect descriptions on the null device: validation messages, element
// handlers, value parsers and the result of a load.
#include <cstring>
#include <string>
#include <vector>

#include "effect/rxeffect.h"
#include "effect/rxeffectkeyword.h"
#include "effect/rxeffectreader.h"
#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "shaderfixture.h"
#include "state/rxrenderstatedesc.h"

namespace {

const char* kShaders = R"(
cbuffer Scene : register(b0) { float4x4 World; float4 Tint; };
Texture2D Image : register(t0);
SamplerState Smooth : register(s0);
struct VsOut { float4 pos : SV_Position; float2 uv : TEXCOORD0; };
VsOut VS(float3 pos : POSITION, float2 uv : TEXCOORD0) {
  VsOut o; o.pos = mul(float4(pos, 1), World); o.uv = uv; return o;
}
float4 PS(VsOut i) : SV_Target { return Image.Sample(Smooth, i.uv) * Tint; }
)";

// Declarations every pass below can refer to.
const char* kHead = R"(
  <vertexshader name="vs" path="shader.fx" entry="VS" model="vs_5_0"/>
  <pixelshader name="ps" path="shader.fx" entry="PS" model="ps_5_0"/>
  <sampler name="smp" minmagmap="linear"/>
)";

class EffectTest : public ShaderFixture {
 protected:
  void SetUp() override {
    ShaderFixture::SetUp();
    WriteCompiled("fx/shader", kShaders, "VS", "vs_5_0");
    WriteCompiled("fx/shader", kShaders, "PS", "ps_5_0");
  }
  rxResult Load(const std::string& body, const char* name = "effect.eft") {
    WriteFile(std::string("fx/") + name, "<effect>" + body + "</effect>");
    return reader.Load(&effect, (std::string("T:/fx/") + name).c_str());
  }
  std::vector<std::string> Errors() const { return {reader.Log().errors.begin(), reader.Log().errors.end()}; }
  std::vector<std::string> Warnings() const { return {reader.Log().warnings.begin(), reader.Log().warnings.end()}; }
  rxPass* Pass(const char* technique, uint32_t n) {
    rxTechnique* t = effect.FindTechnique(technique);
    return t ? t->FindPass(n) : nullptr;
  }

  rxEffectReader reader;
  rxEffect effect;
};

TEST_F(EffectTest, KeywordsByName) {
  EXPECT_EQ(rxEffectKeyword::FromName("VertexShader"), 7);
  EXPECT_EQ(rxEffectKeyword::FromName("zero"), 6);
  EXPECT_EQ(rxEffectKeyword::FromName("tri_strip"), 117);
  EXPECT_EQ(rxEffectKeyword::FromName("both"), 0);
  EXPECT_EQ(rxEffectKeyword::ToName(108), "alphablend_global");
  EXPECT_EQ(rxEffectKeyword::ToName(118), "");
}

TEST_F(EffectTest, ValidationAndReferenceMessages) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> errors;
  } cases[] = {
      {"text in the root", "text", {"分析できないノード <>"}},
      {"unknown element", "<shader/>", {"分析できないノード <shader>"}},
      {"attribute names are exact",
       R"(<VertexShader Name="vs" path="shader.fx" entry="VS" model="vs_5_0"/>)",
       {"VertexShader の attribute【name】が見つかりません。"}},
      {"pass without pixel shader",
       std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/></pass></technique>)",
       {"pass の必須子ノード【pixelshader_ref】が見つかりません。"}},
      {"unknown child of a technique",
       std::string(kHead) + R"(<technique name="t"><foo/></technique>)",
       {"分析できないノード【foo】"}},
      {"set without its last attribute",
       std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/>
         <alphablend src_color="one" dest_color="zero"/></pass></technique>)",
       {"alphablend の attribute【color_op】はセットになっていません。"}},
      {"set with only its last attribute",
       std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/>
         <alphablend color_op="add"/></pass></technique>)",
       {"alphablend の attribute【color_op】はセットになっていません。"}},
      {"shader that does not load",
       R"(<vertexshader name="v" path="none.fx" entry="VS" model="vs_5_0"/>
         <pixelshader name="p" path="none.fx" entry="PS" model="ps_5_0"/>)",
       {"頂点シェーダーパース失敗  name : v, path : none.fx, entry : VS, compile : vs_5_0",
        "ピクセルシェーダーパース失敗  name : p, path : none.fx, entry : PS, compile : ps_5_0"}},
      {"unregistered references",
       std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="v2"/><pixelshader_ref name="p2"/>
         </pass><pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/>
         <sampler_ref name="nosmp" bindindex="0"/><texture_ref name="notex" bindindex="0"/></pass></technique>)",
       {"登録されていない頂点シェーダーを参照しています。 vertexShaderName : v2",
        "登録されていないピクセルシェーダーを参照しています。 pixelShaderName : p2",
        "登録されていないサンプラを参照しています。 samplerName : nosmp",
        "登録されていないテクスチャを参照しています。 textureName : notex"}},
      {"binding before the pixel shader",
       std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/>
         <sampler_ref name="smp" bindindex="0"/><texture_ref name="tex" bindindex="0"/>
         <pixelshader_ref name="ps"/></pass></technique>)",
       {"サンプラ設定失敗。 パスの中のシェーダー不在。samplerName : smp",
        "テクスチャ設定失敗。 パスの中のシェーダー不在。textureName : tex"}},
      {"texture that does not load is silent until referenced",
       std::string(kHead) + R"(<texture name="tex" path="missing.dds"/><technique name="t"><pass>
         <vertexshader_ref name="vs"/><pixelshader_ref name="ps"/><texture_ref name="tex" bindindex="0"/></pass></technique>)",
       {"登録されていないテクスチャを参照しています。 textureName : tex"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.body), kRxFail);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_TRUE(effect.Empty());
  }
}

TEST_F(EffectTest, SamplerThatCannotBeCreated) {
  dev.Gpu()->null()->failCreations(1);
  EXPECT_EQ(Load(R"(<sampler name="s" minmagmap="anisotropic"/>)"), kRxFail);
  EXPECT_EQ(Errors(), std::vector<std::string>{"サンプラの生成失敗。 samplerName : s"});
  EXPECT_EQ(effect.FindSampler("s"), nullptr);
}

TEST_F(EffectTest, WarningsOnlyLoadSucceedsAndNamesTheEffect) {
  ASSERT_EQ(Load(std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/>
      <pixelshader_ref name="ps"/><sampler_ref name="smp" bindindex="5"/><polygon cull="both"/>
      <alphablend colorwrite="red green"/></pass></technique>)"),
            kRxOk);
  EXPECT_EQ(effect.name, "T:/fx/effect.eft");
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "使われていないレジスタにバインドしているサンプラがあります。VS : [vs], PS : [ps], sampler : [smp], "
                "index : [5]",
                "polygon - cull の値【both】はサポートされません。",
                "alphablend - colorwrite の値【red green】はサポートされません。"}));
  rxPass* p = Pass("t", 0);
  ASSERT_TRUE(p);
  EXPECT_EQ((p->renderState.rasterizer >> 1) & 3, 2u) << "cull stays back";
  EXPECT_EQ((p->renderState.blend[0] >> 27) & 0xFF, 0xFu) << "write mask stays all";
  EXPECT_EQ(p->bindings.samplers.count(5), 1u) << "the binding is made";
}

TEST_F(EffectTest, ValueParsersFillTheRenderState) {
  ASSERT_EQ(Load(std::string(kHead) + R"(<technique name="t"><pass><vertexshader_ref name="vs"/>
      <pixelshader_ref name="ps"/>
      <sampler_ref name="smp" bindindex="0x3"/>
      <polygon cull="Back" fill="wireframe" frontface="ccw" offset="-7" offset_scale="1.5" offset_clamp="3"/>
      <depthstencil depth_enable="OFF" depth_compare="greater_equal" stencil_enable="on" stencil_readmask="1FF"
                    stencil_writemask="0x0f" stencil_ref="ff" stencil_compare="equal" stencil_fail="zero"
                    stencil_zfail="invert" stencil_pass="replace_ref"/>
      <alphablend blend_enable="on" src_color="src_alpha" dest_color="inv_src_alpha" color_op="rev_sub"
                  src_alpha="one" dest_alpha="zero" alpha_op="max" colorwrite="blue"/>
      <alphablend rendertarget_num="1" blend_enable="on"/>
      <alphablend_global const_color_alpha="1 0.5" coverage_enable="on"/>
      <primitive type="tri_strip"/>
      </pass><pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/><polygon offset_scale="-2"/>
      </pass></technique>)"),
            kRxOk)
      << (reader.Log().errors.empty() ? "" : reader.Log().errors.front().c_str());
  rxPass* p = Pass("t", 0);
  ASSERT_TRUE(p);
  const rxRenderStateDesc& s = p->renderState;
  EXPECT_EQ(p->bindings.samplers.count(3), 1u) << "bind index 0x3";
  EXPECT_EQ(s.rasterizer & 0xF, 0u | (2u << 1) | (1u << 3)) << "wireframe, cull back, ccw";
  EXPECT_EQ(int32_t(uint32_t(s.rasterizer >> 4)), -7);
  EXPECT_EQ(s.slopeScaledDepthBias, 1.0f) << "1.5 read as an integer";
  EXPECT_EQ(s.depthBiasClamp, 3.0f);
  EXPECT_EQ(s.depthStencil & 1, 0u);
  EXPECT_EQ((s.depthStencil >> 2) & 0xF, 6u);
  EXPECT_EQ((s.depthStencil >> 6) & 1, 1u);
  EXPECT_EQ((s.depthStencil >> 7) & 0xFF, 0xFFu) << "1FF keeps its low byte";
  EXPECT_EQ((s.depthStencil >> 15) & 0xFF, 0x0Fu);
  EXPECT_EQ(s.stencilRef, 0xFF);
  for (uint16_t w : {s.stencilFront, s.stencilBack}) EXPECT_EQ(w, 2u | 1u << 4 | 5u << 8 | 2u << 12);
  uint64_t rt0 = 1 | 4u << 1 | 5u << 6 | 2u << 11 | 1u << 14 | 0u << 19 | uint64_t(4) << 24 | uint64_t(4) << 27;
  EXPECT_EQ(s.blend[0], rt0);
  EXPECT_EQ(s.blend[1], 0x78004002u | 1u);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(s.blend[i], 0x78004002u) << i;
  const float factor[4] = {1, 0.5f, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.blendFactor[i], factor[i]);
  EXPECT_EQ(s.alphaToCoverage, 1);
  EXPECT_EQ(s.topology, 5u);
  ASSERT_TRUE(Pass("t", 1));
  EXPECT_EQ(Pass("t", 1)->renderState.slopeScaledDepthBias, -2.0f);
}

TEST_F(EffectTest, PassesNumberedAndTablesMerged) {
  EXPECT_EQ(Load(std::string(kHead) + R"(<technique name="t">
      <pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass>
      <pass><vertexshader_ref name="vs"/></pass>
      <pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass>
      <pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass></technique>)"),
            kRxFail);
  // The same without the invalid pass, to inspect the result.
  ASSERT_EQ(Load(std::string(kHead) + R"(<technique name="t">
      <pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass>
      <!-- comments are skipped -->
      <pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass></technique>)"),
            kRxOk);
  rxTechnique* t = effect.FindTechnique("t");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->passes.size(), 2u);
  EXPECT_EQ(t->nextPassNumber, 2u);
  rxPass* p = t->FindPass(1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->vertexShader, effect.FindVertexShader("vs"));
  const rxConstantBufferRecord* cb = p->params.FindBuffer(0);
  ASSERT_TRUE(cb);
  EXPECT_EQ(cb->variables.Find("World")->UsageMask(), 2) << "read by the vertex stage";
  EXPECT_EQ(cb->variables.Find("Tint")->UsageMask(), 4) << "read by the pixel stage";
  ASSERT_TRUE(t->textureNames.Find("Image"));
  EXPECT_EQ(t->textureNames.Find("Image")->usageMask, 4);
  EXPECT_EQ(t->samplerNames.Find("Smooth")->slot, 0);
}

TEST_F(EffectTest, LoadResultsAcrossLoads) {
  ASSERT_EQ(Load(kHead, "a.eft"), kRxOk);
  rxShader* vs = effect.FindVertexShader("vs");
  ASSERT_TRUE(vs);
  // A second description with the same names keeps the first objects.
  ASSERT_EQ(Load(std::string(kHead) + R"(<sampler name="other"/>)", "b.eft"), kRxOk);
  EXPECT_EQ(effect.FindVertexShader("vs"), vs);
  EXPECT_TRUE(effect.FindSampler("other"));
  EXPECT_EQ(effect.name, "T:/fx/b.eft");
  // A missing or malformed file: failure, empty log, the effect untouched.
  EXPECT_EQ(reader.Load(&effect, "T:/fx/none.eft"), kRxFail);
  WriteFile("fx/bad.eft", "<effect><unclosed></effect>");
  EXPECT_EQ(reader.Load(&effect, "T:/fx/bad.eft"), kRxFail);
  EXPECT_TRUE(reader.Log().errors.empty());
  EXPECT_EQ(effect.FindVertexShader("vs"), vs);
  // One error clears every object, also those of earlier loads.
  EXPECT_EQ(Load("<polygon cull=\"none\"/>", "c.eft"), kRxOk) << "a render state outside a pass does nothing";
  EXPECT_EQ(Load("<nothing/>", "d.eft"), kRxFail);
  EXPECT_TRUE(effect.Empty());
}

}  // namespace

namespace {

// The effect parser recurses once per level, so the document refuses trees
// nested past its limit (and walks them without recursion to find out).
TEST_F(EffectTest, NestingPastTheLimitIsRefused) {
  struct Case {
    int depth;
    bool accepted;
  };
  const Case cases[] = {{rxXmlDocument::kMaxDepth, true}, {rxXmlDocument::kMaxDepth + 1, false}, {100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string text;
    for (int i = 1; i < c.depth; ++i) text += "<e>";
    text += "<e>leaf text</e>";
    for (int i = 1; i < c.depth; ++i) text += "</e>";
    WriteFile("fx/deep.eft", text);
    rxXmlDocument doc;
    EXPECT_EQ(doc.Load("T:/fx/deep.eft"), c.accepted ? kRxOk : kRxFail);
    EXPECT_EQ(doc.Root() != nullptr, c.accepted);
  }
  ASSERT_EQ(Load(kHead, "a.eft"), kRxOk);
  EXPECT_EQ(reader.Load(&effect, "T:/fx/deep.eft"), kRxFail);
  EXPECT_TRUE(effect.FindVertexShader("vs")) << "a refused document leaves the effect as it was";
}

TEST(EffectNameIndex, Fnv1HashAndLookups) {
  struct Row {
    const char* text;
    uint32_t hash;
  };
  const Row rows[] = {{"", 0x811C9DC5u}, {"a", 0x050C5D7Eu}, {"foobar", 0x31F0B262u}};
  for (const Row& r : rows) EXPECT_EQ(rxFnv1Hash32(r.text, std::strlen(r.text)), r.hash) << r.text;

  // Many names share the 64 buckets; only equal length and bytes match.
  rxEffectNameIndex index;
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("name" + std::to_string(i));
  for (size_t i = 0; i < names.size(); ++i) index.Add(rxString(names[i].c_str()), &names[i]);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(index.Find(names[i].c_str()), &names[i]);
  EXPECT_EQ(index.Find("name"), nullptr);
  EXPECT_EQ(index.Find("name1999"), nullptr);
  EXPECT_EQ(index.Find(nullptr), nullptr);
  index.Clear();
  EXPECT_EQ(index.Find("name1"), nullptr);
}

}  // namespace

TEST_F(EffectTest, FindShaderAndTechniqueAfterALoad) {
  ASSERT_EQ(
      Load(std::string(kHead) +
           R"(<technique name="t"><pass><vertexshader_ref name="vs"/><pixelshader_ref name="ps"/></pass></technique>)"),
      kRxOk);
  EXPECT_EQ(effect.FindShader("vs"), effect.FindVertexShader("vs"));
  EXPECT_EQ(effect.FindShader("ps"), effect.FindPixelShader("ps"));
  EXPECT_EQ(effect.FindShader("v"), nullptr);
  EXPECT_NE(effect.FindTechnique("t"), nullptr);
  EXPECT_EQ(effect.FindTechnique("T"), nullptr);
  effect.Clear();
  EXPECT_EQ(effect.FindShader("vs"), nullptr);
  EXPECT_EQ(effect.FindTechnique("t"), nullptr);
}
