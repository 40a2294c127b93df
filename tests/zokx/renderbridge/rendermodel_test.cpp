// Render models on the recording null device: the registry, the material
// render state and samplers, known and fallback shaders, the draw's culling,
// palette, sort keys and sub-passes, and the vertex element streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "threadmatrixstack.h"
#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelmaterial.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxvertexelement.h"
#include "renderbridge/zorxviewstate.h"
#include "shader/rxshaderstage.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"
#include "vertex/rxvertexsource.h"
#include "zodbuilder.h"
#include "zop4builder.h"

namespace {

using testsupport::BuildZodBlock;
using testsupport::ZodMaterial;
using testsupport::ZodMesh;
using testsupport::ZodModel;
using testsupport::ZodParam;
using testsupport::ZodTexture;

constexpr uint32_t kKnownShader = 0x100;

// A quad strip of float3 positions, packed normals and byte colours.
ZodMesh Quad(float z, std::vector<ZodMaterial> materials) {
  ZodMesh m;
  m.vertexCode = 0x04;
  m.uvCode = 0x02;  // colour, no uv set
  m.vertexCount = 4;
  const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (auto& p : xy) {
    testsupport::ZodAppendF32(m.stream1, p[0]);
    testsupport::ZodAppendF32(m.stream1, p[1]);
    testsupport::ZodAppendF32(m.stream1, z);
    testsupport::ZodAppendU32(m.stream1, 0);
    testsupport::ZodAppendU32(m.stream1, 0xFF0000FF);
  }
  m.indices = {0, 1, 2, 3};
  m.materials = std::move(materials);
  return m;
}

ZodMaterial Mat(uint32_t shader, uint16_t flags = 0, uint16_t cull = 0) {
  ZodMaterial m;
  m.shaderId = shader;
  m.flags = flags;
  m.cull = cull;
  return m;
}

std::vector<uint8_t> Block(const ZodModel& model) { return BuildZodBlock(model, false); }

template <class T>
std::vector<T*> All(rxCommandList* list) {
  std::vector<T*> out;
  list->SortByKey();
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

class RenderModelTest : public ::testing::Test {
 protected:
  testsupport::ThreadMatrixStackGuard matrixStackGuard_;
  void SetUp() override {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);  // "ROOT:/data/model_sample.fx" is the build's
    rxDestroyFileSystem();
    rxCreateFileSystem();
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(dev.Create(nullptr, rxWindowParams{}), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    zorxSetMatrixStack(stack_, 8);  // palette draws push and pop
    zorxCreateViewState();
    zorxResetViewMatrix();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    zorxSetProjectionMatrix(identity);
    zorxSetViewMatrix(identity);
    zorxLoadIdentity();
    zorxCreateTextureManager();
    zorxCreateShaderManager();
    zorxRegisterShaderThread();
    Zop4Builder b;
    b.shaders.push_back({kKnownShader, Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsVS.fxo"),
                         Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsPS.fxo")});
    const std::vector<uint8_t> package = b.Build();
    ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 9), 1);
    zorxCreateModelManager(0, 0, 4096);
    oldFlags_ = zorxBridgeFlags.exchange(7);  // blocks arrive in the machine's order
    NewList();
  }
  void TearDown() override {
    zorxDestroyModelManager();
    zorxBridgeFlags.store(oldFlags_);
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxUnregisterShaderThread();
    zorxDestroyShaderManager();
    zorxDestroyTextureManager();
    zorxDestroyViewState();
    zorxSetModelSubPass(0);
    zorxClearModelFlag();
    zorxResetModelParams();
    zorxSetMatrixStack(nullptr, 0);
    pool.Reset();
    rxStopDeviceServices(&dev);
    rxDestroyFileSystem();
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd_;
  }
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  int Create(const ZodModel& model, uint32_t key) {
    std::vector<uint8_t> block = Block(model);
    return zorxModelCreate(block.data(), uint32_t(block.size()), key);
  }
  size_t Draws() { return All<rxDrawCommand_RenderPolygon>(list).size(); }

  std::string oldCwd_;
  uint32_t oldFlags_ = 0;
  alignas(16) float stack_[8 * 16] = {};
  rxDeviceD3D11 dev;
  rxCommandListPool pool{512 * 1024};
  rxCommandList* list = nullptr;
};

TEST_F(RenderModelTest, RegistryCountsReferencesAndRefusesBadBlocks) {
  ZodModel model;
  model.groups.emplace_back().meshes.push_back(Quad(0.5f, {Mat(0x999)}));
  EXPECT_EQ(Create(model, 5), 1);
  EXPECT_EQ(Create(model, 5), 1);
  EXPECT_EQ(zorxModelRefCount(5), 2);
  zorxModelRelease(5);
  ASSERT_NE(zorxFindModelPolygon(5, 0, 0), nullptr);  // one release still holds it
  zorxModelRelease(5);
  EXPECT_EQ(zorxFindModelPolygon(5, 0, 0), nullptr);
  zorxModelRelease(5);  // unknown keys do nothing
  zorxModelDraw(5);
  zorxSetModelOption(5, 1);
  EXPECT_EQ(Draws(), 0u);

  // A block that fails its check registers nothing.
  std::vector<uint8_t> bad = Block(model);
  testsupport::ZodPut16(bad, 10, 7, false);  // seven groups
  EXPECT_EQ(zorxModelCreate(bad.data(), uint32_t(bad.size()), 6), -1);
  EXPECT_EQ(zorxModelRefCount(6), 0);
  bad = Block(model);
  EXPECT_EQ(zorxModelCreate(bad.data(), 40, 6), -1);
  EXPECT_EQ(zorxModelRefCount(6), 0);

  // A polygon made twice is refused and keeps its data.
  ASSERT_EQ(Create(model, 7), 1);
  zorxModelPolygon* p = zorxFindModelPolygon(7, 0, 0);
  rxVertexSource* streams = p->streams;
  std::vector<uint8_t> block = Block(model);
  zokxZod index;
  ASSERT_TRUE(zorxBuildZodIndex(&index, block.data(), uint32_t(block.size())));
  EXPECT_EQ(uint32_t(p->Create(index, 7, 0, 0, nullptr)), 0x80000000u);
  EXPECT_EQ(p->streams, streams);
}

TEST_F(RenderModelTest, MaterialRenderStateAndSamplersFollowTheRecord) {
  struct Case {
    const char* name;
    uint16_t cull;
    uint64_t cullBits;
  };
  const Case cases[] = {{"0x408 draws without culling", 0x408, 0},
                        {"0 draws without culling", 0, 0},
                        {"0x404 culls front faces", 0x404, 1},
                        {"0x405 culls back faces", 0x405, 2}};
  ZodModel model;
  auto& group = model.groups.emplace_back();
  for (const Case& c : cases) {
    ZodMaterial m = Mat(0x999, 0x4, c.cull);  // flag bit 2: no depth write
    m.depthBias = -7.9f;
    m.slopeBias = 0.25f;
    m.blendCodes = 0x21;
    m.textures.push_back(ZodTexture{3, 0, {2, 5, 6}, 2, 2, 0x1180});
    m.textures.push_back(ZodTexture{4, 0, {4, 8, 9}, 6, 0, 0x0240});
    group.meshes.push_back(Quad(0.5f, {m}));
  }
  ASSERT_EQ(Create(model, 9), 1);
  for (uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    zorxModelMaterial* m = zorxFindModelPolygon(9, 0, i)->materials[0];
    const rxRenderStateDesc& s = *m->renderState.state;
    EXPECT_EQ((s.rasterizer >> 1) & 3, cases[i].cullBits);
    EXPECT_EQ(s.rasterizer & 8, 8u);  // front faces counter-clockwise
    EXPECT_EQ(s.topology, 5u);
    EXPECT_EQ(s.depthStencil & 2, 0u);
    EXPECT_EQ(int32_t(uint32_t(s.rasterizer >> 4)), -7);
    EXPECT_FLOAT_EQ(s.slopeScaledDepthBias, 0.25f);
    EXPECT_EQ((s.blend[0] >> 1) & 0x1F, uint64_t{kZorxBlendSrcAlpha});  // colour code 1
    ASSERT_EQ(m->textures.size(), 2u);
    const rxSamplerDesc& a = *m->textures[0].sampler.sampler;
    EXPECT_EQ(a.flags & 0xFFFF, 3u | (1u << 4) | (2u << 8) | (4u << 12));
    EXPECT_FLOAT_EQ(a.mipLodBias, -14.5f);
    const rxSamplerDesc& b = *m->textures[1].sampler.sampler;
    EXPECT_EQ(b.flags & 0xFFFF, 4u | (3u << 4) | (4u << 8) | (0u << 12));  // g 6 gives filter 4
    EXPECT_FLOAT_EQ(b.mipLodBias, 2.25f);
  }
  // Mirroring swaps front and back and leaves the rest unculled.
  zorxSetModelOption(9, 1);
  EXPECT_EQ((zorxFindModelPolygon(9, 0, 2)->materials[0]->renderState.state->rasterizer >> 1) & 3, 2u);
  EXPECT_EQ((zorxFindModelPolygon(9, 0, 3)->materials[0]->renderState.state->rasterizer >> 1) & 3, 1u);
  zorxSetModelOption(9, 0);
  EXPECT_EQ((zorxFindModelPolygon(9, 0, 3)->materials[0]->renderState.state->rasterizer >> 1) & 3, 2u);
}

TEST(MaterialRules, FilterAddressBiasAndParameterNames) {
  EXPECT_EQ(zorxFilterCodeFromZod(2, 2), 3u);
  EXPECT_EQ(zorxFilterCodeFromZod(4, 1), 3u);
  EXPECT_EQ(zorxFilterCodeFromZod(0, 6), 4u);
  EXPECT_EQ(zorxFilterCodeFromZod(1, 1), 0u);
  EXPECT_EQ(zorxFilterCodeFromZod(5, 1), 1u);
  EXPECT_EQ(zorxFilterCodeFromZod(4, 2), 2u);
  EXPECT_EQ(zorxFilterCodeFromZod(9, 2), 4u);
  const uint8_t address[][2] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {4, 3}, {6, 4}, {8, 4}, {7, 0}, {0, 0}};
  for (auto& a : address) EXPECT_EQ(zorxAddressCodeFromZod(a[0]), a[1]) << int(a[0]);
  EXPECT_FLOAT_EQ(zorxLodBiasFromZod(0x1180), -14.5f);
  EXPECT_FLOAT_EQ(zorxLodBiasFromZod(0x0340), 3.25f);
  // Names shorter than the three-character prefix give "g_" without reading
  // past their end.
  const char* names[][2] = {{"ZO_outlineID", "g_outlineID"}, {"ZO_", "g_"}, {"ab", "g_"}, {"", "g_"}};
  for (auto& n : names) EXPECT_EQ(zorxMaterialParamName(n[0]), n[1]);
}

TEST_F(RenderModelTest, KnownShaderBindsParametersAndUnknownDrawsWithTheFallback) {
  ZodModel model;
  auto& group = model.groups.emplace_back();
  ZodMaterial known = Mat(kKnownShader);
  known.params = {ZodParam{"ZO_matWorldViewProj", {0x3F800000}}, ZodParam{"ZO_none", {}},
                  ZodParam{"ZO_missing", {1, 2}}};
  known.textures.push_back(ZodTexture{0x77});
  group.meshes.push_back(Quad(0.5f, {known}));
  ZodMaterial unknown = Mat(0x999);
  unknown.textures.push_back(ZodTexture{0x78});
  group.meshes.push_back(Quad(0.5f, {unknown}));
  ASSERT_EQ(Create(model, 11), 1);

  zorxModelMaterial* k = zorxFindModelPolygon(11, 0, 0)->materials[0];
  ASSERT_NE(k->shader, nullptr);
  EXPECT_FALSE(k->UsesFallback());
  ASSERT_EQ(k->params.size(), 3u);
  EXPECT_EQ(k->params[0].name, "g_matWorldViewProj");
  EXPECT_GE(k->params[0].index, 0);
  EXPECT_EQ(k->params[0].values.size(), 16u);  // one stored value, padded to the matrix
  EXPECT_TRUE(k->params[1].name.empty());      // value count 0: unset
  EXPECT_EQ(k->params[1].index, -1);
  EXPECT_EQ(k->params[2].index, -1);  // not a constant of the shader
  zorxModelMaterial* u = zorxFindModelPolygon(11, 0, 1)->materials[0];
  EXPECT_EQ(u->shader, nullptr);
  EXPECT_TRUE(u->UsesFallback());

  zorxModelDraw(11);
  ASSERT_EQ(Draws(), 2u);
  // The fallback: its stages, the missing-texture image for the unknown
  // texture id, and its constant buffer written with the matrix and bound
  // at slot 0 of both stages.
  const auto binds = All<rxDrawCommand_BindConstantBuffer>(list);
  ASSERT_FALSE(binds.empty());
  const rxDrawCommand_BindConstantBuffer* last = binds.back();
  EXPECT_EQ(last->slot, 0);
  EXPECT_EQ(last->stage, 7u);
  EXPECT_EQ(last->buffer, u->constants->Buffer());
  // The matrix, then the model's fade (1 for a model drawn at full alpha).
  bool wroteMatrix = false;
  float fade = 0.0f;
  for (auto* c : All<rxDrawCommand_UpdateConstantBuffer>(list))
    if (c->buffer == u->constants->Buffer() && c->bytes == 80) {
      wroteMatrix = std::memcmp(c->data, zorxGetWorldViewProjectionMatrix(), 64) == 0;
      std::memcpy(&fade, static_cast<const uint8_t*>(c->data) + 64, 4);
    }
  EXPECT_TRUE(wroteMatrix);
  EXPECT_FLOAT_EQ(fade, 1.0f);
  const auto shaders = All<rxDrawCommand_SetShader>(list);
  ASSERT_EQ(shaders.size(), 2u);
  EXPECT_EQ(shaders[1]->vertexShader, &u->fallback->vertex.Stage()->DeviceShader());
  const auto textures = All<rxDrawCommand_BindTexture>(list);
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[1]->texture, zorxGetTextureManager()->GetErrorTexture()->Texture());
}

TEST_F(RenderModelTest, SubPassPicksTheMaterialOrTheDefault) {
  ZodModel model;
  ZodMesh mesh = Quad(0.5f, {Mat(1), Mat(2), Mat(3)});
  mesh.value34 = 2;  // default material 2
  model.groups.emplace_back().meshes.push_back(mesh);
  ASSERT_EQ(Create(model, 12), 1);
  zorxModelPolygon* p = zorxFindModelPolygon(12, 0, 0);
  const struct {
    uint32_t subPass;
    uint32_t material;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 2}};
  for (auto c : cases) {
    zorxSetModelSubPass(c.subPass);
    EXPECT_EQ(p->CurrentMaterial(), p->materials[c.material]) << c.subPass;
  }
}

TEST_F(RenderModelTest, SortKeysFollowMaterialFlagsAndTheModelFlag) {
  ZodModel model;
  auto& group = model.groups.emplace_back();
  group.sortPoint[2] = 3.0f;
  for (uint16_t flags : {0x0, 0x1, 0x3, 0xB}) group.meshes.push_back(Quad(0.5f, {Mat(0x999, flags)}));
  ASSERT_EQ(Create(model, 13), 1);
  struct Case {
    const char* name;
    uint32_t modelFlag;
    uint32_t stages[4];
  };
  const Case cases[] = {{"no model flag", 0, {0, 3, 2, 4}}, {"model flag 1 moves opaque meshes", 1, {1, 3, 2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewList();
    zorxSetModelFlag(c.modelFlag);
    zorxModelDraw(13);
    std::vector<uint64_t> keys;
    for (auto* d : All<rxDrawCommand_RenderPolygon>(list)) keys.push_back(d->key);
    ASSERT_EQ(keys.size(), 4u);
    std::vector<uint32_t> stages;
    for (uint64_t k : keys) stages.push_back(uint32_t(k >> 32) & 7);
    std::sort(stages.begin(), stages.end());
    std::vector<uint32_t> want(c.stages, c.stages + 4);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(stages, want);
    for (uint64_t k : keys)
      if (((k >> 32) & 7) == 3) {
        EXPECT_EQ(uint32_t(k), zorxDepthKey(3.0f));
      }
  }
}

// A model drawn faded (the bridge's model fade below 1): the fallback's
// constants carry the fade after the matrix and its render state blends by
// its own blend-on bit, not the engine's (off in the opaque stages); the
// material keeps its own state for the next, unfaded draw.
TEST_F(RenderModelTest, AFadedDrawBlendsAndCarriesItsFadeToTheFallback) {
  ZodModel model;
  auto& group = model.groups.emplace_back();
  group.meshes.push_back(Quad(0.5f, {Mat(0x999)}));
  ASSERT_EQ(Create(model, 15), 1);
  zorxModelMaterial* m = zorxFindModelPolygon(15, 0, 0)->materials[0];
  ASSERT_TRUE(m->UsesFallback());
  const uint32_t ownKeep = m->renderState.keepMask;
  const uint64_t ownBlend = m->renderState.state->blend[0];
  struct Case {
    float fade;
    bool blendKept;
  } const cases[] = {{0.25f, true}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    NewList();
    zorxSetModelFade(c.fade);
    zorxModelDraw(15);
    zorxSetModelFade(1.0f);
    ASSERT_EQ(Draws(), 1u);
    float fade = 0.0f;
    for (auto* u : All<rxDrawCommand_UpdateConstantBuffer>(list))
      if (u->buffer == m->constants->Buffer() && u->bytes == 80)
        std::memcpy(&fade, static_cast<const uint8_t*>(u->data) + 64, 4);
    EXPECT_FLOAT_EQ(fade, c.fade);
    const auto states = All<rxDrawCommand_UpdateRenderState>(list);
    ASSERT_FALSE(states.empty());
    const rxDrawCommand_UpdateRenderState* state = states.back();
    EXPECT_EQ((state->overrideMask & kRxOverrideBlendEnable) == 0, c.blendKept);
    EXPECT_EQ((state->desc.blend[0] & 1) != 0, c.blendKept);
    EXPECT_EQ(m->renderState.keepMask, ownKeep);
    EXPECT_EQ(m->renderState.state->blend[0], ownBlend);
  }
  zorxModelRelease(15);
}

TEST_F(RenderModelTest, CullingAndThePaletteMatrix) {
  const float palette[4][16] = {{}, {}, {}, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0.5f, 0, 0, 1}};
  struct Case {
    const char* name;
    float centreX;
    uint16_t flags;
    bool drawn;
    float wvp00;  // element 0 of the matrix the fallback uploads
  };
  const Case cases[] = {
      {"inside the frustum", 0, 0, true, 1},
      {"outside the frustum", 50, 0, false, 0},
      {"outside but never culled", 50, 0x10, true, 1},
      {"palette 3 applied", 0, 0x08, true, 2},
      {"palette with 0x20 not applied", 0, 0x28, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorxModelRelease(14);
    ZodModel model;
    auto& group = model.groups.emplace_back();
    group.sphere[0] = c.centreX;
    group.sphere[3] = 1.0f;
    group.flags = c.flags;
    group.paletteIndex = 3;
    group.meshes.push_back(Quad(0.5f, {Mat(0x999)}));
    ASSERT_EQ(Create(model, 14), 1);
    NewList();
    int64_t cache = 99;
    zorxModelDrawSkinned(14, &palette[0][0], &cache);
    EXPECT_EQ(cache, -1);  // no skinned mesh
    EXPECT_EQ(Draws(), c.drawn ? 1u : 0u);
    float wvp00 = 0;
    for (auto* u : All<rxDrawCommand_UpdateConstantBuffer>(list))
      if (u->bytes == 80) std::memcpy(&wvp00, u->data, 4);
    EXPECT_FLOAT_EQ(wvp00, c.wvp00);
    float top[16];
    zorxGetMatrix(top);
    EXPECT_FLOAT_EQ(top[0], 1.0f);  // the palette push was popped
  }
}

TEST(VertexElements, StreamsSizesAndConversions) {
  // Vertex code 0x06 with uv code 0x22: position, half normal, byte colour
  // and two half uv sets from a 32-byte stride.
  zokxZodLayout l;
  zokxZodDecodeVertexFormat(0x06, 0x22, &l);
  std::vector<zorxVertexElement> e;
  zorxBuildVertexElements(l, &e);
  std::vector<uint32_t> present;
  uint32_t stored = 0;
  for (const zorxVertexElement& x : e) {
    if (x.format) present.push_back(x.code);
    stored += zorxVertexElementSize(l, x.code);
  }
  EXPECT_EQ(present, (std::vector<uint32_t>{1, 50, 18, 34, 35}));
  EXPECT_EQ(stored, 32u);
  EXPECT_EQ(l.Stride1(), 32u);
  ASSERT_EQ(e[1].conversion, kZorxConvertHalf);
  EXPECT_EQ(e[1].format, 4u);

  // One vertex: half normal (1, -2^-15, 0), colour bytes, uv halves.
  uint8_t v[32] = {};
  const uint16_t normal[4] = {0x3C00, 0x8000, 0x0000, 0x3C00};
  std::memcpy(v + 12, normal, 8);
  v[20] = 255;
  v[21] = 51;
  const uint16_t uv[2] = {0x3800, 0x4000};  // 0.5, 2
  std::memcpy(v + 24, uv, 4);
  float n[3], col[4], t[2];
  zorxConvertVertexElement(n, 12, v + 12, 32, 1, e[1]);
  EXPECT_EQ(n[0], 1.0f);
  EXPECT_EQ(n[1], -0.000030517578125f);  // -2^-15: no special exponents
  EXPECT_EQ(n[2], 0.0f);
  EXPECT_FALSE(std::signbit(n[2]));
  zorxConvertVertexElement(col, 16, v + 20, 32, 1, e[4]);
  EXPECT_FLOAT_EQ(col[0], 1.0f);
  EXPECT_FLOAT_EQ(col[1], 0.2f);
  zorxConvertVertexElement(t, 8, v + 24, 32, 1, e[5]);
  EXPECT_EQ(t[0], 0.5f);
  EXPECT_EQ(t[1], 2.0f);

  // Packed normals are copied as one word; skinned meshes keep blend data in
  // stream 2 behind position and normal.
  zokxZodDecodeVertexFormat(0x15, 0x00, &l);
  zorxBuildVertexElements(l, &e);
  EXPECT_EQ(e[1].format, 31u);
  EXPECT_EQ(e[2].format, 31u);
  zokxZodDecodeVertexFormat(0x11, 0x00, &l);
  EXPECT_EQ(l.Stride2(), 64u);
  EXPECT_EQ(zorxVertexElementSize(l, kZorxElementPosition) + zorxVertexElementSize(l, kZorxElementNormal), 32u);
  EXPECT_EQ(zorxVertexElementSize(l, kZorxElementBlendIndices), 16u);
}

TEST_F(RenderModelTest, PolygonStreamsAreTheMeshElements) {
  ZodModel model;
  ZodMesh m;
  m.vertexCode = 0x06;
  m.uvCode = 0x22;
  m.vertexCount = 3;
  m.stream1.assign(3 * 32, 0);
  m.indices = {0, 1, 2};
  m.materials.push_back(Mat(0x999));
  model.groups.emplace_back().meshes.push_back(m);
  ASSERT_EQ(Create(model, 15), 1);
  const rxVertexSource* s = zorxFindModelPolygon(15, 0, 0)->streams;
  EXPECT_EQ(s->layout.Ids(), (std::vector<uint32_t>{1, 50, 18, 34, 35}));
  EXPECT_EQ(s->buffers.size(), 5u);
  EXPECT_EQ(s->vertexCount[0], 3u);
}

}  // namespace
