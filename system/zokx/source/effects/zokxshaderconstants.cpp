#include "effects/zokxshaderconstants.h"

#include <cfloat>
#include <cstring>
#include <initializer_list>

#include "effects/zokxshaderservices.h"

const zokxStandardConstant kZokxStandardConstantTable[kZokxStandardConstants] = {
    {"g_lightDirection", 8, kZokxConstVector},
    {"g_lightColor", 4, kZokxConstVectors4},
    {"g_dlightDirection", 0, kZokxConstVector},
    {"g_dlightColor", 4, kZokxConstVector},
    {"g_pointLightColor0", 9, kZokxConstVector},
    {"g_pointLightPos0", 13, kZokxConstVector},
    {"g_pointLightParam0", 17, kZokxConstVector},
    {"g_pointLightColor1", 10, kZokxConstVector},
    {"g_pointLightPos1", 14, kZokxConstVector},
    {"g_pointLightParam1", 18, kZokxConstVector},
    {"g_pointLightColor2", 11, kZokxConstVector},
    {"g_pointLightPos2", 15, kZokxConstVector},
    {"g_pointLightParam2", 19, kZokxConstVector},
    {"g_pointLightColor3", 12, kZokxConstVector},
    {"g_pointLightPos3", 16, kZokxConstVector},
    {"g_pointLightParam3", 20, kZokxConstVector},
    {"g_matWorldViewInvTrans", 21, kZokxConstMatrix},
    {"g_shadowParam", 25, kZokxConstVector},
    {"g_matShadowProj0", 26, kZokxConstMatrix},
    {"g_matShadowProj1", 30, kZokxConstMatrix},
    {"g_matShadowProj2", 34, kZokxConstMatrix},
    {"g_matShadowProj3", 38, kZokxConstMatrix},
    {"g_celShadeParam", 42, kZokxConstVector},
    {"g_ambientColor", 43, kZokxConstVector},
    {"g_fogColor", 44, kZokxConstVector},
    {"g_fogParam", 45, kZokxConstVector},
    {"g_eyePos", 91, kZokxConstMatrixRow3},
    {"g_viewUp", 91, kZokxConstMatrixRow2},
    {"g_matWorld", 46, kZokxConstMatrix},
    {"g_matWorldInvTrans", 50, kZokxConstMatrix},
    {"g_matWorldView", 54, kZokxConstMatrix},
    {"g_outlineParam", 58, kZokxConstVector},
    {"g_ScreenToUV", 79, kZokxConstVector},
    {"g_uvOffset0", 80, kZokxConstVector},
    {"g_uvOffset1", 81, kZokxConstVector},
    {"g_uvOffset2", 82, kZokxConstVector},
    {"g_blendRate", 84, kZokxConstVector},
    {"g_commonParam", 59, kZokxConstVector},
    {"g_matWorldViewPrev", 60, kZokxConstMatrix},
    {"g_matWorldViewProjPrev", 64, kZokxConstMatrix},
    {"g_samplerShadow", 68, kZokxConstTexture},
    {"g_samplerRefScene", 69, kZokxConstTexture},
    {"g_samplerRefPostEff", 70, kZokxConstTexture},
    {"g_samplerDownSampScene", 71, kZokxConstTexture},
    {"g_samplerRefPostEffROnly", 72, kZokxConstTexture},
    {"g_samplerRefDepth", 73, kZokxConstTexture},
    {"g_multColor", 75, kZokxConstVector},
    {"g_shadowColor", 76, kZokxConstVector},
    {"g_clipToUV", 77, kZokxConstVector},
    {"g_uvOffsetScreen", 78, kZokxConstVector},
    {"g_uvOffset3", 83, kZokxConstVector},
    {"g_samplerEnvironment", 68, kZokxConstTexture},
    {"g_matScreenProj", 87, kZokxConstMatrix},
    {"g_mtxVI", 91, kZokxConstMatrix},
    {"g_cparaColor1", 95, kZokxConstVector},
    {"g_cparaColor2", 96, kZokxConstVector},
    {"g_cparaParam", 97, kZokxConstVector},
    {"g_zrange", 98, kZokxConstVector},
    {"g_clip", 99, kZokxConstVector},
    {"g_dloutlineParam", 100, kZokxConstVector},
    {"g_stageColor", 101, kZokxConstVector},
    {"g_stageParam", 102, kZokxConstVector},
    {"g_samplerShadowPattern", 103, kZokxConstTexture},
    {"g_shadowPatternParam", 104, kZokxConstVector},
    {"g_samplerBgShadow", 105, kZokxConstTexture},
    {"g_blindEffectParam", 107, kZokxConstVector},
    {"g_samplerBlurVelocity", 74, kZokxConstTexture},
    {"g_ghostParam", 108, kZokxConstVector},
    {"g_olIdParam", 85, kZokxConstVector},
};

const char* const kZokxStandardConstantNames[kZokxStandardConstants] = {
    "g_lightDirection",
    "g_lightColor",
    "g_dlightDirection",
    "g_dlightColor",
    "g_pointLightColor0",
    "g_pointLightPos0",
    "g_pointLightParam0",
    "g_pointLightColor1",
    "g_pointLightPos1",
    "g_pointLightParam1",
    "g_pointLightColor2",
    "g_pointLightPos2",
    "g_pointLightParam2",
    "g_pointLightColor3",
    "g_pointLightPos3",
    "g_pointLightParam3",
    "g_matWorldViewInvTrans",
    "g_shadowParam",
    "g_matShadowProj0",
    "g_matShadowProj1",
    "g_matShadowProj2",
    "g_matShadowProj3",
    "g_celShadeParam",
    "g_ambientColor",
    "g_fogColor",
    "g_fogParam",
    "g_eyePos",
    "g_viewUp",
    "g_matWorld",
    "g_matWorldInvTrans",
    "g_matWorldView",
    "g_outlineParam",
    "g_ScreenToUV",
    "g_uvOffset0",
    "g_uvOffset1",
    "g_uvOffset2",
    "g_blendRate",
    "g_commonParam",
    "g_matWorldViewPrev",
    "g_matWorldViewProjPrev",
    "g_samplerShadow",
    "g_samplerRefScene",
    "g_samplerRefPostEff",
    "g_samplerDownSampScene",
    "g_samplerRefPostEffROnly",
    "g_samplerRefDepth",
    "g_multColor",
    "g_shadowColor",
    "g_clipToUV",
    "g_uvOffsetScreen",
    "g_uvOffset3",
    "g_samplerEnvironment",
    "g_matScreenProj",
    "g_mtxVI",
    "g_cparaColor1",
    "g_cparaColor2",
    "g_cparaParam",
    "g_zrange",
    "g_clip",
    "g_dloutlineParam",
    "g_stageColor",
    "g_stageParam",
    "g_samplerShadowPattern",
    "g_shadowPatternParam",
    "g_samplerBgShadow",
    "g_blindEffectParam",
    "g_samplerBlurVelocity",
    "g_ghostParam",
    "g_olIdParam",
};

void zokxShaderConstantBlock::Init() {
  for (uint32_t s : {68u, 69u, 70u, 71u, 72u, 73u, 74u, 86u, 103u, 105u}) std::memset(&slots[s], 0, 16);
  reinterpret_cast<uint8_t*>(&slots[110])[0] = 0;
}

void zokxShaderLightBlock::Init() {
  std::memset(this, 0, sizeof *this);
  c[3] = 1.0f;
}

namespace {
bool Index(uint32_t& i) {
  i &= 0xFF;
  return i < 4;
}
}  // namespace

void zokxShaderLightBlock::SetC(float x, float y, float z) {
  c[0] = x;
  c[1] = y;
  c[2] = z;
}
void zokxShaderLightBlock::SetDirectionalFirst(uint32_t i, float x, float y, float z) {
  if (!Index(i)) return;
  directional[i].first[0] = x;
  directional[i].first[1] = y;
  directional[i].first[2] = z;
}
void zokxShaderLightBlock::SetDirectionalSecond(uint32_t i, float x, float y, float z) {
  if (!Index(i)) return;
  float* v = directional[i].second;
  v[0] = x;
  v[1] = y;
  v[2] = z;
  v[3] = 1.0f;
}
void zokxShaderLightBlock::SetPointPosition(uint32_t i, float x, float y, float z) {
  if (!Index(i)) return;
  point[i].position[0] = x;
  point[i].position[1] = y;
  point[i].position[2] = z;
}
void zokxShaderLightBlock::SetPointColor(uint32_t i, float r, float g, float b) {
  if (!Index(i)) return;
  point[i].color[0] = r;
  point[i].color[1] = g;
  point[i].color[2] = b;
}
void zokxShaderLightBlock::SetPointParams(uint32_t i, float p0, float p1) {
  if (!Index(i)) return;
  point[i].params[0] = p0;
  point[i].params[1] = p1;
}
void zokxShaderLightBlock::SetPointIntensity(uint32_t i, float intensity) {
  if (Index(i)) point[i].intensity = intensity;
}
void zokxShaderLightBlock::SetCounts(uint32_t d, uint32_t p) {
  directionalCount = d;
  pointCount = p;
}

zokxDrawEnvParam::zokxDrawEnvParam() : colour{0, 0, 0}, fourth(1.0f), start(FLT_MAX), end(FLT_MAX), third(0) {}

void zokxDrawEnvParam::SetVector(float r, float g, float b) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
}
void zokxDrawEnvParam::SetValue1(float v) { start = v; }
void zokxDrawEnvParam::SetValue2(float v) { end = v; }
void zokxDrawEnvParam::SetValue3(float v) { third = v; }

void zokxDrawEnvParam::WriteConstants(zokxShaderConstantBlock* block) const {
  float* c = block->slots[44].f;
  c[0] = colour[0];
  c[1] = colour[1];
  c[2] = colour[2];
  c[3] = 1.0f;
  float* p = block->slots[45].f;
  p[0] = start;
  p[1] = end == start ? end + 0.001f : end;
  p[2] = third;
  p[3] = 1.0f;
}

const zokxDrawEnvParam& zokxDrawEnvParam::Default() {
  static const zokxDrawEnvParam defaults;
  return defaults;
}

void zokxBindStandardConstant(uint32_t constant, const zokxShaderConstantBlock& block, int32_t paramIndex) {
  if (constant >= kZokxStandardConstants || paramIndex < 0) return;
  const zokxShaderServices& s = zokxGetShaderServices();
  const zokxStandardConstant& c = kZokxStandardConstantTable[constant];
  const float* m = block.slots[c.slot].f;
  float t[16];
  switch (c.kind) {
    case kZokxConstVector:
    case kZokxConstVectors4:
      if (s.setShaderParam) s.setShaderParam(paramIndex, m);
      break;
    case kZokxConstMatrix:
    case kZokxConstMatrixRow3:
    case kZokxConstMatrixRow2: {
      // The four slots are contiguous: a 4x4 matrix in engine layout.
      const float* src = block.slots[c.slot].f;
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) t[r * 4 + k] = src[k * 4 + r];
      const float* out = c.kind == kZokxConstMatrix ? t : c.kind == kZokxConstMatrixRow3 ? t + 12 : t + 8;
      if (s.setShaderParam) s.setShaderParam(paramIndex, out);
      break;
    }
    case kZokxConstTexture: {
      const zokxSamplerEntry& e = block.slots[c.slot].sampler;
      if (s.setShaderTexture) s.setShaderTexture(paramIndex, e.textureId, e.sampler, e.value);
      break;
    }
  }
}
