// Shader parameter table, shader manager entries and binders, constant
// blocks, fog records, light blocks and light callback tables.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlightcallback.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "effects/zokxshaderservices.h"
#include "effects/zokxview.h"
#include "renderbridge/zorxshaderpackage.h"
#include "zop4builder.h"

namespace {

// A bridge with shader groups: packs are read for their ids, every shader
// knows the parameter names configured for its base id.
class FakeShaderBridge {
 public:
  FakeShaderBridge() {
    g_ = this;
    s_.loadShaders = [](const void* pack, uint32_t size, int32_t group) -> int32_t {
      zorxShaderPackage p;
      if (!zorxSerializable::Load(p, pack, size, 0) || p.IsInvalid()) return -2;
      for (const auto& e : p.entries) g_->groups[group].push_back(e.id);
      return static_cast<int32_t>(p.entries.size());
    };
    s_.groupCount = [](int32_t group) { return static_cast<uint32_t>(g_->groups[group].size()); };
    s_.groupId = [](int32_t group, uint32_t i) { return g_->groups[group][i]; };
    s_.setGroupId = [](int32_t group, uint32_t i, uint32_t id) { g_->groups[group][i] = id; };
    s_.findParam = [](uint32_t id, const char* name) -> int32_t {
      bool exists = false;
      for (auto& [group, ids] : g_->groups)
        for (uint32_t x : ids) exists = exists || x == id;
      if (!exists) return -1;
      const auto& names = g_->params[id & 0x00FFFFFF];
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int32_t>((id & 0xFFFF) * 100 + i);
      return -1;
    };
    s_.setShaderParam = [](int32_t index, const void* source) {
      // Matrices and the four light colours are 64 bytes, the rest 16.
      const std::string& name = g_->params[static_cast<uint32_t>(index / 100)][index % 100];
      const bool wide = name.rfind("g_mat", 0) == 0 || name == "g_lightColor";
      std::vector<float> v(wide ? 16 : 4);
      std::memcpy(v.data(), source, v.size() * 4);
      g_->setParams.push_back({index, v});
    };
    s_.setShaderTexture = [](int32_t index, uint32_t id, uint64_t sampler, float) {
      g_->setTextures.push_back({index, id, sampler});
    };
    zokxSetShaderServices(&s_);
  }
  ~FakeShaderBridge() {
    zokxSetShaderServices(nullptr);
    g_ = nullptr;
  }
  std::map<int32_t, std::vector<uint32_t>> groups;
  std::map<uint32_t, std::vector<std::string>> params;
  struct Param {
    int32_t index;
    std::vector<float> value;
  };
  std::vector<Param> setParams;
  struct Texture {
    int32_t index;
    uint32_t id;
    uint64_t sampler;
  };
  std::vector<Texture> setTextures;

 private:
  static FakeShaderBridge* g_;
  zokxShaderServices s_;
};
FakeShaderBridge* FakeShaderBridge::g_ = nullptr;

std::vector<uint8_t> Pack(std::initializer_list<uint32_t> ids) {
  Zop4Builder b;
  for (uint32_t id : ids) b.shaders.push_back({id, {1, 2, 3}, {4, 5}});
  return b.Build();
}

class ShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge.params[0xE000] = {"g_fogColor", "g_matWorld", "g_samplerShadow", "g_eyePos"};
    bridge.params[0xE001] = {"g_lightColor", "g_characterBias"};
    bridge.params[0xE002] = {"g_isCharacter"};
    zokxShaderParamTbl::Create();
    zokxShaderManager::Create();
  }
  void TearDown() override {
    zokxShaderManager::Destroy();
    zokxShaderParamTbl::Destroy();
  }
  void LoadMaterialPack() {
    const std::vector<uint8_t> pack = Pack({0xE000, 0xE001, 0xE002, 0x1234});
    zokxShaderPackStats stats;
    created = zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000,
                                                        4, &stats);
    zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  }
  FakeShaderBridge bridge;
  uint32_t created = 0;
};

uint32_t Constant(const char* name) {
  for (uint32_t k = 0; k < kZokxStandardConstants; ++k)
    if (std::strcmp(kZokxStandardConstantNames[k], name) == 0) return k;
  return 999;
}

}  // namespace

TEST_F(ShaderTest, PackGivesMasksAndFourVariants) {
  LoadMaterialPack();
  EXPECT_EQ(created, 16u);
  const std::vector<uint32_t>& ids = bridge.groups[16];
  ASSERT_EQ(ids.size(), 16u);
  std::set<uint32_t> expect;
  for (uint32_t v = 0; v < 4; ++v)
    for (uint32_t base : {0xE000u, 0xE001u, 0xE002u, 0x1234u}) expect.insert(base + v * 0x1000000);
  EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()), expect);

  zokxShaderParamTbl* t = zokxShaderParamTbl::Get();
  EXPECT_EQ(t->Count(), 4u);
  zokxShaderMask m;
  ASSERT_TRUE(t->GetMask(0x0300E000, &m)) << "the variant bits are not part of the key";
  EXPECT_EQ(zokxShaderParamTbl::Variant(0x0300E000), 3u);
  EXPECT_TRUE(m.Test(Constant("g_fogColor")));
  EXPECT_TRUE(m.Test(Constant("g_samplerShadow")));
  EXPECT_FALSE(m.Test(Constant("g_fogParam")));
  ASSERT_TRUE(t->GetMask(0x1234, &m));
  EXPECT_EQ(m.words[0] | m.words[1], 0u) << "a shader without standard constants";
  EXPECT_FALSE(t->GetMask(0x4321, &m));
  EXPECT_EQ(m.words[0] & m.words[1], ~uint64_t(0));
  EXPECT_EQ(t->Find(0x4321), nullptr);

  zokxShaderManager* sm = zokxShaderManager::Get();
  ASSERT_EQ(sm->GetEntryCount(), 16u);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(sm->GetEntry(i)->shaderId, ids[i]);
  EXPECT_EQ(sm->GetEntry(16), nullptr);
  EXPECT_EQ(sm->GetEntryIndex(ids[5]), 5u);
  EXPECT_EQ(sm->GetEntryIndex(0x4321), 0u);
  EXPECT_EQ(sm->FindEntry(0x4321), nullptr);
  const zokxShaderManager::Entry* plain = sm->FindEntry(0x1234);
  ASSERT_NE(plain, nullptr);
  for (uint32_t k = 0; k < kZokxStandardConstants; ++k) EXPECT_EQ(plain->params[k], -1);
  EXPECT_EQ(plain->mask[0] | plain->mask[1] | plain->mask[2], 0u);
  EXPECT_EQ(sm->GetSpecialEntry(zokxShaderManager::kShaderE001), 1);
  EXPECT_EQ(sm->GetSpecialEntry(zokxShaderManager::kShaderE100), -1);
  EXPECT_EQ(sm->GetIsCharacterParam(), 0xE002 * 100);
  EXPECT_EQ(sm->GetCharacterBiasParam(), 0xE001 * 100 + 1);
}

TEST_F(ShaderTest, BindersHandEachUsedConstantToTheBridge) {
  LoadMaterialPack();
  zokxShaderConstantBlock block;
  std::memset(&block, 0, sizeof block);
  block.Init();
  zokxDrawEnvParam fog;
  fog.SetVector(0.25f, 0.5f, 0.75f);
  fog.WriteConstants(&block);
  for (int i = 0; i < 16; ++i) block.slots[46 + i / 4].f[i % 4] = float(i);  // g_matWorld
  for (int i = 0; i < 16; ++i) block.slots[91 + i / 4].f[i % 4] = float(100 + i);
  block.slots[68].sampler = {0x300555000, 0x10000001, 0.5f};

  zokxShaderManager::Get()->BindConstants(0xE000, block);
  ASSERT_EQ(bridge.setParams.size(), 3u);
  // Constant order: fog colour (24), eye position (26), world matrix (28).
  EXPECT_EQ(bridge.setParams[0].index, 0xE000 * 100 + 0);
  EXPECT_FLOAT_EQ(bridge.setParams[0].value[2], 0.75f);
  EXPECT_FLOAT_EQ(bridge.setParams[0].value[3], 1.0f);
  // The eye position is the fourth row of the transposed matrix.
  EXPECT_FLOAT_EQ(bridge.setParams[1].value[0], 103);
  EXPECT_FLOAT_EQ(bridge.setParams[1].value[1], 107);
  // Matrices go transposed.
  EXPECT_FLOAT_EQ(bridge.setParams[2].value[1], 4);
  EXPECT_FLOAT_EQ(bridge.setParams[2].value[4], 1);
  ASSERT_EQ(bridge.setTextures.size(), 1u);
  EXPECT_EQ(bridge.setTextures[0].id, 0x10000001u);
  EXPECT_EQ(bridge.setTextures[0].sampler, 0x300555000u);

  // An id without an entry binds nothing (not the first entry's constants).
  bridge.setParams.clear();
  bridge.setTextures.clear();
  zokxShaderManager::Get()->BindConstants(0x4321, block);
  zokxShaderManager::Get()->BindConstants(0x1234, block);
  EXPECT_TRUE(bridge.setParams.empty());
  EXPECT_TRUE(bridge.setTextures.empty());
}

TEST(ShaderConstants, SetupFillsSlotsAndEndsWithTheMarkers) {
  zokxShaderConstantBlock block;
  std::memset(&block, 0x5A, sizeof block);
  block.Init();
  EXPECT_EQ(block.slots[68].sampler.textureId, 0u);
  EXPECT_EQ(block.slots[105].sampler.sampler, 0u);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&block.slots[110])[0], 0);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&block.slots[110])[1], 0x5A);

  zokxShaderLightBlock lights;
  lights.Init();
  lights.SetDirectionalFirst(0, 0, 0, 1);
  lights.SetDirectionalSecond(0, 0.5f, 0.5f, 0.5f);
  lights.SetPointParams(0, 2, 2);
  lights.SetPointIntensity(0, 3);
  lights.SetCounts(1, 1);
  lights.SetC(0.25f, 0.5f, 0.75f);
  zokxDrawEnvParam fog;
  fog.SetValue1(10);
  fog.SetValue2(10);
  zokxShaderDrawInputs in;
  in.lights = &lights;
  in.fog = &fog;
  in.commonParam[2] = 7;
  zokxSetupShaderConstants(&block, in, false, nullptr);
  for (uint32_t w : block.slots[109].u) EXPECT_EQ(w, 0xFFFFFFFFu);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&block.slots[110])[0], 0);
  EXPECT_FLOAT_EQ(block.slots[4].f[3], 1.0f);
  EXPECT_FLOAT_EQ(block.slots[1].f[0], 1.0f) << "an absent directional light";
  EXPECT_FLOAT_EQ(block.slots[5].f[3], 1.0f);
  EXPECT_FLOAT_EQ(block.slots[8].f[2], 1.0f);
  EXPECT_FLOAT_EQ(block.slots[17].f[0], 3.0f);
  EXPECT_GT(block.slots[17].f[2], 2.0f) << "an empty range is widened";
  EXPECT_FLOAT_EQ(block.slots[18].f[2], 1.0f) << "an absent point light";
  EXPECT_FLOAT_EQ(block.slots[45].f[1], 10.001f);
  // The ambient colour the light callbacks set reaches "g_ambientColor".
  EXPECT_FLOAT_EQ(block.slots[43].f[0], 0.25f);
  EXPECT_FLOAT_EQ(block.slots[43].f[2], 0.75f);
  EXPECT_FLOAT_EQ(block.slots[43].f[3], 1.0f);
  EXPECT_EQ(block.slots[59].u[2], 7u);
  EXPECT_FLOAT_EQ(block.slots[87].f[0], 1.0f);

  // With filtering and a mask, unmasked slots stay as they were.
  zokxShaderMask mask{{uint64_t(1) << 24, 0}};
  std::memset(&block.slots[45], 0, 16);
  zokxSetupShaderConstants(&block, in, true, &mask);
  EXPECT_FLOAT_EQ(block.slots[45].f[1], 0.0f);
  EXPECT_FALSE(zokxShaderConstantMaskTest(true, &mask));
  zokxShaderMask prev{{uint64_t(1) << 39, 0}};
  EXPECT_TRUE(zokxShaderConstantMaskTest(true, &prev));
  EXPECT_TRUE(zokxShaderConstantMaskTest(false, &mask));
  EXPECT_TRUE(zokxShaderConstantMaskTest(true, nullptr));
}

TEST(ShaderConstants, FogRecordDefaults) {
  const zokxDrawEnvParam& d = zokxDrawEnvParam::Default();
  EXPECT_EQ(d.colour[0], 0.0f);
  EXPECT_EQ(d.fourth, 1.0f);
  EXPECT_EQ(d.start, FLT_MAX);
  EXPECT_EQ(d.end, FLT_MAX);
  EXPECT_EQ(d.third, 0.0f);
}

TEST(LightCallbackTable, SlotsByIndexModulo256) {
  static int calls;
  calls = 0;
  auto fill = [](zokxShaderLightBlock* b, zokxDrawEnv*, const zokxVector3*) {
    ++calls;
    b->SetC(1, 2, 3);
  };
  zokxLightCallbackTable a(8);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(a.GetCallback(i), nullptr);
  EXPECT_TRUE(a.SetCallback(260, fill));
  EXPECT_EQ(a.GetCallback(4), +fill);
  EXPECT_EQ(a.GetCallback(260), +fill);
  EXPECT_TRUE(a.SetCallback(3, fill));
  EXPECT_EQ(a.GetCallback(259), +fill);
  EXPECT_EQ(a.GetCallback(8), nullptr);
  EXPECT_FALSE(a.SetCallback(8, fill)) << "never written outside the slots";
  EXPECT_FALSE(a.SetCallback(255, fill));
  EXPECT_TRUE(a.SetCallback(4, nullptr));
  EXPECT_EQ(a.GetCallback(4), nullptr);

  // Table B: slots 0, 1, 3. A draw with light set 2 uses the draw
  // environment's own block; light set 3 the callback's.
  zokxLightCallbackTable b(4);
  for (uint32_t i : {0u, 1u, 3u}) b.SetCallback(i, fill);
  zokxShaderLightBlock own, scratch;
  own.Init();
  EXPECT_EQ(zokxSelectDrawLights(&b, 2, nullptr, nullptr, &own, &scratch), &own);
  EXPECT_EQ(zokxSelectDrawLights(nullptr, 3, nullptr, nullptr, &own, &scratch), &own);
  const zokxShaderLightBlock* chosen = zokxSelectDrawLights(&b, 3, nullptr, nullptr, &own, &scratch);
  EXPECT_EQ(chosen, &scratch);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(chosen->c[1], 2.0f);
  EXPECT_FLOAT_EQ(chosen->c[3], 1.0f);

  // The draw environment finds the table pushed under parameter 9.
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  EXPECT_EQ(zokxGetDrawEnvLightCallback(env, 3), nullptr);
  ASSERT_TRUE(env->PushScope());
  ASSERT_TRUE(env->PushParam(9, &b));
  EXPECT_EQ(zokxGetDrawEnvLightCallback(env, 3), +fill);
  EXPECT_EQ(zokxGetDrawEnvLightCallback(env, 2), nullptr);
  env->PopScope();
  EXPECT_EQ(zokxGetDrawEnvLightCallback(env, 3), nullptr);
  EXPECT_EQ(zokxGetDrawEnvLightCallback(nullptr, 3), nullptr);
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

TEST(ShaderLightBlock, SettersTakeIndexesModulo256BelowFour) {
  zokxShaderLightBlock b;
  b.Init();
  b.SetPointColor(257, 1, 2, 3);
  EXPECT_FLOAT_EQ(b.point[1].color[1], 2);
  b.SetPointColor(4, 9, 9, 9);
  b.SetDirectionalSecond(260, 9, 9, 9);
  for (const auto& p : b.point) EXPECT_NE(p.color[0], 9.0f);
  b.SetDirectionalSecond(2, 1, 1, 1);
  EXPECT_FLOAT_EQ(b.directional[2].second[3], 1.0f);
}

// The material shader pack built with the project: the five shaders of our
// material set (basic, lit, character, user interface, the fighters' bodies
// coloured from their colour files), in four variants once loaded.
TEST_F(ShaderTest, BuiltMaterialPackLoadsInFourVariants) {
  FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> pack(1 << 20);
  pack.resize(std::fread(pack.data(), 1, pack.size(), f));
  std::fclose(f);
  zorxShaderPackage p;
  ASSERT_TRUE(zorxSerializable::Load(p, pack.data(), pack.size(), 0));
  ASSERT_FALSE(p.IsInvalid());
  ASSERT_EQ(p.entries.size(), 5u);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.entries[i].id, 0xE000u + i);
    EXPECT_GT(p.entries[i].vertex.size, 0u);
    EXPECT_GT(p.entries[i].pixel.size, 0u);
  }
  zokxShaderPackStats stats;
  EXPECT_EQ(zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000, 4,
                                                      &stats),
            20u);
  EXPECT_EQ(bridge.groups[16].back(), 0x0300E004u);
}

// The per-draw constants that come from the draw environment's slot blocks,
// the shadow colour and the previous frame's matrices.
TEST(ShaderConstants, DrawEnvironmentValuesAndPreviousMatrices) {
  zokxDrawEnv env;
  struct Vec {
    float v[4];
  };
  zokxShaderEnvValues values;

  // A fresh environment: the default fog record, zeros elsewhere.
  zokxGetShaderEnvValues(env, &values);
  zokxShaderConstantBlock block;
  block.Init();
  zokxShaderDrawInputs in;
  in.env = &values;
  zokxSetupShaderConstants(&block, in, false, nullptr);
  EXPECT_EQ(block.slots[44].f[0], 0.0f);
  EXPECT_EQ(block.slots[44].f[3], 1.0f);
  EXPECT_EQ(block.slots[45].f[0], FLT_MAX) << "no fog until a draw parameter brings one";
  EXPECT_EQ(block.slots[45].f[1], FLT_MAX);

  // Blocks pushed on the slots the constants read.
  zokxDrawEnvParam fog;
  fog.SetVector(0.25f, 0.5f, 0.75f);
  fog.SetValue1(100);
  fog.SetValue2(200);
  fog.SetValue3(3);
  const float celShade = 0.5f;
  const float outline[8] = {0.1f, 0.2f, 0.3f, 2.0f};
  const float mult[4] = {0.9f, 0.8f, 0.7f, 0.6f};
  const float character[12] = {1, 2, 3, 4, 5, 6, 7, 8, 200, 300, 5, 5};
  const float dlOutline[2] = {4, 8};
  const float stage[4] = {0.4f, 0.3f, 0.2f, 0.1f};
  uint32_t pattern[8] = {77, 0, 0, 0};
  const float patternParam[4] = {9, 10, 11, 12};
  std::memcpy(&pattern[4], patternParam, 16);
  const float effects[8] = {13, 14, 15, 16, 17, 18, 19, 20};
  ASSERT_TRUE(env.PushScope());
  ASSERT_TRUE(env.PushDrawParam(&fog));
  ASSERT_TRUE(env.PushParam(5, const_cast<float*>(&celShade)));
  ASSERT_TRUE(env.PushParam(2, const_cast<float*>(outline)));
  ASSERT_TRUE(env.PushParam(11, const_cast<float*>(mult)));
  ASSERT_TRUE(env.PushParam(14, const_cast<float*>(character)));
  ASSERT_TRUE(env.PushParam(13, const_cast<float*>(dlOutline)));
  ASSERT_TRUE(env.PushParam(15, const_cast<float*>(stage)));
  ASSERT_TRUE(env.PushParam(4, pattern));
  ASSERT_TRUE(env.PushParam(1, const_cast<float*>(effects)));
  zokxGetShaderEnvValues(env, &values);
  env.PopScope();

  const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
  const float previousView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
  const float previousProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
  const float shadowColor[4] = {0.3f, 0.3f, 0.4f, 1};
  in.world = world;
  in.previousView = previousView;
  in.previousProjection = previousProjection;
  in.shadowColor = shadowColor;
  block.Init();
  zokxSetupShaderConstants(&block, in, false, nullptr);

  struct Row {
    uint32_t slot;
    Vec want;
  } rows[] = {
      {42, {{0.5f, 0, 0, 0}}},
      {44, {{0.25f, 0.5f, 0.75f, 1}}},
      {45, {{100, 200, 3, 1}}},
      {58, {{0.1f, 0.2f, 0.3f, 2.0f * 0.001875f}}},
      {75, {{0.9f, 0.8f, 0.7f, 1}}},
      {76, {{0.3f, 0.3f, 0.4f, 1}}},
      {95, {{1, 2, 3, 4}}},
      {96, {{5, 6, 7, 8}}},
      {97, {{2, 3, 0, 0.00001f}}},  // equal last two
      {100, {{4, 8, 0, 0}}},
      {101, {{0.4f, 0.3f, 0.2f, 0.1f}}},
      {102, {{0, 0, 0, 0}}},
      {104, {{9, 10, 11, 12}}},
      {107, {{13, 14, 15, 16}}},
      {108, {{17, 18, 19, 20}}},
      // The world's inverse transpose: scale 1/2, the translation moved to
      // the last column.
      {50, {{0.5f, 0, 0, -0.5f}}},
      {52, {{0, 0, 0.5f, -1.5f}}},
      // World times the previous view, then its projection.
      {63, {{11, 2, 3, 1}}},
      {64, {{2, 0, 0, 0}}},
      {66, {{0, 0, 1, 0}}},
      {67, {{11, 2, 1.5f, 1}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slot);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(block.slots[r.slot].f[i], r.want.v[i]) << i;
  }
  EXPECT_EQ(block.slots[103].sampler.sampler, 0x100000u);
  EXPECT_EQ(block.slots[103].sampler.textureId, 77u);
  EXPECT_EQ(block.slots[103].sampler.value, 0.0f);

  // Unequal last two parameters are scaled like the first two; any of the
  // character constants' bits brings all three slots; a slot whose bits are
  // clear keeps what it held.
  values.characterParam[3] = 50;
  zokxShaderMask cparaParamOnly{{uint64_t(1) << 56, 0}};
  std::memset(&block.slots[75], 0, 16);
  std::memset(&block.slots[95], 0, 48);
  zokxSetupShaderConstants(&block, in, true, &cparaParamOnly);
  EXPECT_FLOAT_EQ(block.slots[95].f[0], 1.0f);
  EXPECT_FLOAT_EQ(block.slots[97].f[2], 0.05f);
  EXPECT_FLOAT_EQ(block.slots[97].f[3], 0.5f);
  EXPECT_EQ(block.slots[75].f[3], 0.0f);
}

// The shadow and screen step: cascades with the last one repeated, the
// shadow map's sampler entry and the screen transforms of the viewport.
TEST(ShaderConstants, ShadowAndScreenStep) {
  float cascade0[16], cascade1[16];
  for (int i = 0; i < 16; ++i) {
    cascade0[i] = static_cast<float>(i);
    cascade1[i] = static_cast<float>(100 + i);
  }
  zokxShadowScreenInputs in;
  in.cascades[0] = cascade0;
  in.cascades[1] = cascade1;
  in.cascadeCount = 2;
  in.shadowMapTexture = 42;
  in.width = 1280;
  in.height = 720;
  in.viewportX = 100;
  in.viewportY = 50;
  in.viewportWidth = 640;
  in.viewportHeight = 360;

  zokxShaderConstantBlock block;
  std::memset(&block, 0, sizeof block);
  zokxSetupShadowAndScreenConstants(&block, in, false, nullptr);
  const struct {
    uint32_t slot;
    const float* matrix;
  } cascades[] = {{26, cascade0}, {30, cascade1}, {34, cascade1}, {38, cascade1}};
  for (const auto& c : cascades) EXPECT_EQ(std::memcmp(block.slots[c.slot].f, c.matrix, 64), 0) << c.slot;
  EXPECT_EQ(block.slots[68].sampler.sampler, 0x300555000ull);
  EXPECT_EQ(block.slots[68].sampler.textureId, 42u);
  const float screenToUv[4] = {1.0f / 1280, 1.0f / 720, 0, 0};
  const float clipToUv[4] = {0.25f, -0.25f, 420.0f / 1280, 230.0f / 720};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(block.slots[79].f[i], screenToUv[i]) << i;
    EXPECT_FLOAT_EQ(block.slots[77].f[i], clipToUv[i]) << i;
  }

  // Filtered by a mask with only the second cascade's bit; without a render
  // size the screen slots stay as they were.
  std::memset(&block, 0, sizeof block);
  zokxShaderMask second{{uint64_t(1) << 19, 0}};
  in.width = 0;
  zokxSetupShadowAndScreenConstants(&block, in, true, &second);
  EXPECT_EQ(std::memcmp(block.slots[30].f, cascade1, 64), 0);
  for (uint32_t slot : {26u, 34u, 38u, 68u, 77u, 79u}) EXPECT_EQ(block.slots[slot].f[1], 0.0f) << slot;
}

// Without lights of its own, a draw takes them from its draw environment:
// the light callback of its light-set index, called for the object's
// position, or else the environment's own light block.
TEST(ShaderConstants, LightsFromTheDrawEnvironment) {
  zokxDrawEnv env;
  zokxShaderLightBlock own;
  own.Init();
  own.SetDirectionalFirst(0, 0, 1, 0);
  own.SetCounts(1, 0);
  zokxLightCallbackTable table(4);
  table.SetCallback(3, [](zokxShaderLightBlock* block, zokxDrawEnv*, const zokxVector3* p) {
    block->SetPointPosition(0, p->x, p->y, p->z);
    block->SetCounts(0, 1);
  });
  ASSERT_TRUE(env.PushScope());
  ASSERT_TRUE(env.PushParam(6, &own));
  ASSERT_TRUE(env.PushParam(9, &table));

  const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  struct Case {
    const char* name;
    uint32_t lightSet;
    float directional0[4];
    float point0[4];
  } cases[] = {
      {"callback of the light set", 3, {1, 0, 0, 0}, {5, 6, 7, 1}},
      {"no callback: the environment's block", 2, {0, 1, 0, 0}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxShaderConstantBlock block;
    block.Init();
    zokxShaderDrawInputs in;
    in.world = world;
    in.drawEnv = &env;
    in.lightSet = c.lightSet;
    zokxSetupShaderConstants(&block, in, false, nullptr);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(block.slots[0].f[i], c.directional0[i]) << i;
      EXPECT_FLOAT_EQ(block.slots[13].f[i], c.point0[i]) << i;
    }
  }
  env.PopScope();
}

// A model draw's constants carry the screen step: the render size and the
// draw's viewport in render pixels, from the scene targets and its view.
TEST_F(ShaderTest, ModelDrawsBindTheScreenConstantsOfTheirView) {
  bridge.params[0xE002] = {"g_isCharacter", "g_ScreenToUV", "g_clipToUV"};
  LoadMaterialPack();
  zokxSetSceneTargetSource([] {
    zokxSceneTargets t;
    t.renderWidth = 1920.0f;
    t.renderHeight = 1080.0f;
    return t;
  });
  zokxView view(1);
  view.SetViewport(0.0f, 0.0f, zokxViewLogicalWidth() / 2, zokxViewLogicalHeight());
  zokxModelDrawState state;
  zokxModelDrawState::Init(&state);
  zokxModelDrawState::AddShader(&state, static_cast<int32_t>(zokxShaderManager::Get()->GetEntryIndex(0xE002)));
  zokxModelDrawState::Begin(&state, &view, nullptr);
  zokxSetSceneTargetSource(nullptr);

  auto find = [&](int32_t index) -> const std::vector<float>* {
    for (const auto& p : bridge.setParams)
      if (p.index == index) return &p.value;
    return nullptr;
  };
  const std::vector<float>* screen = find(0xE002 * 100 + 1);
  const std::vector<float>* clip = find(0xE002 * 100 + 2);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ((*screen)[0], 1.0f / 1920.0f);
  EXPECT_FLOAT_EQ((*screen)[1], 1.0f / 1080.0f);
  // The left half of the screen: clip x -1..1 maps to u 0..0.5.
  EXPECT_FLOAT_EQ((*clip)[0], 0.25f);
  EXPECT_FLOAT_EQ((*clip)[1], -0.5f);
  EXPECT_FLOAT_EQ((*clip)[2], 0.25f);
  EXPECT_FLOAT_EQ((*clip)[3], 0.5f);
}

// The draw's alpha reaches the material shaders as the second value of the
// common parameter; the material's words around it stay as it wrote them.
TEST_F(ShaderTest, ModelDrawsBindTheirAlphaInTheCommonParameter) {
  bridge.params[0xE001] = {"g_commonParam"};
  LoadMaterialPack();
  const float centre[3] = {0, 0, 0};
  const uint64_t all[2] = {~uint64_t(0), ~uint64_t(0)};
  for (float alpha : {0.25f, 1.0f}) {
    SCOPED_TRACE(alpha);
    zokxModelDrawState state;
    zokxModelDrawState::Setup(&state, nullptr, zokxMatrix44::IdentityMatrix(), zokxMatrix44::IdentityMatrix(), nullptr,
                              0, alpha, 1, 0, 0, centre, all);
    state.word[0] = 0x11;
    state.word[3] = 0x44;
    zokxModelDrawState::AddShader(&state, static_cast<int32_t>(zokxShaderManager::Get()->GetEntryIndex(0xE001)));
    bridge.setParams.clear();
    zokxModelDrawState::Begin(&state, nullptr, all);
    ASSERT_EQ(bridge.setParams.size(), 1u);
    const std::vector<float>& bound = bridge.setParams[0].value;
    ASSERT_EQ(bound.size(), 4u);
    EXPECT_FLOAT_EQ(bound[1], alpha);
    uint32_t words[4];
    std::memcpy(words, bound.data(), 16);
    EXPECT_EQ(words[0], 0x11u);
    EXPECT_EQ(words[3], 0x44u);
  }
}

// A model item draws when its layer renders, after the scope that pushed its
// fog record (a clump's tint, a screen's fog) has ended: the record and the
// other environment values reach the shader as they stood at submission.
TEST_F(ShaderTest, ModelDrawStatesKeepTheEnvironmentOfTheirSubmission) {
  bridge.params[0xE001] = {"g_fogColor", "g_fogParam", "g_multColor"};
  LoadMaterialPack();
  zokxDrawEnv env;
  zokxDrawEnv::SetCurrent(&env);
  const float centre[3] = {0, 0, 0};
  const uint64_t all[2] = {~uint64_t(0), ~uint64_t(0)};
  auto setup = [&](zokxModelDrawState* state) {
    zokxModelDrawState::Setup(state, nullptr, zokxMatrix44::IdentityMatrix(), zokxMatrix44::IdentityMatrix(), nullptr,
                              0, 1, 1, 0, 0, centre, all);
    zokxModelDrawState::AddShader(state, static_cast<int32_t>(zokxShaderManager::Get()->GetEntryIndex(0xE001)));
  };
  // Two clumps, each under a tint of its own; one record object refilled for
  // the second, as a colour set does from frame to frame.
  zokxDrawEnvParam tint;
  const float mult[4] = {0.5f, 0.25f, 0.125f, 1.0f};
  zokxModelDrawState states[3];
  const float levels[2] = {0.3f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    tint.SetVector(1.0f, 0.8f - 0.4f * i, 0.6f);
    tint.SetValue1(0.0f);
    tint.SetValue2(1.0f);
    tint.SetValue3(levels[i]);
    ASSERT_TRUE(env.PushScope());
    ASSERT_TRUE(env.PushDrawParam(&tint));
    ASSERT_TRUE(env.PushParam(11, const_cast<float*>(mult)));
    setup(&states[i]);
    env.PopScope();
  }
  setup(&states[2]);  // outside every scope
  tint.SetValue3(0.0f);

  struct Row {
    const char* what;
    float colour[4], param[4], mult[4];
  } rows[] = {
      {"the first clump's tint", {1.0f, 0.8f, 0.6f, 1.0f}, {0.0f, 1.0f, 0.3f, 1.0f}, {0.5f, 0.25f, 0.125f, 1.0f}},
      {"the second clump's tint", {1.0f, 0.4f, 0.6f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.25f, 0.125f, 1.0f}},
      {"the environment's own record", {0.0f, 0.0f, 0.0f, 1.0f}, {FLT_MAX, FLT_MAX, 0.0f, 1.0f}, {0, 0, 0, 1}},
  };
  for (int i = 0; i < 3; ++i) {
    bridge.setParams.clear();
    zokxModelDrawState::Begin(&states[i], nullptr, all);
    std::map<int32_t, std::vector<float>> bound;
    for (const auto& p : bridge.setParams) bound[p.index % 100] = p.value;
    ASSERT_EQ(bound.size(), 3u) << rows[i].what;
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(bound[0][k], rows[i].colour[k]) << rows[i].what << " colour " << k;
      EXPECT_FLOAT_EQ(bound[1][k], rows[i].param[k]) << rows[i].what << " param " << k;
      EXPECT_FLOAT_EQ(bound[2][k], rows[i].mult[k]) << rows[i].what << " mult " << k;
    }
  }
  zokxDrawEnv::SetCurrent(nullptr);
}
