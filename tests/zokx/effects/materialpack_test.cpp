// The material shader pack built with the project, loaded through the
// render bridge's shader manager (null device): masks from the shaders'
// reflection, four variants at an id step of 0x1000000, the shader
// manager's entries and its binders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

uint32_t Constant(const char* name) {
  for (uint32_t k = 0; k < kZokxStandardConstants; ++k)
    if (std::strcmp(kZokxStandardConstantNames[k], name) == 0) return k;
  return 999;
}

class MaterialPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb");
    ASSERT_NE(f, nullptr);
    pack.resize(1 << 20);
    pack.resize(std::fread(pack.data(), 1, pack.size(), f));
    std::fclose(f);
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    zorxCreateTextureManager();
    zorxCreateShaderManager();
    zokxShaderParamTbl::Create();
    zokxShaderManager::Create();
  }
  void TearDown() override {
    zokxShaderManager::Destroy();
    zokxShaderParamTbl::Destroy();
    zorxDestroyShaderManager();
    zorxDestroyTextureManager();
    rxStopDeviceServices(&dev);
  }
  rxDeviceD3D11 dev;
  std::vector<uint8_t> pack;
};

}  // namespace

TEST_F(MaterialPackTest, LoadsInFourVariantsWithMasksAndEntries) {
  zokxShaderPackStats stats;
  zokxShaderParamTbl* t = zokxShaderParamTbl::Get();
  ASSERT_EQ(t->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000, 4, &stats), 20u);
  ASSERT_EQ(zorxGetShaderCount(16), 20);
  for (int v = 0; v < 4; ++v)
    for (int s = 0; s < 5; ++s) EXPECT_EQ(zorxGetShaderIdAt(16, v * 5 + s), 0xE000 + s + v * 0x1000000);

  zokxShaderMask basic, lit, character;
  ASSERT_TRUE(t->GetMask(0x0200E000, &basic));
  ASSERT_TRUE(t->GetMask(0xE001, &lit));
  ASSERT_TRUE(t->GetMask(0xE002, &character));
  for (const char* name : {"g_matWorld", "g_matWorldView", "g_fogColor", "g_fogParam", "g_multColor"})
    EXPECT_TRUE(basic.Test(Constant(name))) << name;
  EXPECT_FALSE(basic.Test(Constant("g_lightDirection")));
  for (const char* name : {"g_lightDirection", "g_lightColor", "g_ambientColor"})
    EXPECT_TRUE(lit.Test(Constant(name))) << name;
  for (const char* name : {"g_celShadeParam", "g_shadowColor", "g_samplerShadow"})
    EXPECT_TRUE(character.Test(Constant(name))) << name;
  // The bodies' shader is lit as the lit one is.
  zokxShaderMask body;
  ASSERT_TRUE(t->GetMask(0xE004, &body));
  for (const char* name : {"g_lightDirection", "g_lightColor", "g_ambientColor", "g_fogColor"})
    EXPECT_TRUE(body.Test(Constant(name))) << name;

  zokxShaderManager* m = zokxShaderManager::Get();
  m->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  ASSERT_EQ(m->GetEntryCount(), 20u);
  EXPECT_EQ(m->GetEntry(m->GetEntryIndex(0x0300E001))->shaderId, 0x0300E001u);
  EXPECT_EQ(m->GetSpecialEntry(zokxShaderManager::kShaderE002), 2);
  EXPECT_GE(m->GetIsCharacterParam(), 0);
  EXPECT_GE(m->GetCharacterBiasParam(), 0);
  const zokxShaderManager::Entry* e = m->FindEntry(0xE000);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Has(Constant("g_fogColor")));
  EXPECT_EQ(e->params[Constant("g_fogColor")], zorxGetShaderParam(0xE000, "g_fogColor"));
  EXPECT_EQ(e->params[Constant("g_lightDirection")], -1);
  EXPECT_EQ(m->FindEntry(0x0400E000), nullptr);
}
